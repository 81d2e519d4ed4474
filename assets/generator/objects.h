#pragma once

// Recognisable kitchen objects in the game's style, for any image that needs them (level tiles,
// backgrounds, stage art). Each draws centred at (cx, cy); `size` is the object's larger extent in
// pixels; outlines follow outlineFor(size). `angle` rotates about the centre (radians, clockwise).

#include "draw.h"

namespace gen {

void tomato(cairo_t* cr, double cx, double cy, double size);
/// The tomato's outline as the current path, at size 1 about the origin (scale to place it).
void tomatoPath(cairo_t* cr);
/// A bell pepper in the given colour (palette::pepperGreen, pepperYellow, red).
void bellPepper(cairo_t* cr, double cx, double cy, double size, Color c);
void mushroom(cairo_t* cr, double cx, double cy, double size);
void olive(cairo_t* cr, double cx, double cy, double size);
void cornCob(cairo_t* cr, double cx, double cy, double size, double angle = 0);
void egg(cairo_t* cr, double cx, double cy, double size);
/// A glass jar of spice with a coloured lid; `content` is the spice's colour.
void spiceJar(cairo_t* cr, double cx, double cy, double size, Color content, Color lid);
/// A flour sack.
void flourBag(cairo_t* cr, double cx, double cy, double size);

void knife(cairo_t* cr, double cx, double cy, double size, double angle = 0);
void cuttingBoard(cairo_t* cr, double cx, double cy, double width, double height);
void woodenSpoon(cairo_t* cr, double cx, double cy, double size, double angle = 0);
/// A rolling pin `size` long; `thickness` is the roller's height as a share of its length.
void rollingPin(cairo_t* cr, double cx, double cy, double size, double angle = 0, double thickness = 0.24);
/// A round pizza seen from above; toppings off gives a sauced, cheesed base.
void pizza(cairo_t* cr, double cx, double cy, double size, bool toppings = true);
/// A slice of pizza, point down.
void pizzaSlice(cairo_t* cr, double cx, double cy, double size, double angle = 0);
void chefHat(cairo_t* cr, double cx, double cy, double size, double angle = 0);
/// A round globe with meridians and continents (the language button).
void globe(cairo_t* cr, double cx, double cy, double size);
/// A chunky arrow pointing right (or left when `left`).
void arrow(cairo_t* cr, double cx, double cy, double size, Color c, bool left = false);
/// A five-pointed star with outline and gloss.
void star(cairo_t* cr, double cx, double cy, double size, Color c);
/// A slice of salami with fat spots, seen from above.
void pepperoni(cairo_t* cr, double cx, double cy, double size);
/// A basil leaf.
void basilLeaf(cairo_t* cr, double cx, double cy, double size, double angle = 0);

} // namespace gen
