#pragma once

// The kitchen that the stages at the table play in (cutting, mixing, rolling, decorating, baking):
// one room, seen from a different spot in each, so its wall, window and table are drawn here once
// and each stage draws only its own things on top.

#include "draw.h"

namespace art {

struct KitchenView {
    double tableBack; ///< where the table top meets the wall (scene points, y up)
    /// The window's frame in the 1024 x 768 picture (x right, y down); none when width is 0. The
    /// stage puts it where nothing touchable stands in front of it.
    double windowX = 0, windowY = 0, windowW = 0, windowH = 0;
};

/// The room in scene points (the caller maps its background image to 1024 x 768): a mint tiled
/// wall, the window, and a table of light wooden planks, with the soft outlines of backgrounds.
void kitchenRoom(cairo_t* cr, const KitchenView& view);

} // namespace art
