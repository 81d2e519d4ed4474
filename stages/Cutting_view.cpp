/*
 * Runs a cutting stage in which ingredients are picked, carried to the table and cut, grated or
 * cracked into a prepared result. touch_began starts a pick, which switches input off and sets
 * selected_ingredient; knife ingredients then wait for a drag in touch_moved, while the cheese and
 * the egg go on by timer. Both ways meet in cutting, which starts the animation and has the
 * ingredient counted. The last one leads to complete, which saves progress and schedules the
 * finish. Steps are matched by fixed delays rather than completion callbacks, so changing one
 * duration means checking the delays that follow it.
 */
#include "stages/Cutting_view.h"

#include "engine/action/actions.h"
#include "shell/design_size.h"
#include "shell/game_state.h"
#include "shell/scene_helpers.h"
#include "stages/Setting_Playarea.h"

#include <initializer_list>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

constexpr Vec2 panel_position{-20, 600};
constexpr int panel_open_mode = 3;

// ---- layout, in the order the sprites are added

constexpr Vec2 bowl_places[Cutting_view::bowl_count] = {
    {451, 522}, {605, 522}, {757, 522}, {910, 522}, {527, 474}};
// Parallel to bowl_places: entry k - 1 belongs to bowl k, and the same k is the ingredient number.
constexpr Vec2 bowl_item_places[Cutting_view::bowl_count] = {
    {450, 533}, {605, 522}, {756, 525}, {913, 520}, {536, 476}};
constexpr float bowl_scale = 0.9f;

// An ingredient's prepared form, built hidden at the place where the cutting step will reveal it.
struct ResultSprite {
    const char* image;
    Vec2 position;
    float scale;
};
// In the order they are added; grated cheese and cracked egg come later in the
// table than the onion, with the small egg bowl between them.
constexpr ResultSprite tomato_result{"tomato_anim_1.png", {511, 141}, 0.5f};
constexpr ResultSprite red_chili_result{"red_chili_anim_1.png", {511, 141}, 0.5f};
constexpr ResultSprite green_chili_result{"Green_chili_anim_1.png", {511, 141}, 0.5f};
constexpr ResultSprite onion_result{"Oniun_anim_1.png", {511, 141}, 0.4f};
constexpr ResultSprite cheese_result{"Cheese_anim_1.png", {561, 141}, 0.3f};
constexpr ResultSprite cracked_egg{"Egg_anim_8.png", {628, 118}, 0.7f};

constexpr Vec2 small_egg_bowl_place{177, 210};
constexpr float small_egg_bowl_scale = 0.7f;
constexpr Vec2 egg_tray_place{678, 460};
constexpr Vec2 egg_place{671, 461};
constexpr float egg_scale = 0.5f;
constexpr Vec2 knife_place{141, 125};
constexpr float knife_scale = 0.3f;
constexpr Vec2 grater_place{54, 179};
constexpr float grater_scale = 0.3f;
constexpr Vec2 hand_place{324, 331};
constexpr float hand_scale = 0.4f;

// Just below the picked egg at 41, so that the egg lies over the bowl it is cracked into.
constexpr int z_small_egg_bowl = 40;
constexpr int z_cracked_egg = 45;
constexpr int z_knife = 30;
constexpr int z_grater = 31;
constexpr int z_hand = 1000;

// ---- picking

constexpr int z_picked_bowl = 20;
// Below the knife (30) and the grater (31), whereas the cheese block at 35 lies over the grater.
constexpr int z_picked_item = 21;
constexpr int z_picked_cheese = 35;
constexpr int z_picked_egg = 41;

constexpr Vec2 table_edge{863, 153}; // where a picked item first goes
constexpr float to_edge_seconds = 2;
constexpr float pause_at_edge = 0.5f;
constexpr Vec2 cutting_place{511, 141};
constexpr Vec2 cheese_place{625, 241};
constexpr float to_cutting_seconds = 1.5f;
constexpr Vec2 bowl_edge{865, 140};
constexpr Vec2 off_table{1100, 140};
constexpr float off_table_seconds = 2;
constexpr Vec2 egg_edge{871, 152};
constexpr Vec2 egg_crack_place{627, 144};
constexpr Vec2 small_egg_bowl_under_egg{627, 125};

