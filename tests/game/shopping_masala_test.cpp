// Stage 1, spice shopping: the aisle's layout, buying the six listed kinds in
// any order during the drag, the unlisted kinds, snapping back, the hint hand,
// the 2.5 s pause before completion, the progress rule and the repeat of the
// completion after later moves.

#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "shell/game_state.h"
#include "stage_test_support.h"
#include "stages/Setting_Playarea.h"
#include "stages/Shopping_masala.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// Both index lookups count from one less: kind 4 copy 2 is shelf_places[3][1], the point (121,
// 509). The table is also the key by which open_stage() tells the four copies of a kind apart, so
// a wrong entry fails every test at opening, not just the layout test.
constexpr Vec2 shelf_places[8][4] = {
    {{990, 198}, {933, 215}, {878, 233}, {826, 248}}, {{66, 77}, {155, 110}, {242, 143}, {326, 174}},
    {{982, 76}, {930, 99}, {863, 128}, {818, 143}},   {{40, 524}, {121, 509}, {190, 496}, {257, 482}},
    {{56, 201}, {145, 220}, {221, 239}, {294, 256}},  {{56, 357}, {151, 359}, {234, 368}, {314, 376}},
    {{997, 360}, {927, 365}, {872, 367}, {816, 375}}, {{978, 512}, {915, 501}, {859, 489}, {808, 479}},
};
// Same indexing as shelf_places. Kinds 4 and 6 shrink from the second copy on, the others from the
// third.
constexpr float shelf_scales[8][4] = {
    {1.0f, 1.0f, 0.9f, 0.8f}, {1.0f, 1.0f, 0.9f, 0.8f}, {1.0f, 1.0f, 0.9f, 0.8f}, {1.0f, 0.9f, 0.8f, 0.7f},
    {1.0f, 1.0f, 0.9f, 0.8f}, {1.0f, 0.9f, 0.8f, 0.7f}, {1.0f, 1.0f, 0.9f, 0.8f}, {1.0f, 1.0f, 0.9f, 0.8f},
};
// Ordered by kind, not by purchase: kind 4 goes to (584, 147) whether it is bought first or last.
// There is no entry for kinds 7 and 8, so indexing with them would read past the end.
constexpr Vec2 trolley_spots[6] = {{491, 152}, {540, 151}, {520, 187}, {584, 147}, {623, 153}, {567, 142}};
// These points also tell the list picture from the shelf copies that share its image name.
constexpr Vec2 list_rows[6] = {{490, 475}, {490, 431}, {490, 386}, {490, 350}, {490, 300}, {490, 260}};
// Heights as drawn, that is content height times scale.
constexpr float list_row_heights[6] = {46, 46, 36, 36, 46, 40};
constexpr Vec2 row_markers[6] = {{586, 478}, {586, 430}, {586, 388}, {586, 350}, {586, 301}, {586, 260}};
// Index order is row order, because ticked_rows() turns the index of a ticked box into a row
// number from 1 to 6.
constexpr Vec2 tick_boxes[6] = {{686, 482}, {686, 434}, {686, 390}, {686, 350}, {686, 305}, {688, 260}};
constexpr Vec2 drop_zone{565, 259};
constexpr Vec2 empty_floor{512, 20}; // touches nothing
constexpr Vec2 away{420, 600};       // far from the drop zone and every spice

// The shelf copies and the list picture of a kind share this name, so a lookup by name returns
// both and position has to separate them.
std::string masala(int kind) {
    return "shopping_list_masala_" + std::to_string(kind) + ".png";
}

