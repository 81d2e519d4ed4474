// The level map: tiles, unlocking, the scroll to the last stage, paging,
// opening a stage, home and back, and the full-screen ad on every build.

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "harness.h"
#include "menus/LevelScreen.h"
#include "shell/game_state.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

// Tap points are given in the 1024 x 768 view. This one lies on the main screen, the four below on
// the map.
constexpr engine::Vec2 play_button{695, 225};
constexpr engine::Vec2 next_button{950, 400};
constexpr engine::Vec2 previous_button{100, 400};
constexpr engine::Vec2 home_button{81, 698};
constexpr engine::Vec2 shown_tile{495, 400}; // the tile of the page on screen
// Width of one page, the same as the view's. Page n rests with the strip at x = -1024 * n, so page
// 2 is at -2048.
constexpr float page = 1024;
constexpr double frame = 1.0 / 60;

// Drives the game from the main screen into the map and reads back what shows. Tests that need a
// special starting state write the saved keys before launch() and set pizza_levels after it, in
// both cases before the play button is touched, since that touch builds the map.
class LevelScreenTest : public GameHarness {
protected:
    /// From the main screen through the play button; returns once the map runs.
    void open_map() {
        wait(0.5);
        tap(play_button.x, play_button.y);
        // The transition into the map lasts 1 s, so 1.1 s leaves it finished and scene() can name
        // the map.
        wait(1.1);
        ASSERT_EQ(scene(), "LevelScreen");
    }
    /// A player who has opened the stages up to `pizza_level` in earlier runs.
    void returning_player(int pizza_level) {
        preset_key("temp", 1);
        preset_key("pizza_level", pizza_level);
    }
    // For tests that leave pizza_levels alone. The others call launch() and open_map() separately
    // and set the counter in between.
    void launch_and_open_map() {
        launch();
        open_map();
    }
    /// The map, running or still coming in through its transition.
    LevelScreen* map() {
        // During a transition the map is the incoming scene, not yet the settled one, so that is
        // looked at first. The scroll test depends on this: it reads the strip from the frames
        // right after the touch.
        const engine::TransitionState* t = transition();
        engine::Scene* scene = t ? t->incoming : runner().director().getRunningScene();
        // front() on an empty child list is undefined, so an empty scene is reported as null.
        if (scene == nullptr || scene->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<LevelScreen*>(scene->getChildren().front());
    }
    /// How far the strip has scrolled (0 on page 0, -1024 on page 1, ...).
    float strip_x() {
        LevelScreen* level_map = map();
        // The fallback of 0 is also the resting place of page 0. This expectation is what tells a
        // missing map from a map that has not moved.
        EXPECT_NE(level_map, nullptr);
        return level_map ? level_map->pages.strip->getPosition().x : 0;
    }
    // 255 means an open tile or a working button, 150 a dimmed one that ignores taps.
    int opacity(const std::string& image) const { return sprite(image).opacity; }
    int count(const std::vector<std::string>& records, const std::string& what) const {
        return static_cast<int>(std::count(records.begin(), records.end(), what));
    }
    // Null when no transition runs, so tests assert on it before they read its kind or duration.
    const engine::TransitionState* transition() { return runner().director().transition(); }
};

TEST_F(LevelScreenTest, fresh_install_opens_tile_1_only_on_page_0) {
    launch_and_open_map();
    // Goes past the 1 s delay of the opening scroll, so a strip still at 0 below shows that page 0
    // really stays put.
    wait(2);

    EXPECT_EQ(opacity("level_1.png"), 255);
    for (int n = 2; n <= 8; ++n) {
        EXPECT_EQ(opacity("level_" + std::to_string(n) + ".png"), 150) << "tile " << n;
    }
    EXPECT_EQ(opacity("Next-Button.png"), 255);
    EXPECT_EQ(opacity("Previous-Button.png"), 150);
    EXPECT_FLOAT_EQ(strip_x(), 0);
    EXPECT_FLOAT_EQ(sprite("level_1.png").scaleX, 0.7f);
}

TEST_F(LevelScreenTest, tiles_up_to_the_saved_level_are_open) {
    returning_player(4);
    launch_and_open_map();

    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(opacity("level_" + std::to_string(n) + ".png"), n <= 4 ? 255 : 150) << "tile " << n;
    }
}

