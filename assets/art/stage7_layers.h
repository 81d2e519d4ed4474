#pragma once

// How the decorating stage's images line up. The baking stage rebuilds the decorated pizza from the
// same files, so this is their contract:
//
// - "pizza_deco_N.png" is pizza N's cut base (as stage 6 cuts it) with sauce and cheese, on the cut
//   base's own canvas: kLayerSize square, the base centred at box kPizzaBox.
// - "decorate_N_K_V.png" for the toppings, kinds K 2..9, are kLayerSize square too and drawn for the
//   same centre: shown at the pizza's position (anchor in the middle, scale 1) they lie on it. The
//   decorating scene puts each kind a few points off the pizza's position (at most 9 points); the
//   toppings keep well inside the cut edge (within kToppingInset of the outline, scaled about the
//   centre), so they never hang over it there either.
// - Kind 10, the board under the pizza, is kLayerSize square too and centred the same way; it fills
//   its canvas, so it shows round the pizza's edge. Kind 1, the table cloth, is kClothW x kClothH and
//   is drawn in the decorating scene only, 120 points below the pizza.

#include "pizzas.h"

namespace art {

inline constexpr int kLayerSize = kBaseImage;
inline constexpr double kPizzaBox = kBaseBox;
/// Toppings lie inside the cut outline scaled by this about the pizza's centre.
inline constexpr double kToppingInset = 0.8;
inline constexpr int kClothW = 560, kClothH = 380;

inline constexpr int kDecorationKinds = 10, kDecorationVariants = 6;

} // namespace art