class ShoppingMasalaTest : public StageTest {
protected:
    /// Launches and opens stage 1 as the level map does (pizza_levels = 1).
    void open_stage(int saved_level = 0) {
        // Zero stands for a fresh player and writes no keys, so the game sets up its own first-run
        // values. Any higher value is stored before launch() so that it is in place when the game
        // starts.
        if (saved_level > 0) {
            // A returning player: the first-run defaults are already written.
            preset_key("temp", 1);
            preset_key("pizza_level", saved_level);
        }
        launch();
        wait(0.1);
        pizza_levels = 1;
        runner().director().replaceScene(Shopping_masala::createScene());
        // The replacement is only requested above. Frames have to pass before the new scene can be
        // checked and its sprites looked up.
        frames(2);
        ASSERT_EQ(scene(), "Shopping_masala");
        // Tell each copy by the shelf place it was built at.
        for (int kind = 1; kind <= 8; ++kind) {
            // For kinds 1 to 6 this also returns the list picture, which matches no shelf place
            // and is passed over.
            for (const SpriteInfo& s : sprites(masala(kind))) {
                for (int copy = 1; copy <= 4; ++copy) {
                    // Exact comparison: a copy standing even slightly off its place leaves its
                    // slot null, and the assertion below then names the kind and copy.
                    if (s.position == shelf_places[kind - 1][copy - 1]) {
                        spices[kind - 1][copy - 1] = s.node;
                    }
                }
            }
            for (int copy = 1; copy <= 4; ++copy) {
                ASSERT_NE(spices[kind - 1][copy - 1], nullptr) << "kind " << kind << " copy " << copy;
            }
        }
        // Sounds and log lines from launching and opening are dropped here, so tests can compare
        // the whole sound list with what their own touches caused.
        clear_records();
    }
    // Kind and copy count from 1 and are not range-checked. The pointer is borrowed from the scene
    // and follows the same node wherever it is dragged, so use it only while the stage is alive.
    engine::Node* spice(int kind, int copy = 1) const { return spices[kind - 1][copy - 1]; }
    // Gives the table's home place, not the current position, so it can serve as the expected
    // value after a drag.
    Vec2 shelf(int kind, int copy = 1) const { return shelf_places[kind - 1][copy - 1]; }

    /// Picks a copy from its shelf and drags it onto the drop zone, then lets go.
    void buy(int kind, int copy = 1) { drag_onto(shelf(kind, copy), drop_zone); }
    // Uses copy 1 of each kind and adds no wait of its own. With the default list the last
    // purchase starts the completion pause, so callers must wait before checking its results.
    void buy_all(std::initializer_list<int> kinds = {1, 2, 3, 4, 5, 6}) {
        for (int kind : kinds) {
            buy(kind);
        }
    }
    /// Rows whose tick box shows the tick, 1..6.
    std::vector<int> ticked_rows() const { return ticked_rows_at(tick_boxes); }
    Setting_Playarea* panel() const { return setting_panel_s; }

    // Starts out null so that open_stage() can detect a copy it did not find.
    engine::Node* spices[8][4] = {};
};

// ---------------------------------------------------------------- the aisle

TEST_F(ShoppingMasalaTest, spices_stand_on_their_shelf_places_in_play) {
    open_stage();
    for (int kind = 1; kind <= 8; ++kind) {
        for (int copy = 1; copy <= 4; ++copy) {
            const engine::Node* s = spice(kind, copy);
            SCOPED_TRACE("kind " + std::to_string(kind) + " copy " + std::to_string(copy));
            EXPECT_FLOAT_EQ(s->getScale(), shelf_scales[kind - 1][copy - 1]);
            // The listed kinds start one layer above the unlisted ones. Dragging lifts a listed
            // spice to 10, and release or purchase puts it at 1.
            EXPECT_EQ(s->getLocalZOrder(), kind <= 6 ? 1 : 0);
            // The tag follows a spice's state through these tests: 0 untouched, 2 while dragged, 1
            // after a release without purchase, 5 once bought.
            EXPECT_EQ(s->getTag(), 0);
            // Full opacity means the kind is still for sale. A purchase lowers it to 254, which
            // the eye can't see but the tests can.
            EXPECT_EQ(s->getOpacity(), 255);
        }
    }
    // The listed kinds also appear once each on the list, kinds 7 and 8 never.
    for (int kind = 1; kind <= 8; ++kind) {
        // Five is four shelf copies plus the list picture.
        EXPECT_EQ(sprites(masala(kind)).size(), kind <= 6 ? 5u : 4u) << "kind " << kind;
    }
}

