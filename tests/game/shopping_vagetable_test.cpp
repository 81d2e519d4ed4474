// Stage 2, vegetable shopping: the stall's layout, buying the six vegetables in
// any order during the drag, snapping back, the hint hand that only a real drag
// stops, the completion burst at 2 s and the panel at 5 s, the progress rule
// and the repeat of the completion after later moves.

#include "engine/director/director.h"
#include "shell/game_state.h"
#include "stage_test_support.h"
#include "stages/Setting_Playarea.h"
#include "stages/Shopping_vagetable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// One place per vegetable, unlike the spice aisle with its four copies. open_stage() finds each
// node by exact match with this table, so it must agree with the scene to the point.
constexpr Vec2 shelf_places[6] = {{484, 338}, {98, 341}, {140, 545}, {310, 541}, {478, 542}, {280, 339}};
// Ordered by vegetable number, not by order of purchase.
constexpr Vec2 trolley_spots[6] = {{213, 151}, {238, 158}, {282, 158}, {327, 155}, {344, 190}, {285, 191}};
constexpr Vec2 list_rows[6] = {{702, 537}, {702, 498}, {702, 449}, {702, 408}, {702, 368}, {702, 325}};
constexpr Vec2 row_markers[6] = {{798, 537}, {798, 498}, {798, 452}, {798, 410}, {798, 370}, {798, 327}};
// ticked_rows() turns the index of a ticked box into a row number, so the order here must be the
// order of the rows.
constexpr Vec2 tick_boxes[6] = {{901, 536}, {901, 497}, {901, 454}, {901, 410}, {901, 373}, {901, 327}};
// Must match the centre of the transparent zone sprite, as the layout test checks.
constexpr Vec2 drop_zone{284, 223};
constexpr Vec2 empty_wall{640, 700}; // touches nothing
constexpr Vec2 away{620, 560};       // far from the drop zone and every vegetable

// The stall and the list use the same image, so a lookup by this name returns two sprites that
// only their positions tell apart.
std::string vegetable_image(int n) {
    return "shopping_list_vagetables_" + std::to_string(n) + ".png";
}

class ShoppingVagetableTest : public StageTest {
protected:
    /// Launches and opens stage 2 as the level map does (pizza_levels = 2).
    void open_stage(int saved_level = 2) {
        // A returning player: the first-run defaults are already written.
        preset_key("temp", 1);
        // Stored before launch() so the game starts with it. The default of 2 is a player who has
        // finished stage 1 but not this one, so a completion raises it to 3.
        preset_key("pizza_level", saved_level);
        launch();
        wait(0.1);
        pizza_levels = 2;
        runner().director().replaceScene(Shopping_vagetable::createScene());
        frames(2);
        ASSERT_EQ(scene(), "Shopping_vagetable");
        for (int n = 1; n <= 6; ++n) {
            for (const SpriteInfo& s : sprites(vegetable_image(n))) {
                // The list picture has the same name but stands at x = 702, so it never matches a
                // stall place.
                if (s.position == shelf_places[n - 1]) {
                    vegetables[n - 1] = s.node;
                }
            }
            ASSERT_NE(vegetables[n - 1], nullptr) << "vegetable " << n;
        }
        // Drops the sounds of launching and opening, so tests can compare the complete sound list.
        clear_records();
    }
    // Numbers run from 1 to 6 and are not checked. The pointer is borrowed from the scene and is
    // only good while the stage is alive.
    engine::Node* vegetable(int n) const { return vegetables[n - 1]; }
    Vec2 shelf(int n) const { return shelf_places[n - 1]; }

    /// Picks a vegetable from the stall and drags it onto the drop zone, then lets go.
    void buy(int n) { drag_onto(shelf(n), drop_zone); }
    // Adds no wait of its own. The sixth purchase starts the completion's clock, which the tests
    // then measure from the return of this call.
    void buy_all(std::initializer_list<int> order = {1, 2, 3, 4, 5, 6}) {
        for (int n : order) {
            buy(n);
        }
    }
    /// Rows whose tick box shows the tick, 1..6.
    std::vector<int> ticked_rows() const { return ticked_rows_at(tick_boxes); }
    // Also false when there is no hand sprite at all, so tests that expect it to be false check
    // the sprite's visibility as well.
    bool hand_running() const {
        const SpriteInfo hand = sprite("hand.png");
        return hand.node != nullptr && hand.node->getNumberOfRunningActions() > 0;
    }
    Setting_Playarea* panel() const { return setting_panel_v; }

