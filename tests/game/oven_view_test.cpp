// Stage 8, baking: the layout and the decorated pizza rebuilt from the decoration variants, the five
// taps of the oven and pizza steps with their opacities, the door, the moves into and out of the
// oven, the baking frames, input off while baking (the back key too), the hints, the completion
// particles and the pulsing Next button, that no saved key is written, and the picture of the
// baked pizza that the desktop program keeps.

#include "app/pictures.h"
#include "engine/director/director.h"
#include "shell/game_state.h"
#include "stage_test_support.h"
#include "stages/Oven_view.h"
#include "stages/Setting_Playarea.h"
#include "tests/game/image_pixels.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <regex>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using engine::Vec2;

// Each place is the centre of a sprite in scene points with y growing upwards, which is how
// pixel_at maps it onto an image. The door slides 300 points left, from x 595 to 295, so half-way
// it is at 445.
constexpr Vec2 oven_place{523, 593};
constexpr Vec2 glass_closed{595, 586};
constexpr Vec2 glass_open{295, 586};
constexpr Vec2 pizza_outside{529, 205};
constexpr Vec2 pizza_in_oven{595, 563};
constexpr Vec2 next_place{900, 650};
// Kinds 2..10, outside and in the oven; kind 10 never moves.
constexpr Vec2 kind_outside[9] = {{529, 203}, {538, 221}, {528, 207}, {534, 206}, {529, 202},
                                  {530, 206}, {532, 212}, {530, 211}, {534, 200}};
constexpr Vec2 kind_in_oven[9] = {{593, 567}, {603, 580}, {592, 563}, {598, 567}, {592, 562},
                                  {592, 563}, {597, 565}, {596, 566}, {534, 200}};
// Where the hand prompts in hint states 1..5; the taps of the main path go there.
constexpr Vec2 hint_places[5] = {{649, 568}, {603, 192}, {890, 551}, {898, 493}, {669, 555}};
constexpr Vec2 door = hint_places[0];

// Pointers to the game's own globals, indexed by kind - 2 like kinds, kind_outside and
// kind_in_oven. Tests write through them before the scene is built and read them back afterwards.
int* const variants[9] = {&item_2, &item_3, &item_4, &item_5, &item_6, &item_7, &item_8, &item_9, &item_10};

// Drives stage 8 through simulated time. open_stage looks the sprites up once and the helpers and
// tests reuse the pointers, so these are to be used while that Oven_view scene is still running.
class OvenViewTest : public StageTest {
protected:
    /// Launches a player who has unlocked every stage and opens stage 8 as the level map does.
    void open_stage(int pizza_no = 3, int saved_level = 8) {
        // The saved keys are preset before launch() so that the game starts from them.
        preset_key("temp", 1);
        preset_key("pizza_level", saved_level);
        preset_key("pizza_no", pizza_no);
        launch();
        wait(0.1);
        pizza_levels = 8;
        runner().director().replaceScene(Oven_view::createScene());
        // The first frame brings the new scene in, and its number is the zero point for the first
        // hint; the second lets the scene run once before its sprites are looked up.
        frames(1);
        built = now();
        frames(1);
        ASSERT_EQ(scene(), "Oven_view");
        const std::string pizza_image = "pizza_deco_" + std::to_string(pizza_no) + ".png";
        pizza = sprite(pizza_image).node;
        oven = sprite("oven_1.png").node;
        glass = sprite("oven_glass.png").node;
        hand = sprite("hand.png").node;
        next = sprite("Next-Button.png").node;
        // The file names are built from the globals after the scene exists, because building it
        // turns a 0 into variant 1: with item_3 at 0 the sprite to find is the one for variant 1.
        for (int kind = 2; kind <= 10; ++kind) {
            kinds[kind - 2] = sprite(decoration_file(pizza_no, kind, *variants[kind - 2])).node;
        }
        ASSERT_NE(pizza, nullptr);
        ASSERT_NE(oven, nullptr);
        // Drops what was recorded during launch and opening, so that a test's sound counts start
        // at zero with its first tap.
        clear_records();
    }

    // The five taps, each followed by the wait until input is back.
    void open_door() { tap(door.x, door.y); }
    // The pizza takes a second to move and input is off meanwhile; the extra 0.05 s makes sure
    // that the next tap is accepted.
    void put_pizza_in() {
        tap(pizza_outside.x, pizza_outside.y);
        wait(1.05);
    }
    /// Taps the oven with the pizza inside; baking_started is the frame of the touch.
    void tap_to_bake() {
        tap(hint_places[2].x, hint_places[2].y);
        // tap() has moved one frame past the touch when it returns, hence the - 1. take_pizza_out
        // and the tests that time a step from its tap do the same.
        baking_started = now() - 1;
    }
    void start_baking() {
        tap_to_bake();
        // One second of waiting plus sixteen frames of a second each is 17 s, and 0.05 s more gets
        // past the moment input returns. It counts from the touch, so earlier waits add no drift.
        until(baking_started, 17.05);
    }
    /// From the start to the tap that starts the baking.
    void open_and_tap_to_bake() {
        open_door();
        wait(1.05);
        put_pizza_in();
        tap_to_bake();
    }
    // Returns straight after the tap, with the door still sliding, as open_door and take_pizza_out
    // do for their moves. Callers add their own wait, which lets them look at or interrupt the
    // step part-way.
    void open_baked_oven() { tap(hint_places[3].x, hint_places[3].y); }
    void take_pizza_out() {
        tap(pizza_in_oven.x, pizza_in_oven.y);
        taken_out = now() - 1;
    }
    /// From the start to the pizza coming out of the oven.
    void bake_and_take_out() {
        // Each step enables the next, so the order is fixed. On return the pizza is still on its
        // way out, and taken_out is the zero point for the picture, the particles and the Next
        // button.
        open_door();
        wait(1.05);
        put_pizza_in();
        start_baking();
        open_baked_oven();
        wait(1.05);
        take_pizza_out();
    }

