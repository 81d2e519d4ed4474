#include "toppings.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace art {

using namespace gen;

namespace {
constexpr double kPi = 3.14159265358979323846;
} // namespace

void toppingTomatoSlice(cairo_t* cr, double cx, double cy, double size, Color skin) {
    const Local l(cr, cx, cy, size, 0.4);
    const double lw = l.lw;
    const auto polar = [](double r, double a) { return Point{r * std::cos(a), r * std::sin(a)}; };
    circlePath(cr, 0, 0, 0.5 - lw / 2);
    fillShaded(cr, skin, lw, 0.2);
    circlePath(cr, 0, 0, 0.41);
    setColor(cr, lighter(skin, 0.18));
    cairo_fill(cr);
    // Four seed chambers of pale jelly between the walls, each a wedge towards the core with its
    // row of seeds: round holes with a few dots would read as a button.
    for (int k = 0; k < 4; ++k) {
        const double a = kPi / 4 + k * kPi / 2;
        smoothPath(cr, {polar(0.12, a), polar(0.2, a - 0.62), polar(0.33, a - 0.5), polar(0.36, a),
                        polar(0.33, a + 0.5), polar(0.2, a + 0.62)});
        setColor(cr, mix(skin, palette::cheeseMelt, 0.45));
        cairo_fill(cr);
        for (auto [r, da] : {std::pair{0.21, -0.3}, std::pair{0.21, 0.3}, std::pair{0.29, 0.0}}) {
            Saved seed(cr);
            const Point p = polar(r, a + da);
            cairo_translate(cr, p.x, p.y);
            cairo_rotate(cr, a + da);
            ellipsePath(cr, 0, 0, 0.04, 0.026);
            fillOutlined(cr, lighter(palette::cheeseMelt, 0.45), lw * 0.3);
        }
    }
    circlePath(cr, 0, 0, 0.09);
    setColor(cr, lighter(skin, 0.3));
    cairo_fill(cr);
    highlight(cr, -0.2, -0.26, 0.14, 0.05, 0.5);
}

void toppingChiliRing(cairo_t* cr, double cx, double cy, double size, Color skin) {
    const Local l(cr, cx, cy, size);
    const double lw = l.lw;
    // A hollow ring of skin with its pale inner wall and the seeds clinging to it: a full disc
    // of green would read as a slice of cucumber.
    circlePath(cr, 0, 0, 0.5 - lw / 2);
    circlePath(cr, 0, 0, 0.27);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillShaded(cr, skin, lw, 0.25);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    circlePath(cr, 0, 0, 0.27 + lw * 0.5 + 0.03);
    outline(cr, 0.06, lighter(skin, 0.6));
    for (int k = 0; k < 3; ++k) {
        const double a = 0.6 + k * 0.55;
        ellipsePath(cr, std::cos(a) * 0.2, std::sin(a) * 0.2, 0.065, 0.05);
        fillOutlined(cr, palette::cheeseMelt, lw * 0.5);
    }
    highlight(cr, -0.22, -0.26, 0.1, 0.04, 0.55);
}

void toppingOnionRing(cairo_t* cr, double cx, double cy, double size, double angle, Color skin, double span) {
    const Local l(cr, cx, cy, size, angle);
    const double lw = l.lw;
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
    const Local l(cr, cx, cy, size);
    const double lw = l.lw;
    // A little heap of grated cheese: short shreds, each curled into a C, under a thin outline of a
    // deeper shade of its own cheese so that even a yellow cheese shows on the pizza's yellow; the
    // outer ones first and in shade, the middle ones on top and in the light. Long straight or bent
    // strands read as fries, noodles, worms or bones.
    ellipsePath(cr, 0, 0.06, 0.34, 0.2);
    setColor(cr, withAlpha(palette::outline, 0.14));
    cairo_fill(cr);
    const Color rim = mix(darker(cheese, 0.45), palette::spiceOrange, 0.25);
    struct Shred {
        double x, y, turn, radius, span;
    };
    std::vector<Shred> shreds;
    for (unsigned i = 0; i < 6; ++i) {
        const double a = (i + 0.5 * noise(i, 1, seed)) * kPi / 3,
                     d = i == 0 ? 0 : 0.19 + 0.08 * noise(i, 2, seed);
        shreds.push_back({std::cos(a) * d, std::sin(a) * d * 0.8, noise(i, 3, seed) * 2 * kPi,
                          0.085 + 0.03 * noise(i, 4, seed), 1.7 + 0.9 * noise(i, 5, seed)});
    }
    std::sort(shreds.begin(), shreds.end(),
              [](const Shred& a, const Shred& b) { return std::hypot(a.x, a.y) > std::hypot(b.x, b.y); });
    constexpr double kWidth = 0.075;
    for (const Shred& p : shreds) {
        Saved piece(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_rotate(cr, p.turn);
        const auto path = [&](double from, double to) {
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, p.radius, from, to);
        };
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        path(0, p.span);
        outline(cr, kWidth + lw * 0.7, rim);
        const double light = 1 - std::hypot(p.x, p.y) / 0.3;
        path(0, p.span);
        outline(cr, kWidth, mix(darker(cheese, 0.1), cheese, light));
        // One glint along the outside of the curl.
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, p.radius + kWidth * 0.2, p.span * 0.25, p.span * 0.6);
        outline(cr, kWidth * 0.3, withAlpha(lighter(cheese, 0.6), 0.5 + 0.4 * light));
    }
}

