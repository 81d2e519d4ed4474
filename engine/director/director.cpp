#include "engine/director/director.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/platform/host_bridge.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/texture_source.h"
#include "engine/storage/key_value_store.h"

#include <map>
#include <set>

namespace engine {

namespace {

// Stand-ins used when the app has not set a service, so that pure logic tests
// (and a half-configured app) never trip over a null pointer.

class NoTextures final : public TextureSource {
public:
    std::optional<Size> imageSize(const std::string& name) override {
        if (m_reported.insert(name).second)
            log("missing image: %s", name.c_str());
        return std::nullopt;
    }

private:
    std::set<std::string> m_reported;
};

class SilentAudio final : public AudioEngine {
public:
    void playEffect(const std::string&) override {}
    void setEffectsVolume(float v) override { m_effects = v; }
    float effectsVolume() const override { return m_effects; }
    void setMusicVolume(float v) override { m_music = v; }
    float musicVolume() const override { return m_music; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}

private:
    float m_effects = 1, m_music = 1;
};

class InMemoryStore final : public KeyValueStore {
public:
    int getInteger(const std::string& key) override {
        auto it = m_values.find(key);
        return it == m_values.end() ? 0 : it->second;
    }
    void setInteger(const std::string& key, int value) override { m_values[key] = value; }
    void flush() override {}
    std::vector<std::pair<std::string, int>> entries() override { return {m_values.begin(), m_values.end()}; }

private:
    std::map<std::string, int> m_values;
};

class HostWithoutMethods final : public HostBridge {
public:
    void callStaticVoidMethod(HostMethod&) override {}
    float callStaticFloatMethod(HostMethod&) override { return 0; }

protected:
    bool findStaticMethod(HostMethod&) override { return false; }
};

struct Fallbacks {
    NoTextures textures;
    SilentAudio audio;
    InMemoryStore store;
    HostWithoutMethods host;
};

// Part of the director's state (reset() renews it), kept here so that the
// public header need not know these classes.
std::unique_ptr<Fallbacks>& fallbacks() {
    static std::unique_ptr<Fallbacks> f = std::make_unique<Fallbacks>();
    return f;
}

// Transitions are timed on float sums of dt; this slack ends a 1 s transition
// on its 60th frame of 1/60 s rather than one frame late.
constexpr float kTransitionSlack = 1e-4f;

} // namespace

Director& Director::instance() {
    // Never destroyed: nodes that die at exit still reach the scheduler and the dispatcher.
    static Director* director = new Director();
    return *director;
}

TextureSource& Director::textures() {
    return m_textures ? *m_textures : fallbacks()->textures;
}
AudioEngine& Director::audio() {
    return m_audio ? *m_audio : fallbacks()->audio;
}
KeyValueStore& Director::store() {
    return m_store ? *m_store : fallbacks()->store;
}
HostBridge& Director::host() {
    return m_host ? *m_host : fallbacks()->host;
}

std::unique_ptr<View> Director::createView(const std::string& title) {
    if (m_viewFactory)
        return m_viewFactory(title);
    return std::make_unique<View>(title, Size{1024, 768});
}

Size Director::getWinSize() const {
    return m_view ? m_view->designSize() : Size{};
}

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    // Without a view there is no frame to flip against: points pass unchanged.
    return m_view ? m_view->viewToDesign(viewPoint) : viewPoint;
}

void Director::runWithScene(Scene* scene) {
    if (!scene)
        return;
    RefPtr<Scene> keep(scene);
    // Immediate, and the latest request: it overrides a queued one and cuts
    // a running transition short.
    if (m_next && m_next.get() != scene && m_next.get() != m_running.get())
        m_next->cleanup();
    m_next = RefPtr<Scene>();
    m_nextTransition.reset();
    if (m_transition) {
        RefPtr<Scene> incoming = std::move(m_transitionIncoming);
        m_transitionIncoming = RefPtr<Scene>();
        m_transition.reset();
        if (incoming && incoming.get() != scene)
            incoming->cleanup();
        m_dispatcher.setEnabled(true);
    }
    startScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene)
        return;
    // The last request of the frame wins; one it overrides never runs, so
    // whatever it had scheduled or started goes with it.
    if (m_next && m_next.get() != scene && m_next.get() != m_running.get())
        m_next->cleanup();
    m_next = scene;
    m_nextTransition.reset();
}

