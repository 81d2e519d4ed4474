// Dough mixing, frame by frame. The bowl's content builds up across the stage: each sequence starts
// from the bowl as the previous one left it (yeast, then flour over it, oil and salt on the flour,
// water in the well) and the mixing turns it all into a smooth ball of dough. In each sequence the
// ingredient's container starts where the player dropped it, crouches, rises over the bowl in an
// arc, opens, tips and pours while its own level falls, rights itself and comes back down to the
// drop point, where the scene shows its own container again after the last frame, which is the bowl
// alone, as it stays until the next ingredient is dropped. Every frame is a function of its number.

#include "draw.h"
#include "objects.h"
#include "registry.h"
#include "stage4_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace art {

using namespace gen;

namespace {
constexpr double kPi = 3.14159265358979323846;

// The bowl in its canvas: the canvas centre is the sprite's position.
constexpr double kCx = 240, kRimY = 236, kRx = 160, kRy = 42;
constexpr double kInnerRx = 148, kInnerRy = 33;
constexpr double kBottomY = 394;

// Olive oil: a green-gold, so the bottle and what it pours read as oil (pure yellow reads as mustard).
const Color kOil = mix(rgb(0xf2c230), palette::leafDark, 0.3);
const Color kWater = rgb(0x9fd3f5);
const Color kYeast = rgb(0xd8a867);

// Repeatable per piece: every frame places the same piece in the same spot.
double rnd(std::integral auto i, unsigned stream) {
    return noise(i, stream, 99991u);
}

double clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}

double smooth(double t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// The body of the bowl below the rim, closed along the rim's front half.
void bodyPath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - kRx, kRimY);
    cairo_curve_to(cr, kCx - kRx + 6, kBottomY - 40, kCx - 80, kBottomY, kCx, kBottomY);
    cairo_curve_to(cr, kCx + 80, kBottomY, kCx + kRx - 6, kBottomY - 40, kCx + kRx, kRimY);
    Saved s(cr);
    cairo_translate(cr, kCx, kRimY);
    cairo_scale(cr, kRx, kRy);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
}

// The heap of flour, and the dough it becomes, as one outline: a heap `height` tall on a base
// `halfWidth` either side of the centre at y `base`, rounding towards a ball of dough as `ball`
// goes from 0 to 1. The top edge at u (-1 left .. 1 right) is `surfaceAt(u)`.
struct Mass {
    double base, halfWidth, height, ball;
    double footRy; // the heap's footprint on the flour's level, seen from above: an ellipse
    // A heap of poured flour: a rounded peak that spreads out at its foot.
    double heapY(double u) const { return base - height * (1 - u * u) * (1 - u * u); }
    // The ball of dough: the upper half of an ellipse, sitting up on what is left of the heap.
    static constexpr double kBallCy = kRimY - 16, kBallRx = 112, kBallRy = 60;
    double ballY(double u) const { return kBallCy - kBallRy * std::sqrt(std::max(0.0, 1 - u * u)); }
    double width() const { return lerp(halfWidth, kBallRx, ball); }
    double surfaceAt(double u) const { return lerp(heapY(u), ballY(u), ball); }
    double xAt(double u) const { return kCx + u * width(); }
    double top() const { return surfaceAt(0); }
};

// The flour's level all round the bowl, an ellipse centred just below the heap's base.
double levelRx(double flour) {
    return lerp(70, kInnerRx - 4, std::sqrt(flour));
}
double levelRy(double flour) {
    return lerp(14, kInnerRy - 4, flour);
}

Mass heapOf(double flour) {
    const double base = kRimY + 16 - 10 * flour, halfWidth = 60 + 82 * flour;
    return {base, halfWidth, 16 + 92 * flour, 0, levelRy(flour) * halfWidth / levelRx(flour)};
}

// The outline, with its edge pushed in and out by `rough` (a shaggy dough while it is worked). Below
// the top edge it runs round the front of the heap's footprint, or under the ball.
void massPath(cairo_t* cr, const Mass& m, double rough) {
    constexpr int n = 26;
    auto under = [&](double side, int k) {
        const double a = k * kPi / 6;
        const Point heap{kCx + side * m.halfWidth * std::cos(a), m.base + m.footRy * std::sin(a)};
        const Point ball{kCx + side * Mass::kBallRx * std::cos(a),
                         Mass::kBallCy + Mass::kBallRy * std::sin(a)};
        return Point{lerp(heap.x, ball.x, m.ball), lerp(heap.y, ball.y, m.ball)};
    };
    std::vector<Point> pts = {under(-1, 2), under(-1, 1)};
    for (int i = 0; i <= n; ++i) {
        const double u = -1 + 2.0 * i / n;
        const double bump = (rnd(i, 13) - 0.5) * 2 * rough * (1 - 0.6 * u * u);
        pts.push_back({m.xAt(u) - u * bump * 0.5, m.surfaceAt(u) - bump});
    }
    pts.push_back(under(1, 1));
    pts.push_back(under(1, 2));
    smoothPath(cr, pts, 0.9);
}

void puddle(cairo_t* cr, double cx, double cy, double rx, double ry, Color c, double alpha) {
    ellipsePath(cr, cx, cy, rx, ry);
    fillPreserve(cr, withAlpha(c, alpha));
    outline(cr, outlineFor(rx * 2) * 0.6, withAlpha(darker(c, 0.4), alpha));
    highlight(cr, cx - rx * 0.35, cy - ry * 0.3, rx * 0.3, ry * 0.25, 0.7 * alpha, -0.2);
}

