#include "stages/Oven_view.h"

#include "engine/action/actions.h"
#include "engine/director/director.h"
#include "shell/design_size.h"
#include "shell/game_state.h"
#include "shell/scene_helpers.h"
#include "shell/scene_links.h"
#include "stages/Setting_Playarea.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using engine::Vec2;

namespace {

constexpr Vec2 panel_position{-20, 606};
constexpr int panel_open_mode = 1;

constexpr Vec2 background_place{512, 384};
constexpr Vec2 next_place{900, 650};
constexpr Vec2 oven_place{523, 593};
constexpr Vec2 glass_closed{595, 586};
constexpr Vec2 glass_open{295, 586};
constexpr float door_seconds = 1;
constexpr float hand_scale = 0.4f;
constexpr float hand_pulse_scale = 0.3f;
constexpr float hand_pulse_seconds = 0.5f;
constexpr int z_hand = 10;
constexpr int z_particles = 100;

// Oven steps (the oven's tag) and pizza steps (the pizza's tag).
constexpr int oven_closed_empty = 1;
constexpr int oven_open_pizza_inside = 2;
constexpr int oven_baked_closed = 3;
constexpr int oven_done_open = 4;
constexpr int pizza_outside = 1;
constexpr int pizza_baked_inside = 2;

struct Place {
    Vec2 outside;
    Vec2 in_oven;
};
constexpr Place pizza_places = {{529, 205}, {595, 563}};
// Kinds 2..10; kind 10 lies under the pizza and stays outside.
constexpr Place decoration_places[Oven_view::kind_count] = {
    {{529, 203}, {593, 567}}, {{538, 221}, {603, 580}}, {{528, 207}, {592, 563}},
    {{534, 206}, {598, 567}}, {{529, 202}, {592, 562}}, {{530, 206}, {592, 563}},
    {{532, 212}, {597, 565}}, {{530, 211}, {596, 566}}, {{534, 200}, {534, 200}},
};
constexpr float pizza_move_seconds = 1;

// Hand positions for hint states 1..5.
constexpr Vec2 hint_places[5] = {{649, 568}, {603, 192}, {890, 551}, {898, 493}, {669, 555}};
constexpr float hint_delay = 1;
constexpr float first_hint_delay = 1;

constexpr float bake_wait = 1;
constexpr int bake_frames = 16;
constexpr float bake_frame_seconds = 1;
constexpr float bake_seconds = bake_wait + bake_frames * bake_frame_seconds; // input is off all along
constexpr float step_input_off = 1;
constexpr float particles_delay = 1;
constexpr float partic_delay = 1;

constexpr float next_pulse_small = 0.9f;
constexpr float next_pulse_seconds = 0.5f;
constexpr float goto_level_seconds = 1;

} // namespace

bool Oven_view::init() {
    if (!init_scaffold()) {
        return false;
    }
    setting_panel_o = attach_settings_panel<Setting_Playarea>(panel_position, panel_open_mode);

    Pizza_No = saved_int(keys::pizza_no);
    for (int kind = first_kind; kind <= last_kind; ++kind) {
        if (decoration_variant(kind) == 0) {
            decoration_variant(kind) = 1;
        }
    }

    background = add_sprite(this, "bake_background.jpg", background_place, 1.0f, 0);
    next_button = add_sprite(this, "Next-Button.png", next_place, 0.0f, 100);
    oven = add_sprite(this, "oven_1.png", oven_place, 1.0f, 0);
    oven->setTag(oven_closed_empty);
    // Equal z draws in arrival order: kind 10 under the pizza, kinds 2..9 over it.
    decorations[last_kind - first_kind] =
        add_sprite(this, decoration_image(Pizza_No, last_kind, decoration_variant(last_kind)),
                   decoration_places[last_kind - first_kind].outside, 1.0f, 0);
    pizza = add_sprite(this, numbered_image("pizza_deco_%d.png", Pizza_No), pizza_places.outside, 1.0f, 0);
    pizza->setTag(pizza_outside);
    pizza->setOpacity(out_of_play);
    for (int kind = first_kind; kind < last_kind; ++kind) {
        decorations[kind - first_kind] =
            add_sprite(this, decoration_image(Pizza_No, kind, decoration_variant(kind)),
                       decoration_places[kind - first_kind].outside, 1.0f, 0);
    }
    hint_hand = add_sprite(this, "hand.png", hint_places[0], hand_scale, z_hand);
    door_glass = add_sprite(this, "oven_glass.png", glass_closed, 1.0f, 0);
    door_glass->setOpacity(out_of_play);

    hint_state = 1;
    SCHEDULE_ONCE(hint_view, first_hint_delay);
    finish_build();
    return true;
}

// ---------------------------------------------------------------- touches

