// Decorating: the kitchen table, the ten decoration buttons, each pizza ready for toppings, and the
// decoration layers of every pizza, kind and variant (see stage7_layers.h for how they line up).
//
// The 7 x 10 x 6 layers come from one table: each topping kind has one piece drawing and six looks,
// and a look is a placement pattern (scatter, edge ring, rings, grid, smile, cluster, spiral) with a
// piece size, an amount and a colour. The patterns work on the pizza's own outline, so every look
// fits every shape.

#include "ingredients.h"
#include "kitchen.h"
#include "objects.h"
#include "registry.h"
#include "stage3_shapes.h"
#include "stage7_layers.h"
#include "toppings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace gen;
using art::kLayerSize;
constexpr double kPi = 3.14159265358979323846;
constexpr double kCentre = kLayerSize / 2.0;
constexpr double kBox = art::kPizzaBox;

// ---------------------------------------------------------------- the area toppings may cover

struct Spot {
    double x, y, angle;
    unsigned index;
};

using Polygons = std::vector<std::vector<Point>>;

/// Pizza n's outline fitting a box x box square, as polygons in layer pixels.
Polygons outlineOf(int pizza, double box) {
    Polygons polygons;
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    art::pizzaShapePath(cr, pizza, kCentre, kCentre, box);
    cairo_path_t* path = cairo_copy_path_flat(cr);
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t& d = path->data[i];
        if (d.header.type == CAIRO_PATH_MOVE_TO) {
            polygons.emplace_back();
        }
        if ((d.header.type == CAIRO_PATH_MOVE_TO || d.header.type == CAIRO_PATH_LINE_TO) &&
            !polygons.empty()) {
            polygons.back().push_back({path->data[i + 1].point.x, path->data[i + 1].point.y});
        }
    }
    cairo_path_destroy(path);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    std::erase_if(polygons, [](const auto& p) { return p.size() < 3; });
    return polygons;
}

/// How far a piece keeps from the pizza's own edge: its dark outline and a little cheese.
const double kEdgeClearance = outlineFor(kBox) + 3;

/// Pizza n's outline shrunk to kToppingInset, as polygons in layer pixels, with point tests. Shrinking
/// about the centre leaves little room along edges that run away from it (a fish's tail, a car's
/// wheels), so a piece also keeps kEdgeClearance from the pizza's own outline.
class ToppingArea {
public:
    explicit ToppingArea(int pizza)
        : m_polygons(outlineOf(pizza, kBox * art::kToppingInset)), m_edge(outlineOf(pizza, kBox)) {
        // The middle is the inside point farthest from the edge (a fish's body, a heart's upper
        // half): a coarse search over the box, then a fine one round the best point.
        m_middle = {kCentre, kCentre};
        m_inner = contains(kCentre, kCentre) ? edgeDistance(m_middle) : 0;
        for (const double step : {10.0, 2.0}) {
            const Point around = m_middle;
            const double reach = step == 10.0 ? kBox / 2 : 10.0;
            for (double y = around.y - reach; y <= around.y + reach; y += step) {
                for (double x = around.x - reach; x <= around.x + reach; x += step) {
                    if (const double d = contains(x, y) ? edgeDistance({x, y}) : 0; d > m_inner) {
                        m_inner = d;
                        m_middle = {x, y};
                    }
                }
            }
        }
    }

    /// Whether a piece of radius r at (x, y) lies wholly inside.
    bool fits(double x, double y, double r) const {
        if (!contains(x, y) || edgeDistance(m_edge, {x, y}) < r + kEdgeClearance) {
            return false;
        }
        for (int k = 0; k < 8; ++k) {
            if (!contains(x + r * std::cos(k * kPi / 4), y + r * std::sin(k * kPi / 4))) {
                return false;
            }
        }
        return true;
    }
    /// How far (x, y) lies inside the area's edge; 0 outside.
    double room(double x, double y) const { return contains(x, y) ? edgeDistance({x, y}) : 0; }
    /// The centre of the largest circle that fits, and its radius.
    Point middle() const { return m_middle; }
    double inner() const { return m_inner; }
    /// Points every `spacing` pixels along the outline, pulled in towards the centre by `pull` pixels.
    std::vector<Point> ring(double pull, double spacing) const {
        std::vector<Point> points;
        if (m_polygons.empty()) {
            return points;
        }
        const auto& outline =
            *std::max_element(m_polygons.begin(), m_polygons.end(),
                              [](const auto& a, const auto& b) { return a.size() < b.size(); });
        std::vector<Point> pulled;
        for (Point p : outline) {
            const double dx = p.x - kCentre, dy = p.y - kCentre, d = std::hypot(dx, dy);
            const double f = d > pull ? (d - pull) / d : 0;
            pulled.push_back({kCentre + dx * f, kCentre + dy * f});
        }
        double length = 0;
        for (std::size_t i = 0; i < pulled.size(); ++i) {
            length += distance(pulled[i], pulled[(i + 1) % pulled.size()]);
        }
        const int count = std::max(3, static_cast<int>(std::lround(length / spacing)));
        const double step = length / count;
        double along = 0, next = step / 2;
        for (std::size_t i = 0; i < pulled.size() && static_cast<int>(points.size()) < count; ++i) {
            const Point a = pulled[i], b = pulled[(i + 1) % pulled.size()];
            const double seg = distance(a, b);
            while (seg > 0 && next <= along + seg && static_cast<int>(points.size()) < count) {
                const double t = (next - along) / seg;
                points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
                next += step;
            }
            along += seg;
        }
        return points;
    }

private:
    static double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
    double edgeDistance(Point p) const { return edgeDistance(m_polygons, p); }
    static double edgeDistance(const Polygons& polygons, Point p) {
        double nearest = 1e9;
        for (const auto& polygon : polygons) {
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                nearest =
                    std::min(nearest, distanceToSegment(p, polygon[i], polygon[(i + 1) % polygon.size()]));
            }
        }
        return nearest;
    }
    static double distanceToSegment(Point p, Point a, Point b) {
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
        return distance(p, {a.x + dx * t, a.y + dy * t});
    }
    // Even-odd over every polygon, so a shape with a hole keeps it.
    bool contains(double x, double y) const {
        bool in = false;
        for (const auto& polygon : m_polygons) {
            for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
                const Point a = polygon[i], b = polygon[j];
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
                    in = !in;
                }
            }
        }
        return in;
    }

    Polygons m_polygons;
    Polygons m_edge; ///< the pizza's own outline
    Point m_middle;
    double m_inner = 0;
};

// ---------------------------------------------------------------- placement patterns

enum class Pattern { Scatter, Edge, Rings, Grid, Smile, Cluster, Spiral };

struct Look {
    Pattern pattern;
    double size; ///< piece size as a share of the pizza's box
    int amount;  ///< pieces for Scatter; rings for Cluster; otherwise unused
    int tint;    ///< colour or form of the piece, per kind
};

