// Start-up, lifecycle, shared state and the scene scaffold, seen from outside:
// saved keys, log lines, the host's scale level and the back key.

#include "app/parental_gate.h"
#include "bridge/AdmobHelper.h"
#include "engine/audio/recording_audio.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/platform/desktop_loop.h"
#include "engine/platform/recording_host.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "menus/Baby_setting_panel.h"
#include "shell/game_state.h"
#include "shell/scene_scaffold.h"
#include "stages/Setting_Playarea.h"
#include "tests/engine/test_support.h"
#include "tests/game/harness.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sqlite3.h>

namespace {

// The order matters: tests compare this vector with all_keys() element by element, so an entry in
// the wrong place fails just as a wrong value does.
const std::vector<std::pair<std::string, int>> first_run_keys = {
    {"cutting[1]", 1},  {"cutting[2]", 1}, {"cutting[3]", 1}, {"lvl", 1},
    {"pizza_level", 1}, {"pizza_no", 1},   {"temp", 1},
};

// A bare scene on the common pattern: the scaffold's defaults and nothing else.
class ProbeScene : public GameScene {
public:
    GAME_SCENE_FACTORIES(ProbeScene)

    bool init() {
        // The scaffold comes first; if it fails, init() stops here and hand stays null, so no hint
        // may be run on such a probe.
        if (!init_scaffold()) {
            return false;
        }
        // Hidden from the start, so a hint test that finds the hand visible knows the hint showed
        // it.
        hand = engine::Sprite::create("Multi_Button.png");
        hand->setVisible(false);
        addChild(hand, 10);
        finish_build();
        return true;
    }

    // Raised by the three overrides below. Tests read them to tell a touch that reached the scene
    // from one that was dropped on the way.
    int began = 0, moved = 0, ended = 0;
    engine::Sprite* hand = nullptr;

    using GameScene::attach_settings_panel;
    using GameScene::run_drag_hint;
    using GameScene::run_tap_hint;
    using GameScene::stop_hint;

protected:
    // The overrides count and log nothing, so the lines a test finds after a touch come from the
    // scaffold alone.
    void touch_began() override { ++began; }
    void touch_moved() override { ++moved; }
    void touch_ended() override { ++ended; }
};

class ShellTest : public GameHarness {
protected:
    // Asked through runner() at each call and not kept, because several tests launch more than
    // once.
    engine::Director& director() { return runner().director(); }

    // The running scene's game layer.
    engine::Node* layer() {
        // Null when no scene is running or the scene has no children. The tests use the result
        // unchecked, so launch and run a frame or more before calling this.
        engine::Scene* running = director().getRunningScene();
        return running && !running->getChildren().empty() ? running->getChildren().front() : nullptr;
    }

    // Needs a launch() first. The probe is taken as the scene's first child with an unchecked
    // cast, so createScene() must keep the game layer in front. One frame is run so that the
    // replacement has happened by the time the scene's name is checked.
    ProbeScene* start_probe() {
        engine::Scene* scene = ProbeScene::createScene();
        auto* probe = static_cast<ProbeScene*>(scene->getChildren().front());
        director().replaceScene(scene);
        frames(1);
        EXPECT_EQ(this->scene(), "ProbeScene");
        return probe;
    }

    // Counts whole lines that match exactly, as logged since the last clear_records(); a changed
    // number format therefore gives 0.
    int count_log(const std::string& line) const {
        const auto lines = log_lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // Counts entries of host_calls(), which also holds requests for a method the host lacks;
    // host()->calls() holds only those that reached it.
    int count_host(const std::string& name) const {
        const auto calls = host_calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }
};

// --- Start-up -------------------------------------------------------------

TEST_F(ShellTest, fresh_install_writes_the_seven_first_run_keys_and_starts_on_the_main_screen) {
    launch();
    // Checked before the first frame: the keys are written by the launch itself and not by the
    // main screen.
    EXPECT_EQ(all_keys(), first_run_keys);
    frames(1);
    EXPECT_EQ(scene(), "MainScreen");
}

TEST_F(ShellTest, a_second_launch_writes_nothing) {
    launch();
    // The value 4 differs from the first-run 1, so a second launch that wrote the defaults again
    // would show up.
    runner().store().setInteger("pizza_level", 4);
    launch(); // same data folder: a returning player
    EXPECT_EQ(key("pizza_level"), 4);
    EXPECT_EQ(key("temp"), 1);
    EXPECT_EQ(all_keys().size(), first_run_keys.size());
}

TEST_F(ShellTest, a_first_run_marker_other_than_1_writes_the_defaults_again) {
    // Only the value 1 marks a finished first run. With any of these markers the saved level 5 is
    // lost and goes back to 1.
    for (int marker : {0, 2, -1}) {
        SCOPED_TRACE(marker);
        preset_key("temp", marker);
        preset_key("pizza_level", 5);
        launch();
        EXPECT_EQ(all_keys(), first_run_keys);
    }
}

TEST_F(ShellTest, returning_player_keeps_progress_and_gets_only_the_missing_first_run_keys) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> before;
    };
    // Stores left by a first start killed between two of its writes, and a returning player's.
    const Case cases[] = {
        {"only the marker", {{"temp", 1}}},
        {"marker and progress", {{"pizza_level", 6}, {"temp", 1}}},
        {"all but one",
         {{"cutting[1]", 1},
          {"cutting[2]", 1},
          {"lvl", 1},
          {"pizza_level", 3},
          {"pizza_no", 4},
          {"temp", 1}}},
    };
    // Each case gets a fresh fixture. Without it, the keys the previous launch filled in would
    // still be there and nothing would be missing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (const auto& [name, value] : c.before) {
            preset_key(name, value);
        }
        launch();
        // The expected store is the defaults with the case's own values laid over them. For
        // "marker and progress" that is pizza_level 6 and 1 for the other six keys.
        auto expected = first_run_keys;
        for (auto& [name, value] : expected) {
            for (const auto& [kept, old] : c.before) {
                if (kept == name) {
                    value = old;
                }
            }
        }
        EXPECT_EQ(all_keys(), expected);
    }
}

