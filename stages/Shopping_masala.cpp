/*
 * Runs a shopping scene in which spices are dragged from two shelves into a trolley. A touch marks
 * one copy as dragged, moves carry it, and overlap with a hidden drop zone turns it into a
 * purchase; release sends copies that were not bought home. The state lives in each sprite's tag
 * plus selected_kind and bought_count. The sixth purchase suspends touch and schedules the ending,
 * which opens the settings panel that init stored in setting_panel_s. Kinds and copies count from
 * 1 and arrays from 0, hence the - 1 in the lookups.
 */
#include "stages/Shopping_masala.h"

#include "engine/action/actions.h"
#include "shell/game_state.h"
#include "shell/scene_helpers.h"
#include "stages/Setting_Playarea.h"

#include <string>

using engine::Vec2;

namespace {

constexpr Vec2 panel_position{-50, 620};
constexpr int panel_open_mode = 3;

struct ListRow {
    Vec2 item, marker, tick_box;
};
// Row n shows kind n, so list_table, tick_boxes and trolley_spots share the index kind - 1;
// reordering one means reordering the others.
constexpr ListRow list_table[Shopping_masala::listed_kinds] = {
    {{490, 475}, {586, 478}, {686, 482}}, {{490, 431}, {586, 430}, {686, 434}},
    {{490, 386}, {586, 388}, {686, 390}}, {{490, 350}, {586, 350}, {686, 350}},
    {{490, 300}, {586, 301}, {686, 305}}, {{490, 260}, {586, 260}, {688, 260}},
};
// How tall each row shows its kind: the rows are 36 to 50 points apart. The shelves' images are
// larger than that, so each row scales its image down to its height.
constexpr float list_row_height[Shopping_masala::listed_kinds] = {46, 46, 36, 36, 46, 40};

// The position is used twice: init places the copy there and touch_ended returns it there. Kind 2,
// copy 3 is spice_table[1][2], at {242, 143} with scale 0.9.
struct ShelfPlace {
    Vec2 position;
    float scale;
};
// Each kind stands in a row along one shelf board, the far copies smaller.
constexpr ShelfPlace spice_table[Shopping_masala::kinds][Shopping_masala::copies] = {
    {{{990, 198}, 1.0f}, {{933, 215}, 1.0f}, {{878, 233}, 0.9f}, {{826, 248}, 0.8f}},
    {{{66, 77}, 1.0f}, {{155, 110}, 1.0f}, {{242, 143}, 0.9f}, {{326, 174}, 0.8f}},
    {{{982, 76}, 1.0f}, {{930, 99}, 1.0f}, {{863, 128}, 0.9f}, {{818, 143}, 0.8f}},
    {{{40, 524}, 1.0f}, {{121, 509}, 0.9f}, {{190, 496}, 0.8f}, {{257, 482}, 0.7f}},
    {{{56, 201}, 1.0f}, {{145, 220}, 1.0f}, {{221, 239}, 0.9f}, {{294, 256}, 0.8f}},
    {{{56, 357}, 1.0f}, {{151, 359}, 0.9f}, {{234, 368}, 0.8f}, {{314, 376}, 0.7f}},
    {{{997, 360}, 1.0f}, {{927, 365}, 1.0f}, {{872, 367}, 0.9f}, {{816, 375}, 0.8f}},
    {{{978, 512}, 1.0f}, {{915, 501}, 1.0f}, {{859, 489}, 0.9f}, {{808, 479}, 0.8f}},
};

// Where a bought kind comes to rest, so kind 3 glides to {520, 187}. Only the listed kinds have an
// entry; kinds 7 and 8 would index past the end.
constexpr Vec2 trolley_spots[Shopping_masala::listed_kinds] = {
    {491, 152}, {540, 151}, {520, 187}, {584, 147}, {623, 153}, {567, 142},
};

constexpr Vec2 first_trolley_position{574, 185};
constexpr Vec2 second_trolley_position{605, 145};
constexpr Vec2 drop_zone_position{565, 259};
constexpr Vec2 hint_from{273, 208};
constexpr Vec2 hint_to{619, 207};

// Spice states kept in the sprite's tag (the copies of a bought kind are out_of_play).
constexpr int tag_on_shelf = 0;
// Treated like tag_on_shelf: this class compares tags only with tag_dragged and tag_in_trolley.
constexpr int tag_released = 1;
constexpr int tag_dragged = 2;
constexpr int tag_in_trolley = 5;

constexpr int z_dragged = 10;
constexpr int z_under_trolley = 1;
constexpr int z_sparkle = 100;

constexpr float buy_move_seconds = 0.5f;
constexpr float particles_delay = 0.1f;
constexpr float completion_pause = 2.5f;

std::string masala_image(int kind) {
    return numbered_image("shopping_list_masala_%d.png", kind);
}

} // namespace