TEST_F(ShoppingMasalaTest, list_board_rows_markers_and_empty_tick_boxes) {
    open_stage();
    EXPECT_EQ(sprite("shopping_list_bord.png").position, Vec2(600, 384));
    const std::vector<SpriteInfo> markers = sprites("shopping_list_1.png");
    const std::vector<SpriteInfo> boxes = sprites("shopping_list_2.png");
    // The counts are asserted, not just expected, because the loop below indexes both vectors by
    // row and a short one would be read past its end.
    ASSERT_EQ(markers.size(), 6u);
    ASSERT_EQ(boxes.size(), 6u);
    for (int row = 1; row <= 6; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        // If no sprite stands at the row's place, the checks inside the search never run. The flag
        // turns that silence into a failure.
        bool found_item = false;
        for (const SpriteInfo& s : sprites(masala(row))) {
            if (s.position == list_rows[row - 1]) {
                found_item = true;
                // Each row shows its kind as tall as the row has room for, whatever the image's size.
                EXPECT_NEAR(s.node->getContentSize().height * s.scaleY, list_row_heights[row - 1], 0.01f);
                EXPECT_FLOAT_EQ(s.scaleX, s.scaleY);
                EXPECT_EQ(s.z, 0);
            }
        }
        EXPECT_TRUE(found_item);
        // Markers and boxes are matched by index, so this also requires the lookup to return them
        // in row order, from the top row down.
        EXPECT_EQ(markers[static_cast<std::size_t>(row - 1)].position, row_markers[row - 1]);
        EXPECT_EQ(boxes[static_cast<std::size_t>(row - 1)].position, tick_boxes[row - 1]);
        EXPECT_FLOAT_EQ(boxes[static_cast<std::size_t>(row - 1)].scaleX, 0.5f);
    }
    EXPECT_TRUE(ticked_rows().empty());
}

TEST_F(ShoppingMasalaTest, shelves_trolley_drop_zone_hand_and_panel) {
    open_stage();
    const SpriteInfo bg = sprite("shopping_bg.jpg");
    EXPECT_EQ(bg.position, Vec2(512, 384));
    EXPECT_FLOAT_EQ(bg.scaleX, 1.3f);
    EXPECT_EQ(sprite("shopping_Fram_2.png").position, Vec2(212, 295));
    EXPECT_EQ(sprite("shopping_Fram_1.png").position, Vec2(887, 297));
    EXPECT_FLOAT_EQ(sprite("shopping_Fram_1.png").scaleX, 1.2f);

    const SpriteInfo front = sprite("shopping_troly1.png");
    const SpriteInfo back = sprite("shopping_troly2.png");
    EXPECT_EQ(front.position, Vec2(574, 185));
    EXPECT_EQ(back.position, Vec2(605, 145));
    EXPECT_EQ(front.z, 3);
    EXPECT_EQ(back.z, 3);
    EXPECT_FLOAT_EQ(front.scaleX, 1.2f);

    const SpriteInfo zone = sprite("shopping_list_btn.png");
    EXPECT_EQ(zone.position, drop_zone);
    // The zone is fully transparent, yet it is the target that the purchases below depend on.
    EXPECT_EQ(zone.opacity, 0);
    EXPECT_FLOAT_EQ(zone.scaleX, 0.2f);
    wait(0.2);
    // Adding 360 before the remainder accepts either form of the same angle: -10 gives 350, and
    // 350 gives 710, which also leaves 350.
    EXPECT_NEAR(std::fmod(sprite("shopping_list_btn.png").rotation + 360, 360), 350, 0.01);

    const SpriteInfo hand = sprite("hand.png");
    EXPECT_FLOAT_EQ(hand.scaleX, 0.4f);
    EXPECT_EQ(hand.z, 10);

    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getPosition(), Vec2(-50, 620));
    EXPECT_EQ(panel()->getLocalZOrder(), 100);
    // Local z-order only ranks nodes under one parent. Sharing the spices' parent is what makes
    // 100 put the panel above a spice dragged at 10.
    EXPECT_EQ(panel()->getParent(), spice(1)->getParent());
    EXPECT_EQ(setting_panel_open_mode, 3);
    EXPECT_FALSE(panel()->is_open());
}

