#include "engine/platform/runner.h"

#include "engine/audio/mixer_audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/application.h"
#include "engine/platform/device_language.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/termination.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/storage/sqlite_store.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

// Weak: the engine does not depend on the game; a program that runs the game
// links the hook in (or passes it in Options::startHook).
extern "C" void engine_application_start(void* jniEnv) __attribute__((weak));

namespace engine {

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr const char* kStoreFile = "pizza.db";
constexpr const char* kPrefOrg = "pizzakitchen";
constexpr const char* kPrefApp = "pizza";

#ifdef PIZZA_INSTALL_ASSET_DIR
constexpr const char* kInstallAssetDir = PIZZA_INSTALL_ASSET_DIR;
constexpr const char* kRelativeAssetDir = PIZZA_RELATIVE_ASSET_DIR;
#else
constexpr const char* kInstallAssetDir = "/usr/local/share/pizza/assets";
constexpr const char* kRelativeAssetDir = "../share/pizza/assets";
#endif
// An asset folder is one the generator finished: it writes the manifest last.
constexpr const char* kAssetMarker = "manifest.txt";

std::string defaultDataDir() {
    std::string dir;
    if (char* pref = SDL_GetPrefPath(kPrefOrg, kPrefApp)) {
        dir = pref;
        SDL_free(pref);
    }
    return dir.empty() ? std::string(".") : dir;
}

} // namespace

std::vector<std::string> Runner::assetDirCandidates() {
    std::vector<std::string> dirs;
    if (char* base = SDL_GetBasePath()) {
        // Relative to the program first, so that a copied or relocated tree plays as it is.
        const std::filesystem::path dir(base);
        SDL_free(base);
        dirs.push_back((dir / "assets").string());
        dirs.push_back((dir / kRelativeAssetDir).lexically_normal().string());
    }
    dirs.emplace_back(kInstallAssetDir);
    // Then the XDG data folders, as a desktop expects.
    const char* home = SDL_getenv("XDG_DATA_HOME");
    const char* user = SDL_getenv("HOME");
    if (home && *home)
        dirs.push_back((std::filesystem::path(home) / "pizza/assets").string());
    else if (user && *user)
        dirs.push_back((std::filesystem::path(user) / ".local/share/pizza/assets").string());
    const char* shared = SDL_getenv("XDG_DATA_DIRS");
    std::string_view list = shared && *shared ? shared : "/usr/local/share:/usr/share";
    while (!list.empty()) {
        const std::size_t colon = std::min(list.find(':'), list.size());
        if (colon > 0)
            dirs.push_back((std::filesystem::path(list.substr(0, colon)) / "pizza/assets").string());
        list.remove_prefix(std::min(colon + 1, list.size()));
    }
    std::vector<std::string> unique;
    for (std::string& dir : dirs)
        if (std::find(unique.begin(), unique.end(), dir) == unique.end())
            unique.push_back(std::move(dir));
    return unique;
}

std::string Runner::storeFile(const std::string& dataDir) {
    const std::string dir = dataDir.empty() ? defaultDataDir() : dataDir;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    return (std::filesystem::path(dir) / kStoreFile).string();
}

std::vector<std::string> Runner::findAssetDirs() {
    std::vector<std::string> found;
    std::error_code error;
    for (std::string& dir : assetDirCandidates())
        if (std::filesystem::is_regular_file(std::filesystem::path(dir) / kAssetMarker, error))
            found.push_back(std::move(dir));
    return found;
}

namespace {

void setWindowIcon(SDL_Window* window, const AssetPaths& assets, const std::string& name) {
    const std::optional<std::string> path = name.empty() ? std::nullopt : assets.resolve(name);
    SDL_Surface* icon = path ? IMG_Load(path->c_str()) : nullptr;
    if (!icon)
        return; // the desktop's default icon is a fine stand-in
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The name a scene is known by in event lines: its first child is the game's scene layer.
std::string sceneClass(const Scene* scene) {
    if (!scene)
        return "none";
    const std::vector<Node*>& children = scene->getChildren();
    return children.empty() ? scene->kindName() : children.front()->kindName();
}

} // namespace

struct Runner::Impl {
    Options options;
    Director& director = Director::instance();

