// Stage 3, vegetable cutting: the table's layout, the pick sequences of the knife ingredients, the
// cheese and the egg, the knife drag and the cut on first contact, every cut's frame list and time
// per frame, the hint, input gating, the completion with its timings and the progress rule.

#include "engine/director/director.h"
#include "shell/game_state.h"
#include "stage_test_support.h"
#include "stages/Cutting_view.h"
#include "stages/Setting_Playarea.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// Bowl k is at index k - 1. The five bowls share one image, so open_stage() tells them apart by
// these exact places.
constexpr Vec2 bowl_places[5] = {{451, 522}, {605, 522}, {757, 522}, {910, 522}, {527, 474}};
// Where pick() touches items 1 to 5. They differ slightly from the bowls' places, so the two
// tables cannot stand in for each other.
constexpr Vec2 item_places[5] = {{450, 533}, {605, 522}, {756, 525}, {913, 520}, {536, 476}};
constexpr Vec2 egg_tray_place{678, 460};
constexpr Vec2 small_bowl_place{177, 210};
constexpr Vec2 knife_place{141, 125};
constexpr Vec2 grater_place{54, 179};
// Picked knife ingredients end their journey here, and prepare() drags the knife to the same point
// to cut them.
constexpr Vec2 cutting_place{511, 141};
// The stop halfway: a picked item rests here before it goes on to the cutting place.
constexpr Vec2 table_edge{863, 153};
constexpr Vec2 nowhere{300, 400}; // on the table, away from every item and tool

// Numbers 1 to 5 are also the numbers of the bowls and of the Boul_item images; the egg, 6, has a
// tray instead. Arrays use n - 1.
constexpr int tomato = 1, red_chili = 2, green_chili = 3, cheese = 4, onion = 5, egg = 6;

// What the stage shows of an ingredient once it is cut, grated or cracked, and where that ends up.
struct Prepared {
    const char* image; // the result sprite's first frame
    Vec2 final_place;
};
// In ingredient order. The egg starts with picture 8 because its pictures 1 to 7 play on the whole
// egg's sprite, not on the result.
constexpr Prepared prepared[6] = {
    {"tomato_anim_1.png", {340, 171}},      {"red_chili_anim_1.png", {432, 194}},
    {"Green_chili_anim_1.png", {365, 100}}, {"Cheese_anim_1.png", {572, 86}},
    {"Oniun_anim_1.png", {505, 73}},        {"Egg_anim_8.png", {543, 205}},
};

// True for the four that wait for a knife drag; the cheese and the egg go on without input.
bool uses_knife(int n) {
    return n == tomato || n == red_chili || n == green_chili || n == onion;
}

// Opens the stage and plays it by touches. Nodes are looked up once, in open_stage(), and kept as
// pointers, because animations change the image names that the lookup goes by. Times are counted
// from a frame number: pick() returns the frame of the touch and until() runs the game to a number
// of seconds after it. Checks stand about 0.05 s, or three frames, either side of a change.
class CuttingViewTest : public StageTest {
protected:
    /// Launches and opens stage 3 as the level map does (pizza_levels = 3).
    void open_stage(int saved_level = 3) {
        // The saved keys are in place before the launch, so the game starts with them.
        preset_key("temp", 1);
        preset_key("pizza_level", saved_level);
        launch();
        wait(0.1);
        // Stays 3 whatever saved_level is, so a test can replay stage 3 with later stages already
        // reached.
        pizza_levels = 3;
        runner().director().replaceScene(Cutting_view::createScene());
        frames(2);
        // A failed ASSERT returns from the function it is in, which therefore has to return void.
        ASSERT_EQ(scene(), "Cutting_view");
        // Six sprites use this image, the five bowls and the small bowl. One that is not at its
        // expected place leaves its pointer null, which the asserts below catch.
        for (const SpriteInfo& s : sprites("Boul.png")) {
            for (int k = 1; k <= 5; ++k) {
                if (s.position == bowl_places[k - 1]) {
                    bowls[k - 1] = s.node;
                }
            }
            if (s.position == small_bowl_place) {
                small_bowl = s.node;
            }
        }
        // Found by first picture, which works only before an animation has run.
        for (int n = 1; n <= 6; ++n) {
            results[n - 1] = sprite(prepared[n - 1].image).node;
            ASSERT_NE(results[n - 1], nullptr);
        }
        for (int k = 1; k <= 5; ++k) {
            items[k - 1] = sprite("Boul_item_" + std::to_string(k) + ".png").node;
            ASSERT_NE(bowls[k - 1], nullptr);
        }
        // The egg itself. Its tray is Boul_item_6.png, which keeps its image, so tests look it up
        // by name.
        egg_sprite = sprite("Boul_item_7.png").node;
        knife = sprite("knife.png").node;
        grater = sprite("kh.png").node;
        hand = sprite("hand.png").node;
        ASSERT_NE(small_bowl, nullptr);
        // Forgets what was recorded during the launch and the scene change, so tests see the
        // sounds and logs of their own actions.
        clear_records();
    }

