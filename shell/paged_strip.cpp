/*
 * Turns the pages of a wide strip when one of two buttons is tapped. Both add_strip and
 * add_buttons must have run first, since a turn moves the strip and relights both buttons. Opacity
 * is the gate: set_page dims a button at its end and touch_hits then refuses it.
 */
#include "shell/paged_strip.h"

#include "engine/action/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "shell/design_size.h"
#include "shell/scene_helpers.h"

namespace {

constexpr float scroll_seconds = 1;
constexpr float button_pressed_scale = 0.9f;

engine::Sprite* add_button(engine::Node* parent, PagedStrip::Button button, int z) {
    return add_sprite(parent, button.image, button.position, 1.0f, z);
}

} // namespace

void PagedStrip::add_strip(engine::Node* parent, int page_count) {
    last_page = page_count - 1;
    strip = engine::ColorLayer::create(
        engine::Color4B{0, 0, 0, 0}, design_size.width * static_cast<float>(page_count), design_size.height);
    strip->setPosition(0, 0);
    parent->addChild(strip, 0);
}

void PagedStrip::add_buttons(engine::Node* parent, Button next, Button previous, int z) {
    next_button = add_button(parent, next, z);
    previous_button = add_button(parent, previous, z);
    previous_button->setOpacity(dimmed);
}

bool PagedStrip::page_button_tapped(engine::Vec2 point) {
    if (touch_hits(next_button, point)) {
        turn(next_button, 1);
        return true;
    }
    if (touch_hits(previous_button, point)) {
        turn(previous_button, -1);
        return true;
    }
    return false;
}

void PagedStrip::turn(engine::Sprite* button, int pages) {
    engine::Director::instance().audio().playEffect("Tap.mp3");
    press_pulse(button, button_pressed_scale);
    // Paging forward moves the strip left: one page is -1024 in x.
    strip->runAction(
        engine::MoveBy::create(scroll_seconds, {-design_size.width * static_cast<float>(pages), 0}));
    // The page changes at once, not when the scroll ends, so a second tap is judged by the page
    // being scrolled to.
    set_page(page + pages);
}

engine::Vec2 PagedStrip::strip_point(engine::Vec2 point) const {
    // With the strip at x -1024, a point at x 100 falls at 1124.
    return strip->nodeToParentTransform().inverse().apply(point);
}

// Does not move the strip; a caller that opens on a later page must place it itself.
void PagedStrip::set_page(int shown) {
    page = shown;
    next_button->setOpacity(page == last_page ? dimmed : in_play);
    previous_button->setOpacity(page == 0 ? dimmed : in_play);
}
