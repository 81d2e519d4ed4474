#pragma once

// The stages' images stream into the page behind the main screen, a part a stage (page.js loads
// them; site.json says which parts each stage needs). A stage whose parts are not all in yet opens
// as a wait instead ("scene StageWait"): the page shows its progress bar over it and fetches those
// parts next, and the wait turns into the stage once they are in. The back key leaves it for the
// level map.

/// Puts the wait in front of the game's stages. Call after the game's start hook has installed
/// its scene links (Runner::launch).
void wait_for_stage_parts();
