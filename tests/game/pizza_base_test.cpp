// Stage 6, base rolling: the layout and the entrance, the drag of the dough onto the board, the
// rolling pin's strokes and the rolling frames, the round pizza's way without the cutter, the cutter
// and the cut shape of every other pizza, the hints, input off and on, the Next button and the
// progress rule, and the taps that must do nothing.

#include "engine/director/director.h"
#include "engine/scene/sprite.h"
#include "shell/game_state.h"
#include "stage_test_support.h"
#include "stages/Setting_Playarea.h"
#include "stages/pizza_base.h"

#include <string>

namespace {

using engine::Vec2;

constexpr Vec2 dough_in_bowl{280, 223};
// The dough snaps to this exact point when dropped near enough: a drop at (600, 300), about 76
// points away, lands here, while one at (300, 300) stays where it was let go.
constexpr Vec2 dough_on_board{666, 262};
// The pin stops here about 2 s after the dough is placed; until then it waits at pin_away and a
// tap here meets no pin.
constexpr Vec2 pin_rest{672, 272};
constexpr Vec2 pin_away{1200, 272};
constexpr Vec2 cutter_place{957, 452};
constexpr Vec2 next_place{512, 536};
constexpr Vec2 empty_wall{150, 450}; // away from every sprite and the settings panel

// The expected state of one sprite, found by its image name. There is no field for visibility, so
// the hidden hand is checked apart from the table.
struct Placed {
    const char* image;
    Vec2 position;
    int z;
    float scale;
    int opacity;
};
// The layout before anything moves; the cutter is pizza 1's.
constexpr Placed layout[] = {
    {"Making_base_bg.jpg", {512, 384}, 0, 1.0f, 255}, {"Bowl_1.png", {-279, 211}, 3, 1.0f, 255},
    {"Bowl_2.png", {-280, 201}, 5, 1.0f, 255},        {"Pizza_roll_anim_1.png", {-280, 223}, 3, 0.7f, 255},
    {"patli.png", {1200, 238}, 0, 1.0f, 255},         {"velan.png", {1200, 272}, 5, 1.0f, 255},
    {"red_btn.png", {671, 269}, 5, 0.5f, 0},          {"pizza_cutter_1.png", {957, 452}, 5, 0.0f, 255},
    {"Next-Button.png", {512, 536}, 50, 0.0f, 255},   {"hand.png", {612, 149}, 100, 0.4f, 255},
};

// The sprite pointers are valid from open_stage() on, so it has to run before any other helper
// here.
class PizzaBaseTest : public StageTest {
protected:
    /// Opens stage 6 for `pizza`, as the picker or the map does, with "pizza_level" at `saved_level`.
    void open_stage(int pizza = 1, int saved_level = 6) {
        // The saved values go in before launch(), so they are already there when the game starts.
        preset_key("temp", 1);
        preset_key("pizza_level", saved_level);
        preset_key("pizza_no", pizza);
        launch();
        wait(0.1);
        pizza_levels = 5; // whoever opened it, the scene sets its own stage
        runner().director().replaceScene(pizza_base::createScene());
        frames(1);
        built = now();
        ASSERT_EQ(scene(), "pizza_base");
        // The sprites are looked up once, while the dough still shows its first image. Rolling and
        // cutting change that image, so a later search for this name would not find the dough.
        dough = node_of("Pizza_roll_anim_1.png");
        pin = node_of("velan.png");
        cutter = node_of(frame_image("pizza_cutter_%d.png", pizza));
        next = node_of("Next-Button.png");
        hand = node_of("hand.png");
        // Drops what launching and building recorded, so a later check that no sound was played is
        // about the stage alone.
        clear_records();
    }
    // The cast is unchecked: the image must belong to a Sprite, not to another kind of node.
    engine::Sprite* node_of(const std::string& image) {
        return static_cast<engine::Sprite*>(sprite(image).node);
    }
    /// Waits for the board and drags the dough from the bowl onto it; returns the frame of the drop.
    unsigned place_dough() {
        // The board comes to rest 4 s after the build; the extra 0.05 s keeps the drag clear of
        // its last frames.
        until(built, 4.05);
        down(dough_in_bowl.x, dough_in_bowl.y);
        frames(1);
        move(dough_on_board.x, dough_on_board.y);
        // Read before the release with no frame in between, so the 2 s until the pin arrives are
        // counted from the drop and not from the frame after it.
        const unsigned placed = now();
        up(dough_on_board.x, dough_on_board.y);
        frames(1);
        return placed;
    }
    /// A tap at `at`; returns the frame count at the touch, from which its timed steps count.
    unsigned tap_at(Vec2 at) {
        down(at.x, at.y);
        const unsigned touched = now();
        frames(1);
        up(at.x, at.y);
        frames(1);
        return touched;
    }
    /// Places the dough, waits for the pin and taps it; returns the frame of the tap.
    unsigned roll() {
        // The pin arrives and input returns 2 s after the drop. An earlier tap would fall while
        // input is off.
        until(place_dough(), 2.05);
        return tap_at(pin_rest);
    }
    /// Rolls and, once the cutter is in, taps it; returns the frame of the cutter tap.
    unsigned cut() {
        // The cutter appears and input returns 11 s after the pin is tapped. This suits pizzas 2
        // to 7; for pizza 1 the cutter stays at scale 0.
        until(roll(), 11.05);
        return tap_at(cutter_place);
    }
    std::string dough_image() const { return dough->getTexture(); }
    /// The scene keeps no pointer to its panel; it is the layer's only Setting_Playarea.
    Setting_Playarea* settings_panel() {
        // The dough and the panel are children of the same layer, so the search goes through the
        // dough's siblings and stops at the first panel.
        for (engine::Node* child : dough->getParent()->getChildren()) {
            if (auto* panel = dynamic_cast<Setting_Playarea*>(child)) {
                return panel;
            }
        }
        return nullptr;
    }