TEST_F(LevelScreenTest, tiles_sit_one_per_page_and_bob) {
    launch_and_open_map();
    for (int n = 1; n <= 8; ++n) {
        const SpriteInfo tile = sprite("level_" + std::to_string(n) + ".png");
        // Tile positions are relative to the strip: tile 1 sits at 495, tile 3 at 495 + 2 * 1024 =
        // 2543. The bob changes y only.
        EXPECT_FLOAT_EQ(tile.position.x, 495 + page * static_cast<float>(n - 1)) << "tile " << n;
    }
    // Half-way through its one-second hop a tile is above its resting height.
    float highest = 0;
    // Sixty frames cover a whole one-second hop, so the top is sampled wherever in its cycle the
    // tile happens to be.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        highest = std::max(highest, sprite("level_3.png").position.y);
    }
    EXPECT_GT(highest, 404);
    EXPECT_LE(highest, 405.01f);
}

struct ScrollCase {
    // Given to the global counter before the map is built. Values past the last page come out as
    // 7.
    int pizza_levels;
    int page;       // page scrolled to (and pizza_levels afterwards)
    // The division is between integers, so odd values round down: 7 gives 3 s, 3 gives 1 s, and 1
    // gives 0 s, a jump without a visible scroll.
    double seconds; // length of the scroll after its 1 s delay
    // Next is dimmed on page 7 and previous on page 0; in between both are bright.
    int next_opacity, previous_opacity;
};

// GoogleTest finds this overload by argument type and prints it for a failing case instead of the
// struct's raw bytes.
void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << "pizza_levels " << c.pizza_levels;
}

class LevelScrollTest : public LevelScreenTest, public ::testing::WithParamInterface<ScrollCase> {};

// The map scrolls to page pizza_levels 1 s after it is built, in pizza_levels / 2 whole seconds.
TEST_P(LevelScrollTest, scrolls_to_the_last_stage_after_one_second) {
    const ScrollCase c = GetParam();
    returning_player(8);
    launch();
    wait(0.5);
    // Has to be set before the tap, because the map takes its target page from this counter while
    // it is being built.
    pizza_levels = c.pizza_levels;
    tap(play_button.x, play_button.y); // the map is built on the touch down

    // The constant page is the width, c.page the page number: case 3 gives -1024 * 3 = -3072.
    const float target = -page * static_cast<float>(c.page);
    // The clock counts from the touch down that built the map and starts at two frames to allow
    // for the tap itself.
    double elapsed = 2 * frame;
    // -1 stands for "not seen yet". On page 0 started must keep it to the end.
    double started = -1, arrived = -1;
    // The longest case needs 1 s of delay and 3 s of scroll, so 5 s also shows that the strip
    // stays where it stopped.
    while (elapsed < 5) {
        const float x = strip_x();
        if (started < 0 && x != 0) {
            started = elapsed;
        }
        // On page 0 this holds on the first pass already, which is why arrival is judged for the
        // other pages only.
        if (arrived < 0 && std::fabs(x - target) < 0.5f) {
            arrived = elapsed;
        }
        frames(1);
        elapsed += frame;
    }
    // The build writes the limited value back: 8 and 9 both become 7.
    EXPECT_EQ(pizza_levels, c.page);
    EXPECT_FLOAT_EQ(strip_x(), target);
    if (c.page == 0) {
        EXPECT_LT(started, 0) << "page 0 never moves";
    } else {
        EXPECT_NEAR(started, 1.0, 2.5 * frame);
        // Positions are sampled once a frame, so both times may be off by a frame or so; 2.5
        // frames is about 0.04 s. In the 0 s case start and arrival fall on the same sample.
        EXPECT_NEAR(arrived - 1.0, c.seconds, 2.5 * frame);
    }
    EXPECT_EQ(opacity("Next-Button.png"), c.next_opacity);
    EXPECT_EQ(opacity("Previous-Button.png"), c.previous_opacity);
}

INSTANTIATE_TEST_SUITE_P(PizzaLevels, LevelScrollTest,
                         ::testing::Values(ScrollCase{0, 0, 0, 255, 150}, ScrollCase{1, 1, 0, 255, 255},
                                           ScrollCase{2, 2, 1, 255, 255}, ScrollCase{3, 3, 1, 255, 255},
                                           ScrollCase{5, 5, 2, 255, 255}, ScrollCase{7, 7, 3, 150, 255},
                                           ScrollCase{8, 7, 3, 150, 255}, ScrollCase{9, 7, 3, 150, 255}),
                         [](const auto& test) {
                             return "pizza_levels_" + std::to_string(test.param.pizza_levels);
                         });