// Oil poured on the heap: not a round pool (that reads as a yolk) but a thin, see-through golden
// film with a wavy edge, soaking in, with drips running down the heap's slope and bright glints.
// `size` is its half width; `surfaceAt(x)` the heap's top edge, which the drips follow.
template <class Surface> void oilFilm(cairo_t* cr, double cx, double cy, double size, Surface surfaceAt) {
    if (size < 2)
        return;
    const Color film = withAlpha(lighter(kOil, 0.15), 0.62), edge = withAlpha(darker(kOil, 0.3), 0.85);
    // The drips first, so the film's edge covers where they start.
    for (int i = 0; i < 3; ++i) {
        const double side = i == 0 ? -0.85 : i == 1 ? 0.15 : 0.9;
        const double x0 = cx + side * size;
        const double y0 = std::max(cy, surfaceAt(x0) + 2);
        const double len = size * (0.55 + 0.35 * rnd(i, 17));
        const double x1 = x0 + side * len * 0.45, y1 = std::max(y0 + len * 0.5, surfaceAt(x1) + len * 0.55);
        const double w = 3 + size * 0.07;
        cairo_new_path(cr);
        cairo_move_to(cr, x0 - w, y0);
        cairo_curve_to(cr, x0 - w, (y0 + y1) / 2, x1 - w * 0.8, y1 - w, x1 - w * 0.9, y1);
        cairo_arc_negative(cr, x1, y1, w * 0.9 + 0.5, kPi, 0);
        cairo_curve_to(cr, x1 + w * 0.8, y1 - w, x0 + w, (y0 + y1) / 2, x0 + w, y0);
        cairo_close_path(cr);
        fillPreserve(cr, film);
        outline(cr, 1.6, edge);
        circlePath(cr, x1 - w * 0.3, y1 - w * 0.2, w * 0.35);
        setColor(cr, withAlpha(palette::white, 0.85));
        cairo_fill(cr);
    }
    lumpPath(cr, cx, cy, size, size * 0.3, 23u, 0.3);
    fillPreserve(cr, film);
    outline(cr, 1.6, edge);
    // Glints: long thin streaks, as light on a wet surface.
    for (int i = 0; i < 3; ++i) {
        Saved g(cr);
        cairo_translate(cr, cx + (i - 1) * size * 0.5, cy - size * 0.06 + (i % 2) * size * 0.08);
        cairo_rotate(cr, -0.12);
        ellipsePath(cr, 0, 0, size * (i == 1 ? 0.3 : 0.16), 1.6);
        setColor(cr, withAlpha(palette::white, 0.9));
        cairo_fill(cr);
    }
}

// A grain of salt: a small crystal cube with a cool grey-blue shaded side and a shadow under it,
// outlined dark enough to show on white flour.
void saltGrain(cairo_t* cr, double x, double y, double angle) {
    Saved s(cr);
    cairo_translate(cr, x, y);
    roundedRectPath(cr, -4, -2.5, 11, 9, 2.5);
    setColor(cr, withAlpha(darker(palette::flour, 0.35), 0.55));
    cairo_fill(cr);
    cairo_rotate(cr, angle);
    roundedRectPath(cr, -5, -5, 10, 10, 2);
    setColor(cr, palette::white);
    cairo_fill(cr);
    {
        Saved c(cr);
        roundedRectPath(cr, -5, -5, 10, 10, 2);
        cairo_clip(cr);
        polygonPath(cr, {{5, -5}, {5, 5}, {-5, 5}});
        setColor(cr, mix(palette::bgSky, palette::steel, 0.5));
        cairo_fill(cr);
    }
    roundedRectPath(cr, -5, -5, 10, 10, 2);
    outline(cr, 2, mix(palette::steelDark, palette::outline, 0.4));
    ellipsePath(cr, -1.8, -2, 1.8, 1.2);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

// Yeast, flour, oil, salt and water in layers, and the stirring (mix 0..1) working them into one
// smooth ball. Everything stays one heap that changes shape and colour; nothing fades between two
// pictures. What lies on the heap (the puddles, the salt, the damp patches) is stirred in one
// piece at a time while shaggy crumbs of flour show and are worked in too.
void layers(cairo_t* cr, const BowlContents& c) {
    // Yeast: a little heap of granules at the bottom.
    if (c.yeast > 0.01) {
        const double w = 26 + 44 * c.yeast, hgt = 8 + 20 * c.yeast;
        const double y0 = kRimY + 24;
        cairo_new_path(cr);
        cairo_move_to(cr, kCx - w, y0);
        cairo_curve_to(cr, kCx - w * 0.5, y0 - hgt, kCx + w * 0.5, y0 - hgt, kCx + w, y0);
        cairo_close_path(cr);
        fillShaded(cr, kYeast, 2.5, 0.2);
        // Granules, each a round bead with its outline, so the heap reads as grains.
        for (int i = 0; i < int(34 * c.yeast); ++i) {
            const double u = rnd(i, 1) * 2 - 1;
            circlePath(cr, kCx + u * w * 0.85, y0 - 2 - rnd(i, 2) * (hgt - 4) * (1 - u * u), 3.4);
            fillOutlined(cr, lighter(kYeast, 0.15), 1.3);
        }
    }
    if (c.flour <= 0.01)
        return;
    const double mixed = smooth(c.mix);
    Mass m = heapOf(c.flour);
    m.ball = mixed;
    // How far the stirring has gone for the things lying on the heap: each is gone by its own time.
    auto stirredIn = [&](double by) { return smooth(c.mix / by); };
    const Color flour =
        mix(mix(palette::flour, palette::cheeseMelt, 0.08 * c.oil), palette::dough, 0.45 * c.water);
    const Color col = mix(flour, palette::dough, mixed);
    // The flour's level all round the bowl, gathered into the dough by the stirring.
    ellipsePath(cr, kCx, m.base + 4, lerp(levelRx(c.flour), 80, mixed), lerp(levelRy(c.flour), 12, mixed));
    fillOutlined(cr, darker(col, 0.06), 2.5);
    // Shaggy while it is being worked, smooth at the end.
    const double rough = std::max(9 * std::sin(kPi * std::min(1.0, c.mix / 0.85)), 3.5 * mixed);
    massPath(cr, m, rough);
    fillShaded(cr, col, 3, 0.14 + 0.04 * mixed);
    // What lies on the heap stays on it: a pool in the well on top shows only within its outline.
    {
        Saved onTop(cr);
        massPath(cr, m, rough);
        cairo_clip(cr);
        // Flour has a soft sheen; dough is matt, so the shine fades as it comes together.
        highlight(cr, m.xAt(-0.35), lerp(m.top(), m.surfaceAt(-0.35), 0.6) + 10, m.width() * 0.18, 8,
                  0.5 - 0.32 * mixed, -0.5);
        // The dough: a few soft folds where it was worked over, and a dusting of flour, so the smooth
        // ball reads as dough and not as an egg.
        const double folds = smooth((c.mix - 0.55) / 0.35);
        if (folds > 0.01) {
            const Color crease = withAlpha(darker(palette::dough, 0.32), folds);
            const double y0 = m.top();
            struct Fold {
                double u0, v0, u1, v1, bend;
            };
            for (const Fold& f : {Fold{-0.62, 0.5, -0.2, 0.16, -10}, Fold{0.08, 0.1, 0.5, 0.34, -8},
                                  Fold{-0.25, 0.62, 0.18, 0.5, 7}}) {
                const double x0 = m.xAt(f.u0), x1 = m.xAt(f.u1);
                const double ya = lerp(y0, Mass::kBallCy + 20, f.v0), yb = lerp(y0, Mass::kBallCy + 20, f.v1);
                cairo_new_path(cr);
                cairo_move_to(cr, x0, ya);
                cairo_curve_to(cr, lerp(x0, x1, 0.35), ya + f.bend, lerp(x0, x1, 0.65), yb + f.bend, x1, yb);
                outline(cr, 4.5, crease);
                // The fold's lit lip, just above its shadow.
                cairo_new_path(cr);
                cairo_move_to(cr, x0, ya - 3);
                cairo_curve_to(cr, lerp(x0, x1, 0.35), ya + f.bend - 3, lerp(x0, x1, 0.65), yb + f.bend - 3,
                               x1, yb - 3);
                outline(cr, 3, withAlpha(lighter(palette::dough, 0.55), 0.9 * folds));
            }
            for (int i = 0; i < 40; ++i) {
                const double u = (rnd(i, 30) - 0.5) * 1.6;
                const double y = lerp(m.surfaceAt(u), Mass::kBallCy + 30, 0.08 + 0.7 * rnd(i, 31));
                circlePath(cr, m.xAt(u), y, 1.4 + rnd(i, 32) * 1.8);
                setColor(cr, withAlpha(lighter(palette::flour, 0.4), 0.9 * folds));
                cairo_fill(cr);
            }
        }
        // Damp patches where the water has soaked in: soft, uneven stains.
        const int damp = int(7 * c.water * (1 - stirredIn(0.5)));
        for (int i = 0; i < damp; ++i) {
            const double u = (rnd(i, 3) - 0.5) * 1.2;
            const double y = lerp(m.surfaceAt(u), m.base, 0.25 + 0.6 * rnd(i, 4));
            lumpPath(cr, m.xAt(u), y, 10 + rnd(i, 5) * 9, 6 + rnd(i, 5) * 5, static_cast<unsigned>(i + 40),
                     0.25);
            setColor(cr, withAlpha(darker(palette::dough, 0.08), 0.55));
            cairo_fill(cr);
        }
        // Salt: white grains scattered over the top; those in the well sink under it.
        const int grains = int(40 * c.salt * (1 - stirredIn(0.4)));
        for (int i = 0; i < grains; ++i) {
            const double u = (rnd(i, 6) - 0.5) * 1.3;
            const double y = lerp(m.surfaceAt(u), m.base, 0.65 * rnd(i, 7)) + 2;
            saltGrain(cr, m.xAt(u), y, rnd(i, 8) * kPi);
        }
        // The well on top: water, then oil floating on it, stirred in first.
        const double pool = 1 - stirredIn(0.3);
        const double wellX = m.xAt(0.08), wellY = m.top() + 24;
        if (c.water > 0.01 && pool > 0.02)
            puddle(cr, wellX - 4, wellY + 2, (22 + 40 * std::sqrt(c.water)) * pool,
                   (6 + 10 * std::sqrt(c.water)) * pool, kWater, 0.8);
        if (c.oil > 0.01 && pool > 0.02)
            oilFilm(cr, wellX + 4, wellY - 4, (14 + 34 * std::sqrt(c.oil)) * pool,
                    [&](double x) { return m.surfaceAt(std::clamp((x - kCx) / m.width(), -1.0, 1.0)); });
    }
    // Crumbs of flour not yet worked in (they may stick out of the outline): many as the stirring
    // starts, none by the end.
    const int crumbs = int(std::round(12 * std::sin(kPi * std::min(1.0, c.mix / 0.8))));
    for (int i = 0; i < crumbs; ++i) {
        const double u = (rnd(i, 10) - 0.5) * 1.4;
        const double y = lerp(m.surfaceAt(u), m.base, 0.15 + 0.5 * rnd(i, 11));
        const double r = (8 + rnd(i, 12) * 8) * (1 - 0.4 * mixed);
        lumpPath(cr, m.xAt(u), y, r, r * 0.75, static_cast<unsigned>(i + 70), 0.3);
        const Color crumb = mix(palette::flour, col, 0.45);
        fillPreserve(cr, crumb);
        outline(cr, 1.6, darker(crumb, 0.3));
    }
}

} // namespace

