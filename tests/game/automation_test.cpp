// The --script automation, run in-process on the real game.

#include "engine/director/director.h"
#include "engine/platform/automation.h"
#include "engine/render/sdl_renderer.h"
#include "tests/game/harness.h"

#include <SDL.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Feeds script text to a real game and checks what comes back. The first run() launches the game
// and later ones continue the same game, so state carries over between scripts within a test. The
// game's events, through options.onEvent, and the script commands' own output share the stream
// out, which keeps them in order; error messages go to err. Options a test wants changed must be
// set before its first run().
class AutomationTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        // Set before the launch, so the lines reported during the launch are captured too.
        options.onEvent = [this](const std::string& line) { out << line << '\n'; };
    }

    /// Runs a script (launching first if needed); returns the exit status.
    int run(const std::string& script) {
        // The launch waits until here so that a test can still set options such as render after
        // SetUp().
        if (!launched) {
            launch();
            launched = true;
        }
        std::istringstream in(script);
        // A new runner for each script: the line numbers in error messages start again at 1.
        engine::ScriptRunner runner_(runner(), out);
        return runner_.run(in, err);
    }

    // Splits what out has gathered since the last forget_output().
    std::vector<std::string> output_lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // Compares whole lines, so the indentation of a tree line counts.
    bool has_line(const std::string& line) const {
        const auto lines = output_lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Gives the first match, or -1 when the line is absent.
    int index_of(const std::string& line) const {
        const auto lines = output_lines();
        const auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
    // Empties out but leaves err as it is.
    void forget_output() { out.str(""); }

    std::ostringstream out, err;
    bool launched = false;
};

TEST_F(AutomationTest, launch_reports_its_log_host_and_scene_lines_in_order) {
    EXPECT_EQ(run(""), 0);
    const int iphone = index_of("log iphone1");
    const int more_games = index_of("host moreGames");
    const int scene_line = index_of("scene MainScreen");
    // Without this check a missing first line, at -1, would still let the next comparison pass.
    ASSERT_GE(iphone, 0);
    EXPECT_GT(more_games, iphone);
    EXPECT_GT(scene_line, more_games);
}

TEST_F(AutomationTest, keys_prints_every_saved_key_sorted_by_name) {
    ASSERT_EQ(run(""), 0);
    // Drops the launch lines, so that out can be compared as a whole below.
    forget_output();
    ASSERT_EQ(run("keys\n"), 0);
    EXPECT_EQ(out.str(), "key cutting[1] 1\nkey cutting[2] 1\nkey cutting[3] 1\nkey lvl 1\n"
                         "key pizza_level 1\nkey pizza_no 1\nkey temp 1\n");
}

TEST_F(AutomationTest, tree_prints_one_node_a_line_indented_by_depth) {
    ASSERT_EQ(run("wait 0.1\n"), 0);
    forget_output();
    ASSERT_EQ(run("tree\n"), 0);
    const auto lines = output_lines();
    // Guards the two indexed reads that follow.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Scene pos=0,0 scale=1,1 rot=0 z=0 tag=-1 opacity=255 visible=1");
    // Two spaces for each level of depth: the scene has none, its child two, and the menu item
    // below has eight, at depth 4.
    EXPECT_EQ(lines[1], "  MainScreen pos=0,0 scale=1,1 rot=0 z=0 tag=-1 opacity=255 visible=1");
    EXPECT_TRUE(
        has_line("    Sprite image=Main_screen_bg.jpg pos=512,384 scale=1,1 rot=0 z=0 tag=-1 opacity=255 "
                 "visible=1"));
    EXPECT_TRUE(has_line("        MenuItemImage image=Setting_Setting.png pos=0,0 scale=1,1 rot=0 z=0 tag=1 "
                         "opacity=255 visible=1"));
}

TEST_F(AutomationTest, wait_advances_whole_frames_of_one_sixtieth) {
    ASSERT_EQ(run(""), 0);
    struct Case {
        const char* line;
        unsigned frames;
    };
    // At 60 frames a second, 0.01 s is 0.6 of a frame and still runs one, while 0 runs none.
    const Case cases[] = {
        {"wait 1", 60}, {"wait 0.5", 30}, {"wait 0", 0}, {"wait 0.01", 1}, {"wait 2.5", 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The same game serves all the cases and its frame count keeps growing, so the difference
        // is compared.
        const unsigned before = runner().director().frameCount();
        ASSERT_EQ(run(std::string(c.line) + "\n"), 0);
        EXPECT_EQ(runner().director().frameCount() - before, c.frames);
    }
}

TEST_F(AutomationTest, taps_drags_and_the_back_key_reach_the_game) {
    ASSERT_EQ(run("wait 0.1\n"), 0);
    forget_output();
    // Mixes a trailing comment, an empty line and an indented comment with the commands; status 0
    // shows that none of them is taken for a bad line.
    ASSERT_EQ(run("tap 100 100   # the settings button\n"
                  "\n"
                  "   # a comment line\n"
                  "drag 400 700 440 720 0.1\n"
                  "back\n"),
              0);
    EXPECT_TRUE(has_line("sound Tap.mp3"));
    EXPECT_TRUE(has_line("log X=420 y=710")); // half-way: the third of six moves
    EXPECT_TRUE(has_line("log X=440 y=720"));
    EXPECT_TRUE(has_line("host extiDialog"));
    EXPECT_TRUE(err.str().empty());
}

TEST_F(AutomationTest, down_move_up_drive_one_touch_step_by_step) {
    ASSERT_EQ(run("wait 0.1\n"), 0);
    forget_output();
    // The finger lifts at a point no move has reported, so the line for x 320 comes from the up
    // itself.
    ASSERT_EQ(run("down 300 700\nmove 310 700\nup 320 700\n"), 0);
    EXPECT_TRUE(has_line("log X=310 y=700"));
    EXPECT_TRUE(has_line("log X=320 y=700"));
}

TEST_F(AutomationTest, background_stops_the_game_until_foreground) {
    ASSERT_EQ(run("wait 0.1\n"), 0);
    forget_output();
    ASSERT_EQ(run("background\nwait 1\n"), 0);
    // This absence means something because the same line does appear once the game is in the
    // foreground again.
    EXPECT_FALSE(has_line("host getScaleLevel"));
    ASSERT_EQ(run("foreground\nwait 0.1\n"), 0);
    EXPECT_TRUE(has_line("host getScaleLevel"));
}

// A bad script line and the message expected after the "error: N: " prefix. The line is a
// std::string because some cases hold a NUL byte, where a C string would end.
struct Malformed {
    std::string line;
    std::string message;
};

TEST_F(AutomationTest, a_malformed_line_stops_the_run_with_its_number_and_status_2) {
    // Cases with a NUL give their length explicitly: "wait 1" is 6 characters, the NUL 1 and "000"
    // 3, so 10. That literal is split in two because "\0" followed directly by digits would be
    // read as one octal escape.
    const Malformed cases[] = {
        {"jump 1 2", "unknown command: jump"},
        {"tap 1", "usage: tap X Y"},
        {"tap 1 2 3", "usage: tap X Y"},
        {"tap a 2", "not a number: a"},
        {"move 1 2x", "not a number: 2x"},
        {"wait", "usage: wait SECONDS"},
        {"wait -1", "negative time: -1"},
        {"wait nan", "not a number: nan"},
        {"wait inf", "not a number: inf"},
        {"drag 1 2 3", "usage: drag X1 Y1 X2 Y2 [SECONDS]"},
        {"drag 1 2 3 4 -1", "negative time: -1"},
        {"back now", "usage: back"},
        {"keys all", "usage: keys"},
        {"screenshot", "usage: screenshot FILE"},
        {"TAP 1 2", "unknown command: TAP"},
        // Numbers are checked whole and within range.
        {std::string("wait 1\0"
                     "000",
                     10),
         "not a number: 1\\x00000"},
        {std::string("tap 5 7\0", 8), "not a number: 7\\x00"},
        {"wait 1e9", "time out of range: 1e9 (at most 1000000)"},
        {"wait 99999999999", "time out of range: 99999999999 (at most 1000000)"},
        {"drag 1 2 3 4 4e6", "time out of range: 4e6 (at most 1000000)"},
        {"tap 1e39 2", "coordinate out of range: 1e39 (at most 1000000)"},
        {"drag 1 2 3 -2e6", "coordinate out of range: -2e6 (at most 1000000)"},
        {"\x1b[A", "unknown command: \\x1b[A"},
        {std::string("screenshot a\0b.png", 18), "bad file name: a\\x00b.png"},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.line);
        err.str("");
        forget_output();
        EXPECT_EQ(run("# first\nwait 0\n" + c.line + "\nkeys\n"), 2);
        EXPECT_EQ(err.str(), "error: 3: " + c.message + "\n");
        EXPECT_EQ(out.str().find("key temp"), std::string::npos) << "nothing after the bad line runs";
    }
}

TEST_F(AutomationTest, a_line_of_any_white_space_is_blank_and_any_white_space_separates_words) {
    ASSERT_EQ(run("\f\n\v\n \t\f\v\r\n\f# a comment after a form feed\n"), 0) << err.str();
    forget_output();
    EXPECT_EQ(run("wait\v0.1\ndown\f300 700\nup 310\t700\f\nkeys\v\n"), 0) << err.str();
    EXPECT_TRUE(has_line("log X=310 y=700"));
    EXPECT_TRUE(has_line("key temp 1"));
    EXPECT_EQ(err.str(), "");
}

TEST_F(AutomationTest, screenshot_writes_the_current_frame_as_png) {
    // Has to precede the first run(), which launches the game.
    options.render = true;
    // The space in the name checks that it does not split the argument.
    const std::string file = (std::filesystem::path(data_dir) / "shot one.png").string();
    ASSERT_EQ(run("wait 0.1\nscreenshot " + file + "\n"), 0) << err.str();
    std::ifstream png(file, std::ios::binary);
    ASSERT_TRUE(png);
    // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type, 4 bytes each,
    // so the width is at byte 16 and the height at byte 20.
    char header[24] = {};
    png.read(header, sizeof header);
    EXPECT_EQ(std::string(header + 1, 3), "PNG");
    // Reads a big-endian number. Each char goes through uint8_t first, since a signed char of 0x80
    // or more would otherwise spread its sign into the higher bytes.
    const auto be32 = [&](int at) {
        return (unsigned(uint8_t(header[at])) << 24) | (unsigned(uint8_t(header[at + 1])) << 16) |
               (unsigned(uint8_t(header[at + 2])) << 8) | unsigned(uint8_t(header[at + 3]));
    };
    EXPECT_EQ(be32(16), 1024u);
    EXPECT_EQ(be32(20), 768u);
}

TEST_F(AutomationTest, a_run_draws_nothing_and_opens_no_video_until_its_first_screenshot) {
    options.render = true;
    options.drawOnlyForScreenshots = true;
    ASSERT_EQ(run("wait 1\ntap 695 225\nwait 2\n"), 0) << err.str();
    EXPECT_EQ(runner().renderer(), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "no GL context, no window";

    const std::string file = (std::filesystem::path(data_dir) / "map.png").string();
    // The half second after the screenshot runs 30 more frames, and the renderer's count must
    // still be 1.
    ASSERT_EQ(run("screenshot " + file + "\nwait 0.5\n"), 0) << err.str();
    ASSERT_NE(runner().renderer(), nullptr);
    EXPECT_EQ(runner().renderer()->frameNumber(), 1u) << "only the screenshot's frame is drawn";
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(AutomationTest, a_screenshot_that_cannot_be_written_fails_the_run) {
    options.render = true;
    // A command that fails while running gives status 1; a malformed line gives 2.
    EXPECT_EQ(run("screenshot /nonexistent-folder/x.png\nkeys\n"), 1);
    EXPECT_EQ(err.str(), "error: 1: cannot write screenshot /nonexistent-folder/x.png\n");
    EXPECT_FALSE(has_line("key temp 1"));
}

TEST_F(AutomationTest, when_the_game_ends_itself_exit_is_reported_and_the_script_stops) {
    ASSERT_EQ(run(""), 0);
    // Its address is the scheduler's target; being static, it stays valid after the test body
    // returns.
    static int target;
    runner().director().scheduler().scheduleOnce(
        &target, "end", [](float) { engine::Director::instance().end(); }, 0.5f);
    // The game ends 0.5 s into a wait of 1 s, in the middle of a command. That is no error, so the
    // status is 0, but keys is not run.
    EXPECT_EQ(run("wait 1\nkeys\n"), 0);
    EXPECT_TRUE(has_line("exit"));
    EXPECT_FALSE(has_line("key temp 1"));
}

} // namespace
