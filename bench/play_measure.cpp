// Measures whole plays of the real game, for scripts/bench. Each mode prints "key value" lines.
//
//   play_measure pacing ASSETS SCRIPT...   every frame drawn: frame times (a program's first frame,
//                                          its start-up, left out), their causes, peak memory
//   play_measure headless ASSETS SCRIPT... no drawing: simulated seconds per wall second
//   play_measure visits ASSETS N           resident memory over N visits to the level map
//   play_measure startup ASSETS            time to the first drawn frame, then exits
//   play_measure bare ASSETS IMAGE...      a bare SDL program: loads and draws the images, then exits
//   play_measure startup-ratio ASSETS N    runs startup and bare N times each as fresh processes
//
// Each SCRIPT is an automation script run by a fresh program on one shared saved progress, as the
// scenes of a gallery are played.

#include "engine/director/director.h"
#include "engine/platform/automation.h"
#include "engine/platform/runner.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/scene.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern "C" void engine_application_start(void* jniEnv);

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double mib(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

double residentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

std::string sceneName(engine::Director& d) {
    const engine::Scene* s = d.getRunningScene();
    if (!s)
        return "none";
    return s->getChildren().empty() ? s->kindName() : s->getChildren().front()->kindName();
}

engine::Runner::Options options(const std::string& assets, const std::string& data, bool draw) {
    engine::Runner::Options o;
    o.headless = true;
    o.render = true;
    o.drawOnlyForScreenshots = !draw;
    o.assetDirs = {assets};
    o.dataDir = data;
    o.deviceLanguage = "en";
    o.startHook = &engine_application_start;
    return o;
}

int runScript(engine::Runner& runner, const std::string& file) {
    std::ifstream in(file);
    std::ostringstream out, err;
    engine::ScriptRunner script(runner, out);
    const int status = script.run(in, err);
    if (status != 0)
        std::cerr << file << ": " << err.str();
    return status;
}

struct Frame {
    double ms = 0;
    std::string scene, cause;
    bool firstOfScene = false;
    int decodesHere = 0;
};

// ---- pacing: every frame drawn, each timed with what it did
int pacing(const std::string& assets, const std::vector<std::string>& scripts) {
    const fs::path data = fs::temp_directory_path() / ("play_measure_" + std::to_string(getpid()));
    std::vector<Frame> frames;
    double largestImages = 0;
    std::string largestScene;
    for (const std::string& file : scripts) {
        engine::Runner::Options o = options(assets, data.string(), true);
        engine::Runner* current = nullptr;
        Clock::time_point last;
        std::string lastScene;
        bool lastInTransition = false;
        o.afterFrame = [&] {
            const Clock::time_point now = Clock::now();
            Frame f;
            f.ms = std::chrono::duration<double, std::milli>(now - last).count();
            engine::Director& d = current->director();
            f.scene = sceneName(d);
            const bool inTransition = d.transition() != nullptr;
            f.firstOfScene = f.scene != lastScene || (inTransition && !lastInTransition);
            std::ostringstream cause;
            if (f.firstOfScene)
                cause << (inTransition ? "first frame of a transition; " : "first frame of the scene; ");
            if (const engine::SdlRenderer* r = current->renderer()) {
                const auto& s = r->lastFrameStats();
                f.decodesHere = s.decodesHere;
                if (s.decodesHere)
                    cause << s.decodesHere << " decoded on the render thread; ";
                if (s.decodeWaits)
                    cause << "waited for " << s.decodeWaits << " decodes; ";
                if (s.uploads)
                    cause << s.uploads << " uploads (" << int(mib(double(s.uploadBytes)) * 10) / 10.0
                          << " MiB); ";
                if (!inTransition && double(s.shownImageBytes) > largestImages) {
                    largestImages = double(s.shownImageBytes);
                    largestScene = f.scene;
                }
            }
            f.cause = cause.str().empty() ? "drawing" : cause.str().substr(0, cause.str().size() - 2);
            // A program's first frame is its start-up (measured on its own), not a frame of play.
            if (!lastScene.empty())
                frames.push_back(f);
            lastScene = f.scene;
            lastInTransition = inTransition;
            last = Clock::now();
        };
        engine::Runner runner(o);
        current = &runner;
        last = Clock::now();
        runner.launch();
        if (runScript(runner, file) != 0)
            return 1;
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
    if (frames.empty())
        return 1;
    std::vector<double> times;
    for (const Frame& f : frames)
        times.push_back(f.ms);
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) {
        return times[std::min(times.size() - 1, size_t(q * double(times.size())))];
    };
    int decodingFrames = 0;
    for (const Frame& f : frames)
        decodingFrames += f.decodesHere > 0 && !f.firstOfScene;
    std::printf("frames %zu\nmedian_ms %.3f\np99_ms %.3f\nworst_ms %.3f\n", frames.size(), at(0.5), at(0.99),
                times.back());
    std::printf("decoding_frames_after_first %d\n", decodingFrames);
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return frames[a].ms > frames[b].ms; });
    for (size_t k = 0; k < std::min<size_t>(5, order.size()); ++k) {
        const Frame& f = frames[order[k]];
        std::printf("worst %.2f ms, %s: %s\n", f.ms, f.scene.c_str(), f.cause.c_str());
    }
    std::printf("largest_scene %s\nlargest_scene_images_mib %.1f\npeak_rss_mib %.1f\n", largestScene.c_str(),
                mib(largestImages), peakResidentMiB());
    return 0;
}