void mixingBowlBack(cairo_t* cr) {
    groundShadow(cr, kCx, kBottomY + 10, 150, 20, 0.26);
    ellipsePath(cr, kCx, kRimY, kRx, kRy);
    fillOutlined(cr, darker(palette::blue, 0.2), outlineFor(kRx * 2));
    ellipsePath(cr, kCx, kRimY + 2, kInnerRx, kInnerRy);
    fillRadial(cr, darker(palette::blue, 0.55), darker(palette::blue, 0.35), 0);
}

void bowlContents(cairo_t* cr, const BowlContents& c) {
    Saved s(cr);
    // Inside the opening, and anywhere above it: a full heap or the dough rises over the rim.
    ellipsePath(cr, kCx, kRimY + 2, kInnerRx, kInnerRy);
    cairo_rectangle(cr, kCx - kInnerRx, 0, kInnerRx * 2, kRimY + 2);
    cairo_clip(cr);
    layers(cr, c);
}

double contentsSurface(const BowlContents& c, double x) {
    if (c.flour <= 0.01)
        return kRimY + 18 - 10 * c.yeast;
    Mass m = heapOf(c.flour);
    m.ball = smooth(c.mix);
    return m.surfaceAt(std::clamp((x - kCx) / m.width(), -1.0, 1.0)) + 4;
}

void mixingBowlFront(cairo_t* cr) {
    const double lw = outlineFor(kRx * 2);
    bodyPath(cr);
    fillShaded(cr, palette::blue, lw, 0.25);
    highlight(cr, kCx - kRx * 0.55, kRimY + 60, 14, 40, 0.55, 0.45);
    // A white band and the lip along the rim's front.
    {
        Saved s(cr);
        bodyPath(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, kCx - kRx, kRimY + 44);
        cairo_curve_to(cr, kCx - 60, kRimY + 96, kCx + 60, kRimY + 96, kCx + kRx, kRimY + 44);
        outline(cr, 10, withAlpha(palette::white, 0.85));
    }
    cairo_new_path(cr);
    {
        Saved s(cr);
        cairo_translate(cr, kCx, kRimY);
        cairo_scale(cr, kRx - lw, kRy - lw * 0.6);
        cairo_arc(cr, 0, 0, 1, 0.15, kPi - 0.15);
    }
    outline(cr, lw * 0.8, lighter(palette::blue, 0.45));
    roundedRectPath(cr, kCx - 60, kBottomY - 8, 120, 16, 8);
    fillOutlined(cr, darker(palette::blue, 0.3), lw);
}

