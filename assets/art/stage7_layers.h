#pragma once

// How the decorating stage's images line up. The baking stage rebuilds the decorated pizza from the
// same files, so this is their contract:
//
// - "pizza_deco_N.png" is pizza N's cut base (as stage 6 cuts it) with sauce and cheese, on the cut
//   base's own canvas: kLayerSize square, the base centred at box kPizzaBox.
// - "decorate_N_K_V.png" for the toppings, kinds K 2..9, are kLayerSize square too. The decorating
//   and the baking scenes show each kind a few points off the pizza's position (kToppingShifts, up
//   to 18 points); each kind is drawn for the middle of its places, and its toppings keep inside the
//   cut edge (within kToppingInset of the outline, scaled about the centre) at every one of them.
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

/// Where the scenes show a topping layer of kind K (2..9) on its pizza: the layer's centre minus the
/// pizza's, in layer pixels (x right, y down), in the decorating scene and in the baking scene
/// outside and inside the oven (the scenes' tables of places, in points, y up).
struct LayerShift {
    double x, y;
};
inline constexpr int kScenePlaces = 3;
inline constexpr LayerShift kToppingShifts[8][kScenePlaces] = {
    {{0, 0}, {0, 2}, {-2, -4}},   {{3, -1}, {9, -16}, {8, -17}}, {{9, -8}, {-1, -2}, {-3, 0}},
    {{5, 1}, {5, -1}, {3, -4}},   {{5, -4}, {0, 3}, {-3, 1}},    {{-2, -7}, {1, -1}, {-3, 0}},
    {{7, -10}, {3, -7}, {2, -2}}, {{2, -4}, {1, -6}, {1, -3}},
};

} // namespace art
