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
/// The colour of flake k of a pinch of red chili flakes: one of two reds. The spice button's shaker
/// holds the same flakes, so the pizza gets what the button shows.
gen::Color chiliFlakeColour(unsigned k, unsigned seed);
/// One torn chili flake `r` from its middle to its far tip, turned by `turn` (which also picks its
/// outline), in colour `c` with a paler torn edge and a thin darker rim.
void chiliFlake(cairo_t* cr, double x, double y, double r, double turn, gen::Color c);
/// A pinch of `flakes` big red chili flakes close together, as the shaker puts them on.
void toppingChiliFlakes(cairo_t* cr, double cx, double cy, double size, int flakes, unsigned seed);

} // namespace art