// A saved level that names no stage (below 1, beyond the last, beyond 32 bits, text) is repaired
// to 1 at launch, as a missing one is; the map then opens tile 1.
TEST_F(ShellTest, a_saved_level_out_of_range_is_repaired_to_the_first_stage) {
    // 4294967297 is 2^32 + 1, which cut to 32 bits would look like a valid 1, and 2147483648 is
    // one more than the largest 32-bit int. The inner quotes make 'x' a text value in the SQL.
    for (const char* level : {"-5", "0", "9", "2147483648", "4294967297", "-2147483648", "'x'"}) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        preset_key("temp", 1);
        // Written with plain SQL because text and numbers beyond 32 bits do not fit an int. It is
        // an INSERT into kv, so the table must exist by now and must not be relied on to hold a
        // pizza_level yet.
        const std::string sql = std::string("INSERT INTO kv VALUES ('pizza_level', ") + level + ")";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((std::filesystem::path(data_dir) / "pizza.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the launch, so that the game opens the file with no second connection on
        // it.
        sqlite3_close(db);
        launch();
        EXPECT_EQ(key("pizza_level"), 1);
    }
}

struct ScreenCase {
    engine::Size frame;
    // The lines starting with "iphone" that the launch should log, in order and with repeats: 640
    // x 1136 logs the same line twice.
    std::vector<std::string> lines;
};

TEST_F(ShellTest, screen_size_log_lines_depend_only_on_two_window_sizes) {
    const ScreenCase cases[] = {
        {{1024, 768}, {"iphone1"}},
        {{320, 568}, {"iphone", "iphone1"}},
        {{640, 1136}, {"iphone1", "iphone1"}},
        {{1920, 1080}, {"iphone1"}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        // All cases share one fixture, so the lines of the previous launch must go before the next
        // one is measured.
        clear_records();
        options.viewSize = c.frame;
        launch();
        std::vector<std::string> iphone;
        for (const std::string& line : log_lines()) {
            // rfind with position 0 can match only at the start of the line, which makes it a
            // prefix test.
            if (line.rfind("iphone", 0) == 0) {
                iphone.push_back(line);
            }
        }
        EXPECT_EQ(iphone, c.lines);
    }
}

TEST_F(ShellTest, view_is_1024_by_768_at_60_frames_with_exact_fit_on_any_screen) {
    options.viewSize = {1920, 1080};
    launch();
    EXPECT_EQ(director().getWinSize(), (engine::Size{1024, 768}));
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director().isDisplayStats());
    const engine::GLContextAttrs attrs = engine::View::glContextAttrs();
    EXPECT_EQ((std::vector<int>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                                attrs.depthBits, attrs.stencilBits}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));

    // A host's 16:9 view shows the design at exact fit, stretched (the desktop window keeps the
    // shape between bars instead): the play button's centre, in view pixels, still lands on it.
    frames(3);
    clear_records();
    const engine::View* view = director().getOpenGLView();
    const engine::Vec2 pixel = view->designToView({695, 225});
    // The width is stretched by 1920 / 1024 = 1.875, so the button's x of 695 lands on pixel
    // 1303.125.
    EXPECT_FLOAT_EQ(pixel.x, 695 * 1920.f / 1024);
    // Sent straight to the dispatcher in view pixels, unlike tap(), which takes design points. The
    // logged "X=695 y=225" then proves that the way back undoes designToView().
    director().eventDispatcher().touchBegan(0, pixel);
    director().eventDispatcher().touchEnded(0, pixel);
    frames(1);
    EXPECT_TRUE(logged("X=695 y=225"));
    EXPECT_EQ(incoming_scene(), "LevelScreen");
}

