// Measures whole plays of the real game, for scripts/bench. Each mode prints "key value" lines.
//
//   play_measure pacing ASSETS SCRIPT...   every frame drawn, paced at 60 a second and not waiting
//                                          for images, as in a window: frame times (a program's first
//                                          frame, its start-up, left out), their causes, peak memory;
//                                          each SCRIPT in a fresh process
//   play_measure play ASSETS DATA SCRIPT   one of those: a line per frame, then its peak memory
//   play_measure headless ASSETS SCRIPT... no drawing: simulated seconds per wall second
//   play_measure scenes ASSETS SCRIPT...   a frame of each script's scene (at its first "# shot" line
//                                          showing the "# scene KIND" it names): the engine drawing
//                                          it vs its quads handed to SDL directly (median ms of each)
//   play_measure visits ASSETS N           resident memory over N visits to the level map
//   play_measure startup ASSETS DATA       time to the first drawn frame, then exits
//   play_measure bare ASSETS IMAGE...      a bare SDL program: loads and draws the images, then exits
//   play_measure startup-ratio ASSETS N    runs startup and bare N times each as fresh processes
//
// Each SCRIPT is an automation script run by a fresh program on one shared saved progress, as the
// scenes of a gallery are played. With --2x before the mode, every program draws a picture of twice
// the design size, as a high-density or 4K screen does, and so from the 2x images.

#include "engine/audio/recording_audio.h"
#include "engine/director/director.h"
#include "engine/platform/automation.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/runner.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/scene.h"
#include "game/game.h"
#include "shell/game_state.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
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
#include <thread>
#include <unistd.h>
#include <vector>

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
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes
}

std::string sceneName(engine::Director& d) {
    const engine::Scene* s = d.getRunningScene();
    if (!s)
        return "none";
    return s->getChildren().empty() ? s->kindName() : s->getChildren().front()->kindName();
}

bool gTwiceTheDesignSize = false;

// The options of a fresh program; several run one after another in one process, so the game's
// globals go back to those of a new process too.
engine::Runner::Options options(const std::string& assets, const std::string& data, bool draw) {
    reset_game_state();
    engine::Runner::Options o = game_runner_options();
    o.headless = true;
    o.render = true;
    o.drawOnlyForScreenshots = !draw;
    o.assetDirs = {assets};
    o.dataDir = data;
    o.deviceLanguage = "en";
    if (gTwiceTheDesignSize)
        o.viewSize = engine::Size{2 * o.identity.designSize.width, 2 * o.identity.designSize.height};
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
    std::string scene, cause, where;
    int decodes = 0; ///< images decoded on the render thread or waited for
};

