// The two settings panels: the fan, the one-second lock, the sound switch and
// what each button asks of the host.

#include "engine/audio/recording_audio.h"
#include "engine/director/director.h"
#include "engine/platform/recording_host.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "menus/Baby_setting_panel.h"
#include "shell/game_state.h"
#include "shell/scene_scaffold.h"
#include "stages/Setting_Playarea.h"
#include "tests/game/harness.h"

#include <algorithm>

namespace {

// Tests the main screen's panel and the in-stage one by tapping where their buttons should be and
// reading back menu positions, sounds, volumes and host calls. Both fixtures launch the game in
// start() and fetch a fresh panel pointer, so a test may call start() again for each case.
// open_fan() taps Settings and waits until the buttons have settled, which also outlasts the
// one-second lock that follows a tap. Buttons are addressed by tag, 1 being Settings, and in an
// open fan button n stands n - 1 steps of 100 points from the stack.
constexpr float fan_done = 1.4f; // the last button settles after 1.3 s

// A stage on the common pattern with nothing but its settings panel.
class StageProbe : public GameScene {
public:
    GAME_SCENE_FACTORIES(StageProbe)

    static constexpr engine::Vec2 panel_position{300, 300};

    // The scaffold comes first and its failure ends the build. The panel is attached before
    // finish_build() and its pointer kept, so that the fixture can reach it.
    bool init() {
        if (!init_scaffold()) {
            return false;
        }
        panel = attach_settings_panel<Setting_Playarea>(panel_position, 3);
        finish_build();
        return true;
    }

    Setting_Playarea* panel = nullptr;
};

// Counts exact matches; an empty list gives 0.
int count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// The host methods called, leaving out the scale poll's.
std::vector<std::string> button_calls(const desktop::DesktopHost* host) {
    // Works on a copy, so the host's own record keeps its scale polls.
    std::vector<std::string> calls = host->calls();
    std::erase(calls, "getScaleLevel");
    return calls;
}

// --- The main screen's panel ---------------------------------------------------

class MainPanelTest : public GameHarness {
protected:
    // The panel is reached through the global Mainscreen_setting, which is read again after each
    // launch because the old pointer belongs to the previous run.
    void start() {
        launch();
        frames(1);
        panel = Mainscreen_setting;
        ASSERT_NE(panel, nullptr);
    }
    // The tap toggles the fan, so this opens it only when it is closed.
    void open_fan() {
        tap(100, 100);
        wait(fan_done);
    }
    // In the main screen's panel these positions match the points the tests tap; the in-stage
    // fixture has to add the panel's own place.
    engine::Vec2 menu_at(int tag) const { return panel->menu(tag)->getPosition(); }
    engine::RecordingAudio& audio() { return *runner().recordingAudio(); }

    Baby_setting_panel* panel = nullptr;
};

TEST_F(MainPanelTest, starts_closed_as_one_stack_with_settings_on_top) {
    start();
    EXPECT_FALSE(panel->is_open());
    EXPECT_EQ(panel->button_count, 5);
    EXPECT_EQ(panel->open_direction, 3);
    for (int tag = 1; tag <= 5; ++tag) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(menu_at(tag), (engine::Vec2{100, 100}));
        EXPECT_EQ(panel->menu(tag)->getLocalZOrder(), 100);
        EXPECT_EQ(panel->button(tag)->getTag(), tag);
        EXPECT_FLOAT_EQ(panel->button(tag)->getScale(), 1);
    }
    // Added in the order rate, sound, share, more games, Settings: Settings is drawn last.
    std::vector<int> order;
    for (engine::Node* child : panel->childrenInDrawOrder()) {
        order.push_back(child->getTag());
    }
    EXPECT_EQ(order, (std::vector<int>{2, 3, 5, 4, 1}));
    EXPECT_EQ(panel->button(3)->imageName(), "Setting_Sound-On.png");
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.0f);
}

// Button tag ends at x = 100 + 100 * (tag - 1), so rate (2) stands at 200 and share (5) at 500.
// The closing tap is accepted because the fan's 1.4 s are longer than the lock.
TEST_F(MainPanelTest, settings_fans_the_buttons_out_to_the_right_and_back) {
    start();
    tap(100, 100);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Tap.mp3"});
    EXPECT_TRUE(panel->is_open());
    wait(0.7 - 2.0 / 60); // the rate button's move (0.7 s) is just over
    EXPECT_NEAR(menu_at(2).x, 200, 0.5);
    wait(fan_done - 0.7);
    for (int tag = 1; tag <= 5; ++tag) {
        SCOPED_TRACE(tag);
        EXPECT_NEAR(menu_at(tag).x, 100 + 100 * (tag - 1), 1e-3);
        EXPECT_NEAR(menu_at(tag).y, 100, 1e-3);
    }
    tap(100, 100);
    EXPECT_FALSE(panel->is_open());
    wait(fan_done);
    for (int tag = 1; tag <= 5; ++tag) {
        EXPECT_NEAR(menu_at(tag).x, 100, 1e-3) << tag;
    }
}