// --- Lifecycle --------------------------------------------------------------

TEST_F(ShellTest, background_pauses_engine_and_audio_and_foreground_resumes_them) {
    launch();
    wait(0.5);
    engine::RecordingAudio& audio = *runner().recordingAudio();
    // Taken in the middle of the button's pulse. It must read the same after a second in the
    // background and differ soon after the return.
    const float pulse_scale = sprite("Main_scren_Play.png").scaleX;
    const unsigned polls = static_cast<unsigned>(count_host("getScaleLevel"));

    background();
    EXPECT_TRUE(director().isPaused());
    EXPECT_TRUE(audio.musicPaused());
    EXPECT_TRUE(audio.effectsPaused());
    // Time goes on for the harness while the director is paused, so anything still running would
    // change the scale or add a poll during this second.
    wait(1);
    EXPECT_FLOAT_EQ(sprite("Main_scren_Play.png").scaleX, pulse_scale) << "actions stand still";
    EXPECT_EQ(static_cast<unsigned>(count_host("getScaleLevel")), polls) << "scheduled callbacks stand still";

    foreground();
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(audio.musicPaused());
    EXPECT_FALSE(audio.effectsPaused());
    wait(0.2);
    EXPECT_NE(sprite("Main_scren_Play.png").scaleX, pulse_scale);
    EXPECT_GT(static_cast<unsigned>(count_host("getScaleLevel")), polls);
    EXPECT_EQ(all_keys(), first_run_keys) << "nothing is saved on the way";
}

// --- Shared state -----------------------------------------------------------

TEST_F(ShellTest, progress_rule_opens_the_next_stage_only_from_the_highest_one) {
    launch();
    runner().store().setInteger("pizza_level", 3);
    // pizza_levels is the stage being played and the saved key the highest one open. Only when
    // both are equal does the key go up: 3 and 3 give 4, while 3 against 4, or 1 against 4, leaves
    // it alone.
    pizza_levels = 3;
    apply_progress_rule();
    EXPECT_EQ(key("pizza_level"), 4);
    apply_progress_rule(); // pizza_levels is still 3: a replay
    EXPECT_EQ(key("pizza_level"), 4);
    pizza_levels = 1;
    apply_progress_rule();
    EXPECT_EQ(key("pizza_level"), 4);
}

TEST_F(ShellTest, globals_start_at_their_initial_values) {
    // There is no launch in this test: it reads what the game's code finds before it has run at
    // all.
    EXPECT_EQ(pizza_levels, 0);
    EXPECT_EQ(Pizza_No, 0);
    EXPECT_EQ(scale_view, 1.0f);
    EXPECT_TRUE(is_music_on);
    EXPECT_EQ(setting_panel_open_mode, 0);
    EXPECT_EQ(LanguageID, 0);
    EXPECT_EQ(Mainscreen_setting, nullptr);
    EXPECT_STREQ(AppActivityClassName, "org/pizzakitchen/game/AppActivity");
}

// --- Scale poll -------------------------------------------------------------

TEST_F(ShellTest, host_answering_1_is_asked_every_frame_and_the_scene_keeps_its_size) {
    launch();
    frames(2);
    // The first two frames are left out, so the ten below stand for the steady state: an answer of
    // 1 is not taken as final, and the host is asked again in the next frame.
    clear_records();
    frames(10);
    EXPECT_EQ(count_host("getScaleLevel"), 10);
    EXPECT_EQ(count_log("Get Scale Height 1.000000"), 10);
    EXPECT_EQ(count_log("continues call= 1.000000"), 10);
    EXPECT_EQ(layer()->getScaleX(), 1.0f);
    EXPECT_EQ(layer()->getScaleY(), 1.0f);
    EXPECT_EQ(scale_view, 1.0f);
}

TEST_F(ShellTest, host_level_0_9_shrinks_the_scene_towards_its_top_edge_and_taps_still_hit) {
    // Set before the launch, because the main screen asks during its first frames and stops asking
    // once it has a level other than 1.
    desktop.host.scaleLevel = 0.9f;
    launch();
    wait(0.2);
    EXPECT_FLOAT_EQ(scale_view, 0.9f);
    EXPECT_EQ(count_host("getScaleLevel"), 1) << "asked until it answered once";
    EXPECT_EQ(count_log("Get Scale Height 0.900000"), 1);
    EXPECT_EQ(count_log("not zero call= 0.900000"), 1);
    EXPECT_EQ(count_log("zentar_VIEW_SCALE= 0.900000"), 1);
    // Only the height shrinks; the width keeps its full scale.
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(layer()->getScaleY(), 0.9f);

    // Full width, 90 % height, flush with the top: an empty band of 76.8 points below.
    const engine::Vec2 top_left = layer()->convertToWorldSpace({0, 768});
    const engine::Vec2 bottom_right = layer()->convertToWorldSpace({1024, 0});
    EXPECT_NEAR(top_left.x, 0, 1e-3);
    EXPECT_NEAR(top_left.y, 768, 1e-3);
    EXPECT_NEAR(bottom_right.x, 1024, 1e-3);
    EXPECT_NEAR(bottom_right.y, 76.8, 1e-3);

    // The play button is drawn at its scaled place; a tap there hits it.
    const engine::Vec2 play = sprite("Main_scren_Play.png").world;
    // The button lies 768 - 225 = 543 points below the top edge. Scaled by 0.9 that is 488.7, so
    // it is drawn at y = 279.3.
    EXPECT_NEAR(play.y, 768 - (768 - 225) * 0.9, 1e-3);
    tap(play.x, play.y);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
}

