// One headless frame of the engine core: 1,000 sprites, each running a
// repeat-forever sequence of moves and scales, stepped by the director with
// a renderer that draws nothing. The time per iteration is the frame cost.

#include "engine/action/actions.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/texture_source.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

class OneImage final : public TextureSource {
public:
    std::optional<Size> imageSize(const std::string&) override { return Size{64, 64}; }
};

void BM_EngineFrame(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    Director& director = Director::instance();
    director.reset();
    OneImage textures;
    NullRenderer renderer;
    director.setTextureSource(&textures);
    director.setRenderer(&renderer);

    Scene* scene = Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < sprites; ++i) {
        Sprite* sprite = Sprite::create("dot.png");
        sprite->setPosition(static_cast<float>(i % 40) * 25, static_cast<float>(i / 40) * 30);
        scene->addChild(sprite, i % 7);
        // Durations differ per sprite so that steps of the sequence change on different frames.
        const float d = 0.5f + static_cast<float>(i % 10) * 0.05f;
        sprite->runAction(RepeatForever::create(Sequence::create({
            MoveBy::create(d, {40, 10}),
            ScaleTo::create(d, 1.5f),
            MoveBy::create(d, {-40, -10}),
            ScaleTo::create(d, 1.0f),
        })));
    }
    director.stepFrame(1.0f / 60); // the pool hands the sprites to the scene

    for (auto _ : state)
        director.stepFrame(1.0f / 60);

    state.counters["sprites"] = sprites;
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    director.reset();
}

BENCHMARK(BM_EngineFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