    /// Touches ingredient n where it waits (bowl item 1..5, the egg tray for 6); returns the frame.
    unsigned pick(int n) {
        // item_places has no entry for the egg, so the tray is touched instead.
        const Vec2 at = n == egg ? egg_tray_place : item_places[n - 1];
        // Taken before the touch goes down, so the times measured from it include the handling of
        // the touch.
        const unsigned start = now();
        down(at.x, at.y);
        frames(1);
        up(at.x, at.y);
        return start;
    }
    /// One drag of the knife from its place towards `to`; returns the frame of the last move.
    void knife_drag(Vec2 to) {
        // The knife may not be at its first place: a cut brings it back 8 to the right, and a
        // missed drag leaves it where the finger lifted.
        const Vec2 from = knife->getPosition();
        down(from.x, from.y);
        frames(1);
        // Ten equal steps, one a frame; at i = 10, t is 1 and the move lands on the target. If the
        // knife meets the ingredient on an earlier step, the remaining moves are not delivered.
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10.0f;
            move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            frames(1);
        }
        up(to.x, to.y);
        frames(1);
    }
    /// Picks, waits, cuts if it needs the knife, and waits for input to come back.
    void prepare(int n) {
        // For a knife ingredient input comes back 5 s after the pick, and again 6 s after the cut.
        // The others need no cut and keep input off for the whole 11 s.
        const unsigned start = pick(n);
        if (uses_knife(n)) {
            until(start, 5.05);
            knife_drag(cutting_place);
            wait(6.05);
        } else {
            until(start, 11.05);
        }
    }
    // Finishes one ingredient before it picks the next; an overlapping pick would leave the
    // earlier one uncut.
    void prepare_all(std::initializer_list<int> order) {
        for (int n : order) {
            prepare(n);
        }
    }

    // These accessors take the ingredient's number from 1 and subtract 1 for the array.
    engine::Node* item(int k) const { return items[k - 1]; }
    engine::Node* bowl(int k) const { return bowls[k - 1]; }
    engine::Node* result(int n) const { return results[n - 1]; }
    Setting_Playarea* panel() const { return setting_panel_c; }

    engine::Node* bowls[5] = {};
    engine::Node* items[5] = {};
    engine::Node* results[6] = {};
    engine::Node* small_bowl = nullptr;
    engine::Node* egg_sprite = nullptr;
    engine::Node* knife = nullptr;
    engine::Node* grater = nullptr;
    engine::Node* hand = nullptr;
};

// ---------------------------------------------------------------- the table

struct LayoutRow {
    const char* image;
    Vec2 position;
    int z;
    float scale;
    bool visible;
};

// Compares the table right after opening, before any touch. The result sprites are there from the
// start but hidden.
TEST_F(CuttingViewTest, every_sprite_starts_at_its_place) {
    open_stage();
    const LayoutRow rows[] = {
        {"Cutting_bg.jpg", {512, 384}, 0, 1.0f, true},
        {"Boul_item_1.png", {450, 533}, 0, 1.0f, true},
        {"Boul_item_2.png", {605, 522}, 0, 1.0f, true},
        {"Boul_item_3.png", {756, 525}, 0, 1.0f, true},
        {"Boul_item_4.png", {913, 520}, 0, 1.0f, true},
        {"Boul_item_5.png", {536, 476}, 0, 1.0f, true},
        {"tomato_anim_1.png", {511, 141}, 0, 0.5f, false},
        {"red_chili_anim_1.png", {511, 141}, 0, 0.5f, false},
        {"Green_chili_anim_1.png", {511, 141}, 0, 0.5f, false},
        {"Oniun_anim_1.png", {511, 141}, 0, 0.4f, false},
        {"Cheese_anim_1.png", {561, 141}, 0, 0.3f, false},
        {"Egg_anim_8.png", {628, 118}, 45, 0.7f, false},
        {"Boul_item_6.png", {678, 460}, 0, 0.5f, true},
        {"Boul_item_7.png", {671, 461}, 0, 0.5f, true},
        {"knife.png", {141, 125}, 30, 0.3f, true},
        {"kh.png", {54, 179}, 31, 0.3f, true},
        {"hand.png", {324, 331}, 1000, 0.4f, false},
    };
    for (const LayoutRow& row : rows) {
        SCOPED_TRACE(row.image);
        const SpriteInfo s = sprite(row.image);
        EXPECT_EQ(s.position, row.position);
        EXPECT_EQ(s.z, row.z);
        EXPECT_FLOAT_EQ(s.scaleX, row.scale);
        EXPECT_EQ(s.visible, row.visible);
        EXPECT_EQ(s.opacity, 255);
    }
    // The bowls share an image name, so they are checked through their pointers.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_FLOAT_EQ(bowl(k)->getScale(), 0.9f);
        EXPECT_EQ(bowl(k)->getLocalZOrder(), 0);
    }
    EXPECT_FLOAT_EQ(small_bowl->getScale(), 0.7f);
    EXPECT_EQ(small_bowl->getLocalZOrder(), 40);
    // Each bowl item lies over its bowl: same z, added later.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_GT(item(k)->arrivalOrder(), bowl(k)->arrivalOrder());
    }
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getPosition(), Vec2(-20, 600));
    EXPECT_EQ(panel()->getLocalZOrder(), 100);
    EXPECT_EQ(setting_panel_open_mode, 3);
}

