#pragma once

// The level map's tiles and the stages' images stream into the page behind the main screen (page.js
// loads them in parts; site.json says which parts the map and each stage need). The map or a stage
// whose parts are not all in yet opens as a wait instead ("scene MapWait", "scene StageWait"): the
// page shows its progress bar over it and fetches those parts next, and the wait turns into the
// map or the stage once they are in. The back key leaves it as it leaves what it waits for.

/// Puts the wait in front of the game's map and stages. Call after the game's start hook has
/// installed its scene links (Runner::launch).
void wait_for_parts();