// The tap at 0.5 s is refused because all five menus are disabled, so it makes no sound either.
// The lock ends at 1 s, before the last button settles at 1.3 s, so the fan may be closed while it
// is still spreading.
TEST_F(MainPanelTest, a_second_tap_within_one_second_is_ignored) {
    start();
    tap(100, 100);
    wait(0.5);
    tap(100, 100);
    EXPECT_TRUE(panel->is_open());
    EXPECT_EQ(count(sounds(), "Tap.mp3"), 1);
    for (int tag = 1; tag <= 5; ++tag) {
        EXPECT_FALSE(panel->menu(tag)->isEnabled()) << tag;
    }
    wait(0.5);
    for (int tag = 1; tag <= 5; ++tag) {
        EXPECT_TRUE(panel->menu(tag)->isEnabled()) << tag;
    }
    tap(100, 100);
    EXPECT_FALSE(panel->is_open());
}

// One tap locks the whole panel and not just the button that was hit. Share and rate are refused
// inside the second, and the last check also shows that they are not queued: after the lock, a
// single shareApp is on record and no rateUs.
TEST_F(MainPanelTest, the_one_second_lock_covers_every_button_of_the_panel) {
    start();
    open_fan();
    clear_records();
    tap(300, 100); // sound off
    wait(0.5);
    tap(500, 100); // share, within the second
    tap(200, 100); // rate
    EXPECT_EQ(count(sounds(), "Tap.mp3"), 1);
    EXPECT_TRUE(button_calls(host()).empty());
    wait(0.6);
    tap(500, 100);
    EXPECT_EQ(button_calls(host()), std::vector<std::string>{"shareApp"});
}

// The tap sound comes before the volumes change. Switching off is therefore heard at volume 1;
// switching on plays it once at 0 and, with the volumes restored, again at 1. Music returns to
// 0.3, not to full volume.
TEST_F(MainPanelTest, sound_switch_turns_everything_off_and_on_again) {
    start();
    open_fan();
    clear_records();

    tap(300, 100);
    EXPECT_FALSE(is_music_on);
    EXPECT_EQ(panel->button(3)->imageName(), "Setting_Sound-Off.png");
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Tap.mp3"});
    EXPECT_EQ(sound_volumes(), std::vector<float>{1.0f}) << "heard before the volumes drop";

    // Gets past the one-second lock; without it the second tap would be ignored and the sound
    // would stay off.
    wait(1.1);
    clear_records();
    tap(300, 100);
    EXPECT_TRUE(is_music_on);
    EXPECT_EQ(panel->button(3)->imageName(), "Setting_Sound-On.png");
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.3f);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Tap.mp3", "Tap.mp3"}));
    EXPECT_EQ(sound_volumes(), (std::vector<float>{0.0f, 1.0f})) << "the first one silent";
}

// The scale goes from 1 to 0.5 in 0.3 s, to 1.2 in another 0.3 s and back to 1 in 0.2 s. The
// tolerance is tight: at an even pace the first part covers about 0.028 a frame, so a sample one
// frame off would fail.
TEST_F(MainPanelTest, sound_button_bounces_to_half_past_full_and_back) {
    start();
    open_fan();
    tap(300, 100);
    wait(0.3 - 1.0 / 60);
    EXPECT_NEAR(panel->button(3)->getScale(), 0.5f, 1e-3);
    wait(0.3);
    EXPECT_NEAR(panel->button(3)->getScale(), 1.2f, 1e-3);
    wait(0.2);
    EXPECT_NEAR(panel->button(3)->getScale(), 1.0f, 1e-3);
}

TEST_F(MainPanelTest, a_panel_built_while_the_sound_is_off_stays_silent) {
    // Set before start(), because the panel chooses its sound image and the volumes when it is
    // built.
    is_music_on = false;
    start();
    EXPECT_EQ(panel->button(3)->imageName(), "Setting_Sound-Off.png");
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0);
}

struct ButtonCase {
    const char* name;
    // Measured differently by the two fixtures: the main screen's cases give the x to tap, the
    // in-stage ones the distance from the stack. In the stage, 400 means x 400 + 400 = 800.
    float x;
    const char* host_method;
    const char* log_line; ///< empty: none
    int taps;             ///< "Tap.mp3" played
};