TEST_F(ShellTest, touches_convert_through_the_scaled_layer_into_design_points) {
    desktop.host.scaleLevel = 0.9f;
    launch();
    wait(0.2);
    clear_records();
    // The point 500 lies 268 below the top and is drawn 241.2 below it, at y = 526.8. A tap there
    // must be logged as 500 again, which shows that the layer's scale is undone.
    tap(300, 768 - (768 - 500) * 0.9f);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"X=300 y=500"});
}

TEST_F(ShellTest, a_known_level_scales_the_next_scene_without_asking_the_host) {
    desktop.host.scaleLevel = 0.8f;
    launch();
    // Time for the main screen to fetch the level, which then stays in scale_view for the next
    // scene.
    wait(0.2);
    ProbeScene* probe = start_probe();
    // The probe has already had one frame here, yet both log lines are still expected once: the
    // known level is applied within the next four frames.
    clear_records();
    frames(4);
    EXPECT_EQ(count_host("getScaleLevel"), 0);
    EXPECT_FLOAT_EQ(probe->getScaleY(), 0.8f);
    EXPECT_EQ(count_log("not zero call= 0.800000"), 1);
    EXPECT_EQ(count_log("zentar_VIEW_SCALE= 0.800000"), 1);
}

TEST_F(ShellTest, host_without_getScaleLevel_leaves_the_scene_full_size_and_is_asked_every_frame) {
    desktop.host.missing = {"getScaleLevel"};
    launch();
    frames(2);
    clear_records();
    frames(5);
    // The two records differ on purpose: the request is made in each frame and counted here, but
    // it never gets through to the host, whose own list stays empty.
    EXPECT_EQ(count_host("getScaleLevel"), 5);
    EXPECT_TRUE(host()->calls().empty()) << "a missing method is never called";
    EXPECT_EQ(count_log("continues call= 1.000000"), 5);
    // With no answer there is no height to report, so that line must be absent whatever number it
    // would carry.
    for (const std::string& line : log_lines()) {
        EXPECT_EQ(line.rfind("Get Scale Height", 0), std::string::npos) << line;
    }
    EXPECT_EQ(layer()->getScaleY(), 1.0f);
}

// --- Touch conversion and logging --------------------------------------------

TEST_F(ShellTest, a_stage_touch_is_always_claimed_and_logged_at_its_end) {
    launch();
    ProbeScene* probe = start_probe();
    clear_records();
    down(500, 400);
    move(510, 420);
    // Fractions on purpose: the log rounds them to 512 and 431, while touch_point keeps 512.4. The
    // start and the move add no line.
    up(512.4f, 430.6f);
    EXPECT_EQ(probe->began, 1);
    EXPECT_EQ(probe->moved, 1);
    EXPECT_EQ(probe->ended, 1);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"X=512,431"});
    EXPECT_FLOAT_EQ(probe->touch_point.x, 512.4f);
}

TEST_F(ShellTest, a_cancelled_touch_logs_only_that) {
    launch();
    ProbeScene* probe = start_probe();
    down(500, 400);
    // Cleared after the finger went down, so that only the cancel itself can have logged.
    clear_records();
    runner().touchCancel({500, 400});
    EXPECT_EQ(log_lines(), std::vector<std::string>{"touch cancelled"});
    EXPECT_EQ(probe->ended, 0);
}

// --- Back key and touch gating ------------------------------------------------

TEST_F(ShellTest, back_key_in_a_stage_fades_to_the_level_map) {
    launch();
    start_probe();
    back();
    // During the fade the map is only the incoming scene; it becomes the running one when the
    // second is over.
    ASSERT_TRUE(in_transition());
    EXPECT_EQ(director().transition()->transition.kind, engine::TransitionKind::Fade);
    EXPECT_FLOAT_EQ(director().transition()->transition.duration, 1.0f);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
    wait(1);
    EXPECT_EQ(scene(), "LevelScreen");
}

