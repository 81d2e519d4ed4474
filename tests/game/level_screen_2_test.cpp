// The pizza picker: the layout and hops, paging with live and dimmed buttons, the pick of each
// pizza from its page with the progress rule, taps that pick nothing, home and the back key.

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "shell/game_state.h"
#include "stage_test_support.h"
#include "stages/LevelScreen_2.h"

#include <string>

namespace {

using engine::Vec2;

constexpr Vec2 next_button{960, 250};
constexpr Vec2 previous_button{75, 250};
constexpr Vec2 home_button{81, 698};
constexpr float page_width = 1024;

// Places are in the strip's coordinates, which cover all the pages side by side. With the strip at
// rest on a page, the screen x is the strip x minus page * 1024: pizza 4 is at 1758 - 1024 = 734.
struct Pizza {
    int n;
    Vec2 frame;       // in the strip
    Vec2 play_button; // in the strip
    int page;
};
// On each page the odd pizza is at x 330 and the even one at 734, so pages differ only by
// multiples of 1024. Pizza 7 is alone on page 3.
constexpr Pizza pizzas[7] = {
    {1, {330, 260}, {323, 90}, 0},   {2, {734, 260}, {732, 90}, 0},   {3, {1354, 260}, {1347, 90}, 1},
    {4, {1758, 260}, {1756, 90}, 1}, {5, {2378, 260}, {2371, 90}, 2}, {6, {2782, 260}, {2780, 90}, 2},
    {7, {3402, 260}, {3395, 90}, 3},
};

std::string frame_of(int n) {
    return frame_image("frame_%d.png", n);
}
std::string play_button_of(int n) {
    return frame_image("frame_play_bnt_%d.png", n);
}

class LevelScreen2Test : public StageTest {
protected:
    /// Opens the picker as the level map does for tile 5 (pizza_levels = 5).
    void open_picker(int saved_level = 5) {
        preset_key("temp", 1);
        preset_key("pizza_level", saved_level);
        preset_key("pizza_no", 1);
        launch();
        wait(0.1);
        // A global, not a store key, so it is set by hand between the launch and the creation of
        // the scene.
        pizza_levels = 5;
        runner().director().replaceScene(LevelScreen_2::createScene());
        // Lets the replaced scene start running. These two frames already count towards the hops,
        // which is why a wait of 0.35 s below means 0.38 s.
        frames(2);
        ASSERT_EQ(scene(), "LevelScreen_2");
        clear_records();
    }
    // Looked up afresh on each call, so no pointer is kept past the scene's life. It is null when
    // the running scene's first child is no picker, so the helpers that dereference it may be used
    // only while the picker runs.
    LevelScreen_2* picker() {
        engine::Scene* running = runner().director().getRunningScene();
        return running && !running->getChildren().empty()
                   ? dynamic_cast<LevelScreen_2*>(running->getChildren().front())
                   : nullptr;
    }
    // 0 on page 0, and 1024 less for each page further on.
    float strip_x() { return picker()->pages.strip->getPosition().x; }
    /// Turns to `page` with one tap on the next button a page, letting each scroll end.
    void turn_to(int page) {
        // Taps `page` times from wherever the strip is, so the result is that page only right
        // after open_picker. The 1.1 s let each scroll finish, since a tap during one could also
        // pick a passing frame.
        for (int p = 0; p < page; ++p) {
            tap(next_button.x, next_button.y);
            wait(1.1);
        }
    }
    /// Whether a pizza's frame lies under `point` where the strip is now.
    bool frame_under(Vec2 point) {
        // The boxes are in strip coordinates, so the strip's offset is taken off the screen point
        // first. With the strip at -100, the next button at 960 is tested at 1060.
        for (const engine::Sprite* frame : picker()->frames) {
            if (frame->getBoundingBox().containsPoint(point - Vec2(strip_x(), 0))) {
                return true;
            }
        }
        return false;
    }
    int opacity(const std::string& image) const { return sprite(image).opacity; }
    const engine::TransitionState* transition() { return runner().director().transition(); }
};

TEST_F(LevelScreen2Test, the_strip_holds_seven_framed_pizzas_on_four_pages) {
    open_picker();
    EXPECT_EQ(sprite("selection_Level_Screen_bg.jpg").position, Vec2(512, 384));
    EXPECT_EQ(sprite("Setting_Home.png").position, home_button);
    EXPECT_EQ(sprite("Setting_Home.png").z, 100);
    EXPECT_EQ(sprite("title.png").z, 100);
    EXPECT_EQ(sprite("next_bnt.png").position, next_button);
    EXPECT_EQ(opacity("next_bnt.png"), 255);
    EXPECT_EQ(sprite("prev_bnt.png").position, previous_button);
    EXPECT_EQ(opacity("prev_bnt.png"), 150);
    // Four pages of 1024 each, although the last one holds a single pizza.
    EXPECT_FLOAT_EQ(picker()->pages.strip->getContentSize().width, 4096);
    for (const Pizza& p : pizzas) {
        const SpriteInfo frame = sprite(frame_of(p.n));
        // Placed at their strip places; the hops have just begun.
        EXPECT_FLOAT_EQ(frame.position.x, p.frame.x) << p.n;
        // Only y needs slack, as a hop moves the pizza up and leaves its x alone.
        EXPECT_NEAR(frame.position.y, p.frame.y, 10) << p.n;
        EXPECT_EQ(frame.node->getParent(), picker()->pages.strip) << p.n;
        EXPECT_EQ(frame.opacity, 255) << p.n;
        EXPECT_FLOAT_EQ(sprite(play_button_of(p.n)).position.x, p.play_button.x) << p.n;
        EXPECT_NEAR(sprite(play_button_of(p.n)).position.y, p.play_button.y, 10) << p.n;
        // Every frame stays clear of both paging buttons, on its own page.
        const engine::Rect box = frame.node->getBoundingBox();
        // For pizza 7 the page starts at 3 * 1024 = 3072, which puts its frame at 3402 - 3072 =
        // 330 on the page.
        const float page_left = static_cast<float>(p.page) * page_width;
        const float left_on_page = box.minX() - page_left;
        const float right_on_page = box.maxX() - page_left;
        // The gap matters because frames are tested even when a page button has taken the tap: a
        // frame reaching under a button at rest would be picked by turning the page.
        EXPECT_GT(left_on_page, picker()->pages.previous_button->getBoundingBox().maxX()) << p.n;
        EXPECT_LT(right_on_page, picker()->pages.next_button->getBoundingBox().minX()) << p.n;
    }
}

TEST_F(LevelScreen2Test, the_two_pizzas_of_a_page_hop_in_turn_and_the_seventh_without_a_pause) {
    open_picker();
    // 0.38 s into the first hop: the hopping ones are up, the waiting ones at home.
    wait(0.35);
    for (int n : {1, 3, 5, 7}) {
        EXPECT_GT(sprite(frame_of(n)).position.y, 260) << n;
        EXPECT_GT(sprite(play_button_of(n)).position.y, 90) << n;
    }
    for (int n : {2, 4, 6}) {
        // Exact, since these have not moved yet; pizza 1 below has come back from a hop and gets a
        // small tolerance.
        EXPECT_FLOAT_EQ(sprite(frame_of(n)).position.y, 260) << n;
    }
    // At 1.38 s: 1 waits, 2 is near the end of its hop, 7 is in its second one.
    wait(1.0);
    EXPECT_NEAR(sprite(frame_of(1)).position.y, 260, 0.01f);
    EXPECT_GT(sprite(frame_of(2)).position.y, 260);
    EXPECT_GT(sprite(frame_of(7)).position.y, 260);
}

TEST_F(LevelScreen2Test, paging_dims_the_button_at_either_end_and_dimmed_buttons_ignore_taps) {
    open_picker();
    tap(previous_button.x, previous_button.y);
    wait(1.1);
    EXPECT_EQ(picker()->pages.page, 0);
    EXPECT_FLOAT_EQ(strip_x(), 0);
    // A dimmed button is silent as well as without effect.
    EXPECT_TRUE(sounds().empty());

    turn_to(3);
    EXPECT_EQ(picker()->pages.page, 3);
    EXPECT_FLOAT_EQ(strip_x(), -3 * page_width);
    EXPECT_EQ(opacity("next_bnt.png"), 150);
    EXPECT_EQ(opacity("prev_bnt.png"), 255);
    EXPECT_EQ(played("Tap.mp3"), 3);

    tap(next_button.x, next_button.y);
    wait(1.1);
    EXPECT_EQ(picker()->pages.page, 3);
    EXPECT_FLOAT_EQ(strip_x(), -3 * page_width);
    // Still the three sounds of turn_to: the tap on the dimmed button added none.
    EXPECT_EQ(played("Tap.mp3"), 3);

    tap(previous_button.x, previous_button.y);
    // Checked before the wait, because the button brightens with the tap and not when the scroll
    // ends.
    EXPECT_EQ(opacity("next_bnt.png"), 255);
    wait(1.1);
    EXPECT_FLOAT_EQ(strip_x(), -2 * page_width);
}

TEST_F(LevelScreen2Test, two_quick_taps_scroll_two_pages_and_the_buttons_follow_the_count) {
    open_picker();
    tap(next_button.x, next_button.y);
    wait(0.1);
    // A condition for the test itself: with a frame under the button, the tap would also pick a
    // pizza and start a transition.
    ASSERT_FALSE(frame_under(next_button)) << "the gap between pizzas 2 and 3";
    tap(next_button.x, next_button.y);
    EXPECT_EQ(picker()->pages.page, 2);
    EXPECT_FALSE(in_transition());
    // The strip has not even covered its first page, yet the page count is already 2: the count
    // changes with the tap, the strip follows.
    EXPECT_GT(strip_x(), -page_width) << "the strip is still on its way";
    ASSERT_FALSE(frame_under(next_button)) << "a frame later, still the gap";
    tap(next_button.x, next_button.y);
    EXPECT_EQ(picker()->pages.page, 3);
    EXPECT_EQ(opacity("next_bnt.png"), 150) << "page 3 counted before the strip is there";
    wait(1.1);
    // Three scrolls overlapped, and still the strip must end exactly at -3072, with no distance
    // lost or added.
    EXPECT_FLOAT_EQ(strip_x(), -3 * page_width);
    EXPECT_EQ(played("Tap.mp3"), 3);
}

// After a page button has acted, the frames are tested in every case, where the strip is at that
// moment: a frame scrolling past under the button is picked by the same tap.
struct PickUnderButton {
    const char* name;
    int from_page;
    Vec2 button;
    int picked;
};
void PrintTo(const PickUnderButton& c, std::ostream* os) {
    *os << c.name;
}
class PickUnderButtonTest : public LevelScreen2Test, public ::testing::WithParamInterface<PickUnderButton> {};

TEST_P(PickUnderButtonTest, a_second_tap_on_a_button_mid_scroll_also_picks_the_frame_under_it) {
    const PickUnderButton& c = GetParam();
    open_picker();
    turn_to(c.from_page);
    tap(c.button.x, c.button.y);
    wait(0.3);
    const float x = strip_x();
    // Makes sure that the 0.3 s really brought the expected frame under the button, so a change of
    // scroll timing fails here and not in the checks after the tap. The frames count from 0, the
    // pizzas from 1.
    ASSERT_TRUE(picker()->frames[c.picked - 1]->getBoundingBox().containsPoint(c.button - Vec2(x, 0)));
    clear_records();
    tap(c.button.x, c.button.y);
    // The records were cleared after the first tap, so this sound belongs to the second one, which
    // does both things at once.
    EXPECT_EQ(played("Tap.mp3"), 1) << "the button scrolls a page";
    EXPECT_EQ(played("Particle_sound.mp3"), 1);
    EXPECT_EQ(Pizza_No, c.picked);
    EXPECT_EQ(key("pizza_no"), c.picked);
    EXPECT_EQ(key("pizza_level"), 6);
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(incoming_scene(), "pizza_base");
    EXPECT_EQ(transition()->transition.kind, engine::TransitionKind::Fade);
    wait(1.1);
    EXPECT_EQ(scene(), "pizza_base");
}

// Pizza 3 is centred under the next button with the strip at 960 - 1354 = -394, on its way from 0
// to -1024. Pizza 4 is centred under the previous button at 75 - 1758 = -1683, on the way from
// -2048 to -1024.
constexpr PickUnderButton picks_under_buttons[] = {
    {"next_from_page_0", 0, next_button, 3},
    {"previous_from_page_2", 2, previous_button, 4},
};
INSTANTIATE_TEST_SUITE_P(Buttons, PickUnderButtonTest, ::testing::ValuesIn(picks_under_buttons),
                         [](const auto& test) { return std::string(test.param.name); });

class PizzaPick : public LevelScreen2Test, public ::testing::WithParamInterface<Pizza> {};

TEST_P(PizzaPick, a_pizza_is_picked_from_its_page_and_base_rolling_fades_in) {
    const Pizza& p = GetParam();
    open_picker();
    turn_to(p.page);
    // Pizza 6 is at 2782 in the strip and on page 2, so it is tapped at 2782 - 2048 = 734.
    const Vec2 on_screen = p.frame - Vec2(static_cast<float>(p.page) * page_width, 0);
    tap(on_screen.x, on_screen.y);

    EXPECT_EQ(Pizza_No, p.n);
    EXPECT_EQ(key("pizza_no"), p.n);
    // The picker was opened with a saved level of 5, which a pick raises to 6.
    EXPECT_EQ(key("pizza_level"), 6);
    EXPECT_EQ(played("Particle_sound.mp3"), 1);
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(incoming_scene(), "pizza_base");
    EXPECT_EQ(transition()->transition.kind, engine::TransitionKind::Fade);
    EXPECT_FLOAT_EQ(transition()->transition.duration, 1);
    EXPECT_EQ(sprite("ToolComParti.plist").world, Vec2(512, 384)) << "the burst plays during the fade";
    // Longer than the fade of one second, so the new scene is the running one by now.
    wait(1.1);
    EXPECT_EQ(scene(), "pizza_base");
    EXPECT_EQ(pizza_levels, 6);
    // The new scene takes its cutter image from the picked number, which shows that the choice
    // reached it.
    EXPECT_TRUE(has_sprite(frame_image("pizza_cutter_%d.png", p.n)));
}

INSTANTIATE_TEST_SUITE_P(EveryPizza, PizzaPick, ::testing::ValuesIn(pizzas),
                         [](const auto& test) { return "pizza_" + std::to_string(test.param.n); });

TEST_F(LevelScreen2Test, a_replay_stores_the_pizza_and_leaves_the_level_alone) {
    // A saved level of 8 is already past this step, so the pick must leave it alone where a saved
    // 5 becomes 6.
    open_picker(8);
    tap(734, 260);
    EXPECT_EQ(key("pizza_no"), 2);
    EXPECT_EQ(key("pizza_level"), 8);
    EXPECT_EQ(incoming_scene(), "pizza_base");
}

TEST_F(LevelScreen2Test, taps_beside_the_frames_pick_nothing) {
    open_picker();
    // The play buttons' lower part, below their frames; the gap between the frames; the title.
    for (const Vec2 at : {Vec2{323, 60}, Vec2{732, 56}, Vec2{532, 260}, Vec2{523, 654}}) {
        tap(at.x, at.y);
        // Gives a transition a frame to show up before its absence is checked.
        frames(1);
        EXPECT_FALSE(in_transition()) << at.x << "," << at.y;
    }
    EXPECT_TRUE(sounds().empty());
    // Both keys still hold what open_picker stored.
    EXPECT_EQ(key("pizza_no"), 1);
    EXPECT_EQ(key("pizza_level"), 5);
}

TEST_F(LevelScreen2Test, a_frame_is_picked_where_the_strip_is_in_the_middle_of_a_scroll) {
    open_picker();
    tap(next_button.x, next_button.y);
    wait(0.5); // halfway: frame 2 has moved left by about 512, to screen x ~222
    // world.x is the place on the screen, while position.x is the one in the strip and does not
    // change with a scroll. Tapping the measured place keeps the test free of the exact scroll
    // curve.
    const float x = sprite(frame_of(2)).world.x;
    // At rest the frame is at 734, so a value below 300 proves that the strip has moved well
    // along.
    ASSERT_LT(x, 300);
    tap(x, 260);
    EXPECT_EQ(key("pizza_no"), 2);
    EXPECT_EQ(incoming_scene(), "pizza_base");
}

TEST_F(LevelScreen2Test, home_goes_back_to_the_level_map) {
    open_picker();
    tap(home_button.x, home_button.y);
    EXPECT_EQ(played("done.mp3"), 1);
    ASSERT_NE(transition(), nullptr);
    // The map is only the incoming scene at first; it becomes the running one after the
    // transition's one second.
    EXPECT_EQ(incoming_scene(), "LevelScreen");
    EXPECT_EQ(transition()->transition.kind, engine::TransitionKind::ProgressInOut);
    EXPECT_FLOAT_EQ(transition()->transition.duration, 1);
    wait(1.1);
    EXPECT_EQ(scene(), "LevelScreen");
}

TEST_F(LevelScreen2Test, the_back_key_ends_the_application) {
    open_picker();
    back();
    frames(1);
    // Here the key ends the run itself, with no scene change before it.
    EXPECT_TRUE(runner().ended());
    EXPECT_FALSE(in_transition());
}

TEST_F(LevelScreen2Test, moves_only_store_the_touch_and_the_end_is_logged) {
    open_picker();
    // The finger goes down on empty ground, passes over the next button and pizza 1, and lifts
    // where it began. Neither may react, since only the stored touch point follows the moves.
    down(600, 500);
    move(960, 250);
    move(330, 260);
    EXPECT_EQ(picker()->touch_point, Vec2(330, 260));
    up(600, 500);
    frames(1);
    EXPECT_TRUE(logged("X=600 y=500"));
    EXPECT_FALSE(in_transition());
    EXPECT_EQ(picker()->pages.page, 0);
    EXPECT_TRUE(sounds().empty());
}

} // namespace