/// The middle of the places where the scenes show kind k's layer on its pizza (layer pixels).
Point middlePlace(int kind) {
    Point m{0, 0};
    for (const art::LayerShift& s : art::kToppingShifts[kind - 2]) {
        m.x += s.x / art::kScenePlaces;
        m.y += s.y / art::kScenePlaces;
    }
    return m;
}

/// Lays a pattern out on the pizza and keeps the pieces that fit at every place where the scenes
/// show this kind's layer: a pattern point q (pizza pixels, the layer at the middle of its places)
/// becomes the spot q - middle in the layer, and must fit at q + (place - middle) for each place.
class Placer {
public:
    Placer(const ToppingArea& area, int kind, double size, unsigned seed)
        : m_area(area), m_shifts(art::kToppingShifts[kind - 2]), m_middle(middlePlace(kind)), m_size(size),
          m_seed(seed) {}

    void scatter(int amount, double gap) {
        // Each piece goes to the best of many random places: the one farthest from the pieces
        // already there and from the edge, so that a few pieces spread over the whole pizza
        // instead of bunching where chance put them.
        constexpr int kTries = 40;
        const double span = kBox * art::kToppingInset;
        unsigned draw = 0;
        while (static_cast<int>(m_spots.size()) < amount) {
            double best = -1;
            Point at;
            for (int k = 0; k < kTries; ++k, ++draw) {
                const double x = kCentre + (noise(draw, 11, m_seed) - 0.5) * span;
                const double y = kCentre + (noise(draw, 12, m_seed) - 0.5) * span;
                if (!fitsEverywhere(x, y)) {
                    continue;
                }
                double nearest = 1e9;
                for (const Spot& s : m_spots) {
                    nearest = std::min(nearest, std::hypot(s.x + m_middle.x - x, s.y + m_middle.y - y));
                }
                if (const double score = std::min(nearest, 2 * m_area.room(x, y));
                    nearest >= gap && score > best) {
                    best = score;
                    at = {x, y};
                }
            }
            if (best < 0) {
                return; // no room left
            }
            add(at.x, at.y);
        }
    }
    void edge(double pull) {
        // Pulled in further by how far the places lie from their middle, so the ring fits at each.
        double slack = 0;
        for (const art::LayerShift& s : m_shifts) {
            slack = std::max(slack, std::hypot(s.x - m_middle.x, s.y - m_middle.y));
        }
        for (Point p : m_area.ring(pull + slack, m_size * 1.15)) {
            add(p.x, p.y);
        }
    }
    void circle(double radius, double spacing) {
        const int count = std::max(1, static_cast<int>(std::lround(2 * kPi * radius / spacing)));
        const double turn = noise(0, 13, m_seed) * kPi;
        const Point m = m_area.middle();
        for (int k = 0; k < count; ++k) {
            const double a = turn + k * 2 * kPi / count;
            add(m.x + std::cos(a) * radius, m.y + std::sin(a) * radius);
        }
    }
    void grid(double spacing) {
        const int n = static_cast<int>(kBox / spacing) + 1;
        for (int row = -n; row <= n; ++row) {
            for (int col = -n; col <= n; ++col) {
                const double x = kCentre + (col + (row % 2 ? 0.5 : 0)) * spacing;
                add(x, kCentre + row * spacing * 0.866);
            }
        }
    }
    void smile() {
        const double r = m_area.inner();
        const Point m = m_area.middle();
        add(m.x - 0.38 * r, m.y - 0.3 * r);
        add(m.x + 0.38 * r, m.y - 0.3 * r);
        const double mouth = 0.55 * r;
        const int count = std::max(3, static_cast<int>(mouth * 2.2 / (m_size * 1.05)));
        for (int k = 0; k < count; ++k) {
            const double a = 0.5 + (kPi - 1.0) * k / (count - 1);
            add(m.x + std::cos(a) * mouth, m.y + std::sin(a) * mouth);
        }
    }
    void spiral() {
        const Point m = m_area.middle();
        const double step = m_size * 1.2; // between the arms
        for (double along = m_size * 0.3, theta = 0.8; theta < 60;
             theta += m_size * 1.1 / std::max(along, 1.0)) {
            along = step * theta / (2 * kPi);
            if (along > m_area.inner() * 1.3) {
                break;
            }
            add(m.x + std::cos(theta) * along, m.y + std::sin(theta) * along);
        }
    }

    const std::vector<Spot>& spots() const { return m_spots; }

private:
    /// Whether a piece at pattern point (x, y) lies on the pizza at every place the layer shows.
    bool fitsEverywhere(double x, double y) const {
        for (const art::LayerShift& s : m_shifts) {
            if (!m_area.fits(x + s.x - m_middle.x, y + s.y - m_middle.y, m_size * 0.45)) {
                return false;
            }
        }
        return true;
    }
    void add(double x, double y) {
        if (!fitsEverywhere(x, y)) {
            return;
        }
        const auto index = static_cast<unsigned>(m_spots.size());
        m_spots.push_back({x - m_middle.x, y - m_middle.y, noise(index, 14, m_seed) * 2 * kPi, index});
    }

    const ToppingArea& m_area;
    const art::LayerShift (&m_shifts)[art::kScenePlaces];
    Point m_middle;
    double m_size;
    unsigned m_seed;
    std::vector<Spot> m_spots;
};

std::vector<Spot> place(const ToppingArea& area, int kind, const Look& look, double size, unsigned seed) {
    Placer placer(area, kind, size, seed);
    switch (look.pattern) {
    case Pattern::Scatter:
        // Pinches of flakes may crowd a little: no piece of them stands out as a thing of its own.
        placer.scatter(look.amount, size * (look.amount > 16 ? 0.75 : kind == 9 ? 0.85 : 1.1));
        break;
    case Pattern::Edge:
        placer.edge(size * 0.55);
        break;
    case Pattern::Rings:
        placer.edge(size * 0.55);
        placer.circle(area.inner() * 0.42, size * 1.2);
        placer.circle(0, size);
        break;
    case Pattern::Grid:
        placer.grid(size * 1.45);
        break;
    case Pattern::Smile:
        placer.smile();
        break;
    case Pattern::Cluster:
        placer.circle(0, size);
        for (int ring = 1; ring < look.amount; ++ring) {
            placer.circle(ring * size * 1.05, size * 1.1);
        }
        break;
    case Pattern::Spiral:
        placer.spiral();
        break;
    }
    return placer.spots();
}

// ---------------------------------------------------------------- the toppings, kinds 2..9

const Color kOrangeTomato = mix(palette::tomato, palette::orange, 0.6);
const Color kLimeGreen = mix(palette::leaf, palette::pepperYellow, 0.2);
const Color kPinkOnion = mix(palette::onion, palette::pink, 0.45);
// Cheese colours that each stand out from the pizza's own melted cheese.
const Color kCheeses[] = {mix(palette::white, palette::cheeseMelt, 0.3),
                          mix(palette::spiceOrange, palette::orange, 0.7),
                          mix(palette::cheese, palette::yolk, 0.7), lighter(palette::cheeseMelt, 0.35)};

