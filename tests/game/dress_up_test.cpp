// Stage 7, decorating: the layout, one button per touch in kind order, the variant cycle and the
// image names, the press and the sparkle, which kinds count, completion on the touch that shows the
// last topping and one celebration, the Next button, the ad on every eighth tap of a run, and what
// the variants keep from one visit to the next.

#include "engine/director/director.h"
#include "shell/game_state.h"
#include "stage_test_support.h"
#include "stages/dress_up.h"
#include "tests/game/image_pixels.h"

#include <string>
#include <vector>

namespace {

using engine::Vec2;

constexpr Vec2 buttons[10] = {{133, 63},  {144, 219}, {196, 371}, {309, 470}, {469, 516},
                              {645, 507}, {783, 468}, {892, 373}, {921, 246}, {954, 100}};
constexpr Vec2 decoration_places[10] = {{531, 210}, {532, 330}, {535, 331}, {541, 338}, {537, 329},
                                        {537, 334}, {530, 337}, {539, 340}, {534, 334}, {534, 324}};
constexpr Vec2 next_place{200, 650};
constexpr Vec2 empty_wall{60, 480}; // no button, no panel, no Next button

class DressUpTest : public StageTest {
protected:
    /// Launches with the pizza chosen and opens stage 7 as the level map does (pizza_levels = 7).
    void launch_stage(int pizza = 1, int saved_level = 7) {
        preset_key("temp", 1);
        preset_key("pizza_level", saved_level);
        preset_key("pizza_no", pizza);
        launch();
        wait(0.1);
        enter();
    }
    /// A new visit in the same run.
    void enter() {
        pizza_levels = 7;
        runner().director().replaceScene(dress_up::createScene());
        frames(1);
        ASSERT_EQ(scene(), "dress_up");
        const int pizza = Pizza_No;
        for (int k = 1; k <= 10; ++k) {
            button_nodes[k - 1] = sprite("button_" + std::to_string(k) + ".png").node;
            // The cloth and the board start on pizza 1's first look.
            decorations[k - 1] = sprite(decoration_file(k == 1 || k == 10 ? 1 : pizza, k, 1)).node;
        }
        next = sprite("Next-Button.png").node;
        clear_records();
    }
    void press(int kind) {
        tap(buttons[kind - 1].x, buttons[kind - 1].y);
        frames(1);
    }
    /// Each of kinds 2..9 once, in kind order.
    void all_toppings() {
        for (int k = 2; k <= 9; ++k) {
            press(k);
        }
    }
    engine::Node* decoration(int kind) const { return decorations[kind - 1]; }
    engine::Node* button(int kind) const { return button_nodes[kind - 1]; }
    int ads() const {
        const std::vector<std::string> calls = host_calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "AppLovin_FullAd"));
    }
    int sparkles() const { return static_cast<int>(sprites("cleanParticles1.plist").size()); }
    int bursts() const { return static_cast<int>(sprites("LevelComplete.plist").size()); }

    engine::Node* button_nodes[10] = {};
    engine::Node* decorations[10] = {};
    engine::Node* next = nullptr;
};

// ---------------------------------------------------------------- the table

TEST_F(DressUpTest, the_scene_is_laid_out_for_the_chosen_pizza) {
    launch_stage(3);
    EXPECT_EQ(Pizza_No, 3);
    EXPECT_EQ(sprite("Dress_up_bg.jpg").position, Vec2(512, 384));
    const SpriteInfo pizza = sprite("pizza_deco_3.png");
    EXPECT_EQ(pizza.position, Vec2(532, 330));
    EXPECT_FLOAT_EQ(pizza.scaleX, 1);
    EXPECT_EQ(next->getPosition(), next_place);
    EXPECT_FLOAT_EQ(next->getScale(), 0);
    EXPECT_EQ(next->getLocalZOrder(), 100);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("kind " + std::to_string(k));
        EXPECT_EQ(button(k)->getPosition(), buttons[k - 1]);
        EXPECT_FLOAT_EQ(button(k)->getScale(), 1);
        EXPECT_EQ(button(k)->getLocalZOrder(), 0);
        EXPECT_EQ(decoration(k)->getPosition(), decoration_places[k - 1]);
        EXPECT_EQ(decoration(k)->getLocalZOrder(), 0);
        // The cloth and the board lie under the pizza and show pizza 1's first look; the toppings
        // wait unseen on top, for the chosen pizza.
        const bool under = k == 1 || k == 10;
        EXPECT_EQ(decoration(k)->imageName(), under ? decoration_file(1, k, 1) : decoration_file(3, k, 1));
        EXPECT_FLOAT_EQ(decoration(k)->getScale(), under ? 1 : 0);
    }
    const std::vector<engine::Node*> order =
        runner().director().getRunningScene()->getChildren().front()->childrenInDrawOrder();
    auto at = [&](const engine::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    const engine::Node* pizza_node = pizza.node;
    EXPECT_LT(at(button(10)), at(decoration(1))) << "buttons under the decorations";
    EXPECT_LT(at(decoration(1)), at(pizza_node));
    EXPECT_LT(at(decoration(10)), at(pizza_node));
    for (int k = 2; k <= 9; ++k) {
        EXPECT_LT(at(pizza_node), at(decoration(k))) << k;
        if (k > 2) {
            EXPECT_LT(at(decoration(k - 1)), at(decoration(k))) << k;
        }
    }
}

