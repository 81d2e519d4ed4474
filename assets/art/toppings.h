#pragma once

// Pizza toppings seen from straight above: the things stages 1 to 3 buy and prepare (tomato, red
// and green chili, onion, cheese, egg, herbs and spices), as they lie on the dough. Each piece is
// centred at (cx, cy), `size` pixels across, turned by `angle` (radians, clockwise); outlines follow
// outlineFor(size).

#include "draw.h"

namespace art {

/// A round tomato slice: skin, seed chambers, core. `skin` is palette::tomato or a yellow tomato's.
void toppingTomatoSlice(cairo_t* cr, double cx, double cy, double size, gen::Color skin);
/// A ring of chili (palette::chili or palette::pepperGreen) with pale flesh and seeds.
void toppingChiliRing(cairo_t* cr, double cx, double cy, double size, gen::Color skin);
/// An onion slice: two rings, one inside the other; a `span` below 2 pi gives a piece of it.
void toppingOnionRing(cairo_t* cr, double cx, double cy, double size, double angle, gen::Color skin,
                      double span);
/// A little heap of grated cheese shreds; `seed` varies the heap.
void toppingCheese(cairo_t* cr, double cx, double cy, double size, gen::Color cheese, unsigned seed);
/// A slice of boiled egg.
void toppingEggSlice(cairo_t* cr, double cx, double cy, double size, double angle);
/// A fried egg with its runny edge.
void toppingFriedEgg(cairo_t* cr, double cx, double cy, double size, unsigned seed);
/// A sprig of three small oregano leaves.
void toppingOregano(cairo_t* cr, double cx, double cy, double size, double angle);
/// The colour of flake k of a pinch of red chili flakes: mostly reds, a few pale yellow seeds. The
/// spice button's shaker holds the same flakes, so the pizza gets what the button shows.
gen::Color chiliFlakeColour(unsigned k, unsigned seed);
/// One chili flake `r` across its middle, turned by `turn`, in colour `c` with a darker edge.
void chiliFlake(cairo_t* cr, double x, double y, double r, double turn, gen::Color c);
/// A pinch of red chili flakes as the shaker puts them on: `flakes` small flakes, thick in the
/// middle and thinning out (their sizes are in pixels, so it stays fine whatever the pinch's size).
void toppingChiliFlakes(cairo_t* cr, double cx, double cy, double size, int flakes, unsigned seed);

} // namespace art
