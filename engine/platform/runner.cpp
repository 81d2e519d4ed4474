/*
 * Connects the shared Director to textures, sound, storage, a host and a renderer, then drives it
 * frame by frame. The constructor picks the services from the options, launch() starts the game on
 * them, and the destructor takes the scenes down before the services. Time passes through
 * Impl::step, whether the caller asks for seconds, frames, a tap or a drag. Keys pass through
 * Impl::key, which offers them to the interceptor, the hand pointer and the game in that order.
 * Touches come in design points and are converted to view pixels on their way to the dispatcher.
 */
#include "engine/platform/runner.h"

#include "engine/audio/mixer_audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/app_paths.h"
#include "engine/platform/application.h"
#include "engine/platform/device_language.h"
#include "engine/platform/hand_pointer.h"
#include "engine/platform/headless_renderer.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/termination.h"
#include "engine/platform/window.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/storage/sqlite_store.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// The fixed step behind stepFrames() and what builds on it; stepFrame() takes its length from the
// caller.
constexpr float kFrame = 1.0f / 60;
} // namespace

namespace {

// The name a scene is known by in event lines: its first child is the game's scene layer.
std::string sceneClass(const Scene* scene) {
    if (!scene)
        return "none";
    const std::vector<Node*>& children = scene->getChildren();
    return children.empty() ? scene->kindName() : children.front()->kindName();
}

} // namespace

// The runner's state and the services it owns. The director gets plain pointers to these services,
// so they must outlive its scenes.
struct Runner::Impl {
    Options options;
    Director& director = Director::instance();

    bool gamepadsInited = false;
    bool soundDeviceOpen = false;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<Window> window; ///< windowed, where one opened
    std::unique_ptr<AudioEngine> audio;
    // Not owned: points into audio when that is the recording kind, otherwise null.
    RecordingAudio* recording = nullptr;
    std::unique_ptr<KeyValueStore> store;
    // Null when the options bring their own host.
    std::unique_ptr<RecordingHost> host;
    std::set<int> keysTaken; ///< keys whose press interceptKey took: their release is not the game's
    std::unique_ptr<HandPointer> pointer;
    bool cursorHidden = false; ///< windowed: the system's cursor is hidden while the hand shows
    // -1 while no sink is registered, so the destructor knows whether there is one to remove.
    int logSink = -1;
    bool exitReported = false;
    bool background = false;
    /// A key: to options.interceptKey first, then to the game.
    void key(int keyCode, bool pressed) {
        if (pressed && options.interceptKey && options.interceptKey(keyCode)) {
            keysTaken.insert(keyCode);
            return;
        }
        // erase() both tests and forgets the key, so its next press is offered to interceptKey
        // afresh.
        if (!pressed && keysTaken.erase(keyCode) > 0)
            return;
        // Keys the pointer claims stop here, so the game meets the arrows, Space and Return only
        // as touches of the hand.
        if (pointer->key(keyCode, pressed))
            return;
        EventDispatcher& input = director.eventDispatcher();
        if (pressed)
            input.keyPressed(keyCode);
        else
            input.keyReleased(keyCode);
    }

    Size windowSize; ///< in window coordinates (the mouse's), as the last resize said

    // Set only for a headless run with rendering on.
    std::unique_ptr<HeadlessRenderer> headless;

    explicit Impl(Options o) : options(std::move(o)) {}

    // One event a line, whatever a library put into a message (SQLite's integrity report spans
    // lines) or a store file into a key's name: control bytes are escaped (printable).
    void emit(const std::string& line) const {
        if (options.onEvent)
            options.onEvent(printable(line));
    }

    Vec2 toView(Vec2 designPoint) const {
        const View* view = director.getOpenGLView();
        // Before the game has created a view there is nothing to convert with, so the point passes
        // unchanged.
        return view ? view->designToView(designPoint) : designPoint;
    }

    void step(float dt) {
        if (window)
            window->noteFrame();
        // Moved before the director steps, so the hand's touch reaches the dispatcher ahead of
        // this frame's game logic.
        pointer->update(dt);
        // One pointer on the screen at a time: the hand, or the system's.
        if (window && pointer->shown() != cursorHidden) {
            cursorHidden = pointer->shown();
            SDL_ShowCursor(cursorHidden ? SDL_DISABLE : SDL_ENABLE);
        }
        director.stepFrame(dt);
        if (options.afterFrame)
            options.afterFrame();
        // Tested after afterFrame, so an end requested in that callback is reported in the same
        // frame. The flag keeps it to one event, as frames may still be stepped later.
        if (director.hasEnded() && !exitReported) {
            exitReported = true;
            emit("exit");
        }
    }
};