// ---------------------------------------------------------------- containers

namespace {

// What is inside a container stays level in the world while the container tips: the surface is the
// horizontal line that leaves `level` of the inside (sampled in the box x0..x1, y0..y1 of the
// container's 130-unit frame, where `inside` says) below it. Fills that part of the current clip.
template <class Inside>
void levelContents(cairo_t* cr, double angle, double level, double x0, double y0, double x1, double y1,
                   Inside inside, Color c) {
    if (level <= 0.005)
        return;
    // The world's height of each sample point, over the container's centre (y down).
    std::vector<double> heights;
    for (int j = 0; j <= 24; ++j)
        for (int i = 0; i <= 12; ++i) {
            const double x = x0 + (x1 - x0) * i / 12, y = y0 + (y1 - y0) * j / 24;
            if (inside(x, y))
                heights.push_back(x * std::sin(angle) + y * std::cos(angle));
        }
    std::sort(heights.begin(), heights.end());
    const std::size_t k = std::min(heights.size() - 1, std::size_t((1 - level) * double(heights.size())));
    const double surface = level >= 0.995 ? heights.front() - 50 : heights[k];
    Saved s(cr);
    cairo_rotate(cr, -angle); // world-aligned axes about the container's centre
    cairo_rectangle(cr, -200, surface, 400, 400);
    setColor(cr, c);
    cairo_fill(cr);
    if (level < 0.995) {
        cairo_new_path(cr);
        cairo_move_to(cr, -200, surface);
        cairo_line_to(cr, 200, surface);
        outline(cr, 2.5, withAlpha(lighter(c, 0.55), 0.9));
    }
}

bool inBox(double, double) {
    return true;
}

// A flat paper sachet of yeast, crimped shut at both ends, with a risen loaf on its label (what yeast
// is for) and a round window onto the granules, down to `level`. `open` tears its sealed top strip off
// from the left, the strip staying hinged at the right end.
void yeastSachet(cairo_t* cr, double lw, double open, double level, double angle) {
    const Color paper = lighter(palette::orange, 0.2);
    roundedRectPath(cr, -36, -48, 72, 108, 10);
    fillShaded(cr, paper, lw, 0.22);
    if (open > 0.01) {
        // The torn mouth: a dark slit with granules at its lip while it is full.
        ellipsePath(cr, 0, -47, 33, 2 + 5 * open);
        fillOutlined(cr, darker(palette::orange, 0.45), lw * 0.7);
        if (level > 0.05) {
            ellipsePath(cr, 0, -46 + 4 * (1 - level), 26 * std::sqrt(level), (1 + 3 * open) * level);
            setColor(cr, kYeast);
            cairo_fill(cr);
        }
    }
    // The crimped strip, turning down about its right end as it tears away, to hang folded over the
    // sachet's right side.
    {
        Saved s(cr);
        cairo_translate(cr, 36, -48);
        cairo_rotate(cr, -kPi / 2 * smooth(open));
        cairo_translate(cr, -36, 48);
        cairo_new_path(cr);
        cairo_move_to(cr, -36, -48);
        for (int i = 0; i <= 12; ++i)
            cairo_line_to(cr, -36 + i * 6, i % 2 ? -62 : -56);
        cairo_line_to(cr, 36, -48);
        // Its lower edge is ragged once torn.
        for (int i = 12; i >= 0; --i)
            cairo_line_to(cr, -36 + i * 6, -48 + (open > 0.01 ? (i % 2 ? 2.5 : -1.5) : 0));
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillShaded(cr, lighter(palette::orange, 0.45), lw * 0.8, 0.15);
    }
    // The crimped seal along the bottom.
    cairo_new_path(cr);
    cairo_move_to(cr, -36, 48);
    for (int i = 0; i <= 12; ++i)
        cairo_line_to(cr, -36 + i * 6, i % 2 ? 60 : 54);
    cairo_line_to(cr, 36, 48);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillShaded(cr, lighter(palette::orange, 0.45), lw * 0.8, 0.15);
    // The label: a loaf, risen and scored, on a cream panel.
    roundedRectPath(cr, -27, -38, 54, 30, 8);
    fillOutlined(cr, lighter(palette::orange, 0.8), lw * 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, -20, -13);
    cairo_curve_to(cr, -22, -36, 22, -36, 20, -13);
    cairo_close_path(cr);
    fillShaded(cr, palette::crust, lw * 0.6, 0.25);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, -11 + i * 8, -20);
        cairo_line_to(cr, -6 + i * 8, -28);
        outline(cr, 1.8, darker(palette::crust, 0.3));
    }
    // A round window onto the granules, which sink as the sachet empties.
    constexpr double kWy = 22, kWr = 19;
    circlePath(cr, 0, kWy, kWr);
    fillOutlined(cr, lighter(palette::orange, 0.75), lw * 0.7);
    {
        Saved s(cr);
        circlePath(cr, 0, kWy, kWr - lw * 0.35);
        cairo_clip(cr);
        auto window = [](double x, double y) { return x * x + (y - kWy) * (y - kWy) < kWr * kWr; };
        levelContents(cr, angle, level, -kWr, kWy - kWr, kWr, kWy + kWr, window, lighter(kYeast, 0.45));
        for (int i = 0; i < 12; ++i) {
            // A granule shows only where the contents are.
            Saved g(cr);
            circlePath(cr, (rnd(i, 30) - 0.5) * 30, kWy + (rnd(i, 31) - 0.5) * 30, 3);
            cairo_clip(cr);
            levelContents(cr, angle, level, -kWr, kWy - kWr, kWr, kWy + kWr, window, kYeast);
        }
    }
    highlight(cr, -22, -20, 6, 18, 0.5, 0.1);
}

