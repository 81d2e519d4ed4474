#pragma once

// Shapes that stage 3's images share: the small bowl (its own image and the cracked egg that lies
// in it), the sizes of the bowl items, and the cut frames' ingredients drawn at twice that size.

#include "draw.h"

namespace art {

/// "Boul.png": the small bowl every ingredient stands in, and that the cracked egg lies in.
inline constexpr int kBowlW = 150, kBowlH = 100;
/// Its opening, relative to the image centre, in a kBowlW-wide image.
inline constexpr double kBowlRimDy = -14, kBowlRimRx = 67, kBowlRimRy = 20;
void bowl(cairo_t* cr, double cx, double cy, double w);

/// The box an ingredient fills in its 100 x 100 bowl-item image (shown at 1.0).
inline constexpr double kBowlItemBox = 92;
/// "Boul_item_7.png" and the egg frames: the egg fills a box this big (shown at 0.5).
inline constexpr int kEggBox = 120;

/// The onion of stage 3, round with a pointed tip, a striped skin and a small tuft of roots, in a box
/// of `size` centred on (cx, cy); its outline in its unit frame, and its tip and roots.
void roundOnion(cairo_t* cr, double cx, double cy, double size);
void roundOnionPath(cairo_t* cr);
void onionTipAndRoots(cairo_t* cr, double lw);

} // namespace art
