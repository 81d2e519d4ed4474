// Vegetable cutting, frame by frame: the tomato falls apart into slices, the chilies into rings, the
// onion into halves and then pieces, the grated cheese piles up and the egg cracks open. Frame 1 of
// each cut ingredient is its bowl item at the frame's scale (2x for 0.5, 2.5x for 0.4), so the swap
// from the travelling item to the animation does not show. Every frame is a function of its number.

#include "draw.h"
#include "ingredients.h"
#include "objects.h"
#include "registry.h"
#include "stage3_shapes.h"
#include "toppings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace art {

using namespace gen;

void bowl(cairo_t* cr, double cx, double cy, double w) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, w / kBowlW, w / kBowlW);
    const double lw = outlineHere(cr, kBowlW);
    const double rimY = kBowlRimDy, rx = kBowlRimRx, ry = kBowlRimRy;
    groundShadow(cr, 0, 41, 58, 7);
    // Body: down from the rim's ends to a flat foot, closed along the front half of the rim.
    cairo_new_path(cr);
    cairo_move_to(cr, -rx, rimY);
    cairo_curve_to(cr, -rx + 2, 26, -34, 40, 0, 40);
    cairo_curve_to(cr, 34, 40, rx - 2, 26, rx, rimY);
    {
        Saved e(cr);
        cairo_translate(cr, 0, rimY);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 3.14159265358979323846);
    }
    cairo_close_path(cr);
    // Blue with a white band, as the mixing bowls of the next stage.
    fillShaded(cr, palette::blue, lw, 0.25);
    // A white band round the body.
    {
        Saved b(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, -rx, rimY);
        cairo_curve_to(cr, -rx + 2, 26, -34, 40, 0, 40);
        cairo_curve_to(cr, 34, 40, rx - 2, 26, rx, rimY);
        cairo_close_path(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, -rx, rimY + 18);
        cairo_curve_to(cr, -30, rimY + 40, 30, rimY + 40, rx, rimY + 18);
        outline(cr, 7, withAlpha(palette::white, 0.85));
    }
    // The opening.
    ellipsePath(cr, 0, rimY, rx, ry);
    fillRadial(cr, lighter(palette::blue, 0.55), lighter(palette::blue, 0.3), lw);
    ellipsePath(cr, 0, rimY, rx - lw * 1.3, ry - lw * 1.1);
    outline(cr, lw * 0.6, withAlpha(palette::white, 0.9));
    highlight(cr, -40, 14, 6, 10, 0.5, 0.4);
}

} // namespace art

namespace {
using namespace gen;
constexpr double kPi = 3.14159265358979323846;

// Repeatable per piece: every frame places the same piece in the same spot.
double rnd(std::integral auto i, unsigned stream) {
    return noise(i, stream, 12345u);
}

double clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}

double lerpd(double a, double b, double t) {
    return a + (b - a) * t;
}

double smoothd(double t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Color c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    outline(cr, width, c);
}

// A whole vegetable's place in its frame: its centre and extent, in image pixels.
struct Body {
    double cx, cy, size;
};

// ---------------------------------------------------------------- tomato

constexpr double kCutBox = art::kBowlItemBox * 2; // the 0.5-scale frames

void tomatoPath(cairo_t* cr, const Body& b) {
    const double s = b.size;
    std::vector<Point> pts = {{0, -0.36}, {0.34, -0.34}, {0.48, 0.0},  {0.34, 0.38},
                              {0, 0.44},  {-0.34, 0.38}, {-0.48, 0.0}, {-0.34, -0.34}};
    for (Point& p : pts)
        p = {b.cx + p.x * s, b.cy + p.y * s};
    smoothPath(cr, pts);
}

void tomatoWhole(cairo_t* cr, const Body& b) {
    tomato(cr, b.cx, b.cy, b.size);
}

// The tomato without its calyx, which stays whole on the piece it grows from (cut through, its star
// would fall apart into two). The same shape and shading as the whole one.
void tomatoBody(cairo_t* cr, const Body& b) {
    Saved s(cr);
    cairo_translate(cr, b.cx, b.cy);
    cairo_scale(cr, b.size, b.size);
    const double lw = outlineHere(cr, 1.0);
    smoothPath(cr, {{0, -0.36},
                    {0.34, -0.34},
                    {0.48, 0.0},
                    {0.34, 0.38},
                    {0, 0.44},
                    {-0.34, 0.38},
                    {-0.48, 0.0},
                    {-0.34, -0.34}});
    fillShaded(cr, palette::tomato, lw, 0.25);
    highlight(cr, -0.2, -0.14, 0.14, 0.08, 0.7);
}

// The calyx of the whole tomato at (cx, cy) in image pixels (its star's centre), turned by angle.
void tomatoCalyx(cairo_t* cr, double cx, double cy, double size, double angle) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    const double lw = outlineHere(cr, 1.0);
    starPath(cr, 0, 0, 0.2, 0.07, 5);
    fillOutlined(cr, palette::leaf, lw * 0.8);
    roundedRectPath(cr, -0.025, -0.16, 0.05, 0.16, 0.025);
    fillOutlined(cr, palette::leafDark, lw * 0.7);
}

