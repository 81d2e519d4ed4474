/*
 * Maps a window point to view pixels by undoing the letterbox fit.
 */
#include "engine/platform/letterbox.h"

#include <algorithm>

namespace engine {

std::optional<Vec2> windowToView(Vec2 p, Size window, Size frame, bool stretch, bool clamp) {
    if (stretch)
        return p;
    const Rect picture = fitInside(frame, window);
    // Keeps the division below from meeting a zero size.
    if (picture.size.width <= 0 || picture.size.height <= 0)
        return clamp ? std::optional(p) : std::nullopt;
    if (clamp) {
        p.x = std::clamp(p.x, picture.minX(), picture.maxX());
        p.y = std::clamp(p.y, picture.minY(), picture.maxY());
    } else if (!picture.containsPoint(p)) {
        return std::nullopt;
    }
    // With an 800x600 frame centred in a 1000x600 window the picture starts at x 100, so window x
    // 500 becomes 400.
    return Vec2{(p.x - picture.minX()) * frame.width / picture.size.width,
                (p.y - picture.minY()) * frame.height / picture.size.height};
}

} // namespace engine