// A picked item arrives after 2 + 0.5 + 1.5 = 4 s. A delay shorter than that would let the knife
// meet an item still on its way.
constexpr float knife_ready_delay = 5; // touch_on and hint_view after a knife pick
constexpr float automatic_delay = 5;   // cutting after a cheese or egg pick
// Cutting starts at 5 s and the grater is home 5.5 s later, at 10.5 s, so input returns only after
// the longest automatic step has ended.
constexpr float automatic_touch_on = 11;
constexpr Vec2 grater_at_cheese{608, 267};
// The moment the grater sets off; its move takes 1 s, so it reaches the cheese at 5 s, as cutting
// falls due.
constexpr float grater_arrives_at = 4;

// ---- the knife

constexpr int z_knife_dragged = 150;
constexpr Vec2 knife_on_cut{502, 134};
// The knife starts back at 4 s and takes 1.5 s, so it is at rest by 5.5 s, before a drag can move
// it again.
constexpr float touch_on_after_cut = 6;
constexpr Vec2 hidden_away{5000, 5000};
// One chop: a cubic Bezier down through the ingredient and back.
constexpr float chop_seconds = 0.6f;
// The first chop starts at knife_on_cut; the end point is absolute, so later chops loop from (492,
// 140) back to it.
constexpr Vec2 chop_control_1{492, 160};
constexpr Vec2 chop_control_2{492, 115};
constexpr Vec2 chop_end{492, 140};
constexpr Vec2 knife_rest_after_cut{149, 125}; // 8 right of where it started
constexpr float knife_return_seconds = 1.5f;
constexpr float leave_cutting_place_at = 4;
constexpr float result_leave_seconds = 1;
constexpr int z_prepared = 25;

// ---- frame lists: some frames repeat, and the tomato has no frame 3

struct KnifeCut {
    const char* frame_pattern;
    // Does not own its numbers: they last because the tables below are initialised in place at
    // namespace scope, so a copy must not outlive its table.
    std::initializer_list<int> frames;
    // At 0.6 s each, 4 chops take 2.4 s and the onion's 5 take 3 s, both over before the knife
    // leaves at 4 s.
    unsigned chops;
    bool nudged; // the chilies slide 10 to the right while they are cut
    Vec2 final_place;
};
constexpr float cut_frame_seconds = 0.3f;
const KnifeCut tomato_cut{"tomato_anim_%d.png", {1, 2, 4, 5, 6, 7, 8, 9, 10}, 4, false, {340, 171}};
const KnifeCut red_chili_cut{"red_chili_anim_%d.png", {1, 2, 4, 5, 5, 6, 6, 7, 7}, 4, true, {432, 194}};
const KnifeCut green_chili_cut{"Green_chili_anim_%d.png", {1, 3, 4, 5, 5, 6, 6, 7}, 4, true, {365, 100}};
const KnifeCut onion_cut{"Oniun_anim_%d.png", {1, 4, 5, 5, 6, 6, 6, 7, 7}, 5, false, {505, 73}};
// The nudge ends at 0.6 + 1.2 = 1.8 s, before the move away at 4 s; overlapping moves would both
// set the position.
constexpr float nudge_at = 0.6f;
constexpr float nudge_seconds = 1.2f;
constexpr float nudge_distance = 10;

// 17 frames of 0.2 s last 3.4 s, so the grating has played out before the cheese leaves at 4 s.
constexpr int cheese_frames = 17;
constexpr float cheese_frame_seconds = 0.2f;
constexpr float grating_scale = 0.6f;
constexpr int grater_hops = 6;
constexpr float hop_seconds = 0.5f;
constexpr float hop_height = 10;
constexpr float block_shrink_seconds = 3;
constexpr float block_shrunk_scale = 0.3f;
constexpr float cheese_leaves_at = 4;
constexpr Vec2 grated_cheese_place{572, 86};
constexpr float grated_cheese_move_seconds = 1;
constexpr float grater_back_seconds = 1.5f;

const std::initializer_list<int> egg_frames = {1, 2, 3, 4, 5, 5, 6, 6, 7};
constexpr float egg_frame_seconds = 0.3f;
constexpr float cracked_egg_shown_at = 1;
constexpr float egg_hidden_at = 1.2f;
constexpr float egg_bowl_leaves_at = 3;
constexpr Vec2 cracked_egg_place{543, 205};
constexpr Vec2 egg_bowl_place{543, 208};
constexpr float egg_bowl_move_seconds = 1;
constexpr int z_egg_bowl_prepared = 24;

// ---- completion

constexpr float tools_leave_after = 6.5f;
constexpr float tools_off_x = -100;
constexpr float tools_leave_seconds = 1;
constexpr float tools_shrink_seconds = 3;
constexpr float particle_delay = 4.5f;
constexpr float goto_level_delay = 7.5f;

// ---- hint