// ---------------------------------------------------------------- picking

TEST_F(CuttingViewTest, a_knife_ingredient_travels_to_the_cutting_place_and_its_bowl_leaves) {
    open_stage();
    const unsigned start = pick(tomato);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click.mp3"});
    // The drop from 255 to 254 marks an item as picked; later tests read it to see which of two
    // items was taken.
    EXPECT_EQ(item(tomato)->getOpacity(), 254);
    // Both are raised over the rest of the table, the item one above the bowl, so it stays on top
    // of it while they travel.
    EXPECT_EQ(bowl(tomato)->getLocalZOrder(), 20);
    EXPECT_EQ(item(tomato)->getLocalZOrder(), 21);
    EXPECT_FALSE(input_on());

    // Both reach the edge at about 2 s. The item rests until about 2.5 s and is at the cutting
    // place by 4 s, while the bowl goes on to x = 1100 by 4.5 s.
    until(start, 2.1);
    expect_near(item(tomato)->getPosition(), table_edge, "item at the table's edge");
    expect_near(bowl(tomato)->getPosition(), {865, 140}, "bowl at the table's edge");
    until(start, 2.45);
    expect_near(item(tomato)->getPosition(), table_edge, "item still waiting");
    until(start, 4.05);
    expect_near(item(tomato)->getPosition(), cutting_place, "item at the cutting place");
    EXPECT_LT(bowl(tomato)->getPosition().x, 1100);
    until(start, 4.55);
    expect_near(bowl(tomato)->getPosition(), {1100, 140}, "bowl off the table");

    // Input and the hint switch together at 5 s, so they are checked just before and just after.
    until(start, 4.95);
    EXPECT_FALSE(input_on());
    EXPECT_FALSE(hand->isVisible());
    until(start, 5.05);
    EXPECT_TRUE(input_on());
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), Vec2(193, 118));
}

TEST_F(CuttingViewTest, the_hint_moves_from_the_knife_to_the_cutting_place_and_repeats) {
    open_stage();
    const unsigned start = pick(red_chili);
    until(start, 5.05);
    ASSERT_TRUE(hand->isVisible());
    EXPECT_FLOAT_EQ(hand->getScale(), 0.4f);
    until(start, 5.45);
    expect_near(hand->getPosition(), {193, 118}, "hand waits by the knife");
    until(start, 5.5 + 1.05); // then moves for 1 s
    expect_near(hand->getPosition(), {561, 119}, "hand at the cutting place");
    until(start, 5.5 + 1 + 0.95);
    expect_near(hand->getPosition(), {561, 119}, "hand waits at the cutting place");
    // Hidden and back at the knife at 2.5 s, then shown again at once for the next round.
    until(start, 5.5 + 1 + 1.05);
    expect_near(hand->getPosition(), {193, 118}, "hand back at the knife");
    // The second round starts at 7.5 s and waits 0.5 s; at 8.5 s the hand is halfway through its 1
    // s move, hence between the two ends.
    until(start, 5 + 2.5 + 0.5 + 0.5);
    EXPECT_GT(hand->getPosition().x, 193);
    EXPECT_LT(hand->getPosition().x, 561);
}

TEST_F(CuttingViewTest, the_lower_numbered_of_two_overlapping_items_is_taken) {
    open_stage();
    // Inside both bowl item 1 and bowl item 5.
    down(493, 505);
    frames(1);
    up(493, 505);
    EXPECT_EQ(item(tomato)->getOpacity(), 254);
    EXPECT_EQ(item(onion)->getOpacity(), 255);
}

TEST_F(CuttingViewTest, the_egg_tray_is_tested_after_the_bowl_items) {
    open_stage();
    // Inside both bowl item 2 and the egg tray.
    down(636, 487);
    frames(1);
    up(636, 487);
    EXPECT_EQ(item(red_chili)->getOpacity(), 254);
    EXPECT_EQ(sprite("Boul_item_6.png").opacity, 255);
}