// Each case relaunches, so the lock and the records of one button cannot affect the next.
// Comparing the whole filtered list, not just the count, proves that the button called no other
// host method.
TEST_F(MainPanelTest, each_button_asks_the_host_for_its_own_method) {
    const ButtonCase cases[] = {
        {"rate", 200, "rateUs", "RATE US", 1},
        {"more games", 400, "MORE_GAME_BUTTON", "More_games", 1},
        {"share", 500, "shareApp", "", 2},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        open_fan();
        // Removes the Settings tap that opened the fan; otherwise each count of "Tap.mp3" would be
        // one too high.
        clear_records();
        tap(c.x, 100);
        const std::vector<std::string> calls = host_calls();
        EXPECT_EQ(count(calls, c.host_method), 1);
        EXPECT_EQ(button_calls(host()), std::vector<std::string>{c.host_method});
        if (*c.log_line) {
            EXPECT_TRUE(logged(c.log_line));
        }
        EXPECT_EQ(count(sounds(), "Tap.mp3"), c.taps);
        // Long enough for a delayed scene change to show; none of these buttons may leave the main
        // screen.
        wait(1);
        EXPECT_EQ(scene(), "MainScreen");
        EXPECT_FALSE(in_transition());
    }
}

// --- The in-stage panel --------------------------------------------------------

class StagePanelTest : public GameHarness {
protected:
    void start() {
        launch();
        frames(1);
        engine::Scene* scene = StageProbe::createScene();
        // Relies on the stage being the first child of the scene that createScene() returns. It is
        // taken before the scene is handed to the director, and the panel is read one frame after
        // that.
        stage = static_cast<StageProbe*>(scene->getChildren().front());
        runner().director().replaceScene(scene);
        frames(1);
        panel = stage->panel;
        ASSERT_NE(panel, nullptr);
    }
    // The stacked buttons' place in the scene: 100 right of and above the panel.
    static engine::Vec2 stack() { return StageProbe::panel_position + engine::Vec2{100, 100}; }
    // Menu positions are relative to the panel. With the panel at (300, 300), a menu at (100, 100)
    // is tapped at (400, 400).
    engine::Vec2 button_at(int tag) const {
        return StageProbe::panel_position + panel->menu(tag)->getPosition();
    }
    void open_fan() {
        tap(stack().x, stack().y);
        wait(fan_done);
    }

    StageProbe* stage = nullptr;
    Setting_Playarea* panel = nullptr;
};

// Tags 4 and 5 are stacked the other way round from the main screen's panel, and tag 2 is the home
// button here instead of rate.
TEST_F(StagePanelTest, stacks_home_sound_more_games_share_under_settings) {
    start();
    std::vector<int> order;
    for (engine::Node* child : panel->childrenInDrawOrder()) {
        order.push_back(child->getTag());
    }
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 5, 1}));
    EXPECT_EQ(panel->button(2)->imageName(), "Setting_Menu.png");
    EXPECT_EQ(panel->settings_button()->imageName(), "Setting_Setting.png");
    EXPECT_EQ(button_at(1), stack());
}

struct DirectionCase {
    int mode;
    engine::Vec2 step; ///< offset of each further button
};

// Tag 5 lies four steps out: in mode 1 that is (400, 400) + 4 * (0, -100) = (400, 0). Folding back
// must bring each button to the stack whichever way it went.
TEST_F(StagePanelTest, fan_follows_the_open_mode_in_all_four_directions) {
    const DirectionCase cases[] = {
        {1, {0, -100}},
        {2, {0, 100}},
        {3, {100, 0}},
        {4, {-100, 0}},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.mode);
        start();
        // Has to come after start(): building the panel writes 3 into this global and would undo
        // an earlier value.
        setting_panel_open_mode = c.mode; // read at the tap, not when the panel was built
        open_fan();
        for (int tag = 1; tag <= 5; ++tag) {
            const engine::Vec2 expected = stack() + c.step * static_cast<float>(tag - 1);
            EXPECT_NEAR(button_at(tag).x, expected.x, 1e-3) << tag;
            EXPECT_NEAR(button_at(tag).y, expected.y, 1e-3) << tag;
        }
        tap(stack().x, stack().y);
        wait(fan_done);
        for (int tag = 1; tag <= 5; ++tag) {
            EXPECT_NEAR(button_at(tag).x, stack().x, 1e-3) << tag;
            EXPECT_NEAR(button_at(tag).y, stack().y, 1e-3) << tag;
        }
    }
}

