#pragma once

// Shapes that stage 4's images share: the mixing bowl with everything that has gone into it so far,
// and the six ingredient containers, which stand at the serving place ("making_item_N.png") and
// pour in the bowl's frames.

#include "draw.h"

namespace art {

/// "Boul_1.png" and every bowl frame: one canvas, the bowl at the same place in each, so that the
/// sprite never jumps when a frame replaces another. Shown at 1.0 centred on the scene's (480, 206).
inline constexpr int kMixW = 480, kMixH = 460;

/// How much of each ingredient is in the bowl, 0..1; mix is the progress of the stirring.
struct BowlContents {
    double yeast = 0, flour = 0, oil = 0, salt = 0, water = 0, mix = 0;
};

void mixingBowlBack(cairo_t* cr);
void bowlContents(cairo_t* cr, const BowlContents& c);
void mixingBowlFront(cairo_t* cr);
/// The height (canvas y) of the contents' top at canvas x: where something poured there lands.
double contentsSurface(const BowlContents& c, double x);

/// Ingredient container 1..6 (yeast sachet, flour bag, oil bottle, salt shaker, water jug, wooden
/// spoon), `size` tall, centred at (cx, cy), turned by angle (radians, clockwise). `open` (0..1)
/// tears the sachet open, unfolds the sack's top and swings the oil bottle's flip-top lid open; the
/// shaker and the jug are always open. `level` (1 full .. 0 empty) is what is left inside.
void container(cairo_t* cr, int n, double cx, double cy, double size, double angle, double open = 0,
               double level = 1);
/// Where container n pours from (its open top, the bottle's nozzle, the jug's spout) after the
/// same placement.
gen::Point containerMouth(int n, double cx, double cy, double size, double angle);

} // namespace art