TEST_F(CuttingViewTest, an_ingredient_picked_once_is_never_picked_again) {
    open_stage();
    const unsigned start = pick(green_chili);
    until(start, 5.05);
    clear_records();
    const Vec2 first = item(green_chili)->getPosition();
    // Its old place and where it waits now.
    for (Vec2 at : {item_places[green_chili - 1], cutting_place}) {
        down(at.x, at.y);
        frames(1);
        up(at.x, at.y);
        frames(1);
    }
    EXPECT_EQ(played("click.mp3"), 0);
    EXPECT_EQ(item(green_chili)->getPosition(), first);
    // A new pick would have switched input off.
    EXPECT_TRUE(input_on());
}

TEST_F(CuttingViewTest, a_touch_on_nothing_is_claimed_and_logged) {
    open_stage();
    down(nowhere.x, nowhere.y);
    frames(1);
    up(nowhere.x, nowhere.y);
    frames(1);
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(logged("X=300,400"));
    // A touch with no ingredient selected must not bring the knife to the finger.
    EXPECT_EQ(knife->getPosition(), knife_place);
}

// ---------------------------------------------------------------- the knife

TEST_F(CuttingViewTest, the_knife_follows_a_drag_only_while_a_knife_ingredient_is_selected) {
    open_stage();
    knife_drag(nowhere); // nothing selected yet
    EXPECT_EQ(knife->getPosition(), knife_place);

    prepare(cheese); // the cheese stays selected after it is grated
    knife_drag(nowhere);
    EXPECT_EQ(knife->getPosition(), knife_place);

    prepare(egg); // so does the egg
    knife_drag(nowhere);
    EXPECT_EQ(knife->getPosition(), knife_place);

    const unsigned start = pick(onion);
    until(start, 5.05);
    // The drag may begin anywhere; the knife jumps to the finger and stays where it is let go.
    down(800, 300);
    frames(1);
    move(820, 320);
    frames(1);
    EXPECT_EQ(knife->getPosition(), Vec2(820, 320));
    EXPECT_EQ(knife->getLocalZOrder(), 150);
    up(820, 320);
    // Half a second without a touch, to show that the knife does not slide back after a miss.
    frames(30);
    EXPECT_EQ(knife->getPosition(), Vec2(820, 320));
    EXPECT_TRUE(input_on());
}

TEST_F(CuttingViewTest, the_knife_cuts_on_the_first_frame_it_touches_the_ingredient) {
    open_stage();
    const unsigned start = pick(tomato);
    until(start, 5.05);
    down(200, 141);
    frames(1);
    move(300, 141); // not yet touching
    // No frame runs between the move and these checks: the touch is handled within move() itself.
    EXPECT_TRUE(input_on());
    EXPECT_EQ(knife->getPosition(), Vec2(300, 141));
    // The knife is wide: a point left of the tomato already makes the boxes meet.
    move(400, 141);
    // On contact the knife leaves the finger at (400, 141) and snaps to a fixed place for
    // chopping; input goes off in the same step.
    EXPECT_FALSE(input_on());
    EXPECT_EQ(knife->getPosition(), Vec2(502, 134));
    EXPECT_TRUE(result(tomato)->isVisible());
    EXPECT_FALSE(item(tomato)->isVisible());
    // The whole tomato is hidden and also put far outside the 1024 by 768 table, while its result
    // takes over at the cutting place.
    EXPECT_EQ(item(tomato)->getPosition(), Vec2(5000, 5000));
    // The rest of the drag is not delivered.
    move(700, 500);
    up(700, 500);
    frames(1);
    EXPECT_EQ(played("Cream_playing.mp3"), 1);
    EXPECT_NE(knife->getPosition(), Vec2(700, 500));
    const unsigned cut = now();
    until(cut, 5.95);
    EXPECT_FALSE(input_on());
    until(cut, 6.05);
    EXPECT_TRUE(input_on());
}

TEST_F(CuttingViewTest, a_hint_stopped_by_a_missed_drag_stays_hidden_until_the_next_pick) {
    open_stage();
    unsigned start = pick(tomato);
    until(start, 5.05);
    ASSERT_TRUE(hand->isVisible());
    knife_drag(nowhere);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0);
    // Longer than two rounds of the hint, so one that was still running would have shown itself.
    wait(8);
    EXPECT_FALSE(hand->isVisible());

    // Cut the tomato after all, then pick the next: the hint comes back 5 s later.
    knife_drag(cutting_place);
    wait(6.05);
    EXPECT_FALSE(hand->isVisible());
    start = pick(onion);
    until(start, 4.95);
    EXPECT_FALSE(hand->isVisible());
    until(start, 5.05);
    EXPECT_TRUE(hand->isVisible());
}

