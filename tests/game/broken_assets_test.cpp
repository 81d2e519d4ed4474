// The stages 1 to 4 play on an asset folder with a sample of its files
// removed or cut in half: the play goes on to its end, and each file is
// reported once by name, however often the play uses it.

#include "engine/platform/automation.h"
#include "tests/game/harness.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Damage {
    const char* file;
    bool cut; // cut in half, else removed
    const char* report;
};

// Used at the start, on the map and in every stage; each kind of asset both ways.
// (A sound cut in half still plays its first half, so it is not broken.)
const Damage kDamage[] = {
    {"Main_screen_bg.jpg", true, "broken image: Main_screen_bg.jpg (cut short)"},
    {"shopping_troly1.png", true, "broken image: shopping_troly1.png (cut short)"},
    {"Level_Screen_bg.jpg", false, "missing image: Level_Screen_bg.jpg"},
    {"hand.png", false, "missing image: hand.png"},
    {"Tap.mp3", false, "missing sound: Tap.mp3"},
    {"done.mp3", false, "missing sound: done.mp3"},
    {"complition.plist", false, "missing particle file: complition.plist"},
    {"LevelComplete.plist", true, "broken particle file: LevelComplete.plist: "},
};

class BrokenAssetsTest : public GameHarness {};

TEST_F(BrokenAssetsTest, a_play_on_missing_and_cut_assets_goes_on_and_reports_each_once) {
    // Every asset linked into a folder of its own, but the damaged ones.
    const fs::path assets = fs::path(data_dir) / "assets";
    fs::create_directories(assets);
    for (const auto& entry : fs::directory_iterator(PIZZA_ASSET_DIR)) {
        fs::create_symlink(entry.path(), assets / entry.path().filename());
    }
    for (const Damage& d : kDamage) {
        const fs::path file = assets / d.file;
        ASSERT_TRUE(fs::exists(file)) << d.file;
        const auto size = fs::file_size(file);
        std::string bytes(size / 2, '\0');
        std::ifstream(file, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
        fs::remove(file);
        if (d.cut) {
            std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        }
    }
    options.assetDirs = {assets.string()};
    launch();

    std::string script;
    for (const std::string& line : stages_1_to_4_play()) {
        script += line + "\n";
    }
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(engine::ScriptRunner(runner(), out).run(in, err), 0) << err.str();
    EXPECT_EQ(scene(), "LevelScreen") << "the play reached its end";

    const auto lines = log_lines();
    for (const Damage& d : kDamage) {
        const auto reports = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(d.file) != std::string::npos;
        });
        EXPECT_EQ(reports, 1) << d.file;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(d.report, 0) == 0;
        })) << d.report;
    }
}

} // namespace