    // Frame count one frame after the scene was put in place; the entrance times are measured from
    // it.
    unsigned built = 0;
    engine::Sprite* dough = nullptr;
    engine::Sprite* pin = nullptr;
    engine::Sprite* cutter = nullptr;
    engine::Sprite* next = nullptr;
    engine::Sprite* hand = nullptr;
};

// ---------------------------------------------------------------- building and the entrance

TEST_F(PizzaBaseTest, every_sprite_starts_at_its_place) {
    // One frame has run by now, but the entrance has not begun to move anything, so positions can
    // be compared exactly.
    open_stage();
    for (const Placed& p : layout) {
        const SpriteInfo s = sprite(p.image);
        EXPECT_EQ(s.position, p.position) << p.image;
        EXPECT_EQ(s.z, p.z) << p.image;
        EXPECT_FLOAT_EQ(s.scaleX, p.scale) << p.image;
        EXPECT_EQ(s.opacity, p.opacity) << p.image;
    }
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(Pizza_No, 1);
    EXPECT_EQ(pizza_levels, 6);
    const Setting_Playarea* panel = settings_panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), Vec2(-20, 600));
    EXPECT_EQ(panel->getLocalZOrder(), 100);
    EXPECT_EQ(setting_panel_open_mode, 3);
}

// The dough travels with the bowl, from x -280 to 280, and both have arrived by 2 s. The board
// follows by 4 s. The pin stays at x 1200 because it is the drop of the dough, not the clock, that
// brings it in.
TEST_F(PizzaBaseTest, the_bowl_slides_in_then_the_board_and_the_pin_stays_away) {
    open_stage();
    until(built, 0.45);
    EXPECT_EQ(dough->getPosition(), Vec2(-280, 223));
    until(built, 2.02);
    expect_near(sprite("Bowl_1.png").position, {279, 211}, "bowl back");
    expect_near(sprite("Bowl_2.png").position, {280, 201}, "bowl front");
    expect_near(dough->getPosition(), dough_in_bowl, "dough");
    EXPECT_EQ(sprite("patli.png").position, Vec2(1200, 238));
    until(built, 4.02);
    expect_near(sprite("patli.png").position, {671, 238}, "board");
    EXPECT_EQ(pin->getPosition(), pin_away);
    EXPECT_TRUE(input_on());
}

// ---------------------------------------------------------------- placing the dough