    // The pizza and its nine toppings are separate sprites, so each one's place is checked. Taking
    // the table as a reference to an array of nine lets the compiler refuse one of another size.
    void expect_pizza_at(const Vec2& pizza_place, const Vec2 (&kind_places)[9], const std::string& what) {
        expect_near(pizza->getPosition(), pizza_place, what + ": pizza");
        for (int kind = 2; kind <= 10; ++kind) {
            expect_near(kinds[kind - 2]->getPosition(), kind_places[kind - 2],
                        what + ": kind " + std::to_string(kind));
        }
    }

    // Frame numbers, not seconds: until(frame, s) runs on to s seconds after that frame.
    // baking_started and taken_out mean nothing until tap_to_bake and take_pizza_out have set
    // them.
    unsigned built = 0, baking_started = 0, taken_out = 0;
    engine::Node* pizza = nullptr;
    engine::Node* oven = nullptr;
    engine::Node* glass = nullptr;
    engine::Node* hand = nullptr;
    engine::Node* next = nullptr;
    engine::Node* kinds[9] = {};
};

// ---------------------------------------------------------------- the table

TEST_F(OvenViewTest, every_sprite_starts_at_its_place_in_drawing_order) {
    open_stage(3);
    EXPECT_EQ(Pizza_No, 3);
    EXPECT_EQ(sprite("bake_background.jpg").position, Vec2(512, 384));
    EXPECT_EQ(next->getPosition(), next_place);
    EXPECT_FLOAT_EQ(next->getScale(), 0);
    EXPECT_EQ(next->getLocalZOrder(), 100);
    EXPECT_EQ(oven->getPosition(), oven_place);
    EXPECT_EQ(oven->getTag(), 1);
    // Opacity doubles as the switch for taps: at 255 a sprite reacts, at 254 it ignores them, a
    // difference too small to see. So the stage starts with the oven active and the pizza waiting.
    EXPECT_EQ(oven->getOpacity(), 255);
    EXPECT_EQ(pizza->getTag(), 1);
    EXPECT_EQ(pizza->getOpacity(), 254);
    expect_pizza_at(pizza_outside, kind_outside, "outside");
    EXPECT_EQ(hand->getPosition(), hint_places[0]);
    EXPECT_FLOAT_EQ(hand->getScale(), 0.4f);
    EXPECT_EQ(hand->getLocalZOrder(), 10);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(glass->getPosition(), glass_closed);
    EXPECT_EQ(glass->getOpacity(), 254);
    ASSERT_NE(setting_panel_o, nullptr);
    EXPECT_EQ(setting_panel_o->getPosition(), Vec2(-20, 606));
    EXPECT_EQ(setting_panel_o->getLocalZOrder(), 100);
    EXPECT_EQ(setting_panel_open_mode, 1);

    // Equal z draws in arrival order: oven, kind 10, pizza, kinds 2..9, glass over them all.
    const std::vector<engine::Node*>& children = oven->getParent()->getChildren();
    // Gives a node's index among the children, which is its drawing rank at equal z. A node that
    // is not among them gets the number of children, as if it were drawn last.
    const auto at = [&](engine::Node* n) {
        return std::find(children.begin(), children.end(), n) - children.begin();
    };
    EXPECT_LT(at(oven), at(kinds[8]));
    EXPECT_LT(at(kinds[8]), at(pizza));
    for (int kind = 2; kind <= 9; ++kind) {
        EXPECT_LT(at(pizza), at(kinds[kind - 2])) << kind;
        EXPECT_LT(at(kinds[kind - 2]), at(glass)) << kind;
        // Compares each topping with the one before it, starting at kind 3 against kind 2, since
        // kind 2 has no predecessor in this chain; kind 10 lies under the pizza and was checked
        // above.
        if (kind > 2) {
            EXPECT_LT(at(kinds[kind - 3]), at(kinds[kind - 2])) << kind;
        }
    }
}