// ---- play: one program plays one script drawing every frame, and prints each frame
int play(const std::string& assets, const std::string& data, const std::string& file) {
    engine::Runner::Options o = options(assets, data, true);
    engine::Runner* current = nullptr;
    Clock::time_point last;
    std::string lastScene;
    bool lastInTransition = false;
    int index = 0;
    double largestImages = 0;
    std::string largestScene;
    o.afterFrame = [&] {
        const Clock::time_point now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - last).count();
        engine::Director& d = current->director();
        const std::string scene = sceneName(d);
        const bool inTransition = d.transition() != nullptr;
        const bool first = scene != lastScene || (inTransition && !lastInTransition);
        std::ostringstream cause;
        if (first)
            cause << (inTransition ? "first frame of a transition; " : "first frame of the scene; ");
        int decodes = 0;
        if (engine::SdlRenderer* r = current->renderer()) {
            // Its frames are seen as they come, as a window's are.
            r->setWaitForImages(false);
            const auto& s = r->lastFrameStats();
            decodes = s.decodesHere + s.decodeWaits;
            if (s.decodesHere)
                cause << s.decodesHere << " decoded on the render thread; ";
            if (s.decodeWaits)
                cause << "waited for " << s.decodeWaits << " decodes; ";
            if (s.imagesLate)
                cause << s.imagesLate << " images left out, coming late; ";
            if (s.stillPicturesMade)
                cause << "made its still picture; ";
            if (s.stillPicturesPatched)
                cause << "drew part of its still picture again; ";
            if (s.uploads)
                cause << s.uploads << " uploads (" << int(mib(double(s.uploadBytes)) * 10) / 10.0
                      << " MiB); ";
            // The rest of the frame is the game's own step (input, actions, building a scene).
            if (ms > 2 * s.drawMs && ms - s.drawMs > 5)
                cause << "the step outside drawing " << int(ms - s.drawMs) << " ms; ";
            if (!inTransition && double(s.shownImageBytes) > largestImages) {
                largestImages = double(s.shownImageBytes);
                largestScene = scene;
            }
        }
        const std::string text =
            cause.str().empty() ? "drawing" : cause.str().substr(0, cause.str().size() - 2);
        // A program's first frame is its start-up (measured on its own), not a frame of play.
        if (!lastScene.empty())
            std::printf("frame %.3f %d %d %d %s %s\n", ms, int(first), decodes, index, scene.c_str(),
                        text.c_str());
        ++index;
        lastScene = scene;
        lastInTransition = inTransition;
        // Paced like a window at 60 frames a second, so the decoding workers get the time
        // between frames that they get in a real play.
        if (ms < 1000.0 / 60)
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(1000.0 / 60 - ms));
        last = Clock::now();
    };
    engine::Runner runner(o);
    // The game's memory, not the test records of every host call and sound.
    runner.host()->setKeepRecords(false);
    runner.recordingAudio()->setKeepRecords(false);
    current = &runner;
    last = Clock::now();
    runner.launch();
    if (runScript(runner, file) != 0)
        return 1;
    std::printf("largest_images_mib %.1f %s\npeak_rss_mib %.1f\n", mib(largestImages), largestScene.c_str(),
                peakResidentMiB());
    std::fflush(stdout);
    _exit(0); // the figures are out; tearing down measures nothing
}

std::pair<std::string, double> spawn(std::vector<std::string> args);

// ---- pacing: every script played by a fresh program, as a player starts the game: frame times,
// their causes, and the largest peak memory of any of them
int pacing(const std::string& self, const std::string& assets, const std::vector<std::string>& scripts) {
    const fs::path data = fs::temp_directory_path() / ("play_measure_" + std::to_string(getpid()));
    std::vector<Frame> frames;
    double largestImages = 0, peakRss = 0;
    std::string largestScene, peakIn;
    for (const std::string& file : scripts) {
        const std::string entry = fs::path(file).stem().string();
        const auto [out, ms] = spawn({self, "play", assets, data.string(), file});
        std::istringstream in(out);
        bool complete = false;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string key;
            words >> key;
            if (key == "frame") {
                Frame f;
                int first = 0, index = 0; // first: of a scene or transition (its cause says so too)
                words >> f.ms >> first >> f.decodes >> index >> f.scene;
                std::getline(words >> std::ws, f.cause);
                f.where = entry + " frame " + std::to_string(index);
                frames.push_back(f);
            } else if (key == "largest_images_mib") {
                double v = 0;
                std::string scene;
                words >> v >> scene;
                if (v > largestImages)
                    largestImages = v, largestScene = scene;
            } else if (key == "peak_rss_mib") {
                double v = 0;
                words >> v;
                if (v > peakRss)
                    peakRss = v, peakIn = entry;
                complete = true;
            }
        }
        if (!complete) {
            std::cerr << "play_measure: " << file << " did not play to its end\n";
            return 1;
        }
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
        decodingFrames += f.decodes > 0;
    std::printf("frames %zu\nmedian_ms %.3f\np99_ms %.3f\nworst_ms %.3f\n", frames.size(), at(0.5), at(0.99),
                times.back());
    std::printf("frames_waiting_on_decodes %d\n", decodingFrames);
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return frames[a].ms > frames[b].ms; });
    for (size_t k = 0; k < std::min<size_t>(5, order.size()); ++k) {
        const Frame& f = frames[order[k]];
        std::printf("worst %.2f ms, %s (%s): %s\n", f.ms, f.scene.c_str(), f.where.c_str(), f.cause.c_str());
    }
    std::printf("largest_scene %s\nlargest_scene_images_mib %.1f\npeak_rss_mib %.1f\npeak_rss_in %s\n",
                largestScene.c_str(), largestImages, peakRss, peakIn.c_str());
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