    engine::Node* vegetables[6] = {};
};

// ---------------------------------------------------------------- the stall

TEST_F(ShoppingVagetableTest, vegetables_lie_on_the_stall_behind_its_front_edge) {
    open_stage();
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("vegetable " + std::to_string(n));
        EXPECT_FLOAT_EQ(vegetable(n)->getScale(), 0.8f);
        // Layer 1 lies between the shelf at 0 and its front edge at 2, so the edge covers the
        // lower part of the vegetables.
        EXPECT_EQ(vegetable(n)->getLocalZOrder(), 1);
        EXPECT_EQ(vegetable(n)->getTag(), 0);
        EXPECT_EQ(vegetable(n)->getOpacity(), 255);
        // Once on the stall and once on the list.
        EXPECT_EQ(sprites(vegetable_image(n)).size(), 2u);
    }
    const SpriteInfo shelf = sprite("shopping_vagetable_fram.png");
    EXPECT_EQ(shelf.position, Vec2(312, 491));
    EXPECT_EQ(shelf.z, 0);
    const SpriteInfo front = sprite("shopping_vagetable_fram_2.png");
    EXPECT_EQ(front.position, Vec2(296, 420));
    EXPECT_EQ(front.z, 2);
}

TEST_F(ShoppingVagetableTest, list_board_rows_markers_and_empty_tick_boxes) {
    open_stage();
    EXPECT_EQ(sprite("shopping_list_bord.png").position, Vec2(820, 448));
    const std::vector<SpriteInfo> markers = sprites("shopping_list_1.png");
    const std::vector<SpriteInfo> boxes = sprites("shopping_list_2.png");
    // Asserted because the loop indexes both vectors by row.
    ASSERT_EQ(markers.size(), 6u);
    ASSERT_EQ(boxes.size(), 6u);
    for (int row = 1; row <= 6; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        // Guards against a row whose picture is missing: without the flag the scale check would
        // simply never run.
        bool found_item = false;
        for (const SpriteInfo& s : sprites(vegetable_image(row))) {
            if (s.position == list_rows[row - 1]) {
                found_item = true;
                EXPECT_FLOAT_EQ(s.scaleX, 0.4f);
            }
        }
        EXPECT_TRUE(found_item);
        EXPECT_EQ(markers[static_cast<std::size_t>(row - 1)].position, row_markers[row - 1]);
        EXPECT_EQ(boxes[static_cast<std::size_t>(row - 1)].position, tick_boxes[row - 1]);
    }
}

TEST_F(ShoppingVagetableTest, trolley_drop_zone_hand_and_panel) {
    open_stage();
    const SpriteInfo front = sprite("shopping_troly1.png");
    const SpriteInfo back = sprite("shopping_troly2.png");
    EXPECT_EQ(front.position, Vec2(282, 192));
    EXPECT_EQ(back.position, Vec2(312, 153));
    // The trolley's two halves sit on different layers, 4 and 2, leaving 3 free for bought
    // vegetables to lie between them. In the spice stage both halves are at 3.
    EXPECT_EQ(front.z, 4);
    EXPECT_EQ(back.z, 2);

    const SpriteInfo zone = sprite("shopping_list_btn.png");
    EXPECT_EQ(zone.position, drop_zone);
    EXPECT_EQ(zone.opacity, 0);
    EXPECT_FLOAT_EQ(zone.scaleX, 0.5f);
    wait(0.2);
    // 345 is the same turn as -15, and the added 360 makes the check accept either form.
    EXPECT_NEAR(std::fmod(sprite("shopping_list_btn.png").rotation + 360, 360), 345, 0.01);

    EXPECT_EQ(sprite("hand.png").z, 10);
    EXPECT_FLOAT_EQ(sprite("hand.png").scaleX, 0.4f);

    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getPosition(), Vec2(794, 0));
    EXPECT_EQ(panel()->getLocalZOrder(), 100);
    EXPECT_EQ(setting_panel_open_mode, 4);
}

// ---------------------------------------------------------------- buying

struct BuyOrder {
    // Each vegetable once. The order drives the purchases and names the test.
    std::vector<int> vegetables;
};