// The flour sack; `open` unfolds its folded top into two flaps over an open mouth, where the flour
// shows and sinks with `level`. Closed, it is the shared sack exactly.
void openFlourBag(cairo_t* cr, double lw, double open, double level) {
    constexpr double k = 126;                 // flourBag's units to this frame
    const double squeeze = 0.9 + 0.1 * level; // an emptier sack is thinner
    if (open <= 0.01) {
        Saved s(cr);
        cairo_scale(cr, squeeze, 1);
        flourBag(cr, 0, 0, k);
        return;
    }
    const double rimY = -0.37 * k, rimX = 0.28 * k * squeeze;
    {
        Saved s(cr);
        cairo_rectangle(cr, -k, rimY + 1, 2 * k, 2 * k);
        cairo_clip(cr);
        cairo_scale(cr, squeeze, 1);
        flourBag(cr, 0, 0, k);
    }
    // The mouth, then the flour inside it.
    const double ry = 3 + 6 * open;
    ellipsePath(cr, 0, rimY, rimX, ry);
    fillOutlined(cr, darker(palette::mushroom, 0.35), lw * 0.8);
    if (level > 0.03) {
        Saved m(cr);
        ellipsePath(cr, 0, rimY, rimX - lw, ry - lw * 0.4);
        cairo_clip(cr);
        ellipsePath(cr, 0, rimY + (1 - level) * ry * 1.6, (rimX - 3) * (0.5 + 0.5 * level), ry * 0.9);
        setColor(cr, palette::flour);
        cairo_fill(cr);
    }
    // The two flaps of the folded top, turned out over the sides.
    for (double side : {-1.0, 1.0}) {
        Saved f(cr);
        cairo_translate(cr, side * rimX, rimY);
        cairo_rotate(cr, side * 0.95 * open);
        cairo_scale(cr, side, 1);
        // Drawn for the right flap: from the rim's end up to its tip and in to the middle fold.
        polygonPath(cr, {{0, 0}, {-0.12 * k, -0.11 * k}, {-0.28 * k * squeeze, -0.03 * k}, {-0.2 * k, 0.0}});
        fillOutlined(cr, palette::mushroom, lw * 0.8);
    }
}

// A clear bottle of oil with a flip-top cap: `open` swings the lid up and over to the right on its
// hinge, uncovering the nozzle; the oil inside stays level and sinks with `level`.
void oilBottle(cairo_t* cr, double lw, double open, double level, double angle) {
    auto body = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, -10, -44);
        cairo_line_to(cr, -10, -30);
        cairo_curve_to(cr, -28, -22, -28, -14, -28, -4);
        cairo_line_to(cr, -28, 52);
        cairo_curve_to(cr, -28, 62, -20, 64, -12, 64);
        cairo_line_to(cr, 12, 64);
        cairo_curve_to(cr, 20, 64, 28, 62, 28, 52);
        cairo_line_to(cr, 28, -4);
        cairo_curve_to(cr, 28, -14, 28, -22, 10, -30);
        cairo_line_to(cr, 10, -44);
        cairo_close_path(cr);
    };
    body();
    setColor(cr, withAlpha(lighter(kOil, 0.8), 0.92));
    cairo_fill(cr);
    {
        Saved c(cr);
        body();
        cairo_clip(cr);
        levelContents(
            cr, angle, level * 0.9, -28, -44, 28, 64,
            [](double x, double y) { return y > -26 || std::abs(x) < 10; }, kOil);
    }
    body();
    outline(cr, lw);
    // The nozzle, the cap's collar, and the lid on its hinge at the collar's top right.
    roundedRectPath(cr, -4, -63, 8, 14, 3);
    fillShaded(cr, darker(palette::leafDark, 0.15), lw * 0.8, 0.2);
    roundedRectPath(cr, -13, -50, 26, 9, 3);
    fillShaded(cr, palette::leafDark, lw, 0.2);
    {
        Saved s(cr);
        cairo_translate(cr, 13, -50);
        cairo_rotate(cr, 2.3 * smooth(open));
        // Closed, it sits on the collar as the cap's domed top.
        cairo_new_path(cr);
        cairo_move_to(cr, -27, 0);
        cairo_line_to(cr, -27, -9);
        cairo_curve_to(cr, -27, -17, -20, -17, -13, -17);
        cairo_curve_to(cr, -6, -17, 1, -17, 1, -9);
        cairo_line_to(cr, 1, 0);
        cairo_close_path(cr);
        fillShaded(cr, lighter(palette::leafDark, 0.08), lw, 0.2);
    }
    // The hinge.
    circlePath(cr, 13, -50, 3);
    fillOutlined(cr, darker(palette::leafDark, 0.3), lw * 0.6);
    // The label: a sprig of green olives on its twig, with slim leaves.
    roundedRectPath(cr, -22, 6, 44, 38, 6);
    fillOutlined(cr, palette::ceramic, lw * 0.7);
    cairo_new_path(cr);
    cairo_move_to(cr, -16, 34);
    cairo_curve_to(cr, -6, 26, 4, 22, 16, 14);
    outline(cr, 2.2, palette::woodDark);
    for (const Point& p : {Point{-10, 16}, Point{10, 30}}) {
        Saved l(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_rotate(cr, p.x < 0 ? -0.7 : 0.5);
        ellipsePath(cr, 0, 0, 9, 3.4);
        fillOutlined(cr, palette::leafDark, lw * 0.5);
    }
    for (const Point& p : {Point{-3, 33}, Point{6, 20}}) {
        ellipsePath(cr, p.x, p.y, 5.5, 4.5);
        fillShaded(cr, mix(palette::pepperGreen, palette::cheese, 0.35), lw * 0.55, 0.25);
        highlight(cr, p.x - 1.8, p.y - 1.6, 1.8, 1.2, 0.9);
    }
    highlight(cr, -16, 0, 4, 22, 0.6, 0);
}

// A glass salt shaker with a steel cap; the salt inside stays level and sinks with `level`.
void saltShaker(cairo_t* cr, double lw, double level, double angle) {
    cairo_new_path(cr);
    cairo_move_to(cr, -22, -30);
    cairo_curve_to(cr, -22, -58, 22, -58, 22, -30);
    cairo_close_path(cr);
    fillShaded(cr, palette::steel, lw, 0.25);
    for (int i = 0; i < 5; ++i) {
        circlePath(cr, -12 + i * 6, -42 + (i % 2) * 5, 2);
        setColor(cr, palette::steelDark);
        cairo_fill(cr);
    }
    roundedRectPath(cr, -28, -32, 56, 96, 16);
    setColor(cr, withAlpha(lighter(palette::bgSky, 0.55), 0.95));
    cairo_fill(cr);
    {
        Saved c(cr);
        roundedRectPath(cr, -28, -32, 56, 96, 16);
        cairo_clip(cr);
        levelContents(cr, angle, level * 0.94, -28, -32, 28, 64, inBox, palette::white);
    }
    roundedRectPath(cr, -28, -32, 56, 96, 16);
    outline(cr, lw);
    roundedRectPath(cr, -28, 10, 56, 22, 2);
    fillOutlined(cr, palette::blue, lw * 0.7);
    for (int i = 0; i < 3; ++i) {
        Saved s(cr);
        cairo_translate(cr, -10 + i * 10, 21);
        cairo_rotate(cr, 0.6 * i);
        roundedRectPath(cr, -3, -3, 6, 6, 1.5);
        fillOutlined(cr, palette::white, 1.2);
    }
    highlight(cr, -16, -6, 4, 14, 0.6, 0);
}