TEST_F(DressUpTest, the_settings_panel_sits_top_right_and_fans_in_its_own_direction) {
    launch_stage();
    bool found = false;
    for (engine::Node* child : runner().director().getRunningScene()->getChildren().front()->getChildren()) {
        if (std::string(child->kindName()) == "Setting_Playarea") {
            found = true;
            EXPECT_EQ(child->getPosition(), Vec2(794, 610));
            EXPECT_EQ(child->getLocalZOrder(), 100);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(setting_panel_open_mode, 4);
}

// ---------------------------------------------------------------- a tap on a button

TEST_F(DressUpTest, a_tap_shows_the_kind_in_its_next_look_with_a_press_and_a_sparkle) {
    launch_stage(4);
    const unsigned tapped = now();
    tap(buttons[2].x, buttons[2].y); // kind 3
    EXPECT_EQ(decoration(3)->imageName(), decoration_file(4, 3, 1));
    EXPECT_FLOAT_EQ(decoration(3)->getScale(), 1);
    EXPECT_EQ(item_3, 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"touch.mp3"});
    EXPECT_EQ(tap_button, 1);
    // Squeezed to 0.7 over half a second, then to 0.8, where it stays.
    until(tapped, 0.5);
    EXPECT_NEAR(button(3)->getScale(), 0.7f, 0.01f);
    until(tapped, 1.0);
    EXPECT_NEAR(button(3)->getScale(), 0.8f, 0.01f);
    wait(1);
    EXPECT_FLOAT_EQ(button(3)->getScale(), 0.8f);
    // The sparkle comes 0.1 s after the tap, at the cloth.
    const SpriteInfo sparkle = sprite("cleanParticles1.plist");
    EXPECT_EQ(sparkle.position, Vec2(531, 210));
    EXPECT_EQ(sparkle.z, 0);
}

TEST_F(DressUpTest, the_sparkle_follows_a_tenth_of_a_second_later_and_two_quick_taps_give_one) {
    launch_stage();
    const unsigned tapped = now();
    down(buttons[1].x, buttons[1].y);
    frames(1);
    up(buttons[1].x, buttons[1].y);
    EXPECT_EQ(sparkles(), 0);
    down(buttons[3].x, buttons[3].y); // a second button 2 frames later
    until(tapped, 0.12);
    up(buttons[3].x, buttons[3].y);
    frames(1);
    EXPECT_EQ(sparkles(), 1);
    wait(0.3);
    EXPECT_EQ(sparkles(), 1) << "the second request came while the first was pending";
    press(5);
    wait(0.2);
    EXPECT_EQ(sparkles(), 2) << "a later tap sparkles again";
}

TEST_F(DressUpTest, the_looks_run_one_to_six_and_round_again) {
    launch_stage(2);
    for (int tap_number = 1; tap_number <= 8; ++tap_number) {
        press(2);
        const int expected = (tap_number - 1) % 6 + 1;
        EXPECT_EQ(decoration(2)->imageName(), decoration_file(2, 2, expected)) << "tap " << tap_number;
        EXPECT_EQ(item_2, expected);
    }
}

struct FirstTapCase {
    int kind;
    int first_look;
};

class DressUpFirstTapTest : public DressUpTest, public ::testing::WithParamInterface<FirstTapCase> {};

// On the first visit of a run the looks are 0, except the cloth and the middle topping, which every
// build sets to 1: their first tap shows look 2.
TEST_P(DressUpFirstTapTest, the_first_tap_of_a_run_shows_this_look) {
    const FirstTapCase c = GetParam();
    launch_stage(5);
    press(c.kind);
    EXPECT_EQ(decoration(c.kind)->imageName(), decoration_file(5, c.kind, c.first_look));
    EXPECT_EQ(decoration_variant(c.kind), c.first_look);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DressUpFirstTapTest,
                         ::testing::Values(FirstTapCase{1, 2}, FirstTapCase{2, 1}, FirstTapCase{3, 1},
                                           FirstTapCase{4, 1}, FirstTapCase{5, 1}, FirstTapCase{6, 1},
                                           FirstTapCase{7, 2}, FirstTapCase{8, 1}, FirstTapCase{9, 1},
                                           FirstTapCase{10, 1}),
                         [](const auto& param_info) {
                             return "kind_" + std::to_string(param_info.param.kind);
                         });

TEST_F(DressUpTest, a_touch_takes_only_the_first_open_button_in_kind_order) {
    launch_stage();
    // Kind 4's button moved onto kind 3's: the touch takes kind 3 only.
    button(4)->setPosition(buttons[2]);
    press(3);
    EXPECT_EQ(item_3, 1);
    EXPECT_EQ(item_4, 0);
    EXPECT_FLOAT_EQ(decoration(4)->getScale(), 0);
    EXPECT_EQ(tap_button, 1);
    EXPECT_EQ(played("touch.mp3"), 1);
    // With kind 3 out of play (254 looks the same) the same touch takes kind 4.
    button(3)->setOpacity(254);
    press(3);
    EXPECT_EQ(item_3, 1);
    EXPECT_EQ(item_4, 1);
    EXPECT_EQ(tap_button, 2);
}

TEST_F(DressUpTest, a_touch_beside_the_buttons_changes_nothing) {
    launch_stage();
    tap(empty_wall.x, empty_wall.y);
    frames(10);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(tap_button, 0);
    EXPECT_EQ(sparkles(), 0);
    for (int k = 2; k <= 9; ++k) {
        EXPECT_FLOAT_EQ(decoration(k)->getScale(), 0) << k;
    }
    EXPECT_TRUE(logged("X= 60,480"));
}

// ---------------------------------------------------------------- completion

TEST_F(DressUpTest, the_eighth_topping_completes_the_stage_and_the_next_button_leads_to_the_map) {
    launch_stage(6);
    for (int k = 2; k <= 8; ++k) {
        press(k);
    }
    wait(1);
    EXPECT_EQ(key("pizza_level"), 7);
    EXPECT_EQ(bursts(), 0);
    const unsigned completed = now();
    press(9);
    EXPECT_EQ(key("pizza_level"), 8) << "raised on the touch that shows the last topping";
    until(completed, 0.45);
    EXPECT_EQ(bursts(), 0);
    EXPECT_EQ(played("done.mp3"), 0);
    until(completed, 0.55);
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(sprite("LevelComplete.plist").position, Vec2(512, 384));
    EXPECT_EQ(sprite("LevelComplete.plist").z, 100);
    EXPECT_EQ(played("done.mp3"), 1);
    // The Next button grows in from 2.5 s to 3.5 s.
    until(completed, 2.45);
    EXPECT_FLOAT_EQ(next->getScale(), 0);
    until(completed, 3.0);
    EXPECT_GT(next->getScale(), 0.2f);
    EXPECT_LT(next->getScale(), 0.8f);
    until(completed, 3.55);
    EXPECT_FLOAT_EQ(next->getScale(), 1);
    for (int k = 2; k <= 9; ++k) {
        EXPECT_EQ(decoration(k)->imageName(), decoration_file(6, k, k == 7 ? 2 : 1)) << k;
    }

    clear_records();
    tap(next_place.x, next_place.y);
    EXPECT_EQ(sounds(), std::vector<std::string>{"done.mp3"});
    EXPECT_EQ(next->getOpacity(), 254);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
    const engine::TransitionState* t = runner().director().transition();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->transition.kind, engine::TransitionKind::RadialCounterClockwise);
    EXPECT_FLOAT_EQ(t->transition.duration, 1);
    wait(0.5);
    EXPECT_NEAR(next->getScale(), 0.7f, 0.02f);
    wait(0.6);
    EXPECT_EQ(scene(), "LevelScreen");
    EXPECT_EQ(key("pizza_level"), 8);
}