class ShoppingVagetableOrderTest : public ShoppingVagetableTest,
                                   public ::testing::WithParamInterface<BuyOrder> {};

TEST_P(ShoppingVagetableOrderTest, each_vegetable_bought_ticks_its_own_row) {
    open_stage();
    std::vector<int> bought;
    for (int n : GetParam().vegetables) {
        SCOPED_TRACE("vegetable " + std::to_string(n));
        buy(n);
        bought.push_back(n);
        // Sorted because ticked_rows() is ascending: after buying 4, 1 and 6 it must give {1, 4,
        // 6}.
        std::sort(bought.begin(), bought.end());
        EXPECT_EQ(ticked_rows(), bought);
        EXPECT_EQ(vegetable(n)->getTag(), 5);
        EXPECT_EQ(vegetable(n)->getOpacity(), 254);
        // In the trolley, between its back (z 2) and its front (z 4).
        EXPECT_EQ(vegetable(n)->getLocalZOrder(), 3);
        // Long enough for the flight to end. After the sixth vegetable only this one second
        // passes, so the completion at 2 s is not reached in this test.
        wait(1.0);
        EXPECT_EQ(vegetable(n)->getPosition(), trolley_spots[n - 1]);
    }
    EXPECT_EQ(played("chack.mp3"), 6);
}

// The generated suffix must be unique and use only letters, digits and underscores; the mixed case
// becomes order_4_1_6_3_5_2.
INSTANTIATE_TEST_SUITE_P(Orders, ShoppingVagetableOrderTest,
                         ::testing::Values(BuyOrder{{1, 2, 3, 4, 5, 6}}, BuyOrder{{6, 5, 4, 3, 2, 1}},
                                           BuyOrder{{4, 1, 6, 3, 5, 2}}),
                         [](const auto& param_info) {
                             std::string name = "order";
                             for (int n : param_info.param.vegetables) {
                                 name += "_" + std::to_string(n);
                             }
                             return name;
                         });

TEST_F(ShoppingVagetableTest, a_purchase_sparkles_over_the_trolley_a_second_later) {
    open_stage();
    const Vec2 from = shelf(3);
    down(from.x, from.y);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click.mp3"});
    move(drop_zone.x, drop_zone.y);
    // Here the finger is already up when the sparkle is due, and it still has to arrive.
    up(drop_zone.x, drop_zone.y);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"click.mp3", "chack.mp3"}));
    wait(0.9);
    EXPECT_TRUE(sprites("complition.plist").empty());
    // 0.9 + 0.2 = 1.1 s, so the two checks bracket the one-second delay from both sides.
    wait(0.2);
    EXPECT_EQ(sounds().back(), "Particle_sound.mp3");
    const SpriteInfo burst = sprite("complition.plist");
    EXPECT_EQ(burst.position, Vec2(282, 192));
    EXPECT_EQ(burst.z, 100);
}

TEST_F(ShoppingVagetableTest, the_purchase_happens_during_the_drag_not_on_release) {
    open_stage();
    const Vec2 from = shelf(4);
    down(from.x, from.y);
    move(450, 450);
    EXPECT_EQ(vegetable(4)->getPosition(), Vec2(450, 450));
    // A dragged vegetable is already on the layer it will have in the trolley, so a purchase
    // doesn't change it. Spices are lifted to 10 instead.
    EXPECT_EQ(vegetable(4)->getLocalZOrder(), 3);
    EXPECT_TRUE(ticked_rows().empty());

    move(drop_zone.x, drop_zone.y);
    EXPECT_EQ(ticked_rows(), std::vector<int>{4});
    // The finger moves on after the purchase, and the vegetable must leave it and fly to its own
    // spot.
    move(away.x, away.y);
    wait(1.1);
    EXPECT_EQ(vegetable(4)->getPosition(), trolley_spots[3]);
    up(away.x, away.y);
    frames(1);
    EXPECT_EQ(vegetable(4)->getPosition(), trolley_spots[3]);
    // Still 3: a release after the purchase must not put it back on the stall's layer 1.
    EXPECT_EQ(vegetable(4)->getLocalZOrder(), 3);
}