TEST_F(ShellTest, only_key_code_6_is_the_back_key) {
    launch();
    start_probe();
    // 5 and 7 are the neighbours of the real code, so a range check in place of an equality would
    // be caught.
    for (int code : {5, 7, 0, 27}) {
        director().eventDispatcher().keyReleased(code);
    }
    frames(1);
    EXPECT_FALSE(in_transition());
    EXPECT_EQ(scene(), "ProbeScene");
}

TEST_F(ShellTest, back_key_does_nothing_while_touch_is_off_and_works_after_touch_on) {
    launch();
    ProbeScene* probe = start_probe();
    // Turns off the back key along with touches: neither may start a transition, and the tap must
    // not even reach touch_began().
    probe->Touch_off(0);
    back();
    tap(500, 400);
    EXPECT_FALSE(in_transition());
    EXPECT_EQ(probe->began, 0);
    probe->touch_on(0);
    back();
    EXPECT_EQ(incoming_scene(), "LevelScreen");
}

TEST_F(ShellTest, back_key_on_the_main_screen_asks_for_the_exit_dialog_only) {
    launch();
    frames(2);
    clear_records();
    back();
    frames(5);
    EXPECT_EQ(count_host("extiDialog"), 1);
    std::vector<std::string> calls = host()->calls();
    // The scale poll goes on in each frame and would bury the one call of interest, so it is taken
    // out before the list is compared.
    std::erase(calls, "getScaleLevel");
    EXPECT_EQ(calls, std::vector<std::string>{"extiDialog"});
    EXPECT_FALSE(in_transition());
    EXPECT_EQ(scene(), "MainScreen");
    EXPECT_FALSE(runner().ended()) << "headless: the exit dialog is answered no";
}

// --- In-stage panel and hints -------------------------------------------------

TEST_F(ShellTest, in_stage_panel_is_placed_at_z_100_with_the_stage_open_mode) {
    launch();
    ProbeScene* probe = start_probe();
    Setting_Playarea* panel = probe->attach_settings_panel<Setting_Playarea>({-50, 620}, 4);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), probe);
    EXPECT_EQ(panel->getLocalZOrder(), 100);
    EXPECT_EQ(panel->getPosition(), (engine::Vec2{-50, 620}));
    // Attaching has this side effect on a global: the mode passed in is left in
    // setting_panel_open_mode.
    EXPECT_EQ(setting_panel_open_mode, 4);
    // Its Settings button lies 100 units right of and above the panel.
    EXPECT_EQ(sprite("Setting_Setting.png").world, (engine::Vec2{50, 720}));
}

TEST_F(ShellTest, drag_hint_shows_moves_and_jumps_back_forever) {
    launch();
    ProbeScene* probe = start_probe();
    probe->hand->setPosition(100, 100);
    // One round: show, 0.5 s, a 1 s move, 0.5 s, hide, back at once: 2 s.
    ProbeScene::run_drag_hint(probe->hand, {100, 100}, {400, 300}, 0.5f, 0.5f);
    // Each round is looked at 0.25 s in (first hold), at 1 s (half the move, x = 250) and at 1.75
    // s (second hold). The second pass repeats the same checks 2 s later and so proves the loop
    // and the jump back.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        wait(0.25);
        EXPECT_TRUE(probe->hand->isVisible());
        EXPECT_EQ(probe->hand->getPosition(), (engine::Vec2{100, 100}));
        wait(0.75); // half-way along the move
        EXPECT_NEAR(probe->hand->getPosition().x, 250, 1);
        wait(0.75);
        EXPECT_EQ(probe->hand->getPosition(), (engine::Vec2{400, 300}));
        wait(0.25); // the round is over: the next one begins at the start point
    }
    // Must both hide the hand and end its actions: an endless hint left running would show the
    // hand again in its next round.
    ProbeScene::stop_hint(probe->hand);
    EXPECT_FALSE(probe->hand->isVisible());
    EXPECT_EQ(probe->hand->getNumberOfRunningActions(), 0);
}

TEST_F(ShellTest, tap_hint_pulses_between_two_sizes) {
    launch();
    ProbeScene* probe = start_probe();
    probe->hand->setScale(0.4f);
    // The sizes are 0.4 and 0.5 with 0.25 s for each way: the peak comes at 0.25 s, the low at 0.5
    // s and the next peak at 0.75 s.
    ProbeScene::run_tap_hint(probe->hand, 0.4f, 0.5f, 0.25f);
    wait(0.25);
    EXPECT_TRUE(probe->hand->isVisible());
    EXPECT_NEAR(probe->hand->getScale(), 0.5f, 1e-3);
    wait(0.25);
    EXPECT_NEAR(probe->hand->getScale(), 0.4f, 1e-3);
    wait(0.25);
    EXPECT_NEAR(probe->hand->getScale(), 0.5f, 1e-3);
}

