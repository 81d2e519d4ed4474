// Dough mixing, frame by frame. The bowl's content builds up across the stage: each sequence starts
// from the bowl as the previous one left it (yeast, then flour over it, oil and salt on the flour,
// water in the well) and the mixing turns it all into a smooth ball of dough. In each sequence the
// ingredient's container comes over the bowl, tips, pours and goes; the last frame shows the bowl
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

const Color kOil = rgb(0xf2c230);
const Color kWater = rgb(0x9fd3f5);
const Color kYeast = rgb(0xd8a867);

// Repeatable per piece: every frame places the same piece in the same spot.
double rnd(unsigned i, unsigned stream) {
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
    static constexpr double kBallCy = kRimY - 22, kBallRx = 100, kBallRy = 74;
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

void saltGrain(cairo_t* cr, double x, double y, double angle) {
    Saved s(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    roundedRectPath(cr, -3, -3, 6, 6, 1.5);
    fillPreserve(cr, palette::white);
    outline(cr, 1.2, mix(palette::steel, palette::steelDark, 0.5));
}

// Yeast, flour, oil, salt and water in layers, and the stirring (mix 0..1) working them into one
// smooth ball. Everything stays one heap that changes shape and colour; nothing fades between two
// pictures. What lies on the heap (the puddles, the salt, the damp patches) is stirred in one
// piece at a time while shaggy crumbs of flour show and are worked in too.
void layers(cairo_t* cr, const BowlContents& c) {
    // Yeast: a little heap of granules at the bottom.
    if (c.yeast > 0.01) {
        const double w = 18 + 30 * c.yeast, hgt = 6 + 14 * c.yeast;
        const double y0 = kRimY + 22;
        cairo_new_path(cr);
        cairo_move_to(cr, kCx - w, y0);
        cairo_curve_to(cr, kCx - w * 0.5, y0 - hgt, kCx + w * 0.5, y0 - hgt, kCx + w, y0);
        cairo_close_path(cr);
        fillShaded(cr, kYeast, 2.5, 0.2);
        for (int i = 0; i < int(40 * c.yeast); ++i) {
            const double u = rnd(i, 1) * 2 - 1;
            circlePath(cr, kCx + u * w * 0.9, y0 - rnd(i, 2) * hgt * (1 - u * u), 2.2);
            setColor(cr, darker(kYeast, 0.3));
            cairo_fill(cr);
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
    const double rough = 9 * std::sin(kPi * std::min(1.0, c.mix / 0.85));
    massPath(cr, m, rough);
    fillShaded(cr, col, 3, 0.14 + 0.04 * mixed);
    // What lies on the heap stays on it: a pool in the well on top shows only within its outline.
    {
        Saved onTop(cr);
        massPath(cr, m, rough);
        cairo_clip(cr);
        highlight(cr, m.xAt(-0.35), lerp(m.top(), m.surfaceAt(-0.35), 0.6) + 10, m.width() * 0.18, 8,
                  0.5 + 0.2 * mixed, -0.5);
        // Damp patches where the water has soaked in: soft, uneven stains.
        const int damp = int(7 * c.water * (1 - stirredIn(0.5)));
        for (int i = 0; i < damp; ++i) {
            const double u = (rnd(i, 3) - 0.5) * 1.2;
            const double y = lerp(m.surfaceAt(u), m.base, 0.25 + 0.6 * rnd(i, 4));
            lumpPath(cr, m.xAt(u), y, 10 + rnd(i, 5) * 9, 6 + rnd(i, 5) * 5, i + 40, 0.25);
            setColor(cr, withAlpha(darker(palette::dough, 0.08), 0.55));
            cairo_fill(cr);
        }
        // Salt: white grains scattered over the top; those in the well sink under it.
        const int grains = int(46 * c.salt * (1 - stirredIn(0.4)));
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
            puddle(cr, wellX + 4, wellY - 2, (12 + 30 * std::sqrt(c.oil)) * pool,
                   (4 + 8 * std::sqrt(c.oil)) * pool, kOil, 0.9);
    }
    // Crumbs of flour not yet worked in (they may stick out of the outline): many as the stirring
    // starts, none by the end.
    const int crumbs = int(std::round(12 * std::sin(kPi * std::min(1.0, c.mix / 0.8))));
    for (int i = 0; i < crumbs; ++i) {
        const double u = (rnd(i, 10) - 0.5) * 1.4;
        const double y = lerp(m.surfaceAt(u), m.base, 0.15 + 0.5 * rnd(i, 11));
        const double r = (8 + rnd(i, 12) * 8) * (1 - 0.4 * mixed);
        lumpPath(cr, m.xAt(u), y, r, r * 0.75, i + 70, 0.3);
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

// Each container is drawn in a frame 130 units tall, centred on the origin.
void yeastSachet(cairo_t* cr, double lw) {
    roundedRectPath(cr, -36, -48, 72, 108, 10);
    fillShaded(cr, lighter(palette::orange, 0.2), lw, 0.22);
    // Crimped top edge.
    cairo_new_path(cr);
    cairo_move_to(cr, -36, -48);
    for (int i = 0; i <= 12; ++i)
        cairo_line_to(cr, -36 + i * 6, i % 2 ? -62 : -56);
    cairo_line_to(cr, 36, -48);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillShaded(cr, lighter(palette::orange, 0.45), lw * 0.8, 0.15);
    // Label: a round window of granules.
    circlePath(cr, 0, 12, 24);
    fillOutlined(cr, palette::ceramic, lw * 0.7);
    for (int i = 0; i < 14; ++i) {
        circlePath(cr, (rnd(i, 30) - 0.5) * 30, 12 + (rnd(i, 31) - 0.5) * 30, 3);
        setColor(cr, kYeast);
        cairo_fill(cr);
    }
    highlight(cr, -22, -20, 6, 18, 0.5, 0.1);
}

// A bottle with a flip-top cap: the lid hinges at the cap's right edge and swings over to the
// right, uncovering a short nozzle.
void oilBottle(cairo_t* cr, double lw, double open) {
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
    fillVertical(cr, lighter(kOil, 0.3), darker(kOil, 0.1), lw);
    // The nozzle, then the cap's collar over its foot.
    roundedRectPath(cr, -5, -64, 10, 14, 3);
    fillShaded(cr, darker(palette::red, 0.1), lw * 0.8, 0.2);
    roundedRectPath(cr, -13, -52, 26, 10, 4);
    fillShaded(cr, palette::red, lw, 0.2);
    {
        Saved s(cr);
        cairo_translate(cr, 13, -52);
        cairo_rotate(cr, 2.4 * open);
        roundedRectPath(cr, -26, -12, 26, 13, 5);
        fillShaded(cr, palette::red, lw, 0.2);
    }
    roundedRectPath(cr, -22, 8, 44, 34, 6);
    fillOutlined(cr, palette::ceramic, lw * 0.7);
    olive(cr, -6, 25, 14);
    basilLeaf(cr, 8, 22, 18, -0.6);
    highlight(cr, -16, 0, 4, 22, 0.6, 0);
}

void saltShaker(cairo_t* cr, double lw) {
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
    fillShaded(cr, palette::ceramic, lw, 0.15);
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

void waterJug(cairo_t* cr, double lw) {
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
        cairo_rectangle(cr, -60, -24, 120, 100);
        fillVertical(cr, withAlpha(kWater, 0.9), withAlpha(darker(kWater, 0.15), 0.95), 0);
        cairo_new_path(cr);
        cairo_move_to(cr, -40, -24);
        cairo_curve_to(cr, -10, -30, 10, -18, 40, -24);
        outline(cr, 2.5, withAlpha(palette::white, 0.8));
    }
    glass();
    outline(cr, lw);
    highlight(cr, -22, -8, 5, 24, 0.65, 0);
}

} // namespace

void container(cairo_t* cr, int n, double cx, double cy, double size, double angle, double open) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size / 130.0, size / 130.0);
    const double lw = outlineHere(cr, 130);
    switch (n) {
    case 1:
        yeastSachet(cr, lw);
        break;
    case 2:
        flourBag(cr, 0, 0, 126);
        break;
    case 3:
        oilBottle(cr, lw, open);
        break;
    case 4:
        saltShaker(cr, lw);
        break;
    case 5:
        waterJug(cr, lw);
        break;
    case 6:
        woodenSpoon(cr, 0, 0, 150, -1.1);
        break;
    default:
        break;
    }
}

Point containerMouth(int n, double cx, double cy, double size, double angle) {
    // In the 130-unit frame: the middle of the top edge, the nozzle's tip, or the jug's spout.
    const Point local = n == 5 ? Point{-46, -58} : n == 3 ? Point{0, -64} : Point{0, -60};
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
};
// Yeast, flour, oil, salt, water, mixing.
constexpr Sequence kSequences[6] = {
    {"yeast_anim_%d.png", 39, -2.1}, {"flour_anim_%d.png", 40, -1.9},  {"oil_anim_%d.png", 30, -2.0},
    {"salt_anim_%d.png", 40, -2.7},  {"water_anim_%d.png", 40, -1.15}, {"mixe_anim_%d.png", 60, 0},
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

// The timeline of a pour, p in 0..1 over the sequence: the container comes up over the bowl and
// tips (to 0.12), pours (to 0.78), rights itself (to 0.9) and is gone for the last frames.
struct PourState {
    bool containerShown;
    double x, y, angle;
    bool pouring;
    double amount;
    double open; // the bottle's lid: opened as it comes up, shut again before it goes
};
PourState pourAt(const Sequence& seq, int n, double p, int frame) {
    constexpr double kStartX = 360, kStartY = 210, kPourX = 330, kPourY = 96;
    PourState s{};
    s.amount = smooth((p - 0.12) / (0.8 - 0.12));
    s.containerShown = p <= 0.9;
    const double lift = smooth(p / 0.12), back = smooth((p - 0.78) / 0.12);
    s.x = kStartX + (kPourX - kStartX) * lift + 20 * back;
    s.y = kStartY + (kPourY - kStartY) * lift - 20 * back;
    s.angle = seq.pourAngle * (lift - back);
    if (n == 4 && p > 0.12 && p < 0.78)
        s.angle += 0.35 * std::sin(frame * 2.3); // the salt is shaken
    if (n == 2 && p > 0.12 && p < 0.78)
        s.angle += 0.06 * std::sin(frame * 1.1);
    s.pouring = p > 0.12 && p < 0.8;
    s.open = smooth(p / 0.1) * (1 - smooth((p - 0.8) / 0.1));
    return s;
}

void stroke(cairo_t* cr, double width, Color c) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, c);
    cairo_stroke(cr);
}

// What falls from the container's mouth to the top of the bowl's content.
void pourStream(cairo_t* cr, int n, Point from, double toY, int frame) {
    const double len = std::max(10.0, toY - from.y);
    switch (n) {
    case 1: // yeast granules
    case 4: // salt grains
        for (int i = 0; i < 16; ++i) {
            const double t = std::fmod(i / 16.0 + frame * 0.21, 1.0);
            const double x = from.x + (rnd(i, 40) - 0.5) * (6 + 26 * t), y = from.y + t * len;
            if (n == 1) {
                circlePath(cr, x, y, 3);
                fillOutlined(cr, kYeast, 1.2);
            } else {
                saltGrain(cr, x, y, rnd(i, 41) * kPi);
            }
        }
        break;
    case 2: { // flour: a soft white stream with a puff where it lands
        cairo_new_path(cr);
        cairo_move_to(cr, from.x, from.y);
        cairo_curve_to(cr, from.x - 6, from.y + len * 0.4, from.x + 4 + 3 * std::sin(frame * 1.3),
                       from.y + len * 0.7, from.x - 2, toY);
        cairo_save(cr);
        stroke(cr, 22, withAlpha(palette::outlineSoft, 0.8));
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, from.x, from.y);
        cairo_curve_to(cr, from.x - 6, from.y + len * 0.4, from.x + 4 + 3 * std::sin(frame * 1.3),
                       from.y + len * 0.7, from.x - 2, toY);
        stroke(cr, 17, palette::flour);
        break;
    }
    case 3:   // oil
    case 5: { // water
        const Color c = n == 3 ? kOil : kWater;
        const double width = n == 3 ? 7 : 13;
        auto path = [&]() {
            cairo_new_path(cr);
            cairo_move_to(cr, from.x, from.y);
            cairo_curve_to(cr, from.x - 10, from.y + len * 0.3, from.x - 4 + 2 * std::sin(frame * 1.7),
                           from.y + len * 0.7, from.x - 6, toY);
        };
        path();
        stroke(cr, width + 4, withAlpha(darker(c, 0.45), 0.9));
        path();
        stroke(cr, width, withAlpha(c, 0.95));
        if (n == 5)
            for (int i = 0; i < 4; ++i) {
                circlePath(cr, from.x - 6 + (rnd(i + frame, 42) - 0.5) * 40, toY - rnd(i + frame, 43) * 14,
                           3);
                fillOutlined(cr, withAlpha(c, 0.9), 1.2);
            }
        break;
    }
    default:
        break;
    }
}

// Flour dust hanging over the bowl while it pours and a little after.
void flourPuff(cairo_t* cr, double p, double surface) {
    const double a = clamp01((p - 0.2) / 0.1) * (1 - clamp01((p - 0.85) / 0.15));
    if (a <= 0)
        return;
    for (int i = 0; i < 7; ++i) {
        const double x = 200 + rnd(i, 44) * 110, y = surface - 10 - rnd(i, 45) * 40 - p * 20;
        circlePath(cr, x, y, 14 + rnd(i, 46) * 16);
        setColor(cr, withAlpha(palette::white, 0.45 * a));
        cairo_fill(cr);
    }
}

void drawPouring(cairo_t* cr, int w, int h, int n, int frame) {
    (void)w;
    (void)h;
    const Sequence& seq = kSequences[n - 1];
    const double p = (frame - 1) / double(seq.frames - 1);
    const PourState s = pourAt(seq, n, p, frame);
    const BowlContents c = contentsAfter(n - 1, n, s.amount);
    art::mixingBowlBack(cr);
    art::bowlContents(cr, c);
    const Point mouth = art::containerMouth(n, s.x, s.y, 130, s.angle);
    if (n == 2)
        flourPuff(cr, p, art::contentsSurface(c, kCx));
    art::mixingBowlFront(cr);
    if (s.containerShown) {
        if (s.pouring)
            pourStream(cr, n, mouth, art::contentsSurface(c, mouth.x), frame);
        art::container(cr, n, s.x, s.y, 130, s.angle, n == 3 ? s.open : 0);
    }
}

// The mixing: the spoon comes down into the bowl, stirs round four times and lifts out.
void drawMixing(cairo_t* cr, int frame) {
    const double p = (frame - 1) / double(kSequences[5].frames - 1);
    const BowlContents c = contentsAfter(5, 6, clamp01((p - 0.06) / 0.84));
    art::mixingBowlBack(cr);
    art::bowlContents(cr, c);
    if (p <= 0.9) {
        const double enter = smooth(p / 0.06), leave = smooth((p - 0.84) / 0.06);
        const double turn = 2 * kPi * 4 * clamp01((p - 0.06) / 0.78);
        // It comes down and lifts out a little while it fades in and out: the handle stays inside
        // the frame.
        const double hx = 240 + 62 * std::cos(turn),
                     hy = 200 + 14 * std::sin(turn) - 30 * (1 - enter) - 30 * leave;
        const double angle = 2.05 + 0.22 * std::cos(turn);
        const double size = 210;
        // The spoon's centre lies back along its handle from the bowl of the spoon.
        const double ox = hx - 0.32 * size * std::cos(angle), oy = hy - 0.32 * size * std::sin(angle);
        cairo_push_group(cr);
        woodenSpoon(cr, ox, oy, size, angle);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, std::min(enter, 1 - leave));
    }
    art::mixingBowlFront(cr);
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
                                 groups[n - 1], [n, f](cairo_t* cr, int w, int h) {
                                     if (n == 6)
                                         drawMixing(cr, f);
                                     else
                                         drawPouring(cr, w, h, n, f);
                                 }));
    return r;
}

const std::vector<AssetRegistration> sequences = registerSequences();

} // namespace

} // namespace art