// One state of the nine globals before the stage is built and what they must hold afterwards. Both
// arrays run from item_2 at index 0 to item_10 at index 8; a chosen variant stays, a 0 becomes 1.
struct VariantCase {
    const char* name;
    int before[9]; ///< item_2 .. item_10 as stage 7 left them (0: never chosen in this run)
    int shown[9];
};
class OvenVariantTest : public OvenViewTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(OvenVariantTest, the_pizza_shows_the_variants_stage_7_left) {
    const VariantCase& c = GetParam();
    // Has to come before open_stage, because the scene picks its images from these globals while
    // it is built.
    for (int i = 0; i < 9; ++i) {
        *variants[i] = c.before[i];
    }
    open_stage(5);
    for (int kind = 2; kind <= 10; ++kind) {
        // Checks the global as well as the sprite: the default 1 must be written back and not just
        // used for drawing. In the second case item_3 goes from 0 to 1 while item_2 keeps its 4.
        EXPECT_EQ(*variants[kind - 2], c.shown[kind - 2]) << "item_" << kind;
        EXPECT_TRUE(has_sprite(decoration_file(5, kind, c.shown[kind - 2]))) << "kind " << kind;
    }
    for (int variant = 1; variant <= 6; ++variant) {
        EXPECT_FALSE(has_sprite(decoration_file(5, 1, variant))) << "kind 1 is not shown here";
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, OvenVariantTest,
                         ::testing::Values(VariantCase{"never_decorated",
                                                       {0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                       {1, 1, 1, 1, 1, 1, 1, 1, 1}},
                                           VariantCase{"some_kinds_chosen_on_an_earlier_visit",
                                                       {4, 0, 6, 2, 0, 1, 0, 3, 5},
                                                       {4, 1, 6, 2, 1, 1, 1, 3, 5}}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---------------------------------------------------------------- the five taps

struct StepState {
    const char* after;
    // The oven's tag picks what its next tap does: 1 opens the door, 2 bakes, 3 opens the baked
    // oven, 4 closes the door. The pizza's tag is 1 for going in and 2 for coming out. Opacity 255
    // marks the sprite that takes the next tap.
    int oven_tag, oven_opacity, pizza_tag, pizza_opacity;
    Vec2 glass;
    bool pizza_inside;
};
// The expected state once each step has finished. In the first five rows exactly one of oven and
// pizza has opacity 255, so one sprite carries the play on; in the last row both are at 254 and
// neither responds any more.
constexpr StepState steps[] = {
    {"open the door", 1, 254, 1, 255, glass_open, false},
    {"put the pizza in", 2, 255, 1, 254, glass_open, true},
    {"bake", 3, 255, 1, 254, glass_closed, true},
    {"open the baked oven", 3, 254, 2, 255, glass_open, true},
    {"take the pizza out", 4, 255, 2, 254, glass_open, false},
    {"close the door", 4, 254, 2, 254, glass_closed, false},
};

TEST_F(OvenViewTest, five_taps_bake_the_pizza_then_next_cross_fades_to_the_map) {
    open_stage();
    // Snapshot of the saved keys taken after the stage is open, so the comparison further down
    // covers just what the play itself does.
    const auto before = all_keys();
    const auto check = [&](const StepState& s) {
        EXPECT_EQ(oven->getTag(), s.oven_tag) << s.after;
        EXPECT_EQ(oven->getOpacity(), s.oven_opacity) << s.after;
        EXPECT_EQ(pizza->getTag(), s.pizza_tag) << s.after;
        EXPECT_EQ(pizza->getOpacity(), s.pizza_opacity) << s.after;
        expect_near(glass->getPosition(), s.glass, std::string(s.after) + ": glass");
        if (s.pizza_inside) {
            expect_pizza_at(pizza_in_oven, kind_in_oven, s.after);
        } else {
            expect_pizza_at(pizza_outside, kind_outside, s.after);
        }
    };

    open_door();
    wait(0.5);
    // Half of the 300 points in half a second: 595 - 150 = 445. The tolerance of 10 points is
    // about a thirtieth of a second of travel.
    EXPECT_NEAR(glass->getPosition().x, 445, 10) << "the door slides over a second";
    wait(0.55);
    check(steps[0]);
    put_pizza_in();
    check(steps[1]);
    start_baking();
    check(steps[2]);
    open_baked_oven();
    wait(1.05);
    check(steps[3]);
    take_pizza_out();
    wait(1.05);
    check(steps[4]);
    EXPECT_EQ(played("click.mp3"), 5);
    // With the 1.05 s above this is 2.15 s after the take-out. Next starts to grow at 1 s and then
    // swings between 0.9 and 1.0, so anything above 0.5 shows it has appeared, wherever it is in
    // its pulse.
    wait(1.1);
    EXPECT_GT(next->getScale(), 0.5f) << "Next has grown into view";

    tap(door.x, door.y); // the oven's last step: close the door
    wait(1.05);
    check(steps[5]);
    EXPECT_EQ(played("click.mp3"), 6);
    EXPECT_EQ(all_keys(), before) << "the last stage writes no saved key";

    tap(next_place.x, next_place.y);
    ASSERT_NE(runner().director().transition(), nullptr);
    // The kind of transition tells the two ways out apart: Next cross-fades, whereas the back key
    // fades.
    EXPECT_EQ(runner().director().transition()->transition.kind, engine::TransitionKind::CrossFade);
    EXPECT_FLOAT_EQ(runner().director().transition()->transition.duration, 1);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
    // A little longer than the transition of one second, after which the map is the running scene.
    wait(1.1);
    EXPECT_EQ(scene(), "LevelScreen");
    EXPECT_EQ(key("pizza_level"), 8);
}

TEST_F(OvenViewTest, the_oven_waits_a_second_then_shows_its_sixteen_frames_a_second_each) {
    open_stage();
    open_and_tap_to_bake();
    // Just before the first second is over the oven must still show its plain image.
    until(baking_started, 0.95);
    EXPECT_EQ(oven->imageName(), "oven_1.png");
    for (int frame = 1; frame <= 16; ++frame) {
        // Looks at the middle of each frame, away from the changes: frame n is on show from n to n
        // + 1 seconds after the touch, so frame 1 is checked at 1.5 s and frame 16 at 16.5 s.
        until(baking_started, frame + 0.5);
        EXPECT_EQ(oven->imageName(), frame_image("oven_anim_%d.png", frame)) << "at " << frame + 0.5 << " s";
    }
    // Goes far past the end at 17 s, so an animation that looped or put the first image back would
    // be noticed.
    wait(20);
    EXPECT_EQ(oven->imageName(), "oven_anim_16.png") << "the oven keeps its last frame";
}

// ---------------------------------------------------------------- input

TEST_F(OvenViewTest, while_baking_all_input_is_off_the_back_key_too) {
    open_stage();
    open_and_tap_to_bake();
    clear_records();
    until(baking_started, 8);
    // Three inputs in the middle of the baking. Their effects are checked together below: no
    // transition, no click, the oven still at tag 3 and the door still shut.
    back();
    tap(door.x, door.y);
    tap(pizza_in_oven.x, pizza_in_oven.y);
    // Input comes back at 17 s, so this is the last moment at which it must still be off; the back
    // key is tried again here to cover the end of the span as well as its middle.
    until(baking_started, 16.95);
    EXPECT_FALSE(input_on());
    back();
    // Gives the back key a frame in which to act, so that the check for a transition is not made
    // too early.
    frames(1);
    EXPECT_FALSE(in_transition()) << "the back key is off while baking";
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(oven->getTag(), 3);
    expect_near(glass->getPosition(), glass_closed, "the door stays shut");

    until(baking_started, 17.05);
    EXPECT_TRUE(input_on());
    tap(door.x, door.y);
    EXPECT_EQ(pizza->getTag(), 2) << "the next tap on the oven opens it";
    EXPECT_EQ(played("click.mp3"), 1);
    wait(1.05);
    back();
    EXPECT_EQ(incoming_scene(), "LevelScreen");
    EXPECT_EQ(runner().director().transition()->transition.kind, engine::TransitionKind::Fade);
}

TEST_F(OvenViewTest, moving_the_pizza_switches_input_off_for_a_second) {
    open_stage();
    open_door();
    wait(1.05);
    tap(pizza_outside.x, pizza_outside.y);
    // The frame of the touch, from which the second without input is counted.
    const unsigned moved = now() - 1;
    EXPECT_FALSE(input_on());
    clear_records();
    until(moved, 0.9);
    tap(door.x, door.y);
    // The oven moves to tag 2 as soon as the pizza is tapped. Had the tap during the move come
    // through and started the baking, the tag would be 3.
    EXPECT_EQ(oven->getTag(), 2) << "a tap while the pizza moves does nothing";
    EXPECT_TRUE(sounds().empty());
    until(moved, 1.02);
    EXPECT_TRUE(input_on());
}

TEST_F(OvenViewTest, a_tap_on_the_pizza_inside_the_active_oven_acts_on_the_oven) {
    open_stage();
    open_door();
    wait(1.05);
    put_pizza_in();
    clear_records();
    // The pizza lies over the oven here, so both are under the finger. The oven is the active one
    // at tag 2, and its step has to run.
    tap(pizza_in_oven.x, pizza_in_oven.y);
    EXPECT_EQ(oven->getTag(), 3) << "baking starts";
    EXPECT_EQ(pizza->getTag(), 1);
    EXPECT_EQ(played("click.mp3"), 1);
    wait(17.05);
    tap(pizza_in_oven.x, pizza_in_oven.y);
    EXPECT_EQ(pizza->getTag(), 2) << "the baked oven opens; the pizza stays in";
    wait(1.05);
    // This tap also makes the pizza active (opacity 255, tag 2). It must not act on that same
    // touch, or one tap would open the door and take the pizza out at once.
    expect_pizza_at(pizza_in_oven, kind_in_oven, "still in the oven");
}

TEST_F(OvenViewTest, the_pizza_and_the_finished_oven_ignore_taps_when_inactive) {
    open_stage();
    // The pizza is still at opacity 254, since opening the door is what makes it active.
    tap(pizza_outside.x, pizza_outside.y);
    wait(1.05);
    EXPECT_TRUE(sounds().empty()) << "the pizza waits for the door";
    expect_pizza_at(pizza_outside, kind_outside, "before the door opens");

    bake_and_take_out();
    wait(1.05);
    // With the door closed, oven and pizza both stay at 254, so the repeated taps below have
    // nothing left to start.
    tap(door.x, door.y); // closes the door
    wait(1.05);
    clear_records();
    tap(door.x, door.y);
    tap(pizza_outside.x, pizza_outside.y);
    wait(1.05);
    EXPECT_TRUE(sounds().empty());
    expect_near(glass->getPosition(), glass_closed, "door");
    EXPECT_EQ(scene(), "Oven_view");
}

// ---------------------------------------------------------------- hints

TEST_F(OvenViewTest, the_hand_prompts_each_step_at_its_place_and_time) {
    open_stage();
    // State 1 from the build: shown after a second, pulsing 0.4 → 0.3 → 0.4 at the oven door.
    until(built, 1.02);
    EXPECT_TRUE(hand->isVisible());
    until(built, 1.5);
    // The pulse takes a second: it starts at 0.4 when the hand appears at 1 s, is smallest at 1.5
    // s and is back at 0.4 at 2 s.
    EXPECT_NEAR(hand->getScale(), 0.3f, 0.01f);
    until(built, 2.0);
    EXPECT_NEAR(hand->getScale(), 0.4f, 0.01f);
    EXPECT_EQ(hand->getPosition(), hint_places[0]);

    struct Prompt {
        const char* after;
        int state;
        // Seconds from the tap to the prompt. It is 1 for the moves and 17 for the baking, which
        // is when input returns.
        float shown_after;
    };
    // Pins the moment to within 0.05 s on either side: still hidden just before, visible just
    // after. The place is checked once the hand shows, as nobody can see where it is before that.
    const auto expect_prompt = [&](unsigned since, const Prompt& p) {
        EXPECT_FALSE(hand->isVisible()) << p.after << ": hidden at once";
        until(since, p.shown_after - 0.05);
        EXPECT_FALSE(hand->isVisible()) << p.after;
        until(since, p.shown_after + 0.05);
        EXPECT_TRUE(hand->isVisible()) << p.after;
        EXPECT_EQ(hand->getPosition(), hint_places[p.state - 1]) << p.after;
    };
    open_door();
    expect_prompt(now() - 1, {"the door opens", 2, 1});
    // The check above ended 1.05 s after the door was tapped, so the slide is over and the pizza
    // can be tapped without another wait. The later steps rely on this too.
    tap(pizza_outside.x, pizza_outside.y);
    expect_prompt(now() - 1, {"the pizza goes in", 3, 1});
    tap_to_bake();
    expect_prompt(baking_started, {"baking starts", 4, 17});
    open_baked_oven();
    expect_prompt(now() - 1, {"the baked oven opens", 5, 1});
    take_pizza_out();
    wait(5);
    EXPECT_FALSE(hand->isVisible()) << "after the pizza is out the hand stays hidden";
}

TEST_F(OvenViewTest, a_quick_take_out_keeps_the_hand_hidden) {
    open_stage();
    open_door();
    wait(1.05);
    put_pizza_in();
    start_baking();
    open_baked_oven();
    // The prompt for state 5 is due a second after the oven opens. Taking the pizza out at 0.3 s
    // must stop it, and the 3 s that follow run well past the time it would have appeared.
    wait(0.3); // before the prompt to take the pizza out appears
    take_pizza_out();
    wait(3);
    EXPECT_FALSE(hand->isVisible());
}

// ---------------------------------------------------------------- completion

TEST_F(OvenViewTest, a_second_after_the_pizza_is_out_the_bursts_play_and_next_pulses) {
    open_stage();
    bake_and_take_out();
    clear_records();
    until(taken_out, 0.95);
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(has_sprite("ToolComParti.plist"));
    until(taken_out, 1.02);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Particle_sound.mp3"});
    const SpriteInfo tool = sprite("ToolComParti.plist");
    EXPECT_EQ(tool.position, pizza_outside);
    EXPECT_EQ(tool.z, 100);
    // The Next button grows from 0 to 0.9 in half a second, then pulses 1.0, 0.9, ... for ever.
    until(taken_out, 1.5);
    EXPECT_NEAR(next->getScale(), 0.9f, 0.01f);
    // One second of waiting, half a second to grow to 0.9 and half a second to reach 1.0 put the
    // first peak at 2 s.
    until(taken_out, 2.02);
    EXPECT_NEAR(next->getScale(), 1.0f, 0.01f);
    // Comparing the whole list checks the order as well, and that each sound plays once. The taps
    // do not show up because the records were cleared after the last one.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Particle_sound.mp3", "done.mp3"}));
    const SpriteInfo complete = sprite("LevelComplete.plist");
    EXPECT_EQ(complete.position, Vec2(512, 384));
    EXPECT_EQ(complete.z, 100);
    // From 1.5 s on the scale changes direction every half second, so it is 0.9 at 1.5, 2.5, 3.5
    // and so on. 10.5 s falls on such a low point and shows that the pulse keeps running.
    until(taken_out, 10.5);
    EXPECT_NEAR(next->getScale(), 0.9f, 0.01f);
    EXPECT_EQ(scene(), "Oven_view");
}

TEST_F(OvenViewTest, a_touch_that_hits_nothing_still_runs_the_next_test) {
    open_stage();
    // Five points off is enough to miss a button of no size; a tap on the exact centre would still
    // hit that point.
    tap(next_place.x + 5, next_place.y + 5);
    EXPECT_FALSE(in_transition()) << "Next is a single point while at scale 0";

    bake_and_take_out();
    // Long enough for the pizza to land and for Next to grow, as it starts at 1 s and has reached
    // 1.0 at 2 s.
    wait(2.05);
    tap(door.x, door.y); // the oven closes and is out of play
    wait(1.05);
    // With both oven and pizza at 254 the touch below cannot start a step of theirs, which is the
    // situation this test is about.
    ASSERT_EQ(oven->getOpacity(), 254);
    clear_records();
    tap(next_place.x + 30, next_place.y - 30);
    EXPECT_TRUE(sounds().empty()) << "nothing active was hit";
    EXPECT_EQ(incoming_scene(), "LevelScreen");
}

// ---------------------------------------------------------------- the picture the child keeps

// ---------------------------------------------------------------- the art

/// The pixel of `image`, shown centred at `place` at scale 1, that holds the scene point (x, y); null
/// off the image.
const uint8_t* pixel_at(const Pixels& image, Vec2 place, float x, float y) {
    // The left edge lies half a width left of the centre. For an image 100 wide at x 523 it is
    // 473, so x 473.5 gives column 0. floor keeps points just left of the edge at -1, where a
    // plain cast would make them column 0.
    const int u = int(std::floor(x - (place.x - static_cast<float>(image.w) / 2.0f)));
    // Image rows count downwards while scene y grows upwards, so the row is the distance below the
    // top edge.
    const int v = int(std::floor((place.y + static_cast<float>(image.h) / 2.0f) - y));
    return image.inside(u, v) ? image.at(u, v) : nullptr;
}

// Every pizza shape with every variant of every topping, at its place in the oven: each pixel that
// shows lies over the oven's dark chamber (not its steel rim or red body) and under the clear pane of
// the closed door (not its frame or handle, not beside it).
TEST(OvenArtTest, every_pizza_and_topping_in_the_oven_sits_inside_the_chamber_under_the_glass) {
    const std::string assets = PIZZA_ASSET_DIR;
    const Pixels oven = load_pixels(assets + "/oven_1.png");
    const Pixels glass = load_pixels(assets + "/oven_glass.png");
    ASSERT_GT(oven.w, 0);
    ASSERT_GT(glass.w, 0);
    // Judges by colour: the pixel must be opaque and its brightest channel below 155. Off the
    // image pixel_at gives null, which counts as not over the chamber.
    const auto over_chamber = [&](float x, float y) {
        const uint8_t* px = pixel_at(oven, oven_place, x, y);
        // The cavity, its coils and rails are dark; the rim is light steel and the body bright red.
        return px && px[3] == 255 && std::max({px[0], px[1], px[2]}) < 155;
    };
    // The pane is the partly see-through part of the image, alpha 1 to 139. Alpha 0 is beside the
    // door and also fails.
    const auto under_pane = [&](float x, float y) {
        const uint8_t* px = pixel_at(glass, glass_closed, x, y);
        return px && px[3] > 0 && px[3] < 140; // the frame and the handle are opaque
    };
    // A fatal check inside a lambda ends that call alone, so an image that cannot be loaded is
    // reported and the loops go on to the next.
    const auto check = [&](const std::string& name, Vec2 place) {
        const Pixels layer = load_pixels(assets + "/" + name);
        ASSERT_GT(layer.w, 0) << name;
        int outside = 0;
        Vec2 first;
        for (int v = 0; v < layer.h; ++v) {
            for (int u = 0; u < layer.w; ++u) {
                if (layer.at(u, v)[3] == 0) {
                    continue;
                }
                // The inverse of pixel_at, with half a pixel added to aim at the pixel's centre.
                // For a layer 100 wide at x 595, column 0 gives 595 - 50 + 0.5 = 545.5; without
                // the half, points would fall on pixel borders.
                const float x = place.x - static_cast<float>(layer.w) / 2.0f + static_cast<float>(u) + 0.5f;
                const float y = place.y + static_cast<float>(layer.h) / 2.0f - static_cast<float>(v) - 0.5f;
                if (!over_chamber(x, y) || !under_pane(x, y)) {
                    // Counts every stray pixel but remembers the first one, since outside++ yields
                    // the old count and that is 0 just once.
                    first = outside++ == 0 ? Vec2(x, y) : first;
                }
            }
        }
        EXPECT_EQ(outside, 0) << name << " shows outside the chamber or the pane, first at (" << first.x
                              << ", " << first.y << ")";
    };
    // Seven shapes, each with itself and 8 kinds of 6 variants, make 7 * 49 = 343 images. Kind 10
    // is left out because it never goes into the oven.
    for (int pizza_no = 1; pizza_no <= 7; ++pizza_no) {
        check("pizza_deco_" + std::to_string(pizza_no) + ".png", pizza_in_oven);
        for (int kind = 2; kind <= 9; ++kind) {
            for (int variant = 1; variant <= 6; ++variant) {
                check(decoration_file(pizza_no, kind, variant), kind_in_oven[kind - 2]);
            }
        }
    }
}

// Plays the stage with rendering on and the picture keeper attached. The paths it reports land in
// saved, which stays empty when a picture could not be written.
class BakedPizzaPictureTest : public OvenViewTest {
protected:
    void SetUp() override {
        OvenViewTest::SetUp();
        // Set here, before open_stage launches the game, because the picture is made from rendered
        // pixels.
        options.render = true;
        options.drawOnlyForScreenshots = true;
        folder = data_dir + "/pictures";
    }
    /// Opens the stage with the picture keeper of the desktop program.
    void open_keeping_pictures(int pizza_no) {
        open_stage(pizza_no);
        // Attached after the stage is open and well before the pizza comes out, which is when the
        // picture is taken.
        keep_pictures_in(runner(), folder, [this](const std::string& path) { saved.push_back(path); });
    }
    /// In a child process: the disk fills up while the picture is written (no file may grow past
    /// 4 KiB). True when the failure is logged, leaves nothing in the folder and the stage celebrates.
    bool write_fails_half_way() {
        // Sets the hard limit too, which an ordinary process cannot raise again. That is why this
        // must run in a child and never in the test process itself.
        const rlimit small{4096, 4096};
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending the process
        setrlimit(RLIMIT_FSIZE, &small);
        // Runs past the picture at 1 s and the second sound at 2 s, so both the failed write and
        // the celebration are over.
        until(taken_out, 2.5);
        const std::vector<std::string> lines = log_lines();
        const bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.starts_with("picture: cannot write");
        });
        const bool nothing_left = std::filesystem::is_empty(folder);
        const bool celebrated = played("Particle_sound.mp3") == 1 && played("done.mp3") == 1;
        // The parent sees nothing of the child but its exit code and its stderr. The death test
        // matches this line, so its wording has to agree with the pattern there.
        std::fprintf(stderr, "logged=%d nothing_left=%d saved=%zu celebrated=%d\n", logged, nothing_left,
                     saved.size(), celebrated);
        return logged && nothing_left && saved.empty() && celebrated;
    }
    std::string folder;
    std::vector<std::string> saved;
};

TEST_F(BakedPizzaPictureTest, the_baked_pizza_is_saved_with_its_toppings_cropped_on_transparency) {
    const std::string assets = PIZZA_ASSET_DIR;
    if (!std::filesystem::exists(assets + "/pizza_deco_3.png")) {
        GTEST_SKIP() << "the decorated pizzas are not drawn yet";
    }
    // Mixed variants, so that a picture drawn from the defaults would not match. The last value is
    // for kind 10, which is not part of the picture.
    const int chosen[9] = {2, 3, 4, 5, 6, 1, 2, 3, 4};
    for (int i = 0; i < 9; ++i) {
        *variants[i] = chosen[i];
    }
    open_keeping_pictures(3);
    bake_and_take_out();
    until(taken_out, 0.95);
    EXPECT_TRUE(saved.empty()) << "the picture is taken once the pizza is out";
    until(taken_out, 1.05);
    ASSERT_EQ(saved.size(), 1u);
    const std::filesystem::path file = saved.front();
    EXPECT_EQ(file.parent_path(), std::filesystem::path(folder));
    EXPECT_TRUE(std::regex_match(file.filename().string(),
                                 std::regex(R"(pizza-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.png)")))
        << file;
    const Pixels picture = load_pixels(file.string());

    // What the picture should hold: the pizza and kinds 2..9 (not the board under it) as placed
    // outside the oven, drawn from the 2x set at two pixels a point: each image's top-left corner
    // in scene pixels at that size (y up).
    struct Layer {
        Pixels image;
        Vec2 top_left;
    };
    std::vector<Layer> layers;
    const auto add_layer = [&](const std::string& name, Vec2 place) {
        Pixels image = load_pixels(assets + "/2x/" + name);
        // Scene points are doubled but the image is not, as the 2x image already has two pixels a
        // point. At x 529 an image 600 wide starts at 2 * 529 - 300 = 758.
        layers.push_back({image,
                          {2 * place.x - static_cast<float>(image.w) / 2.0f,
                           2 * place.y + static_cast<float>(image.h) / 2.0f}});
    };
    add_layer("pizza_deco_3.png", pizza_outside);
    for (int kind = 2; kind <= 9; ++kind) {
        add_layer(decoration_file(3, kind, chosen[kind - 2]), kind_outside[kind - 2]);
    }
    // The smallest box of scene pixels that any layer covers: the picture's size and place.
    int left = 1 << 20, right = -(1 << 20), top = -(1 << 20), bottom = 1 << 20;
    const auto covered = [&](int x, int y, const Layer& l) {
        const int u = x - int(l.top_left.x), v = int(l.top_left.y) - y;
        return l.image.inside(u, v) ? l.image.at(u, v) : nullptr;
    };
    for (const Layer& l : layers) {
        for (int v = 0; v < l.image.h; ++v) {
            for (int u = 0; u < l.image.w; ++u) {
                if (l.image.at(u, v)[3] > 0) {
                    left = std::min(left, int(l.top_left.x) + u);
                    right = std::max(right, int(l.top_left.x) + u);
                    top = std::max(top, int(l.top_left.y) - v);
                    bottom = std::min(bottom, int(l.top_left.y) - v);
                }
            }
        }
    }
    // Both ends belong to the box, hence the + 1: columns 10 to 14 are 5 wide.
    EXPECT_EQ(picture.w, right - left + 1) << "cropped to the pizza";
    EXPECT_EQ(picture.h, top - bottom + 1) << "cropped to the pizza";
    ASSERT_GE(picture.w, 512) << "sharp enough to print";

    // Clear where nothing is, and each topping's own colour inside the parts where it lies on top
    // (edges blend with what is under them).
    const auto topmost_at = [&](int x, int y) {
        // Goes from the bottom layer up and lets each visible pixel replace the result. An opaque
        // topping over a soft edge therefore gives its own index, and a soft edge over an opaque
        // layer gives -2.
        int found = -1;
        for (std::size_t n = 0; n < layers.size(); ++n) {
            if (const uint8_t* px = covered(x, y, layers[n]); px && px[3] > 0) {
                found = px[3] == 255 ? int(n) : -2;
            }
        }
        return found; // -1 nothing, -2 a see-through edge on top
    };
    int clear_wrong = 0, clear_places = 0;
    std::vector<int> on_top(layers.size(), 0), matching(layers.size(), 0);
    // Limited to the smaller of the actual and the expected size, so a picture of the wrong size
    // fails the checks above without being read outside its pixels.
    for (int j = 0; j < std::min(picture.h, top - bottom + 1); ++j) {
        for (int i = 0; i < std::min(picture.w, right - left + 1); ++i) {
            // Turns column i and row j of the picture into a scene pixel: row 0 is at top and y
            // falls with each row.
            const int x = left + i, y = top - j;
            const int topmost = topmost_at(x, y);
            const uint8_t* got = picture.at(i, j);
            // Two groups are judged: places nothing covers, and places inside a topping, where the
            // four neighbours have the same layer on top. The bare pizza (0), soft edges (-2) and
            // topping borders are passed over.
            if (topmost == -1) {
                ++clear_places;
                clear_wrong += got[3] != 0;
            } else if (topmost > 0 && topmost_at(x - 1, y) == topmost && topmost_at(x + 1, y) == topmost &&
                       topmost_at(x, y - 1) == topmost && topmost_at(x, y + 1) == topmost) {
                const auto layer = static_cast<std::size_t>(topmost);
                const uint8_t* want = covered(x, y, layers[layer]);
                ++on_top[layer];
                // A difference of 4 in a colour channel is allowed for rounding in rendering, but
                // the pixel has to be fully opaque.
                const bool same = std::abs(got[0] - want[0]) <= 4 && std::abs(got[1] - want[1]) <= 4 &&
                                  std::abs(got[2] - want[2]) <= 4 && got[3] == 255;
                matching[layer] += same;
            }
        }
    }
    EXPECT_GT(clear_places, 4000) << "the pizza's shape leaves its corners clear";
    EXPECT_LE(clear_wrong, clear_places / 100) << "transparent around the pizza";
    // Starts at 1 to leave the pizza out; layer 1 is kind 2, so the kind is n + 1.
    for (std::size_t n = 1; n < layers.size(); ++n) {
        const int kind = int(n) + 1;
        // Without this a topping hidden under the others would pass the next check with 0 of 0
        // matching.
        EXPECT_GT(on_top[n], 0) << "kind " << kind << " shows on the pizza";
        EXPECT_GE(matching[n], on_top[n] * 95 / 100) << "kind " << kind << " is in the picture";
    }
}

TEST_F(BakedPizzaPictureTest, a_picture_that_cannot_be_saved_is_logged_and_the_stage_goes_on) {
    open_stage(3);
    // The folder cannot be made: a file stands where it should go.
    std::ofstream(data_dir + "/taken") << "x";
    // A folder cannot be created below a plain file, so the keeper fails before it has a picture
    // to write.
    folder = data_dir + "/taken/pictures";
    keep_pictures_in(runner(), folder, [this](const std::string& path) { saved.push_back(path); });
    bake_and_take_out();
    until(taken_out, 2.5);
    EXPECT_TRUE(saved.empty());
    const std::vector<std::string> lines = log_lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.starts_with("picture: cannot make the folder"); }),
        1);
    EXPECT_EQ(played("Particle_sound.mp3"), 1) << "the celebration goes on";
    EXPECT_EQ(played("done.mp3"), 1);
    // The way on must still work after the failure, so Next is tapped and has to lead to the map.
    tap(next_place.x, next_place.y);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
}

