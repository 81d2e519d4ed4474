#include "pizzas.h"

#include "objects.h"
#include "toppings.h"

#include <cmath>
#include <utility>
#include <vector>

namespace art {

using namespace gen;

namespace {

constexpr double kPi = 3.14159265358979323846;

const PizzaLook kLooks[kPizzaCount] = {
    {"Sunny Round",
     BaseShape::Round,
     palette::sauce,
     palette::cheese,
     {Topping::Pepperoni, Topping::Basil, Topping::Olive}},
    {"Sweetheart",
     BaseShape::Heart,
     palette::tomato,
     palette::cheeseMelt,
     {Topping::TomatoSlice, Topping::Basil, Topping::Olive}},
    {"Starry Corn",
     BaseShape::Star,
     palette::sauce,
     palette::cheese,
     {Topping::Corn, Topping::GreenPepper, Topping::Pepperoni}},
    {"Garden Square",
     BaseShape::Square,
     mix(palette::leaf, palette::leafDark, 0.3),
     palette::cheeseMelt,
     {Topping::GreenPepper, Topping::Mushroom, Topping::TomatoSlice}},
    {"Flower Patch",
     BaseShape::Flower,
     palette::tomato,
     palette::cheese,
     {Topping::Mushroom, Topping::Corn, Topping::Basil}},
    {"Happy Fish",
     BaseShape::Fish,
     mix(palette::sauce, palette::orange, 0.5),
     palette::cheeseMelt,
     {Topping::Olive, Topping::Onion, Topping::Corn}},
    {"Zoom Car",
     BaseShape::Car,
     palette::sauce,
     palette::cheese,
     {Topping::Pepperoni, Topping::Onion, Topping::Olive}},
};

// The shapes in a unit frame: centred on the origin, inside the circle of radius 0.5 (the rolled
// round), y down.

void heartPath(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.23);
    cairo_curve_to(cr, 0.1, -0.42, 0.44, -0.42, 0.45, -0.14);
    cairo_curve_to(cr, 0.46, 0.1, 0.21, 0.27, 0.03, 0.43);
    cairo_curve_to(cr, 0.01, 0.45, -0.01, 0.45, -0.03, 0.43);
    cairo_curve_to(cr, -0.21, 0.27, -0.46, 0.1, -0.45, -0.14);
    cairo_curve_to(cr, -0.44, -0.42, -0.1, -0.42, 0, -0.23);
    cairo_close_path(cr);
}

// A chunky five-pointed star whose tips and dents are slightly rounded, so the dough looks pressed
// out rather than sliced.
void starShapePath(cairo_t* cr) {
    constexpr double outer = 0.47, inner = 0.25, round = 0.05;
    Point pts[10];
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? inner : outer;
        pts[i] = {std::cos(a) * r, std::sin(a) * r + 0.03};
    }
    for (int i = 0; i < 10; ++i) {
        const Point p = pts[i], a = pts[(i + 9) % 10], b = pts[(i + 1) % 10];
        const double la = std::hypot(a.x - p.x, a.y - p.y), lb = std::hypot(b.x - p.x, b.y - p.y);
        const Point in{p.x + (a.x - p.x) * round / la, p.y + (a.y - p.y) * round / la};
        const Point out{p.x + (b.x - p.x) * round / lb, p.y + (b.y - p.y) * round / lb};
        if (i == 0)
            cairo_move_to(cr, in.x, in.y);
        else
            cairo_line_to(cr, in.x, in.y);
        cairo_curve_to(cr, p.x, p.y, p.x, p.y, out.x, out.y);
    }
    cairo_close_path(cr);
}

void squarePath(cairo_t* cr) {
    roundedRectPath(cr, -0.38, -0.38, 0.76, 0.76, 0.14);
}

// Six round petals: each petal's outer arc runs between the points where it meets its neighbours.
void flowerPath(cairo_t* cr) {
    constexpr int petals = 6;
    constexpr double d = 0.3, p = 0.19;
    const double half = kPi / petals;
    // Distance from the centre to where two neighbouring petals cross, on the ray between them.
    const double t = d * std::cos(half) + std::sqrt(p * p - d * d * std::sin(half) * std::sin(half));
    for (int i = 0; i < petals; ++i) {
        const double a = i * 2 * half;
        const double cx = std::cos(a) * d, cy = std::sin(a) * d;
        const double from = std::atan2(std::sin(a - half) * t - cy, std::cos(a - half) * t - cx);
        const double to = std::atan2(std::sin(a + half) * t - cy, std::cos(a + half) * t - cx);
        cairo_arc(cr, cx, cy, p, from, to);
    }
    cairo_close_path(cr);
}