// --- The desktop window -----------------------------------------------------------
// The window's events are pushed into SDL's queue before the loop starts and
// end with a quit, so the loop handles them all in its first poll, before any
// frame: no clock is involved.

class WindowedTest : public ShellTest {
protected:
    // The options are changed after the base set-up and before any launch, since launch() is what
    // opens the window.
    void SetUp() override {
        ShellTest::SetUp();
        options.headless = false;
        options.sound = false;
    }
    // True only if SDL's video system came up. The tests assert on it, so on a machine where no
    // window can be opened they fail and are not skipped.
    bool open_window() {
        launch();
        return SDL_WasInit(SDL_INIT_VIDEO) != 0;
    }
    // x and y are window pixels counted from the top-left corner downwards, whereas the game's
    // design points count upwards from the bottom.
    static void push_mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            // Marks the left button as held, which makes the motion a drag.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL copies the event into its queue, so the local variable may go out of scope.
        SDL_PushEvent(&e);
    }
    // Only the event is queued; the real window is not resized. The size goes in data1 and data2,
    // and the other window events leave both at 0.
    static void push_window(Uint8 event, int w = 0, int h = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = w;
        e.window.data2 = h;
        SDL_PushEvent(&e);
    }
    // One full press, down and then up, with the same modifiers on both halves.
    static void push_key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            e.key.keysym.mod = mod;
            SDL_PushEvent(&e);
        }
    }
    // SDL gives finger positions as fractions of the window from 0 to 1 and not as pixels.
    static void push_finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // Queue the events under test before calling this: the quit goes in last and ends the loop. It
    // ends only the loop, so a test can look at the game, push more events and call it again.
    int run_until_quit() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return engine::runDesktopLoop(runner());
    }
};

TEST_F(WindowedTest, stretched_the_mouse_is_a_finger_in_window_pixels_even_after_a_resize) {
    options.stretch = true;
    ASSERT_TRUE(open_window());
    ProbeScene* probe = start_probe();
    // Opening a window queues events of its own, such as focus and size changes. They are dropped
    // here so that the loop sees only what the test pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    clear_records();
    push_mouse(SDL_MOUSEBUTTONDOWN, 400, 68);
    push_mouse(SDL_MOUSEMOTION, 410, 68);
    push_mouse(SDL_MOUSEBUTTONUP, 410, 68);
    // Twice as wide: the same design point is twice as far right.
    push_window(SDL_WINDOWEVENT_SIZE_CHANGED, 2048, 768);
    // In the 2048-pixel window x = 1000 is design point 500. With y turned over, 768 - 384 = 384,
    // just as the first release at window y 68 gave 700.
    push_mouse(SDL_MOUSEBUTTONDOWN, 1000, 384);
    push_mouse(SDL_MOUSEBUTTONUP, 1000, 384);
    EXPECT_EQ(run_until_quit(), 0);
    EXPECT_EQ(probe->began, 2);
    EXPECT_EQ(probe->moved, 1);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"X=410,700", "X=500,384"}));
}

// Letterboxed (the default), a 1600 x 900 window shows the 4:3 picture 1200 x 900 between two
// 200-pixel bars: 1200 / 1024 window pixels to a design point.
struct LetterboxCase {
    const char* what;
    int x, y;          ///< window pixels
    const char* touch; ///< what the probe logs; empty: no touch at all
};

class LetterboxTest : public WindowedTest, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(LetterboxTest, a_click_maps_through_the_letterbox_and_the_bars_ignore_it) {
    const LetterboxCase& c = GetParam();
    ASSERT_TRUE(open_window());
    ProbeScene* probe = start_probe();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    clear_records();
    // Must come before the click, because the click is mapped with the size known at that moment.
    push_window(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 900);
    push_mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
    push_mouse(SDL_MOUSEBUTTONUP, c.x, c.y);
    EXPECT_EQ(run_until_quit(), 0);
    // The game still sees its 1024 x 768 frame.
    EXPECT_EQ(director().getOpenGLView()->frameSize(), (engine::Size{1024, 768}));
    // An empty text starts with its terminating zero, so *c.touch is false exactly for the cases
    // where the click should be ignored.
    EXPECT_EQ(probe->began, *c.touch ? 1 : 0);
    EXPECT_EQ(log_lines(), *c.touch ? std::vector<std::string>{c.touch} : std::vector<std::string>{});
}

// For the centre, (800 - 200) * 1024 / 1200 = 512 and 768 - 450 * 768 / 900 = 384. The picture's
// edges count as inside: pixel 200 gives 0 and pixel 1400 gives 1024, while 199 already lies on
// the bar.
INSTANTIATE_TEST_SUITE_P(
    Window1600x900, LetterboxTest,
    ::testing::Values(LetterboxCase{"centre", 800, 450, "X=512,384"},
                      LetterboxCase{"picture's top-left corner", 200, 0, "X=  0,768"},
                      LetterboxCase{"picture's bottom-right corner", 1400, 900, "X=1024,  0"},
                      LetterboxCase{"left bar", 100, 450, ""}, LetterboxCase{"right bar", 1500, 450, ""},
                      LetterboxCase{"just left of the picture", 199, 450, ""}),
    [](const auto& test) { return engine::test::caseName(test.param.what); });

