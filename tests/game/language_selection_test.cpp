// The language picker over the main screen: its delayed buttons, the close
// button, a pick, and the background that keeps the main screen out of reach.

#include "harness.h"
#include "shell/game_state.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

constexpr engine::Vec2 language_button{955, 700}; // on the main screen
constexpr engine::Vec2 play_button{695, 225};     // on the main screen
constexpr engine::Vec2 close_button{815, 725};
// Button k is at index k - 1: three rows of three, then a last row with buttons 10 and 11. For
// example, button 5 is at {510, 510}.
constexpr engine::Vec2 language_positions[11] = {
    {310, 650}, {510, 650}, {710, 650}, {310, 510}, {510, 510}, {710, 510},
    {310, 340}, {510, 340}, {710, 340}, {310, 180}, {510, 180},
};

class LanguageSelectionTest : public GameHarness {
protected:
    /// Launches on an English device and opens the picker; returns right after the tap.
    void open_picker() {
        // The device language is set before the launch; it is why the tests below start out with
        // Language_title_3.png.
        options.deviceLanguage = "en";
        launch();
        wait(0.5);
        ASSERT_EQ(scene(), "MainScreen");
        tap(language_button.x, language_button.y);
        // A failed ASSERT leaves only this helper, not the test that called it, so the later
        // checks of that test still run.
        ASSERT_EQ(pickers(), 1);
    }
    void tap_language(int k) { tap(language_positions[k - 1].x, language_positions[k - 1].y); }
    /// Picker layers in the tree, found by their first language button.
    int pickers() const { return static_cast<int>(sprites("Language_1.png").size()); }
    // A closed picker stays in the tree, so counting is not enough. Its buttons then lie at x 1024
    // or beyond, outside the design width, and one picker with its first button left of that edge
    // counts as open.
    bool picker_on_screen() const {
        const std::vector<SpriteInfo> found = sprites("Language_1.png");
        return std::any_of(found.begin(), found.end(), [](const SpriteInfo& s) { return s.world.x < 1024; });
    }
    int count_sounds(const std::string& file) const {
        const std::vector<std::string> all = sounds();
        return static_cast<int>(std::count(all.begin(), all.end(), file));
    }
};

TEST_F(LanguageSelectionTest, buttons_appear_after_one_second_and_pulse) {
    open_picker();
    EXPECT_EQ(count_sounds("Tap.mp3"), 1) << "the main screen's language button";
    for (int k = 1; k <= 11; ++k) {
        const SpriteInfo button = sprite("Language_" + std::to_string(k) + ".png");
        EXPECT_FALSE(button.visible) << "button " << k;
        // The buttons are already at their final places while hidden; only their visibility
        // changes after the delay.
        EXPECT_EQ(button.position, language_positions[k - 1]) << "button " << k;
    }
    EXPECT_TRUE(sprite("black_bg.png").visible);
    EXPECT_FALSE(sprite("PopUp_Close.png").visible);

    wait(1.05);
    EXPECT_TRUE(sprite("Language_1.png").visible);
    EXPECT_TRUE(sprite("Language_11.png").visible);
    // The scale is sampled on each of 150 frames to catch the low point of the pulse, which must
    // fall between 0.5 and 0.52. Starting at 1 makes the check fail if the button never shrinks.
    float smallest = 1;
    for (int i = 0; i < 150; ++i) {
        frames(1);
        smallest = std::min(smallest, sprite("Language_5.png").scaleX);
    }
    EXPECT_LT(smallest, 0.52f);
    EXPECT_GE(smallest, 0.5f);
}

TEST_F(LanguageSelectionTest, the_board_slides_in_and_the_close_button_arrives) {
    open_picker();
    const SpriteInfo start = sprite("popup.png");
    wait(1.05);
    const SpriteInfo end = sprite("popup.png");
    // The distance is checked rather than the end place. The slack of 10 allows for movement
    // between the opening tap and the first sample.
    EXPECT_NEAR(end.position.x - start.position.x, 500, 10);
    EXPECT_EQ(sprite("PopUp_Close.png").position, close_button);

    // Brings the time since opening to about 2.05 s, just past the two seconds after which the
    // close button shows.
    wait(1);
    EXPECT_TRUE(sprite("PopUp_Close.png").visible);
}

