#include "ingredients.h"

#include "objects.h"
#include "stage3_shapes.h"

#include <algorithm>

namespace art {

using namespace gen;

namespace {

// Everything below was first drawn for a 110 x 110 image; k scales it to other boxes.
constexpr double kBox = 110;

// A wedge of cheese with holes, seen from the front and a little above, in a 100 x 100 frame.
void cheeseWedge(cairo_t* cr, double cx, double cy, double box) {
    Saved s(cr);
    cairo_translate(cr, cx - box / 2, cy - box / 2);
    cairo_scale(cr, box / 100.0, box / 100.0);
    const double lw = outlineFor(box) * 100.0 / box;
    // Top face (lighter), front face, and the rind side.
    polygonPath(cr, {{10, 44}, {58, 20}, {92, 40}, {46, 66}});
    fillShaded(cr, palette::cheeseMelt, lw, 0.15);
    polygonPath(cr, {{10, 44}, {46, 66}, {46, 88}, {10, 66}});
    fillShaded(cr, palette::cheese, lw, 0.2);
    polygonPath(cr, {{46, 66}, {92, 40}, {92, 62}, {46, 88}});
    fillShaded(cr, darker(palette::cheese, 0.12), lw, 0.2);
    const Point holes[] = {{22, 58}, {34, 74}, {60, 64}, {76, 60}, {70, 74}, {48, 38}, {66, 36}};
    const double radii[] = {4.5, 3.5, 5, 3.5, 3, 4, 3};
    for (int i = 0; i < 7; ++i) {
        ellipsePath(cr, holes[i].x, holes[i].y, radii[i], radii[i] * (i >= 5 ? 0.55 : 1));
        fillOutlined(cr, darker(palette::cheese, 0.25), lw * 0.5);
    }
    highlight(cr, 38, 36, 12, 4, 0.6, -0.45);
}

} // namespace

namespace {
double chiliPlace(cairo_t* cr, double cx, double cy, double length, double angle) {
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, length, length);
    return outlineHere(cr, 1.0);
}
} // namespace

double chiliFrame(cairo_t* cr, double cx, double cy, double box) {
    // The tip and the stalk keep clear of the box's edges.
    const double k = box / kBox;
    return chiliPlace(cr, cx - 1 * k, cy - 4 * k, 90 * k, -0.62);
}

void chiliBodyPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.34, -0.1);
    cairo_curve_to(cr, -0.1, -0.16, 0.2, -0.08, 0.48, 0.3);
    cairo_curve_to(cr, 0.2, 0.12, -0.1, 0.12, -0.34, 0.1);
    cairo_curve_to(cr, -0.4, 0.06, -0.4, -0.06, -0.34, -0.1);
    cairo_close_path(cr);
}

Color chiliOutline(Color colour) {
    return mix(palette::outline, colour, 0.4);
}

void chiliBody(cairo_t* cr, double lw, Color colour) {
    OutlineColour o(chiliOutline(colour));
    chiliBodyPath(cr);
    fillShaded(cr, colour, lw, 0.25);
    // A long shine along its back, from the cap nearly to the tip: it reads glossy, not matt like a
    // cucumber.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.22, -0.075);
    cairo_curve_to(cr, -0.06, -0.105, 0.12, -0.07, 0.28, 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    outline(cr, 0.045, withAlpha(palette::white, 0.8));
    highlight(cr, -0.12, -0.06, 0.05, 0.02, 0.95, -0.15);
}

void chiliStalk(cairo_t* cr, double lw, Color colour) {
    OutlineColour o(chiliOutline(colour));
    // The cap: a leafy green collar round the stalk end with three points towards the tip.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.35, -0.115);
    cairo_curve_to(cr, -0.31, -0.11, -0.29, -0.1, -0.25, -0.085);
    cairo_line_to(cr, -0.29, -0.04);
    cairo_line_to(cr, -0.24, 0.005);
    cairo_line_to(cr, -0.29, 0.045);
    cairo_line_to(cr, -0.25, 0.095);
    cairo_curve_to(cr, -0.29, 0.11, -0.31, 0.12, -0.35, 0.115);
    cairo_curve_to(cr, -0.41, 0.07, -0.41, -0.07, -0.35, -0.115);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Leaf green on the red chili; on the green one a darker green, so it still shows there.
    const bool greenSkin = colour.g > colour.r;
    const Color cap =
        greenSkin ? mix(palette::leafDark, rgb(0x1d5a22), 0.55) : mix(palette::leaf, palette::leafDark, 0.4);
    fillShaded(cr, cap, lw * 0.8, 0.15);
    highlight(cr, -0.36, -0.06, 0.025, 0.012, 0.6, -0.3);
    // A short, stout stalk with a pale cut end: a long thin bent one reads as a hook or a worm.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.36, -0.005);
    cairo_curve_to(cr, -0.41, -0.01, -0.44, -0.02, -0.465, -0.055);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    outlinePreserve(cr, 0.06 + lw * 2);
    outline(cr, 0.06, mix(cap, palette::leaf, 0.3));
    ellipsePath(cr, -0.468, -0.06, 0.022, 0.017);
    fillOutlined(cr, mix(palette::leaf, palette::cheeseMelt, 0.45), lw * 0.5);
}

void chiliAt(cairo_t* cr, double cx, double cy, double length, double angle, Color colour) {
    Saved s(cr);
    const double lw = chiliPlace(cr, cx, cy, length, angle);
    chiliBody(cr, lw, colour);
    chiliStalk(cr, lw, colour);
}

void chili(cairo_t* cr, double cx, double cy, double box, Color colour) {
    const double k = box / kBox;
    chiliAt(cr, cx - 1 * k, cy - 4 * k, 90 * k, -0.62, colour);
}

void ingredient(cairo_t* cr, int n, double cx, double cy, double box) {
    const double k = box / kBox;
    switch (n) {
    case kTomato:
        gen::tomato(cr, cx, cy + 3 * k, 100 * k);
        break;
    case kRedChili:
        chili(cr, cx, cy, box, palette::chili);
        break;
    case kGreenChili:
        chili(cr, cx, cy, box, palette::pepperGreen);
        break;
    case kCheese:
        cheeseWedge(cr, cx, cy, box);
        break;
    case kOnion:
        roundOnion(cr, cx, cy - 1 * k, 96 * k); // its roots keep clear of the box's foot
        break;
    case kEgg:
        gen::egg(cr, cx, cy, 96 * k);
        break;
    default:
        break;
    }
}

} // namespace art
