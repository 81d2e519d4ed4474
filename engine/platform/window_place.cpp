/*
 * Works out window rectangles by arithmetic alone, with no calls to SDL. A first window grows from
 * the design's shape in whole steps; a kept one is matched to the screen it shares most area with,
 * then shrunk, centred or slid inside. Both take their limit from room() and their position from
 * centredIn().
 */
#include "engine/platform/window_place.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

float overlap(const Rect& a, const Rect& b) {
    // Both sides must be positive before they are multiplied: for rectangles apart in both
    // directions, -10 times -5 would pass for an overlap of 50.
    const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return w > 0 && h > 0 ? w * h : 0;
}

Size room(const Rect& usable) {
    return {usable.size.width * kFirstWindowShare, usable.size.height * kFirstWindowShare};
}

// `size` no larger than `within`, its shape kept, in whole pixels.
Size shrunkTo(Size size, Size within) {
    const float scale = std::min({1.0f, within.width / size.width, within.height / size.height});
    return {std::max(1.0f, std::floor(size.width * scale)), std::max(1.0f, std::floor(size.height * scale))};
}

Rect centredIn(const Rect& screen, Size size) {
    return {std::floor(screen.midX() - size.width / 2), std::floor(screen.midY() - size.height / 2),
            size.width, size.height};
}

} // namespace

Rect firstWindowFrame(Rect usable, Size design) {
    // Whole steps of the design's smallest whole shape (4 x 3), so that the letterbox needs no bars.
    const long w = std::max(1L, std::lround(design.width));
    const long h = std::max(1L, std::lround(design.height));
    const long divisor = std::gcd(w, h);
    const float stepW = float(w / divisor), stepH = float(h / divisor);
    const Size within = room(usable);
    // For 1024 x 768 on a usable 1600 x 1000, the height allows 300 steps of 4 x 3, fewer than the
    // width does: 1200 x 900.
    const float steps = std::max(1.0f, std::floor(std::min(within.width / stepW, within.height / stepH)));
    return centredIn(usable, {steps * stepW, steps * stepH});
}

Rect fitWindowFrame(Rect kept, const std::vector<Rect>& screens) {
    if (screens.empty() || kept.size.width <= 0 || kept.size.height <= 0)
        return kept;
    // The primary stays chosen when no screen overlaps; on a tie the earlier screen wins.
    const Rect* screen = &screens.front();
    float most = 0;
    for (const Rect& s : screens)
        if (const float shared = overlap(kept, s); shared > most) {
            most = shared;
            screen = &s;
        }
    const bool fits = kept.size.width <= screen->size.width && kept.size.height <= screen->size.height;
    if (!fits)
        return centredIn(*screen, shrunkTo(kept.size, room(*screen)));
    if (most == 0)
        return centredIn(*screen, kept.size);
    // std::clamp needs its low bound no higher than its high one, which the size test above
    // ensures.
    const float x = std::clamp(kept.origin.x, screen->minX(), screen->maxX() - kept.size.width);
    const float y = std::clamp(kept.origin.y, screen->minY(), screen->maxY() - kept.size.height);
    return {x, y, kept.size.width, kept.size.height};
}

} // namespace engine
