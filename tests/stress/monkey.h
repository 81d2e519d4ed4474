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

struct Result {
    bool ok = true;
    std::string failure;               ///< what broke, and after which line
    std::vector<std::string> script;   ///< every line run, in script syntax (replayable with --script)
    std::map<std::string, int> scenes; ///< scene class -> times it started
};

/// The start a seed plays from: odd seeds a fresh install, even ones a returning
/// player at each level in turn (so the later stages are reached too).
int startLevelOf(unsigned seed);
/// Plays `events` random events chosen from `seed`, from startLevelOf(seed) (options.startLevel is ignored).
Result play(unsigned seed, int events, const Options& options);
/// Runs a script with the same checks (to replay or shrink a failing seed).
Result replay(const std::vector<std::string>& script, const Options& options);

} // namespace monkey
