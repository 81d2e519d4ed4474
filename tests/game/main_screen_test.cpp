// The main screen as the player and the host see it.

#include "engine/director/director.h"
#include "engine/platform/recording_host.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "menus/Baby_setting_panel.h"
#include "menus/MainScreen.h"
#include "shell/game_state.h"
#include "tests/game/harness.h"

#include <algorithm>
#include <filesystem>

namespace {

// Runs the game up to the main screen and looks at it from outside, through sprites, sounds, log
// lines and host calls, and through the screen object where a test needs its members. Saved keys
// and options are set before start(), because the title is chosen while the screen is built.
class MainScreenTest : public GameHarness {
protected:
    // Gives null when the running scene's first child is not a MainScreen. Unlike the map's helper
    // in the level tests, it does not look at a scene still coming in.
    MainScreen* main_screen() {
        engine::Scene* running = runner().director().getRunningScene();
        return running ? dynamic_cast<MainScreen*>(running->getChildren().front()) : nullptr;
    }

    // An empty string stands for a screen without a title, so comparing it with an expected image
    // name fails cleanly instead of following a null pointer.
    std::string title_image() {
        const MainScreen* screen = main_screen();
        return screen && screen->title_sprite ? screen->title_sprite->getTexture() : std::string();
    }

    // Runs the first frame as well. Timed tests take that 1/60 s off their first wait, so the wait
    // ends on a round time.
    void start() {
        launch();
        frames(1);
    }
};

struct Placement {
    const char* image;
    engine::Vec2 position;
    int z;
};

TEST_F(MainScreenTest, lays_out_background_character_title_buttons_and_panel) {
    start();
    ASSERT_EQ(scene(), "MainScreen");
    const Placement layout[] = {
        {"Main_screen_bg.jpg", {512, 384}, 0},
        {"main_screen_character_1.png", {255, 357}, 0},
        {"Language_title_3.png", {681, 565}, 0},
        {"Main_scren_Play.png", {695, 225}, 0},
        {"Multi_Button.png", {955, 700}, 0 /* in its menu */},
    };
    for (const Placement& p : layout) {
        SCOPED_TRACE(p.image);
        const SpriteInfo s = sprite(p.image);
        // The view position is compared, not the sprite's own: the language button is a child of a
        // menu placed at (955, 700), so its own position is relative to that menu.
        EXPECT_EQ(s.world, p.position);
        EXPECT_EQ(s.z, p.z);
        EXPECT_TRUE(s.visible);
    }
    MainScreen* screen = main_screen();
    ASSERT_NE(screen, nullptr);
    // The menu lies above the settings panel at 100 and below the language picker, which opens at
    // 5000.
    EXPECT_EQ(screen->language_menu->getLocalZOrder(), 500);
    EXPECT_EQ(screen->language_menu->getPosition(), (engine::Vec2{955, 700}));
    EXPECT_EQ(screen->visible_size, (engine::Size{1024, 768}));
    EXPECT_EQ(screen->half_width, 512);
    EXPECT_EQ(screen->half_height, 384);
    EXPECT_EQ(screen->getAnchorPoint(), (engine::Vec2{0.5f, 1}));

    ASSERT_NE(Mainscreen_setting, nullptr);
    // Mainscreen_setting is a global, so its parent is checked to show that it belongs to this
    // screen.
    EXPECT_EQ(Mainscreen_setting->getParent(), screen);
    EXPECT_EQ(Mainscreen_setting->getPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(Mainscreen_setting->getLocalZOrder(), 100);
}

TEST_F(MainScreenTest, title_wobbles_and_play_button_pulses_forever) {
    start();
    // Title: to 0.68 and -3 degrees over 0.5 s, back to 0.7 and 0 over 0.5 s.
    wait(0.5 - 1.0 / 60);
    EXPECT_NEAR(sprite("Language_title_3.png").scaleX, 0.68f, 1e-3);
    EXPECT_NEAR(sprite("Language_title_3.png").rotation, -3, 1e-3);
    wait(0.5);
    EXPECT_NEAR(sprite("Language_title_3.png").scaleX, 0.7f, 1e-3);
    EXPECT_NEAR(sprite("Language_title_3.png").rotation, 0, 1e-3);
    // Play: to 0.7 over 0.7 s, to 0.8 over 0.7 s; at 1.4 s one round is over.
    wait(0.4);
    // The waits now add up to 1.4 s, the end of one pulse round, where the scale is 0.8. Another
    // 0.7 s leads to 2.1 s, the middle of the second round, at 0.7.
    EXPECT_NEAR(sprite("Main_scren_Play.png").scaleX, 0.8f, 1e-3);
    wait(0.7);
    EXPECT_NEAR(sprite("Main_scren_Play.png").scaleX, 0.7f, 1e-3);
    wait(10);
    // A finite animation would have ended long before this point, so an action still running shows
    // that the pulse repeats.
    EXPECT_GT(sprite("Main_scren_Play.png").node->getNumberOfRunningActions(), 0);
    EXPECT_GT(sprite("Language_title_3.png").node->getNumberOfRunningActions(), 0);
}

TEST_F(MainScreenTest, saved_language_1_to_11_picks_its_title_and_logs_lockopen) {
    for (int saved = 1; saved <= 11; ++saved) {
        SCOPED_TRACE(saved);
        clear_records();
        preset_key("set_language", saved);
        options.deviceLanguage = "fr"; // the saved choice wins over the device
        start();
        EXPECT_EQ(title_image(), "Language_title_" + std::to_string(saved) + ".png");
        EXPECT_EQ(sprite(title_image()).world, (engine::Vec2{681, 565}));
        // LanguageID is not restored from the store: a fresh process logs ID0.
        const std::vector<std::string> lines = log_lines();
        const auto lockopen = std::find(lines.begin(), lines.end(), "lockopen");
        ASSERT_NE(lockopen, lines.end());
        // Fatal on purpose: the next line reads the entry after "lockopen", which must exist.
        ASSERT_NE(lockopen + 1, lines.end());
        EXPECT_EQ(*(lockopen + 1), "ID0");
    }
}

TEST_F(MainScreenTest, language_id_of_this_run_appears_in_the_log) {
    preset_key("set_language", 7);
    // Differs from the saved 7 so that the two sources can be told apart: the log line takes this
    // global, the title image the saved key.
    LanguageID = 6;
    start();
    EXPECT_TRUE(logged("ID6"));
    EXPECT_EQ(title_image(), "Language_title_7.png");
}

struct DeviceCase {
    const char* language;
    const char* title;
};

TEST_F(MainScreenTest, without_a_saved_language_the_device_language_picks_the_title) {
    // The last two languages, pt and it, have no title of their own and get the one used for en.
    const DeviceCase cases[] = {
        {"ar", "Language_title_1.png"}, {"zh", "Language_title_2.png"},  {"en", "Language_title_3.png"},
        {"fr", "Language_title_4.png"}, {"de", "Language_title_5.png"},  {"ja", "Language_title_8.png"},
        {"ko", "Language_title_9.png"}, {"ru", "Language_title_10.png"}, {"es", "Language_title_11.png"},
        {"pt", "Language_title_3.png"}, {"it", "Language_title_3.png"},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.language);
        clear_records();
        options.deviceLanguage = c.language;
        start();
        EXPECT_EQ(title_image(), c.title);
        // This line is logged when a saved language is used, so its absence shows that the
        // device's language decided.
        EXPECT_FALSE(logged("lockopen"));
        EXPECT_EQ(key("set_language"), 0) << "the device choice saves nothing";
    }
}

TEST_F(MainScreenTest, saved_language_outside_1_to_11_falls_back_to_the_device) {
    // 0 and 12 lie just outside the two ends of the valid range.
    for (int saved : {0, 12, -1, 100}) {
        SCOPED_TRACE(saved);
        preset_key("set_language", saved);
        // French leads to title 4, not the default 3, so the test can tell a fallback to the
        // device from a fallback to the default.
        options.deviceLanguage = "fr";
        start();
        EXPECT_EQ(title_image(), "Language_title_4.png");
    }
}

TEST_F(MainScreenTest, missing_title_art_leaves_the_title_out) {
    // An asset folder with everything but the English title.
    const std::filesystem::path dir = std::filesystem::path(data_dir) / "assets";
    std::filesystem::create_directory(dir);
    for (const auto& entry : std::filesystem::directory_iterator(PIZZA_ASSET_DIR)) {
        if (entry.is_regular_file() && entry.path().filename() != "Language_title_3.png") {
            // Keeping the file names lets the game find everything else as usual. A relative link
            // target is resolved from the link's own folder, so PIZZA_ASSET_DIR has to be an
            // absolute path.
            std::filesystem::create_symlink(entry.path(), dir / entry.path().filename());
        }
    }
    options.assetDirs = {dir.string()};
    start();
    EXPECT_EQ(main_screen()->title_sprite, nullptr);
    EXPECT_FALSE(has_sprite("Language_title_3.png"));
    EXPECT_TRUE(logged("missing image: Language_title_3.png"));
    // Taps the place where the title would be. With a null title_sprite the touch must have no
    // effect.
    tap(681, 565);
    wait(1.1);
    EXPECT_EQ(scene(), "MainScreen");
    EXPECT_FALSE(in_transition());
}

TEST_F(MainScreenTest, calls_more_games_on_every_build) {
    start();
    const std::vector<std::string> calls = host_calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "moreGames"), 1);
    EXPECT_EQ(calls.front(), "moreGames") << "asked while building, before the scale poll";
}

