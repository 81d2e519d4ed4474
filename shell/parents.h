#pragma once

// The saved progress as a whole: the first launch's keys, and the parents' tools that reset it or
// open every stage. All of them work on the director's store.

#include <string>

/// The first launch's keys ("temp", "pizza_level", "pizza_no", "lvl", "cutting[1..3]", all 1), written
/// in one transaction unless a first launch already finished ("temp" is 1); then only any that is
/// missing (0) is written.
void write_first_run_keys();

/// Forgets the progress: every saved value but the chosen language becomes 0, so the next launch is
/// a first one. Returns how many values it cleared.
int reset_progress();

/// Opens every stage on the map, as if each had been played; a store that never saw a launch gets
/// the first launch's keys too. Returns the stages open before.
int unlock_all();