TEST_F(StagePanelTest, building_a_panel_sets_the_open_mode_to_3) {
    setting_panel_open_mode = 1;
    launch();
    Setting_Playarea* made = Setting_Playarea::create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(setting_panel_open_mode, 3);
    EXPECT_FALSE(made->is_open());
}

// The button has shrunk to 0.9 at 0.2 s. About 0.45 s after the tap there is still no transition,
// and by 0.55 s it is running, which brackets the half-second delay. The sweep then takes 0.3 s.
TEST_F(StagePanelTest, home_goes_to_the_level_map_half_a_second_later_through_a_radial_sweep) {
    start();
    open_fan();
    // Taken before the tap, so the last check compares with whatever level was saved and needs no
    // fixed number.
    const int progress = key("pizza_level");
    clear_records();
    tap(stack().x + 100, stack().y);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Tap.mp3"});
    wait(0.2 - 1.0 / 60);
    EXPECT_NEAR(panel->button(2)->getScale(), 0.9f, 1e-3);
    wait(0.25);
    EXPECT_FALSE(in_transition());
    wait(0.1);
    ASSERT_TRUE(in_transition());
    EXPECT_EQ(runner().director().transition()->transition.kind, engine::TransitionKind::RadialClockwise);
    EXPECT_FLOAT_EQ(runner().director().transition()->transition.duration, 0.3f);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
    wait(0.3);
    EXPECT_EQ(scene(), "LevelScreen");
    EXPECT_EQ(key("pizza_level"), progress) << "leaving saves nothing";
}

// Share plays the tap sound once here, against twice on the main screen, so the two panels need
// separate expectations.
TEST_F(StagePanelTest, more_games_and_share_ask_the_host) {
    const ButtonCase cases[] = {
        {"more games", 300, "MORE_GAME_BUTTON", "More_games", 1},
        {"share", 400, "shareApp", "", 1},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        open_fan();
        clear_records();
        tap(stack().x + c.x, stack().y);
        EXPECT_EQ(button_calls(host()), std::vector<std::string>{c.host_method});
        if (*c.log_line) {
            EXPECT_TRUE(logged(c.log_line));
        }
        EXPECT_EQ(count(sounds(), "Tap.mp3"), c.taps);
    }
}

// Unlike the sound button, this one returns straight to full size without going past it.
TEST_F(StagePanelTest, more_games_button_squeezes_to_half_and_back_over_0_6_s) {
    start();
    open_fan();
    tap(stack().x + 300, stack().y);
    wait(0.3 - 1.0 / 60);
    EXPECT_NEAR(panel->button(4)->getScale(), 0.5f, 1e-3);
    wait(0.3);
    EXPECT_NEAR(panel->button(4)->getScale(), 1.0f, 1e-3);
}

// The records are not cleared between the two taps, so the list holds both: 1 for switching off,
// then 0 and 1 for switching on.
TEST_F(StagePanelTest, sound_switch_plays_tap_twice_when_turning_on) {
    start();
    open_fan();
    clear_records();
    tap(stack().x + 200, stack().y);
    EXPECT_FALSE(is_music_on);
    EXPECT_EQ(panel->button(3)->imageName(), "Setting_Sound-Off.png");
    wait(1.1);
    tap(stack().x + 200, stack().y);
    EXPECT_TRUE(is_music_on);
    EXPECT_EQ(sound_volumes(), (std::vector<float>{1.0f, 0.0f, 1.0f}));
}

// Calls the handler directly with the Settings button, with no touch involved. It toggles and does
// not force the fan open, so a second call closes it. The wait between the calls lets the fan
// settle and the lock run out.
TEST_F(StagePanelTest, a_completion_call_flips_the_fan_like_a_tap) {
    start();
    panel->panel_clicked(panel->settings_button());
    EXPECT_TRUE(panel->is_open());
    EXPECT_EQ(sounds(), std::vector<std::string>{"Tap.mp3"});
    wait(fan_done);
    EXPECT_NEAR(button_at(2).x, stack().x + 100, 1e-3);

    // A fan the player had already opened folds back.
    panel->panel_clicked(panel->settings_button());
    EXPECT_FALSE(panel->is_open());
    wait(fan_done);
    EXPECT_NEAR(button_at(5).x, stack().x, 1e-3);
}

// The open state belongs to the panel object and is not carried into the next scene. Tag 5 is the
// button to look at: in an open fan it would be farthest from the stack, at (800, 400).
TEST_F(StagePanelTest, a_new_scene_builds_a_new_closed_panel) {
    start();
    open_fan();
    Setting_Playarea* old_panel = panel;
    start();
    EXPECT_NE(panel, old_panel);
    EXPECT_FALSE(panel->is_open());
    EXPECT_EQ(button_at(5), stack());
}

} // namespace
