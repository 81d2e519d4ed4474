/*
 * Runs a shopping scene with a single copy of each vegetable, dragged from a stall into a trolley.
 * A touch selects and tags a vegetable, moves carry it until its box meets the hidden drop zone,
 * and release returns it to the stall unless it was bought. The tag limits each drag to one
 * purchase, and the opacity tells touch_ended whether the vegetable is still for sale. Once
 * bought_count reaches six, two timers run the burst and then the ending, which opens the panel
 * held in setting_panel_v.
 */
#include "stages/Shopping_vagetable.h"

#include "engine/action/actions.h"
#include "shell/design_size.h"
#include "shell/game_state.h"
#include "shell/scene_helpers.h"
#include "stages/Setting_Playarea.h"

#include <string>

using engine::Vec2;

namespace {

constexpr Vec2 panel_position{794, 0};
constexpr int panel_open_mode = 4;

struct ListRow {
    Vec2 item, marker, tick_box;
};
constexpr ListRow list_table[Shopping_vagetable::vegetables] = {
    {{702, 537}, {798, 537}, {901, 536}}, {{702, 498}, {798, 498}, {901, 497}},
    {{702, 449}, {798, 452}, {901, 454}}, {{702, 408}, {798, 410}, {901, 410}},
    {{702, 368}, {798, 370}, {901, 373}}, {{702, 325}, {798, 327}, {901, 327}},
};

struct VegetablePlaces {
    Vec2 shelf, trolley;
};
// Both ends of a purchase: vegetable 2 starts at {98, 341}, returns there when let go early, and
// ends at {238, 158} once bought. The index is n - 1, as in list_table and tick_boxes.
constexpr VegetablePlaces vegetable_table[Shopping_vagetable::vegetables] = {
    {{484, 338}, {213, 151}}, {{98, 341}, {238, 158}},  {{140, 545}, {282, 158}},
    {{310, 541}, {327, 155}}, {{478, 542}, {344, 190}}, {{280, 339}, {285, 191}},
};

constexpr Vec2 first_trolley_position{282, 192};
constexpr Vec2 second_trolley_position{312, 153};
constexpr Vec2 drop_zone_position{284, 223};
constexpr Vec2 hint_from{324, 331};
constexpr Vec2 hint_to{340, 212};

// Vegetable states kept in the sprite's tag (a bought one is out_of_play).
constexpr int tag_on_shelf = 0;
constexpr int tag_released = 1;
constexpr int tag_dragged = 2;
constexpr int tag_in_trolley = 5;

// A dragged or bought vegetable sits between the second trolley (z 2) and the first (z 4).
constexpr int z_in_trolley = 3;
// Below shelf_front at z 2, so a vegetable at rest is drawn behind the stall's front; dragging
// raises it to 3, in front of it.
constexpr int z_on_shelf = 1;
constexpr int z_sparkle = 100;

constexpr float buy_move_seconds = 1.0f;
// Equal to buy_move_seconds, so the sparkle is due just as the vegetable arrives in the trolley.
// Change the two together.
constexpr float particles_delay = 1.0f;
constexpr float particle_delay = 2.0f;
constexpr float closed_delay = 5.0f;

std::string vegetable_image(int n) {
    return numbered_image("shopping_list_vagetables_%d.png", n);
}

} // namespace