// The order matters: asset paths are set before the texture cache and the audio that use them, and
// the textures exist before the renderers that take them. No game code is started here; that is
// launch()'s work.
Runner::Runner(Options options) : m_impl(std::make_unique<Impl>(std::move(options))) {
    Impl& d = *m_impl;
    const Options& o = d.options;
    // The director is shared by the whole process, so state from an earlier runner is cleared
    // before anything is attached.
    d.director.reset();
    // A starting value, replaced below once a window has opened.
    d.windowSize = o.identity.designSize;
    // The hand's touches take the same path as a caller's, with an id of their own, so a finger
    // and the hand are not mixed up.
    d.pointer = std::make_unique<HandPointer>(
        HandPointer::Options{o.identity.pointerImage, o.identity.pointerScale, o.identity.designSize},
        [this](HandPointer::Phase phase, Vec2 point) {
            switch (phase) {
            case HandPointer::Phase::Began:
                touchDown(point, HandPointer::kTouchId);
                break;
            case HandPointer::Phase::Moved:
                touchMove(point, HandPointer::kTouchId);
                break;
            case HandPointer::Phase::Ended:
                touchUp(point, HandPointer::kTouchId);
                break;
            }
        });

    // Registered before the services are made, so what they log while being set up is reported as
    // events too.
    if (o.onEvent)
        d.logSink = addLogSink([&d](std::string_view line) { d.emit("log " + std::string(line)); });

    // Given directories replace the search for them; they are not added to what it finds.
    d.director.assetPaths().setSearchDirs(o.assetDirs.empty() ? findAssetDirs(o.identity) : o.assetDirs);
    d.textures = std::make_unique<TextureCache>(d.director.assetPaths());
    d.director.setTextureSource(d.textures.get());
    if (o.imageSet)
        d.textures->keepImageSet(*o.imageSet);

    // The desktop names the program (sound servers, screen-saver inhibitors) by this, unless the
    // user's environment already says otherwise, as every other SDL hint may.
    if (!o.headless)
        SDL_SetHintWithPriority(SDL_HINT_APP_NAME, o.identity.title.c_str(), SDL_HINT_DEFAULT);
    if (o.headless || !o.sound) {
        auto recording = std::make_unique<RecordingAudio>();
        recording->setAssetPaths(&d.director.assetPaths());
        // Taken before the move below, which leaves the local pointer empty.
        d.recording = recording.get();
        // A windowed run without sound, or a long automation run, may go on for hours: hear, don't hoard.
        recording->setKeepRecords(o.headless && o.keepRecords);
        d.audio = std::move(recording);
    } else {
        auto mixer = std::make_unique<MixerAudio>(d.director.assetPaths());
        d.soundDeviceOpen = mixer->isOpen();
        d.audio = std::move(mixer);
    }
    if (o.onEvent)
        d.audio->setPlayListener([&d](const std::string& file) { d.emit("sound " + file); });
    d.director.setAudio(d.audio.get());

    std::unique_ptr<SqliteStore> store = openStore(o.identity, o.dataDir);
    // In place before the director gets the store, so the game's first commit already reaches the
    // listener.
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
        // One size serves both the view and the offscreen frame, so touches and drawing share the
        // same pixels.
        const Size frame = o.viewSize.value_or(o.identity.designSize);
        d.director.setViewFactory(
            [frame](const std::string& title) { return std::make_unique<View>(title, frame); });
        // Without render the director is given a null renderer, and screenshot() and drawPicture()
        // then log and give up.
        if (o.render)
            d.headless = std::make_unique<HeadlessRenderer>(
                d.director, *d.textures,
                HeadlessRenderer::Options{frame, !o.drawOnlyForScreenshots, o.textureBudget});
    } else {
        d.window =
            Window::open({o.identity.title, o.identity.windowIcon, o.identity.designSize, o.fitScreens,
                          o.windowFrame, o.fullscreen, o.kiosk, !o.stretch, o.barColour, o.textureBudget},
                         d.director.assetPaths(), *d.textures);
        // Gamepads are a choice of the player's; the game plays on without them.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            log("no gamepads: %s", SDL_GetError());
        else
            d.gamepadsInited = true;
        // Opening may have failed. The runner still stands, but without a renderer, and
        // runDesktopLoop returns 1 for it.
        if (d.window)
            d.windowSize = d.window->size();
        const Size design = o.identity.designSize;
        // Runs when a view is created, so the window size is read through d at that moment and
        // includes earlier resizes, while the design size is a copy.
        d.director.setViewFactory([&d, design](const std::string& title) {
            return std::make_unique<View>(title, d.options.stretch ? d.windowSize : design);
        });
    }
    // The cast gives the branches one common type, Renderer*.
    d.director.setRenderer(o.headless ? static_cast<Renderer*>(d.headless.get())
                           : d.window ? &d.window->renderer()
                                      : nullptr);
    d.director.setSceneStartedHook([&d](Scene* scene) { d.emit("scene " + sceneClass(scene)); });
}

