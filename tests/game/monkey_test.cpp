// A short share of the monkey (tests/stress/monkey_tool.cpp runs any number of
// seeds): seeded random play over every scene it reaches, checked after each event.

#include "tests/stress/monkey.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace {

// Seeds 4, 8, 12 and 16 head for stages 8, 7, 6 and 5 (monkey::startOf).
constexpr unsigned kSeeds = 16;
constexpr int kEvents = 150;

TEST(MonkeyTest, random_play_keeps_progress_in_range_rising_and_only_the_game_keys) {
    std::map<std::string, int> scenes;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        const auto dir = std::filesystem::temp_directory_path() /
                         ("pizza-monkey-" + std::to_string(std::random_device()()));
        monkey::Options options;
        options.assetDir = PIZZA_ASSET_DIR;
        options.dataDir = dir.string();
        const monkey::Result result = monkey::play(seed, kEvents, options);
        std::filesystem::remove_all(dir);
        std::string tail;
        for (std::size_t i = result.script.size() > 20 ? result.script.size() - 20 : 0;
             i < result.script.size(); ++i)
            tail += "  " + result.script[i] + "\n";
        EXPECT_TRUE(result.ok) << result.failure << "\nlast lines:\n" << tail;
        EXPECT_EQ(result.script.size(), std::size_t(kEvents));
        for (const auto& [scene, count] : result.scenes)
            scenes[scene] += count;
    }
    // Biased towards the real buttons, the monkey leaves the main screen, and the seeds that
    // head for a stage get there, however deep it is.
    EXPECT_GE(scenes.size(), 3u);
    for (const char* stage : {"LevelScreen_2", "pizza_base", "dress_up", "Oven_view"})
        EXPECT_EQ(scenes.count(stage), 1u) << stage;
}

} // namespace
