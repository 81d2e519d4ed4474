#include "toppings.h"

#include <cmath>
#include <utility>

namespace art {

using namespace gen;

namespace {
constexpr double kPi = 3.14159265358979323846;

// A piece's own frame: the piece spans -0.5..0.5 about the origin; returns the outline width there.
double unitFrame(cairo_t* cr, double cx, double cy, double size, double angle = 0) {
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    return outlineHere(cr, 1.0);
}
} // namespace

void toppingTomatoSlice(cairo_t* cr, double cx, double cy, double size, Color skin) {
    Saved s(cr);
    const double lw = unitFrame(cr, cx, cy, size, 0.4);
    circlePath(cr, 0, 0, 0.5 - lw / 2);
    fillShaded(cr, skin, lw, 0.2);
    circlePath(cr, 0, 0, 0.38);
    setColor(cr, lighter(skin, 0.28));
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        const double a = k * 2 * kPi / 3;
        ellipsePath(cr, std::cos(a) * 0.2, std::sin(a) * 0.2, 0.11, 0.08);
        setColor(cr, darker(skin, 0.08));
        cairo_fill(cr);
        for (int seed = -1; seed <= 1; seed += 2) {
            circlePath(cr, std::cos(a + seed * 0.35) * 0.2, std::sin(a + seed * 0.35) * 0.2, 0.035);
            setColor(cr, palette::cheeseMelt);
            cairo_fill(cr);
        }
    }
    circlePath(cr, 0, 0, 0.08);
    setColor(cr, lighter(skin, 0.45));
    cairo_fill(cr);
    highlight(cr, -0.2, -0.24, 0.14, 0.06, 0.5);
}

void toppingChiliRing(cairo_t* cr, double cx, double cy, double size, Color skin) {
    Saved s(cr);
    const double lw = unitFrame(cr, cx, cy, size);
    circlePath(cr, 0, 0, 0.5 - lw / 2);
    fillShaded(cr, skin, lw, 0.25);
    circlePath(cr, 0, 0, 0.3);
    fillOutlined(cr, lighter(skin, 0.62), lw * 0.6);
    for (int k = 0; k < 3; ++k) {
        circlePath(cr, std::cos(k * 2.1) * 0.14, std::sin(k * 2.1) * 0.14, 0.06);
        setColor(cr, palette::cheeseMelt);
        cairo_fill(cr);
    }
}

void toppingOnionRing(cairo_t* cr, double cx, double cy, double size, double angle, Color skin, double span) {
    Saved s(cr);
    const double lw = unitFrame(cr, cx, cy, size, angle);
    // An onion slice: two rings, one inside the other, each pale with its coloured skin outside, so
    // it reads as onion and never as a plain ring.
    for (auto [outer, inner] : {std::pair{0.5 - lw / 2, 0.39}, std::pair{0.3, 0.2}}) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, outer, 0, span);
        cairo_arc_negative(cr, 0, 0, inner, span, 0);
        cairo_close_path(cr);
        fillShaded(cr, mix(palette::egg, skin, 0.25), lw * (inner > 0.3 ? 1 : 0.7), 0.15);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, outer - lw * (inner > 0.3 ? 1.1 : 0.8), 0.05, span - 0.05);
        outline(cr, lw * (inner > 0.3 ? 1.3 : 0.9), skin);
    }
}

void toppingCheese(cairo_t* cr, double cx, double cy, double size, Color cheese, unsigned seed) {
    Saved s(cr);
    const double lw = unitFrame(cr, cx, cy, size);
    // Thin, bent shreds of different lengths, as they fall off a grater.
    for (unsigned i = 0; i < 6; ++i) {
        Saved piece(cr);
        const double a = noise(i, 1, seed) * 2 * kPi, d = 0.22 * noise(i, 2, seed);
        const double half = 0.22 + 0.14 * noise(i, 4, seed), bend = (noise(i, 5, seed) - 0.5) * 0.3;
        cairo_translate(cr, std::cos(a) * d, std::sin(a) * d);
        cairo_rotate(cr, noise(i, 3, seed) * kPi);
        cairo_new_path(cr);
        cairo_move_to(cr, -half, 0);
        cairo_curve_to(cr, -half * 0.4, bend, half * 0.4, -bend, half, bend * 0.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        outlinePreserve(cr, 0.09 + lw * 1.1);
        cairo_set_line_width(cr, 0.09);
        setColor(cr, cheese);
        cairo_stroke(cr);
    }
}

void toppingEggSlice(cairo_t* cr, double cx, double cy, double size, double angle) {
    Saved s(cr);
    const double lw = unitFrame(cr, cx, cy, size, angle);
    ellipsePath(cr, 0, 0, 0.5 - lw / 2, 0.4);
    fillShaded(cr, palette::egg, lw, 0.12);
    circlePath(cr, 0.03, 0, 0.22);
    fillShaded(cr, palette::yolk, lw * 0.6, 0.2);
    highlight(cr, -0.22, -0.18, 0.12, 0.05, 0.6);
}

void toppingFriedEgg(cairo_t* cr, double cx, double cy, double size, unsigned seed) {
    Saved s(cr);
    const double lw = unitFrame(cr, cx, cy, size);
    blobPath(cr, 0, 0, 0.44, 7, 0.1, noise(0, 9, seed) * 6);
    fillShaded(cr, palette::egg, lw, 0.1);
    circlePath(cr, 0.05, -0.03, 0.17);
    fillShaded(cr, palette::yolk, lw * 0.7, 0.25);
    highlight(cr, 0.0, -0.09, 0.07, 0.035, 0.8);
}

void toppingOregano(cairo_t* cr, double cx, double cy, double size, double angle) {
    Saved s(cr);
    const double lw = unitFrame(cr, cx, cy, size, angle);
    for (int k = 0; k < 3; ++k) {
        Saved leaf(cr);
        cairo_rotate(cr, k * 2 * kPi / 3);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 0.12, -0.08, 0.36, -0.06, 0.42, 0);
        cairo_curve_to(cr, 0.36, 0.06, 0.12, 0.08, 0, 0);
        cairo_close_path(cr);
        fillShaded(cr, palette::leafDark, lw * 0.7, 0.2);
    }
}

void toppingSpice(cairo_t* cr, double cx, double cy, double size, Color colour, unsigned seed) {
    Saved s(cr);
    const double lw = unitFrame(cr, cx, cy, size);
    for (unsigned i = 0; i < 6; ++i) {
        const double a = noise(i, 4, seed) * 2 * kPi, d = 0.34 * std::sqrt(noise(i, 5, seed));
        const double r = 0.08 + 0.06 * noise(i, 6, seed);
        Saved flake(cr);
        cairo_translate(cr, std::cos(a) * d, std::sin(a) * d);
        cairo_rotate(cr, a);
        ellipsePath(cr, 0, 0, r * 1.4, r);
        fillOutlined(cr, colour, std::min(lw * 0.5, r * 0.5));
    }
}

} // namespace art