TEST_F(MainScreenTest, play_button_sounds_squeezes_and_goes_to_the_level_map) {
    start();
    clear_records();
    // Only presses, without letting go: the sound and the change of scene must both come from the
    // touch down.
    down(695, 225);
    EXPECT_EQ(sounds(), std::vector<std::string>{"play_btn.mp3"});
    frames(1);
    ASSERT_TRUE(in_transition());
    EXPECT_EQ(runner().director().transition()->transition.kind, engine::TransitionKind::ProgressOutIn);
    EXPECT_FLOAT_EQ(runner().director().transition()->transition.duration, 1);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
    up(695, 225);
    wait(0.5 - 2.0 / 60);
    EXPECT_NEAR(sprite("Main_scren_Play.png").scaleX, 0.7f, 0.02f)
        << "the squeeze runs during the transition";
    // Takes the time since the press past the transition's 1 s.
    wait(0.6);
    EXPECT_EQ(scene(), "LevelScreen");
}

TEST_F(MainScreenTest, title_tap_spins_it_once_around) {
    start();
    wait(1 - 1.0 / 60); // a wobble round ends at rotation 0
    tap(681, 565);
    const float spun = sprite("Language_title_3.png").rotation;
    wait(0.5);
    // The spin is measured as a difference between two readings, so the angle at which the wobble
    // left the title does not matter.
    const float half_way = sprite("Language_title_3.png").rotation;
    EXPECT_GT(std::abs(half_way - spun), 90) << "well beyond the wobble's 3 degrees";
    wait(0.6);
    EXPECT_EQ(scene(), "MainScreen");
    EXPECT_FALSE(in_transition());
    EXPECT_GT(sprite("Language_title_3.png").node->getNumberOfRunningActions(), 0) << "the wobble goes on";
}