TEST_F(DressUpTest, the_cloth_and_the_board_never_count_and_a_topping_counts_once) {
    launch_stage();
    for (int round = 0; round < 7; ++round) {
        press(1);
        press(10);
        press(2);
    }
    for (int k = 3; k <= 8; ++k) {
        press(k);
    }
    wait(1);
    EXPECT_EQ(key("pizza_level"), 7) << "seven toppings, however often";
    EXPECT_EQ(bursts(), 0);
    press(9);
    wait(0.6);
    EXPECT_EQ(key("pizza_level"), 8);
    EXPECT_EQ(bursts(), 1);
}

TEST_F(DressUpTest, touches_after_completion_test_again_but_celebrate_once) {
    launch_stage();
    all_toppings();
    tap(empty_wall.x, empty_wall.y); // before the celebration, while it is pending
    press(2);
    wait(1);
    tap(empty_wall.x, empty_wall.y); // after it
    press(3);
    wait(3);
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(played("done.mp3"), 1);
    EXPECT_EQ(key("pizza_level"), 8);
    EXPECT_FLOAT_EQ(next->getScale(), 1);
}

// Until it grows, the Next button's box is the single point of its place: a tap beside it does
// nothing, a tap exactly there takes it, as on every stage.
TEST_F(DressUpTest, the_unseen_next_button_is_taken_only_at_its_own_point) {
    launch_stage();
    ASSERT_FLOAT_EQ(next->getScale(), 0);
    tap(next_place.x + 1, next_place.y);
    wait(1.1);
    EXPECT_EQ(scene(), "dress_up");
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(next->getOpacity(), 255);

    tap(next_place.x, next_place.y);
    EXPECT_EQ(played("done.mp3"), 1);
    EXPECT_EQ(next->getOpacity(), 254);
    ASSERT_TRUE(in_transition());
    EXPECT_EQ(incoming_scene(), "LevelScreen");
    wait(1.2);
    EXPECT_EQ(scene(), "LevelScreen");
}