TEST_F(BakedPizzaPictureTest, a_picture_whose_writing_fails_half_way_leaves_no_file) {
    // In this style the child is the test program started anew, which runs this test again from
    // the top up to the death test. It avoids forking a process that may have several threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    open_keeping_pictures(3);
    bake_and_take_out();
    // Stops just before the picture is taken at 1 s, so the size limit is in force in the child
    // before the writing starts.
    until(taken_out, 0.9);
    // The statement runs in the child alone. _Exit ends it at once with the result as its code,
    // without the usual clean-up at exit.
    EXPECT_EXIT(std::_Exit(write_fails_half_way() ? 0 : 1), ::testing::ExitedWithCode(0),
                "logged=1 nothing_left=1 saved=0 celebrated=1");
}

// ---------------------------------------------------------------- where the pictures go

TEST(PicturesFolderTest, a_chosen_folder_wins_and_headless_runs_save_only_there) {
    // The second argument is the --no-pictures switch and the third says the run is headless. An
    // empty result means that no picture is kept.
    EXPECT_EQ(pictures_folder("/tmp/chosen", false, false), "/tmp/chosen");
    EXPECT_EQ(pictures_folder("/tmp/chosen", false, true), "/tmp/chosen");
    EXPECT_EQ(pictures_folder("", false, true), "") << "headless: nowhere unless asked";
    EXPECT_EQ(pictures_folder("", true, false), "") << "--no-pictures";
}

