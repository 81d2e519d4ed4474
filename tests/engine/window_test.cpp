// The game's window under SDL's offscreen driver: where it opens, and the place it keeps for the
// next run while it goes full screen and back.

#include "engine/base/asset_paths.h"
#include "engine/platform/window.h"
#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Size;
using engine::Window;
using engine::WindowPlace;

class WindowTest : public ::testing::Test {
protected:
    // Leaves the frame unset, which makes open() work out a first window's frame. Tests for a kept
    // window fill it in themselves.
    static Window::Options options() {
        Window::Options o;
        o.title = "test";
        o.design = {1024, 768};
        o.fitScreens = true;
        return o;
    }
    std::unique_ptr<Window> open(const Window::Options& o) { return Window::open(o, paths, textures); }

    // Must stay declared before the texture cache, which is constructed from it.
    engine::AssetPaths paths;
    engine::TextureCache textures{paths};
};

TEST_F(WindowTest, a_first_window_takes_the_first_window_s_frame_on_the_screen) {
    const std::unique_ptr<Window> window = open(options());
    ASSERT_NE(window, nullptr);
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    // The screen's size is the driver's choice, so the expected frame is computed from the usable
    // bounds instead of being written out as numbers.
    const Rect expected = engine::firstWindowFrame(
        {float(usable.x), float(usable.y), float(usable.w), float(usable.h)}, {1024, 768});
    EXPECT_EQ(window->size(), expected.size);
    EXPECT_EQ(window->place(), (WindowPlace{expected, false}));
}

TEST_F(WindowTest, keeps_its_frame_as_a_window_while_it_is_full_screen) {
    Window::Options o = options();
    o.frame = Rect{10, 20, 640, 480};
    const std::unique_ptr<Window> window = open(o);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), (Size{640, 480}));
    EXPECT_EQ(window->place(), (WindowPlace{{10, 20, 640, 480}, false}));

    // Noting the frame while full screen must set the flag but leave the window's own 640 x 480
    // frame alone, or the next run would open a window as large as the screen.
    window->toggleFullScreen();
    window->noteFrame();
    EXPECT_TRUE(window->fullScreen());
    EXPECT_EQ(window->place(), (WindowPlace{{10, 20, 640, 480}, true}));

    // Back in a window, the size set directly through SDL is picked up by noteFrame(), while the
    // position stays at 10, 20.
    window->toggleFullScreen();
    SDL_SetWindowSize(window->sdl(), 800, 600);
    window->noteFrame();
    EXPECT_EQ(window->place(), (WindowPlace{{10, 20, 800, 600}, false}));
}

TEST_F(WindowTest, opened_full_screen_it_keeps_the_frame_it_would_have_had) {
    Window::Options o = options();
    o.frame = Rect{30, 40, 400, 300};
    o.fullScreen = true;
    const std::unique_ptr<Window> window = open(o);
    ASSERT_NE(window, nullptr);
    // There was no earlier windowed state to remember here, so the kept frame can come from the
    // options alone.
    window->noteFrame();
    EXPECT_EQ(window->place(), (WindowPlace{{30, 40, 400, 300}, true}));
}

} // namespace