// A round slice of tomato lying on the board, seen from the front and above (squash = height /
// width), radius r in image pixels: a bright red rim of skin round lighter red flesh, with pockets of
// pale yellow-green jelly holding the seeds, and its thickness as a band below. Dark red with pale
// dots reads as salami.
void tomatoFace(cairo_t* cr, double cx, double cy, double r, double squash, double angle) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double lw = outlineFor(r * 2);
    {
        Saved t(cr);
        cairo_translate(cr, 0, r * 0.16 * (1 - squash) + r * 0.06);
        cairo_scale(cr, 1, squash);
        circlePath(cr, 0, 0, r - lw / 2);
        fillOutlined(cr, darker(palette::tomato, 0.12), lw);
    }
    cairo_scale(cr, 1, squash);
    const auto polar = [](double rr, double a) { return Point{rr * std::cos(a), rr * std::sin(a)}; };
    circlePath(cr, 0, 0, r - lw / 2);
    fillShaded(cr, palette::tomato, lw, 0.15);
    const Color flesh = mix(palette::tomato, rgb(0xff9a7a), 0.55);
    circlePath(cr, 0, 0, r * 0.8);
    setColor(cr, flesh);
    cairo_fill(cr);
    const Color gel = mix(palette::cheeseMelt, palette::leaf, 0.14);
    for (int k = 0; k < 3; ++k) {
        const double a = -kPi / 2 + k * 2 * kPi / 3 + 0.3;
        smoothPath(cr, {polar(r * 0.2, a), polar(r * 0.36, a - 0.72), polar(r * 0.62, a - 0.52),
                        polar(r * 0.68, a), polar(r * 0.62, a + 0.52), polar(r * 0.36, a + 0.72)});
        fillOutlined(cr, gel, lw * 0.45);
        for (auto [rr, da] : {std::pair{0.4, -0.34}, std::pair{0.4, 0.34}, std::pair{0.55, 0.0}}) {
            Saved seed(cr);
            const Point p = polar(r * rr, a + da);
            cairo_translate(cr, p.x, p.y);
            cairo_rotate(cr, a + da);
            ellipsePath(cr, 0, 0, r * 0.075, r * 0.048);
            fillOutlined(cr, rgb(0xfff6d0), lw * 0.3);
        }
    }
    circlePath(cr, 0, 0, r * 0.16);
    setColor(cr, lighter(flesh, 0.25));
    cairo_fill(cr);
    highlight(cr, -r * 0.42, -r * 0.5, r * 0.22, r * 0.08, 0.5);
}

// Frames 1..10 (the scene never shows 3): whole; the blade scores it near its right end; then one
// more slice a frame comes off the right, leans away, tips over and lies face up, each one a little
// left of the one before, in a row of overlapping slices; what is left moves over a little each time
// to make room, and the calyx rides whole on the slice it grew on. The last piece, the left end,
// tips over last.
void drawTomatoFrame(cairo_t* cr, int w, int h, int frame) {
    const double k = kCutBox / 110;
    const Body b{w / 2.0, h / 2.0 + 3 * k, 100 * k};
    if (frame <= 1) {
        tomatoWhole(cr, b);
        return;
    }
    const int step = frame == 2 ? 1 : frame - 2; // the place in what the scene plays
    constexpr int kPieces = 6, kCalyxPiece = 2;
    constexpr double edges[kPieces + 1] = {-0.48, -0.3, -0.14, 0.04, 0.2, 0.34, 0.48};
    const double lw = outlineFor(b.size);
    const double top = b.cy - b.size * 0.6, bottom = b.cy + b.size * 0.6, foot = b.cy + b.size * 0.42;
    // Piece i comes off in step cutStep(i): leans then, tips over the step after, lies the one after.
    auto cutStep = [&](int i) { return 2 + (kPieces - 1 - std::max(i, 1)); };
    const int cuts = std::clamp(step - 1, 0, kPieces - 1);
    const double shift = -12.0 * cuts;
    auto faceR = [&](int i) {
        const double x = i < kCalyxPiece ? edges[i + 1] : i > kCalyxPiece ? edges[i] : 0.0;
        return b.size * 0.4 * std::sqrt(std::max(0.0, 1 - x * x / (0.5 * 0.5)));
    };
    auto restX = [&](int i) { return w - 58 - (kPieces - 1 - i) * 37.0; };
    auto restY = [&](int i) { return h - 62 + (i % 2) * 5.0; };
    auto restAngle = [&](int i) { return (rnd(i, 21) - 0.5) * 0.16; };
    const double calyxSize = b.size;
    const double calyxDy = -b.size * 0.34;

    // Standing pieces i..j-1 in one: the whole body clipped to them, the one just cut leaning off to
    // the right.
    auto standing = [&](int i, int j, double lean, double dx) {
        const double xa = b.cx + edges[i] * b.size, xb = b.cx + edges[j] * b.size;
        Saved sv(cr);
        cairo_translate(cr, shift + dx, 0);
        cairo_translate(cr, xb, foot);
        cairo_rotate(cr, lean);
        cairo_translate(cr, -xb, -foot);
        {
            Saved c(cr);
            cairo_rectangle(cr, xa, top, xb - xa, bottom - top);
            cairo_clip(cr);
            tomatoBody(cr, b);
        }
        for (double ex : {xa, xb}) {
            if ((ex == xa && i == 0) || (ex == xb && j == kPieces))
                continue;
            Saved c(cr);
            tomatoPath(cr, b);
            cairo_clip(cr);
            strokeLine(cr, ex, top, ex, bottom, lw, currentOutline());
        }
        if (i <= kCalyxPiece && kCalyxPiece < j)
            tomatoCalyx(cr, b.cx, b.cy + calyxDy, calyxSize, 0);
    };
    // Landed or landing: from where it stood to its place in the row, by p (0 standing, 1 lying).
    auto lying = [&](int i, double p) {
        const double xa = b.cx + edges[i] * b.size + shift, xb = b.cx + edges[i + 1] * b.size + shift;
        const double e = smoothd(p);
        const double x = lerpd((xa + xb) / 2 + 14, restX(i), e);
        const double y = lerpd(b.cy, restY(i), p * p);
        const double r = faceR(i), angle = lerpd(-1.1, restAngle(i), e);
        tomatoFace(cr, x, y, r, lerpd(0.3, 0.58, e), angle);
        if (i == kCalyxPiece) {
            // The calyx on the slice's far rim, turned with it.
            const double a = angle - kPi / 2;
            const double sq = lerpd(0.3, 0.58, e);
            tomatoCalyx(cr, x + std::cos(a) * r * 0.9 * (1 - e * 0.0), y + std::sin(a) * r * 0.9 * sq,
                        calyxSize * 0.8, angle);
        }
    };
    std::vector<int> landed, falling;
    for (int i = kPieces - 1; i >= 0; --i) {
        const int q = step - cutStep(i);
        if (q >= 2)
            landed.push_back(i);
        else if (q == 1)
            falling.push_back(i);
    }
    // The calyx slice stays on top of the row.
    std::stable_partition(landed.begin(), landed.end(), [](int i) { return i != kCalyxPiece; });
    for (int i : landed)
        lying(i, 1);
    int uncut = 0; // the pieces still in one
    while (uncut < kPieces && (step < cutStep(uncut) || (uncut == 0 && step == cutStep(0))))
        ++uncut;
    for (int i = uncut; i < kPieces; ++i)
        if (step == cutStep(i))
            standing(i, i + 1, 0.22, 8);
    if (uncut > 0)
        standing(0, uncut, 0, 0);
    if (step == 1) {
        Saved c(cr);
        tomatoPath(cr, b);
        cairo_clip(cr);
        const double x = b.cx + edges[kPieces - 1] * b.size;
        strokeLine(cr, x, top, x, bottom, lw * 0.8, currentOutline());
    }
    for (int i : falling)
        lying(i, 0.45);
}