void waterJug(cairo_t* cr, double lw, double level, double angle) {
    // Handle on the right, spout on the left.
    cairo_new_path(cr);
    cairo_move_to(cr, 28, -36);
    cairo_curve_to(cr, 58, -36, 58, 30, 32, 30);
    outlinePreserve(cr, 9 + lw * 2);
    cairo_set_line_width(cr, 9);
    setColor(cr, lighter(palette::bgSky, 0.2));
    cairo_stroke(cr);
    auto glass = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, -46, -58);
        cairo_curve_to(cr, -36, -56, -32, -52, -30, -48);
        cairo_line_to(cr, 32, -52);
        cairo_curve_to(cr, 34, -10, 40, 30, 36, 56);
        cairo_curve_to(cr, 34, 64, 26, 64, 20, 64);
        cairo_line_to(cr, -22, 64);
        cairo_curve_to(cr, -28, 64, -36, 64, -36, 56);
        cairo_curve_to(cr, -38, 20, -34, -20, -32, -44);
        cairo_close_path(cr);
    };
    glass();
    fillOutlined(cr, withAlpha(lighter(palette::bgSky, 0.4), 0.9), 0);
    {
        Saved s(cr);
        glass();
        cairo_clip(cr);
        levelContents(cr, angle, level * 0.72, -36, -52, 36, 64, inBox, withAlpha(kWater, 0.92));
    }
    glass();
    outline(cr, lw);
    highlight(cr, -22, -8, 5, 24, 0.65, 0);
}

} // namespace

void container(cairo_t* cr, int n, double cx, double cy, double size, double angle, double open,
               double level) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size / 130.0, size / 130.0);
    const double lw = outlineHere(cr, 130);
    switch (n) {
    case 1:
        yeastSachet(cr, lw, open, level, angle);
        break;
    case 2:
        openFlourBag(cr, lw, open, level);
        break;
    case 3:
        oilBottle(cr, lw, open, level, angle);
        break;
    case 4:
        saltShaker(cr, lw, level, angle);
        break;
    case 5:
        waterJug(cr, lw, level, angle);
        break;
    case 6:
        woodenSpoon(cr, 0, 0, 150, -1.1);
        break;
    default:
        break;
    }
}

Point containerMouth(int n, double cx, double cy, double size, double angle) {
    // In the 130-unit frame: the middle of the top edge, the nozzle's tip, the shaker's holes or the
    // jug's spout.
    const Point local = n == 5   ? Point{-46, -58}
                        : n == 3 ? Point{0, -64}
                        : n == 4 ? Point{0, -50}
                        : n == 2 ? Point{0, -47}
                                 : Point{0, -50};
    const double k = size / 130.0;
    const double mx = local.x * k, my = local.y * k;
    return {cx + mx * std::cos(angle) - my * std::sin(angle),
            cy + mx * std::sin(angle) + my * std::cos(angle)};
}

// ---------------------------------------------------------------- the six sequences

