/*
 * Builds the pizza-base screen from sprites and takes it through dragging, rolling, cutting and
 * leaving, where a touch starts a step and scheduled callbacks open the next one. Dragging the
 * dough onto the drop zone brings in the pin, tapping the pin rolls the dough, and the saved
 * Pizza_No decides whether the cutter or the Next button follows. hint_step is shared: a step sets
 * it before scheduling hint_view(), which reads it only when it runs. The delays below depend on
 * one another, because input has to stay off until the animations it covers are due to end.
 */
#include "stages/pizza_base.h"

#include "engine/action/actions.h"
#include "shell/game_state.h"
#include "shell/scene_helpers.h"
#include "shell/scene_links.h"
#include "stages/Setting_Playarea.h"

using engine::Vec2;

namespace {

constexpr Vec2 panel_position{-20, 600};
constexpr int panel_open_mode = 3;
constexpr int stage = 6;

// Layout: where each thing is created; the bowls, dough and board are off screen at first.
constexpr Vec2 background_place{512, 384};
constexpr Vec2 bowl_back_away{-279, 211}, bowl_back_place{279, 211};
constexpr Vec2 bowl_front_away{-280, 201}, bowl_front_place{280, 201};
constexpr Vec2 dough_away{-280, 223}, dough_place{280, 223};
constexpr float dough_in_bowl_scale = 0.7f;
constexpr Vec2 board_away{1200, 238}, board_place{671, 238};
constexpr Vec2 pin_away{1200, 272}, pin_rest{672, 272};
constexpr Vec2 drop_zone_place{671, 269};
constexpr float drop_zone_scale = 0.5f;
constexpr Vec2 cutter_place{957, 452};
constexpr Vec2 next_place{512, 536};
constexpr Vec2 hand_place{612, 149};
constexpr float hand_scale = 0.4f;
constexpr Vec2 dough_on_board{666, 262};

constexpr int z_low = 3, z_high = 5, z_next = 50, z_hand = 100;

// Entrance: the bowl with the dough first, then the board.
constexpr float bowl_arrives_after = 0.5f, board_arrives_after = 2.5f, entrance_seconds = 1.5f;
// The board arrives last and stops at 2.5 + 1.5 = 4 s, so the first hint starts when everything is
// in place.
constexpr float first_hint_at = 4;

// Placing the dough: input off for 2 s while the pin comes in and the bowl leaves.
constexpr float placed_input_off = 2;
// The pin comes to rest 0.5 + 1.5 = 2 s after the dough is placed, just when placed_input_off runs
// out. Lengthening these without the other would let the pin be tapped while it still moves.
constexpr float pin_arrives_after = 0.5f, swap_seconds = 1.5f;

// Rolling, counted from the pin tap: the pin's strokes, the dough's frames, then the next step.
constexpr Vec2 pin_down{672, 222}, pin_up{672, 299};
// With these values the pin takes 1 s down, 3 x 2 s up and down, 1 s back to rest, 0.5 s of
// waiting and 1 s out: 9.5 s, ahead of the next step at 10 s.
constexpr int pin_strokes = 3;
constexpr float pin_move_seconds = 1, pin_wait_seconds = 0.5f;
constexpr float roll_frame_seconds = 1;
// Input stays off until 11 s because the Next button is fully grown at 10 + 0.5 s and the cutter
// appears at 10 + 1 s.
constexpr float next_for_round_after = 10, panel_view_at = 10, cutter_hint_at = 11, rolled_input_on = 11;
constexpr float grow_seconds = 0.5f;
constexpr float next_after_cut = 1;
constexpr float cutter_shows_after = 1;

// The hints: the drag from the bowl to the board, then a pulse at the pin and at the cutter.
constexpr Vec2 drag_hint_from{350, 234}, drag_hint_to{698, 252};
constexpr float drag_hint_wait_before = 0.5f, drag_hint_wait_after = 1.5f; // waits of 1 s and 0.5 s
constexpr Vec2 pin_hint_place{698, 252}, cutter_hint_place{990, 421};
constexpr float pulse_big = 0.45f, pulse_seconds = 0.4f;

// The back ease swings past both ends by about a tenth of the distance: a bowl going from -279 to
// 279 first backs off some 56 units, then passes its place by as much before it settles.
engine::FiniteTimeAction* slide(float after_seconds, Vec2 to, float seconds) {
    return after(after_seconds, engine::EaseBackInOut::create(engine::MoveTo::create(seconds, to)));
}

engine::FiniteTimeAction* grow_in(float after_seconds) {
    return after(after_seconds, engine::ScaleTo::create(grow_seconds, 1.0f));
}

} // namespace