// ---------------------------------------------------------------- chilies

// The chili's edges, sampled from the shared outline, in its unit frame.
struct ChiliProfile {
    std::vector<Point> top, bottom;
    static Point cubic(Point a, Point b, Point c, Point d, double t) {
        const double u = 1 - t;
        return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
                u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
    }
    ChiliProfile() {
        for (int i = 0; i <= 64; ++i) {
            const double t = i / 64.0;
            top.push_back(cubic({-0.34, -0.1}, {-0.1, -0.16}, {0.2, -0.08}, {0.48, 0.3}, t));
            bottom.push_back(cubic({-0.34, 0.1}, {-0.1, 0.12}, {0.2, 0.12}, {0.48, 0.3}, t));
        }
    }
    static double at(const std::vector<Point>& pts, double x) {
        for (std::size_t i = 1; i < pts.size(); ++i)
            if (pts[i].x >= x) {
                const double t = (x - pts[i - 1].x) / std::max(1e-9, pts[i].x - pts[i - 1].x);
                return pts[i - 1].y + (pts[i].y - pts[i - 1].y) * t;
            }
        return pts.back().y;
    }
    double centre(double x) const { return (at(top, x) + at(bottom, x)) / 2; }
    double thickness(double x) const { return std::max(0.03, at(bottom, x) - at(top, x)); }
};

// A ring of chili, the one the pizza gets, tipped back (squash = height / width). (cx, cy) and
// radius in image pixels.
// Seen a little from the side, its wall shows below its face as a darker band, so it reads as a
// short hollow tube (a flat disc reads as a bead).
void chiliRing(cairo_t* cr, double cx, double cy, double r, double squash, double angle, Color c) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    {
        Saved d(cr);
        cairo_translate(cr, 0, r * 0.45 * (1 - squash) + r * 0.12);
        cairo_scale(cr, 1, squash);
        const double lw = outlineFor(r * 2);
        circlePath(cr, 0, 0, r - lw / 2);
        fillOutlined(cr, darker(c, 0.3), lw);
    }
    cairo_scale(cr, 1, squash);
    art::toppingChiliRing(cr, 0, 0, r * 2, c);
}

// Frames 1..7: cut from the tip towards the stalk, about two rings a frame, under the scene's own
// knife, which chops over these frames (so none is drawn here). Each ring tips over forwards and
// falls in an arc onto the board in front of the chili, next to the one cut before it; what is left
// keeps its shape and its shading (the whole chili, clipped) with a pale cut face; frame 7 is a row
// of rings and a short clean stump with its stalk.
void drawChiliFrame(cairo_t* cr, int w, int h, int frame, Color colour) {
    static const ChiliProfile profile;
    if (frame <= 1) {
        art::chili(cr, w / 2.0, h / 2.0, kCutBox, colour);
        return;
    }
    constexpr double kTip = 0.48, kLastCut = -0.2, kRingStep = 0.062;
    auto cutAt = [&](int f) { return kTip - 0.02 - std::min(1.0, (f - 1) / 5.0) * (kTip - 0.02 - kLastCut); };
    const double cut = cutAt(frame);
    const double k = kCutBox / 110, unit = 104 * k;

    // What is left of the chili: the whole one clipped at the cut, so it never changes shape or
    // shading, then the pale face of the cut.
    {
        Saved s(cr);
        const double lw = art::chiliFrame(cr, w / 2.0, h / 2.0, kCutBox);
        {
            Saved c(cr);
            cairo_rectangle(cr, -1, -1, cut + 1, 2);
            cairo_clip(cr);
            art::chiliBodyPath(cr);
            fillShaded(cr, colour, lw, 0.25);
            highlight(cr, -0.08, -0.06, 0.14, 0.03, 0.6, 0.15);
        }
        ellipsePath(cr, cut, profile.centre(cut), 0.022, profile.thickness(cut) / 2 - lw * 0.2);
        fillOutlined(cr, lighter(colour, 0.6), lw * 0.6);
        {
            Saved c(cr);
            ellipsePath(cr, cut, profile.centre(cut), 0.012, profile.thickness(cut) / 4);
            setColor(cr, palette::cheeseMelt);
            cairo_fill(cr);
        }
        art::chiliStalk(cr, lw);
    }

    // The rings: where each was cut (image pixels), the frame it was cut in, and where it lands.
    struct Ring {
        double x, y, r;
        int cutFrame;
    };
    std::vector<Ring> rings;
    {
        Saved s(cr);
        art::chiliFrame(cr, w / 2.0, h / 2.0, kCutBox);
        for (int j = 0;; ++j) {
            const double x = kTip - 0.05 - j * kRingStep;
            if (x <= cut || x < kLastCut)
                break;
            int cutFrame = 2;
            while (cutAt(cutFrame) > x)
                ++cutFrame;
            double px = x + kRingStep / 2, py = profile.centre(x);
            cairo_user_to_device(cr, &px, &py);
            // A ring is a little narrower than the chili where it was cut (its outline comes on top),
            // so it never looks larger than what it came from.
            rings.push_back({px, py, profile.thickness(x) / 2 * unit * 0.8, cutFrame});
        }
    }
    // They land in front of the chili in a loose little heap, each a little apart from the one before
    // and the later ones on top, all about the same size: in a row, rings that shrink towards the tip
    // read as a caterpillar.
    const double chiliAngle = -0.62;
    const double landedR = profile.thickness(kLastCut) / 2 * unit * 0.8 * 0.82;
    for (std::size_t j = 0; j < rings.size(); ++j) {
        const Ring& ring = rings[j];
        const double a = double(j) * 2.4 + rnd(unsigned(j), 4) * 0.8, d = 12 * std::sqrt(double(j) + 0.6);
        const double restX = w * 0.74 + std::cos(a) * d * 1.5;
        const double restY = h * 0.8 + std::sin(a) * d * 0.55 - double(j) * 0.8;
        const double t = clamp01((frame - ring.cutFrame + 1.0) / 1.5);
        const double fall = t * t; // faster as it falls
        const double x = lerpd(ring.x, restX, smoothd(t)),
                     y = lerpd(ring.y, restY, fall) - 14 * std::sin(kPi * t) * (1 - t);
        // Standing in the cut it is seen edge-on; it tips over forwards and lies flat.
        const double squash = lerpd(0.3, 0.6, smoothd(t));
        const double angle = lerpd(chiliAngle + kPi / 2, (rnd(unsigned(j), 3) - 0.5) * 0.3, smoothd(t));
        chiliRing(cr, x, y, lerpd(ring.r, std::max(ring.r, landedR), smoothd(t)), squash, angle, colour);
    }
}