TEST_F(MainScreenTest, play_tap_while_the_title_spins_goes_straight_to_the_level_map) {
    start();
    tap(681, 565);
    // Leaves the title in the middle of its spin, which takes about a second.
    wait(0.2);
    tap(695, 225);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
}

TEST_F(MainScreenTest, a_tap_on_both_play_button_and_title_counts_as_play) {
    start();
    wait(1 - 1.0 / 60); // a wobble round ends at rotation 0
    // Laid over the play button, the title shares the tapped point with it.
    MainScreen* screen = main_screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->title_sprite, nullptr);
    screen->title_sprite->setPosition(695, 225);
    // Without this overlap the tap would hit the play button alone and the test would pass without
    // checking which of the two wins.
    ASSERT_TRUE(screen->title_sprite->getBoundingBox().containsPoint({695, 225}));
    clear_records();
    tap(695, 225);
    // The whole list is compared, so any further sound from the same tap would fail the test.
    EXPECT_EQ(sounds(), std::vector<std::string>{"play_btn.mp3"});
    EXPECT_EQ(incoming_scene(), "LevelScreen");
    wait(0.5);
    // The wobble reaches 3 degrees; the half degree on top is slack.
    EXPECT_LT(std::abs(sprite("Language_title_3.png").rotation), 3.5f) << "no spin, only the wobble";
}

TEST_F(MainScreenTest, touches_elsewhere_only_log_their_moves_and_end) {
    start();
    clear_records();
    down(400, 700);
    move(410, 705);
    move(420, 710);
    up(430, 715);
    // Four touch events give three lines, because the touch down writes nothing.
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"X=410 y=705", "X=420 y=710", "X=430 y=715"}));
    EXPECT_TRUE(sounds().empty());
    // A cancelled touch ends with a line of its own instead of a point.
    runner().touchDown({400, 700});
    runner().touchCancel({400, 700});
    EXPECT_EQ(log_lines().back(), "touch cancelled");
}

TEST_F(MainScreenTest, language_button_opens_the_picker_above_everything) {
    start();
    clear_records();
    tap(955, 700);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Tap.mp3"});
    EXPECT_EQ(scene(), "MainScreen");
    MainScreen* screen = main_screen();
    engine::Node* picker = nullptr;
    for (engine::Node* child : screen->getChildren()) {
        // Wrapped in std::string so that the text is compared and not the two pointers.
        if (std::string(child->kindName()) == "LanguageSelection") {
            picker = child;
        }
    }
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getLocalZOrder(), 5000);
}

TEST_F(MainScreenTest, back_key_asks_the_host_for_its_exit_dialog_and_nothing_else) {
    start();
    clear_records();
    back();
    // Leaves time for a late sound or scene change to show up before the checks that there is
    // none.
    wait(1);
    const std::vector<std::string> calls = host_calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "extiDialog"), 1);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(scene(), "MainScreen");
    EXPECT_FALSE(in_transition());
}

} // namespace