// A fish swimming left: round body, a forked tail on the right.
void fishPath(cairo_t* cr) {
    cairo_move_to(cr, -0.47, 0.02);
    cairo_curve_to(cr, -0.42, -0.24, -0.08, -0.36, 0.16, -0.1);
    cairo_curve_to(cr, 0.24, -0.16, 0.34, -0.24, 0.42, -0.24);
    cairo_curve_to(cr, 0.455, -0.23, 0.46, -0.18, 0.44, -0.14);
    cairo_curve_to(cr, 0.4, -0.06, 0.36, -0.02, 0.36, 0.0);
    cairo_curve_to(cr, 0.36, 0.02, 0.4, 0.06, 0.44, 0.14);
    cairo_curve_to(cr, 0.46, 0.18, 0.455, 0.23, 0.42, 0.24);
    cairo_curve_to(cr, 0.34, 0.24, 0.24, 0.16, 0.16, 0.1);
    cairo_curve_to(cr, -0.08, 0.34, -0.4, 0.26, -0.47, 0.02);
    cairo_close_path(cr);
}

// A little car seen from the side: body, a cabin with a sloped windscreen, two round wheels below.
void carPath(cairo_t* cr) {
    constexpr double left = -0.47, right = 0.47, top = -0.06, bottom = 0.17, r = 0.07;
    constexpr double roof = -0.33, rc = 0.06, wheel = 0.14, wheelX = 0.26;
    cairo_move_to(cr, left, top + r);
    cairo_arc(cr, left + r, top + r, r, kPi, 1.5 * kPi);
    cairo_line_to(cr, -0.3, top);
    cairo_line_to(cr, -0.3, roof + rc);
    cairo_arc(cr, -0.3 + rc, roof + rc, rc, kPi, 1.5 * kPi);
    cairo_line_to(cr, 0.06, roof);
    cairo_curve_to(cr, 0.12, roof, 0.14, roof + 0.02, 0.17, roof + 0.06);
    cairo_line_to(cr, 0.3, top);
    cairo_line_to(cr, right - r, top);
    cairo_arc(cr, right - r, top + r, r, 1.5 * kPi, 2 * kPi);
    cairo_line_to(cr, right, bottom - r);
    cairo_arc(cr, right - r, bottom - r, r, 0, 0.5 * kPi);
    cairo_line_to(cr, wheelX + wheel, bottom);
    cairo_arc(cr, wheelX, bottom, wheel, 0, kPi);
    cairo_line_to(cr, -wheelX + wheel, bottom);
    cairo_arc(cr, -wheelX, bottom, wheel, 0, kPi);
    cairo_line_to(cr, left + r, bottom);
    cairo_arc(cr, left + r, bottom - r, r, 0.5 * kPi, kPi);
    cairo_close_path(cr);
}

void unitShapePath(cairo_t* cr, BaseShape shape) {
    cairo_new_sub_path(cr);
    switch (shape) {
    case BaseShape::Round:
        cairo_arc(cr, 0, 0, 0.5, 0, 2 * kPi);
        cairo_close_path(cr);
        break;
    case BaseShape::Heart:
        heartPath(cr);
        break;
    case BaseShape::Star:
        starShapePath(cr);
        break;
    case BaseShape::Square:
        squarePath(cr);
        break;
    case BaseShape::Flower:
        flowerPath(cr);
        break;
    case BaseShape::Fish:
        fishPath(cr);
        break;
    case BaseShape::Car:
        carPath(cr);
        break;
    }
}

// Cairo keeps a path in device space, so the unit frame can be dropped once the path is built.
void shapePathScaled(cairo_t* cr, int n, double cx, double cy, double box) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, box, box);
    unitShapePath(cr, pizzaLook(n).shape);
}