// ---------------------------------------------------------------- onion

} // namespace

namespace art {

void roundOnionPath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -0.44);
    cairo_curve_to(cr, 0.03, -0.33, 0.1, -0.29, 0.2, -0.26);
    cairo_curve_to(cr, 0.38, -0.2, 0.45, -0.02, 0.42, 0.13);
    cairo_curve_to(cr, 0.38, 0.32, 0.2, 0.41, 0, 0.41);
    cairo_curve_to(cr, -0.2, 0.41, -0.38, 0.32, -0.42, 0.13);
    cairo_curve_to(cr, -0.45, -0.02, -0.38, -0.2, -0.2, -0.26);
    cairo_curve_to(cr, -0.1, -0.29, -0.03, -0.33, 0, -0.44);
    cairo_close_path(cr);
}

void onionTipAndRoots(cairo_t* cr, double lw) {
    // A short dry tip, and a small tuft of curly roots under a pale root plate: straight lines
    // spreading from one point read as a bird's foot.
    polygonPath(cr, {{-0.035, -0.41}, {0.012, -0.54}, {0.035, -0.41}});
    fillOutlined(cr, palette::woodLight, lw * 0.7);
    for (int i = 0; i < 5; ++i) {
        const double x = -0.06 + i * 0.03, len = 0.05 + (i % 2) * 0.025;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0.41);
        cairo_curve_to(cr, x - 0.02, 0.41 + len * 0.5, x + 0.02, 0.41 + len * 0.6, x + (x < 0 ? -0.01 : 0.01),
                       0.41 + len);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        outlinePreserve(cr, lw * 1.5);
        outline(cr, lw * 0.55, lighter(palette::woodLight, 0.3));
    }
    ellipsePath(cr, 0, 0.405, 0.075, 0.028);
    fillOutlined(cr, lighter(palette::woodLight, 0.4), lw * 0.6);
}

void roundOnion(cairo_t* cr, double cx, double cy, double size) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    const double lw = outlineHere(cr, 1.0);
    onionTipAndRoots(cr, lw);
    roundOnionPath(cr);
    fillShaded(cr, palette::onion, lw, 0.25);
    // Lengthwise stripes of the skin, from the tip round the bulb to the root.
    {
        Saved c(cr);
        roundOnionPath(cr);
        cairo_clip(cr);
        for (double x : {-0.27, -0.1, 0.1, 0.27}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x * 0.1, -0.4);
            cairo_curve_to(cr, x * 1.5, -0.24, x * 1.6, 0.2, x * 0.3, 0.41);
            outline(cr, lw * 0.45, darker(palette::onion, 0.18));
        }
    }
    highlight(cr, -0.22, -0.04, 0.07, 0.15, 0.6, 0.25);
}

} // namespace art