bool Shopping_vagetable::init() {
    if (!init_scaffold()) {
        return false;
    }
    setting_panel_v = attach_settings_panel<Setting_Playarea>(panel_position, panel_open_mode);

    background = add_sprite(this, "shopping_bg.jpg", {512, 384}, 1.3f, 0);
    list_board = add_sprite(this, "shopping_list_bord.png", {820, 448}, 1.0f, 0);
    drop_zone = add_sprite(this, "shopping_list_btn.png", drop_zone_position, 0.5f, 0);
    // Invisible, but its bounding box is what a dragged vegetable must touch to be bought.
    drop_zone->setOpacity(0);
    drop_zone->runAction(engine::RotateTo::create(0.1f, 345));
    for (int row = 1; row <= vegetables; ++row) {
        list_rows[row - 1] = add_sprite(this, vegetable_image(row), list_table[row - 1].item, 0.4f, 0);
    }
    for (int row = 1; row <= vegetables; ++row) {
        const ListRow& place = list_table[row - 1];
        row_markers[row - 1] = add_sprite(this, "shopping_list_1.png", place.marker, 0.5f, 0);
        tick_boxes[row - 1] = add_sprite(this, "shopping_list_2.png", place.tick_box, 0.5f, 0);
    }
    shelf = add_sprite(this, "shopping_vagetable_fram.png", {312, 491}, 1.0f, 0);
    for (int n = 1; n <= vegetables; ++n) {
        engine::Sprite* sprite =
            add_sprite(this, vegetable_image(n), vegetable_table[n - 1].shelf, 0.8f, z_on_shelf);
        sprite->setTag(tag_on_shelf);
        vegetable_sprites[n - 1] = sprite;
    }
    // Shares z 2 with the second trolley, so the order in which the two are added decides which is
    // drawn on top.
    shelf_front = add_sprite(this, "shopping_vagetable_fram_2.png", {296, 420}, 1.0f, 2);
    first_trolley = add_sprite(this, "shopping_troly1.png", first_trolley_position, 1.2f, 4);
    second_trolley = add_sprite(this, "shopping_troly2.png", second_trolley_position, 1.2f, 2);
    hint_hand = add_sprite(this, "hand.png", hint_from, 0.4f, 10);
    run_drag_hint(hint_hand, hint_from, hint_to, 0.5f, 1.0f);

    finish_build();
    return true;
}

// Takes the lowest-numbered vegetable that is hit. A miss keeps the earlier selection, whose tag
// then decides whether moves have any effect.
void Shopping_vagetable::touch_began() {
    for (int n = 1; n <= vegetables; ++n) {
        engine::Sprite* sprite = vegetable(n);
        if (touch_hits(sprite, touch_point)) {
            selected_vegetable = n;
            sprite->setTag(tag_dragged);
            play_sound("click.mp3");
            return;
        }
    }
}

void Shopping_vagetable::touch_moved() {
    // The tag matters as much as the selection: a purchase changes it to tag_in_trolley, so
    // further moves of the same touch neither pull the vegetable off its glide nor count it again.
    if (selected_vegetable != 0 && vegetable(selected_vegetable)->getTag() == tag_dragged) {
        const int n = selected_vegetable;
        engine::Sprite* sprite = vegetable(n);
        sprite->setLocalZOrder(z_in_trolley);
        sprite->setPosition(touch_point);
        stop_hint(hint_hand);
        // Contact is enough, with no release needed: the purchase happens on the first move where
        // the boxes overlap, and the glide starts from that touch point.
        if (sprite->getBoundingBox().intersectsRect(drop_zone->getBoundingBox())) {
            sprite->setTag(tag_in_trolley);
            play_sound("chack.mp3");
            sprite->runAction(engine::MoveTo::create(buy_move_seconds, vegetable_table[n - 1].trolley));
            sprite->setOpacity(out_of_play);
            ++bought_count;
            tick_boxes[n - 1]->setTexture("shopping_list_3.png");
            SCHEDULE_ONCE(particles, particles_delay);
        }
    }

    // Counted from the sixth purchase, the glide ends at 1 s, the burst comes at 2 s and closed at
    // 5 s, which leaves the burst 3 s before the panel opens.
    if (bought_count >= vegetables) {
        SCHEDULE_ONCE(closed, closed_delay);
        SCHEDULE_ONCE(particle, particle_delay);
    }
}

void Shopping_vagetable::touch_ended() {
    if (selected_vegetable == 0) {
        return;
    }
    engine::Sprite* sprite = vegetable(selected_vegetable);
    // A bought vegetable had its opacity set to out_of_play, so it is passed over here and its
    // glide into the trolley continues after the finger lifts.
    if (sprite->getOpacity() == in_play) {
        sprite->setPosition(vegetable_table[selected_vegetable - 1].shelf);
        sprite->setLocalZOrder(z_on_shelf);
        sprite->setTag(tag_released);
    }
}

void Shopping_vagetable::particles(float) {
    play_sound("Particle_sound.mp3");
    particle_system = add_particles(this, "complition.plist", first_trolley->getPosition(), z_sparkle);
}

void Shopping_vagetable::particle(float) {
    completion_particles = level_complete_burst(design_centre);
}

void Shopping_vagetable::closed(float) {
    // bought_count never falls, so the call scheduled by touch_moved passes; the test stops a call
    // made before all six are bought from applying the progress rule.
    if (bought_count < vegetables) {
        return;
    }
    apply_progress_rule();
    tap_settings_button(setting_panel_v);
    play_sound("done.mp3");
}