// ---- headless: no drawing, the simulated clock as fast as it goes
int headless(const std::string& assets, const std::vector<std::string>& scripts) {
    const fs::path data = fs::temp_directory_path() / ("play_measure_" + std::to_string(getpid()));
    double simulated = 0;
    const Clock::time_point start = Clock::now();
    for (const std::string& file : scripts) {
        engine::Runner runner(options(assets, data.string(), false));
        runner.launch();
        if (runScript(runner, file) != 0)
            return 1;
        simulated += runner.director().time();
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::error_code ignored;
    fs::remove_all(data, ignored);
    std::printf("simulated_s %.1f\nwall_s %.3f\nsim_per_wall %.0f\n", simulated, wall, simulated / wall);
    return 0;
}

// ---- visits: main screen -> map -> main screen ..., every frame drawn
int visits(const std::string& assets, int count) {
    const fs::path data = fs::temp_directory_path() / ("play_measure_" + std::to_string(getpid()));
    engine::Runner runner(options(assets, data.string(), true));
    runner.launch();
    runner.advance(1);
    std::vector<double> rss;
    for (int i = 0; i < count; ++i) {
        runner.tap({695, 225}); // play: to the map
        runner.advance(2.5);
        runner.backKey(); // home
        runner.advance(2);
        rss.push_back(residentMiB());
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
    std::printf("rss_after_first_visit_mib %.1f\nrss_after_last_visit_mib %.1f\ngrowth_mib %.1f\n",
                rss.front(), rss.back(), rss.back() - rss.front());
    return 0;
}

// ---- start-up: the engine's first drawn frame, and a bare program drawing the same images
int startup(const std::string& assets) {
    const fs::path data = fs::temp_directory_path() / ("play_measure_" + std::to_string(getpid()));
    {
        engine::Runner runner(options(assets, data.string(), true));
        runner.launch();
        runner.stepFrames(1);
        if (const engine::SdlRenderer* r = runner.renderer())
            for (const std::string& name : r->textureNames())
                std::printf("image %s\n", name.c_str());
        std::printf("rss_mib %.1f\n", peakResidentMiB());
        std::fflush(stdout);
        std::error_code ignored;
        fs::remove_all(data, ignored);
        _exit(0); // as soon as the frame is there
    }
}

int bare(const std::string& assets, const std::vector<std::string>& images) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1024, 768);
    SDL_SetRenderTarget(r, target);
    SDL_RenderClear(r);
    for (const std::string& name : images) {
        SDL_Surface* s = IMG_Load((fs::path(assets) / name).c_str());
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_Texture* t = rgba ? SDL_CreateTextureFromSurface(r, rgba) : nullptr;
        SDL_FreeSurface(s);
        SDL_FreeSurface(rgba);
        if (t) {
            SDL_RenderCopy(r, t, nullptr, nullptr);
        }
    }
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    std::printf("rss_mib %.1f\n", peakResidentMiB());
    std::fflush(stdout);
    _exit(0);
}

// Runs this program with `args` as a fresh process; its output and wall time.
std::pair<std::string, double> spawn(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {"", 0};
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return {output, std::chrono::duration<double, std::milli>(Clock::now() - start).count()};
}

double valueOf(const std::string& output, const std::string& key) {
    std::istringstream in(output);
    for (std::string k; in >> k;) {
        std::string v;
        in >> v;
        if (k == key)
            return std::stod(v);
    }
    return 0;
}

int startupRatio(const std::string& self, const std::string& assets, int runs) {
    std::vector<double> engineMs, bareMs;
    std::vector<std::string> images;
    double engineRss = 0, bareRss = 0;
    for (int i = 0; i < runs; ++i) {
        const auto [out, ms] = spawn({self, "startup", assets});
        engineMs.push_back(ms);
        engineRss = valueOf(out, "rss_mib");
        images.clear();
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("image ", 0) == 0)
                images.push_back(line.substr(6));
        std::vector<std::string> args{self, "bare", assets};
        args.insert(args.end(), images.begin(), images.end());
        const auto [bareOut, bareTime] = spawn(args);
        bareMs.push_back(bareTime);
        bareRss = valueOf(bareOut, "rss_mib");
    }
    std::sort(engineMs.begin(), engineMs.end());
    std::sort(bareMs.begin(), bareMs.end());
    const double e = engineMs[engineMs.size() / 2], b = bareMs[bareMs.size() / 2];
    std::printf("startup_engine_ms %.1f\nstartup_bare_ms %.1f\nstartup_ratio %.2f\n", e, b, e / b);
    std::printf("first_frame_images %zu\nengine_first_frame_rss_mib %.1f\nbare_rss_mib %.1f\n", images.size(),
                engineRss, bareRss);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) {
        std::cerr << "usage: play_measure pacing|headless|visits|startup|bare|startup-ratio ASSETS ...\n";
        return 2;
    }
    const std::string& mode = args[0];
    const std::string& assets = args[1];
    const std::vector<std::string> rest(args.begin() + 2, args.end());
    if (mode == "pacing")
        return pacing(assets, rest);
    if (mode == "headless")
        return headless(assets, rest);
    if (mode == "visits")
        return visits(assets, rest.empty() ? 10 : std::stoi(rest[0]));
    if (mode == "startup")
        return startup(assets);
    if (mode == "bare")
        return bare(assets, rest);
    if (mode == "startup-ratio")
        return startupRatio(fs::read_symlink("/proc/self/exe").string(), assets,
                            rest.empty() ? 5 : std::stoi(rest[0]));
    std::cerr << "play_measure: unknown mode " << mode << "\n";
    return 2;
}