TEST_F(ShoppingVagetableTest, a_released_vegetable_snaps_back_to_its_place_at_once) {
    open_stage();
    const Vec2 from = shelf(5);
    down(from.x, from.y);
    move(away.x, away.y);
    EXPECT_EQ(vegetable(5)->getTag(), 2);
    EXPECT_EQ(vegetable(5)->getLocalZOrder(), 3);
    up(away.x, away.y);
    // Checked with no frame in between, so the return must be immediate and not animated.
    EXPECT_EQ(vegetable(5)->getPosition(), shelf(5));
    EXPECT_EQ(vegetable(5)->getLocalZOrder(), 1);
    // The tag goes to 1, not back to 0, and the purchase below shows that the vegetable can still
    // be picked.
    EXPECT_EQ(vegetable(5)->getTag(), 1);
    EXPECT_TRUE(logged("X=620,560"));

    buy(5);
    EXPECT_EQ(ticked_rows(), std::vector<int>{5});
}

TEST_F(ShoppingVagetableTest, a_bought_vegetable_no_longer_responds) {
    open_stage();
    buy(2);
    // Outlasts the one-second sparkle delay, so its sound is not recorded after the records are
    // cleared.
    wait(1.1);
    clear_records();
    const Vec2 at = trolley_spots[1];
    drag_onto(at, away);
    EXPECT_EQ(vegetable(2)->getPosition(), at);
    // No click means the touch didn't pick the vegetable up at all, which is stronger than its
    // staying in place.
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(ticked_rows(), std::vector<int>{2});
}

TEST_F(ShoppingVagetableTest, a_touch_away_from_every_vegetable_drags_nothing) {
    open_stage();
    const Vec2 from = shelf(6);
    down(from.x, from.y);
    up(from.x, from.y);
    clear_records();

    // Ending on the drop zone makes a leftover selection visible: vegetable 6 would be bought and
    // its row ticked.
    drag_onto(empty_wall, drop_zone);
    EXPECT_EQ(vegetable(6)->getPosition(), shelf(6));
    EXPECT_TRUE(ticked_rows().empty());
    EXPECT_TRUE(sounds().empty());
}

// ---------------------------------------------------------------- the hint hand

TEST_F(ShoppingVagetableTest, the_hand_points_from_the_stall_down_to_the_trolley) {
    open_stage();
    // By 1.55 s the hand has reached the trolley and rests there.
    wait(1.55);
    EXPECT_EQ(sprite("hand.png").position, Vec2(340, 212));
    // 2.75 s in all, by which time the hand is back at its starting point beside the stall.
    wait(1.2);
    EXPECT_EQ(sprite("hand.png").position, Vec2(324, 331));
}

TEST_F(ShoppingVagetableTest, only_a_real_drag_stops_the_hint) {
    open_stage();
    wait(0.7);
    // Moves that drag nothing leave it running.
    down(empty_wall.x, empty_wall.y);
    // In the spice stage a move like this already ends the hint. Here it must go on.
    move(empty_wall.x + 30, empty_wall.y);
    up(empty_wall.x + 30, empty_wall.y);
    EXPECT_TRUE(sprite("hand.png").visible);
    EXPECT_TRUE(hand_running());

    // So does pressing a vegetable without moving it.
    const Vec2 from = shelf(1);
    down(from.x, from.y);
    // Pressed and released with no move between, so the vegetable was picked but never dragged.
    up(from.x, from.y);
    EXPECT_TRUE(hand_running());

    // Dragging one stops it for the rest of the visit.
    down(from.x, from.y);
    move(away.x, away.y);
    EXPECT_FALSE(sprite("hand.png").visible);
    EXPECT_FALSE(hand_running());
    up(away.x, away.y);
    // Much longer than the 2.75 s in which the hand was seen to go and return, so a hint that had
    // only paused would show again.
    wait(6);
    EXPECT_FALSE(sprite("hand.png").visible);
}

// ---------------------------------------------------------------- completion