TEST_F(LevelScreenTest, next_pages_to_the_last_tile_then_stops) {
    launch_and_open_map();
    wait(1);
    clear_records();

    for (int p = 1; p <= 7; ++p) {
        tap(next_button.x, next_button.y);
        wait(1.1);
        EXPECT_FLOAT_EQ(strip_x(), -page * static_cast<float>(p)) << "page " << p;
        EXPECT_EQ(opacity("Previous-Button.png"), 255);
    }
    EXPECT_EQ(opacity("Next-Button.png"), 150);
    // In the strip tile 8 sits at 495 + 7168 = 7663. With the strip at -7168 its place in the view
    // is 495 again.
    EXPECT_FLOAT_EQ(sprite("level_8.png").world.x, shown_tile.x);
    EXPECT_EQ(count(sounds(), "Tap.mp3"), 7);

    // An eighth tap meets the dimmed button: the strip stays and the count of tap sounds remains
    // 7.
    tap(next_button.x, next_button.y);
    wait(1.1);
    EXPECT_FLOAT_EQ(strip_x(), -page * 7);
    EXPECT_EQ(count(sounds(), "Tap.mp3"), 7);
}

TEST_F(LevelScreenTest, previous_pages_back_to_the_first_tile_then_stops) {
    returning_player(8);
    launch();
    pizza_levels = 7;
    open_map();
    // The scroll to page 7 ends 4 s after the touch down. open_map() has used about 1.1 s of that,
    // so 3.5 s more is enough.
    wait(3.5);
    ASSERT_FLOAT_EQ(strip_x(), -page * 7);

    for (int p = 6; p >= 0; --p) {
        tap(previous_button.x, previous_button.y);
        wait(1.1);
        EXPECT_FLOAT_EQ(strip_x(), -page * static_cast<float>(p)) << "page " << p;
        EXPECT_EQ(opacity("Next-Button.png"), 255);
    }
    EXPECT_EQ(opacity("Previous-Button.png"), 150);
    clear_records();
    tap(previous_button.x, previous_button.y);
    wait(1.1);
    EXPECT_FLOAT_EQ(strip_x(), 0);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(LevelScreenTest, quick_taps_on_next_add_up) {
    launch_and_open_map();
    wait(1);

    tap(next_button.x, next_button.y);
    // Comes while the strip still moves for the first tap. Reaching -2048 requires the second move
    // to add to the first rather than replace it.
    tap(next_button.x, next_button.y);
    wait(1.2);
    EXPECT_FLOAT_EQ(strip_x(), -2 * page);

    // The counter followed both taps: one previous goes back to page 1.
    tap(previous_button.x, previous_button.y);
    wait(1.1);
    EXPECT_FLOAT_EQ(strip_x(), -page);
}

// A page tap made while the delayed scroll runs adds up with it, so the strip
// comes to rest on the page its counter says.
TEST_F(LevelScreenTest, a_page_tap_during_the_scroll_still_ends_on_a_page) {
    launch();
    wait(0.5);
    // No saved level is preset here, so the tiles sliding under the previous button are closed. An
    // open one could take the tap and start a stage.
    pizza_levels = 7;
    tap(play_button.x, play_button.y);
    wait(1.6); // 0.6 s into the 3 s scroll, with a closed tile under the previous button
    tap(previous_button.x, previous_button.y);
    wait(3);
    // The scroll is worth -7168 and the tap +1024, which together give -6144, page 6.
    EXPECT_FLOAT_EQ(strip_x(), -6 * page);
    EXPECT_EQ(opacity("Next-Button.png"), 255);
    EXPECT_EQ(scene(), "LevelScreen");
}

TEST_F(LevelScreenTest, dimmed_tiles_and_buttons_ignore_taps) {
    launch_and_open_map();
    wait(1);
    clear_records();

    tap(previous_button.x, previous_button.y);
    wait(1.1);
    EXPECT_FLOAT_EQ(strip_x(), 0);
    EXPECT_TRUE(sounds().empty());

    tap(next_button.x, next_button.y);
    wait(1.1);
    clear_records();
    tap(shown_tile.x, shown_tile.y); // tile 2, still closed
    wait(0.5);
    // Paging leaves this global alone. It is still 0 on page 1, whereas opening tile 2 would have
    // set it to 2.
    EXPECT_EQ(pizza_levels, 0);
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(in_transition());
    EXPECT_EQ(scene(), "LevelScreen");
    EXPECT_FALSE(has_sprite("ToolComParti.plist"));
}

struct TileCase {
    int tile;
    const char* scene;
};

void PrintTo(const TileCase& c, std::ostream* os) {
    *os << "tile " << c.tile << " (" << c.scene << ")";
}

class LevelTileTest : public LevelScreenTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(LevelTileTest, an_open_tile_fades_to_its_stage) {
    const TileCase c = GetParam();
    returning_player(8);
    launch();
    pizza_levels = c.tile - 1; // the map then shows tile c.tile
    open_map();
    wait(3.2); // the longest scroll ends 4 s after the build
    clear_records();

    tap(shown_tile.x, shown_tile.y);
    // The tile's number is stored at the touch, before the fade has brought in the stage.
    EXPECT_EQ(pizza_levels, c.tile);
    EXPECT_EQ(incoming_scene(), c.scene);
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(transition()->transition.kind, engine::TransitionKind::Fade);
    EXPECT_FLOAT_EQ(transition()->transition.duration, 1);
    EXPECT_EQ(count(sounds(), "Particle_sound.mp3"), 1);
    EXPECT_TRUE(has_sprite("ToolComParti.plist")) << "the burst plays on the outgoing map";

    wait(0.25); // the tile's pulse grows towards 0.8
    const std::string tile_image = "level_" + std::to_string(c.tile) + ".png";
    if (scene() == "LevelScreen") {
        EXPECT_GT(sprite(tile_image).scaleX, 0.7f);
    }
    // Together with the 0.25 s above this outlasts the 1 s fade.
    wait(1);
    EXPECT_EQ(scene(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(Stages, LevelTileTest,
                         ::testing::Values(TileCase{1, "Shopping_masala"}, TileCase{2, "Shopping_vagetable"},
                                           TileCase{3, "Cutting_view"}, TileCase{4, "making_view"},
                                           TileCase{5, "LevelScreen_2"}, TileCase{6, "pizza_base"},
                                           TileCase{7, "dress_up"}, TileCase{8, "Oven_view"}),
                         [](const auto& test) { return "tile_" + std::to_string(test.param.tile); });

TEST_F(LevelScreenTest, home_grows_the_main_screen_over_the_map) {
    launch_and_open_map();
    clear_records();

    tap(home_button.x, home_button.y);
    EXPECT_EQ(count(sounds(), "done.mp3"), 1);
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(incoming_scene(), "MainScreen");
    // The kind of transition tells the two ways back apart: the home button uses this one, the
    // back key a fade.
    EXPECT_EQ(transition()->transition.kind, engine::TransitionKind::ProgressInOut);
    EXPECT_FLOAT_EQ(transition()->transition.duration, 1);
    wait(1.1);
    EXPECT_EQ(scene(), "MainScreen");
}

TEST_F(LevelScreenTest, back_key_fades_to_the_main_screen) {
    launch_and_open_map();

    back();
    frames(1);
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(incoming_scene(), "MainScreen");
    EXPECT_EQ(transition()->transition.kind, engine::TransitionKind::Fade);
    EXPECT_FLOAT_EQ(transition()->transition.duration, 1);
    wait(1.1);
    EXPECT_EQ(scene(), "MainScreen");
}

TEST_F(LevelScreenTest, every_build_asks_for_a_full_screen_ad) {
    launch_and_open_map();
    EXPECT_EQ(count(host_calls(), "showFullAd"), 1);
    EXPECT_EQ(count(log_lines(), "Android full screen called"), 1);

    // Going home and opening the map again builds a new one, so both counts rise from 1 to 2.
    tap(home_button.x, home_button.y);
    wait(1.1);
    open_map();
    EXPECT_EQ(count(host_calls(), "showFullAd"), 2);
    EXPECT_EQ(count(log_lines(), "Android full screen called"), 2);
}

TEST_F(LevelScreenTest, the_ad_line_is_written_even_when_the_host_lacks_the_method) {
    desktop.host.missing = {"showFullAd"};
    launch_and_open_map();
    // The recording host notes the attempt even for a method listed as missing, so the call counts
    // here too.
    EXPECT_EQ(count(host_calls(), "showFullAd"), 1);
    EXPECT_TRUE(logged("Android full screen called"));
}

TEST_F(LevelScreenTest, a_touch_end_logs_its_point) {
    launch_and_open_map();
    tap(900, 700); // above the next button, beside the tile
    EXPECT_TRUE(logged("X=900 y=700"));
    EXPECT_EQ(scene(), "LevelScreen");
    EXPECT_FALSE(in_transition());
}

} // namespace
