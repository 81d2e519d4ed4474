/*
 * Builds a paged strip of pizza pictures and turns a tap on a frame into a stored pizza number and
 * a fade to the base rolling stage. init() creates the strip before the pizzas, because frames and
 * badges are its children and take their positions in its coordinates. A touch goes to the page
 * buttons, then to the home button, and in either case on to the frames, through a point converted
 * to the strip. The hopping runs as endless actions and needs no further calls.
 */
#include "stages/LevelScreen_2.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "shell/game_state.h"
#include "shell/scene_helpers.h"
#include "shell/scene_links.h"

using engine::Vec2;

namespace {

// Pages count from 0, so last_page 3 makes 4 pages.
constexpr int page_count = LevelScreen_2::last_page + 1;

constexpr Vec2 background_position{512, 384};
constexpr Vec2 home_position{81, 698};
constexpr Vec2 title_position{523, 654};
constexpr PagedStrip::Button next{"next_bnt.png", {960, 250}};
constexpr PagedStrip::Button previous{"prev_bnt.png", {75, 250}};
constexpr Vec2 particle_position{512, 384};
constexpr int top_z = 100;
constexpr int base_rolling_stage = 6;

constexpr float title_hop_height = 5;
constexpr float pizza_hop_height = 10;
constexpr float hop_seconds = 1;
constexpr float pause_seconds = 0.5f;

enum class Loop { HopThenWait, WaitThenHop, HopOnly };

// Pizza n uses entry n - 1. Pizza 3 at x 1354 is on page 1, at 1354 - 1024 = 330, the same spot
// pizza 1 has on page 0.
struct StripPlace {
    Vec2 frame;
    Vec2 play_button;
    Loop loop;
};
// Strip coordinates: page p spans x 1024 p .. 1024 (p + 1). On each page the two pizzas hop in
// turn; the lone seventh hops without a pause.
constexpr StripPlace strip_places[LevelScreen_2::pizza_count] = {
    {{330, 260}, {323, 90}, Loop::HopThenWait},   {{734, 260}, {732, 90}, Loop::WaitThenHop},
    {{1354, 260}, {1347, 90}, Loop::HopThenWait}, {{1758, 260}, {1756, 90}, Loop::WaitThenHop},
    {{2378, 260}, {2371, 90}, Loop::HopThenWait}, {{2782, 260}, {2780, 90}, Loop::WaitThenHop},
    {{3402, 260}, {3395, 90}, Loop::HopOnly},
};

engine::Sprite* add_top(engine::Node* parent, const char* image, Vec2 position) {
    return add_sprite(parent, image, position, 1.0f, top_z);
}

// `home` must be the place where the sprite already stands: the jump ends there, so repeating it
// never makes the sprite drift.
engine::Action* hop_loop(Vec2 home, Loop loop) {
    using namespace engine;
    FiniteTimeAction* hop = JumpTo::create(hop_seconds, home, pizza_hop_height, 1);
    switch (loop) {
    case Loop::HopThenWait:
        return RepeatForever::create(Sequence::create({hop, DelayTime::create(pause_seconds)}));
    case Loop::WaitThenHop:
        return RepeatForever::create(Sequence::create({DelayTime::create(pause_seconds), hop}));
    case Loop::HopOnly:
        break;
    }
    return RepeatForever::create(hop);
}

} // namespace

bool LevelScreen_2::init() {
    if (!init_scaffold()) {
        return false;
    }
    background = add_sprite(this, "selection_Level_Screen_bg.jpg", background_position, 1.0f, 0);
    home_button = add_top(this, "Setting_Home.png", home_position);
    title = add_top(this, "title.png", title_position);
    title->runAction(engine::RepeatForever::create(
        engine::JumpTo::create(hop_seconds, title_position, title_hop_height, 1)));

    pages.add_strip(this, page_count);
    add_pizzas();
    pages.add_buttons(this, next, previous, top_z);
    finish_build();
    return true;
}

void LevelScreen_2::add_pizzas() {
    for (int n = 1; n <= pizza_count; ++n) {
        const StripPlace& place = strip_places[n - 1];
        frames[n - 1] = add_sprite(pages.strip, numbered_image("frame_%d.png", n), place.frame, 1.0f, 0);
        play_badges[n - 1] =
            add_sprite(pages.strip, numbered_image("frame_play_bnt_%d.png", n), place.play_button, 1.0f, 0);
        frames[n - 1]->runAction(hop_loop(place.frame, place.loop));
        // The badge hops around its own place with its frame's timing, so the two rise together.
        play_badges[n - 1]->runAction(hop_loop(place.play_button, place.loop));
    }
}

// ---------------------------------------------------------------- touches

void LevelScreen_2::touch_began() {
    if (!pages.page_button_tapped(touch_point)) {
        home_tapped();
    }
    // Whatever a button did, the frames are tested too, where the strip is at this moment (also
    // mid-scroll): a frame passing under the next button is picked by the same tap.
    const Vec2 strip_point = pages.strip_point(touch_point);
    for (int n = 1; n <= pizza_count; ++n) {
        if (touch_hits(frames[n - 1], strip_point)) {
            pick(n);
        }
    }
}

bool LevelScreen_2::home_tapped() {
    // The button is a child of the scene, not of the strip, so the touch point is tested
    // unconverted.
    if (home_button->getBoundingBox().containsPoint(touch_point)) {
        play_sound("done.mp3");
        go_to(create_level_map_scene(), engine::TransitionKind::ProgressInOut, 1);
        press_pulse(home_button, 0.8f);
        return true;
    }
    return false;
}

// Takes the pizza number from 1. The choice is stored before the next scene is created;
// Oven_view::init() later reads the same key to choose its images.
void LevelScreen_2::pick(int n) {
    play_sound("Particle_sound.mp3");
    save_int(keys::pizza_no, n);
    Pizza_No = n;
    apply_progress_rule(); // a replay leaves "pizza_level" alone
    go_to(create_stage_scene(base_rolling_stage), engine::TransitionKind::Fade, 1);

    // Plays on the outgoing picker during the fade.
    particle = add_particles(this, "ToolComParti.plist", particle_position, top_z);
}

// Ends the director, and with it the game, while the home button leads to the level map.
void LevelScreen_2::on_back_key() {
    engine::Director::instance().end();
}