// ---------------------------------------------------------------- buying

struct BuyOrder {
    // Lists each kind from 1 to 6 once. The order drives the purchases and also forms the test's
    // name.
    std::vector<int> kinds;
};

class ShoppingMasalaOrderTest : public ShoppingMasalaTest, public ::testing::WithParamInterface<BuyOrder> {};

TEST_P(ShoppingMasalaOrderTest, each_kind_bought_ticks_its_own_row) {
    open_stage();
    std::vector<int> bought;
    for (int kind : GetParam().kinds) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        // Kinds 1 to 6 give copies 2, 3, 4, 1, 2, 3, so each shelf position is bought from at
        // least once.
        const int copy = 1 + kind % 4; // any copy will do
        buy(kind, copy);
        bought.push_back(kind);
        // ticked_rows() reports rows in ascending order, so the purchases have to be sorted to
        // compare. After buying 3, 6 and 1 the expected value is {1, 3, 6}.
        std::sort(bought.begin(), bought.end());
        EXPECT_EQ(ticked_rows(), bought);
        EXPECT_EQ(spice(kind, copy)->getTag(), 5);
        EXPECT_EQ(spice(kind, copy)->getLocalZOrder(), 1);
        // One purchase marks all four copies, including the three still on the shelf. This goes
        // with the whole kind ceasing to respond.
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(spice(kind, c)->getOpacity(), 254) << "copy " << c;
        }
        wait(0.5);
        EXPECT_EQ(spice(kind, copy)->getPosition(), trolley_spots[kind - 1]);
    }
    // Together with the last 0.5 s this passes the 2.5 s pause, so the fanfare must have played,
    // and only once.
    wait(3);
    EXPECT_EQ(played("chack.mp3"), 6);
    EXPECT_EQ(played("done.mp3"), 1);
}

// Ascending, descending and mixed orders. The name function must give unique names made of
// letters, digits and underscores; the last becomes order_3_6_1_5_2_4.
INSTANTIATE_TEST_SUITE_P(Orders, ShoppingMasalaOrderTest,
                         ::testing::Values(BuyOrder{{1, 2, 3, 4, 5, 6}}, BuyOrder{{6, 5, 4, 3, 2, 1}},
                                           BuyOrder{{3, 6, 1, 5, 2, 4}}),
                         [](const auto& param_info) {
                             std::string name = "order";
                             for (int n : param_info.param.kinds) {
                                 name += "_" + std::to_string(n);
                             }
                             return name;
                         });

TEST_F(ShoppingMasalaTest, a_purchase_sparkles_over_the_trolley_a_moment_later) {
    open_stage();
    const Vec2 from = shelf(2);
    down(from.x, from.y);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click.mp3"});
    move(drop_zone.x, drop_zone.y);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"click.mp3", "chack.mp3"}));
    // The tick sound comes with the move itself, while the burst is still missing here and must
    // appear within the next 0.15 s.
    EXPECT_TRUE(sprites("complition.plist").empty());
    wait(0.15);
    EXPECT_EQ(sounds().back(), "Particle_sound.mp3");
    const SpriteInfo burst = sprite("complition.plist");
    EXPECT_EQ(burst.position, Vec2(574, 185));
    EXPECT_EQ(burst.z, 100);
    // Releasing only now proves that the sound and the burst both came with the finger still down.
    up(drop_zone.x, drop_zone.y);
}