TEST_F(WindowedTest, letterboxed_a_click_on_play_opens_the_map_and_a_click_on_a_bar_does_nothing) {
    ASSERT_TRUE(open_window());
    frames(2);
    ASSERT_EQ(scene(), "MainScreen");
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    push_window(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 900);
    // The play button's design point (695, 225) through the letterbox, and level with it on the left bar.
    const int play_x = 200 + 695 * 1200 / 1024, play_y = (768 - 225) * 900 / 768;
    // x = 100 is in the middle of the left bar, at the height of the play button, so only the bar
    // can be the reason that nothing happens.
    push_mouse(SDL_MOUSEBUTTONDOWN, 100, play_y);
    push_mouse(SDL_MOUSEBUTTONUP, 100, play_y);
    EXPECT_EQ(run_until_quit(), 0);
    frames(2);
    EXPECT_EQ(scene(), "MainScreen");
    EXPECT_FALSE(in_transition());

    // No size event this time: the letterbox from the first run of the loop must still hold in the
    // second.
    push_mouse(SDL_MOUSEBUTTONDOWN, play_x, play_y);
    push_mouse(SDL_MOUSEBUTTONUP, play_x, play_y);
    EXPECT_EQ(run_until_quit(), 0);
    frames(2);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
}

TEST_F(WindowedTest, a_drag_that_leaves_the_picture_ends_on_its_edge) {
    ASSERT_TRUE(open_window());
    ProbeScene* probe = start_probe();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    clear_records();
    push_window(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 900);
    push_mouse(SDL_MOUSEBUTTONDOWN, 800, 450);
    // The picture ends at pixel 1400. The touch began inside it, so it is not dropped out on the
    // bar but held at the edge, x = 1024.
    push_mouse(SDL_MOUSEMOTION, 1550, 450);
    push_mouse(SDL_MOUSEBUTTONUP, 1550, 450);
    EXPECT_EQ(run_until_quit(), 0);
    EXPECT_EQ(probe->moved, 1);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"X=1024,384"});
}

TEST_F(WindowedTest, fingers_are_touches_too) {
    ASSERT_TRUE(open_window());
    ProbeScene* probe = start_probe();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    clear_records();
    push_finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    push_finger(SDL_FINGERMOTION, 77, 0.25f, 0.5f);
    // 0.25 * 1024 = 256 across, and 768 - 0.25 * 768 = 576 once y is turned over.
    push_finger(SDL_FINGERUP, 77, 0.25f, 0.25f);
    EXPECT_EQ(run_until_quit(), 0);
    EXPECT_EQ(probe->began, 1);
    EXPECT_EQ(probe->moved, 1);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"X=256,576"});
}

TEST_F(WindowedTest, escape_and_the_android_back_button_are_the_back_key) {
    for (SDL_Keycode key : {SDL_Keycode(SDLK_ESCAPE), SDL_Keycode(SDLK_AC_BACK)}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(open_window());
        start_probe();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Needed for the second key above all: the line logged in the first round would otherwise
        // pass for its result.
        clear_records();
        push_key(key);
        EXPECT_EQ(run_until_quit(), 0);
        // The stage's back key builds a new level map, which asks for its ad.
        EXPECT_TRUE(logged("Android full screen called"));
    }
}

TEST_F(WindowedTest, f11_and_alt_return_switch_to_full_screen_and_back) {
    ASSERT_TRUE(open_window());
    frames(1);
    ASSERT_FALSE(runner().fullScreen());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The press is queued as a down and an up event but must switch only once; a switch on both
    // would end where it began.
    push_key(SDLK_F11);
    EXPECT_EQ(run_until_quit(), 0);
    EXPECT_TRUE(runner().fullScreen());
    push_key(SDLK_RETURN, KMOD_LALT);
    EXPECT_EQ(run_until_quit(), 0);
    EXPECT_FALSE(runner().fullScreen());
    push_key(SDLK_KP_ENTER, KMOD_RALT);
    EXPECT_EQ(run_until_quit(), 0);
    EXPECT_TRUE(runner().fullScreen());
    // Return alone is no shortcut.
    push_key(SDLK_F11);
    // F11 has just left full screen. If Return alone switched as well, the window would be full
    // screen again at the check.
    push_key(SDLK_RETURN);
    EXPECT_EQ(run_until_quit(), 0);
    EXPECT_FALSE(runner().fullScreen());
}