TEST_F(CuttingViewTest, a_knife_cut_chops_returns_the_knife_and_moves_the_result_to_its_place) {
    open_stage();
    const unsigned start = pick(red_chili);
    until(start, 5.05);
    knife_drag(cutting_place);
    // Chopping: the knife goes up and down around (492, 140) for 2.4 s.
    float highest = 0, lowest = 1000;
    // 120 frames are 2 s, which lies within the 2.4 s of chopping.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        highest = std::max(highest, knife->getPosition().y);
        lowest = std::min(lowest, knife->getPosition().y);
    }
    EXPECT_GT(highest, 142);
    EXPECT_LT(lowest, 138);
    wait(0.5);
    expect_near(knife->getPosition(), {492, 140}, "knife after chopping");
    expect_near(result(red_chili)->getPosition(), {521, 141}, "chili slid 10 to the right");
    EXPECT_EQ(result(red_chili)->getLocalZOrder(), 25);
    wait(3.1); // about 5.6 s after the cut
    expect_near(knife->getPosition(), {149, 125}, "knife back, 8 to the right of where it began");
    expect_near(result(red_chili)->getPosition(), prepared[red_chili - 1].final_place, "chili at its place");
}

TEST_F(CuttingViewTest, a_new_pick_while_one_waits_makes_completion_impossible) {
    open_stage();
    unsigned start = pick(tomato);
    until(start, 5.05);
    // Input is on again at 5 s, so a second pick is possible before the first ingredient is cut.
    // The knife then works on the newly selected one alone.
    start = pick(red_chili); // the tomato waits at the cutting place
    until(start, 5.05);
    knife_drag(cutting_place);
    EXPECT_TRUE(result(red_chili)->isVisible());
    EXPECT_FALSE(result(tomato)->isVisible());
    wait(6.05);
    expect_near(item(tomato)->getPosition(), cutting_place, "the tomato still waits");
    EXPECT_TRUE(item(tomato)->isVisible());

    prepare_all({green_chili, cheese, onion, egg});
    // Completion would play its sound after 4.5 s and open the panel after 7.5 s, so 10 s is
    // enough to show that neither happens.
    wait(10);
    EXPECT_EQ(key("pizza_level"), 3);
    EXPECT_EQ(played("done.mp3"), 0);
    EXPECT_FALSE(panel()->is_open());
    // The waiting tomato can no longer be picked, so it is never cut.
    clear_records();
    down(cutting_place.x, cutting_place.y);
    frames(1);
    up(cutting_place.x, cutting_place.y);
    EXPECT_EQ(played("click.mp3"), 0);
    EXPECT_FALSE(result(tomato)->isVisible());
}

// ---------------------------------------------------------------- cheese and egg

TEST_F(CuttingViewTest, the_cheese_is_grated_without_input) {
    open_stage();
    const unsigned start = pick(cheese);
    EXPECT_EQ(item(cheese)->getLocalZOrder(), 35);
    EXPECT_EQ(bowl(cheese)->getLocalZOrder(), 20);
    // The grater sets off at 4 s, when the block has arrived, and grating starts at 5 s.
    until(start, 3.95);
    expect_near(grater->getPosition(), grater_place, "grater still resting");
    until(start, 4.05);
    expect_near(item(cheese)->getPosition(), {625, 241}, "the block under the grater's place");
    until(start, 4.95);
    EXPECT_FALSE(result(cheese)->isVisible());
    EXPECT_FALSE(input_on());
    until(start, 5.1);
    EXPECT_NEAR(grater->getPosition().x, 608, 0.5f);
    // The hops have already begun, so the height may be above 267 but not below it, apart from a
    // small tolerance.
    EXPECT_GE(grater->getPosition().y, 266.5f);
    EXPECT_TRUE(result(cheese)->isVisible());
    EXPECT_FLOAT_EQ(grater->getScale(), 0.6f);
    EXPECT_EQ(played("Cream_playing.mp3"), 1);
    EXPECT_EQ(result(cheese)->getLocalZOrder(), 25);

    // Six hops in place, 0.5 s each.
    float highest = 0;
    // 30 frames are one whole hop, so its top is seen wherever in a hop the loop begins.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        highest = std::max(highest, grater->getPosition().y);
    }
    EXPECT_GT(highest, 267 + 5);
    // Grating lasts 3 s, six hops of 0.5 s. The block shrinks to 0.3 during it and is hidden only
    // when it ends.
    until(start, 5 + 2.9);
    EXPECT_GT(item(cheese)->getScale(), 0.3f);
    EXPECT_TRUE(item(cheese)->isVisible());
    until(start, 5 + 3.05);
    EXPECT_FLOAT_EQ(item(cheese)->getScale(), 0.3f);
    EXPECT_FALSE(item(cheese)->isVisible());
    EXPECT_NEAR(grater->getPosition().x, 608, 0.5f);
    EXPECT_NEAR(grater->getPosition().y, 267, 0.5f);
    until(start, 5 + 4.05);
    EXPECT_FLOAT_EQ(grater->getScale(), 0.3f);
    until(start, 5 + 5.05);
    expect_near(result(cheese)->getPosition(), {572, 86}, "grated cheese at its place");
    until(start, 5 + 5.55);
    expect_near(grater->getPosition(), grater_place, "grater back");
    until(start, 10.95);
    EXPECT_FALSE(input_on());
    until(start, 11.05);
    EXPECT_TRUE(input_on());
}