TEST_F(ShoppingMasalaTest, the_purchase_happens_during_the_drag_not_on_release) {
    open_stage();
    const Vec2 from = shelf(4, 2);
    down(from.x, from.y);
    // A point clear of the drop zone: the spice follows the finger and is lifted to the top, but
    // no row is ticked.
    move(300, 300);
    EXPECT_EQ(spice(4, 2)->getPosition(), Vec2(300, 300));
    EXPECT_EQ(spice(4, 2)->getLocalZOrder(), 10);
    EXPECT_TRUE(ticked_rows().empty());

    // The moment its box meets the drop zone it is taken; the finger moving on does not take it back.
    move(drop_zone.x, drop_zone.y);
    EXPECT_EQ(ticked_rows(), std::vector<int>{4});
    move(away.x, away.y);
    wait(0.6);
    EXPECT_EQ(spice(4, 2)->getPosition(), trolley_spots[3]);
    // Releasing after a purchase must not run the snap-back. The spice stays in the trolley and
    // keeps tag 5 instead of returning to the shelf with tag 1.
    up(away.x, away.y);
    frames(1);
    EXPECT_EQ(spice(4, 2)->getPosition(), trolley_spots[3]);
    EXPECT_EQ(spice(4, 2)->getTag(), 5);
}

TEST_F(ShoppingMasalaTest, releasing_above_the_trolley_without_touching_the_zone_buys_nothing) {
    open_stage();
    const Vec2 from = shelf(1);
    down(from.x, from.y);
    // This point is beside the trolley pictures at (574, 185) and (605, 145) but misses the drop
    // zone at (565, 259), which shows that the zone alone decides a purchase.
    move(700, 120);
    up(700, 120);
    frames(1);
    EXPECT_TRUE(ticked_rows().empty());
    EXPECT_EQ(spice(1)->getPosition(), shelf(1));
}

TEST_F(ShoppingMasalaTest, a_released_spice_snaps_back_to_its_place_at_once) {
    open_stage();
    const Vec2 from = shelf(5, 3);
    down(from.x, from.y);
    move(away.x, away.y);
    EXPECT_EQ(spice(5, 3)->getTag(), 2);
    up(away.x, away.y);
    // No frame or wait separates this from the release, so an animated return would fail here.
    EXPECT_EQ(spice(5, 3)->getPosition(), shelf(5, 3));
    EXPECT_EQ(spice(5, 3)->getLocalZOrder(), 1);
    EXPECT_EQ(spice(5, 3)->getTag(), 1);
    EXPECT_EQ(spice(5, 3)->getOpacity(), 255);
    EXPECT_TRUE(logged("X=420,600"));

    // Released, it can be picked again and bought.
    buy(5, 3);
    EXPECT_EQ(ticked_rows(), std::vector<int>{5});
}

TEST_F(ShoppingMasalaTest, unlisted_kinds_follow_the_finger_across_the_zone_and_never_count) {
    open_stage();
    for (int kind : {7, 8}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const Vec2 from = shelf(kind, 2);
        down(from.x, from.y);
        move(drop_zone.x, drop_zone.y);
        EXPECT_EQ(spice(kind, 2)->getPosition(), drop_zone);
        // The second move shows the spice is still held after crossing the zone. A listed kind
        // would have been taken at the first.
        move(drop_zone.x + 5, drop_zone.y - 5);
        EXPECT_EQ(spice(kind, 2)->getPosition(), Vec2(drop_zone.x + 5, drop_zone.y - 5));
        EXPECT_EQ(spice(kind, 2)->getOpacity(), 255);
        up(drop_zone.x + 5, drop_zone.y - 5);
        EXPECT_EQ(spice(kind, 2)->getPosition(), shelf(kind, 2));
        // These kinds started at 0, but a release leaves them at 1 like the listed ones.
        EXPECT_EQ(spice(kind, 2)->getLocalZOrder(), 1);
        EXPECT_EQ(spice(kind, 2)->getTag(), 1);
    }
    // Longer than the 2.5 s pause, so a completion started by mistake would have played its
    // fanfare by now.
    wait(3);
    EXPECT_TRUE(ticked_rows().empty());
    EXPECT_EQ(played("chack.mp3"), 0);
    EXPECT_EQ(played("done.mp3"), 0);

    // Five listed kinds and both unlisted ones are still not a full trolley.
    buy_all({1, 2, 3, 4, 5});
    buy(7);
    buy(8);
    wait(3);
    EXPECT_EQ(played("done.mp3"), 0);
    buy(6);
    wait(3);
    EXPECT_EQ(played("done.mp3"), 1);
}