void piece(cairo_t* cr, int kind, int tint, const Spot& s, double size, unsigned seed) {
    const unsigned pieceSeed = seed * 131 + s.index;
    const bool alternate = s.index % 2 == 1;
    switch (kind) {
    case 2:
        art::toppingTomatoSlice(cr, s.x, s.y, size,
                                tint == 1 || (tint == 2 && alternate) ? kOrangeTomato : palette::tomato);
        break;
    case 3:
        art::toppingChiliRing(cr, s.x, s.y, size, tint == 1 ? palette::red : palette::chili);
        break;
    case 4:
        art::toppingChiliRing(cr, s.x, s.y, size, tint == 1 ? kLimeGreen : palette::pepperGreen);
        break;
    case 5:
        art::toppingOnionRing(cr, s.x, s.y, size * (tint == 2 ? 0.85 : 1), s.angle,
                              tint == 1 ? kPinkOnion : palette::onion, 2 * kPi);
        break;
    case 6:
        art::toppingCheese(cr, s.x, s.y, size, kCheeses[tint % 4], pieceSeed);
        break;
    case 7:
        if (tint == 1) {
            art::toppingFriedEgg(cr, s.x, s.y, size, pieceSeed);
        } else {
            art::toppingEggSlice(cr, s.x, s.y, size, s.angle);
        }
        break;
    case 8:
        if (tint == 1) {
            art::toppingOregano(cr, s.x, s.y, size, s.angle);
        } else {
            basilLeaf(cr, s.x, s.y, size, s.angle);
        }
        break;
    case 9:
        art::toppingChiliFlakes(cr, s.x, s.y, size, tint, pieceSeed);
        break;
    default:
        break;
    }
}

using P = Pattern;
// Six looks per kind, in tap order; neighbours differ in pattern and mostly in amount or colour too.
constexpr Look kLooks[8][art::kDecorationVariants] = {
    // 2 tomato slices: red, orange, or both
    {{P::Scatter, 0.16, 5, 0},
     {P::Edge, 0.14, 0, 0},
     {P::Cluster, 0.13, 2, 1},
     {P::Grid, 0.11, 0, 2},
     {P::Smile, 0.1, 0, 0},
     {P::Rings, 0.12, 0, 2}},
    // 3 red chili rings: big enough to show the ring and its seeds
    {{P::Scatter, 0.12, 8, 0},
     {P::Edge, 0.1, 0, 1},
     {P::Scatter, 0.09, 18, 0},
     {P::Spiral, 0.095, 0, 0},
     {P::Smile, 0.1, 0, 1},
     {P::Grid, 0.1, 0, 0}},
    // 4 green chili rings
    {{P::Edge, 0.1, 0, 0},
     {P::Scatter, 0.12, 7, 1},
     {P::Cluster, 0.1, 3, 0},
     {P::Grid, 0.1, 0, 1},
     {P::Rings, 0.1, 0, 0},
     {P::Scatter, 0.09, 18, 1}},
    // 5 onion rings: red, white, or half rings
    {{P::Scatter, 0.13, 5, 0},
     {P::Edge, 0.11, 0, 1},
     {P::Rings, 0.1, 0, 0},
     {P::Grid, 0.1, 0, 2},
     {P::Cluster, 0.1, 2, 1},
     {P::Scatter, 0.08, 20, 2}},
    // 6 grated cheese: mozzarella white, cheddar orange, deep yellow, pale yellow
    {{P::Scatter, 0.14, 9, 0},
     {P::Scatter, 0.12, 22, 1},
     {P::Edge, 0.12, 0, 2},
     {P::Scatter, 0.11, 28, 0},
     {P::Grid, 0.12, 0, 3},
     {P::Cluster, 0.12, 3, 1}},
    // 7 egg: slices, or one big fried egg
    {{P::Scatter, 0.14, 4, 0},
     {P::Edge, 0.12, 0, 0},
     {P::Cluster, 0.42, 1, 1},
     {P::Grid, 0.1, 0, 0},
     {P::Smile, 0.1, 0, 0},
     {P::Rings, 0.1, 0, 0}},
    // 8 herbs: basil leaves or oregano sprigs
    {{P::Scatter, 0.13, 6, 0},
     {P::Edge, 0.11, 0, 0},
     {P::Scatter, 0.08, 24, 1},
     {P::Cluster, 0.1, 2, 0},
     {P::Spiral, 0.07, 0, 1},
     {P::Grid, 0.09, 0, 0}},
    // 9 red chili flakes, as the spice button's shaker holds them: loose scatters of pinches over
    // the whole pizza, each look its own spread and pinch (a grid, a frame or a face of specks read
    // as a pattern of dirt)
    {{P::Scatter, 0.13, 12, 3},
     {P::Scatter, 0.11, 16, 2},
     {P::Scatter, 0.14, 10, 4},
     {P::Scatter, 0.12, 14, 3},
     {P::Scatter, 0.1, 18, 2},
     {P::Scatter, 0.13, 13, 4}},
};

void drawToppings(cairo_t* cr, int pizza, int kind, int variant) {
    const Look& look = kLooks[kind - 2][variant - 1];
    const ToppingArea area(pizza);
    double size = look.size * kBox;
    const bool single = look.pattern == Pattern::Cluster && look.amount == 1;
    if (single) {
        size = std::min(size, area.inner() * 1.9); // one big piece, as big as the shape's middle allows
    } else if (look.pattern == Pattern::Smile) {
        size = std::min(size, area.inner() * 0.32); // a face that fits the middle
    }
    const unsigned seed = static_cast<unsigned>(pizza * 100 + kind * 10 + variant);
    // Every look must show on every shape: on a narrow one a scatter of big pieces may take smaller
    // pieces, and a look that still finds too little room fails the build.
    const std::size_t enough = single ? 1 : 3;
    std::vector<Spot> spots = place(area, kind, look, size, seed);
    for (int smaller = 0; smaller < 3 && spots.size() < enough && look.pattern == Pattern::Scatter;
         ++smaller) {
        size *= 0.85;
        spots = place(area, kind, look, size, seed);
    }
    if (spots.size() < enough) {
        throw std::runtime_error("too few toppings fit this pizza");
    }
    // Nothing beyond the pizza's edge where the layer shows at the middle of its places.
    const Point middle = middlePlace(kind);
    Saved s(cr);
    art::pizzaShapePath(cr, pizza, kCentre - middle.x, kCentre - middle.y, kBox);
    cairo_clip(cr);
    for (const Spot& spot : spots) {
        piece(cr, kind, look.tint, spot, size, seed);
    }
}

// ---------------------------------------------------------------- the pizza, ready for toppings

