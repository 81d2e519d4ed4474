#include "menus/LevelScreen.h"

#include "bridge/AdmobHelper.h"
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "menus/MainScreen.h"
#include "shell/game_state.h"
#include "shell/scene_links.h"

namespace {

constexpr int tile_count = 8;
constexpr int last_page = tile_count - 1;
constexpr float page_width = 1024;

constexpr engine::Vec2 background_position{512, 384};
constexpr engine::Vec2 home_position{81, 698};
constexpr engine::Vec2 next_position{950, 400};
constexpr engine::Vec2 previous_position{100, 400};
constexpr engine::Vec2 particle_position{512, 384};

// Tile N sits in the middle of page N - 1 of the strip.
constexpr float tile_x[tile_count] = {495, 1519, 2543, 3567, 4591, 5615, 6639, 7663};
constexpr float tile_y = 400;

constexpr float tile_scale = 0.7f;
constexpr uint8_t open_opacity = 255;
constexpr uint8_t dimmed_opacity = 150;

constexpr int button_z = 100;
constexpr int particle_z = 100;

bool hits(const engine::Node* node, engine::Vec2 point) {
    return node->getBoundingBox().containsPoint(point);
}

bool open_and_hit(const engine::Node* node, engine::Vec2 point) {
    return node->getOpacity() == open_opacity && hits(node, point);
}

// The short squeeze a button or tile gives when it is pressed.
void pulse(engine::Node* node, float pressed, float rest) {
    node->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.5f, pressed), engine::ScaleTo::create(0.5f, rest)}));
}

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

    stage_strip = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 0}, page_width * tile_count, 768);
    stage_strip->setPosition(0, 0);
    addChild(stage_strip, 0);

    add_tiles();

    next_button = engine::Sprite::create("Next-Button.png");
    next_button->setPosition(next_position);
    addChild(next_button, 0);

    previous_button = engine::Sprite::create("Previous-Button.png");
    previous_button->setPosition(previous_position);
    previous_button->setOpacity(dimmed_opacity);
    addChild(previous_button, 0);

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
        stage_strip->addChild(tile, 0);
        tile->setOpacity(n <= unlocked ? open_opacity : dimmed_opacity);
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
    stage_strip->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1), engine::MoveBy::create(seconds, {-page_width * pizza_levels, 0})}));

    if (pizza_levels == 0) {
        return;
    }
    next_button->setOpacity(open_opacity);
    previous_button->setOpacity(open_opacity);
    page_index = pizza_levels;
    if (page_index == last_page) {
        next_button->setOpacity(dimmed_opacity);
    }
}

void LevelScreen::touch_began() {
    page_buttons_and_home();
    const engine::Vec2 strip_point = stage_strip->nodeToParentTransform().inverse().apply(touch_point);
    open_tile_at(strip_point);
}

// Next, previous and home: the first one hit acts.
void LevelScreen::page_buttons_and_home() {
    if (open_and_hit(next_button, touch_point)) {
        play_sound("Tap.mp3");
        pulse(next_button, 0.9f, 1.0f);
        stage_strip->runAction(engine::MoveBy::create(1, {-page_width, 0}));
        ++page_index;
        previous_button->setOpacity(open_opacity);
        if (page_index == last_page) {
            next_button->setOpacity(dimmed_opacity);
        }
        return;
    }
    if (open_and_hit(previous_button, touch_point)) {
        play_sound("Tap.mp3");
        pulse(previous_button, 0.9f, 1.0f);
        stage_strip->runAction(engine::MoveBy::create(1, {page_width, 0}));
        --page_index;
        next_button->setOpacity(open_opacity);
        if (page_index == 0) {
            previous_button->setOpacity(dimmed_opacity);
        }
        return;
    }
    if (hits(home_button, touch_point)) {
        play_sound("done.mp3");
        go_to(MainScreen::createScene(), engine::TransitionKind::ProgressInOut, 1);
        pulse(home_button, 0.8f, 1.0f);
    }
}

void LevelScreen::open_tile_at(engine::Vec2 strip_point) {
    for (int n = 1; n <= tile_count; ++n) {
        engine::Sprite* tile = tiles[n - 1];
        if (!open_and_hit(tile, strip_point)) {
            continue;
        }
        engine::Scene* stage = create_stage_scene(n);
        if (!stage) {
            return;
        }
        pizza_levels = n;
        pulse(tile, 0.8f, tile_scale);
        play_sound("Particle_sound.mp3");
        go_to(stage, engine::TransitionKind::Fade, 1);

        // Plays on the outgoing map during the fade.
        tap_particle = engine::ParticleSystem::create("ToolComParti.plist");
        tap_particle->setPosition(particle_position);
        addChild(tap_particle, particle_z);
        return;
    }
}

void LevelScreen::on_back_key() {
    go_to(MainScreen::createScene(), engine::TransitionKind::Fade, 1);
}