constexpr Vec2 hint_from{193, 118};
constexpr Vec2 hint_to{561, 119};
constexpr float hint_wait_before = 0.5f;
constexpr float hint_wait_after = 1.0f; // two waits of 0.5 s

engine::Sprite* add_result(engine::Node* parent, const ResultSprite& r, int z = 0) {
    engine::Sprite* sprite = add_sprite(parent, r.image, r.position, r.scale, z);
    sprite->setVisible(false);
    return sprite;
}

} // namespace

bool Cutting_view::init() {
    if (!init_scaffold()) {
        return false;
    }
    setting_panel_c = attach_settings_panel<Setting_Playarea>(panel_position, panel_open_mode);

    // Sprites of equal z order are drawn in the order they are added, so the background comes
    // first and the bowls before their contents.
    background = add_sprite(this, "Cutting_bg.jpg", {512, 384}, 1.0f, 0);
    for (int k = 1; k <= bowl_count; ++k) {
        bowls[k - 1] = add_sprite(this, "Boul.png", bowl_places[k - 1], bowl_scale, 0);
    }
    for (int k = 1; k <= bowl_count; ++k) {
        bowl_items[k - 1] =
            add_sprite(this, numbered_image("Boul_item_%d.png", k), bowl_item_places[k - 1], 1.0f, 0);
    }
    // Slots follow the ingredient number, not the order of adding, so the small egg bowl can be
    // added in between.
    results[tomato - 1] = add_result(this, tomato_result);
    results[red_chili - 1] = add_result(this, red_chili_result);
    results[green_chili - 1] = add_result(this, green_chili_result);
    results[onion - 1] = add_result(this, onion_result);
    results[cheese - 1] = add_result(this, cheese_result);
    small_egg_bowl =
        add_sprite(this, "Boul.png", small_egg_bowl_place, small_egg_bowl_scale, z_small_egg_bowl);
    results[egg - 1] = add_result(this, cracked_egg, z_cracked_egg);
    egg_tray = add_sprite(this, "Boul_item_6.png", egg_tray_place, egg_scale, 0);
    egg_sprite = add_sprite(this, "Boul_item_7.png", egg_place, egg_scale, 0);
    knife = add_sprite(this, "knife.png", knife_place, knife_scale, z_knife);
    grater = add_sprite(this, "kh.png", grater_place, grater_scale, z_grater);
    hint_hand = add_sprite(this, "hand.png", hand_place, hand_scale, z_hand);
    hint_hand->setVisible(false);

    finish_build();
    return true;
}

// False for 0 too, which is how touch_moved ignores drags once a cut has begun.
bool Cutting_view::uses_knife(int ingredient) {
    return ingredient == tomato || ingredient == red_chili || ingredient == green_chili ||
           ingredient == onion;
}

// ---------------------------------------------------------------- touches

void Cutting_view::touch_began() {
    // The first hit wins, so one touch picks at most one thing; the egg tray is tried only when no
    // bowl item was hit.
    for (int k = 1; k <= bowl_count; ++k) {
        if (touch_hits(bowl_item(k), touch_point)) {
            pick_bowl_item(k);
            return;
        }
    }
    if (touch_hits(egg_tray, touch_point)) {
        pick_egg();
    }
}

void Cutting_view::pick_bowl_item(int k) {
    using namespace engine;
    Sprite* item = bowl_item(k);
    bowl(k)->setLocalZOrder(z_picked_bowl);
    item->setLocalZOrder(k == cheese ? z_picked_cheese : z_picked_item);
    play_sound("click.mp3");
    selected_ingredient = k;
    Touch_off(0);
    // touch_hits wants exactly 255, so this keeps the item from being picked twice.
    item->setOpacity(out_of_play);

    item->runAction(Sequence::create({
        MoveTo::create(to_edge_seconds, table_edge),
        DelayTime::create(pause_at_edge),
        MoveTo::create(to_cutting_seconds, k == cheese ? cheese_place : cutting_place),
    }));
    // The bowl keeps the item's timing for the first 2.5 s, so they travel together; then the item
    // goes on to be cut and the empty bowl leaves the table.
    bowl(k)->runAction(Sequence::create({
        MoveTo::create(to_edge_seconds, bowl_edge),
        DelayTime::create(pause_at_edge),
        MoveTo::create(off_table_seconds, off_table),
    }));

    // Of the five bowl ingredients only the cheese needs no knife, so the other branch can name it
    // outright.
    if (uses_knife(k)) {
        SCHEDULE_ONCE(touch_on, knife_ready_delay);
        SCHEDULE_ONCE(hint_view, knife_ready_delay);
    } else {
        // The grated cheese appears at the moment cutting starts to animate it.
        result(cheese)->runAction(after(automatic_delay, Show::create()));
        grater->runAction(after(grater_arrives_at, MoveTo::create(1, grater_at_cheese)));
        SCHEDULE_ONCE(cutting, automatic_delay);
        SCHEDULE_ONCE(touch_on, automatic_touch_on);
    }
}

