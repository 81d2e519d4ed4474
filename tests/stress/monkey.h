#pragma once

// A monkey for the real game: seeded random touches, drags, out-of-order touch
// phases, back keys, background and foreground, and waits, biased towards the
// buttons and sprites of whatever scene is running (read from its node tree,
// so a new scene is covered as soon as it exists). After every event it checks
// what a host would see: "pizza_level" stays in 1..8 and never falls, and the
// store holds only the game's own keys.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace monkey {

struct Options {
    std::string assetDir;
    std::string dataDir; ///< an empty folder: the run starts as a fresh install
    /// Called with each line before it runs (a tool writes it down, so a crash keeps the script).
    std::function<void(const std::string& line)> beforeLine;
    /// 0: a fresh install; 1..8: a returning player whose "pizza_level" is this.
    int startLevel = 0;
};

/// Where a seed's play starts, and the stage it keeps going back to (0: none).
struct Start {
    int level = 0; ///< Options::startLevel
    int stage = 0;
};

struct Result {
    bool ok = true;
    std::string failure;               ///< what broke, and after which line
    std::vector<std::string> script;   ///< every line run, in script syntax (replayable with --script)
    std::map<std::string, int> scenes; ///< scene class -> times it started
    std::map<std::string, int> events; ///< scene class -> events run while it was the scene
};

/// The start a seed plays from: odd seeds a fresh install; seeds 2, 6, 10... a returning player
/// at each level in turn; seeds 4, 8, 12... a player at level 8, 7, 6... down to 1 (then again)
/// who keeps going back to that stage: on the main screen and the map 19 events in 20 are a
/// tap on the way there (play, Next or Previous, the tile), and the picker's back key (which ends
/// the game) is left out, so every stage gets random play, however deep it is, and the script stays
/// one that the program can replay.
Start startOf(unsigned seed);
/// Plays `events` random events chosen from `seed`, from startOf(seed) (options.startLevel is ignored).
Result play(unsigned seed, int events, const Options& options);
/// Runs a script with the same checks (to replay or shrink a failing seed).
Result replay(const std::vector<std::string>& script, const Options& options);

} // namespace monkey
