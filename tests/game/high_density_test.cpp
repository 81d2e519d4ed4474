// On a screen that shows the picture at 1.5 times its design size or more, every scene is drawn from
// the images made at twice the size, with the same layout and the same touch areas; at the design
// size the design-size set is used and nothing is said.

#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "harness.h"
#include "shell/scene_links.h"
#include "tests/game/image_pixels.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

class HighDensityTest : public GameHarness {
protected:
    std::string shot(const std::string& name) {
        const std::string path = (fs::path(data_dir) / (name + ".png")).string();
        EXPECT_TRUE(runner().screenshot(path)) << name;
        return path;
    }
    bool said_which_set() const {
        for (const std::string& line : log_lines())
            if (line.rfind("images: the ", 0) == 0)
                return true;
        return false;
    }
};

TEST_F(HighDensityTest, a_4k_screen_draws_from_the_2x_set_and_touches_land_as_before) {
    options.viewSize = {3840, 2160};
    options.render = true;
    options.drawOnlyForScreenshots = true;
    preset_key("pizza_level", 8);
    launch();
    wait(0.5);
    const Pixels main = load_pixels(shot("main"));
    EXPECT_EQ(main.w, 3840);
    EXPECT_EQ(main.h, 2160);
    EXPECT_TRUE(logged("images: the 2x set (drawn at 2.81 times the design size)"));
    // The play button keeps its design size and place: the tap at its centre starts the map.
    EXPECT_EQ(sprite("Main_scren_Play.png").node->getContentSize(), (engine::Size{300, 300}));
    tap(695, 225);
    wait(1.5);
    EXPECT_EQ(scene(), "LevelScreen");
}

TEST_F(HighDensityTest, every_scene_at_twice_the_design_size_is_drawn_from_the_2x_set) {
    options.viewSize = {2048, 1536}; // as a 4K screen, at a quarter of its pixels to draw
    options.render = true;
    options.drawOnlyForScreenshots = true;
    preset_key("pizza_level", 8);
    launch();
    wait(0.5);
    shot("main");
    EXPECT_TRUE(logged("images: the 2x set (drawn at 2.00 times the design size)"));
    tap(695, 225);
    wait(1.5);
    shot("map");
    clear_records();
    for (int n = 1; n <= 8; ++n) {
        engine::Director::instance().replaceScene(create_stage_scene(n));
        wait(1.5);
        shot("stage" + std::to_string(n));
    }
    EXPECT_FALSE(said_which_set()) << "the 2x set stays for every scene";
}

TEST_F(HighDensityTest, the_design_size_screen_keeps_the_design_size_set_silently) {
    options.render = true;
    launch();
    wait(0.5);
    shot("main");
    EXPECT_FALSE(said_which_set());
}

} // namespace