// ---- scenes: a frame of each script's scene drawn by the engine, and its quads by plain SDL calls
double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The running frame drawn `repeats` times by the engine and by plain SDL; prints a "scene" line.
bool compareFrame(engine::Runner& runner, const std::string& entry, const fs::path& data) {
    constexpr int kRepeats = 40;
    // The first screenshot makes the renderer; its frame uploads what the scene shows.
    if (!runner.screenshot((data / "scene.png").string()) || !runner.renderer())
        return false;
    engine::SdlRenderer& r = *runner.renderer();
    engine::Director& d = runner.director();
    struct Quad {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::array<SDL_Vertex, 4> corners;
    };
    std::vector<Quad> quads;
    r.observeQuads([&](SDL_Texture* t, int blend, const SDL_Vertex* c) {
        quads.push_back({t, SDL_BlendMode(blend), {c[0], c[1], c[2], c[3]}});
    });
    r.drawFrame(d);
    r.observeQuads({});
    SDL_Renderer* sdl = r.sdlRenderer();
    SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                            r.outputWidth(), r.outputHeight());
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    std::vector<double> engineMs, bareMs;
    for (int i = 0; i < kRepeats; ++i) {
        Clock::time_point start = Clock::now();
        r.drawFrame(d);
        (void)r.readPixel(0, 0);
        engineMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // The plain way: the same quads, one SDL_RenderGeometry call each.
        start = Clock::now();
        SDL_SetRenderTarget(sdl, target);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Quad& q : quads) {
            if (q.texture)
                SDL_SetTextureBlendMode(q.texture, q.blend);
            else
                SDL_SetRenderDrawBlendMode(sdl, q.blend);
            SDL_RenderGeometry(sdl, q.texture, q.corners.data(), 4, kIndices, 6);
        }
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        SDL_SetRenderTarget(sdl, nullptr);
        bareMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    SDL_DestroyTexture(target);
    std::printf("scene %s %s %.3f %.3f %zu\n", entry.c_str(), sceneName(d).c_str(), medianOf(engineMs),
                medianOf(bareMs), quads.size());
    return true;
}

// Each script runs to its end; its frame is taken at the first "# shot" comment line where no
// transition runs and the scene is the one a "# scene KIND" line names (the gallery's first
// picture of the entry's scene).
int scenes(const std::string& assets, const std::vector<std::string>& scripts) {
    const fs::path data = fs::temp_directory_path() / ("play_measure_" + std::to_string(getpid()));
    fs::create_directories(data);
    for (const std::string& file : scripts) {
        std::ifstream in(file);
        std::vector<std::string> parts{""};
        std::string wanted; // the scene the entry is about
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("# scene ", 0) == 0)
                wanted = line.substr(8);
            else if (line.rfind("# shot", 0) == 0)
                parts.emplace_back();
            else
                parts.back() += line + "\n";
        }
        engine::Runner runner(options(assets, data.string(), false));
        runner.launch();
        bool measured = false;
        for (size_t i = 0; i < parts.size(); ++i) {
            std::istringstream part(parts[i]);
            std::ostringstream out, err;
            if (engine::ScriptRunner(runner, out).run(part, err) != 0) {
                std::cerr << file << ": " << err.str();
                return 1;
            }
            const bool atShot = i + 1 < parts.size();
            if (atShot && !measured && !runner.director().transition() &&
                (wanted.empty() || sceneName(runner.director()) == wanted)) {
                if (!compareFrame(runner, fs::path(file).stem().string(), data))
                    return 1;
                measured = true;
            }
        }
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
    return 0;
}