    bool videoInited = false;
    SDL_Window* window = nullptr;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<AudioEngine> audio;
    RecordingAudio* recording = nullptr;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<RecordingHost> host;
    std::set<int> keysTaken; ///< keys whose press interceptKey took: their release is not the game's
    int logSink = -1;
    bool exitReported = false;
    bool background = false;
    /// A key: to options.interceptKey first, then to the game.
    void key(int keyCode, bool pressed) {
        if (pressed && options.interceptKey && options.interceptKey(keyCode)) {
            keysTaken.insert(keyCode);
            return;
        }
        if (!pressed && keysTaken.erase(keyCode) > 0)
            return;
        EventDispatcher& input = director.eventDispatcher();
        if (pressed)
            input.keyPressed(keyCode);
        else
            input.keyReleased(keyCode);
    }

    Size windowSize{1024, 768}; ///< in window coordinates (the mouse's), as the last resize said

    // Headless: the SdlRenderer (and its GL context, tens of megabytes) is made on the
    // first frame that is really drawn, so a run that takes no picture never makes one.
    struct LazyRenderer final : Renderer {
        explicit LazyRenderer(Impl& impl) : d(impl) {}
        void drawFrame(Director& director) override {
            if (!d.options.drawOnlyForScreenshots)
                if (SdlRenderer* r = d.offscreenRenderer())
                    r->drawFrame(director);
        }
        bool screenshot(const std::string& path) override {
            SdlRenderer* r = d.offscreenRenderer();
            if (!r)
                return false;
            // The state as it is now (input may have changed it since the last frame).
            r->drawFrame(d.director);
            return r->screenshot(path);
        }
        void releaseUnused() override {
            if (d.renderer)
                d.renderer->releaseUnused();
        }
        bool savePicture(const std::vector<Node*>& nodes, const std::string& path) override {
            SdlRenderer* r = d.offscreenRenderer();
            return r && r->savePicture(nodes, path);
        }
        Impl& d;
    };
    std::unique_ptr<LazyRenderer> lazyRenderer;
    bool rendererFailed = false;

    explicit Impl(Options o) : options(std::move(o)) {}

    SdlRenderer* offscreenRenderer() {
        if (!renderer && !rendererFailed) {
            // Headless never needs a display; an explicit SDL_VIDEODRIVER still wins.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_DEFAULT);
            const int width = static_cast<int>(options.viewSize.width);
            const int height = static_cast<int>(options.viewSize.height);
            // The first frame's images decode while the GL context is made.
            SdlRenderer::decodeAhead(director, *textures, width, height);
            renderer = SdlRenderer::createOffscreen(width, height, *textures);
            rendererFailed = !renderer;
            if (renderer && options.textureBudget)
                renderer->setMemoryBudget(*options.textureBudget);
        }
        return renderer.get();
    }

    // One event a line, whatever a library put into a message (SQLite's integrity report spans
    // lines) or a store file into a key's name: control bytes are escaped (printable).
    void emit(const std::string& line) const {
        if (options.onEvent)
            options.onEvent(printable(line));
    }

    Vec2 toView(Vec2 designPoint) const {
        const View* view = director.getOpenGLView();
        return view ? view->designToView(designPoint) : designPoint;
    }