namespace {

struct Sequence {
    const char* pattern;
    int frames;
    double pourAngle; // how far the container tips (radians, negative: towards the left)
    double mouthY;    // how high over the bowl it pours from (canvas y)
};
// Yeast, flour, oil, salt, water, mixing.
constexpr Sequence kSequences[6] = {
    {"yeast_anim_%d.png", 39, -2.0, 112}, {"flour_anim_%d.png", 40, -1.9, 108},
    {"oil_anim_%d.png", 30, -1.95, 112},  {"salt_anim_%d.png", 40, -2.35, 122},
    {"water_anim_%d.png", 40, -1.1, 112}, {"mixe_anim_%d.png", 60, 0, 0},
};

// The bowl after sequences 1..done and `amount` of the next.
BowlContents contentsAfter(int done, int current, double amount) {
    BowlContents c;
    double* parts[6] = {&c.yeast, &c.flour, &c.oil, &c.salt, &c.water, &c.mix};
    for (int i = 0; i < done; ++i)
        *parts[i] = 1;
    if (current >= 1 && current <= 6)
        *parts[current - 1] = amount;
    return c;
}

// Where the scene lets go of the container: the drag from the serving place reaches the bowl's drop
// zone with the container here (in the bowl's canvas), at the size of its serving image. The
// sequence starts and ends there, so the scene's own container hands over in place both ways.
constexpr Point kDropPoint{371, 296};
constexpr double kDropSize = 136;
// Where the mouth pours from: above the heap, right of the bowl's middle.
constexpr double kPourMouthX = 296;

// The beats of a pour, as shares of the sequence: crouch, lift in an arc, tip, pour, right itself,
// come back down in an arc to where it was dropped, settle; the last frame is the bowl alone.
constexpr double kCrouched = 0.06, kLifted = 0.24, kTipStart = 0.17, kTipped = 0.31, kPourEnd = 0.74,
                 kUpright = 0.83, kHome = 0.935, kFall = 0.05;

struct PourState {
    bool shown;
    double x, y, angle, sx, sy; // the container's place, tilt and squash
    double open;                // the lid, the tear, the sack's top
    double level;               // what is left in the container
    double amount;              // what has landed in the bowl
    double head, tail;          // the stream's front and end, as shares of the fall
};

Point bezier(Point a, Point b, Point c, double t) {
    const double u = 1 - t;
    return {u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y};
}

PourState pourAt(const Sequence& seq, int n, int frame) {
    const double p = (frame - 1) / double(seq.frames - 1);
    PourState s{};
    s.shown = frame < seq.frames;
    // Where the container's centre is while it pours: its mouth over kPourMouth.
    const Point m0 = art::containerMouth(n, 0, 0, kDropSize, seq.pourAngle);
    const Point top{kPourMouthX - m0.x, seq.mouthY - m0.y};
    const Point up{kDropPoint.x + 40, (kDropPoint.y + top.y) / 2 - 30}, down{kDropPoint.x + 50, top.y + 40};
    Point at = kDropPoint;
    const double crouch = smooth(p / kCrouched) * (1 - smooth((p - kCrouched) / 0.06));
    if (p >= kCrouched && p < kUpright)
        at = bezier(kDropPoint, up, top, smooth((p - kCrouched) / (kLifted - kCrouched)));
    else if (p >= kUpright)
        at = bezier(top, down, kDropPoint, smooth((p - kUpright + 0.03) / (kHome - kUpright + 0.03)));
    // Ease back from the lift a touch past the top and back: the overshoot of a cartoon.
    const double overshoot = std::sin(kPi * clamp01((p - kLifted + 0.05) / 0.1)) * (p < kUpright ? 1 : 0);
    const double landing = std::sin(kPi * clamp01((p - kHome) / 0.04));
    s.x = at.x;
    s.y = at.y + 7 * crouch - 6 * overshoot + 3 * landing;
    s.sx = 1 + 0.05 * crouch + 0.03 * landing;
    s.sy = 1 - 0.08 * crouch - 0.05 * landing;
    const double tip = smooth((p - kTipStart) / (kTipped - kTipStart)) *
                       (1 - smooth((p - kPourEnd) / (kUpright - kPourEnd)));
    // It leans back as it crouches, then tips; as it empties it tips a little further.
    const double pouring = clamp01((p - kTipped) / (kPourEnd - kTipped));
    s.angle = 0.12 * crouch + seq.pourAngle * tip * (1 + 0.12 * pouring);
    const double shake = tip * (p > kTipped && p < kPourEnd ? 1 : 0);
    if (n == 4) { // shaken: quick tips of the wrist
        s.angle += 0.25 * std::sin(frame * 2.1) * shake;
        s.y += 5 * std::sin(frame * 2.1 + 1) * shake;
    } else if (n == 2 || n == 1) { // tapped
        s.angle += 0.07 * std::sin(frame * 1.7) * shake;
        s.y += 4 * std::sin(frame * 1.7) * shake;
    }
    if (n == 3)
        s.open = smooth((p - 0.14) / 0.08) * (1 - smooth((p - kUpright) / 0.06));
    else if (n == 1)
        s.open = smooth((p - 0.1) / 0.12);
    else if (n == 2)
        s.open = smooth((p - 0.1) / 0.1);
    // Half of it goes in: the level shows falling, and the full container the scene takes back
    // after the last frame is not a sudden refill.
    s.level = 1 - 0.5 * smooth((p - kTipped + 0.02) / (kPourEnd - kTipped + 0.02));
    s.amount = smooth((p - kTipped - kFall) / (kPourEnd - kTipped));
    s.head = clamp01((p - kTipped + 0.02) / kFall);
    s.tail = clamp01((p - kPourEnd) / kFall);
    return s;
}

// A point of a falling stream: it leaves the mouth moving left and falls ever faster.
Point fallAt(Point from, double len, double t, double drift = 16) {
    return {from.x - drift * t, from.y + len * t * t};
}

// Liquid: one band from the mouth down to the bowl, thinning as it speeds up; it grows from the
// mouth when the pour starts and its end falls away after it stops.
void liquidStream(cairo_t* cr, Point from, double toY, double head, double tail, double width, Color c,
                  int frame) {
    if (head <= tail + 0.02)
        return;
    const double len = std::max(10.0, toY - from.y);
    constexpr int kSteps = 16;
    std::vector<Point> left, right;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = tail + (head - tail) * i / kSteps;
        Point q = fallAt(from, len, t);
        q.x += 1.5 * std::sin(frame * 1.7 + t * 6) * t;
        const double half = width / 2 * (1 - 0.4 * t) * (i == 0 && tail > 0 ? 0.6 : 1);
        left.push_back({q.x - half, q.y});
        right.push_back({q.x + half, q.y});
    }
    cairo_new_path(cr);
    cairo_move_to(cr, left[0].x, left[0].y);
    for (const Point& q : left)
        cairo_line_to(cr, q.x, q.y);
    // A round drop at the front.
    const Point front = fallAt(from, len, head);
    cairo_arc_negative(cr, front.x, front.y, width / 2 * (1 - 0.4 * head), kPi, 0);
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        cairo_line_to(cr, it->x, it->y);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillPreserve(cr, withAlpha(c, 0.95));
    outline(cr, 2.5, darker(c, 0.45));
    // A glint down the stream.
    cairo_new_path(cr);
    for (int i = 1; i < kSteps; ++i) {
        const Point q = left[std::size_t(i)];
        if (i == 1)
            cairo_move_to(cr, q.x + width * 0.3, q.y);
        else
            cairo_line_to(cr, q.x + width * 0.3, q.y);
    }
    outline(cr, 1.6, withAlpha(palette::white, 0.7));
    // A splash ring where it lands, while it is landing.
    if (head >= 1 && tail < 1) {
        const Point land = fallAt(from, len, 1);
        ellipsePath(cr, land.x, land.y + 2, width * 1.3, width * 0.35);
        outline(cr, 2, withAlpha(lighter(c, 0.3), 0.9));
    }
}

// Grains (yeast, salt) and puffs of flour: each leaves the mouth at its own moment of the pour and
// falls; none is made or lost on the way.
template <class Draw> void grains(int count, double p, Point from, double toY, double drift, Draw draw) {
    const double len = std::max(10.0, toY - from.y);
    const double start = kTipped - 0.02, end = kPourEnd;
    for (int i = 0; i < count; ++i) {
        const double born = start + (end - start) * (i + rnd(i, 47)) / count;
        const double t = (p - born) / kFall;
        if (t < 0 || t > 1)
            continue;
        Point q = fallAt(from, len, t, drift);
        q.x += (rnd(i, 40) - 0.5) * (4 + 22 * t);
        draw(i, q, t);
    }
}

// The cloud that flour throws up where it lands: a cartoon puff of round bumps, growing while the
// flour falls, then rising and shrinking away after.
void flourCloud(cairo_t* cr, double p, Point land) {
    const double grow = smooth((p - kTipped - kFall + 0.02) / 0.08);
    const double fade = smooth((p - kPourEnd - kFall) / 0.12);
    const double size = grow * (1 - fade);
    if (size < 0.03)
        return;
    const double cy = land.y - 12 - 26 * fade;
    auto bumps = [&]() {
        cairo_new_path(cr);
        for (int i = 0; i < 7; ++i) {
            const double a = kPi * (0.95 + 1.1 * i / 6.0);
            const double r = (13 + 7 * rnd(i, 48)) * size;
            cairo_new_sub_path(cr);
            cairo_arc(cr, land.x + std::cos(a) * 34 * size, cy + 10 * size + std::sin(a) * 16 * size, r, 0,
                      2 * kPi);
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, land.x, cy, 20 * size, 0, 2 * kPi);
    };
    bumps();
    outline(cr, 5, withAlpha(mix(palette::flour, palette::outlineSoft, 0.5), 0.9));
    bumps();
    setColor(cr, lighter(palette::flour, 0.4));
    cairo_fill(cr);
}