TEST_F(PizzaBaseTest, the_dough_dropped_on_the_board_brings_the_pin_and_sends_the_bowl_away) {
    open_stage();
    const unsigned placed = place_dough();
    EXPECT_EQ(dough->getPosition(), dough_on_board);
    EXPECT_EQ(dough->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(dough->getScale(), 1.0f);
    // Opacity tells the states apart here: 254 for a placed dough, 255 for one that is still
    // loose. The pin shows the same pair before and after its tap.
    EXPECT_EQ(dough->getOpacity(), 254);
    EXPECT_FALSE(input_on());
    until(placed, 1.95);
    EXPECT_FALSE(input_on());
    EXPECT_FALSE(hand->isVisible());
    until(placed, 2.02);
    EXPECT_TRUE(input_on());
    expect_near(pin->getPosition(), pin_rest, "pin");
    expect_near(sprite("Bowl_1.png").position, {-279, 211}, "bowl back");
    expect_near(sprite("Bowl_2.png").position, {-280, 201}, "bowl front");
    // The pin hint: at the pin, pulsing.
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), Vec2(698, 252));
    until(placed, 2.4);
    EXPECT_NEAR(hand->getScale(), 0.45f, 0.01f);
}

// The dough may be taken from the bowl while the bowl still slides in; placed on the board, it
// stays there and is rolled there.
TEST_F(PizzaBaseTest, the_dough_taken_during_its_entrance_stays_on_the_board_and_is_rolled_there) {
    open_stage();
    // At 1.2 s the bowl is still moving, so the grab point is read from the sprite instead of
    // using dough_in_bowl. The assertion below stops the test if the slide is already over, since
    // it would then only repeat the ordinary drag.
    until(built, 1.2);
    const Vec2 sliding = dough->getPosition();
    ASSERT_LT(sliding.x, dough_in_bowl.x) << "still on its way in";
    down(sliding.x, sliding.y);
    frames(1);
    move(dough_on_board.x, dough_on_board.y);
    const unsigned placed = now();
    up(dough_on_board.x, dough_on_board.y);
    EXPECT_EQ(dough->getPosition(), dough_on_board);
    // About 1.28 s after the drop. An entrance move still running on the dough would have pulled
    // it back to the bowl by now.
    until(built, 2.5); // the entrance would have ended at 2 s
    EXPECT_EQ(dough->getPosition(), dough_on_board);
    until(placed, 2.05);
    expect_near(sprite("Bowl_1.png").position, {-279, 211}, "the bowl leaves as ever");
    const unsigned rolled = tap_at(pin_rest);
    until(rolled, 10);
    EXPECT_EQ(dough->getPosition(), dough_on_board);
    EXPECT_EQ(dough_image(), "Pizza_roll_anim_5.png");
}

// The dough goes to the finger itself and does not keep its offset from the touch. It lies at
// (300, 300) when a drag runs from (150, 450) to (320, 420); keeping the offset would leave it at
// (470, 270), but it ends at (320, 420). The last drag comes close enough to the board to snap, so
// the dough ends at (666, 262) and not at the finger's (600, 300).
TEST_F(PizzaBaseTest, once_grabbed_the_dough_follows_a_later_drag_that_begins_far_from_it) {
    open_stage();
    until(built, 2.1);
    drag_onto(dough_in_bowl, {300, 300}); // not far enough for the board
    EXPECT_EQ(dough->getPosition(), Vec2(300, 300));
    EXPECT_EQ(dough->getLocalZOrder(), 5);
    EXPECT_FLOAT_EQ(dough->getScale(), 1.0f) << "it grows from 0.7 when dragged";
    EXPECT_EQ(dough->getOpacity(), 255);
    drag_onto(empty_wall, {320, 420});
    EXPECT_EQ(dough->getPosition(), Vec2(320, 420));
    drag_onto(empty_wall, {600, 300});
    EXPECT_EQ(dough->getPosition(), dough_on_board) << "it reached the board";
}

TEST_F(PizzaBaseTest, the_dough_on_the_board_cannot_be_grabbed_again) {
    open_stage();
    const unsigned placed = place_dough();
    // Input is off for 2 s after the drop. Dragging sooner would prove nothing, because the touch
    // would be refused whatever state the dough was in.
    until(placed, 2.1);
    const Vec2 on_the_dough_below_the_pin{560, 150};
    drag_onto(on_the_dough_below_the_pin, dough_in_bowl);
    EXPECT_EQ(dough->getPosition(), dough_on_board);
    EXPECT_EQ(pin->getOpacity(), 255) << "nor did the drag roll";
}