void toppingEggSlice(cairo_t* cr, double cx, double cy, double size, double angle) {
    const Local l(cr, cx, cy, size, angle);
    const double lw = l.lw;
    ellipsePath(cr, 0, 0, 0.5 - lw / 2, 0.4);
    fillShaded(cr, palette::egg, lw, 0.12);
    circlePath(cr, 0.03, 0, 0.22);
    fillShaded(cr, palette::yolk, lw * 0.6, 0.2);
    highlight(cr, -0.22, -0.18, 0.12, 0.05, 0.6);
}

void toppingFriedEgg(cairo_t* cr, double cx, double cy, double size, unsigned seed) {
    const Local l(cr, cx, cy, size);
    const double lw = l.lw;
    blobPath(cr, 0, 0, 0.44, 7, 0.1, noise(0, 9, seed) * 6);
    fillShaded(cr, palette::egg, lw, 0.1);
    circlePath(cr, 0.05, -0.03, 0.17);
    fillShaded(cr, palette::yolk, lw * 0.7, 0.25);
    highlight(cr, 0.0, -0.09, 0.07, 0.035, 0.8);
}

void toppingOregano(cairo_t* cr, double cx, double cy, double size, double angle) {
    const Local l(cr, cx, cy, size, angle);
    const double lw = l.lw;
    // A sprig: a short stalk with round little leaves in pairs and one at its tip. Three narrow
    // blades from one point read as a propeller.
    line(cr, -0.42, 0.02, 0.3, 0, lw * 1.4, palette::leafDark);
    const auto leaf = [&](double x, double y, double turn, double r) {
        Saved leafFrame(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, turn);
        ellipsePath(cr, r, 0, r, r * 0.68);
        fillShaded(cr, mix(palette::leaf, palette::leafDark, 0.55), lw * 0.7, 0.2);
    };
    for (const double x : {-0.22, 0.06}) {
        leaf(x, 0, -1.0, x < 0 ? 0.15 : 0.13);
        leaf(x, 0, 1.0, x < 0 ? 0.15 : 0.13);
    }
    leaf(0.28, 0, 0, 0.12);
}

Color chiliFlakeColour(unsigned k, unsigned seed) {
    // Two reds only: pale seeds vanish on the cheese and dark ones read as dirt.
    return noise(k, 7, seed) < 0.45 ? darker(palette::chili, 0.2) : palette::chili;
}

void chiliFlake(cairo_t* cr, double x, double y, double r, double turn, Color c) {
    Saved flake(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    // A torn bit of dried chili skin: a long, uneven sliver with a paler edge where it tore and a
    // thin dark rim. Squares and round dots read as sweets, crumbs or bugs.
    const auto shape = static_cast<unsigned>(std::fabs(turn) * 977);
    std::vector<Point> corners;
    constexpr int kCorners = 6;
    for (int i = 0; i < kCorners; ++i) {
        const double a = (i + 0.4 * noise(i, 1, shape)) * 2 * kPi / kCorners;
        const double reach = 0.5 + 0.5 * noise(i, 2, shape);
        corners.push_back({std::cos(a) * r * reach, std::sin(a) * r * 0.8 * reach});
    }
    const auto path = [&](double scale, double dx, double dy) {
        cairo_new_path(cr);
        for (const Point& p : corners) {
            cairo_line_to(cr, p.x * scale + dx, p.y * scale + dy);
        }
        cairo_close_path(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path(1, 0, 0);
    setColor(cr, lighter(c, 0.4));
    cairo_fill(cr);
    path(0.78, r * 0.06, r * 0.08);
    setColor(cr, c);
    cairo_fill(cr);
    path(1, 0, 0);
    outline(cr, std::max(1.0 / deviceScale(cr), r * 0.14), darker(c, 0.5));
}

void toppingChiliFlakes(cairo_t* cr, double cx, double cy, double size, int flakes, unsigned seed) {
    const Local l(cr, cx, cy, size);
    // A pinch as it falls from a shaker: a few big flakes close together, each big enough to see
    // as a red bit of chili (specks too small to make out read as crumbs or dirt).
    for (int i = 0; i < flakes; ++i) {
        const auto k = static_cast<unsigned>(i);
        const double a = (i + 0.6 * noise(k, 4, seed)) * 2 * kPi / flakes;
        const double d = i == 0 ? 0.04 : 0.2 + 0.12 * noise(k, 5, seed);
        chiliFlake(cr, std::cos(a) * d, std::sin(a) * d, 0.2 + 0.06 * noise(k, 6, seed),
                   0.3 + noise(k, 8, seed) * kPi, chiliFlakeColour(k, seed));
    }
}

} // namespace art