TEST_F(DressUpTest, the_next_button_answers_once) {
    launch_stage();
    all_toppings();
    wait(4);
    clear_records();
    tap(next_place.x, next_place.y);
    tap(next_place.x, next_place.y);
    frames(2);
    EXPECT_EQ(played("done.mp3"), 1);
    wait(1.2);
    EXPECT_EQ(scene(), "LevelScreen");
}

class DressUpProgressTest : public DressUpTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(DressUpProgressTest, completion_raises_the_level_only_from_the_highest_stage) {
    launch_stage(1, GetParam().saved_level);
    all_toppings();
    wait(1);
    EXPECT_EQ(key("pizza_level"), GetParam().expected);
    EXPECT_EQ(bursts(), 1) << "a replay celebrates too";
}

INSTANTIATE_TEST_SUITE_P(SavedLevels, DressUpProgressTest,
                         ::testing::Values(ProgressCase{7, 8}, ProgressCase{8, 8}), saved_level_name);

// ---------------------------------------------------------------- the ad

TEST_F(DressUpTest, the_ad_comes_on_the_ninth_button_tap_of_the_run_and_every_eighth_after) {
    launch_stage();
    std::vector<int> ad_taps;
    int taps = 0;
    auto tap_buttons = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const int before = ads();
            press(1 + (taps % 10));
            ++taps;
            if (ads() > before) {
                ad_taps.push_back(taps);
                EXPECT_TRUE(logged("AppLovin_FullAd CALLED"));
            }
        }
    };
    tap_buttons(5);
    tap(empty_wall.x, empty_wall.y); // beside the buttons: not counted
    tap_buttons(5);
    tap(next_place.x, next_place.y); // the Next button, still unseen, leads to the map: not counted
    wait(1.2);
    ASSERT_EQ(scene(), "LevelScreen");
    enter(); // a new visit: the count goes on
    tap_buttons(15);
    EXPECT_EQ(ad_taps, (std::vector<int>{9, 17, 25}));
    EXPECT_EQ(tap_button, 1);
}

// ---------------------------------------------------------------- a later visit

TEST_F(DressUpTest, a_later_visit_keeps_the_looks_but_resets_the_cloth_and_the_middle_topping) {
    launch_stage(2);
    press(2);
    press(2);
    press(2); // look 3
    press(7);
    press(7); // look 3
    press(1); // look 2
    press(10);
    press(10); // look 2
    for (int k : {3, 4, 5, 6, 8}) {
        press(k);
    }
    back();
    wait(1.1);
    enter();
    // Unseen again until tapped; the board shows pizza 1's first look again.
    EXPECT_FLOAT_EQ(decoration(2)->getScale(), 0);
    EXPECT_EQ(decoration(10)->imageName(), decoration_file(1, 10, 1));
    EXPECT_EQ(table_1, 1);
    EXPECT_EQ(item_7, 1);
    EXPECT_EQ(item_2, 3);
    EXPECT_EQ(item_10, 2);
    press(2);
    press(7);
    press(1);
    press(10);
    EXPECT_EQ(decoration(2)->imageName(), decoration_file(2, 2, 4));
    EXPECT_EQ(decoration(7)->imageName(), decoration_file(2, 7, 2));
    EXPECT_EQ(decoration(1)->imageName(), decoration_file(2, 1, 2));
    EXPECT_EQ(decoration(10)->imageName(), decoration_file(2, 10, 3));
    // The flags start afresh: with seven toppings shown in the first visit, the eighth alone does not
    // complete the second.
    press(9);
    wait(1);
    EXPECT_EQ(key("pizza_level"), 7);
    EXPECT_EQ(bursts(), 0);
}

TEST_F(DressUpTest, the_back_key_returns_to_the_level_map) {
    launch_stage();
    press(2);
    back();
    EXPECT_EQ(incoming_scene(), "LevelScreen");
    wait(1.1);
    EXPECT_EQ(scene(), "LevelScreen");
    EXPECT_EQ(key("pizza_level"), 7);
}

} // namespace