void drawPizzaDeco(cairo_t* cr, int pizza) {
    art::pizzaCutBase(cr, pizza, kCentre, kCentre, kBox);
    Saved s(cr);
    const double lw = outlineFor(kBox), crust = kBox * 0.05, sauce = kBox * 0.036;
    art::pizzaShapePath(cr, pizza, kCentre, kCentre, kBox - lw);
    cairo_path_t* shape = cairo_copy_path(cr);
    cairo_clip(cr);
    // Bands of even width along the cut edge, whatever the shape (a shape scaled about its box's
    // centre would leave a crust thick on one side and thin on the other): the dough shows as the
    // crust, then a rim of sauce, then the cheese.
    cairo_push_group(cr);
    cairo_append_path(cr, shape);
    fillRadial(cr, palette::cheeseMelt, palette::cheese, 0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_append_path(cr, shape);
    cairo_set_line_width(cr, 2 * (crust + sauce));
    setColor(cr, palette::sauce);
    cairo_stroke(cr);
    cairo_append_path(cr, shape);
    cairo_set_line_width(cr, 2 * crust + lw);
    setColor(cr, withAlpha(palette::outline, 0.55));
    cairo_stroke(cr);
    cairo_append_path(cr, shape);
    cairo_set_line_width(cr, 2 * crust);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_path_destroy(shape);
    // Melted spots and a little sauce showing through the cheese.
    const ToppingArea area(pizza);
    for (unsigned i = 0; i < 40; ++i) {
        const double x = kCentre + (noise(i, 21, pizza) - 0.5) * kBox * 0.8;
        const double y = kCentre + (noise(i, 22, pizza) - 0.5) * kBox * 0.8;
        if (!area.fits(x, y, kBox * 0.03)) {
            continue;
        }
        const bool sauceSpot = i % 5 == 0;
        ellipsePath(cr, x, y, kBox * (sauceSpot ? 0.018 : 0.03), kBox * (sauceSpot ? 0.014 : 0.018));
        setColor(cr, sauceSpot ? withAlpha(palette::sauce, 0.7) : withAlpha(palette::white, 0.35));
        cairo_fill(cr);
    }
    highlight(cr, kCentre - kBox * 0.18, kCentre - kBox * 0.22, kBox * 0.12, kBox * 0.04, 0.45);
}

// ---------------------------------------------------------------- kind 1, the table cloth

void clothPattern(cairo_t* cr, int variant, double w, double h) {
    struct Cloth {
        Color base, print;
        int kind; // 0 gingham, 1 stripes, 2 dots, 3 hearts, 4 stars
    };
    static constexpr Cloth cloths[art::kDecorationVariants] = {
        {palette::white, palette::red, 0},    {palette::white, palette::blue, 0},
        {palette::bgMint, palette::green, 1}, {palette::yellow, palette::white, 2},
        {palette::pink, palette::white, 3},   {palette::teal, palette::white, 4},
    };
    const Cloth& c = cloths[variant - 1];
    setColor(cr, c.base);
    cairo_paint(cr);
    const double cell = 40;
    switch (c.kind) {
    case 0:
        for (double x = 0; x < w; x += cell * 2) {
            cairo_rectangle(cr, x, 0, cell, h);
        }
        setColor(cr, withAlpha(c.print, 0.5));
        cairo_fill(cr);
        for (double y = 0; y < h; y += cell * 2) {
            cairo_rectangle(cr, 0, y, w, cell);
        }
        setColor(cr, withAlpha(c.print, 0.5));
        cairo_fill(cr);
        break;
    case 1:
        for (double x = 0; x < w; x += cell * 1.5) {
            cairo_rectangle(cr, x, 0, cell * 0.6, h);
        }
        setColor(cr, withAlpha(c.print, 0.55));
        cairo_fill(cr);
        break;
    case 2:
    case 3:
    case 4:
        for (int row = 0; row * cell < h + cell; ++row) {
            for (int col = 0; col * cell < w + cell; ++col) {
                const double x = col * cell + (row % 2 ? cell / 2 : 0), y = row * cell;
                if (c.kind == 2) {
                    circlePath(cr, x, y, cell * 0.18);
                } else if (c.kind == 4) {
                    starPath(cr, x, y, cell * 0.24, cell * 0.11, 5);
                } else {
                    const double r = cell * 0.12;
                    cairo_new_sub_path(cr);
                    cairo_move_to(cr, x, y + r * 1.6);
                    cairo_curve_to(cr, x - r * 2.2, y, x - r * 1.1, y - r * 1.8, x, y - r * 0.6);
                    cairo_curve_to(cr, x + r * 1.1, y - r * 1.8, x + r * 2.2, y, x, y + r * 1.6);
                    cairo_close_path(cr);
                }
                setColor(cr, c.print);
                cairo_fill(cr);
            }
        }
        break;
    default:
        break;
    }
}

void drawCloth(cairo_t* cr, int w, int h, int variant) {
    const double lw = outlineFor(std::min(w, h) * 0.5);
    const double inset = lw + 4;
    {
        Saved s(cr);
        roundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, 28);
        cairo_clip(cr);
        clothPattern(cr, variant, w, h);
        // A soft fold of light across the cloth, and the hem.
        cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, w, h);
        cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.25);
        cairo_pattern_add_color_stop_rgba(light, 0.6, 1, 1, 1, 0);
        cairo_set_source(cr, light);
        cairo_paint(cr);
        cairo_pattern_destroy(light);
        roundedRectPath(cr, inset + 14, inset + 14, w - 2 * inset - 28, h - 2 * inset - 28, 18);
        const double dash[] = {10, 8};
        cairo_set_dash(cr, dash, 2, 0);
        outline(cr, 3, withAlpha(palette::white, 0.8));
        cairo_set_dash(cr, nullptr, 0, 0);
        innerShade(cr, 8, 0.12);
    }
    roundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, 28);
    outline(cr, lw, palette::outlineSoft);
}

// ---------------------------------------------------------------- kind 10, the board under the pizza

