#pragma once

#include "engine/action/action_manager.h"
#include "engine/base/asset_paths.h"
#include "engine/base/ref.h"
#include "engine/director/scheduler.h"
#include "engine/director/transition.h"
#include "engine/director/view.h"
#include "engine/input/event_dispatcher.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Node;
class Scene;
class TextureSource;
class Renderer;
class AudioEngine;
class KeyValueStore;
class HostBridge;

/// A scene replacement in progress: both scenes update, input is off.
struct TransitionState {
    Transition transition;
    Scene* outgoing = nullptr;
    Scene* incoming = nullptr;
    float elapsed = 0;
    float progress() const { return transition.duration <= 0 ? 1.f : elapsed / transition.duration; }
};

/// The frame loop and the one place scenes switch. The director is the
/// engine's only global: it owns the scheduler, the action manager and the
/// event dispatcher, and holds the platform services the app gives it.
class Director {
public:
    static Director& instance();

    // Services (not owned; the app sets them before the first frame).
    void setTextureSource(TextureSource* t) { m_textures = t; }
    TextureSource& textures();
    void setRenderer(Renderer* r) { m_renderer = r; }
    Renderer* renderer() const { return m_renderer; }
    void setAudio(AudioEngine* a) { m_audio = a; }
    AudioEngine& audio();
    void setStore(KeyValueStore* s) { m_store = s; }
    KeyValueStore& store();
    void setHost(HostBridge* h) { m_host = h; }
    HostBridge& host();
    void setDeviceLanguage(std::string code) { m_language = std::move(code); }
    /// Two-letter ISO 639-1 code, "en" when unknown.
    const std::string& deviceLanguage() const { return m_language; }
    /// The language the app shows its own words in (ISO 639-1): the app's rule (a choice made in
    /// the app, say), else the device language. The host's dialogs follow it.
    void setShownLanguage(std::function<std::string()> rule) { m_shownLanguage = std::move(rule); }
    std::string shownLanguage() const { return m_shownLanguage ? m_shownLanguage() : m_language; }
    AssetPaths& assetPaths() { return m_assets; }
    /// Where the app keeps a picture that the game offers the player (something they made): the
    /// keeper may save it or do nothing. Unset, offered pictures are dropped.
    using PictureKeeper = std::function<void(const std::vector<Node*>& nodes)>;
    void setPictureKeeper(PictureKeeper keeper) { m_pictureKeeper = std::move(keeper); }
    /// Offers a picture of `nodes` (siblings, drawn together in this order) to the keeper, if any.
    void keepPicture(const std::vector<Node*>& nodes) const {
        if (m_pictureKeeper)
            m_pictureKeeper(nodes);
    }

    Scheduler& scheduler() { return m_scheduler; }
    ActionManager& actionManager() { return m_actions; }
    EventDispatcher& eventDispatcher() { return m_dispatcher; }

    // View.
    View* getOpenGLView() const { return m_view.get(); }
    void setOpenGLView(std::unique_ptr<View> view) { m_view = std::move(view); }
    /// Makes a view through the factory the app installed (default: a plain 1024 × 768 frame).
    std::unique_ptr<View> createView(const std::string& title);
    void setViewFactory(std::function<std::unique_ptr<View>(const std::string& title)> f) {
        m_viewFactory = std::move(f);
    }
    /// The design size (1024 × 768 once set); the frame size before; 0 × 0 without a view.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }
    /// View pixels (origin top-left) to GL/design points (origin bottom-left).
    Vec2 convertToGL(Vec2 viewPoint) const;

    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double getAnimationInterval() const { return m_interval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }

    // Scenes. Replacement is queued and applied at the end of the current frame
    // step; the last request of a frame wins.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void replaceScene(Scene* scene, Transition transition);
    Scene* getRunningScene() const { return m_running.get(); }
    const TransitionState* transition() const { return m_transition ? &*m_transition : nullptr; }
    /// Called with the new scene each time one starts running (after its transition, if any).
    void setSceneStartedHook(std::function<void(Scene*)> hook) { m_sceneStarted = std::move(hook); }

    /// Pause: scheduler, actions and particles stop; drawing keeps the last picture.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    /// Ask the app to quit at the end of the frame.
    void end() { m_ended = true; }
    bool hasEnded() const { return m_ended; }

    /// One frame of dt seconds: actions, scheduled callbacks, particles, the
    /// transition, a pending scene switch, drawing, then the autorelease pool.
    /// Input for the frame is dispatched by the caller before this.
    void stepFrame(float dt);
    /// Simulated time since start (sum of the dt of unpaused frames).
    double time() const { return m_time; }
    unsigned frameCount() const { return m_frames; }

    /// Destroys the scenes and clears every timer, action and listener; forgets
    /// the services. Tests call it between cases.
    void reset();

private:
    Director() = default;
    void startScene(Scene* scene);
    void finishTransition();

    TextureSource* m_textures = nullptr;
    Renderer* m_renderer = nullptr;
    AudioEngine* m_audio = nullptr;
    KeyValueStore* m_store = nullptr;
    HostBridge* m_host = nullptr;
    std::string m_language = "en";
    std::function<std::string()> m_shownLanguage;
    AssetPaths m_assets;
    PictureKeeper m_pictureKeeper;

    Scheduler m_scheduler;
    ActionManager m_actions;
    EventDispatcher m_dispatcher;

    std::unique_ptr<View> m_view;
    std::function<std::unique_ptr<View>(const std::string&)> m_viewFactory;
    double m_interval = 1.0 / 60;
    bool m_displayStats = false;

    RefPtr<Scene> m_running;
    RefPtr<Scene> m_next;
    std::optional<Transition> m_nextTransition;
    std::optional<TransitionState> m_transition;
    RefPtr<Scene> m_transitionIncoming;
    std::function<void(Scene*)> m_sceneStarted;

    bool m_paused = false;
    bool m_ended = false;
    double m_time = 0;
    unsigned m_frames = 0;
};

} // namespace engine
