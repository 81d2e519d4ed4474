// Machines without GL draw with SDL's software renderer. Every scene of the game, drawn by it and by
// the GL renderer from the same state, gives the same picture up to the filtering at image edges.

#include "engine/director/director.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "harness.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "shell/scene_links.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Backend = engine::SdlRenderer::Backend;

/// How far two frames of the same size are apart, seen from a little further away: both are cut into
/// 16 × 16 blocks, and each block's mean colour is compared. Edges half a pixel apart (the software
/// renderer places images on whole pixels) move a block's mean a little; a missing, misplaced or
/// wrongly turned image moves it a lot.
struct Difference {
    double mean = 0;  ///< mean absolute difference of a channel's block means (0..255)
    double worst = 0; ///< the largest of them
};

constexpr int block = 16;

Difference compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    int blocks = 0;
    for (int by = 0; by + block <= a->h; by += block) {
        for (int bx = 0; bx + block <= a->w; bx += block) {
            for (int c = 0; c < 3; ++c) {
                int sum_a = 0, sum_b = 0;
                for (int y = by; y < by + block; ++y) {
                    const auto* ra = static_cast<const unsigned char*>(a->pixels) + y * a->pitch;
                    const auto* rb = static_cast<const unsigned char*>(b->pixels) + y * b->pitch;
                    for (int x = bx; x < bx + block; ++x) {
                        sum_a += ra[4 * x + c];
                        sum_b += rb[4 * x + c];
                    }
                }
                const double delta = std::abs(sum_a - sum_b) / double(block * block);
                d.mean += delta;
                d.worst = std::max(d.worst, delta);
            }
            ++blocks;
        }
    }
    d.mean /= blocks * 3;
    return d;
}

class SoftwareRendererTest : public GameHarness {
protected:
    /// Draws the running state with both renderers and compares the pictures.
    void expect_same_picture(const std::string& what) {
        engine::Director& director = engine::Director::instance();
        std::vector<SDL_Surface*> frames;
        for (auto& renderer : renderers) {
            renderer->drawFrame(director);
            frames.push_back(renderer->readFrame());
            ASSERT_NE(frames.back(), nullptr) << what;
        }
        const Difference d = compare(frames[0], frames[1]);
        EXPECT_LT(d.mean, 2.0) << what;
        EXPECT_LT(d.worst, 40.0) << what;
        for (SDL_Surface* s : frames)
            SDL_FreeSurface(s);
    }

    void make_renderers() {
        for (Backend backend : {Backend::Preferred, Backend::Software}) {
            caches.push_back(
                std::make_unique<engine::TextureCache>(engine::Director::instance().assetPaths()));
            renderers.push_back(engine::SdlRenderer::createOffscreen(1024, 768, *caches.back(), backend));
            ASSERT_NE(renderers.back(), nullptr);
        }
        EXPECT_EQ(renderers[1]->driverName(), "software");
    }

    void TearDown() override {
        renderers.clear();
        caches.clear();
        GameHarness::TearDown();
    }

    std::vector<std::unique_ptr<engine::TextureCache>> caches;
    std::vector<std::unique_ptr<engine::SdlRenderer>> renderers;
};

TEST_F(SoftwareRendererTest, every_scene_and_transition_looks_as_with_gl) {
    preset_key("pizza_level", 8); // every tile open on the map
    launch();
    make_renderers();
    wait(1);
    expect_same_picture("main screen");
    tap(955, 703); // the globe
    wait(1);
    expect_same_picture("language picker");

    engine::Director& director = engine::Director::instance();
    director.replaceScene(LevelScreen::createScene());
    wait(2);
    expect_same_picture("level map");
    // Every kind of transition, half way: the frame is put together from two scenes.
    for (const engine::TransitionKind kind :
         {engine::TransitionKind::Fade, engine::TransitionKind::CrossFade,
          engine::TransitionKind::ProgressInOut, engine::TransitionKind::ProgressOutIn,
          engine::TransitionKind::RadialClockwise, engine::TransitionKind::RadialCounterClockwise}) {
        director.replaceScene(MainScreen::createScene(), {kind, 1});
        wait(0.4);
        expect_same_picture(std::string("transition ") + engine::transitionKindName(kind));
        wait(1);
    }
    for (int n = 1; n <= 8; ++n) {
        engine::Scene* stage = create_stage_scene(n);
        if (stage == nullptr)
            continue;
        director.replaceScene(stage);
        wait(2);
        expect_same_picture("stage " + std::to_string(n));
    }
}

} // namespace