void drawBoard(cairo_t* cr, int w, int pizza, int variant) {
    // The board fills its canvas but for a clear margin: round the cut base it shows only as a rim, so
    // the rims are bold and never of the crust's own tan (a tan board read as a second crust).
    // Its outer edge is a thin line: a full outline would cover all that shows of a round board.
    const double lw = outlineFor(w), edge = std::max(2.0, lw * 0.4);
    const double c = w / 2.0, r = w / 2.0 - edge / 2 - 3;
    const Color walnut = mix(palette::wood, palette::woodDark, 0.6);
    // A plate: its whole rim in colour, a white line round the well, so that the strip that shows
    // round the pizza is the coloured rim.
    auto plate = [&](Color well, Color rim) {
        circlePath(cr, c, c, r);
        fillShaded(cr, rim, edge, 0.15);
        circlePath(cr, c, c, r * 0.8);
        setColor(cr, well);
        cairo_fill(cr);
        circlePath(cr, c, c, r - lw * 1.3);
        outline(cr, lw * 0.5, lighter(rim, 0.7));
        circlePath(cr, c, c, r * 0.8);
        outline(cr, lw * 0.8, darker(rim, 0.3));
    };
    switch (variant) {
    case 1: // round board of dark wood with growth rings
        circlePath(cr, c, c, r);
        fillShaded(cr, walnut, edge, 0.2);
        for (double k = 0.96; k > 0.5; k -= 0.06) {
            circlePath(cr, c + 3, c - 2, r * k);
            outline(cr, 2, withAlpha(palette::woodLight, 0.45));
        }
        break;
    case 2: // white plate with a bold blue rim
        plate(palette::ceramic, palette::blue);
        break;
    case 3: { // square chopping board of planks, its hanging hole in a corner
        const double side = r * 1.76;
        roundedRectPath(cr, c - side / 2, c - side / 2, side, side, side * 0.08);
        fillShaded(cr, mix(palette::wood, palette::woodDark, 0.4), lw, 0.2);
        for (int k = 1; k < 5; ++k) {
            line(cr, c - side / 2 + side * k / 5, c - side / 2 + lw, c - side / 2 + side * k / 5,
                 c + side / 2 - lw, 3, withAlpha(palette::woodDark, 0.7));
        }
        circlePath(cr, c + side * 0.4, c - side * 0.4, side * 0.035);
        fillOutlined(cr, withAlpha(palette::outline, 0.55), lw * 0.7);
        break;
    }
    case 4: // a steel tray cut to the pizza's own shape
        art::pizzaShapePath(cr, pizza, c, c, w - 2 * lw);
        fillShaded(cr, palette::steel, lw, 0.3);
        art::pizzaShapePath(cr, pizza, c, c, w - 5 * lw);
        outline(cr, 3, withAlpha(palette::white, 0.7));
        break;
    case 5: { // purple plate with a dotted rim (a yellow one hid the pizza's edge)
        plate(palette::ceramic, palette::purple);
        for (int k = 0; k < 48; ++k) {
            const double a = k * 2 * kPi / 48;
            circlePath(cr, c + std::cos(a) * (r - lw * 2.4), c + std::sin(a) * (r - lw * 2.4), lw * 0.55);
            setColor(cr, palette::white);
            cairo_fill(cr);
        }
        break;
    }
    case 6: // green plate with a wavy rim
        blobPath(cr, c, c, r * 0.97, 18, 0.03);
        fillShaded(cr, palette::green, edge, 0.2);
        circlePath(cr, c, c, r * 0.86);
        outline(cr, r * 0.04, lighter(palette::green, 0.5));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- the room and the buttons

// The kitchen with bunting for the party across its wall.
void drawBackground(cairo_t* cr, int w, int h) {
    cairo_scale(cr, w / 1024.0, h / kScreenHeight);
    // The window in the middle of the wall, above the pizza.
    art::kitchenRoom(cr, {430, 392, 40, 240, 170});
    OutlineColour soft(palette::outlineSoft);
    bunting(cr, 0, 26, 1024, 26, 44, 16, 30, 0.55);
}

// A round badge with two white arrows chasing each other: "swap this for the next one".
void swapBadge(cairo_t* cr, double cx, double cy, double r) {
    const double lw = outlineFor(r * 2);
    circlePath(cr, cx, cy, r);
    fillShaded(cr, palette::orange, lw, 0.2);
    const double ra = r * 0.55, w = r * 0.24;
    for (int k = 0; k < 2; ++k) {
        const double a0 = k * kPi + 0.45, a1 = a0 + kPi - 1.2;
        const Point end{cx + std::cos(a1) * ra, cy + std::sin(a1) * ra};
        const Point along{-std::sin(a1), std::cos(a1)}, out{std::cos(a1), std::sin(a1)};
        const auto head = [&] {
            polygonPath(cr, {{end.x + out.x * w * 1.2, end.y + out.y * w * 1.2},
                             {end.x + along.x * w * 1.5, end.y + along.y * w * 1.5},
                             {end.x - out.x * w * 1.2, end.y - out.y * w * 1.2}});
        };
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, ra, a0, a1);
        outline(cr, w + lw * 1.2);
        head();
        outline(cr, lw * 1.2);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, ra, a0, a1);
        outline(cr, w, palette::white);
        head();
        setColor(cr, palette::white);
        cairo_fill(cr);
    }
}