// The tray is the touch target, and the egg lying on it follows. They part at the table edge: the
// egg goes to be cracked, the tray off the table.
void Cutting_view::pick_egg() {
    using namespace engine;
    egg_sprite->setLocalZOrder(z_picked_egg);
    play_sound("click.mp3");
    selected_ingredient = egg;
    Touch_off(0);
    egg_tray->setOpacity(out_of_play);
    egg_sprite->setOpacity(out_of_play);

    egg_tray->runAction(Sequence::create({
        MoveTo::create(to_edge_seconds, table_edge),
        DelayTime::create(pause_at_edge),
        MoveTo::create(off_table_seconds, off_table),
    }));
    egg_sprite->runAction(Sequence::create({
        MoveTo::create(to_edge_seconds, egg_edge),
        DelayTime::create(pause_at_edge),
        MoveTo::create(to_cutting_seconds, egg_crack_place),
    }));
    // Sets off at 4 s and is under the egg at 5 s, when the cracking starts.
    small_egg_bowl->runAction(after(grater_arrives_at, MoveTo::create(1, small_egg_bowl_under_egg)));
    SCHEDULE_ONCE(cutting, automatic_delay);
    SCHEDULE_ONCE(touch_on, automatic_touch_on);
}

// The knife jumps to the finger wherever the drag began; it need not be grabbed first.
void Cutting_view::touch_moved() {
    if (!uses_knife(selected_ingredient)) {
        return;
    }
    knife->setPosition(touch_point);
    knife->setLocalZOrder(z_knife_dragged);
    stop_hint(hint_hand);
    // Contact means overlapping bounding boxes, so the knife can count as touching slightly before
    // the pictures meet.
    if (knife->getBoundingBox().intersectsRect(bowl_item(selected_ingredient)->getBoundingBox())) {
        cut_with_knife();
    }
    // A knife let go without touching the ingredient stays where it was left.
}

// The first frame of contact cuts; the rest of that drag is ignored.
void Cutting_view::cut_with_knife() {
    // Input goes off first because selected_ingredient is cleared only when the scheduled cutting
    // runs; another move before that would start a second cut.
    Touch_off(0);
    knife->setPosition(knife_on_cut);
    result(selected_ingredient)->setVisible(true);
    engine::Sprite* item = bowl_item(selected_ingredient);
    item->setVisible(false);
    // Hiding leaves the bounding box where it was, so the item is moved far off the table as well.
    item->setPosition(hidden_away);
    SCHEDULE_ONCE(cutting, 0);
    SCHEDULE_ONCE(touch_on, touch_on_after_cut);
}

// ---------------------------------------------------------------- scheduled steps

void Cutting_view::cutting(float) {
    switch (selected_ingredient) {
    case tomato:
    case red_chili:
    case green_chili:
    case onion:
        chop_and_slice(selected_ingredient);
        break;
    case cheese:
        grate_cheese();
        break;
    case egg:
        crack_egg();
        break;
    // Leaving here skips the count check below, so a call with nothing selected cannot run the
    // completion again.
    default:
        return;
    }
    // The count rises as an animation starts, so complete runs at the beginning of the last one
    // and its delays are measured from there.
    if (prepared_count == ingredient_count) {
        complete();
    }
}

// Must be called with a knife ingredient only, since whatever is not the tomato or a chili is cut
// as the onion.
void Cutting_view::chop_and_slice(int ingredient) {
    using namespace engine;
    const KnifeCut& cut = ingredient == tomato        ? tomato_cut
                          : ingredient == red_chili   ? red_chili_cut
                          : ingredient == green_chili ? green_chili_cut
                                                      : onion_cut;
    Sprite* sliced = result(ingredient);
    // Cleared once the table and sprite are chosen, so drags leave the knife alone until the next
    // pick.
    selected_ingredient = 0;
    knife->runAction(
        Repeat::create(BezierTo::create(chop_seconds, chop_control_1, chop_control_2, chop_end), cut.chops));
    play_sound("Cream_playing.mp3");
    ++prepared_count;
    sliced->runAction(Animate::create(numbered_images(cut.frame_pattern, cut.frames), cut_frame_seconds));
    if (cut.nudged) {
        // Worked out while the chili is still at (511, 141), which gives (521, 141).
        const Vec2 nudged = sliced->getPosition() + Vec2{nudge_distance, 0};
        sliced->runAction(after(nudge_at, MoveTo::create(nudge_seconds, nudged)));
    }
    knife->runAction(
        after(leave_cutting_place_at, MoveTo::create(knife_return_seconds, knife_rest_after_cut)));
    sliced->runAction(after(leave_cutting_place_at, MoveTo::create(result_leave_seconds, cut.final_place)));
    sliced->setLocalZOrder(z_prepared);
}