void drawPouring(cairo_t* cr, int n, int frame) {
    const Sequence& seq = kSequences[n - 1];
    const double p = (frame - 1) / double(seq.frames - 1);
    const PourState s = pourAt(seq, n, frame);
    const BowlContents c = contentsAfter(n - 1, n, s.amount);
    art::mixingBowlBack(cr);
    art::bowlContents(cr, c);
    const Point mouth = art::containerMouth(n, s.x, s.y, kDropSize, s.angle);
    const double toY = art::contentsSurface(c, mouth.x - 16);
    art::mixingBowlFront(cr);
    if (!s.shown)
        return;
    switch (n) {
    case 1:
        grains(70, p, mouth, toY, 14, [&](int, Point q, double) {
            circlePath(cr, q.x, q.y, 5);
            fillOutlined(cr, kYeast, 1.8);
        });
        break;
    case 2:
        flourCloud(cr, p, fallAt(mouth, toY - mouth.y, 1));
        grains(110, p, mouth, toY, 12, [&](int i, Point q, double t) {
            lumpPath(cr, q.x, q.y, 5 + 7 * t + 3 * rnd(i, 49), 4 + 5 * t + 2 * rnd(i, 50),
                     static_cast<unsigned>(i + 200), 0.35);
            fillPreserve(cr, palette::flour);
            outline(cr, 1.4, mix(palette::flour, palette::outlineSoft, 0.55));
        });
        break;
    case 4:
        grains(90, p, mouth, toY, 8, [&](int i, Point q, double) {
            Saved g(cr);
            cairo_translate(cr, q.x, q.y);
            cairo_scale(cr, 1.15, 1.15);
            saltGrain(cr, 0, 0, rnd(i, 41) * kPi);
        });
        break;
    case 3:
        liquidStream(cr, mouth, toY, s.head, s.tail, 8, kOil, frame);
        break;
    case 5:
        liquidStream(cr, mouth, toY, s.head, s.tail, 14, kWater, frame);
        break;
    default:
        break;
    }
    Saved sq(cr);
    cairo_translate(cr, s.x, s.y + kDropSize / 2);
    cairo_scale(cr, s.sx, s.sy); // squash about the container's foot
    cairo_translate(cr, -s.x, -s.y - kDropSize / 2);
    art::container(cr, n, s.x, s.y, kDropSize, s.angle, s.open, s.level);
}

// The mixing: the spoon rises from where it was dropped, turns over in an arc and dips into the bowl,
// stirs round four times, lifts out and goes back the same way; the last frame is the bowl alone.
void drawMixing(cairo_t* cr, int frame) {
    constexpr int kFrames = kSequences[5].frames;
    constexpr double kLifted = 0.16, kStirStart = 0.2, kStirEnd = 0.8, kOut = 0.85, kHome = 0.95;
    const double p = (frame - 1) / double(kFrames - 1);
    const BowlContents c = contentsAfter(5, 6, clamp01((p - kStirStart) / (kStirEnd - kStirStart)));
    art::mixingBowlBack(cr);
    art::bowlContents(cr, c);
    struct Pose {
        double x, y, size, angle; // the spoon's centre, length and turn
    };
    // As the scene shows it lying where it was dropped (its serving image), and in the bowl.
    const Pose dropped{kDropPoint.x, kDropPoint.y, 150 * kDropSize / 130, -1.1};
    auto inBowl = [](double turn, double lift) {
        const double hx = 240 + 62 * std::cos(turn), hy = 200 + 14 * std::sin(turn) - 30 * lift;
        const double angle = 2.05 + 0.22 * std::cos(turn), size = 210;
        // The spoon's centre lies back along its handle from the bowl of the spoon.
        return Pose{hx - 0.32 * size * std::cos(angle), hy - 0.32 * size * std::sin(angle), size, angle};
    };
    auto between = [](const Pose& a, const Pose& b, double t, double archX, double archY) {
        const double u = smooth(t);
        const Point at = bezier({a.x, a.y}, {archX, archY}, {b.x, b.y}, u);
        return Pose{at.x, at.y, lerp(a.size, b.size, u), lerp(a.angle, b.angle, u)};
    };
    const double turn = 2 * kPi * 4 * clamp01((p - kLifted) / (kStirEnd - kLifted));
    Pose pose = dropped;
    bool inside = false; // in the bowl, behind its front
    if (p < kLifted) {
        pose = between(dropped, inBowl(0, 1), (p - 0.04) / (kLifted - 0.04), 380, 170);
    } else if (p < kOut) {
        const double lift =
            1 - smooth((p - kLifted) / (kStirStart - kLifted)) + smooth((p - kStirEnd) / (kOut - kStirEnd));
        pose = inBowl(turn, lift);
        inside = true;
    } else {
        pose = between(inBowl(turn, 1), dropped, (p - kOut) / (kHome - kOut), 380, 170);
    }
    if (p < 0.04) // a crouch before it rises
        pose.y += 6 * std::sin(kPi * p / 0.04);
    const bool shown = frame < kFrames;
    if (shown && inside)
        woodenSpoon(cr, pose.x, pose.y, pose.size, pose.angle);
    art::mixingBowlFront(cr);
    if (shown && !inside)
        woodenSpoon(cr, pose.x, pose.y, pose.size, pose.angle);
}

std::string numbered(const char* pattern, int n) {
    std::string name = pattern;
    name.replace(name.find("%d"), 2, std::to_string(n));
    return name;
}

std::vector<AssetRegistration> registerSequences() {
    static const char* const groups[6] = {"stage4_yeast", "stage4_flour", "stage4_oil",
                                          "stage4_salt",  "stage4_water", "stage4_mixe"};
    std::vector<AssetRegistration> r;
    for (int n = 1; n <= 6; ++n)
        for (int f = 1; f <= kSequences[n - 1].frames; ++f)
            r.emplace_back(image(numbered(kSequences[n - 1].pattern, f), art::kMixW, art::kMixH,
                                 groups[n - 1], [n, f](cairo_t* cr, int, int) {
                                     if (n == 6)
                                         drawMixing(cr, f);
                                     else
                                         drawPouring(cr, n, f);
                                 }));
    return r;
}

const std::vector<AssetRegistration> sequences = registerSequences();

} // namespace

} // namespace art