// The drag ends at (320, 260), short of the board, so the dough is still loose and the pin's hint
// has no cause to appear. The long wait to 12 s shows that the stopped hint does not start again
// by itself.
TEST_F(PizzaBaseTest, a_hint_stopped_by_a_drag_stays_hidden) {
    open_stage();
    until(built, 4.02);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), Vec2(350, 234));
    drag_onto(dough_in_bowl, {320, 260});
    EXPECT_FALSE(hand->isVisible());
    until(built, 12);
    EXPECT_FALSE(hand->isVisible());
}

// ---------------------------------------------------------------- rolling

TEST_F(PizzaBaseTest, before_the_dough_is_placed_the_pin_is_away_and_a_tap_there_rolls_nothing) {
    open_stage();
    until(built, 4.05);
    tap(pin_rest.x, pin_rest.y);
    EXPECT_EQ(pin->getOpacity(), 255);
    EXPECT_EQ(pin->getPosition(), pin_away);
    EXPECT_TRUE(input_on());
}

// From its rest at y 272 the pin goes down to 222 and up to 299 in turn, one second a move where
// neighbouring seconds are sampled. It is back at rest at 8 s, still there at 8.5 s and away at
// 9.5 s. Input stays off beyond that, as the last check shows.
TEST_F(PizzaBaseTest, the_pin_rolls_three_strokes_while_the_dough_flattens_frame_by_frame) {
    open_stage();
    const unsigned tapped = roll();
    EXPECT_EQ(pin->getOpacity(), 254);
    EXPECT_FALSE(input_on());
    EXPECT_FALSE(hand->isVisible());
    // A second tap while it rolls is not delivered, and the pin takes no other.
    tap(pin_rest.x, pin_rest.y);
    struct PinAt {
        double seconds;
        Vec2 place;
    };
    for (const PinAt& p :
         {PinAt{1, {672, 222}}, PinAt{2, {672, 299}}, PinAt{3, {672, 222}}, PinAt{6, {672, 299}},
          PinAt{7, {672, 222}}, PinAt{8, {672, 272}}, PinAt{8.5, {672, 272}}, PinAt{9.5, pin_away}}) {
        until(tapped, p.seconds);
        expect_near(pin->getPosition(), p.place, "pin at " + std::to_string(p.seconds) + " s");
    }
    until(tapped, 9.6);
    EXPECT_FALSE(input_on());
}

TEST_F(PizzaBaseTest, the_rolling_frames_show_one_a_second_and_the_last_one_stays) {
    open_stage();
    const unsigned tapped = roll();
    // Frames 3 and 4 are held for two seconds, which puts frame 5 in the seventh second. Sampling
    // at i + 0.5 keeps clear of the changes: i = 3 looks at 3.5 s and still finds frame 3.
    const int frames_shown[] = {1, 2, 3, 3, 4, 4, 5};
    for (int i = 0; i < 7; ++i) {
        until(tapped, i + 0.5);
        EXPECT_EQ(dough_image(), frame_image("Pizza_roll_anim_%d.png", frames_shown[i])) << "second " << i;
    }
    until(tapped, 12);
    EXPECT_EQ(dough_image(), "Pizza_roll_anim_5.png");
    EXPECT_EQ(dough->getPosition(), dough_on_board);
}

// With no cut to wait for, the Next button starts growing 10 s after the pin is tapped, yet input
// returns only at 11 s. A tap before that would not count even though the button is already full
// size.
TEST_F(PizzaBaseTest, the_round_pizza_needs_no_cutter_and_the_next_button_grows_in_at_10_s) {
    open_stage(1);
    const unsigned tapped = roll();
    until(tapped, 9.98);
    EXPECT_FLOAT_EQ(next->getScale(), 0);
    until(tapped, 10.5);
    EXPECT_FLOAT_EQ(next->getScale(), 1.0f);
    until(tapped, 10.98);
    EXPECT_FALSE(input_on());
    until(tapped, 11.02);
    EXPECT_TRUE(input_on());
    until(tapped, 14);
    EXPECT_FLOAT_EQ(cutter->getScale(), 0);
    EXPECT_FALSE(hand->isVisible()) << "no further hint";
    EXPECT_EQ(dough_image(), "Pizza_roll_anim_5.png");
    EXPECT_TRUE(sounds().empty());

    tap(next_place.x, next_place.y);
    EXPECT_EQ(key("pizza_level"), 7);
    ASSERT_NE(runner().director().transition(), nullptr);
    EXPECT_EQ(runner().director().transition()->transition.kind, engine::TransitionKind::Fade);
    EXPECT_FLOAT_EQ(runner().director().transition()->transition.duration, 1);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
    // Outlasts the 1 s fade, after which the map is the current scene and no longer the incoming
    // one.
    wait(1.1);
    EXPECT_EQ(scene(), "LevelScreen");
}