namespace {

constexpr double kOnionBox = art::kBowlItemBox * 2.5; // the 0.4-scale frames
const Color kOnionFlesh = lighter(palette::onion, 0.75);

// The cut face of a half onion, in the onion's unit frame: the shape of the whole onion in pale
// flesh, its purple skin round the edge and its layers inside, nested towards the root.
void onionFace(cairo_t* cr, double lw) {
    art::onionTipAndRoots(cr, lw);
    art::roundOnionPath(cr);
    fillShaded(cr, kOnionFlesh, lw, 0.12);
    Saved c(cr);
    art::roundOnionPath(cr);
    cairo_clip(cr);
    art::roundOnionPath(cr);
    outline(cr, lw * 2.6, palette::onion);
    for (double k : {0.8, 0.6, 0.4, 0.2}) {
        Saved n(cr);
        cairo_translate(cr, 0, 0.2 * (1 - k));
        cairo_scale(cr, k, k);
        art::roundOnionPath(cr);
        outline(cr, lw * 0.6 / k, lighter(palette::onion, 0.25));
    }
}

// Where the frames put things: the onion's centre and size (image pixels) and the opened halves.
struct OnionLayout {
    double cx, cy, size;
    static constexpr double kHalfW = 0.44;    // the onion's half width, in its unit frame
    static constexpr double kOpenScale = 0.8; // the halves lying open, smaller as they lie back
    static constexpr double kSquash = 0.86;   // and a little squashed, seen from above
};

// Half of the onion (side -1 left, 1 right), its cut face turned towards us by open (0 facing the
// other half, 1 facing us): the back of the half (the whole onion clipped to its side), then the face,
// narrowed as it turns. Everything in the onion's unit frame, so the face has the skin's tip, rim
// and roots and nothing pokes out.
void onionHalf(cairo_t* cr, const OnionLayout& o, double side, double open) {
    const double turn = std::sin(open * kPi / 2);
    const double scale = lerpd(1, OnionLayout::kOpenScale, smoothd(open));
    const double foot = o.cy + 0.45 * o.size;
    const double axis =
        o.cx + side * (OnionLayout::kHalfW * o.size * scale * turn + 4 + 10 * smoothd(open * 3));
    Saved s(cr);
    cairo_translate(cr, axis, foot);
    cairo_scale(cr, o.size * scale, o.size * scale * lerpd(1, OnionLayout::kSquash, smoothd(open)));
    cairo_translate(cr, 0, -0.45);
    cairo_scale(cr, -side, 1); // the left half is the right one mirrored
    const double lw = outlineHere(cr, 1.0);
    if (turn < 0.999) {
        Saved c(cr);
        cairo_rectangle(cr, -1, -1, 1, 2);
        cairo_clip(cr);
        art::roundOnion(cr, 0, 0, 1);
    }
    Saved f(cr);
    cairo_scale(cr, std::max(turn, 0.02), 1);
    onionFace(cr, lw);
}

// One of the slices of an opened half, band `j` of `bands` across its face from tip to root (part 0),
// or its inner (-1) or outer (1) half, moved by (dx, dy) in image pixels and turned by angle about
// its middle. Its cut edges are outlined.
void onionSlice(cairo_t* cr, const OnionLayout& o, double side, int j, int bands, int part, double dx,
                double dy, double angle) {
    const double scale = OnionLayout::kOpenScale, foot = o.cy + 0.45 * o.size;
    const double axis = o.cx + side * (OnionLayout::kHalfW * o.size * scale + 14);
    const double top = -0.44, bottom = 0.41;
    const double ya = top + (bottom - top) * j / bands, yb = top + (bottom - top) * (j + 1) / bands;
    Saved s(cr);
    cairo_translate(cr, axis + dx, foot + dy);
    cairo_scale(cr, o.size * scale, o.size * scale * OnionLayout::kSquash);
    cairo_translate(cr, 0, -0.45);
    cairo_translate(cr, 0, (ya + yb) / 2);
    cairo_rotate(cr, angle);
    cairo_translate(cr, 0, -(ya + yb) / 2);
    cairo_scale(cr, -side, 1);
    const double lw = outlineHere(cr, 1.0);
    const double ta = j == 0 ? -0.6 : ya, tb = j == bands - 1 ? 0.6 : yb;
    const double xa = part > 0 ? 0 : -1, xb = part < 0 ? 0 : 1;
    {
        Saved c(cr);
        cairo_rectangle(cr, xa, ta, xb - xa, tb - ta);
        cairo_clip(cr);
        onionFace(cr, lw);
    }
    // The cut edges, only along this slice.
    Saved c(cr);
    cairo_rectangle(cr, xa - lw, ta - lw, xb - xa + 2 * lw, tb - ta + 2 * lw);
    cairo_clip(cr);
    art::roundOnionPath(cr);
    cairo_clip(cr);
    if (part != 0)
        strokeLine(cr, 0, ta, 0, tb, lw * 0.8, currentOutline());
    for (double y : {ya, yb})
        if ((y == ya && j > 0) || (y == yb && j < bands - 1)) {
            cairo_new_path(cr);
            cairo_move_to(cr, -1, y);
            cairo_line_to(cr, 1, y);
            outline(cr, lw * 0.8, currentOutline());
        }
}

// Frames 1..7 (the scene shows 1, 4, 5, 6, 7): whole; scored from tip to root; split in two; the
// halves falling open (4 and 5), their cut faces turning to us with the tip and roots still on;
// the halves sliced across where they lie (6); the slices loosening into a small heap (7).
void drawOnionFrame(cairo_t* cr, int w, int h, int frame) {
    const double k = kOnionBox / 110;
    const OnionLayout o{w / 2.0, h / 2.0 + 2 * k, 100 * k};
    switch (frame) {
    case 1:
        art::roundOnion(cr, o.cx, o.cy, o.size);
        return;
    case 2: {
        art::roundOnion(cr, o.cx, o.cy, o.size);
        Saved c(cr);
        cairo_translate(cr, o.cx, o.cy);
        cairo_scale(cr, o.size, o.size);
        const double lw = outlineHere(cr, 1.0);
        art::roundOnionPath(cr);
        cairo_clip(cr);
        strokeLine(cr, 0, -0.5, 0, 0.5, lw * 0.8, currentOutline());
        return;
    }
    case 3:
    case 4:
    case 5:
        for (double side : {-1.0, 1.0})
            onionHalf(cr, o, side, frame == 3 ? 0 : frame == 4 ? 0.5 : 1);
        return;
    default:
        break;
    }
    constexpr int kBands = 5;
    for (double side : {-1.0, 1.0})
        for (int j = kBands - 1; j >= 0; --j) { // the upper slices fall on the lower
            if (frame == 6) {
                onionSlice(cr, o, side, j, kBands, 0, 0, (j - kBands + 1) * 2.0, 0);
                continue;
            }
            // The slices slide apart and slump a little, each its own way, the upper ones furthest,
            // the tip falling over onto the rest.
            const double up = double(kBands - 1 - j) / (kBands - 1);
            const double u = rnd(j * 2 + (side > 0), 31), turn = (j % 2 ? 1 : -1) * side;
            const double dx = turn * (3 + up * 8 + u * 4), dy = up * up * 26 + (j - kBands + 1) * 2.0;
            onionSlice(cr, o, side, j, kBands, 0, dx, dy, turn * (0.05 + up * 0.16 + u * 0.05));
        }
}

// ---------------------------------------------------------------- grated cheese

constexpr int kCheeseFrames = 17;
constexpr int kShreds = 240;

// A grated shred: a short, thin strip of cheese with a little curl (`bend` -1..1), pale yellow with a
// darker golden edge and its fresh cut shining; long soft curves read as noodles, thick straight
// sticks as fries.
void shred(cairo_t* cr, double x, double y, double angle, double len, double bend, double tone) {
    Saved s(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const double curl = (bend < 0 ? -1 : 1) * (0.1 + 0.14 * std::abs(bend)) * len;
    auto path = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, -len / 2, curl * 0.3);
        cairo_curve_to(cr, -len / 4, -curl, len / 4, -curl, len / 2, curl * 0.1);
    };
    const Color body = mix(mix(palette::cheese, palette::white, 0.35), palette::cheeseMelt, tone * 0.5);
    path();
    outline(cr, 2.4 + 2 * 0.9, darker(palette::cheese, 0.28));
    path();
    outline(cr, 2.4, body);
    path();
    cairo_translate(cr, 0, -0.6);
    outline(cr, 0.9, withAlpha(palette::white, 0.75));
}

