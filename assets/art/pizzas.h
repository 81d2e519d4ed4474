#pragma once

// The seven pizzas the child can choose from, drawn once for every stage that shows them: the
// picker's framed pictures, the cutter and the cut base of stage 6, the decorated and the baked
// pizza of stages 7 and 8. A pizza is its number 1..7 (the saved "pizza_no").
//
// Every base shape lies inside the round base of pizza 1 (a circle filling box x box), so cutting
// the rolled round only ever takes dough away:
//   1 round (uncut), 2 heart, 3 star, 4 square, 5 flower, 6 fish, 7 car.
//
// Stage 6 shows the base big on the rolling board: "Pizza_roll_anim_1..5.png" and
// "pizza_cutting_design_N.png" are all kBaseImage x kBaseImage pixels with the base centred, at
// box kBaseBox: pizza_cutting_design_N.png is pizzaCutBase(cr, N, kBaseImage / 2.0, kBaseImage / 2.0,
// kBaseBox). The scene shows them at scale 1.0 centred at kBasePlace, so one pixel is one design
// point and the last rolling frame and the cut shape cover the same place. An image of the same
// pizza at another stage that must match it ("pizza_deco_N.png") uses the same canvas and box.

#include "draw.h"

namespace art {

inline constexpr int kPizzaCount = 7;

/// Stage 6's base images: kBaseImage x kBaseImage pixels (340 x 340), base box kBaseBox (320)
/// centred, shown at scale 1.0 centred on the scene's kBasePlace (666, 262). The size lets the
/// base lie on a board that starts hidden off the right edge (x 1200).
inline constexpr int kBaseImage = 340;
inline constexpr double kBaseBox = 320;
inline constexpr gen::Point kBasePlace{666, 262};

enum class BaseShape { Round, Heart, Star, Square, Flower, Fish, Car };

/// What the picker shows on a pizza (stage 7 has its own decorations).
enum class Topping { Pepperoni, TomatoSlice, Basil, Olive, Mushroom, Corn, GreenPepper, Onion };

struct PizzaLook {
    const char* name; ///< what the pizza is called among developers (the art shows no words)
    BaseShape shape;
    gen::Color sauce;
    gen::Color cheese;
    Topping toppings[3]; ///< the picker's toppings, the most plentiful first
};

/// The look of pizza n (1..kPizzaCount); any other n gives pizza 1.
const PizzaLook& pizzaLook(int n);

/// Builds the closed outline of pizza n's cut base centred at (cx, cy), fitting a box x box
/// square (a circle of diameter box for pizza 1), as the current path: fill it, stroke it or clip
/// to it. Nothing is painted.
void pizzaShapePath(cairo_t* cr, int n, double cx, double cy, double box);

/// The rolled dough cut to pizza n's shape, outlined, exactly as in "pizza_cutting_design_N.png".
/// For pizza 1 it is the rolled round of the last rolling frame.
void pizzaCutBase(cairo_t* cr, int n, double cx, double cy, double box);

/// The rolled dough as a round sheet of diameter `box` (the rolling frames' last step).
void rolledRound(cairo_t* cr, double cx, double cy, double box);
/// The dough on its way from a ball to the rolled round, in kRollSteps steps: step 1 is the ball,
/// kRollSteps the rolled round of diameter `box` ("Pizza_roll_anim_1..5.png").
inline constexpr int kRollSteps = 5;
void doughStep(cairo_t* cr, int step, double cx, double cy, double box);

/// A finished pizza n for pictures (the picker's frames): the shaped crust, its sauce and cheese
/// and its toppings, all inside pizzaShapePath.
void pizzaPicture(cairo_t* cr, int n, double cx, double cy, double box);

/// One picker topping, `size` big, centred at (cx, cy), turned by angle (radians, clockwise).
void topping(cairo_t* cr, Topping t, double cx, double cy, double size, double angle = 0);

} // namespace art