// A cloth swatch, w x h about (cx, cy), turned by `angle`, in the print of table cloth `variant`.
void clothSwatch(cairo_t* cr, double cx, double cy, double w, double h, double angle, int variant) {
    Saved st(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double lw = outlineFor(std::min(w, h)), corner = std::min(w, h) * 0.12;
    {
        Saved clip(cr);
        roundedRectPath(cr, -w / 2, -h / 2, w, h, corner);
        cairo_clip(cr);
        cairo_translate(cr, -w / 2, -h / 2);
        const double f = w / 200; // the print at a size that shows a few of its cells
        cairo_scale(cr, f, f);
        clothPattern(cr, variant, w / f, h / f);
    }
    highlight(cr, -w * 0.18, -h * 0.3, w * 0.2, h * 0.05, 0.55);
    roundedRectPath(cr, -w / 2, -h / 2, w, h, corner);
    outline(cr, lw);
}

// Three cloths fanned out like cards and the swap badge: tapping changes the cloth. A table laid
// with a pizza read as "serve it".
void clothIcon(cairo_t* cr, double cx, double cy, double s) {
    const double w = s * 0.52, h = s * 0.38;
    const Point pivot{cx - s * 0.06, cy + s * 0.3};
    constexpr int kPrints[] = {6, 2, 1};
    constexpr double kTurns[] = {-0.42, 0.0, 0.42};
    for (int k = 0; k < 3; ++k) {
        const double a = kTurns[k];
        const double d = s * 0.42;
        clothSwatch(cr, pivot.x + std::sin(a) * d, pivot.y - std::cos(a) * d, w, h, a, kPrints[k]);
    }
    swapBadge(cr, cx + s * 0.26, cy + s * 0.25, s * 0.16);
}

// Two things a pizza lies on, side by side and apart, and the swap badge in the corner: tapping
// changes what the pizza lies on. A plank board (grain, a hanging hole) and a plate (a coloured rim
// round its well) each say what they are; a round board with a handle read as a frying pan, and a
// pile of them as the washing up.
void boardIcon(cairo_t* cr, double cx, double cy, double s) {
    const double lw = outlineFor(s * 0.5);
    // On the left, a chopping board of three planks, standing a little tilted, hung by its hole.
    {
        Saved st(cr);
        cairo_translate(cr, cx - s * 0.19, cy + s * 0.0);
        cairo_rotate(cr, -0.18);
        const double w = s * 0.34, h = s * 0.5;
        const auto boardPath = [&] { roundedRectPath(cr, -w / 2, -h / 2, w, h, w * 0.16); };
        boardPath();
        fillShaded(cr, palette::wood, lw, 0.22);
        {
            Saved clip(cr);
            boardPath();
            cairo_clip(cr);
            for (int k = 1; k < 3; ++k) {
                const double x = -w / 2 + w * k / 3;
                line(cr, x, -h / 2, x, h / 2, lw * 0.6, withAlpha(palette::woodDark, 0.8));
            }
            // The grain: a long wavy line down each plank.
            for (int k = 0; k < 3; ++k) {
                const double x = -w / 2 + w * (k + 0.5) / 3;
                cairo_new_path(cr);
                cairo_move_to(cr, x - w * 0.03, -h * 0.32);
                cairo_curve_to(cr, x + w * 0.07, -h * 0.1, x - w * 0.07, h * 0.12, x + w * 0.02, h * 0.42);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                outline(cr, lw * 0.4, withAlpha(palette::woodDark, 0.5));
            }
        }
        circlePath(cr, 0, -h * 0.36, w * 0.09);
        fillOutlined(cr, darker(palette::woodDark, 0.2), lw * 0.6);
        highlight(cr, -w * 0.3, -h * 0.1, w * 0.05, h * 0.22, 0.5, 0);
    }
    // On the right, a white plate with a bold blue rim round its well.
    const Point plate{cx + s * 0.18, cy - s * 0.08};
    const double r = s * 0.21;
    circlePath(cr, plate.x, plate.y, r);
    fillShaded(cr, palette::blue, lw, 0.15);
    circlePath(cr, plate.x, plate.y, r * 0.64);
    fillOutlined(cr, palette::ceramic, lw * 0.6);
    circlePath(cr, plate.x, plate.y, r * 0.82);
    outline(cr, lw * 0.45, lighter(palette::blue, 0.6));
    highlight(cr, plate.x - r * 0.3, plate.y - r * 0.35, r * 0.22, r * 0.08, 0.7, -0.6);
    swapBadge(cr, cx + s * 0.3, cy + s * 0.3, s * 0.14);
}

// A wedge of cheese seen from the front and a little above: its cut face full of holes of every
// size, some cut open at the edges, and the rind at its thick end. A small block with even holes
// read as dice.
void cheeseWedge(cairo_t* cr, double cx, double cy, double s) {
    const double lw = outlineFor(s * 0.7), depth = s * 0.3;
    const Point tip{cx + s * 0.46, cy + s * 0.02}, back{cx - s * 0.22, cy - s * 0.28},
        front{cx - s * 0.46, cy - s * 0.04};
    const auto down = [&](Point p) { return Point{p.x, p.y + depth}; };
    const auto face = [&](std::initializer_list<Point> corners, Color fill, double shade,
                          std::initializer_list<std::pair<Point, double>> holes) {
        std::vector<Point> pts(corners);
        const auto path = [&] {
            cairo_new_path(cr);
            for (Point p : pts) {
                cairo_line_to(cr, p.x, p.y);
            }
            cairo_close_path(cr);
        };
        path();
        fillShaded(cr, fill, 0, shade);
        Saved clip(cr);
        path();
        cairo_clip(cr);
        for (auto [at, r] : holes) {
            ellipsePath(cr, at.x, at.y, r, r * 0.8);
            fillShaded(cr, darker(fill, 0.22), lw * 0.5, 0.3);
        }
    };
    // The long cut side, under the top's front edge.
    face({front, tip, down(tip), down(front)}, palette::cheese, 0.15,
         {{{cx - s * 0.3, cy + s * 0.1}, s * 0.07},
          {{cx - s * 0.05, cy + s * 0.18}, s * 0.045},
          {{cx + s * 0.14, cy + s * 0.08}, s * 0.055},
          {{cx + s * 0.3, cy + s * 0.2}, s * 0.03},
          {{cx - s * 0.46, cy + s * 0.2}, s * 0.05},
          {{cx + s * 0.02, cy + s * 0.3}, s * 0.06}});
    // The thick end, its rind a deeper yellow.
    face({back, front, down(front), down(back)}, darker(palette::cheese, 0.12), 0.2, {});
    // The top, in the light.
    face({front, back, tip}, lighter(palette::cheese, 0.25), 0.1,
         {{{cx - s * 0.16, cy - s * 0.13}, s * 0.05},
          {{cx + s * 0.1, cy - s * 0.05}, s * 0.03},
          {{cx - s * 0.3, cy - s * 0.06}, s * 0.025}});
    // The edges between the faces, then the outline round the whole wedge.
    line(cr, front.x, front.y, tip.x, tip.y, lw * 0.7, palette::outline);
    line(cr, front.x, front.y, down(front).x, down(front).y, lw * 0.7, palette::outline);
    polygonPath(cr, {back, tip, down(tip), down(front), down(back)});
    outline(cr, lw);
    highlight(cr, cx - s * 0.05, cy - s * 0.16, s * 0.12, s * 0.025, 0.6, 0.3);
}

// A short, plump green chili lying along x, its stalk at the left (-0.5) and its tip at the right
// (0.5), one unit long: round shoulders under a frilled cap, a glossy body that bends down a little
// and tapers to a blunt tip. A plain chili shape blown up to this width read as a leaf.
void plumpChili(cairo_t* cr, double cx, double cy, double length, double angle, Color skin) {
    const Local l(cr, cx, cy, length, angle);
    const double lw = l.lw;
    // The stalk first, so the cap covers where it starts: thick, hooked up and away.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.36, -0.02);
    cairo_curve_to(cr, -0.5, -0.03, -0.56, -0.1, -0.56, -0.24);
    outlinePreserve(cr, 0.075 + lw * 2);
    outline(cr, 0.075, mix(palette::leafDark, palette::woodDark, 0.35));
    cairo_new_path(cr);
    cairo_move_to(cr, -0.4, -0.02);
    cairo_curve_to(cr, -0.4, -0.22, -0.2, -0.24, 0.02, -0.2);
    cairo_curve_to(cr, 0.22, -0.16, 0.4, -0.05, 0.48, 0.1);
    cairo_curve_to(cr, 0.51, 0.16, 0.45, 0.19, 0.41, 0.15);
    cairo_curve_to(cr, 0.3, 0.07, 0.16, 0.15, 0.0, 0.17);
    cairo_curve_to(cr, -0.2, 0.2, -0.4, 0.18, -0.4, -0.02);
    cairo_close_path(cr);
    fillShaded(cr, skin, lw, 0.3);
    // A long shine along the top and a small one near the tip: the skin is glossy.
    highlight(cr, -0.02, -0.11, 0.2, 0.035, 0.75, 0.12);
    highlight(cr, 0.33, 0.0, 0.05, 0.02, 0.6, 0.5);
    // The cap: a frilled collar over the shoulders, darker than the skin.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.42, -0.17);
    cairo_curve_to(cr, -0.36, -0.2, -0.3, -0.2, -0.27, -0.16);
    cairo_curve_to(cr, -0.3, -0.11, -0.3, -0.08, -0.25, -0.05);
    cairo_curve_to(cr, -0.3, -0.01, -0.3, 0.03, -0.25, 0.07);
    cairo_curve_to(cr, -0.3, 0.12, -0.34, 0.15, -0.41, 0.14);
    cairo_curve_to(cr, -0.47, 0.08, -0.47, -0.1, -0.42, -0.17);
    cairo_close_path(cr);
    fillShaded(cr, darker(palette::leafDark, 0.12), lw * 0.9, 0.2);
}

// A spice shaker tipped over the pizza, with the red chili flakes its taps put on: a glass body
// with a few flakes inside, a domed silver cap with four holes, and four big flakes falling from
// it. A jar held upside down under a mesh of holes read as ketchup, a torch or bug spray.
void spiceIcon(cairo_t* cr, double cx, double cy, double s) {
    const double lw = outlineFor(s);
    constexpr double kTurn = -0.8; // tipped to the left, the cap up and out
    const double j = s * 1.3;      // the shaker's own scale
    const Point jar{cx + s * 0.12, cy + s * 0.02};
    const Point along{std::sin(kTurn), -std::cos(kTurn)}; // from the body's middle towards its cap
    const Point holes{jar.x + along.x * j * 0.33, jar.y + along.y * j * 0.33};
    // Four big flakes on their way down from the holes.
    constexpr Point kFalling[] = {{-0.07, 0.1}, {0.0, 0.22}, {-0.1, 0.32}, {-0.03, 0.44}};
    for (int k = 0; k < 4; ++k) {
        art::chiliFlake(cr, holes.x + kFalling[k].x * s, holes.y + kFalling[k].y * s, s * 0.06, 0.4 + k * 0.9,
                        art::chiliFlakeColour(static_cast<unsigned>(k), 43));
    }
    Saved st(cr);
    cairo_translate(cr, jar.x, jar.y);
    cairo_rotate(cr, kTurn);
    // Drawn upright about the body's middle, its cap up: clear glass with a few flakes lying at
    // its bottom, the glass showing above them (a body full of red reads as ketchup).
    const auto bodyPath = [&] { roundedRectPath(cr, -j * 0.14, -j * 0.17, j * 0.28, j * 0.38, j * 0.09); };
    bodyPath();
    fillShaded(cr, mix(palette::white, palette::bgSky, 0.6), lw, 0.12);
    {
        Saved clip(cr);
        bodyPath();
        cairo_clip(cr);
        constexpr Point kInside[] = {{-0.07, 0.15}, {0.05, 0.16}, {-0.01, 0.09}, {0.08, 0.07}, {-0.08, 0.05}};
        for (int k = 0; k < 5; ++k) {
            art::chiliFlake(cr, kInside[k].x * j, kInside[k].y * j, j * 0.05, 1.1 + k * 1.3,
                            art::chiliFlakeColour(static_cast<unsigned>(k + 4), 43));
        }
        // The glass's shine: one long stripe.
        roundedRectPath(cr, -j * 0.1, -j * 0.12, j * 0.035, j * 0.24, j * 0.017);
        setColor(cr, withAlpha(palette::white, 0.8));
        cairo_fill(cr);
    }
    bodyPath();
    outline(cr, lw);
    // The silver cap: a plain band and a round dome with four holes.
    cairo_new_path(cr);
    cairo_move_to(cr, -j * 0.15, -j * 0.2);
    cairo_curve_to(cr, -j * 0.15, -j * 0.38, j * 0.15, -j * 0.38, j * 0.15, -j * 0.2);
    cairo_close_path(cr);
    fillShaded(cr, palette::steel, lw, 0.25);
    constexpr Point kHoles[] = {{-0.065, -0.255}, {0, -0.245}, {0.065, -0.255}, {0, -0.3}};
    for (Point p : kHoles) {
        circlePath(cr, p.x * j, p.y * j, j * 0.022);
        setColor(cr, palette::outline);
        cairo_fill(cr);
    }
    highlight(cr, -j * 0.08, -j * 0.3, j * 0.035, j * 0.014, 0.8, -0.5);
    roundedRectPath(cr, -j * 0.165, -j * 0.225, j * 0.33, j * 0.06, j * 0.025);
    fillShaded(cr, palette::steelDark, lw * 0.8, 0.2);
}

// A basil leaf as the button shows it, big: a glossy, cupped oval with a pointed tip, its midrib and
// curved side veins.
void bigBasilLeaf(cairo_t* cr, double cx, double cy, double size, double angle) {
    const Local l(cr, cx, cy, size, angle);
    const double lw = l.lw;
    auto shape = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, -0.5, 0);
        cairo_curve_to(cr, -0.3, -0.34, 0.22, -0.36, 0.5, -0.02);
        cairo_curve_to(cr, 0.22, 0.3, -0.3, 0.32, -0.5, 0);
        cairo_close_path(cr);
    };
    shape();
    fillShaded(cr, mix(palette::leaf, palette::leafDark, 0.25), lw, 0.3);
    line(cr, -0.46, 0, 0.42, -0.02, lw * 0.7, palette::leafDark);
    for (int i = 0; i < 3; ++i) {
        const double x = -0.28 + i * 0.22;
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, -0.005 * i);
            cairo_curve_to(cr, x + 0.06, side * 0.08, x + 0.14, side * 0.14, x + 0.18,
                           side * (0.2 - 0.04 * i));
            outline(cr, lw * 0.45, withAlpha(palette::leafDark, 0.8));
        }
    }
    highlight(cr, -0.1, -0.13, 0.2, 0.04, 0.7, 0.05);
}