// ---------------------------------------------------------------- cutting

TEST_F(PizzaBaseTest, a_cut_pizza_shows_its_cutter_at_11_s_and_the_next_button_after_the_cut) {
    open_stage(4);
    const unsigned rolled = roll();
    until(rolled, 10.98);
    EXPECT_FLOAT_EQ(cutter->getScale(), 0);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_FALSE(input_on());
    until(rolled, 11.02);
    EXPECT_FLOAT_EQ(cutter->getScale(), 1.0f);
    EXPECT_TRUE(input_on());
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), Vec2(990, 421));
    EXPECT_FLOAT_EQ(next->getScale(), 0);

    const unsigned cut_at = tap_at(cutter_place);
    EXPECT_EQ(dough_image(), "pizza_cutting_design_4.png");
    EXPECT_EQ(dough->getPosition(), dough_on_board) << "the cut keeps the base's place";
    EXPECT_FALSE(hand->isVisible());
    until(cut_at, 0.98);
    EXPECT_FLOAT_EQ(next->getScale(), 0);
    until(cut_at, 1.5);
    EXPECT_FLOAT_EQ(next->getScale(), 1.0f);
    EXPECT_TRUE(sounds().empty()) << "stage 6 makes no sound of its own";
}

// By 2 s after the cut the Next button is fully in. The second tap must not replay its growth,
// bring back the hint, change scene or raise the saved level.
TEST_F(PizzaBaseTest, the_cutter_may_be_tapped_again_and_nothing_else_changes) {
    open_stage(3);
    const unsigned cut_at = cut();
    until(cut_at, 2);
    tap(cutter_place.x, cutter_place.y);
    frames(30);
    EXPECT_EQ(dough_image(), "pizza_cutting_design_3.png");
    EXPECT_FLOAT_EQ(next->getScale(), 1.0f);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_FALSE(in_transition());
    EXPECT_EQ(key("pizza_level"), 6);
}

class PizzaCut : public PizzaBaseTest, public ::testing::WithParamInterface<int> {};

TEST_P(PizzaCut, each_pizza_has_its_cutter_and_its_cut_base) {
    const int n = GetParam();
    open_stage(n);
    EXPECT_EQ(Pizza_No, n);
    cut();
    EXPECT_EQ(dough_image(), frame_image("pizza_cutting_design_%d.png", n));
    // The Next button is full size 1.5 s after the cutter tap; waiting less could tap it while it
    // is still small.
    wait(1.6);
    tap(next_place.x, next_place.y);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
}

// Range() leaves out its upper end, so this runs pizzas 2 to 7. Pizza 1 has no cutter step and is
// covered by its own test.
INSTANTIATE_TEST_SUITE_P(EveryShapedPizza, PizzaCut, ::testing::Range(2, 8),
                         [](const auto& test) { return "pizza_" + std::to_string(test.param); });

// ---------------------------------------------------------------- leaving

class PizzaBaseProgress : public PizzaBaseTest, public ::testing::WithParamInterface<ProgressCase> {};

// Finishing the stage raises a saved 6 to 7. A saved 5 stays 5, and a saved 8 is not lowered to 7,
// so replaying an earlier stage loses no progress. The map opens in each of these cases.
TEST_P(PizzaBaseProgress, the_next_button_raises_the_level_only_from_stage_6) {
    open_stage(2, GetParam().saved_level);
    cut();
    wait(1.6);
    tap(next_place.x, next_place.y);
    EXPECT_EQ(key("pizza_level"), GetParam().expected);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
}

INSTANTIATE_TEST_SUITE_P(SavedLevels, PizzaBaseProgress,
                         ::testing::Values(ProgressCase{6, 7}, ProgressCase{5, 5}, ProgressCase{8, 8}),
                         saved_level_name);

// The key is pressed right after the build, before the bowl moves, so leaving does not depend on
// the entrance being over.
TEST_F(PizzaBaseTest, the_back_key_fades_to_the_level_map) {
    open_stage();
    back();
    frames(1);
    ASSERT_NE(runner().director().transition(), nullptr);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
    EXPECT_EQ(runner().director().transition()->transition.kind, engine::TransitionKind::Fade);
}

} // namespace