// The close button (and Alt+F4, which the desktop turns into the same event) never quits at once:
// the grown-ups' question comes first, in a window and in a kiosk alike. A kiosk stays full screen.
TEST_F(WindowedTest, the_close_button_asks_the_grown_ups_and_a_kiosk_stays_full_screen) {
    for (const bool kiosk : {false, true}) {
        SCOPED_TRACE(kiosk ? "kiosk" : "window");
        options.kiosk = kiosk;
        ASSERT_TRUE(open_window());
        frames(2);
        EXPECT_EQ(runner().fullScreen(), kiosk);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        push_key(SDLK_F11);
        push_window(SDL_WINDOWEVENT_CLOSE);
        EXPECT_EQ(run_until_quit(), 0);
        // F11 takes the window to full screen; a kiosk, full screen already, does not leave it.
        EXPECT_TRUE(runner().fullScreen());
        ASSERT_NE(gate(), nullptr);
        EXPECT_TRUE(gate()->isOpen());
        EXPECT_TRUE(has_sprite("gate_quit_en.png"));
        // The quit event that stops the loop does not end the game, so a true here could only come
        // from the close request.
        EXPECT_FALSE(runner().ended());
    }
}

// A kiosk holds the keyboard, so the window manager never turns Alt+F4 into a close request: the
// kiosk itself does, and asks the grown-ups. In a window Alt+F4 is the window manager's.
TEST_F(WindowedTest, in_a_kiosk_alt_f4_asks_the_grown_ups) {
    for (const bool kiosk : {false, true}) {
        SCOPED_TRACE(kiosk ? "kiosk" : "window");
        options.kiosk = kiosk;
        ASSERT_TRUE(open_window());
        frames(2);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        push_key(SDLK_F4, KMOD_LALT);
        EXPECT_EQ(run_until_quit(), 0);
        // The same keys open the question in the kiosk and do nothing in the window.
        EXPECT_EQ(gate()->isOpen(), kiosk);
        EXPECT_FALSE(runner().ended());
    }
}

// The keyboard answers the grown-ups' question: the digits of either row, then Return or Enter.
TEST_F(WindowedTest, the_keyboards_digits_and_return_answer_the_grown_ups_question) {
    for (const bool keypad : {false, true}) {
        SCOPED_TRACE(keypad ? "keypad" : "digit row");
        ASSERT_TRUE(open_window());
        frames(2);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        push_window(SDL_WINDOWEVENT_CLOSE);
        EXPECT_EQ(run_until_quit(), 0);
        ASSERT_TRUE(gate()->isOpen());
        // The digits are typed one by one from the left, as the answer may have more than one.
        for (char digit : std::to_string(gate()->sum().answer())) {
            const int n = digit - '0';
            // SDL numbers the keypad from 1 to 9 and puts 0 after them, so 0 needs its own case;
            // for 7 the sum is SDLK_KP_1 + 6. The digit row simply counts up from SDLK_0.
            push_key(!keypad ? SDLK_0 + n : n == 0 ? SDLK_KP_0 : SDLK_KP_1 + n - 1);
        }
        push_key(keypad ? SDLK_KP_ENTER : SDLK_RETURN);
        // No quit is queued here: the right answer itself must end the loop. If it were refused,
        // this call would not return.
        EXPECT_EQ(engine::runDesktopLoop(runner()), 0);
        EXPECT_TRUE(runner().ended()) << "the right answer quits";
    }
}

TEST_F(WindowedTest, a_minimised_window_draws_no_frames_until_it_is_closed) {
    ASSERT_TRUE(open_window());
    frames(1);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    push_window(SDL_WINDOWEVENT_MINIMIZED);
    // The quit arrives later, from another thread: the loop must be waiting, not drawing.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    // Taken after the window has drawn its frame, and compared for equality below: even one frame
    // drawn while minimised fails the test.
    const unsigned before = director().frameCount();
    const SDL_TimerID timer = SDL_AddTimer(
        300,
        [](Uint32, void*) -> Uint32 {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            // Returning 0 stops the timer, so the quit is sent once.
            return 0;
        },
        nullptr);
    ASSERT_NE(timer, 0) << SDL_GetError();
    EXPECT_EQ(engine::runDesktopLoop(runner()), 0);
    EXPECT_EQ(director().frameCount(), before);
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

TEST_F(WindowedTest, minimising_the_window_pauses_the_game_and_restoring_resumes_it) {
    ASSERT_TRUE(open_window());
    frames(1);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    push_window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(run_until_quit(), 0);
    EXPECT_TRUE(director().isPaused());
    EXPECT_TRUE(runner().recordingAudio()->musicPaused());

    // The pause outlives the first run of the loop, so this second run starts from a paused game
    // and the restore event alone must wake it.
    push_window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(run_until_quit(), 0);
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(runner().recordingAudio()->effectsPaused());
}

} // namespace