    void step(float dt) {
        director.stepFrame(dt);
        if (options.afterFrame)
            options.afterFrame();
        if (director.hasEnded() && !exitReported) {
            exitReported = true;
            emit("exit");
        }
    }
};

Runner::Runner(Options options) : m_impl(std::make_unique<Impl>(std::move(options))) {
    Impl& d = *m_impl;
    const Options& o = d.options;
    d.director.reset();

    if (o.onEvent)
        d.logSink = addLogSink([&d](std::string_view line) { d.emit("log " + std::string(line)); });

    d.director.assetPaths().setSearchDirs(o.assetDirs.empty() ? findAssetDirs() : o.assetDirs);
    d.textures = std::make_unique<TextureCache>(d.director.assetPaths());
    d.director.setTextureSource(d.textures.get());

    if (o.headless || !o.sound) {
        auto recording = std::make_unique<RecordingAudio>();
        recording->setAssetPaths(&d.director.assetPaths());
        d.recording = recording.get();
        // A windowed run without sound, or a long automation run, may go on for hours: hear, don't hoard.
        recording->setKeepRecords(o.headless && o.keepRecords);
        if (o.onEvent)
            recording->setListener([&d](const RecordingAudio::Played& p) { d.emit("sound " + p.file); });
        d.audio = std::move(recording);
    } else {
        d.audio = std::make_unique<MixerAudio>(d.director.assetPaths());
    }
    d.director.setAudio(d.audio.get());

    auto store = std::make_unique<SqliteStore>(storeFile(o.dataDir));
    store->setCommitListener(o.onStoreCommit);
    d.store = std::move(store);
    d.director.setStore(d.store.get());

    if (o.host) {
        d.director.setHost(o.host);
    } else {
        d.host = std::make_unique<RecordingHost>();
        // A windowed run asks for the scale level every frame; keeping each request would grow without end.
        d.host->setKeepRecords(o.headless && o.keepRecords);
        if (o.onEvent)
            d.host->setListener([&d](const RecordingHost::Request& r) { d.emit("host " + r.name); });
        d.director.setHost(d.host.get());
    }

    d.director.setDeviceLanguage(o.deviceLanguage.empty() ? systemLanguageCode() : o.deviceLanguage);

    if (o.headless) {
        const Size frame = o.viewSize;
        d.director.setViewFactory(
            [frame](const std::string& title) { return std::make_unique<View>(title, frame); });
        if (o.render)
            d.lazyRenderer = std::make_unique<Impl::LazyRenderer>(d);
    } else {
        // The desktop names the program (sound servers, screen-saver inhibitors) by this, unless the
        // user's environment already says otherwise, as every other SDL hint may.
        SDL_SetHintWithPriority(SDL_HINT_APP_NAME, o.windowTitle.c_str(), SDL_HINT_DEFAULT);
        // The close button goes to onCloseRequested first; only a signal or a logout quits at once.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        if (o.kiosk)
            SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            log("no display: %s", SDL_GetError());
        } else {
            d.videoInited = true;
        }
        // Without a display SDL falls back to drivers that show nothing; a
        // window nobody can see is an error unless someone asked for it.
        const char* driver = d.videoInited ? SDL_GetCurrentVideoDriver() : nullptr;
        const bool invisible =
            driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
        if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
            log("no display (only the %s video driver works)", driver);
        } else if (d.videoInited) {
            Uint32 flags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
            flags |= SDL_WINDOW_ALLOW_HIGHDPI; // the canvas at the device's pixels, not CSS pixels
#endif
            if (o.fullscreen || o.kiosk)
                flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            d.window = SDL_CreateWindow(o.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1024, 768, flags);
            if (!d.window)
                log("cannot open a window: %s", SDL_GetError());
            else
                setWindowIcon(d.window, d.director.assetPaths(), o.windowIcon);
        }
        if (d.window) {
            d.renderer = SdlRenderer::createForWindow(d.window, *d.textures, true);
            if (o.kiosk)
                SDL_SetWindowKeyboardGrab(d.window, SDL_TRUE); // system shortcuts stay in the game
            int w = 0, h = 0;
            SDL_GetWindowSize(d.window, &w, &h);
            if (w > 0 && h > 0)
                d.windowSize = {float(w), float(h)};
        }
        // Letterboxed, the game always sees the 1024 x 768 frame it was designed for.
        constexpr Size kFrame{1024, 768};
        if (d.renderer && !o.stretch)
            d.renderer->setLetterbox(kFrame, o.barColour);
        d.director.setViewFactory([&d, kFrame](const std::string& title) {
            return std::make_unique<View>(title, d.options.stretch ? d.windowSize : kFrame);
        });
    }
    if (d.renderer && o.textureBudget)
        d.renderer->setMemoryBudget(*o.textureBudget);
    d.director.setRenderer(o.headless ? static_cast<Renderer*>(d.lazyRenderer.get()) : d.renderer.get());
    d.director.setSceneStartedHook([&d](Scene* scene) { d.emit("scene " + sceneClass(scene)); });
}