// Basil: a sprig as it is picked, a stem with leaves in pairs and a tuft at the top, and one leaf
// lying in front as the pizza gets it.
void herbIcon(cairo_t* cr, double cx, double cy, double s) {
    const double lw = outlineFor(s);
    const Point foot{cx - s * 0.08, cy + s * 0.4}, top{cx - s * 0.02, cy - s * 0.2};
    cairo_new_path(cr);
    cairo_move_to(cr, foot.x, foot.y);
    cairo_curve_to(cr, foot.x + s * 0.04, cy + s * 0.15, top.x - s * 0.04, cy - s * 0.05, top.x, top.y);
    outlinePreserve(cr, s * 0.045 + lw * 2);
    outline(cr, s * 0.045, palette::leafDark);
    const auto leafAt = [&](Point node, double angle, double size) {
        bigBasilLeaf(cr, node.x + std::cos(angle) * size * 0.46, node.y + std::sin(angle) * size * 0.46, size,
                     angle);
    };
    const Point low{cx - s * 0.05, cy + s * 0.14}, high{cx - s * 0.03, cy - s * 0.06};
    leafAt(low, kPi - 0.25, s * 0.4);
    leafAt(low, 0.25, s * 0.4);
    leafAt(high, kPi + 0.5, s * 0.32);
    leafAt(high, -0.5, s * 0.32);
    leafAt(top, -kPi / 2 - 0.35, s * 0.22);
    leafAt(top, -kPi / 2 + 0.35, s * 0.22);
    bigBasilLeaf(cr, cx + s * 0.26, cy + s * 0.34, s * 0.26, -0.4);
}