TEST_F(CuttingViewTest, the_egg_cracks_into_the_small_bowl_without_input) {
    open_stage();
    const unsigned start = pick(egg);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(sprite("Boul_item_6.png").opacity, 254);
    EXPECT_EQ(egg_sprite->getOpacity(), 254);
    // One above the small bowl's 40, so the egg is in front when the bowl slides under it.
    EXPECT_EQ(egg_sprite->getLocalZOrder(), 41);
    until(start, 2.1);
    expect_near(egg_sprite->getPosition(), {871, 152}, "egg at the table's edge");
    expect_near(sprite("Boul_item_6.png").position, table_edge, "tray at the table's edge");
    // The small bowl moves during the fifth second, after the egg has come to its place at 4 s.
    until(start, 3.95);
    expect_near(small_bowl->getPosition(), small_bowl_place, "bowl still resting");
    until(start, 4.05);
    expect_near(egg_sprite->getPosition(), {627, 144}, "egg over the crack place");
    until(start, 4.55);
    expect_near(sprite("Boul_item_6.png").position, {1100, 140}, "tray off the table");
    until(start, 5.05);
    expect_near(small_bowl->getPosition(), {627, 125}, "bowl under the egg");
    EXPECT_EQ(played("egg.mp3"), 1);

    until(start, 5 + 0.95);
    EXPECT_FALSE(result(egg)->isVisible());
    // The result appears 1 s into the cracking and the egg's own sprite hides up to 0.25 s later,
    // so for a moment both are visible.
    until(start, 5 + 1.05);
    EXPECT_TRUE(result(egg)->isVisible());
    EXPECT_TRUE(egg_sprite->isVisible());
    until(start, 5 + 1.25);
    EXPECT_FALSE(egg_sprite->isVisible());
    // The result stays one above the bowl it lies in, as both move to their final places.
    EXPECT_EQ(result(egg)->getLocalZOrder(), 25);
    EXPECT_EQ(small_bowl->getLocalZOrder(), 24);
    until(start, 5 + 4.05);
    expect_near(result(egg)->getPosition(), {543, 205}, "cracked egg at its place");
    expect_near(small_bowl->getPosition(), {543, 208}, "small bowl at its place");
    until(start, 10.95);
    EXPECT_FALSE(input_on());
    until(start, 11.05);
    EXPECT_TRUE(input_on());
}

// ---------------------------------------------------------------- frame lists

struct FrameCase {
    int ingredient;
    const char* pattern;
    // A number given twice holds its picture twice as long: 5, 5 at 0.3 s shows picture 5 for 0.6
    // s.
    std::vector<int> frames;
    float seconds_per_frame;
};

class CuttingFramesTest : public CuttingViewTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(CuttingFramesTest, each_frame_shows_for_its_time_and_the_last_one_stays) {
    const FrameCase& c = GetParam();
    open_stage();
    const unsigned start = pick(c.ingredient);
    unsigned animation_start = 0;
    // The egg's pictures play on the egg sprite, and its image name keeps changing after the
    // sprite is hidden, so the whole list can still be read.
    engine::Node* animated = c.ingredient == egg ? egg_sprite : result(c.ingredient);
    if (uses_knife(c.ingredient)) {
        until(start, 5.05);
        down(knife_place.x, knife_place.y);
        frames(1);
        move(cutting_place.x, cutting_place.y); // contact: cutting runs on the next frame
        animation_start = now() + 1;
    } else {
        // 300 frames are 5 s at 60 frames a second.
        animation_start = start + 300; // cutting at 5 s
    }
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        // The middle of frame i.
        until(animation_start, (static_cast<double>(i) + 0.5) * c.seconds_per_frame);
        EXPECT_EQ(animated->imageName(), frame_image(c.pattern, c.frames[i])) << "frame index " << i;
    }
    // One second past the end: nine pictures of 0.3 s take 2.7 s, so the last is checked again at
    // 3.7 s. An animation that started over or restored its first picture would fail here.
    until(animation_start, static_cast<double>(c.frames.size()) * c.seconds_per_frame + 1.0);
    EXPECT_EQ(animated->imageName(), frame_image(c.pattern, c.frames.back()));
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, CuttingFramesTest,
    ::testing::Values(FrameCase{tomato, "tomato_anim_%d.png", {1, 2, 4, 5, 6, 7, 8, 9, 10}, 0.3f},
                      FrameCase{red_chili, "red_chili_anim_%d.png", {1, 2, 4, 5, 5, 6, 6, 7, 7}, 0.3f},
                      FrameCase{green_chili, "Green_chili_anim_%d.png", {1, 3, 4, 5, 5, 6, 6, 7}, 0.3f},
                      FrameCase{cheese,
                                "Cheese_anim_%d.png",
                                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                                0.2f},
                      FrameCase{onion, "Oniun_anim_%d.png", {1, 4, 5, 5, 6, 6, 6, 7, 7}, 0.3f},
                      FrameCase{egg, "Egg_anim_%d.png", {1, 2, 3, 4, 5, 5, 6, 6, 7}, 0.3f}),
    [](const auto& param_info) {
        // Test names may not contain a dot, so the image name is cut to five characters, as in
        // "tomat" or "Chees"; these are still different for all six.
        return std::string(prepared[param_info.param.ingredient - 1].image).substr(0, 5);
    });

