#include "stages/making_view.h"

#include "engine/action/actions.h"
#include "shell/game_state.h"
#include "shell/scene_helpers.h"
#include "stages/Setting_Playarea.h"

#include <string>
#include <utility>
#include <vector>

using engine::Vec2;

namespace {

constexpr Vec2 panel_position{-20, 600};
constexpr int panel_open_mode = 3;

constexpr Vec2 bowl_place{480, 206};
constexpr Vec2 waiting_place{1280, 200}; // off the right edge
constexpr Vec2 drop_zone_place{444, 160};
constexpr float drop_zone_scale = 3.0f;
constexpr Vec2 hand_place{612, 149};
constexpr float hand_scale = 0.4f;
constexpr int z_hand = 100;

constexpr Vec2 serving_place{683, 128};
constexpr float first_arrival_delay = 1;
constexpr float arrive_seconds = 1;
constexpr float leave_seconds = 1;
constexpr float leave_x = 1250;
constexpr float first_hint_delay = 2;

struct Pouring {
    const char* frame_pattern;
    int frames;
    float frame_seconds;
    float next_arrives_after; // the wait before the next ingredient slides in
    float touch_on_at;        // T: the next ingredient has reached the serving place
};
// Yeast, flour, oil, salt, water, mixing; the mixing step has no next ingredient.
constexpr Pouring pourings[making_view::ingredient_count] = {
    {"yeast_anim_%d.png", 39, 0.1f, 5.5f, 6.5f}, {"flour_anim_%d.png", 40, 0.2f, 9.5f, 10.5f},
    {"oil_anim_%d.png", 30, 0.2f, 7.5f, 8.5f},   {"salt_anim_%d.png", 40, 0.1f, 5.5f, 6.5f},
    {"water_anim_%d.png", 40, 0.1f, 5.5f, 6.5f}, {"mixe_anim_%d.png", 60, 0.1f, 0, 6},
};
constexpr float goto_level_delay = 7;

constexpr Vec2 hint_to{389, 155};
constexpr float hint_wait_before = 1;
constexpr float hint_wait_after = 1.5f; // waits of 1 s and 0.5 s

engine::FiniteTimeAction* slide_to(Vec2 place) {
    return engine::EaseBackInOut::create(engine::MoveTo::create(arrive_seconds, place));
}

} // namespace

bool making_view::init() {
    if (!init_scaffold()) {
        return false;
    }
    setting_panel_m = attach_settings_panel<Setting_Playarea>(panel_position, panel_open_mode);

    background = add_sprite(this, "Making_bg.jpg", {512, 384}, 1.0f, 0);
    mixing_bowl = add_sprite(this, "Boul_1.png", bowl_place, 1.0f, 0);
    for (int k = 1; k <= ingredient_count; ++k) {
        ingredients[k - 1] =
            add_sprite(this, numbered_image("making_item_%d.png", k), waiting_place, 1.0f, 0);
    }
    drop_zone = add_sprite(this, "red_btn.png", drop_zone_place, drop_zone_scale, 0);
    drop_zone->setOpacity(0);
    hint_hand = add_sprite(this, "hand.png", hand_place, hand_scale, z_hand);
    hint_hand->setFlippedX(true);
    hint_hand->setVisible(false);

    ingredient(1)->runAction(after(first_arrival_delay, slide_to(serving_place)));
    SCHEDULE_ONCE(hint_view, first_hint_delay);
    finish_build();
    return true;
}

// ---------------------------------------------------------------- touches

void making_view::touch_began() {
    for (int k = 1; k <= ingredient_count; ++k) {
        engine::Sprite* item = ingredient(k);
        if (touch_hits(item, touch_point)) {
            selected_ingredient = k;
            return;
        }
    }
    // Nothing taken: an ingredient let go outside the bowl stays selected.
}

void making_view::touch_moved() {
    if (selected_ingredient < 1 || selected_ingredient > ingredient_count) {
        return;
    }
    engine::Sprite* item = ingredient(selected_ingredient);
    item->setPosition(touch_point);
    stop_hint(hint_hand);
    if (item->getBoundingBox().intersectsRect(drop_zone->getBoundingBox())) {
        drop(selected_ingredient);
    }
}

// The first frame of contact drops; the rest of that drag is ignored.
void making_view::drop(int k) {
    using namespace engine;
    const Pouring& pouring = pourings[k - 1];
    Sprite* item = ingredient(k);
    Touch_off(0);
    item->setOpacity(out_of_play);
    // The bowl's frames draw the container from the drop until they hand it back: the last frame is
    // the bowl alone, so the item shows again on the very frame the last picture does, neither a
    // frame early (two containers) nor late (none).
    std::vector<std::string> frames = numbered_images(pouring.frame_pattern, pouring.frames);
    const std::string bowl_alone = frames.back();
    frames.pop_back();
    mixing_bowl->runAction(Sequence::create({
        Animate::create(std::move(frames), pouring.frame_seconds),
        CallFunc::create([item] { item->setScale(1.0f); }),
        Animate::create({bowl_alone}, pouring.frame_seconds),
    }));
    item->setScale(0); // the bowl's frames show it from here
    SCHEDULE_ONCE(touch_on, pouring.touch_on_at);

    const float animation_seconds = pouring.frame_seconds * static_cast<float>(pouring.frames);
    item->runAction(Sequence::create({
        DelayTime::create(animation_seconds),
        EaseBackInOut::create(MoveTo::create(leave_seconds, {leave_x, item->getPosition().y})),
    }));
    if (k < ingredient_count) {
        ingredient(k + 1)->runAction(Sequence::create({
            DelayTime::create(pouring.next_arrives_after),
            ScaleTo::create(0, 1.0f),
            slide_to(serving_place),
        }));
    }
    selected_ingredient = 0;
    if (k < ingredient_count) {
        SCHEDULE_ONCE(hint_view, pouring.touch_on_at);
    } else {
        SCHEDULE_ONCE(goto_level, goto_level_delay);
    }
}

// ---------------------------------------------------------------- scheduled steps

void making_view::hint_view(float) {
    hint_hand->stopAllActions();
    hint_hand->setPosition(hand_place);
    run_drag_hint(hint_hand, hand_place, hint_to, hint_wait_before, hint_wait_after);
}

void making_view::goto_level(float) {
    apply_progress_rule();
    play_sound("Particle_sound.mp3");
    tap_settings_button(setting_panel_m);
}
