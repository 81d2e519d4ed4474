#pragma once

// The baking stage's oven, drawn once: the stage's oven images and the level map's baking tile show
// the same oven.

#include "draw.h"

namespace art {

/// The oven, whole and cold as the baking stage first shows it, `width` wide and centred at
/// (cx, cy).
void oven(cairo_t* cr, double cx, double cy, double width);

} // namespace art