bool pizza_base::init() {
    if (!init_scaffold()) {
        return false;
    }
    attach_settings_panel<Setting_Playarea>(panel_position, panel_open_mode);
    Pizza_No = saved_int(keys::pizza_no);
    pizza_levels = stage;

    background = add_sprite(this, "Making_base_bg.jpg", background_place, 1.0f, 0);
    bowl_back = add_sprite(this, "Bowl_1.png", bowl_back_away, 1.0f, z_low);
    bowl_front = add_sprite(this, "Bowl_2.png", bowl_front_away, 1.0f, z_high);
    dough = add_sprite(this, "Pizza_roll_anim_1.png", dough_away, dough_in_bowl_scale, z_low);
    board = add_sprite(this, "patli.png", board_away, 1.0f, 0);
    rolling_pin = add_sprite(this, "velan.png", pin_away, 1.0f, z_high);
    // The drop zone serves only as a target: opacity 0 hides it, while its bounding box, halved by
    // the scale, is what touch_moved() tests the dough against.
    drop_zone = add_sprite(this, "red_btn.png", drop_zone_place, drop_zone_scale, z_high);
    drop_zone->setOpacity(0);
    cutter = add_sprite(this, numbered_image("pizza_cutter_%d.png", Pizza_No), cutter_place, 0.0f, z_high);
    next_button = add_sprite(this, "Next-Button.png", next_place, 0.0f, z_next);
    hint_hand = add_sprite(this, "hand.png", hand_place, hand_scale, z_hand);
    hint_hand->setVisible(false);

    bowl_back->runAction(slide(bowl_arrives_after, bowl_back_place, entrance_seconds));
    dough->runAction(slide(bowl_arrives_after, dough_place, entrance_seconds));
    bowl_front->runAction(slide(bowl_arrives_after, bowl_front_place, entrance_seconds));
    board->runAction(slide(board_arrives_after, board_place, entrance_seconds));

    hint_step = 1;
    SCHEDULE_ONCE(hint_view, first_hint_at);
    finish_build();
    return true;
}

// ---------------------------------------------------------------- touches

void pizza_base::touch_began() {
    // Only the first match acts, so the order matters where sprites overlap. The cutter and the
    // Next button are tested by their boxes alone, and these have no area while the scale is 0.
    if (touch_hits(dough, touch_point)) {
        dough_held = 1;
    } else if (touch_hits(rolling_pin, touch_point)) {
        roll();
    } else if (cutter->getBoundingBox().containsPoint(touch_point)) {
        cut();
    } else if (next_button->getBoundingBox().containsPoint(touch_point)) {
        leave();
    }
}

// Once grabbed, the dough follows any drag until it reaches the board.
void pizza_base::touch_moved() {
    if (dough_held != 1) {
        return;
    }
    // A dough taken from the bowl before the bowl has arrived leaves its entrance move behind, or
    // the move would carry it back from the finger or the board.
    dough->stopAllActions();
    dough->setPosition(touch_point);
    dough->setLocalZOrder(z_high);
    dough->setScale(1.0f);
    stop_hint(hint_hand);
    if (dough->getBoundingBox().intersectsRect(drop_zone->getBoundingBox())) {
        place_dough();
    }
}