TEST_F(ShoppingVagetableTest, completion_bursts_at_two_seconds_and_opens_the_panel_at_five) {
    open_stage();
    buy_all({1, 2, 3, 4, 5});
    const Vec2 from = shelf(6);
    down(from.x, from.y);
    move(drop_zone.x, drop_zone.y);
    up(drop_zone.x, drop_zone.y);
    // Touch stays on through the completion.
    EXPECT_TRUE(runner().director().eventDispatcher().isEnabled());
    // Clears the sounds of six purchases, so the fanfare counted below can only come from the
    // completion.
    clear_records();

    // Just short of the 2 s mark. The next 0.1 s crosses it, so the burst is pinned to within a
    // tenth of a second.
    wait(1.95);
    EXPECT_TRUE(sprites("LevelComplete.plist").empty());
    wait(0.1);
    EXPECT_EQ(played("done.mp3"), 1);
    const SpriteInfo burst = sprite("LevelComplete.plist");
    EXPECT_EQ(burst.position, Vec2(512, 384));
    EXPECT_EQ(burst.z, 100);
    // The burst alone saves nothing: the level and the panel change only at the second step, at 5
    // s.
    EXPECT_EQ(key("pizza_level"), 2);
    EXPECT_FALSE(panel()->is_open());

    wait(2.9); // 4.95 s after the sixth
    EXPECT_EQ(key("pizza_level"), 2);
    // Emptied just before the 5 s mark so the sounds of that step can be compared exactly and in
    // order.
    clear_records();
    wait(0.1);
    EXPECT_EQ(key("pizza_level"), 3);
    EXPECT_TRUE(panel()->is_open());
    // The panel's own tap sound, then the fanfare.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Tap.mp3", "done.mp3"}));
}

TEST_F(ShoppingVagetableTest, moves_during_the_completion_do_not_postpone_it) {
    open_stage();
    buy_all({6, 5, 4, 3, 2, 1});
    wait(1.0);
    down(away.x, away.y);
    move(away.x + 10, away.y);
    up(away.x + 10, away.y);
    clear_records();
    wait(1.05); // 2.05 s after the sixth
    EXPECT_EQ(played("done.mp3"), 1);
    // Had the move at 1 s restarted the clock, no burst would be due until 3 s. Had it started a
    // second run, another would follow.
    EXPECT_EQ(sprites("LevelComplete.plist").size(), 1u);
    wait(3.0);
    EXPECT_TRUE(panel()->is_open());
    // One fanfare comes with the burst at 2 s and one with the panel at 5 s. A third would mean
    // the move had started a completion of its own.
    EXPECT_EQ(played("done.mp3"), 2);
}

class ShoppingVagetableProgressTest : public ShoppingVagetableTest,
                                      public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ShoppingVagetableProgressTest, completion_raises_the_level_only_on_the_first_pass) {
    open_stage(GetParam().saved_level);
    buy_all();
    // Just past the 5 s step, when the level is written.
    wait(5.1);
    EXPECT_EQ(key("pizza_level"), GetParam().expected);
    EXPECT_EQ(played("done.mp3"), 2);
    EXPECT_TRUE(panel()->is_open());
}

// Only a saved level of 2, this stage's own number, goes up, to 3. Levels 3 and 6 are kept, so
// replaying never lowers progress.
INSTANTIATE_TEST_SUITE_P(SavedLevels, ShoppingVagetableProgressTest,
                         ::testing::Values(ProgressCase{2, 3}, ProgressCase{3, 3}, ProgressCase{6, 6}),
                         saved_level_name);

TEST_F(ShoppingVagetableTest, every_later_move_repeats_the_completion) {
    open_stage();
    buy_all();
    wait(5.1);
    ASSERT_TRUE(panel()->is_open());
    clear_records();

    // Touches nothing on the stall. Once the trolley is full and the first completion is over, a
    // move alone starts the next.
    down(away.x, away.y);
    move(away.x, away.y + 10);
    up(away.x, away.y + 10);
    wait(2.05);
    EXPECT_EQ(played("done.mp3"), 1);
    // The burst of the first completion is still in the scene, so the repeat brings the count to
    // two.
    EXPECT_EQ(sprites("LevelComplete.plist").size(), 2u);
    wait(3.0);
    EXPECT_EQ(played("done.mp3"), 2);
    // The second completion toggles the panel shut, and the level stays at 3.
    EXPECT_FALSE(panel()->is_open());
    EXPECT_EQ(key("pizza_level"), 3);
}

TEST_F(ShoppingVagetableTest, the_back_key_works_during_the_completion) {
    open_stage();
    buy_all();
    // Halfway to the burst. The spice stage ignores the back key during its pause, but here input
    // stays on and the key must work.
    wait(1.0);
    back();
    frames(1);
    EXPECT_EQ(incoming_scene(), "LevelScreen");
}

} // namespace
