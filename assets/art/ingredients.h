#pragma once

// The six things stage 2 buys and stage 3 prepares, in the order of stage 3's bowls: 1 tomato,
// 2 red chili, 3 green chili, 4 cheese, 5 onion, 6 egg. One drawing each, so that the vegetable in
// the trolley is the vegetable in the bowl and on the cutting board.
//
// `ingredient(cr, n, cx, cy, box)` draws ingredient n exactly as it looks in a box x box image of
// its own, centred at (cx, cy): stage 2's "shopping_list_vagetables_N.png" is ingredient(cr, N, w / 2,
// h / 2, w) in a w x w image; stage 3 draws the same at other sizes (bowl items, cut frames at 2x).

#include "draw.h"

namespace art {

inline constexpr int kTomato = 1, kRedChili = 2, kGreenChili = 3, kCheese = 4, kOnion = 5, kEgg = 6;

void ingredient(cairo_t* cr, int n, double cx, double cy, double box);

/// The chili's outline in its own unit frame (after the box's offset and tilt): a closed path.
/// Stage 3 cuts it into rings along local x, from the tip (x = 0.48) towards the stem (x = -0.34).
void chiliBodyPath(cairo_t* cr);
/// Sets up the chili's unit frame inside a box x box image centred at (cx, cy); returns the line
/// width to use in that frame. Call inside a gen::Saved scope.
double chiliFrame(cairo_t* cr, double cx, double cy, double box);
/// The chili's outline colour: a darker shade of its own, so a green chili stays crisp on green.
gen::Color chiliOutline(gen::Color colour);
/// The chili's glossy body (its outline path filled, shaded, with a long shine), in its unit frame.
void chiliBody(cairo_t* cr, double lw, gen::Color colour);
/// The chili's leafy cap and green stalk, in the chili's unit frame.
void chiliStalk(cairo_t* cr, double lw, gen::Color colour);
void chili(cairo_t* cr, double cx, double cy, double box, gen::Color colour);
/// The same chili wherever else it shows: centred at (cx, cy), `length` long, turned by `angle`
/// (radians, clockwise; at 0 its stalk points left).
void chiliAt(cairo_t* cr, double cx, double cy, double length, double angle, gen::Color colour);

} // namespace art