// The heap of grated cheese under its shreds: soft and fluffy, a dome whose edge is a run of small
// puffs, pale with a golden edge, lighter on top.
void cheeseMound(cairo_t* cr, double cx, double base, double halfW, double height) {
    const Point a{cx - halfW, base}, b{cx - halfW * 0.55, base - height * 1.3},
        c{cx + halfW * 0.55, base - height * 1.3}, d{cx + halfW, base};
    const int puffs = std::max(6, int(halfW / 7));
    auto layer = [&](double grow, Color colour) {
        cairo_new_path(cr);
        cairo_move_to(cr, a.x - grow, a.y + grow * 0.3);
        cairo_curve_to(cr, b.x, b.y - grow, c.x, c.y - grow, d.x + grow, d.y + grow * 0.3);
        cairo_close_path(cr);
        setColor(cr, colour);
        cairo_fill(cr);
        for (int i = 0; i <= puffs; ++i) {
            const Point p = ChiliProfile::cubic(a, b, c, d, (i + 0.5 * rnd(i, 31)) / (puffs + 0.5));
            const double r = (6 + 4 * rnd(i, 32)) * std::min(1.0, 0.4 + height / 60);
            circlePath(cr, p.x, p.y + r * 0.4, r + grow);
            setColor(cr, colour);
            cairo_fill(cr);
        }
    };
    layer(2.2, darker(palette::cheese, 0.22));
    layer(0, mix(palette::cheese, palette::white, 0.4));
    highlight(cr, cx - halfW * 0.2, base - height * 0.6, halfW * 0.45, height * 0.3, 0.5, -0.2);
}

// Frames 1..17: the shreds the scene's grater makes fall from under it (its foot is along the top
// of these frames, right of the middle) and heap up on the board. Shred i comes off the grater at
// its own moment, falls, turning, and stays where it lands, so the heap grows a few shreds a frame
// and no shred is drawn twice; by the last frame all have landed.
void drawCheeseFrame(cairo_t* cr, int w, int h, int frame) {
    const double cx = w * 0.48, base = h - 44;
    constexpr double kFallFrames = 1.6;
    // Shred i lands at frame landing(i): the first just after frame 1, the last by frame 16.
    auto landing = [](int i) { return 2.2 + 13.6 * (i + 0.5) / kShreds; };
    int landed = 0;
    while (landed < kShreds && landing(landed) <= frame)
        ++landed;
    if (landed > 0)
        groundShadow(cr, cx, base + 6, 40 + 130 * std::sqrt(landed / double(kShreds)), 12, 0.18);
    // The heap itself, a soft mound under the shreds on top of it, growing as they land: loose
    // shreds alone read as a pile of sticks.
    if (landed > 3) {
        const double f = landed / double(kShreds);
        cheeseMound(cr, cx, base, (50 + 120 * std::sqrt(f)) * 0.82, (20 + 130 * std::pow(f, 0.8)) * 0.62);
    }
    for (int i = 0; i < kShreds; ++i) {
        const double f = (i + 1) / double(kShreds);
        const double halfW = 50 + 120 * std::sqrt(f), height = 20 + 130 * std::pow(f, 0.8);
        const double u = rnd(i, 21) * 2 - 1;
        const double restX = cx + u * halfW;
        const double restY = base - height * (1 - u * u) * (0.55 + 0.45 * rnd(i, 22));
        const double restAngle = (rnd(i, 23) - 0.5) * 2.8, len = 11 + rnd(i, 24) * 6;
        const double toGo = landing(i) - frame; // frames until it lands
        if (toGo <= 0) {
            shred(cr, restX, restY, restAngle, len, rnd(i, 27) * 2 - 1, rnd(i, 28));
            continue;
        }
        if (toGo > kFallFrames)
            continue;
        // Falling: from the grater's foot, faster as it goes, turning into its resting angle.
        const double t = 1 - toGo / kFallFrames;
        const double x0 = w * 0.45 + rnd(i, 25) * w * 0.4, y0 = 46;
        const double x = lerpd(x0, restX, t), y = lerpd(y0, restY, t * t);
        shred(cr, x, y, restAngle + (1 - t) * (rnd(i, 26) - 0.5) * 5, len, rnd(i, 27) * 2 - 1, rnd(i, 28));
    }
}

// ---------------------------------------------------------------- egg

constexpr double kEggSize = 96 * art::kEggBox / 110.0;

void eggPathAt(cairo_t* cr, double cx, double cy) {
    std::vector<Point> pts = {{0, -0.48}, {0.28, -0.3},  {0.37, 0.1},  {0.22, 0.42},
                              {0, 0.48},  {-0.22, 0.42}, {-0.37, 0.1}, {-0.28, -0.3}};
    for (Point& p : pts)
        p = {cx + p.x * kEggSize, cy + p.y * kEggSize};
    smoothPath(cr, pts);
}

// The crack, from the top of the egg to its bottom, in units of the egg's size: the one line the egg
// breaks along, the same in every frame.
constexpr Point kCrack[] = {{0.04, -0.56}, {-0.04, -0.36}, {0.05, -0.2}, {-0.05, -0.04},
                            {0.05, 0.12},  {-0.04, 0.28},  {0.04, 0.42}, {0.0, 0.56}};

void crackPath(cairo_t* cr, double cx, double cy, int from = 0, int to = 7) {
    cairo_move_to(cr, cx + kCrack[from].x * kEggSize, cy + kCrack[from].y * kEggSize);
    for (int i = from + 1; i <= to; ++i)
        cairo_line_to(cr, cx + kCrack[i].x * kEggSize, cy + kCrack[i].y * kEggSize);
}

