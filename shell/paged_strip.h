#pragma once

// A horizontal strip of design-wide pages behind next and previous buttons, as the level map and
// the pizza picker show it. A tap on a lit button pulses it, scrolls the strip one page over 1 s
// and dims the button once its end is reached. Scrolls are relative, so taps made during a scroll
// add further pages.

#include "engine/base/geometry.h"

namespace engine {
class ColorLayer;
class Node;
class Sprite;
} // namespace engine

class PagedStrip {
public:
    struct Button {
        const char* image;
        engine::Vec2 position;
    };

    /// The strip itself: `page_count` transparent pages at the parent's origin, z 0. Page p spans
    /// x 1024 p .. 1024 (p + 1) of the strip.
    void add_strip(engine::Node* parent, int page_count);
    /// The buttons, at z order `z`, added after the strip's content so that they lie over it; the
    /// previous button starts dimmed.
    void add_buttons(engine::Node* parent, Button next, Button previous, int z);

    /// A tap at `point` (parent space) on a lit next or previous button; returns whether one acted.
    bool page_button_tapped(engine::Vec2 point);
    /// Where `point` (parent space) falls on the strip at this moment, also mid-scroll.
    engine::Vec2 strip_point(engine::Vec2 point) const;
    /// The buttons as they are when `shown` is the page shown (or being scrolled to).
    void set_page(int shown);

    engine::ColorLayer* strip = nullptr;
    engine::Sprite* next_button = nullptr;
    engine::Sprite* previous_button = nullptr;
    int last_page = 0;
    int page = 0; ///< page shown or being scrolled to, 0..last_page

private:
    void turn(engine::Sprite* button, int pages);
};