bool Shopping_masala::init() {
    if (!init_scaffold()) {
        return false;
    }
    setting_panel_s = attach_settings_panel<Setting_Playarea>(panel_position, panel_open_mode);

    background = add_sprite(this, "shopping_bg.jpg", {512, 384}, 1.3f, 0);
    list_board = add_sprite(this, "shopping_list_bord.png", {600, 384}, 1.0f, 0);
    for (int row = 1; row <= listed_kinds; ++row) {
        const ListRow& place = list_table[row - 1];
        engine::Sprite* item = add_sprite(this, masala_image(row), place.item, 1.0f, 0);
        // Guards the division when an image reports no height; the item then keeps scale 1.
        // Otherwise an image 92 high in row 1 gets 46 / 92 = 0.5.
        if (item->getContentSize().height > 0) {
            item->setScale(list_row_height[row - 1] / item->getContentSize().height);
        }
        list_rows[row - 1] = item;
    }
    for (int row = 1; row <= listed_kinds; ++row) {
        const ListRow& place = list_table[row - 1];
        row_markers[row - 1] = add_sprite(this, "shopping_list_1.png", place.marker, 0.5f, 0);
        tick_boxes[row - 1] = add_sprite(this, "shopping_list_2.png", place.tick_box, 0.5f, 0);
    }
    left_shelf = add_sprite(this, "shopping_Fram_2.png", {212, 295}, 1.2f, 0);
    right_shelf = add_sprite(this, "shopping_Fram_1.png", {887, 297}, 1.2f, 0);
    for (int copy = 1; copy <= copies; ++copy) {
        for (int kind = 1; kind <= kinds; ++kind) {
            const ShelfPlace& place = spice_table[kind - 1][copy - 1];
            engine::Sprite* sprite = add_sprite(this, masala_image(kind), place.position, place.scale,
                                                kind <= listed_kinds ? 1 : 0);
            sprite->setTag(tag_on_shelf);
            spices[kind - 1][copy - 1] = sprite;
        }
    }
    first_trolley = add_sprite(this, "shopping_troly1.png", first_trolley_position, 1.2f, 3);
    second_trolley = add_sprite(this, "shopping_troly2.png", second_trolley_position, 1.2f, 3);
    drop_zone = add_sprite(this, "shopping_list_btn.png", drop_zone_position, 0.2f, 0);
    // Opacity 0 hides the sprite, while its bounding box still serves the overlap test in
    // touch_moved.
    drop_zone->setOpacity(0);
    drop_zone->runAction(engine::RotateTo::create(0.1f, 350));
    hint_hand = add_sprite(this, "hand.png", hint_from, 0.4f, 10);
    run_drag_hint(hint_hand, hint_from, hint_to, 0.5f, 1.0f);

    finish_build();
    return true;
}

// Tests copy 1 of each kind before copy 2 of any, so when a touch hits two copies the lower copy
// number is taken. A miss leaves selected_kind unchanged, which is why touch_moved looks for
// tag_dragged as well.
void Shopping_masala::touch_began() {
    for (int copy = 1; copy <= copies; ++copy) {
        for (int kind = 1; kind <= kinds; ++kind) {
            engine::Sprite* sprite = spice(kind, copy);
            if (touch_hits(sprite, touch_point)) {
                selected_kind = kind;
                sprite->setTag(tag_dragged);
                play_sound("click.mp3");
                return;
            }
        }
    }
}

void Shopping_masala::touch_moved() {
    stop_hint(hint_hand);

    if (selected_kind != 0) {
        for (int copy = 1; copy <= copies; ++copy) {
            engine::Sprite* sprite = spice(selected_kind, copy);
            if (sprite->getTag() != tag_dragged) {
                continue;
            }
            sprite->setLocalZOrder(z_dragged);
            sprite->setPosition(touch_point);
            // The kind is tested first because the unlisted kinds have no tick box or trolley
            // spot: they can be carried over the drop zone, but are not bought and go back on
            // release.
            if (selected_kind <= listed_kinds &&
                sprite->getBoundingBox().intersectsRect(drop_zone->getBoundingBox())) {
                buy(sprite, selected_kind);
            }
            // Only one copy follows the finger, even if a cancelled touch left another marked.
            break;
        }
    }

    // closed and touch_on wait the same 2.5 s, so touch stays off until the panel is due to open.
    // The last spice needs just 0.5 s to reach the trolley, well within that pause.
    if (bought_count >= listed_kinds) {
        SCHEDULE_ONCE(closed, completion_pause);
        Touch_off(0);
        SCHEDULE_ONCE(touch_on, completion_pause);
    }
}

// Needs a listed kind, from 1 to 6, and a sprite that is one of its copies. The z order drops from
// 10 to 1, below the trolleys at 3, so the spice glides in behind them.
void Shopping_masala::buy(engine::Sprite* sprite, int kind) {
    sprite->setLocalZOrder(z_under_trolley);
    play_sound("chack.mp3");
    sprite->runAction(engine::MoveTo::create(buy_move_seconds, trolley_spots[kind - 1]));
    ++bought_count;
    tick_boxes[kind - 1]->setTexture("shopping_list_3.png");
    for (int copy = 1; copy <= copies; ++copy) {
        spice(kind, copy)->setOpacity(out_of_play);
    }
    // Ends the drag within the same touch: later moves no longer find this copy as dragged, so it
    // is not counted twice, and touch_ended leaves its glide alone.
    sprite->setTag(tag_in_trolley);
    SCHEDULE_ONCE(particles, particles_delay);
}

void Shopping_masala::touch_ended() {
    if (selected_kind == 0) {
        return;
    }
    // Resets the kind's other copies too, which also recovers one left marked by a cancelled
    // touch; those already at home keep their position.
    for (int copy = 1; copy <= copies; ++copy) {
        engine::Sprite* sprite = spice(selected_kind, copy);
        if (sprite->getTag() == tag_in_trolley) {
            continue;
        }
        sprite->setLocalZOrder(z_under_trolley);
        sprite->setTag(tag_released);
        sprite->setPosition(spice_table[selected_kind - 1][copy - 1].position);
    }
}

void Shopping_masala::particles(float) {
    play_sound("Particle_sound.mp3");
    particle_system = add_particles(this, "complition.plist", first_trolley->getPosition(), z_sparkle);
}

void Shopping_masala::closed(float) {
    apply_progress_rule();
    play_sound("done.mp3");
    tap_settings_button(setting_panel_s);
}
