#include "menus/LevelScreen.h"

#include "bridge/AdmobHelper.h"
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/layer.h"
#include "shell/design_size.h"
#include "shell/game_state.h"
#include "shell/scene_helpers.h"
#include "shell/scene_links.h"

namespace {

constexpr int tile_count = 8;
constexpr int last_page = tile_count - 1;

constexpr engine::Vec2 background_position{512, 384};
constexpr engine::Vec2 home_position{81, 698};
constexpr PagedStrip::Button next{"Next-Button.png", {950, 400}};
constexpr PagedStrip::Button previous{"Previous-Button.png", {100, 400}};
constexpr engine::Vec2 particle_position{512, 384};

// Tile N sits in the middle of page N - 1 of the strip.
constexpr float tile_x[tile_count] = {495, 1519, 2543, 3567, 4591, 5615, 6639, 7663};
constexpr float tile_y = 400;

constexpr float tile_scale = 0.7f;

constexpr int button_z = 100;
constexpr int page_button_z = 0;
constexpr int particle_z = 100;

} // namespace

bool LevelScreen::init() {
    if (!init_scaffold()) {
        return false;
    }
    AdmobHelper::showAdFullScreen();

    background = engine::Sprite::create(opening_images()[0]);
    background->setPosition(background_position);
    addChild(background, 0);

    home_button = engine::Sprite::create("Setting_Home.png");
    home_button->setPosition(home_position);
    addChild(home_button, button_z);

    pages.add_strip(this, tile_count);
    add_tiles();
    pages.add_buttons(this, next, previous, page_button_z);

    scroll_to_next_stage();
    finish_build();
    return true;
}

// The background and the first page's tile: what a new map shows before it scrolls.
std::vector<std::string> LevelScreen::opening_images() {
    return {"Level_Screen_bg.jpg", "level_1.png"};
}

void LevelScreen::add_tiles() {
    const int unlocked = saved_int(keys::pizza_level);
    for (int n = 1; n <= tile_count; ++n) {
        engine::Sprite* tile = engine::Sprite::create(engine::format("level_%d.png", n));
        pages.strip->addChild(tile, 0);
        tile->setOpacity(n <= unlocked ? in_play : dimmed);
        tile->setScale(tile_scale);
        tiles[n - 1] = tile;
    }
    for (int i = 0; i < tile_count; ++i) {
        const engine::Vec2 home{tile_x[i], tile_y};
        tiles[i]->setPosition(home);
        tiles[i]->runAction(engine::RepeatForever::create(engine::JumpTo::create(1, home, 5, 1)));
    }
}

// After a stage the map comes back showing the page of the tile after it.
void LevelScreen::scroll_to_next_stage() {
    if (pizza_levels > last_page) {
        pizza_levels = last_page;
    }
    // The strip starts at x = 0, so moving it by the target offset lands on the
    // same page as moving it to the target; being relative, it also adds up with
    // page taps made before or during the scroll instead of overriding them.
    const float seconds = static_cast<float>(pizza_levels / 2);
    const float offset = design_size.width * static_cast<float>(pizza_levels);
    pages.strip->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1), engine::MoveBy::create(seconds, {-offset, 0})}));
    pages.set_page(pizza_levels);
}

// Next, previous and home: the first one hit acts; the tiles are tested in any case, where the
// strip is before the scroll just asked for.
void LevelScreen::touch_began() {
    if (!pages.page_button_tapped(touch_point) && home_button->getBoundingBox().containsPoint(touch_point)) {
        play_sound("done.mp3");
        go_to(create_main_screen_scene(), engine::TransitionKind::ProgressInOut, 1);
        press_pulse(home_button, 0.8f);
    }
    open_tile_at(pages.strip_point(touch_point));
}

void LevelScreen::open_tile_at(engine::Vec2 strip_point) {
    for (int n = 1; n <= tile_count; ++n) {
        engine::Sprite* tile = tiles[n - 1];
        if (!touch_hits(tile, strip_point)) {
            continue;
        }
        engine::Scene* stage = create_stage_scene(n);
        if (!stage) {
            return;
        }
        pizza_levels = n;
        press_pulse(tile, 0.8f, tile_scale);
        play_sound("Particle_sound.mp3");
        go_to(stage, engine::TransitionKind::Fade, 1);

        // Plays on the outgoing map during the fade.
        tap_particle = add_particles(this, "ToolComParti.plist", particle_position, particle_z);
        return;
    }
}

void LevelScreen::on_back_key() {
    go_to(create_main_screen_scene(), engine::TransitionKind::Fade, 1);
}