Runner::~Runner() {
    Impl& d = *m_impl;
    // Scenes go first: their nodes still reach the services while they die.
    d.director.reset();
    if (d.logSink >= 0)
        removeLogSink(d.logSink);
    d.renderer.reset();
    d.lazyRenderer.reset();
    d.textures.reset();
    d.audio.reset();
    d.store.reset();
    d.host.reset();
    if (d.window)
        SDL_DestroyWindow(d.window);
    if (d.videoInited)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Runner::launch() {
    void (*hook)(void*) = m_impl->options.startHook ? m_impl->options.startHook : &engine_application_start;
    if (!hook) {
        log("no application start hook linked in");
        return;
    }
    hook(nullptr);
    Application* app = Application::instance();
    if (!app) {
        log("the start hook created no application");
        return;
    }
    app->initGLContextAttrs();
    app->applicationDidFinishLaunching();
}

void Runner::advance(double seconds) {
    if (seconds <= 0)
        return;
    // Whole frames; the slack keeps an exact multiple of 1/60 from gaining a frame.
    stepFrames(static_cast<int>(std::ceil(seconds * 60 - 1e-6)));
}

void Runner::stepFrames(int frames) {
    for (int i = 0; i < frames && !terminationSignal(); ++i)
        m_impl->step(kFrame);
}

void Runner::stepFrame(float seconds) {
    m_impl->step(seconds);
}

void Runner::toggleFullScreen() {
    SDL_Window* window = m_impl->window;
    if (!window)
        return;
    const bool full = fullScreen();
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log("cannot change to %s: %s", full ? "a window" : "full screen", SDL_GetError());
}

bool Runner::fullScreen() const {
    return m_impl->window && (SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Runner::touchDown(Vec2 p, int id) {
    m_impl->director.eventDispatcher().touchBegan(id, m_impl->toView(p));
}
void Runner::touchMove(Vec2 p, int id) {
    m_impl->director.eventDispatcher().touchMoved(id, m_impl->toView(p));
}
void Runner::touchUp(Vec2 p, int id) {
    m_impl->director.eventDispatcher().touchEnded(id, m_impl->toView(p));
}
void Runner::touchCancel(Vec2 p, int id) {
    m_impl->director.eventDispatcher().touchCancelled(id, m_impl->toView(p));
}

void Runner::tap(Vec2 p) {
    touchDown(p);
    stepFrames(1);
    touchUp(p);
    stepFrames(1);
}

void Runner::drag(Vec2 from, Vec2 to, double seconds) {
    touchDown(from);
    stepFrames(1);
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds * 60 - 1e-6)));
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        touchMove(from + (to - from) * t);
        stepFrames(1);
    }
    touchUp(to);
    stepFrames(1);
}

void Runner::backKey() {
    pressKey(kKeyBack);
}

void Runner::pressKey(int keyCode) {
    m_impl->key(keyCode, true);
    m_impl->key(keyCode, false);
    stepFrames(1);
}

void Runner::enterBackground() {
    m_impl->background = true;
    // Nothing moves while the game is away: the screen may rest.
    if (m_impl->window)
        SDL_EnableScreenSaver();
    if (Application* app = Application::instance())
        app->applicationDidEnterBackground();
}

void Runner::enterForeground() {
    m_impl->background = false;
    if (m_impl->window)
        SDL_DisableScreenSaver();
    if (Application* app = Application::instance())
        app->applicationWillEnterForeground();
}

bool Runner::screenshot(const std::string& path) {
    Renderer* renderer = m_impl->director.renderer();
    if (!renderer) {
        log("screenshot: nothing is drawn in this run");
        return false;
    }
    // Windowed: draw the state as it is now (input may have changed it since the last frame).
    if (!m_impl->options.headless)
        renderer->drawFrame(m_impl->director);
    return renderer->screenshot(path);
}

bool Runner::savePicture(const std::vector<Node*>& nodes, const std::string& path) {
    Renderer* renderer = m_impl->director.renderer();
    if (!renderer) {
        log("picture: nothing is drawn in this run, so %s is not written", path.c_str());
        return false;
    }
    return renderer->savePicture(nodes, path);
}

SDL_Window* Runner::window() const {
    return m_impl->window;
}

const Runner::Options& Runner::options() const {
    return m_impl->options;
}

Size Runner::windowSize() const {
    return m_impl->windowSize;
}

void Runner::setWindowSize(Size windowPoints) {
    m_impl->windowSize = windowPoints;
    // Stretched, the view's frame is the window; letterboxed it keeps the game's own size.
    if (View* view = m_impl->director.getOpenGLView(); view && m_impl->options.stretch)
        view->setFrameSize(windowPoints);
}

void Runner::keyEvent(int keyCode, bool pressed) {
    m_impl->key(keyCode, pressed);
}

bool Runner::closeRequested() {
    if (!m_impl->options.onCloseRequested)
        return true;
    m_impl->options.onCloseRequested();
    return false;
}

bool Runner::inBackground() const {
    return m_impl->background;
}

bool Runner::ended() const {
    return m_impl->director.hasEnded() || terminationSignal() != 0;
}

Director& Runner::director() {
    return m_impl->director;
}
SdlRenderer* Runner::renderer() {
    return m_impl->renderer.get();
}
KeyValueStore& Runner::store() {
    return *m_impl->store;
}
RecordingAudio* Runner::recordingAudio() {
    return m_impl->recording;
}
RecordingHost* Runner::host() {
    return m_impl->host.get();
}

} // namespace engine