void Oven_view::touch_began() {
    // The oven comes first, so a tap on the pizza inside an active oven acts on the oven.
    if (touch_hits(oven, touch_point)) {
        oven_tapped();
    } else if (touch_hits(pizza, touch_point)) {
        play_sound("click.mp3");
        pizza_tapped();
    }
    // No opacity test: the button is at scale 0, a single point, until the pizza is out.
    if (next_button->getBoundingBox().containsPoint(touch_point)) {
        goto_level(0);
    }
}

void Oven_view::oven_tapped() {
    play_sound("click.mp3");
    switch (oven->getTag()) {
    case oven_closed_empty:
        prompt(2, hint_delay);
        oven->setOpacity(out_of_play);
        pizza->setOpacity(in_play);
        open_door();
        break;
    case oven_open_pizza_inside:
        Touch_off(0);
        prompt(4, bake_seconds);
        close_door();
        oven->setTag(oven_baked_closed);
        {
            std::vector<std::string> frames = numbered_images("oven_anim_%d.png", bake_frames);
            // Named now, the first baking frame decodes during the wait instead of in the frame that
            // shows it; the animation names the ones after it.
            oven->setUpcomingImages({frames.front()});
            oven->runAction(after(bake_wait, engine::Animate::create(std::move(frames), bake_frame_seconds)));
        }
        SCHEDULE_ONCE(touch_on, bake_seconds);
        break;
    case oven_baked_closed:
        prompt(5, hint_delay);
        oven->setOpacity(out_of_play);
        pizza->setOpacity(in_play);
        pizza->setTag(pizza_baked_inside);
        open_door();
        break;
    case oven_done_open:
        oven->setOpacity(out_of_play);
        close_door();
        break;
    default:
        break;
    }
}

void Oven_view::pizza_tapped() {
    switch (pizza->getTag()) {
    case pizza_outside:
        Touch_off(0);
        prompt(3, hint_delay);
        pizza->setOpacity(out_of_play);
        move_pizza(true);
        oven->setOpacity(in_play);
        oven->setTag(oven_open_pizza_inside);
        SCHEDULE_ONCE(touch_on, step_input_off);
        break;
    case pizza_baked_inside:
        Touch_off(0);
        stop_hint(hint_hand);
        // A prompt for this tap still pending would bring the hand back over the empty oven.
        unschedule("hint_view");
        move_pizza(false);
        oven->setOpacity(in_play);
        pizza->setOpacity(out_of_play);
        oven->setTag(oven_done_open);
        SCHEDULE_ONCE(touch_on, step_input_off);
        SCHEDULE_ONCE(particles, particles_delay);
        break;
    default:
        break;
    }
}

void Oven_view::open_door() {
    door_glass->runAction(engine::MoveTo::create(door_seconds, glass_open));
}

void Oven_view::close_door() {
    door_glass->runAction(engine::MoveTo::create(door_seconds, glass_closed));
}

void Oven_view::move_pizza(bool into_oven) {
    pizza->runAction(
        engine::MoveTo::create(pizza_move_seconds, into_oven ? pizza_places.in_oven : pizza_places.outside));
    for (int kind = first_kind; kind < last_kind; ++kind) {
        const Place& place = decoration_places[kind - first_kind];
        decoration(kind)->runAction(
            engine::MoveTo::create(pizza_move_seconds, into_oven ? place.in_oven : place.outside));
    }
}

/// Hides the hand and shows it again for `state` after `delay`.
void Oven_view::prompt(int state, float delay) {
    stop_hint(hint_hand);
    hint_state = state;
    SCHEDULE_ONCE(hint_view, delay);
}

// ---------------------------------------------------------------- scheduled steps

void Oven_view::hint_view(float) {
    hint_hand->stopAllActions();
    hint_hand->setPosition(hint_places[hint_state - 1]);
    run_tap_hint(hint_hand, hand_scale, hand_pulse_scale, hand_pulse_seconds);
}

void Oven_view::particles(float) {
    using namespace engine;
    play_sound("Particle_sound.mp3");
    tool_particles = add_particles(this, "ToolComParti.plist", pizza->getPosition(), z_particles);
    SCHEDULE_ONCE(partic, partic_delay);
    // The Next button leads to the map: its first images decode and upload while the button pulses.
    next_button->setUpcomingImages(level_map_opening_images());
    keep_baked_pizza();
    next_button->runAction(RepeatForever::create(Sequence::create({
        ScaleTo::create(next_pulse_seconds, next_pulse_small),
        ScaleTo::create(next_pulse_seconds, 1.0f),
    })));
}

// The child keeps the pizza: the app may save a picture of it with its toppings (not the board).
void Oven_view::keep_baked_pizza() {
    std::vector<engine::Node*> baked{pizza};
    for (int kind = first_kind; kind < last_kind; ++kind) {
        baked.push_back(decoration(kind));
    }
    engine::Director::instance().keepPicture(baked);
}

void Oven_view::partic(float) {
    completion_particles = level_complete_burst(design_centre);
}

void Oven_view::goto_level(float) {
    go_to(create_level_map_scene(), engine::TransitionKind::CrossFade, goto_level_seconds);
}