TEST_F(LanguageSelectionTest, language_buttons_ignore_taps_during_their_first_second) {
    open_picker();
    wait(0.8);
    // Drops the Tap.mp3 that opened the picker, so the lists below hold only what the next taps
    // cause.
    clear_records();

    tap_language(1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Tap.mp3"}) << "the background takes the tap";
    EXPECT_EQ(key("set_language"), 0);
    EXPECT_FALSE(logged("lang_id0"));
    EXPECT_EQ(pickers(), 1);

    // 0.8 s and 0.3 s make 1.1 s: the same tap is tried on either side of the one-second limit.
    wait(0.3);
    tap_language(1);
    EXPECT_TRUE(logged("lang_id0"));
    EXPECT_EQ(key("set_language"), 1);
}

TEST_F(LanguageSelectionTest, close_ignores_taps_during_its_first_two_seconds) {
    open_picker();
    wait(1.5);
    clear_records();

    tap(close_button.x, close_button.y);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Tap.mp3"});
    EXPECT_TRUE(picker_on_screen());

    // 1.5 s and 0.6 s make 2.1 s, just past the limit of two seconds.
    wait(0.6);
    tap(close_button.x, close_button.y);
    // One sound is from the early tap, which the background took, and one from the tap that
    // closes.
    EXPECT_EQ(count_sounds("Tap.mp3"), 2);
    EXPECT_FALSE(picker_on_screen());
    EXPECT_EQ(pickers(), 1) << "a closed picker stays in the tree";
    EXPECT_EQ(key("set_language"), 0);
}

// The button number counts from 1, and the title is the image the rebuilt main screen must show
// after the pick.
struct PickCase {
    int button;
    const char* title;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside
// PickCase; failures then name the button instead of dumping bytes.
void PrintTo(const PickCase& c, std::ostream* os) {
    *os << "button " << c.button;
}

class LanguagePickTest : public LanguageSelectionTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(LanguagePickTest, a_pick_saves_it_and_rebuilds_the_main_screen) {
    const PickCase c = GetParam();
    open_picker();
    EXPECT_TRUE(has_sprite("Language_title_3.png")) << "an English device";
    wait(1.1);
    clear_records();

    tap_language(c.button);
    EXPECT_EQ(sounds().front(), "Tap.mp3");
    // The global counts from 0 and the stored key from 1. Button 7 gives LanguageID 6, the log
    // line "lang_id6" and a stored 7, which leaves 0 in the store to mean that nothing was picked.
    EXPECT_EQ(LanguageID, c.button - 1);
    EXPECT_TRUE(logged("lang_id" + std::to_string(c.button - 1)));
    EXPECT_EQ(key("set_language"), c.button);
    // The global set_language is a pointer to the store, not the number saved under the key of the
    // same name.
    EXPECT_EQ(set_language, &runner().store());

    EXPECT_FALSE(in_transition()) << "the new main screen comes without a transition";
    EXPECT_EQ(scene(), "MainScreen");
    EXPECT_TRUE(has_sprite(c.title));
    EXPECT_FALSE(has_sprite("Language_title_3.png"));
    EXPECT_EQ(pickers(), 0) << "the picker went with the old main screen";
}

// Button 3 would not work as a case: the test expects title 3, which an English device starts
// with, to be gone after the pick.
INSTANTIATE_TEST_SUITE_P(Buttons, LanguagePickTest,
                         ::testing::Values(PickCase{1, "Language_title_1.png"},
                                           PickCase{6, "Language_title_6.png"},
                                           PickCase{7, "Language_title_7.png"},
                                           PickCase{11, "Language_title_11.png"}),
                         [](const auto& test) { return "button_" + std::to_string(test.param.button); });

TEST_F(LanguageSelectionTest, nothing_underneath_reacts_while_the_picker_is_open) {
    open_picker();
    // The pauses add up, so the second round runs about 1.5 s after opening, when the language
    // buttons are live but the close button is not. Both tapped points must therefore miss the
    // language buttons.
    for (double pause : {0.2, 1.3}) { // before, then after the buttons appear
        wait(pause);
        clear_records();
        tap(play_button.x, play_button.y);
        tap(language_button.x, language_button.y);
        frames(2);
        EXPECT_FALSE(in_transition()) << "after " << pause;
        EXPECT_EQ(scene(), "MainScreen") << "after " << pause;
        EXPECT_EQ(pickers(), 1) << "after " << pause;
        // One sound for each tap, both from the background; a reaction underneath would show in
        // the scene, the picker count or the log.
        EXPECT_EQ(sounds(), (std::vector<std::string>{"Tap.mp3", "Tap.mp3"})) << "after " << pause;
        EXPECT_FALSE(logged("X=695 y=225")) << "the main screen saw no touch";
    }
}

TEST_F(LanguageSelectionTest, after_close_the_main_screen_works_again) {
    open_picker();
    wait(2.1);
    tap(close_button.x, close_button.y);
    ASSERT_FALSE(picker_on_screen());

    tap(language_button.x, language_button.y);
    EXPECT_EQ(pickers(), 2) << "a new picker; the closed one is not reused";
    EXPECT_TRUE(picker_on_screen());
    wait(1.1);
    // The closed picker's buttons are off the screen, so this tap can reach only the new picker.
    tap_language(4);
    EXPECT_EQ(key("set_language"), 4);
    EXPECT_TRUE(has_sprite("Language_title_4.png"));
}

TEST_F(LanguageSelectionTest, after_close_the_play_button_opens_the_level_map) {
    open_picker();
    wait(2.1);
    tap(close_button.x, close_button.y);

    tap(play_button.x, play_button.y);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
}

TEST_F(LanguageSelectionTest, the_back_key_reaches_the_main_screen_underneath) {
    open_picker();
    wait(0.5);
    clear_records();

    back();
    frames(1);
    const std::vector<std::string> calls = host_calls();
    // The name is the host's, "extiDialog", as it appears in the recorded calls.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "extiDialog"), calls.end());
    EXPECT_EQ(scene(), "MainScreen");
    EXPECT_EQ(pickers(), 1);
}

TEST_F(LanguageSelectionTest, the_saved_language_outlives_the_device_language) {
    // The saved 7 and the French device disagree, so title 7 on the screen shows that the saved
    // choice wins.
    preset_key("set_language", 7);
    options.deviceLanguage = "fr";
    launch();
    wait(0.5);
    EXPECT_TRUE(has_sprite("Language_title_7.png"));
    EXPECT_FALSE(has_sprite("Language_title_4.png"));
}

} // namespace