// An ingredient and how often the knife should come down on it.
struct ChopCase {
    int ingredient;
    int chops;
};

class CuttingChopsTest : public CuttingViewTest, public ::testing::WithParamInterface<ChopCase> {};

TEST_P(CuttingChopsTest, the_knife_chops_the_given_number_of_times) {
    open_stage();
    const unsigned start = pick(GetParam().ingredient);
    until(start, 5.05);
    down(knife_place.x, knife_place.y);
    frames(1);
    move(cutting_place.x, cutting_place.y);
    // Count the knife's high points while it chops: each chop lifts it above 142.
    int lifts = 0;
    bool high = false;
    // Four seconds cover the chopping and part of the knife's way back, which ends at a height of
    // 125 and so adds no lift.
    for (int i = 0; i < 4 * 60; ++i) {
        frames(1);
        const bool is_high = knife->getPosition().y > 142;
        // Adds 1 only on the frame where the knife rises past 142; the frames it then stays above
        // are not counted again.
        lifts += is_high && !high;
        high = is_high;
    }
    EXPECT_EQ(lifts, GetParam().chops);
}

INSTANTIATE_TEST_SUITE_P(Knife, CuttingChopsTest,
                         ::testing::Values(ChopCase{tomato, 4}, ChopCase{red_chili, 4},
                                           ChopCase{green_chili, 4}, ChopCase{onion, 5}),
                         [](const auto& param_info) {
                             return "ingredient_" + std::to_string(param_info.param.ingredient);
                         });

// ---------------------------------------------------------------- completion

class CuttingOrderTest : public CuttingViewTest, public ::testing::WithParamInterface<std::vector<int>> {};

// Checks that the order does not matter, provided that one ingredient is finished before the next
// is picked.
TEST_P(CuttingOrderTest, all_six_prepared_in_any_order_complete_the_stage) {
    open_stage();
    for (int n : GetParam()) {
        prepare(n);
    }
    // prepare() has already waited out the last ingredient; 8 s more takes the play past the
    // opening of the panel.
    wait(8);
    EXPECT_EQ(key("pizza_level"), 4);
    EXPECT_EQ(played("done.mp3"), 1);
    EXPECT_EQ(sprites("LevelComplete.plist").size(), 1u);
    EXPECT_TRUE(panel()->is_open());
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(result(n)->isVisible());
        expect_near(result(n)->getPosition(), prepared[n - 1].final_place, "result at its place");
    }
    // The knife and the grater have left the table and shrunk away.
    wait(4);
    EXPECT_FLOAT_EQ(knife->getScale(), 0);
    EXPECT_FLOAT_EQ(grater->getScale(), 0);
    EXPECT_FLOAT_EQ(knife->getPosition().x, -100);
    EXPECT_FLOAT_EQ(grater->getPosition().x, -100);
}

// The last ingredient sets off the completion, so the orders end differently: on the egg, the
// tomato, the green chili and the cheese.
INSTANTIATE_TEST_SUITE_P(Orders, CuttingOrderTest,
                         ::testing::Values(std::vector<int>{1, 2, 3, 4, 5, 6},
                                           std::vector<int>{6, 5, 4, 3, 2, 1},
                                           std::vector<int>{4, 1, 6, 2, 5, 3},
                                           std::vector<int>{2, 6, 3, 1, 5, 4}),
                         [](const auto& param_info) {
                             // Gives names such as order_4_1_6_2_5_3.
                             std::string name = "order";
                             for (int n : param_info.param) {
                                 name += "_" + std::to_string(n);
                             }
                             return name;
                         });

