// One frame of a 1024 × 768 background plus 60 rotated, half-opaque 100 × 100
// sprites: drawn by the engine's renderer from a scene graph, and the same
// quads submitted directly with SDL_RenderGeometry on the same SDL renderer.
// Both end by reading one pixel back, so the GPU work is inside the timing.
// The driver is whatever the offscreen renderer picks (SDL_VIDEODRIVER=offscreen:
// GL; dummy: software).

#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace engine;

constexpr int kSprites = 60;

// Packs `rgba` as 0xRRGGBBAA, which is how RGBA8888 reads a 32-bit pixel value.
void writePng(const fs::path& path, int w, int h, uint32_t rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_FillRect(s, nullptr, rgba);
    // Some texture, so the sampler has work to do.
    for (int y = 0; y < h; y += 8) {
        SDL_Rect stripe{0, y, w, 2};
        // The XOR flips one bit in each of red, green and blue and leaves alpha alone, so the
        // stripes stay as opaque as the rest: 0x3060a0ff becomes 0x7020e0ff. SDL clips a stripe
        // that would pass the bottom edge.
        SDL_FillRect(s, &stripe, rgba ^ 0x40404000);
    }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// Sprite centre in the engine's y-up coordinates, six to a row by integer division: sprite 59 is
// column 5, row 9, at (830, 620). Rows are 60 apart but sprites are 100 tall, so neighbours
// overlap and blending is exercised. Both benchmarks take positions from here, which keeps their
// pictures alike.
Vec2 spritePosition(int i) {
    return {80.f + 150.f * static_cast<float>(i % 6), 80.f + 60.f * static_cast<float>(i / 6)};
}
float spriteRotation(int i) {
    return 7.f + 13.f * static_cast<float>(i);
}

/// The scene, renderer and textures both benchmarks share.
struct Fixture {
    fs::path dir;
    AssetPaths paths;
    std::unique_ptr<TextureCache> cache;
    std::unique_ptr<SdlRenderer> renderer;

    Fixture() {
        // The process id keeps runs at the same time out of each other's images.
        dir = fs::temp_directory_path() / ("render_bench_" + std::to_string(getpid()));
        fs::create_directories(dir);
        writePng(dir / "background.png", 1024, 768, 0x3060a0ff);
        writePng(dir / "sprite.png", 100, 100, 0xe0a020ff);
        paths.setSearchDirs({dir.string()});
        cache = std::make_unique<TextureCache>(paths);

        Director& d = Director::instance();
        d.reset();
        auto view = std::make_unique<View>("bench", Size{1024, 768});
        // Design size and view size are equal, so a design unit is one pixel. The direct benchmark
        // relies on this when it uses the same numbers as pixel coordinates.
        view->setDesignResolutionSize(1024, 768, ScalePolicy::ExactFit);
        d.setOpenGLView(std::move(view));
        d.setTextureSource(cache.get());
        renderer = SdlRenderer::createOffscreen(1024, 768, *cache);

        Scene* scene = Scene::create();
        Sprite* background = Sprite::create("background.png");
        background->setPosition(512, 384);
        scene->addChild(background);
        for (int i = 0; i < kSprites; ++i) {
            Sprite* s = Sprite::create("sprite.png");
            s->setPosition(spritePosition(i));
            s->setRotation(spriteRotation(i));
            s->setOpacity(128);
            scene->addChild(s);
        }
        d.runWithScene(scene);
        d.stepFrame(1.f / 60); // starts the scene; no renderer is set, so nothing is drawn
    }

    // The renderer was built on the cache and the director holds a bare pointer to it, so both let
    // go before the cache is destroyed. The pool is drained after the director's reset and while
    // the cache still exists. Removing the directory takes an error code, so a failure cannot
    // throw from the destructor.
    ~Fixture() {
        renderer.reset();
        Director::instance().reset();
        AutoreleasePool::shared().drain();
        cache.reset();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

// Built on the first call and kept until the program exits, so set-up stays outside the timed
// loops and repeated calls of a benchmark reuse one scene and renderer.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_EngineFrame(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    for (auto _ : state) {
        f.renderer->drawFrame(Director::instance());
        benchmark::DoNotOptimize(f.renderer->readPixel(0, 0));
    }
    state.SetLabel(f.renderer->driverName());
    // Taken from the last frame drawn, so it is a count per frame and not a sum over the
    // iterations.
    state.counters["drawCalls"] = f.renderer->lastFrameStats().drawCalls;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

// The same picture with the quads computed once and handed to SDL one
// SDL_RenderGeometry call each, the plain way to use the API.
void BM_DirectGeometry(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    SDL_Renderer* r = f.renderer->sdlRenderer();
    const auto load = [&](const char* name) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, f.cache->pixels(name));
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        // SDL has copied the pixels into the texture by now, so the surface is no longer needed.
        f.cache->releasePixels(name);
        return t;
    };
    SDL_Texture* background = load("background.png");
    SDL_Texture* sprite = load("sprite.png");
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1024, 768);

    using Quad = std::array<SDL_Vertex, 4>;
    // Corners run bottom left, bottom right, top right, top left, each row holding the x and y
    // signs, then u and v. With y down, a positive angle turns clockwise on screen. The unrotated
    // background's first corner is (512 - 512, 384 + 384) = (0, 768) with texture coordinate (0,
    // 1).
    const auto quad = [](float cx, float cy, float w, float h, float degrees, uint8_t alpha) {
        const float a = degrees * std::numbers::pi_v<float> / 180;
        const float c = std::cos(a), s = std::sin(a);
        const SDL_Color colour{255, 255, 255, alpha};
        Quad q;
        const float corners[4][4] = {{-1, 1, 0, 1}, {1, 1, 1, 1}, {1, -1, 1, 0}, {-1, -1, 0, 0}};
        for (std::size_t i = 0; i < q.size(); ++i) {
            const float x = corners[i][0] * w / 2, y = corners[i][1] * h / 2; // y down
            q[i] = {{cx + c * x - s * y, cy + s * x + c * y}, colour, {corners[i][2], corners[i][3]}};
        }
        return q;
    };
    const Quad back = quad(512, 384, 1024, 768, 0, 255);
    std::vector<Quad> sprites;
    for (int i = 0; i < kSprites; ++i) {
        const Vec2 p = spritePosition(i);
        // Flips the engine's y-up position into SDL's y-down one: sprite 0 at y 80 lands at 688.
        // Alpha 128 matches the opacity set in the scene.
        sprites.push_back(quad(p.x, 768 - p.y, 100, 100, spriteRotation(i), 128));
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};

    for (auto _ : state) {
        SDL_SetRenderTarget(r, target);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // The background goes first because SDL paints in call order.
        SDL_RenderGeometry(r, background, back.data(), 4, kIndices, 6);
        for (const Quad& q : sprites)
            SDL_RenderGeometry(r, sprite, q.data(), 4, kIndices, 6);
        SDL_Color pixel;
        const SDL_Rect one{0, 0, 1, 1};
        // SDL queues draw calls, and reading back from the current target forces them to run
        // inside the timed iteration. The pitch of 4 is one RGBA pixel.
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.SetLabel(f.renderer->driverName());
    // These textures are made anew on each call of this function, which the library may call
    // several times to settle the iteration count, so they are freed here while the shared
    // renderer lives on.
    SDL_DestroyTexture(target);
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(background);
}
BENCHMARK(BM_DirectGeometry)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