TEST_F(ShoppingMasalaTest, a_bought_kind_no_longer_responds) {
    open_stage();
    buy(3, 1);
    // Lets the flight and the sparkle finish, so their sounds fall before the records are cleared.
    wait(0.6);
    clear_records();
    for (int copy = 1; copy <= 4; ++copy) {
        SCOPED_TRACE("copy " + std::to_string(copy));
        // Read from the node because copy 1 now lies in the trolley while copies 2 to 4 are still
        // on the shelf.
        const Vec2 at = spice(3, copy)->getPosition();
        drag_onto(at, away);
        EXPECT_EQ(spice(3, copy)->getPosition(), copy == 1 ? trolley_spots[2] : shelf(3, copy));
    }
    // Not even the click of a pick-up was heard, so the touch never took hold of a copy.
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(ticked_rows(), std::vector<int>{3});
}

TEST_F(ShoppingMasalaTest, a_touch_away_from_every_spice_drags_nothing) {
    open_stage();
    // Pick and release one first: a later touch on nothing must not drag it again.
    const Vec2 from = shelf(6);
    down(from.x, from.y);
    up(from.x, from.y);
    clear_records();

    // The path ends on the drop zone, so a spice still remembered from the earlier touch would be
    // bought here and show up as a tick.
    drag_onto(empty_floor, drop_zone);
    EXPECT_EQ(spice(6)->getPosition(), shelf(6));
    EXPECT_TRUE(ticked_rows().empty());
    EXPECT_TRUE(sounds().empty());
}

TEST_F(ShoppingMasalaTest, a_cancelled_touch_leaves_the_spice_where_it_was_dragged) {
    open_stage();
    const Vec2 from = shelf(2, 2);
    down(from.x, from.y);
    move(away.x, away.y);
    // Cancelling takes a different path from releasing: it is logged, but the spice is not sent
    // home.
    runner().touchCancel(away);
    frames(1);
    EXPECT_TRUE(logged("touch cancelled"));
    EXPECT_EQ(spice(2, 2)->getPosition(), away);
}

// ---------------------------------------------------------------- the hint hand

TEST_F(ShoppingMasalaTest, the_hand_points_from_the_shelf_to_the_trolley) {
    open_stage();
    // Show, wait 0.5 s, move to the trolley in 1 s, wait 1 s, hide, back to the start.
    wait(1.55);
    // 0.5 s of waiting plus 1 s of movement ends at 1.5 s, so at 1.55 s the hand is resting at the
    // trolley.
    EXPECT_EQ(sprite("hand.png").position, Vec2(619, 207));
    EXPECT_TRUE(sprite("hand.png").visible);
    wait(1.2);
    // 1.55 + 1.2 = 2.75 s, just past the 2.5 s at which the rest ends and the hand goes back to
    // its start.
    EXPECT_EQ(sprite("hand.png").position, Vec2(273, 208));
}

TEST_F(ShoppingMasalaTest, the_first_move_hides_the_hand_for_good_even_dragging_nothing) {
    open_stage();
    wait(0.7);
    down(empty_floor.x, empty_floor.y);
    EXPECT_TRUE(sprite("hand.png").visible);
    move(empty_floor.x + 10, empty_floor.y);
    up(empty_floor.x + 10, empty_floor.y);
    EXPECT_FALSE(sprite("hand.png").visible);
    wait(6);
    EXPECT_FALSE(sprite("hand.png").visible);
    // Being invisible is not enough, as the hint also hides itself between rounds. With no action
    // left running it can't reappear.
    EXPECT_EQ(sprite("hand.png").node->getNumberOfRunningActions(), 0);
}

// ---------------------------------------------------------------- completion