void Cutting_view::grate_cheese() {
    using namespace engine;
    Sprite* grated = result(cheese);
    Sprite* block = bowl_item(cheese);
    grater->setScale(grating_scale);
    // Jumping to its own position makes the grater hop on the spot, so it must have arrived by
    // now. Six hops of 0.5 s last 3 s, as long as the block takes to shrink.
    grater->runAction(
        Repeat::create(JumpTo::create(hop_seconds, grater->getPosition(), hop_height, 1), grater_hops));
    ++prepared_count;
    play_sound("Cream_playing.mp3");
    grated->runAction(
        Animate::create(numbered_images("Cheese_anim_%d.png", cheese_frames), cheese_frame_seconds));
    block->runAction(ScaleTo::create(block_shrink_seconds, block_shrunk_scale));
    block->runAction(after(block_shrink_seconds, Hide::create()));
    grated->runAction(
        after(cheese_leaves_at, MoveTo::create(grated_cheese_move_seconds, grated_cheese_place)));
    // The grater regains its resting scale at once, then travels home.
    grater->runAction(after(cheese_leaves_at, Sequence::create({
                                                  ScaleTo::create(0, grater_scale),
                                                  MoveTo::create(grater_back_seconds, grater_place),
                                              })));
    grated->setLocalZOrder(z_prepared);
}

void Cutting_view::crack_egg() {
    using namespace engine;
    Sprite* cracked = result(egg);
    play_sound("egg.mp3");
    ++prepared_count;
    egg_sprite->runAction(Animate::create(numbered_images("Egg_anim_%d.png", egg_frames), egg_frame_seconds));
    // The cracked egg appears at 1 s and the whole one goes at 1.2 s, so there is no moment with
    // neither. Frames after the fourth play on a hidden sprite.
    cracked->runAction(after(cracked_egg_shown_at, Show::create()));
    egg_sprite->runAction(after(egg_hidden_at, Hide::create()));
    cracked->runAction(after(egg_bowl_leaves_at, MoveTo::create(egg_bowl_move_seconds, cracked_egg_place)));
    small_egg_bowl->runAction(
        after(egg_bowl_leaves_at, MoveTo::create(egg_bowl_move_seconds, egg_bowl_place)));
    // 25 over 24 keeps the egg above its bowl as the two move off together.
    cracked->setLocalZOrder(z_prepared);
    small_egg_bowl->setLocalZOrder(z_egg_bowl_prepared);
}

// All six done: the tools leave, progress is saved, then fanfare and the panel.
void Cutting_view::complete() {
    using namespace engine;
    // The last cut or grating has its tool home by 5.5 s, so this move, starting at 6.5 s, does
    // not overlap that return. The tools are off the left edge at 7.5 s, when the panel opens.
    for (Sprite* tool : {knife, grater}) {
        tool->runAction(Sequence::create({
            DelayTime::create(tools_leave_after),
            MoveTo::create(tools_leave_seconds, {tools_off_x, tool->getPosition().y}),
            ScaleTo::create(tools_shrink_seconds, 0),
        }));
    }
    // Saved at once rather than after the fanfare, so leaving the stage during it keeps the
    // progress.
    apply_progress_rule();
    SCHEDULE_ONCE(particle, particle_delay);
    SCHEDULE_ONCE(goto_level, goto_level_delay);
}

void Cutting_view::particle(float) {
    completion_particles = level_complete_burst(design_centre);
}

void Cutting_view::goto_level(float) {
    // No scene is changed here: the panel's buttons fan out and the player chooses. A panel that
    // could not be built is null and is skipped.
    tap_settings_button(setting_panel_c);
}

void Cutting_view::hint_view(float) {
    // A hint still running from an earlier pick starts over instead of doubling up.
    hint_hand->stopAllActions();
    // A stopped hint may have left the hand midway, and the first round starts from wherever it
    // stands.
    hint_hand->setPosition(hint_from);
    run_drag_hint(hint_hand, hint_from, hint_to, hint_wait_before, hint_wait_after);
}