void pizza_base::place_dough() {
    Touch_off(0);
    dough_held = 0;
    hint_step = 2;
    SCHEDULE_ONCE(hint_view, placed_input_off);
    SCHEDULE_ONCE(touch_on, placed_input_off);
    // Back to the low level, so that the pin at z_high is drawn over the dough while it rolls.
    dough->setLocalZOrder(z_low);
    dough->setPosition(dough_on_board);
    dough->setOpacity(out_of_play);

    rolling_pin->runAction(slide(pin_arrives_after, pin_rest, swap_seconds));
    bowl_back->runAction(slide(pin_arrives_after, bowl_back_away, swap_seconds));
    bowl_front->runAction(slide(pin_arrives_after, bowl_front_away, swap_seconds));
}

void pizza_base::roll() {
    using namespace engine;
    rolling_pin->setOpacity(out_of_play);
    stop_hint(hint_hand);
    Touch_off(0);

    std::vector<FiniteTimeAction*> strokes{MoveTo::create(pin_move_seconds, pin_down)};
    for (int i = 0; i < pin_strokes; ++i) {
        strokes.push_back(MoveTo::create(pin_move_seconds, pin_up));
        strokes.push_back(MoveTo::create(pin_move_seconds, pin_down));
    }
    strokes.push_back(MoveTo::create(pin_move_seconds, pin_rest));
    strokes.push_back(DelayTime::create(pin_wait_seconds));
    strokes.push_back(EaseBackOut::create(MoveTo::create(pin_move_seconds, pin_away)));
    rolling_pin->runAction(Sequence::create(strokes));

    // Seven images of 1 s each last 7 s, as long as the pin's first move down and its three pairs
    // of strokes. A repeated number holds that image for 2 s.
    dough->runAction(Animate::create(numbered_images("Pizza_roll_anim_%d.png", {1, 2, 3, 3, 4, 4, 5}),
                                     roll_frame_seconds));

    // Pizza 1 needs no cut: its cutter keeps the scale of 0 and the Next button comes by itself.
    // For the others the button waits for cut().
    if (Pizza_No == 1) {
        next_button->runAction(grow_in(next_for_round_after));
    } else {
        SCHEDULE_ONCE(panel_view, panel_view_at);
        hint_step = 3;
        SCHEDULE_ONCE(hint_view, cutter_hint_at);
    }
    SCHEDULE_ONCE(touch_on, rolled_input_on);
}

// The cut may be made again: the same shape, and the Next button is already there.
void pizza_base::cut() {
    stop_hint(hint_hand);
    dough->setTexture(numbered_image("pizza_cutting_design_%d.png", Pizza_No));
    next_button->runAction(grow_in(next_after_cut));
}

void pizza_base::leave() {
    // The progress rule has to run before the level map scene is created on the next line.
    apply_progress_rule();
    go_to(create_level_map_scene(), engine::TransitionKind::Fade, 1);
}

// ---------------------------------------------------------------- scheduled steps

void pizza_base::hint_view(float) {
    // A hint still running would go on moving or scaling the hand against the new one.
    hint_hand->stopAllActions();
    switch (hint_step) {
    case 1:
        hint_hand->setPosition(drag_hint_from);
        run_drag_hint(hint_hand, drag_hint_from, drag_hint_to, drag_hint_wait_before, drag_hint_wait_after);
        break;
    case 2:
        hint_hand->setPosition(pin_hint_place);
        run_tap_hint(hint_hand, hand_scale, pulse_big, pulse_seconds);
        break;
    case 3:
        hint_hand->setPosition(cutter_hint_place);
        run_tap_hint(hint_hand, hand_scale, pulse_big, pulse_seconds);
        break;
    default:
        break;
    }
}

void pizza_base::panel_view(float) {
    // A scale of duration 0 completes in one step, so the cutter pops up at full size instead of
    // growing.
    cutter->runAction(after(cutter_shows_after, engine::ScaleTo::create(0, 1.0f)));
}
