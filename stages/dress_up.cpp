#include "stages/dress_up.h"

#include "bridge/AdmobHelper.h"
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "shell/design_size.h"
#include "shell/game_state.h"
#include "shell/scene_helpers.h"
#include "shell/scene_links.h"
#include "stages/Setting_Playarea.h"

using engine::Vec2;

namespace {

constexpr Vec2 panel_position{794, 610};
constexpr int panel_open_mode = 4;

constexpr Vec2 background_place{512, 384};
constexpr Vec2 next_place{200, 650};
constexpr int z_next = 100;
constexpr Vec2 pizza_place{532, 330};

struct Kind {
    Vec2 button;
    Vec2 decoration;
};
// The buttons stand in an arc round the pizza, from the bottom left over the top to the bottom right.
constexpr Kind kind_table[dress_up::kinds] = {
    {{133, 63}, {531, 210}},  {{144, 219}, {532, 330}}, {{196, 371}, {535, 331}}, {{309, 470}, {541, 338}},
    {{469, 516}, {537, 329}}, {{645, 507}, {537, 334}}, {{783, 468}, {530, 337}}, {{892, 373}, {539, 340}},
    {{921, 246}, {534, 334}}, {{954, 100}, {534, 324}},
};
constexpr int cloth = 1;
constexpr int board = 10;
constexpr bool counts(int kind) {
    return kind != cloth && kind != board;
}

constexpr int taps_per_ad = 8;
constexpr float button_pressed_scale = 0.7f;
constexpr float button_rest_scale = 0.8f;
constexpr float sparkle_delay = 0.1f;
constexpr float celebration_delay = 0.5f;
constexpr int celebrating = 5;
constexpr float next_grow_delay = 2;
constexpr float next_grow_seconds = 1;
constexpr float leave_seconds = 1;

} // namespace

bool dress_up::init() {
    if (!init_scaffold()) {
        return false;
    }
    attach_settings_panel<Setting_Playarea>(panel_position, panel_open_mode);
    // The cloth and the middle topping start afresh on every visit; the others keep their looks.
    table_1 = 1;
    item_7 = 1;
    Pizza_No = saved_int(keys::pizza_no);

    background = add_sprite(this, "Dress_up_bg.jpg", background_place, 1.0f, 0);
    next_button = add_sprite(this, "Next-Button.png", next_place, 0, z_next);
    for (int k = 1; k <= kinds; ++k) {
        buttons[k - 1] =
            add_sprite(this, numbered_image("button_%d.png", k), kind_table[k - 1].button, 1.0f, 0);
    }
    // Added in drawing order: cloth and board under the pizza, the toppings over it in kind order. The
    // cloth and the board show pizza 1's look until their first tap.
    decorations[cloth - 1] =
        add_sprite(this, decoration_image(1, cloth, 1), kind_table[cloth - 1].decoration, 1, 0);
    decorations[board - 1] =
        add_sprite(this, decoration_image(1, board, 1), kind_table[board - 1].decoration, 1, 0);
    pizza = add_sprite(this, engine::format("pizza_deco_%d.png", Pizza_No), pizza_place, 1.0f, 0);
    for (int k = 2; k <= 9; ++k) {
        decorations[k - 1] =
            add_sprite(this, decoration_image(Pizza_No, k, 1), kind_table[k - 1].decoration, 0, 0);
    }
    finish_build();
    return true;
}

// ---------------------------------------------------------------- touches

void dress_up::touch_began() {
    for (int k = 1; k <= kinds; ++k) {
        if (touch_hits(button(k), touch_point)) {
            decorate(k);
            break; // one button per touch
        }
    }
    // Until it grows in, the Next button's box is the single point of its place, and a tap there
    // takes it, as any box contains its own points.
    if (touch_hits(next_button, touch_point)) {
        next_pressed();
    }
    test_completion();
}

void dress_up::decorate(int kind) {
    if (tap_button == taps_per_ad) {
        tap_button = 0;
        AdmobHelper::AppLovin_FullAd();
    }
    ++tap_button;
    play_sound("touch.mp3");
    press_pulse(button(kind), button_pressed_scale, button_rest_scale);
    decoration(kind)->setScale(1.0f);
    int& variant = decoration_variant(kind);
    if (variant == variants) {
        variant = 0;
    }
    ++variant;
    decoration(kind)->setTexture(decoration_image(Pizza_No, kind, variant));
    SCHEDULE_ONCE(particles, sparkle_delay);
    if (counts(kind)) {
        placed[kind - 2] = 1;
    }
}

void dress_up::next_pressed() {
    play_sound("done.mp3");
    next_button->setOpacity(out_of_play);
    press_pulse(next_button, button_pressed_scale);
    go_to(create_level_map_scene(), engine::TransitionKind::RadialCounterClockwise, leave_seconds);
}

// Tested on every touch; the progress rule writes at most once, and a pending or finished
// celebration is not asked for again.
void dress_up::test_completion() {
    placed_count = 0;
    for (int flag : placed) {
        placed_count += flag;
    }
    if (placed_count != toppings) {
        return;
    }
    apply_progress_rule();
    if (celebration_state != celebrating) {
        SCHEDULE_ONCE(partic, celebration_delay);
    }
}

// ---------------------------------------------------------------- scheduled steps

void dress_up::particles(float) {
    sparkle_particles = add_particles(this, "cleanParticles1.plist", decoration(cloth)->getPosition(), 0);
}

void dress_up::partic(float) {
    celebration_state = celebrating;
    completion_particles = level_complete_burst(design_centre);
    // The Next button leads to the map: its first images decode and upload while the button grows.
    next_button->setUpcomingImages(level_map_opening_images());
    next_button->runAction(after(next_grow_delay, engine::ScaleTo::create(next_grow_seconds, 1.0f)));
}