TEST_F(ShoppingMasalaTest, the_sixth_kind_pauses_input_for_two_and_a_half_seconds) {
    open_stage();
    buy_all({1, 2, 3, 4, 5});
    EXPECT_TRUE(input_on());
    const Vec2 from = shelf(6);
    down(from.x, from.y);
    move(drop_zone.x, drop_zone.y);
    // Input is off as soon as the move makes the sixth purchase, before any release.
    EXPECT_FALSE(input_on());

    // The finger still down and the back key are ignored during the pause.
    move(away.x, away.y);
    up(away.x, away.y);
    back();
    wait(1.2);
    EXPECT_EQ(scene(), "Shopping_masala");
    EXPECT_FALSE(in_transition());
    EXPECT_EQ(played("done.mp3"), 0);
    EXPECT_EQ(key("pizza_level"), 1);

    wait(1.2); // 2.4 s after the sixth
    EXPECT_EQ(played("done.mp3"), 0);
    // 1.2 + 1.2 + 0.2 = 2.6 s, so this step crosses the end of the pause. The level, the fanfare
    // and the panel change only then.
    wait(0.2);
    EXPECT_TRUE(input_on());
    EXPECT_EQ(played("done.mp3"), 1);
    EXPECT_EQ(key("pizza_level"), 2);
    EXPECT_TRUE(panel()->is_open());

    // From here the back key leaves for the level map.
    back();
    frames(1);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
}

// The tap lands at (150, 720), worked out from the panel's own position (-50, 620), so moving the
// panel means changing the tap as well.
TEST_F(ShoppingMasalaTest, completion_opens_the_panel_which_leads_home) {
    open_stage();
    buy_all({2, 4, 6, 1, 3, 5});
    wait(2.6);
    ASSERT_TRUE(panel()->is_open());
    wait(1.5); // the fan has spread and the panel takes taps again
    // The home button stands 100 points right of the Settings button.
    tap(-50 + 100 + 100, 620 + 100);
    wait(0.6);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
}

class ShoppingMasalaProgressTest : public ShoppingMasalaTest,
                                   public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ShoppingMasalaProgressTest, completion_raises_the_level_only_on_the_first_pass) {
    open_stage(GetParam().saved_level);
    buy_all();
    wait(2.6);
    EXPECT_EQ(key("pizza_level"), GetParam().expected);
    EXPECT_EQ(played("done.mp3"), 1);
    EXPECT_TRUE(panel()->is_open());
}

// A new player goes from 1 to 2, while saved levels 2 and 5 stay as they are: replaying the stage
// neither raises nor lowers progress.
INSTANTIATE_TEST_SUITE_P(SavedLevels, ShoppingMasalaProgressTest,
                         ::testing::Values(ProgressCase{1, 2}, ProgressCase{2, 2}, ProgressCase{5, 5}),
                         saved_level_name);

TEST_F(ShoppingMasalaTest, every_later_move_repeats_the_completion) {
    open_stage();
    buy_all();
    wait(2.6);
    ASSERT_TRUE(panel()->is_open());
    ASSERT_EQ(played("done.mp3"), 1);

    // A move once input is back: another pause, another fanfare, and the fan folds back.
    wait(1.5);
    // Nothing is picked up at this point. With all six kinds bought, any move is enough to start
    // the completion again.
    down(away.x, away.y);
    move(away.x + 20, away.y);
    EXPECT_FALSE(input_on());
    wait(2.6);
    EXPECT_TRUE(input_on());
    EXPECT_EQ(played("done.mp3"), 2);
    // Each completion toggles the panel: open after the first, closed after the second, open after
    // the third. The saved level stays at 2 throughout.
    EXPECT_FALSE(panel()->is_open());
    EXPECT_EQ(key("pizza_level"), 2);

    // And again: the fan opens once more.
    up(away.x + 20, away.y);
    wait(1.5);
    down(away.x, away.y);
    move(away.x, away.y - 20);
    wait(2.6);
    EXPECT_EQ(played("done.mp3"), 3);
    EXPECT_TRUE(panel()->is_open());
}

TEST_F(ShoppingMasalaTest, the_back_key_leaves_for_the_level_map_while_shopping) {
    open_stage();
    buy(1);
    back();
    frames(1);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
    // Gives the transition time to finish, so the level map is now the running scene and not just
    // the incoming one.
    wait(1.1);
    EXPECT_EQ(scene(), "LevelScreen");
    // Leaving with one kind bought must not count as finishing the stage.
    EXPECT_EQ(key("pizza_level"), 1);
}

} // namespace