// Rolled dough over the whole of the current clip: flour dust and the pale streaks of the pin, the
// same for every shape so that a cut shape shows the very dough it was cut from.
void doughSurface(cairo_t* cr, double cx, double cy, double box) {
    for (unsigned i = 0; i < 70; ++i) {
        const double x = cx + (noise(i, 1, 61) - 0.5) * box, y = cy + (noise(i, 2, 61) - 0.5) * box;
        circlePath(cr, x, y, box * (0.004 + 0.006 * noise(i, 3, 61)));
        setColor(cr, withAlpha(palette::flour, 0.75));
        cairo_fill(cr);
    }
    for (int k = 0; k < 4; ++k) {
        const double y = cy + (k - 1.5) * box * 0.2;
        line(cr, cx - box * 0.32, y, cx + box * 0.32, y + box * 0.02, box * 0.035,
             withAlpha(palette::white, 0.18));
    }
}

void paintDough(cairo_t* cr, double cx, double cy, double box) {
    cairo_path_t* path = cairo_copy_path(cr);
    {
        Saved s(cr);
        cairo_clip_preserve(cr);
        fillShaded(cr, palette::dough, 0, 0.16);
        doughSurface(cr, cx, cy, box);
        highlight(cr, cx - box * 0.2, cy - box * 0.22, box * 0.14, box * 0.05, 0.45);
        cairo_append_path(cr, path);
        innerShade(cr, box * 0.02, 0.12);
    }
    cairo_append_path(cr, path);
    outline(cr, outlineFor(box));
    cairo_path_destroy(path);
}

} // namespace

const PizzaLook& pizzaLook(int n) {
    return kLooks[(n >= 1 && n <= kPizzaCount ? n : 1) - 1];
}

void pizzaShapePath(cairo_t* cr, int n, double cx, double cy, double box) {
    cairo_new_path(cr);
    shapePathScaled(cr, n, cx, cy, box);
}

void rolledRound(cairo_t* cr, double cx, double cy, double box) {
    cairo_new_path(cr);
    circlePath(cr, cx, cy, box / 2 - outlineFor(box) / 2);
    paintDough(cr, cx, cy, box);
}

void doughStep(cairo_t* cr, int step, double cx, double cy, double box) {
    if (step >= kRollSteps) {
        rolledRound(cr, cx, cy, box);
        return;
    }
    // The ball spreads, a little wider than tall under the pin, until it is round.
    const double t = (step - 1) / static_cast<double>(kRollSteps - 1);
    const double r = box * (0.3 + 0.2 * t) - outlineFor(box) / 2;
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, r * (1 + 0.04 * (1 - t)), r * (1 - 0.04 * (1 - t)));
    if (step == 1) {
        // A round ball: deep shading and a bright gloss.
        fillShaded(cr, palette::dough, outlineFor(box), 0.35);
        circlePath(cr, cx + r * 0.1, cy + r * 0.1, r * 0.86);
        innerShade(cr, r * 0.16, 0.16);
        highlight(cr, cx - r * 0.35, cy - r * 0.4, r * 0.4, r * 0.22, 0.6);
        return;
    }
    paintDough(cr, cx, cy, r * 2);
}

void pizzaCutBase(cairo_t* cr, int n, double cx, double cy, double box) {
    if (pizzaLook(n).shape == BaseShape::Round) {
        rolledRound(cr, cx, cy, box);
        return;
    }
    // The outline sits inside the box, as the round's does.
    pizzaShapePath(cr, n, cx, cy, box - outlineFor(box));
    paintDough(cr, cx, cy, box);
}

