#pragma once

// The pattern every full-screen scene follows: factories, anchor, listeners,
// touch conversion, the back key, the host scale poll, touch gating, the
// in-stage settings panel, the hint hand and the level-complete burst.

#include "engine/base/geometry.h"
#include "engine/director/transition.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <string>

namespace engine {
class ParticleSystem;
}

class GameScene : public engine::Layer {
public:
    /// Allocates, builds (init) and autoreleases a scene layer; null when building fails.
    template <class T> static T* create_layer() {
        T* layer = new T();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    /// An engine scene whose only child (z 0) is a new T.
    template <class T> static engine::Scene* create_scene() {
        engine::Scene* scene = engine::Scene::create();
        if (T* layer = create_layer<T>()) {
            scene->addChild(layer, 0);
        }
        return scene;
    }

    /// Runs once on the frame after building (0 s, despite its name): starts getscale_method every frame.
    void delay_5_second(float dt);
    void getscale_method(float dt);
    void view_scale(float dt);
    /// Installs the key listener (key released → on_back_key for code 6).
    void Enable_Keyback();

    /// Event dispatch on / off (touches, keys and menus of every layer).
    void touch_on(float dt);
    void Touch_off(float dt);

    engine::Vec2 touch_point;
    engine::Size visible_size;

    /// Replaces the running scene (all navigation goes through here; the
    /// overlays use it too). A duration of 0 or less switches without a transition.
    static void go_to(engine::Scene* scene, engine::TransitionKind kind, float seconds);

protected:
    /// The common start of building: layer init, anchor (0.5, 1), Enable_Keyback,
    /// the touch listener. Returns false when the layer cannot be built.
    bool init_scaffold();
    /// The common end of building: schedule delay_5_second once after 0 s.
    void finish_build();

    /// Creates the in-stage settings panel (Panel::create()), places it, sets
    /// setting_panel_open_mode, adds it at z 100; returns it (also for the stage's global).
    template <class Panel> Panel* attach_settings_panel(engine::Vec2 position, int open_mode) {
        Panel* panel = Panel::create();
        if (panel != nullptr) {
            place_settings_panel(panel, position, open_mode);
        }
        return panel;
    }
    /// A stage's completion step: acts as a tap on the panel's Settings button, so a closed panel
    /// fans out its buttons (the home button among them) and an open one folds back.
    template <class Panel> static void tap_settings_button(Panel* panel) {
        if (panel != nullptr) {
            panel->panel_clicked(panel->settings_button());
        }
    }
    /// The level-complete burst: "done.mp3" and "LevelComplete.plist" at `position`, over the scene.
    engine::ParticleSystem* level_complete_burst(engine::Vec2 position);

    // Touch hooks, called after touch_point has been set. began's result is
    // ignored: the scene always claims the touch.
    virtual void touch_began() {}
    virtual void touch_moved() {}
    virtual void touch_ended() {}
    /// "X=%3.0f,%3.0f" for stages, "X=%3.0f y=%3.0f" for menus.
    virtual bool logs_as_menu() const { return false; }
    /// The back key, only while dispatch is on; default: back to the level map through a 1 s fade.
    virtual void on_back_key();

    void place_settings_panel(engine::Node* panel, engine::Vec2 position, int open_mode);

    /// Converts a touch from view coordinates through GL into this layer's space.
    engine::Vec2 convert_touch(const engine::Touch& touch) const;

    /// The drag hint: show; wait `wait_before`; move to `to` in 1 s; wait
    /// `wait_after`; hide; back to `from` at once; forever.
    static void run_drag_hint(engine::Sprite* hand, engine::Vec2 from, engine::Vec2 to, float wait_before,
                              float wait_after);
    /// The tap hint: show; scale to `big` over `seconds`; back to `small` over `seconds`; forever.
    static void run_tap_hint(engine::Sprite* hand, float small, float big, float seconds);
    /// Stops the hand's actions and hides it.
    static void stop_hint(engine::Sprite* hand);

    /// Plays an effect once (pitch 1, pan 0, gain 1).
    static void play_sound(const char* file);
};

/// Declares the factories every scene class has and its class name for dumps.
#define GAME_SCENE_FACTORIES(Class)                                                                          \
    static Class* create() {                                                                                 \
        return GameScene::create_layer<Class>();                                                             \
    }                                                                                                        \
    static engine::Scene* createScene() {                                                                    \
        return GameScene::create_scene<Class>();                                                             \
    }                                                                                                        \
    const char* kindName() const override {                                                                  \
        return #Class;                                                                                       \
    }