void Director::replaceScene(Scene* scene, Transition transition) {
    replaceScene(scene);
    if (scene)
        m_nextTransition = transition;
}

void Director::startScene(Scene* scene) {
    RefPtr<Scene> keep(scene);
    const bool replacing = m_running && m_running.get() != scene;
    if (replacing)
        m_running->cleanup();
    m_running = keep; // releases the old scene
    if (replacing && m_renderer)
        m_renderer->releaseUnused();
    if (m_sceneStarted)
        m_sceneStarted(scene);
}

void Director::finishTransition() {
    RefPtr<Scene> incoming = std::move(m_transitionIncoming);
    m_transitionIncoming = RefPtr<Scene>();
    m_transition.reset();
    if (m_running && m_running.get() != incoming.get())
        m_running->cleanup();
    m_running = incoming; // the outgoing scene is released here
    m_dispatcher.setEnabled(true);
    if (m_renderer)
        m_renderer->releaseUnused();
    if (m_sceneStarted)
        m_sceneStarted(incoming.get());
}

void Director::stepFrame(float dt) {
    if (!m_paused) {
        m_time += dt;
        // Both scenes of a transition keep updating: actions and timers are
        // bound to nodes, not to the running scene.
        m_actions.update(dt);
        m_scheduler.update(dt);
        if (m_transition) {
            m_transition->elapsed += dt;
            if (m_transition->elapsed + kTransitionSlack >= m_transition->transition.duration)
                finishTransition();
        }
    }

    // A request made while a transition runs waits for its end.
    if (m_next && !m_transition) {
        RefPtr<Scene> next = std::move(m_next);
        m_next = RefPtr<Scene>();
        std::optional<Transition> transition = std::exchange(m_nextTransition, std::nullopt);
        if (next.get() == m_running.get()) {
            // Replacing a scene with itself changes nothing.
        } else if (transition && m_running) {
            m_transitionIncoming = next;
            m_transition = TransitionState{*transition, m_running.get(), next.get(), 0};
            m_dispatcher.setEnabled(false);
            if (transition->duration <= 0)
                finishTransition();
        } else {
            startScene(next.get());
        }
    }

    ++m_frames;
    if (m_renderer)
        m_renderer->drawFrame(*this);
    AutoreleasePool::shared().drain();
}

void Director::reset() {
    RefPtr<Scene> running = std::move(m_running);
    RefPtr<Scene> incoming = std::move(m_transitionIncoming);
    RefPtr<Scene> next = std::move(m_next);
    m_running = m_transitionIncoming = m_next = RefPtr<Scene>();
    m_transition.reset();
    m_nextTransition.reset();
    for (Scene* scene : {running.get(), incoming.get(), next.get()})
        if (scene)
            scene->cleanup();
    running = incoming = next = RefPtr<Scene>();

    m_scheduler.clear();
    m_actions.clear();
    m_dispatcher.clear();
    m_dispatcher.setEnabled(true);
    AutoreleasePool::shared().drain();

    m_textures = nullptr;
    m_renderer = nullptr;
    m_audio = nullptr;
    m_store = nullptr;
    m_host = nullptr;
    m_language = "en";
    m_shownLanguage = nullptr;
    m_assets = AssetPaths();
    m_pictureKeeper = nullptr;
    fallbacks() = std::make_unique<Fallbacks>();

    m_view.reset();
    m_viewFactory = nullptr;
    m_interval = 1.0 / 60;
    m_displayStats = false;
    m_sceneStarted = nullptr;
    m_paused = false;
    m_ended = false;
    m_time = 0;
    m_frames = 0;
}

} // namespace engine