struct DesktopCase {
    const char* name;
    const char* user_dirs; ///< the user's XDG user-dirs.dirs, null for none
    const char* folder;    ///< where the desktop program keeps its pictures; $HOME for the home folder
};
class DesktopPicturesTest : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopPicturesTest, the_desktop_keeps_pictures_in_the_users_pictures_folder_else_at_home) {
    const DesktopCase& c = GetParam();
    // The case's name is part of the path, so each case has a home of its own, and remove_all
    // clears what an interrupted run may have left.
    const std::string home = ::testing::TempDir() + "pizza-home-" + c.name;
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home + "/.config");
    // With null no file is written, which is a different case from a file that lacks the pictures
    // entry.
    if (c.user_dirs) {
        std::ofstream(home + "/.config/user-dirs.dirs") << c.user_dirs;
    }
    std::string expected = c.folder;
    if (expected.starts_with("$HOME")) {
        // "$HOME" is five characters long, so substr(5) keeps the rest: "$HOME/Bilder/Pizza
        // Kitchen" becomes the test home followed by "/Bilder/Pizza Kitchen".
        expected = home + expected.substr(5);
    }
    // A child of its own: GLib reads the folders once per process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The environment is changed in the child, so the test process keeps its own HOME. The empty
    // pattern accepts any stderr; the folder printed there helps when the exit code is not 0.
    EXPECT_EXIT(
        {
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
            const std::string got = pictures_folder("", false, false);
            std::fprintf(stderr, "%s\n", got.c_str());
            std::_Exit(got == expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << "expected " << expected;
    std::filesystem::remove_all(home);
}

// A relative HOME is no home: GLib would build the pictures folder on it, in the current folder.
TEST(DesktopPicturesHomeTest, a_relative_home_leaves_the_pictures_in_the_accounts_home) {
    const std::string config = ::testing::TempDir() + "pizza-relative-home";
    std::filesystem::create_directories(config);
    // Names a pictures folder below $HOME, which with HOME set to "kid" would come out as a path
    // relative to the current folder. The expected result therefore has no "Bilder" in it.
    std::ofstream(config + "/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // Reads the home from the user database, which does not depend on HOME. The record belongs to
    // the C library and later calls may overwrite it, so the path is copied into a string.
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string expected = std::string(account->pw_dir) + "/Pizza Kitchen";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("HOME", "kid", 1);
            setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            const std::string got = pictures_folder("", false, false);
            std::fprintf(stderr, "%s\n", got.c_str());
            std::_Exit(got == expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << "expected " << expected;
    std::filesystem::remove_all(config);
}

// The $HOME in the second field goes into the file as it stands and is expanded by whoever reads
// it; the one in the third field is replaced by the test. Each case's name becomes part of the
// test's name, so it must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Folders, DesktopPicturesTest,
    ::testing::Values(DesktopCase{"pictures_folder_in_home", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                                  "$HOME/Bilder/Pizza Kitchen"},
                      DesktopCase{"pictures_folder_elsewhere",
                                  "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/srv/photos\"\n",
                                  "/srv/photos/Pizza Kitchen"},
                      DesktopCase{"no_pictures_folder_set", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n",
                                  "$HOME/Pizza Kitchen"},
                      DesktopCase{"no_user_dirs_file", nullptr, "$HOME/Pizza Kitchen"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