// The left (or right) side of the crack.
void halfRegion(cairo_t* cr, double cx, double cy, bool left) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + (left ? -kEggSize : kEggSize), cy - kEggSize);
    crackPath(cr, cx, cy);
    cairo_line_to(cr, cx + (left ? -kEggSize : kEggSize), cy + kEggSize);
    cairo_close_path(cr);
}

// One half of the shell, moved by (dx, dy) and turned by angle about the middle of its broken edge.
// Once open, the inside of the shell shows as a pale band along the break.
void shellHalf(cairo_t* cr, double cx, double cy, bool left, double dx, double dy, double angle, bool open) {
    Saved s(cr);
    cairo_translate(cr, cx + dx, cy + dy);
    cairo_rotate(cr, angle);
    cairo_translate(cr, -cx, -cy);
    halfRegion(cr, cx, cy, left);
    cairo_clip(cr);
    egg(cr, cx, cy, kEggSize);
    const double lw = outlineFor(kEggSize);
    eggPathAt(cr, cx, cy);
    cairo_clip(cr);
    cairo_new_path(cr);
    crackPath(cr, cx, cy);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (open) {
        Saved b(cr);
        cairo_translate(cr, left ? -lw * 0.9 : lw * 0.9, 0);
        crackPath(cr, cx, cy);
        outline(cr, lw * 1.6, mix(palette::egg, palette::white, 0.6));
    }
    cairo_new_path(cr);
    crackPath(cr, cx, cy);
    outline(cr, lw * 0.9);
}

// The white and the yolk in one piece, raw. `drop` (0..1) takes it from a drop hanging under the
// crack (stretched, narrow) to a pool lying where it landed; (cx, cy) is the pool's centre, k the size
// of one pixel of the cracked-egg image ("Egg_anim_8.png"), so both images draw the same pool. Raw, not
// fried: the white is a clear, cool, glossy gel with no line round it and nothing brown, through which
// the bowl shows, flat as the bowl's opening is seen; the yolk stands up out of it as a deep-yellow
// dome with a bright shine. A crisp opaque white edge is what reads as fried.
void eggContents(cairo_t* cr, double cx, double cy, double k, double drop) {
    const double rx = lerpd(13, 44, drop) * k, ry = lerpd(22, 13, drop) * k;
    const Color gel = rgb(0xf2f8ff), film = rgb(0x8aa6c4);
    // The thin white, spread out and clinging: a faint cool film with a wet bright bead at its edge.
    lumpPath(cr, cx, cy, rx, ry, 5u, 0.16 * drop);
    fillPreserve(cr, withAlpha(gel, 0.42));
    outlinePreserve(cr, 2.4 * k, withAlpha(film, 0.3));
    outline(cr, 0.9 * k, withAlpha(palette::white, 0.8 * drop));
    // A tongue of white that runs down towards the front, as raw white does.
    if (drop > 0.5) {
        lumpPath(cr, cx - rx * 0.45, cy + ry * 0.3, rx * 0.34, ry * 0.55, 7u, 0.1);
        fillPreserve(cr, withAlpha(gel, 0.4));
        outlinePreserve(cr, 2 * k, withAlpha(film, 0.25));
        outline(cr, 0.8 * k, withAlpha(palette::white, 0.7));
    }
    // The thick white, a clear milky cushion round the yolk, darker at its lower edge where it bulges.
    const double yx = lerpd(0, 5, drop) * k, yy = lerpd(5, -1, drop) * k;
    const double tx = cx + yx * 0.8, ty = cy + yy * 0.5 + 1 * k;
    const double trx = lerpd(11, 24, drop) * k, tryy = lerpd(16, 9.5, drop) * k;
    ellipsePath(cr, tx, ty, trx, tryy);
    fillRadial(cr, withAlpha(gel, 0.75), withAlpha(gel, 0.4), 0);
    cairo_new_path(cr);
    {
        Saved e(cr);
        cairo_translate(cr, tx, ty);
        cairo_scale(cr, trx, tryy);
        cairo_arc(cr, 0, 0, 1, 0.15 * kPi, 0.85 * kPi);
    }
    outline(cr, 1.6 * k, withAlpha(film, 0.45));
    // Wet shine: bright streaks along the gel's upper left and a glint on the cushion.
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        {
            Saved s(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 1, ry / rx);
            const double r = rx * (i == 0 ? 0.8 : 0.52);
            cairo_arc(cr, 0, 0, r, kPi * (i == 0 ? 1.08 : 1.12), kPi * (i == 0 ? 1.4 : 1.32));
        }
        outline(cr, (i == 0 ? 2.2 : 1.6) * k, withAlpha(palette::white, 0.95 * drop));
    }
    highlight(cr, cx + rx * 0.55, cy + ry * 0.1, 6 * k, 2.2 * k, 0.85 * drop, 0.2);
    // The yolk: a low dome sitting in the white, its soft shadow in it, deep yellow going golden
    // low down, a bright shine up on the left.
    const double yrx = lerpd(10, 12, drop) * k, yry = lerpd(12, 9.5, drop) * k;
    ellipsePath(cr, cx + yx + 2 * k, cy + yy + 5 * k, yrx * 1.05, yry * 0.55);
    setColor(cr, withAlpha(rgb(0xc98a00), 0.3 * drop));
    cairo_fill(cr);
    {
        OutlineColour o(rgb(0xb86e00));
        ellipsePath(cr, cx + yx, cy + yy, yrx, yry);
        fillRadial(cr, rgb(0xffd83a), rgb(0xf2a200), 1.2 * k);
    }
    highlight(cr, cx + yx - 4 * k, cy + yy - 3.5 * k, 5 * k, 3 * k, 0.95, -0.4);
    circlePath(cr, cx + yx - 4.5 * k, cy + yy - 4 * k, 1.5 * k);
    setColor(cr, withAlpha(palette::white, 0.95));
    cairo_fill(cr);
}

/// Where the pool lies in the cracked-egg image, below its middle: it falls in the bowl's opening in
/// both of the scene's placings of the bowl and the egg (they sit 7 and then 3 points apart), near
/// its middle.
constexpr double kPoolDy = art::kBowlRimDy - 5;

