// Stages 3 and 4 on the real game, headless with offscreen drawing:
//   - building each scene (the factory alone, and up to its first drawn frame with every visible
//     image decoded from disk);
//   - a whole play of stage 4 (six drops, 249 bowl frames, to the completion): the worst and the
//     mean frame time, the most image memory the renderer held at the end of a frame (against its
//     image budget), the peak resident memory of the process during the play and its growth over
//     the start of the play, against a budget.
// Run with SDL_VIDEODRIVER=offscreen (set here when unset). Times are wall-clock, so they vary
// with the machine; the peak memory is the kernel's high-water mark (VmHWM), reset before a play.

#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/platform/runner.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "game/game.h"
#include "shell/game_state.h"
#include "stages/Cutting_view.h"
#include "stages/making_view.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double kib_field(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::stod(line.substr(name.size() + 1));
        }
    }
    return 0;
}
double resident_mib() {
    return kib_field("VmRSS") / 1024;
}
double peak_resident_mib() {
    return kib_field("VmHWM") / 1024;
}
/// Starts a new high-water mark at the current resident size.
void reset_peak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// A launched game, headless and drawing offscreen, in a data folder of its own.
class Game {
public:
    explicit Game(int saved_level) {
        m_dir = std::filesystem::temp_directory_path() / ("pizza-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        engine::Runner::Options o = game_runner_options();
        o.headless = true;
        o.render = true;
        o.dataDir = m_dir.string();
        o.assetDirs = {PIZZA_ASSET_DIR};
        o.deviceLanguage = "en";
        reset_game_state();
        m_runner = std::make_unique<engine::Runner>(o);
        m_runner->launch();
        m_runner->store().setInteger("pizza_level", saved_level);
        m_runner->advance(0.1);
    }
    ~Game() {
        m_runner.reset();
        std::error_code error;
        std::filesystem::remove_all(m_dir, error);
    }
    engine::Runner& runner() { return *m_runner; }
    engine::Director& director() { return m_runner->director(); }

    /// Replaces the running scene without a transition and draws one frame.
    void show(engine::Scene* scene) {
        director().replaceScene(scene);
        m_runner->stepFrames(1);
    }
    /// An empty scene: every image of the previous one is released.
    void clear() { show(engine::Scene::create()); }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<engine::Runner> m_runner;
};

template <class SceneClass> void BM_BuildScene(benchmark::State& state) {
    Game game(5);
    game.clear();
    for (auto _ : state) {
        engine::Scene* scene = SceneClass::createScene();
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
}

template <class SceneClass> void BM_BuildToFirstFrame(benchmark::State& state) {
    Game game(5);
    for (auto _ : state) {
        state.PauseTiming();
        game.clear();
        state.ResumeTiming();
        game.show(SceneClass::createScene());
    }
}

/// Times every frame of a whole play of stage 4 and keeps the worst.
class TimedPlay {
public:
    explicit TimedPlay(Game& game) : m_game(game) {}
    void step() {
        const auto start = Clock::now();
        m_game.runner().stepFrames(1);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        m_worst = std::max(m_worst, ms);
        if (m_frames > 0) {
            m_worst_in_play = std::max(m_worst_in_play, ms);
        }
        m_total += ms;
        ++m_frames;
        // Outside the timed part: what the frame held and which animation frames it drew.
        if (const engine::SdlRenderer* renderer = m_game.runner().renderer()) {
            m_most_image_bytes = std::max(m_most_image_bytes, renderer->imageBytes());
            m_image_budget = renderer->memoryBudget();
            for (const std::string& name : renderer->textureNames()) {
                if (name.find("_anim_") != std::string::npos &&
                    renderer->lastDrawn(name) == renderer->frameNumber()) {
                    m_shown.insert(name);
                }
            }
        }
    }
    void wait(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
            step();
        }
    }
    /// From the serving place into the bowl over half a second, as a player's finger would.
    void drag_into_bowl() {
        const engine::Vec2 from{683, 128}, to{444, 160};
        m_game.runner().touchDown(from);
        step();
        for (int i = 1; i <= 30; ++i) {
            m_game.runner().touchMove(from + (to - from) * (static_cast<float>(i) / 30));
            step();
        }
        m_game.runner().touchUp(to);
        step();
    }
    double worst() const { return m_worst; }
    /// The most image memory (GPU textures and decoded pixels) held after a frame.
    double most_image_mib() const { return double(m_most_image_bytes) / (1 << 20); }
    bool within_image_budget() const { return m_most_image_bytes <= m_image_budget; }
    double image_budget_mib() const { return double(m_image_budget) / (1 << 20); }
    /// Distinct animation frames drawn.
    std::size_t frames_shown() const { return m_shown.size(); }
    /// The worst frame after the first, which switches to the scene and decodes its images.
    double worst_in_play() const { return m_worst_in_play; }
    double mean() const { return m_frames ? m_total / m_frames : 0; }
    int frames() const { return m_frames; }

private:
    Game& m_game;
    double m_worst = 0, m_worst_in_play = 0, m_total = 0;
    int m_frames = 0;
    std::size_t m_most_image_bytes = 0, m_image_budget = 0;
    std::set<std::string> m_shown;
};

// The budget of a whole play of stage 4: the process may grow by at most the renderer's image
// budget and this much more over what it held when the scene started. The renderer keeps the
// bowl frames it drew last up to its image budget, so the growth is that budget filled, plus the
// driver's working memory; holding every bowl frame would need 249 x 480 x 460 x 4 bytes, about
// 210 MiB.
constexpr double kPlayGrowthAllowanceMiB = 16;

void BM_PlayStage4(benchmark::State& state) {
    // Input comes back (T) this long after each drop; the last is the completion at 7 s.
    constexpr double after_drop[6] = {6.5, 10.5, 8.5, 6.5, 6.5, 7.5};
    Game game(4);
    double worst = 0, worst_in_play = 0, mean = 0, peak = 0, growth = 0, most_image = 0, image_budget = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.clear();
        pizza_levels = 4;
        const double before = resident_mib();
        reset_peak();
        state.ResumeTiming();

        TimedPlay play(game);
        game.director().replaceScene(making_view::createScene());
        play.wait(2.1); // the yeast slides in
        for (double t : after_drop) {
            play.drag_into_bowl();
            play.wait(t - 0.2); // the drop comes about a third of the way through the drag
        }

        state.PauseTiming();
        if (game.runner().store().getInteger("pizza_level") != 5) {
            state.SkipWithError("the play did not complete stage 4");
            break;
        }
        if (!play.within_image_budget()) {
            state.SkipWithError("the renderer held more images than its budget after a frame");
            break;
        }
        if (play.frames_shown() != 249) {
            state.SkipWithError("not every bowl frame was drawn");
            break;
        }
        most_image = std::max(most_image, play.most_image_mib());
        image_budget = play.image_budget_mib();
        worst = std::max(worst, play.worst());
        worst_in_play = std::max(worst_in_play, play.worst_in_play());
        mean = play.mean();
        frames = play.frames();
        peak = std::max(peak, peak_resident_mib());
        growth = std::max(growth, peak_resident_mib() - before);
        if (growth > image_budget + kPlayGrowthAllowanceMiB) {
            state.SkipWithError("the play went over its memory budget");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_after_first_ms"] = worst_in_play;
    state.counters["mean_frame_ms"] = mean;
    state.counters["peak_rss_MiB"] = peak;
    state.counters["peak_growth_MiB"] = growth;
    state.counters["growth_budget_MiB"] = image_budget + kPlayGrowthAllowanceMiB;
    state.counters["images_MiB"] = most_image;
    state.counters["image_budget_MiB"] = image_budget;
}

BENCHMARK_TEMPLATE(BM_BuildScene, Cutting_view)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_BuildScene, making_view)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_BuildToFirstFrame, Cutting_view)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_BuildToFirstFrame, making_view)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStage4)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