// Half an onion lying cut face up, tipped towards the viewer: a purple skin round pale, juicy layers
// one inside the other, so the rings on the pizza are seen to come from it. A loose ring beside a
// whole onion read as a pair of wedding rings.
void onionHalf(cairo_t* cr, double cx, double cy, double s) {
    const double lw = outlineFor(s);
    const double rx = s * 0.3, ry = s * 0.22;
    // The rounded back below the cut, in the skin's colour.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx, cy);
    cairo_curve_to(cr, cx - rx, cy + ry * 1.5, cx + rx, cy + ry * 1.5, cx + rx, cy);
    cairo_close_path(cr);
    fillShaded(cr, palette::onion, lw, 0.3);
    ellipsePath(cr, cx, cy, rx, ry);
    fillShaded(cr, mix(palette::egg, palette::onion, 0.12), lw, 0.1);
    for (int k = 0; k < 4; ++k) {
        const double t = 0.86 - k * 0.2;
        ellipsePath(cr, cx, cy + ry * 0.04 * k, rx * t, ry * t);
        outline(cr, lw * (k == 0 ? 1.1 : 0.75), mix(palette::onion, palette::egg, 0.15 + 0.1 * k));
    }
    highlight(cr, cx - rx * 0.35, cy - ry * 0.5, rx * 0.22, ry * 0.1, 0.6, -0.1);
}

void drawButton(cairo_t* cr, int w, int h, int kind) {
    // Neighbours in the arc differ in colour; so do the two chilies.
    static constexpr Color bases[art::kDecorationKinds] = {
        palette::blue, palette::teal,   palette::yellow, palette::pink, palette::green,
        palette::blue, palette::purple, palette::yellow, palette::teal, palette::green,
    };
    const double face = roundButton(cr, w, h, bases[kind - 1]);
    const double cx = w / 2.0, cy = h / 2.0 - h * 0.01, s = face * 1.9;
    // The toppings show the whole thing and, in front, what it puts on the pizza.
    switch (kind) {
    case 1:
        clothIcon(cr, cx, cy, s);
        break;
    case 2:
        tomato(cr, cx - s * 0.11, cy - s * 0.1, s * 0.5);
        art::toppingTomatoSlice(cr, cx + s * 0.14, cy + s * 0.15, s * 0.44, palette::tomato);
        break;
    case 3: // a chili hanging from its stalk and two rings beside it (a thin chili reads as a tick)
    {
        Saved st(cr);
        cairo_translate(cr, cx + s * 0.1, cy - s * 0.04);
        cairo_rotate(cr, 0.7);
        cairo_scale(cr, 1, 1.25);
        art::chiliAt(cr, 0, 0, s * 0.8, 0, palette::chili);
    }
        art::toppingChiliRing(cr, cx - s * 0.1, cy + s * 0.3, s * 0.2, palette::chili);
        art::toppingChiliRing(cr, cx - s * 0.28, cy + s * 0.13, s * 0.24, palette::chili);
        break;
    case 4: // the green one short and plump, with one big ring: another shape, not only another colour
        plumpChili(cr, cx - s * 0.02, cy - s * 0.12, s * 0.7, 0.35, palette::pepperGreen);
        art::toppingChiliRing(cr, cx - s * 0.14, cy + s * 0.24, s * 0.32, palette::pepperGreen);
        break;
    case 5:
        art::roundOnion(cr, cx - s * 0.12, cy - s * 0.12, s * 0.56);
        onionHalf(cr, cx + s * 0.12, cy + s * 0.16, s * 0.62);
        break;
    case 6:
        cheeseWedge(cr, cx - s * 0.04, cy - s * 0.1, s * 0.78);
        art::toppingCheese(cr, cx + s * 0.16, cy + s * 0.25, s * 0.4, kCheeses[2], 5);
        break;
    case 7:
        egg(cr, cx - s * 0.13, cy - s * 0.08, s * 0.5);
        art::toppingEggSlice(cr, cx + s * 0.12, cy + s * 0.15, s * 0.46, -0.35);
        break;
    case 8:
        herbIcon(cr, cx, cy, s * 0.9);
        break;
    case 9:
        spiceIcon(cr, cx, cy, s);
        break;
    case 10:
        boardIcon(cr, cx, cy, s);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- registration

constexpr int kButtonSize = 110;

std::string decorationName(int pizza, int kind, int variant) {
    return "decorate_" + std::to_string(pizza) + "_" + std::to_string(kind) + "_" + std::to_string(variant) +
           ".png";
}

std::string pizzaName(int pizza) {
    return "pizza_deco_" + std::to_string(pizza) + ".png";
}

std::vector<AssetRegistration> registerStage7() {
    std::vector<AssetRegistration> r;
    r.emplace_back(image("Dress_up_bg.jpg", 1024, 768, "stage7", drawBackground));
    for (int k = 1; k <= art::kDecorationKinds; ++k) {
        r.emplace_back(image("button_" + std::to_string(k) + ".png", kButtonSize, kButtonSize, "stage7",
                             [k](cairo_t* cr, int w, int h) { drawButton(cr, w, h, k); }));
    }
    for (int n = 1; n <= art::kPizzaCount; ++n) {
        r.emplace_back(image(pizzaName(n), kLayerSize, kLayerSize, "stage7",
                             [n](cairo_t* cr, int, int) { drawPizzaDeco(cr, n); }));
        const std::string group = "decorate_" + std::to_string(n);
        // Kind by kind, so that a contact sheet of six columns shows one kind a row.
        for (int k = 1; k <= art::kDecorationKinds; ++k) {
            for (int v = 1; v <= art::kDecorationVariants; ++v) {
                const std::string name = decorationName(n, k, v);
                if (k == 1) {
                    r.emplace_back(image(name, art::kClothW, art::kClothH, group,
                                         [v](cairo_t* cr, int w, int h) { drawCloth(cr, w, h, v); }));
                } else if (k == art::kDecorationKinds) {
                    r.emplace_back(image(name, kLayerSize, kLayerSize, group,
                                         [n, v](cairo_t* cr, int w, int) { drawBoard(cr, w, n, v); }));
                } else {
                    r.emplace_back(image(
                        name, kLayerSize, kLayerSize, group,
                        [n, k, v](cairo_t* cr, int, int) { drawToppings(cr, n, k, v); }, pizzaName(n)));
                }
            }
        }
    }
    return r;
}

const std::vector<AssetRegistration> stage7 = registerStage7();

} // namespace