// Where the pool lies in the egg frames: the cracked egg's pool, seen through the scene's placing of
// both images (the egg frames at 0.5 at (627, 144), the cracked egg at 0.7 at (628, 118)).
constexpr double kPoolScale = 0.7 / 0.5;
constexpr Point kPoolInEggFrame{110 + (628 - 627) * 2.0, 110 + (144 - (118 - kPoolDy * 0.7)) * 2.0};

// Frames 1..7, of which the scene shows 1 to 4 before the cracked egg in the bowl takes over: whole;
// lifted and tipped back over the bowl (the wind-up); knocked down on the rim, squashed, the crack
// through it and the halves parting at the bottom as the white and yolk sag out; landed in the bowl
// where the cracked egg lies, the empty halves flung away up and out, then gone in a puff.
void drawEggFrame(cairo_t* cr, int w, int h, int frame) {
    const double cx = w / 2.0, cy = h / 2.0;
    const double lw = outlineFor(kEggSize);
    const Point pool = kPoolInEggFrame;
    switch (frame) {
    case 1:
        egg(cr, cx, cy, kEggSize);
        return;
    case 2: {
        // Up and back, stretched a little by the lift.
        Saved s(cr);
        cairo_translate(cr, cx + 6, cy - 30);
        cairo_rotate(cr, -0.32);
        cairo_scale(cr, 0.97, 1.04);
        cairo_translate(cr, -cx, -cy);
        egg(cr, cx, cy, kEggSize);
        return;
    }
    case 3: {
        // Down on the rim: squashed by the knock, cracked, the halves parting at the bottom.
        const double along = 0.45;
        eggContents(cr, lerpd(cx, pool.x, along), lerpd(cy + 16, pool.y, along), kPoolScale, 0.15);
        Saved s(cr);
        cairo_translate(cr, cx, cy + kEggSize * 0.5);
        cairo_scale(cr, 1.05, 0.94);
        cairo_translate(cr, -cx, -cy - kEggSize * 0.5);
        shellHalf(cr, cx, cy, true, -6, -2, 0.16, true);
        shellHalf(cr, cx, cy, false, 6, -2, -0.16, true);
        // Cartoon knock lines either side of where it hit.
        for (double side : {-1.0, 1.0}) {
            for (int i = 0; i < 3; ++i) {
                const double a = side * (0.35 + 0.35 * i);
                const double x0 = cx + side * kEggSize * 0.42, y0 = cy + kEggSize * 0.36;
                strokeLine(cr, x0 + side * 6 * std::cos(a), y0 - 6 * std::sin(std::abs(a)),
                           x0 + side * 18 * std::cos(a), y0 - 18 * std::sin(std::abs(a)), lw * 0.8,
                           currentOutline());
            }
        }
        return;
    }
    default:
        break;
    }
    // 4..7: landed where the cracked egg in the bowl lies. The empty halves are flung up and out to
    // the sides, turning over (the scene's last picture of them), then go in a puff: from frame 6 on
    // only the pool is left, as the scene shows it after.
    eggContents(cr, pool.x, pool.y, kPoolScale, 1);
    if (frame >= 6)
        return;
    for (double side : {-1.0, 1.0}) {
        const double x = cx + side * 58, y = cy - 40;
        if (frame == 4) {
            Saved sh(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 0.7, 0.7);
            cairo_translate(cr, -cx, -cy);
            shellHalf(cr, cx, cy, side < 0, 0, 0, -side * 1.5, true);
        } else {
            // A puff of cloud where each half was.
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2 * kPi / 5;
                circlePath(cr, x + 10 * std::cos(a), y + 8 * std::sin(a), 9);
                fillOutlined(cr, withAlpha(palette::white, 0.9), lw * 0.5);
            }
        }
    }
}

// Frame 8: the cracked egg as it lies in the small bowl (drawn over "Boul.png" at the same scale):
// the pool the egg frames land.
void drawCrackedEgg(cairo_t* cr, int w, int h) {
    const double k = w / double(art::kBowlW);
    eggContents(cr, w / 2.0, h / 2.0 + kPoolDy * k, k, 1);
}

// ---------------------------------------------------------------- registration

std::string numbered(const char* pattern, int n) {
    std::string name = pattern;
    name.replace(name.find("%d"), 2, std::to_string(n));
    return name;
}

std::vector<AssetRegistration> registerFrames() {
    std::vector<AssetRegistration> r;
    for (int f : {1, 2, 4, 5, 6, 7, 8, 9, 10})
        r.emplace_back(image(numbered("tomato_anim_%d.png", f), 320, 240, "stage3_cuts",
                             [f](cairo_t* cr, int w, int h) { drawTomatoFrame(cr, w, h, f); }));
    for (int f = 1; f <= 7; ++f) {
        r.emplace_back(
            image(numbered("red_chili_anim_%d.png", f), 320, 200, "stage3_cuts",
                  [f](cairo_t* cr, int w, int h) { drawChiliFrame(cr, w, h, f, palette::chili); }));
        r.emplace_back(
            image(numbered("Green_chili_anim_%d.png", f), 320, 200, "stage3_cuts",
                  [f](cairo_t* cr, int w, int h) { drawChiliFrame(cr, w, h, f, palette::pepperGreen); }));
        r.emplace_back(image(numbered("Oniun_anim_%d.png", f), 360, 280, "stage3_cuts",
                             [f](cairo_t* cr, int w, int h) { drawOnionFrame(cr, w, h, f); }));
        r.emplace_back(image(numbered("Egg_anim_%d.png", f), 220, 220, "stage3_cuts",
                             [f](cairo_t* cr, int w, int h) { drawEggFrame(cr, w, h, f); }));
    }
    r.emplace_back(image("Egg_anim_8.png", art::kBowlW, art::kBowlH, "stage3_cuts", drawCrackedEgg));
    for (int f = 1; f <= kCheeseFrames; ++f)
        r.emplace_back(image(numbered("Cheese_anim_%d.png", f), 400, 260, "stage3_cheese",
                             [f](cairo_t* cr, int w, int h) { drawCheeseFrame(cr, w, h, f); }));
    return r;
}

const std::vector<AssetRegistration> frames = registerFrames();

} // namespace
