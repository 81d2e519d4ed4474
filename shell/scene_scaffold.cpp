/*
 * Gives a scene its input listeners, its fit to the window and its shared effects. A scene's init
 * calls init_scaffold first and finish_build last. Touches then arrive as touch_point followed by
 * a hook call, while the scale poll passes from delay_5_second to getscale_method to view_scale.
 * The scale level and the dispatcher switch are shared beyond one scene, so a change to either
 * reaches further than the layer that made it.
 */
#include "shell/scene_scaffold.h"

#include "bridge/AdmobHelper.h"
#include "engine/action/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "shell/design_size.h"
#include "shell/game_state.h"
#include "shell/scene_helpers.h"
#include "shell/scene_links.h"

namespace {

constexpr int settings_panel_z = 100;
constexpr int burst_z = 100;

// Scheduler keys; one per callback so that each can be unscheduled alone.
constexpr const char* poll_key = "getscale_method";
constexpr const char* apply_key = "view_scale";

engine::Director& director() {
    return engine::Director::instance();
}

} // namespace

// Gives up before adding a listener when the layer fails to initialise; the scene's init must then
// return false too, so that create_layer deletes the object.
bool GameScene::init_scaffold() {
    if (!engine::Layer::init()) {
        return false;
    }
    // The host's scale level shrinks the scene towards its top edge.
    setAnchorPoint({0.5f, 1.0f});
    Enable_Keyback();

    engine::TouchListener listener;
    listener.onBegan = [this](const engine::Touch& touch) {
        touch_point = convert_touch(touch);
        touch_began();
        return true; // always claimed, so moves and the end always arrive
    };
    listener.onMoved = [this](const engine::Touch& touch) {
        touch_point = convert_touch(touch);
        touch_moved();
    };
    listener.onEnded = [this](const engine::Touch& touch) {
        touch_point = convert_touch(touch);
        touch_ended();
        if (logs_as_menu()) {
            engine::log("X=%3.0f y=%3.0f", touch_point.x, touch_point.y);
        } else {
            engine::log("X=%3.0f,%3.0f", touch_point.x, touch_point.y);
        }
    };
    // A drag in progress stays where it was last moved to.
    listener.onCancelled = [](const engine::Touch&) { engine::log("touch cancelled"); };
    // The touch is left to other listeners as well, although onBegan claims it.
    listener.swallow = false;
    director().eventDispatcher().addTouchListener(this, std::move(listener));
    return true;
}

void GameScene::finish_build() {
    SCHEDULE_ONCE(delay_5_second, 0);
}

void GameScene::Enable_Keyback() {
    engine::KeyListener listener;
    listener.onKeyReleased = [this](int key_code) {
        if (key_code == engine::kKeyBack) {
            on_back_key();
        }
    };
    director().eventDispatcher().addKeyListener(this, std::move(listener));
}

void GameScene::on_back_key() {
    // The factory returns null while no scene links are installed, and go_to then does nothing.
    go_to(create_level_map_scene(), engine::TransitionKind::Fade, 1);
}

engine::Vec2 GameScene::convert_touch(const engine::Touch& touch) const {
    return convertToNodeSpace(director().convertToGL(touch.getLocationInView()));
}

// The scale poll: ask the host every frame until it has reported a level
// other than 1.0, then apply that level once.

void GameScene::delay_5_second(float) {
    schedule([this](float dt) { getscale_method(dt); }, poll_key, 0);
}

// A level other than 1.0 found by an earlier scene is still in scale_view, so a later scene skips
// the asking. What the host call leaves there is judged on the next frame.
void GameScene::getscale_method(float) {
    if (scale_view != 1.0f) {
        unschedule(poll_key);
        engine::log("not zero call= %f", scale_view);
        schedule([this](float dt) { view_scale(dt); }, apply_key, 0);
    } else {
        AdmobHelper::getScale_View(scale_view);
        engine::log("continues call= %f", scale_view);
    }
}

void GameScene::view_scale(float) {
    if (getScaleY() != 1.0f) {
        return;
    }
    // The level goes into the height only: in a window of the design size with scale_view 0.9, sx
    // is 1 and sy is 0.9.
    const engine::Size window = director().getWinSize();
    const float sx = window.width / design_size.width;
    const float sy = window.height / design_size.height;
    runAction(engine::ScaleTo::create(0, sx, sy * scale_view));
    unschedule(apply_key);
    engine::log("zentar_VIEW_SCALE= %f", scale_view);
}

void GameScene::touch_on(float) {
    director().eventDispatcher().setEnabled(true);
}

// Nothing here switches dispatch back on, so the caller has to arrange the matching touch_on,
// usually with SCHEDULE_ONCE, which the time argument fits.
void GameScene::Touch_off(float) {
    director().eventDispatcher().setEnabled(false);
}

void GameScene::place_settings_panel(engine::Node* panel, engine::Vec2 position, int open_mode) {
    panel->setPosition(position);
    // The panel set the mode to its default while it was built; the stage's own comes after.
    setting_panel_open_mode = open_mode;
    addChild(panel, settings_panel_z);
}

engine::ParticleSystem* GameScene::level_complete_burst(engine::Vec2 position) {
    play_sound("done.mp3");
    return add_particles(this, "LevelComplete.plist", position, burst_z);
}

void GameScene::go_to(engine::Scene* scene, engine::TransitionKind kind, float seconds) {
    // A null scene leaves the running one in place, so a factory's result can be passed in
    // unchecked.
    if (scene == nullptr) {
        return;
    }
    if (seconds <= 0) {
        director().replaceScene(scene);
    } else {
        director().replaceScene(scene, engine::Transition{kind, seconds});
    }
}

void GameScene::run_drag_hint(engine::Sprite* hand, engine::Vec2 from, engine::Vec2 to, float wait_before,
                              float wait_after) {
    using namespace engine;
    // The hand must already stand at `from`, because a round returns it there only at its end,
    // while hidden. With waits of 0.5 and 1 s a round lasts 2.5 s.
    hand->runAction(RepeatForever::create(Sequence::create({
        Show::create(),
        DelayTime::create(wait_before),
        MoveTo::create(1, to),
        DelayTime::create(wait_after),
        Hide::create(),
        MoveTo::create(0, from),
    })));
}

void GameScene::run_tap_hint(engine::Sprite* hand, float small, float big, float seconds) {
    using namespace engine;
    // The first round grows from whatever scale the hand has; later ones run between `small` and
    // `big`, each taking twice `seconds`.
    hand->runAction(RepeatForever::create(Sequence::create({
        Show::create(),
        ScaleTo::create(seconds, big),
        ScaleTo::create(seconds, small),
    })));
}

void GameScene::stop_hint(engine::Sprite* hand) {
    // This ends every action on the hand, not just the hint, and leaves it where it stood. The
    // Show at the start of either hint makes it visible again.
    hand->stopAllActions();
    hand->setVisible(false);
}

void GameScene::play_sound(const char* file) {
    director().audio().playEffect(file);
}