// ---- visits: main screen -> map -> main screen ..., every frame drawn
int visits(const std::string& assets, int count) {
    const fs::path data = fs::temp_directory_path() / ("play_measure_" + std::to_string(getpid()));
    engine::Runner runner(options(assets, data.string(), true));
    // The game's memory, not the test records of every host call and sound.
    runner.host()->setKeepRecords(false);
    runner.recordingAudio()->setKeepRecords(false);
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
int startup(const std::string& assets, const std::string& data) {
    {
        engine::Runner runner(options(assets, data, true));
        runner.launch();
        runner.stepFrames(1);
        if (const engine::SdlRenderer* r = runner.renderer())
            for (const std::string& name : r->textureNames())
                std::printf("image %s\n", name.c_str());
        std::printf("rss_mib %.1f\n", peakResidentMiB());
        std::fflush(stdout);
        _exit(0); // as soon as the frame is there
    }
}

int bare(const std::string& assets, const std::vector<std::string>& images) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    const int scale = gTwiceTheDesignSize ? 2 : 1;
    const int w = 1024 * scale, h = 768 * scale;
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetRenderTarget(r, target);
    SDL_RenderClear(r);
    for (const std::string& name : images) {
        const fs::path twice = fs::path(assets) / "2x" / name;
        const bool fromTwice = gTwiceTheDesignSize && fs::exists(twice);
        SDL_Surface* s = IMG_Load((fromTwice ? twice : fs::path(assets) / name).c_str());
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

// Runs this program with `args` (itself first) as a fresh process, at this process's picture size;
// its output and wall time.
std::pair<std::string, double> spawn(std::vector<std::string> args) {
    if (gTwiceTheDesignSize)
        args.insert(args.begin() + 1, "--2x");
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
    // A returning player: the saved progress exists (made by a first, unmeasured run).
    const fs::path data = fs::temp_directory_path() / ("play_measure_" + std::to_string(getpid()));
    spawn({self, "startup", assets, data.string()});
    for (int i = 0; i < runs; ++i) {
        const auto [out, ms] = spawn({self, "startup", assets, data.string()});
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
    std::error_code ignored;
    fs::remove_all(data, ignored);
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
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--2x") {
        gTwiceTheDesignSize = true;
        args.erase(args.begin());
    }
    if (args.size() < 2) {
        std::cerr
            << "usage: play_measure [--2x] pacing|play|scenes|headless|visits|startup|bare|startup-ratio "
               "ASSETS ...\n";
        return 2;
    }
    const std::string& mode = args[0];
    const std::string& assets = args[1];
    const std::vector<std::string> rest(args.begin() + 2, args.end());
    if (mode == "play" && rest.size() == 2)
        return play(assets, rest[0], rest[1]);
    if (mode == "pacing")
        return pacing(fs::read_symlink("/proc/self/exe").string(), assets, rest);
    if (mode == "scenes")
        return scenes(assets, rest);
    if (mode == "headless")
        return headless(assets, rest);
    if (mode == "visits")
        return visits(assets, rest.empty() ? 10 : std::stoi(rest[0]));
    if (mode == "startup" && rest.size() == 1)
        return startup(assets, rest[0]);
    if (mode == "bare")
        return bare(assets, rest);
    if (mode == "startup-ratio")
        return startupRatio(fs::read_symlink("/proc/self/exe").string(), assets,
                            rest.empty() ? 5 : std::stoi(rest[0]));
    std::cerr << "play_measure: unknown mode " << mode << "\n";
    return 2;
}