TEST_F(CuttingViewTest, completion_after_a_knife_cut_times_particles_and_the_panel) {
    open_stage();
    // Leaves the onion, a knife ingredient, to be the sixth and last.
    prepare_all({cheese, egg, tomato, red_chili, green_chili});
    const unsigned start = pick(onion);
    until(start, 5.05);
    down(knife_place.x, knife_place.y);
    frames(1);
    // One jump straight to the ingredient instead of knife_drag(), so the frame of the contact is
    // known exactly.
    move(cutting_place.x, cutting_place.y);
    frames(1); // cutting, and with it the completion test
    const unsigned done = now();
    // The level is saved as soon as the last cut starts, 4.5 s before the sound and the particles.
    EXPECT_EQ(key("pizza_level"), 4);
    // Removes the sounds of the six picks and cuts, so that done.mp3 can be expected alone.
    clear_records();
    until(done, 4.45);
    EXPECT_TRUE(sprites("LevelComplete.plist").empty());
    until(done, 4.55);
    EXPECT_EQ(sounds(), std::vector<std::string>{"done.mp3"});
    const SpriteInfo burst = sprite("LevelComplete.plist");
    EXPECT_EQ(burst.position, Vec2(512, 384));
    EXPECT_EQ(burst.z, 100);
    until(done, 7.45);
    EXPECT_FALSE(panel()->is_open());
    until(done, 7.55);
    EXPECT_TRUE(panel()->is_open());
    // The knife waits 6.5 s, slides off to the left at the height it had, then shrinks.
    EXPECT_FLOAT_EQ(knife->getPosition().x, -100);
    // The height it snapped to on contact was 134, and it leaves the table at that height; the
    // grater leaves at its resting height.
    EXPECT_FLOAT_EQ(knife->getPosition().y, 134);
    EXPECT_FLOAT_EQ(grater->getPosition().y, 179);
    EXPECT_GT(knife->getScale(), 0);
}

TEST_F(CuttingViewTest, completion_on_the_egg_starts_five_seconds_after_its_pick) {
    open_stage();
    prepare_all({tomato, red_chili, green_chili, cheese, onion});
    const unsigned start = pick(egg);
    until(start, 4.95);
    EXPECT_EQ(key("pizza_level"), 3);
    // The test for completion runs when the cracking starts, not when it ends, so the later times
    // count from 5 s after the pick.
    until(start, 5.05);
    EXPECT_EQ(key("pizza_level"), 4);
    clear_records();
    until(start, 5 + 4.45);
    EXPECT_EQ(played("done.mp3"), 0);
    until(start, 5 + 4.55);
    EXPECT_EQ(played("done.mp3"), 1);
    until(start, 5 + 7.55);
    EXPECT_TRUE(panel()->is_open());
}

TEST_F(CuttingViewTest, a_panel_opened_before_completion_is_folded_back) {
    open_stage();
    prepare_all({1, 2, 3, 4, 5});
    const unsigned start = pick(egg);
    // Input returns 11 s after the pick, but the completion reaches the panel only at 12.5 s,
    // which leaves the player 1.5 s to open it first.
    until(start, 11.05);
    // The player opens the panel during the completion.
    tap(80, 700);
    ASSERT_TRUE(panel()->is_open());
    until(start, 5 + 7.55);
    // The completion toggles the panel rather than opening it, so one that is already open closes.
    EXPECT_FALSE(panel()->is_open());
}

class CuttingProgressTest : public CuttingViewTest, public ::testing::WithParamInterface<ProgressCase> {};

// Stage 3 raises a saved level of 3 to 4; a level of 4 or 7 stays as it is, and the panel opens in
// all three cases.
TEST_P(CuttingProgressTest, completion_raises_the_level_only_on_the_first_pass) {
    open_stage(GetParam().saved_level);
    prepare_all({1, 2, 3, 4, 5, 6});
    wait(8);
    EXPECT_EQ(key("pizza_level"), GetParam().expected);
    EXPECT_TRUE(panel()->is_open());
}

INSTANTIATE_TEST_SUITE_P(SavedLevels, CuttingProgressTest,
                         ::testing::Values(ProgressCase{3, 4}, ProgressCase{4, 4}, ProgressCase{7, 7}),
                         saved_level_name);

// ---------------------------------------------------------------- leaving

TEST_F(CuttingViewTest, the_back_key_waits_while_input_is_off_then_leaves_for_the_level_map) {
    open_stage();
    const unsigned start = pick(tomato);
    back();
    // Longer than the 1.1 s in which the scene change below completes, so a back key that had been
    // accepted would show by now.
    wait(1.5);
    EXPECT_EQ(scene(), "Cutting_view");
    until(start, 5.05);
    // The earlier press was dropped, not kept for later, so the key has to be pressed again once
    // input is on.
    back();
    EXPECT_EQ(incoming_scene(), "LevelScreen");
    wait(1.1);
    EXPECT_EQ(scene(), "LevelScreen");
}

} // namespace