void topping(cairo_t* cr, Topping t, double cx, double cy, double size, double angle) {
    switch (t) {
    case Topping::Pepperoni:
        pepperoni(cr, cx, cy, size);
        break;
    case Topping::TomatoSlice:
        toppingTomatoSlice(cr, cx, cy, size, palette::tomato);
        break;
    case Topping::Basil:
        basilLeaf(cr, cx, cy, size, angle);
        break;
    case Topping::Olive:
        olive(cr, cx, cy, size * 0.55);
        break;
    case Topping::Mushroom:
        mushroom(cr, cx, cy, size * 0.8);
        break;
    case Topping::Corn:
        for (int k = 0; k < 3; ++k) {
            const double a = angle + k * 2 * kPi / 3;
            ellipsePath(cr, cx + std::cos(a) * size * 0.2, cy + std::sin(a) * size * 0.2, size * 0.16,
                        size * 0.13);
            fillShaded(cr, palette::corn, outlineFor(size) * 0.6, 0.25);
        }
        break;
    case Topping::GreenPepper:
    case Topping::Onion: {
        const Color c = t == Topping::Onion ? palette::onion : palette::pepperGreen;
        Saved s(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        ellipsePath(cr, 0, 0, size * 0.42, size * 0.36);
        ellipsePath(cr, 0, 0, size * 0.28, size * 0.23);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillShaded(cr, c, outlineFor(size) * 0.7, 0.2);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        break;
    }
    }
}

void pizzaPicture(cairo_t* cr, int n, double cx, double cy, double box) {
    const PizzaLook& look = pizzaLook(n);
    const double lw = outlineFor(box), crust = box * 0.055, sauce = box * 0.03;
    pizzaShapePath(cr, n, cx, cy, box - lw);
    cairo_path_t* shape = cairo_copy_path(cr);
    {
        // Bands of even width along the edge, whatever the shape: crust, then sauce, then cheese.
        Saved s(cr);
        cairo_clip(cr);
        cairo_append_path(cr, shape);
        fillRadial(cr, lighter(look.cheese, 0.35), look.cheese, 0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        const std::pair<double, Color> bands[] = {
            {crust + sauce, look.sauce}, {crust + lw * 0.3, currentOutline()}, {crust, palette::crust}};
        for (const auto& [width, colour] : bands) {
            cairo_append_path(cr, shape);
            cairo_set_line_width(cr, 2 * width);
            setColor(cr, colour);
            cairo_stroke(cr);
        }
        highlight(cr, cx - box * 0.2, cy - box * 0.24, box * 0.14, box * 0.045, 0.4);
    }
    cairo_append_path(cr, shape);
    outline(cr, lw);

    // Toppings on a loose grid, kept to the cheese, the first kind twice as often as the others. A
    // narrow shape (a star's arms, a fish, a car) gets a finer grid of smaller pieces, so that every
    // pizza looks as well topped as the round one.
    struct Spot {
        double x, y, angle;
        int kind;
    };
    constexpr std::size_t kEnoughSpots = 16;
    const Point eye{cx - box * 0.28, cy - box * 0.05}; // the fish looks out of an olive
    cairo_append_path(cr, shape);
    std::vector<Spot> spots;
    double step = box * 0.14;
    for (int finer = 0; finer < 4 && spots.size() < kEnoughSpots; ++finer, step *= 0.85) {
        spots.clear();
        // A piece (about step across) may lie on the sauce but not on the crust.
        cairo_set_line_width(cr, 2 * (crust + step * 0.45));
        unsigned index = 0;
        // Centred on the pizza, so that a symmetric shape is topped symmetrically.
        const int reach = static_cast<int>(box / 2 / step);
        for (int gy = -reach; gy <= reach; ++gy)
            for (int gx = -reach; gx <= reach; ++gx, ++index) {
                const double x = cx + gx * step + (noise(index, 1, n) - 0.5) * step * 0.4;
                const double y = cy + gy * step + (noise(index, 2, n) - 0.5) * step * 0.4;
                const bool onEye =
                    look.shape == BaseShape::Fish && std::hypot(x - eye.x, y - eye.y) < box * 0.12;
                if (cairo_in_fill(cr, x, y) && !cairo_in_stroke(cr, x, y) && !onEye)
                    spots.push_back({x, y, noise(index, 3, n) * 2 * kPi,
                                     index % 4 == 1   ? 1
                                     : index % 4 == 3 ? 2
                                                      : 0});
            }
    }
    step /= 0.85; // the grid the spots were found on
    cairo_new_path(cr);
    cairo_path_destroy(shape);
    for (const Spot& sp : spots)
        topping(cr, look.toppings[sp.kind], sp.x, sp.y, step, sp.angle);
    if (look.shape == BaseShape::Fish)
        olive(cr, eye.x, eye.y, box * 0.12);
}

} // namespace art