Runner::~Runner() {
    Impl& d = *m_impl;
    // The hand and the scenes go first: their nodes still reach the services while they die.
    d.pointer->detach();
    d.director.reset();
    // Removed only now, so lines logged while the scenes died were still reported, and before Impl
    // goes, because the sink refers to it.
    if (d.logSink >= 0)
        removeLogSink(d.logSink);
    // The window and the headless renderer were given the texture cache by reference, so they go
    // before it.
    d.window.reset();
    d.headless.reset();
    d.textures.reset();
    d.audio.reset();
    d.store.reset();
    d.host.reset();
    // SDL counts the starts of a subsystem, so only a start that succeeded is undone.
    if (d.gamepadsInited)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The hook has to create the Application that instance() then returns. Without a hook or an
// application this logs and returns, leaving a runner with no game started.
void Runner::launch() {
    void (*hook)(void*) = m_impl->options.startHook;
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
    // For example, 0.05 seconds is 3 frames, while 0.051 seconds is 3.06 and rounds up to 4.
    if (seconds <= 0)
        return;
    // Whole frames; the slack keeps an exact multiple of 1/60 from gaining a frame.
    stepFrames(static_cast<int>(std::ceil(seconds * 60 - 1e-6)));
}

void Runner::stepFrames(int frames) {
    // The signal is checked before each frame, so a long advance() can stop early with fewer
    // frames run than asked for.
    for (int i = 0; i < frames && !terminationSignal(); ++i)
        m_impl->step(kFrame);
}

void Runner::stepFrame(float seconds) {
    // Runs its frame even after a termination signal; a loop built on it has to ask ended().
    m_impl->step(seconds);
}

void Runner::toggleFullScreen() {
    if (m_impl->window)
        m_impl->window->toggleFullScreen();
}

bool Runner::fullScreen() const {
    return m_impl->window && m_impl->window->fullScreen();
}

std::optional<WindowPlace> Runner::windowPlace() const {
    if (!m_impl->window)
        return std::nullopt;
    m_impl->window->noteFrame();
    return m_impl->window->place();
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

// The frame in between lets the game step once with the touch down, and the last one lets it step
// with the touch lifted before this returns.
void Runner::tap(Vec2 p) {
    touchDown(p);
    stepFrames(1);
    touchUp(p);
    stepFrames(1);
}

void Runner::drag(Vec2 from, Vec2 to, double seconds) {
    touchDown(from);
    stepFrames(1);
    // At least one step, so a drag of 0 seconds still sends a move to the end point. Half a second
    // gives 30 steps, each a thirtieth of the way, with one more frame before and after them.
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

// Press and release both arrive before the frame runs, so the key does not count as held during
// it. To hold a key, use keyEvent() and step frames in between.
void Runner::pressKey(int keyCode) {
    m_impl->key(keyCode, true);
    m_impl->key(keyCode, false);
    stepFrames(1);
}

// Sets the flag and tells the application, but does not stop the frames: a caller that wants a
// pause checks inBackground().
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
    // A headless renderer redraws inside its own screenshot(), so only a windowed run needs the
    // extra draw below.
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

std::vector<uint8_t> Runner::drawPicture(const std::vector<Node*>& nodes) {
    Renderer* renderer = m_impl->director.renderer();
    if (!renderer) {
        log("picture: nothing is drawn in this run, so no picture is kept");
        return {};
    }
    return renderer->drawPicture(nodes);
}

// Null in a headless run and also when no window could be opened.
SDL_Window* Runner::window() const {
    return m_impl->window ? m_impl->window->sdl() : nullptr;
}

const Runner::Options& Runner::options() const {
    return m_impl->options;
}

Size Runner::windowSize() const {
    return m_impl->windowSize;
}

void Runner::setWindowSize(Size windowPoints) {
    // Stored even when there is no view yet, because the view factory reads it for a stretched
    // view.
    m_impl->windowSize = windowPoints;
    // Stretched, the view's frame is the window; letterboxed it keeps the game's own size.
    if (View* view = m_impl->director.getOpenGLView(); view && m_impl->options.stretch)
        view->setFrameSize(windowPoints);
}

void Runner::keyEvent(int keyCode, bool pressed) {
    m_impl->key(keyCode, pressed);
}

void Runner::setPointerStick(Vec2 axes) {
    m_impl->pointer->setStick(axes);
}

void Runner::hidePointer() {
    m_impl->pointer->hide();
}

const HandPointer& Runner::pointer() const {
    return *m_impl->pointer;
}

// True lets the close go ahead. With a handler set the answer is false, and ending the run is left
// to that handler.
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
    // A termination signal counts as an end even if the game itself has not finished.
    return m_impl->director.hasEnded() || terminationSignal() != 0;
}

Director& Runner::director() {
    return m_impl->director;
}
SdlRenderer* Runner::renderer() {
    // Uses made(), so asking does not create a GL context; the result is null until something has
    // been drawn.
    if (m_impl->headless)
        return m_impl->headless->made();
    return m_impl->window ? &m_impl->window->renderer() : nullptr;
}
KeyValueStore& Runner::store() {
    return *m_impl->store;
}
RecordingAudio* Runner::recordingAudio() {
    // Null when the mixer plays the sound.
    return m_impl->recording;
}
bool Runner::soundDeviceOpen() const {
    return m_impl->soundDeviceOpen;
}
RecordingHost* Runner::host() {
    // Null when the host came from the options.
    return m_impl->host.get();
}

} // namespace engine
