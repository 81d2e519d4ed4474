// Vegetable cutting, frame by frame: the tomato falls apart into slices, the chilies into rings, the
// onion into halves and then pieces, the grated cheese piles up and the egg cracks open. Frame 1 of
// each cut ingredient is its bowl item at the frame's scale (2x for 0.5, 2.5x for 0.4), so the swap
// from the travelling item to the animation does not show. Every frame is a function of its number.

#include "draw.h"
#include "ingredients.h"
#include "objects.h"
#include "registry.h"
#include "stage3_shapes.h"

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

// The path outlives the transform it is made under: cairo keeps paths in device space.
void tomatoPath(cairo_t* cr, const Body& b) {
    Saved s(cr);
    cairo_translate(cr, b.cx, b.cy);
    cairo_scale(cr, b.size, b.size);
    gen::tomatoPath(cr);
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
    gen::tomatoPath(cr);
    fillShaded(cr, palette::tomato, lw, 0.25);
    highlight(cr, -0.2, -0.14, 0.14, 0.08, 0.7);
}

// The calyx of the whole tomato at (cx, cy) in image pixels (its star's centre), turned by angle.
void tomatoCalyx(cairo_t* cr, double cx, double cy, double size, double angle) {
    const Local l(cr, cx, cy, size, angle);
    const double lw = l.lw;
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
        if (lean > 0) {
            // Leaning away, the slice's cut face turns up into sight along its inner edge.
            Saved c(cr);
            tomatoPath(cr, b);
            cairo_clip(cr);
            cairo_rectangle(cr, xa, top, lw * 2.4, bottom - top);
            setColor(cr, mix(palette::tomato, rgb(0xff9a7a), 0.55));
            cairo_fill(cr);
            strokeLine(cr, xa + lw * 2.4, top, xa + lw * 2.4, bottom, lw * 0.6, currentOutline());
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
    // The calyx slice stays on top of the row, drawn last (after the ones still falling too), so no
    // slice changes its place in the pile from one frame to the next: each new one only adds.
    const bool calyxLanded = std::erase(landed, kCalyxPiece) > 0;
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
    if (calyxLanded)
        lying(kCalyxPiece, 1);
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

// A ring of chili's outline: a deep shade of its skin, darker than it but far from black, so a small
// ring stays crisp without the heavy rim of a coin or a button.
Color ringOutline(Color skin) {
    return mix(skin, palette::outline, 0.5);
}

// A ring of chili lying on the board, seen a little from the side (squash = height / width), so it
// reads as a short tube: a thin glossy skin round a paler wall of flesh, a hollow in the middle where
// the board shows through below the inside of the far wall, and two or three cream seeds on the
// wall. (cx, cy) and radius r in image pixels.
void chiliRing(cairo_t* cr, double cx, double cy, double r, double squash, double angle, Color skin) {
    const Local l(cr, cx, cy, r, angle);
    const double lw = l.lw;
    OutlineColour o(ringOutline(skin));
    const double depth = 0.16 + 0.3 * (1 - squash); // the tube's side in sight below its face
    const Color flesh = mix(lighter(skin, 0.6), palette::cheeseMelt, 0.25);
    constexpr double kHollow = 0.56;
    cairo_push_group(cr);
    // The side of the tube: the face's upper half joined to the foot's lower half.
    cairo_new_path(cr);
    {
        Saved e(cr);
        cairo_scale(cr, 1, squash);
        cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    }
    {
        Saved e(cr);
        cairo_translate(cr, 0, depth);
        cairo_scale(cr, 1, squash);
        cairo_arc(cr, 0, 0, 1, 0, kPi);
    }
    cairo_close_path(cr);
    fillShaded(cr, darker(skin, 0.12), lw, 0.2);
    // The face: the skin, the flesh inside it, the hollow and the inside of the far wall.
    ellipsePath(cr, 0, 0, 1, squash);
    fillOutlined(cr, skin, lw * 0.7);
    ellipsePath(cr, 0, 0, 0.84, 0.84 * squash);
    setColor(cr, flesh);
    cairo_fill(cr);
    ellipsePath(cr, 0, 0, kHollow, kHollow * squash);
    fillOutlined(cr, mix(flesh, skin, 0.45), lw * 0.55);
    for (auto [a, rr] : {std::pair{2.55, 0.71}, std::pair{0.55, 0.71}, std::pair{-1.75, 0.4}}) {
        Saved seed(cr);
        cairo_translate(cr, std::cos(a) * rr, std::sin(a) * rr * squash);
        ellipsePath(cr, 0, 0, 0.13, 0.09);
        fillOutlined(cr, rgb(0xfff1b8), lw * 0.45);
    }
    // Through the hollow: where the far opening lines up with the near one, nothing.
    {
        Saved c(cr);
        ellipsePath(cr, 0, 0, kHollow - lw * 0.3, (kHollow - lw * 0.3) * squash);
        cairo_clip(cr);
        ellipsePath(cr, 0, depth * 0.8, kHollow, kHollow * squash);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
    }
    // The skin's gloss along its upper left, and a glint on the tube's side.
    cairo_new_path(cr);
    {
        Saved e(cr);
        cairo_scale(cr, 1, squash);
        cairo_arc(cr, 0, 0, 0.9, kPi * 1.1, kPi * 1.45);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    outline(cr, 0.1, withAlpha(palette::white, 0.85));
    highlight(cr, -0.55, depth * 0.5 + squash * 0.45, 0.16, 0.06, 0.7, 0.3);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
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
        OutlineColour o(art::chiliOutline(colour));
        {
            Saved c(cr);
            cairo_rectangle(cr, -1, -1, cut + 1, 2);
            cairo_clip(cr);
            art::chiliBody(cr, lw, colour);
        }
        // The cut face, turned a little towards us: the ring's own skin, flesh, hollow and seeds.
        const double fy = profile.centre(cut), fr = profile.thickness(cut) / 2 - lw * 0.2;
        ellipsePath(cr, cut, fy, 0.04, fr);
        fillOutlined(cr, colour, lw * 0.6);
        ellipsePath(cr, cut, fy, 0.03, fr * 0.8);
        setColor(cr, mix(lighter(colour, 0.6), palette::cheeseMelt, 0.25));
        cairo_fill(cr);
        ellipsePath(cr, cut, fy, 0.016, fr * 0.45);
        fillOutlined(cr, darker(colour, 0.35), lw * 0.4);
        for (double dy : {-0.6, 0.6}) {
            ellipsePath(cr, cut, fy + dy * fr, 0.008, fr * 0.12);
            setColor(cr, rgb(0xfff1b8));
            cairo_fill(cr);
        }
        art::chiliStalk(cr, lw, colour);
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
        // In the frame it is cut it has only just come off (the first of the frame's two a little
        // further out); from the next it lies in the heap, where it stays.
        const bool firstOfFrame = j == 0 || rings[j - 1].cutFrame != ring.cutFrame;
        const double t = frame > ring.cutFrame ? 1.0 : firstOfFrame ? 0.3 : 0.12;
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
    cairo_move_to(cr, 0, -0.4);
    cairo_curve_to(cr, 0.03, -0.3, 0.1, -0.26, 0.22, -0.23);
    cairo_curve_to(cr, 0.42, -0.17, 0.48, 0.0, 0.45, 0.13);
    cairo_curve_to(cr, 0.41, 0.32, 0.22, 0.41, 0, 0.41);
    cairo_curve_to(cr, -0.22, 0.41, -0.41, 0.32, -0.45, 0.13);
    cairo_curve_to(cr, -0.48, 0.0, -0.42, -0.17, -0.22, -0.23);
    cairo_curve_to(cr, -0.1, -0.26, -0.03, -0.3, 0, -0.4);
    cairo_close_path(cr);
}

void onionTipAndRoots(cairo_t* cr, double lw) {
    // A short dry tip, and a small tuft of curly roots under a pale root plate: straight lines
    // spreading from one point read as a bird's foot.
    polygonPath(cr, {{-0.035, -0.37}, {0.012, -0.5}, {0.035, -0.37}});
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
    const Local l(cr, cx, cy, size);
    const double lw = l.lw;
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
            cairo_move_to(cr, x * 0.1, -0.37);
            cairo_curve_to(cr, x * 1.6, -0.22, x * 1.7, 0.2, x * 0.3, 0.41);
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
    static constexpr double kHalfW = 0.47;     // the onion's half width, in its unit frame
    static constexpr double kOpenScale = 0.75; // the halves lying open, smaller as they lie back
    static constexpr double kSquash = 0.86;    // and a little squashed, seen from above
};

// Half of the onion (side -1 left, 1 right), its cut face turned towards us by open (0 facing the
// other half, 1 facing us): the back of the half (the whole onion clipped to its side), then the face,
// narrowed as it turns. Everything in the onion's unit frame, so the face has the skin's tip, rim
// and roots and nothing pokes out.
void onionHalf(cairo_t* cr, const OnionLayout& o, double side, double open, double lean = 0, double dx = 0) {
    const double turn = std::sin(open * kPi / 2);
    const double scale = lerpd(1, OnionLayout::kOpenScale, smoothd(open));
    const double foot = o.cy + 0.45 * o.size;
    const double axis =
        o.cx + side * (OnionLayout::kHalfW * o.size * scale * turn + 4 + 10 * smoothd(open * 3) + dx);
    Saved s(cr);
    cairo_translate(cr, axis, foot);
    cairo_rotate(cr, side * lean);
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

constexpr int kOnionBands = 5;
constexpr double kOnionTop = -0.4, kOnionBottom = 0.41; // the face's extent, tip to root

// Band j of the bands an opened half is sliced into, from the tip (0) to the root: its top and
// bottom in the onion's unit frame.
double bandTop(int j) {
    return kOnionTop + (kOnionBottom - kOnionTop) * j / kOnionBands;
}

// The transform of an opened half lying at rest (side -1 left, 1 right), the onion's unit frame
// mirrored for the left one, so a slice cut from it stays where it was.
void openHalfFrame(cairo_t* cr, const OnionLayout& o, double side) {
    const double scale = OnionLayout::kOpenScale, foot = o.cy + 0.45 * o.size;
    const double axis = o.cx + side * (OnionLayout::kHalfW * o.size * scale + 14);
    cairo_translate(cr, axis, foot);
    cairo_scale(cr, o.size * scale, o.size * scale * OnionLayout::kSquash);
    cairo_translate(cr, 0, -0.45);
    cairo_scale(cr, -side, 1);
}

// Band j of an opened half, still in place (a slice not yet fallen over), nudged up by lift (unit
// frame), with its cut edges outlined.
void onionBand(cairo_t* cr, const OnionLayout& o, double side, int j, double lift) {
    Saved s(cr);
    openHalfFrame(cr, o, side);
    cairo_translate(cr, 0, -lift);
    const double lw = outlineHere(cr, 1.0);
    const double ya = bandTop(j), yb = bandTop(j + 1);
    const double ta = j == 0 ? -0.6 : ya, tb = j == kOnionBands - 1 ? 0.6 : yb;
    {
        Saved c(cr);
        cairo_rectangle(cr, -1, ta, 2, tb - ta);
        cairo_clip(cr);
        onionFace(cr, lw);
    }
    Saved c(cr);
    art::roundOnionPath(cr);
    cairo_clip(cr);
    for (double y : {ya, yb})
        if ((y == ya && j > 0) || (y == yb && j < kOnionBands - 1))
            strokeLine(cr, -1, y, 1, y, lw * 0.8, currentOutline());
}

// A slice fallen over: a half-ring of onion lying on the board, an arch of pale flesh with a purple
// skin round its outside and one layer inside, outlined, radius r (image pixels), its opening down,
// turned by angle. Separate arches, not bands of the face, read as sliced onion.
void onionHalfRing(cairo_t* cr, double x, double y, double r, double angle) {
    const Local l(cr, x, y, r, angle);
    const double lw = l.lw;
    cairo_scale(cr, 1, 0.7); // lying flat, seen from the front and above
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_arc_negative(cr, 0, 0, 0.5, 2 * kPi, kPi);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillShaded(cr, kOnionFlesh, lw, 0.12);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1 - lw * 0.5 - 0.09, kPi + 0.04, 2 * kPi - 0.04);
    outline(cr, 0.18, palette::onion);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 0.66, kPi + 0.08, 2 * kPi - 0.08);
    outline(cr, lw * 0.7, lighter(palette::onion, 0.2));
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_arc_negative(cr, 0, 0, 0.5, 2 * kPi, kPi);
    cairo_close_path(cr);
    outline(cr, lw);
}

// Where slice j of a half lies once it has fallen over: on its band's place, moved out a little and
// tipped, each its own way; its size the onion's width at that band.
void fallenSlice(cairo_t* cr, const OnionLayout& o, double side, int j) {
    const double scale = OnionLayout::kOpenScale;
    const double axis = o.cx + side * (OnionLayout::kHalfW * o.size * scale + 14);
    const double yc = (bandTop(j) + bandTop(j + 1)) / 2;
    const double halfW = 0.46 * std::sqrt(std::max(0.0, 1 - std::pow((yc - 0.02) / 0.5, 2)));
    const double r = std::max(0.17, halfW * 0.72) * o.size * scale;
    const double foot = o.cy + 0.45 * o.size;
    // Its opening on the band's lower edge, so it lies where the band stood; every other one a
    // little further out, so the arches overlap only at their ends.
    const double y = foot + (bandTop(j + 1) - 0.45) * o.size * scale * OnionLayout::kSquash + 4;
    const double u = rnd(j * 2 + (side > 0), 31);
    const double x = axis + side * ((j % 2 ? 26 : -6) + u * 6);
    onionHalfRing(cr, x, y, r, side * (j % 2 ? 0.3 : -0.2) + (u - 0.5) * 0.16);
}

// Frames 1..7 (the scene shows 1, 4, 5, 6, 7): whole; scored from tip to root; split in two; the
// halves falling open (4, the same shapes as they lie in 5, still rocking); lying open (5); sliced
// across where they lie, the slices at the tip fallen over into half-rings (6); the rest fallen over
// too (7), the ones of 6 left where they were.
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
        for (double side : {-1.0, 1.0})
            onionHalf(cr, o, side, 0);
        return;
    case 4:
    case 5:
        for (double side : {-1.0, 1.0})
            onionHalf(cr, o, side, 1, frame == 4 ? -0.2 : 0, frame == 4 ? -2 : 0);
        return;
    default:
        break;
    }
    const int fallen = frame == 6 ? 2 : kOnionBands;
    for (double side : {-1.0, 1.0}) {
        for (int j = kOnionBands - 1; j >= fallen; --j)
            onionBand(cr, o, side, j, (kOnionBands - 1 - j) * 0.012);
        for (int j = 0; j < fallen; ++j)
            fallenSlice(cr, o, side, j);
    }
}

// ---------------------------------------------------------------- grated cheese

constexpr int kCheeseFrames = 17;
// Few and big: the scene shows these frames at 0.3, where many fine shreds turn into grain.
constexpr int kShreds = 64;

// The cheese's outline: a darker warm gold, not the house brown, which on many small strips reads
// as fried.
constexpr Color kCheeseRim = rgb(0xc27f16);
const Color kCheesePale = lighter(palette::cheeseMelt, 0.3);

// A grated shred: a thin, slightly curly strand (`curl` -1..1 bends it one way or the other), pale
// yellow (`light` 0..1 from the heap's shaded foot to its sunny top) in a darker warm outline. Straight
// blunt strips read as chips; long curled ones as noodles.
void cheeseShred(cairo_t* cr, double x, double y, double angle, double len, double curl, double light) {
    Saved s(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    constexpr double kWidth = 6.5, kRim = 2.2;
    const double bend = curl * len * 0.3;
    // A ribbon along a gentle S, a little narrower at its cut ends.
    const Point p0{-len / 2, bend * 0.3}, p1{-len / 6, -bend}, p2{len / 6, bend * 0.8},
        p3{len / 2, -bend * 0.2};
    constexpr int kSteps = 10;
    std::vector<Point> side1, side2;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = double(i) / kSteps, u = 1 - t;
        const Point p{u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                      u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
        const Point d{3 * u * u * (p1.x - p0.x) + 6 * u * t * (p2.x - p1.x) + 3 * t * t * (p3.x - p2.x),
                      3 * u * u * (p1.y - p0.y) + 6 * u * t * (p2.y - p1.y) + 3 * t * t * (p3.y - p2.y)};
        const double n = std::max(1e-9, std::hypot(d.x, d.y)),
                     half = kWidth / 2 * (0.8 + 0.2 * std::sin(kPi * t));
        side1.push_back({p.x - d.y / n * half, p.y + d.x / n * half});
        side2.push_back({p.x + d.y / n * half, p.y - d.x / n * half});
    }
    cairo_new_path(cr);
    cairo_move_to(cr, side1[0].x, side1[0].y);
    for (const Point& q : side1)
        cairo_line_to(cr, q.x, q.y);
    for (auto q = side2.rbegin(); q != side2.rend(); ++q)
        cairo_line_to(cr, q->x, q->y);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    OutlineColour golden(kCheeseRim);
    fillOutlined(cr, mix(palette::cheese, kCheesePale, 0.35 + 0.65 * light), kRim);
}

// The heap's body under its shreds, growing from a small start: a soft pale dome that shows between
// the shreds as their shade; the shreds stand out past its edge, so its outline is fluffy.
void cheeseHeapBody(cairo_t* cr, double cx, double base, double halfW, double height) {
    if (halfW < 2 || height < 1)
        return;
    // A mound, low at its feet and with a bumpy top, the same bumps in every frame as it grows.
    std::vector<Point> pts{{cx + halfW, base}};
    constexpr int kBumps = 9;
    for (int i = 1; i < kBumps; ++i) {
        const double a = kPi * i / kBumps, bump = 1 + 0.1 * (rnd(i, 29) * 2 - 1);
        pts.push_back({cx + std::cos(a) * halfW * bump, base - std::pow(std::sin(a), 1.3) * height * bump});
    }
    pts.push_back({cx - halfW, base});
    smoothPath(cr, pts);
    OutlineColour golden(kCheeseRim);
    fillShaded(cr, mix(palette::cheese, kCheesePale, 0.35), 2.4, 0.2);
}

// The heap's size once `landed` strips lie in it.
double cheeseHeapHalfW(double landed) {
    return 10 + 118 * std::sqrt(landed / kShreds);
}
double cheeseHeapHeight(double landed) {
    return 4 + 108 * std::pow(landed / kShreds, 0.85);
}

// Frames 1..17: the strips the scene's grater makes fall from under it (its foot is along the top
// of these frames, right of the middle) and heap up on the board. Strip i comes off the grater at its
// own moment, falls, turning, and stays where it lands on the heap as it is then, so the heap grows
// from a few strips a frame and no strip is drawn twice; by the last frame all have landed.
void drawCheeseFrame(cairo_t* cr, int w, int h, int frame) {
    const double cx = w * 0.48, base = h - 44;
    constexpr double kFallFrames = 1.6;
    // Strip i lands at frame landing(i): the first just after frame 1, the last by frame 16.
    auto landing = [](int i) { return 2.2 + 13.6 * (i + 0.5) / kShreds; };
    int landed = 0;
    while (landed < kShreds && landing(landed) <= frame)
        ++landed;
    if (landed > 0)
        groundShadow(cr, cx, base + 4, cheeseHeapHalfW(landed) + 10, 10, 0.18);
    // The body lags behind the strips on it, so its edge is always strips.
    if (landed > 2)
        cheeseHeapBody(cr, cx, base, cheeseHeapHalfW(landed) * 0.64, cheeseHeapHeight(landed) * 0.7);
    for (int i = 0; i < kShreds; ++i) {
        // Where strip i rests: on the surface of the heap it lands on, crossed with its neighbours.
        const double halfW = cheeseHeapHalfW(i + 1), height = cheeseHeapHeight(i + 1);
        const double u = rnd(i, 21) * 2 - 1;
        const double restX = cx + u * halfW * 0.9;
        const double restY = base - 4 - height * std::sqrt(1 - u * u) * (0.8 + 0.2 * rnd(i, 22));
        const double slope = -u * std::min(0.7, height / halfW);
        const double cross = (i % 2 ? 1 : -1) * (0.2 + 0.4 * rnd(i, 23));
        const double restAngle = slope + cross, len = 30 + rnd(i, 24) * 12;
        const double curl = rnd(i, 27) * 2 - 1;
        const double light =
            clamp01((base - restY) / (cheeseHeapHeight(kShreds) * 0.8)) * 0.7 + 0.3 * rnd(i, 28);
        const double toGo = landing(i) - frame; // frames until it lands
        if (toGo <= 0) {
            cheeseShred(cr, restX, restY, restAngle, len, curl, light);
            continue;
        }
        if (toGo > kFallFrames)
            continue;
        // Falling: from the grater's foot, faster as it goes, turning into its resting angle.
        const double t = 1 - toGo / kFallFrames;
        const double x0 = w * 0.45 + rnd(i, 25) * w * 0.3, y0 = 40;
        const double x = lerpd(x0, restX, t), y = lerpd(y0, restY, t * t);
        cheeseShred(cr, x, y, restAngle + (1 - t) * (rnd(i, 26) - 0.5) * 3, len, curl, light);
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

// The crack, one zigzag across the egg's middle from side to side, in units of the egg's size: the
// line the egg breaks along, the same in every frame. It runs past the egg's sides, which clip it.
constexpr Point kCrack[] = {{-0.5, 0.03}, {-0.3, 0.03},  {-0.21, -0.06}, {-0.11, 0.06}, {-0.01, -0.06},
                            {0.09, 0.06}, {0.19, -0.06}, {0.29, 0.04},   {0.5, 0.04}};
constexpr int kCrackPoints = sizeof kCrack / sizeof kCrack[0];

void crackPath(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx + kCrack[0].x * kEggSize, cy + kCrack[0].y * kEggSize);
    for (int i = 1; i < kCrackPoints; ++i)
        cairo_line_to(cr, cx + kCrack[i].x * kEggSize, cy + kCrack[i].y * kEggSize);
}

// The top (or bottom) side of the crack.
void halfRegion(cairo_t* cr, double cx, double cy, bool top) {
    cairo_new_path(cr);
    crackPath(cr, cx, cy);
    cairo_line_to(cr, cx + kEggSize, cy + (top ? -kEggSize : kEggSize));
    cairo_line_to(cr, cx - kEggSize, cy + (top ? -kEggSize : kEggSize));
    cairo_close_path(cr);
}

// The whole egg with the crack across it, outlined all round.
void crackedEgg(cairo_t* cr, double cx, double cy) {
    egg(cr, cx, cy, kEggSize);
    Saved c(cr);
    eggPathAt(cr, cx, cy);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    crackPath(cr, cx, cy);
    outline(cr, outlineFor(kEggSize) * 0.9);
}

// One half of the shell (the top cap or the bottom cup), its broken edge outlined as the rest, and
// the pale inside of the shell showing along it.
void shellHalf(cairo_t* cr, double cx, double cy, bool top) {
    const double lw = outlineFor(kEggSize);
    Saved s(cr);
    halfRegion(cr, cx, cy, top);
    cairo_clip(cr);
    egg(cr, cx, cy, kEggSize);
    eggPathAt(cr, cx, cy);
    cairo_clip(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    {
        Saved b(cr);
        cairo_translate(cr, 0, top ? -lw * 0.9 : lw * 0.9);
        cairo_new_path(cr);
        crackPath(cr, cx, cy);
        outline(cr, lw * 1.4, mix(palette::egg, palette::white, 0.6));
    }
    cairo_new_path(cr);
    crackPath(cr, cx, cy);
    outline(cr, lw);
}

// The raw white's clear edge: a cool grey-blue line, so the white stands out on the pale bowl
// without the brown rim that reads as fried.
constexpr Color kWhiteEdge = rgb(0x7f95b0);

// The yolk: a deep-yellow dome with a bright shine, (x, y) its centre, k one pixel of the pool.
void yolk(cairo_t* cr, double x, double y, double k) {
    const double rx = 11 * k, ry = 9 * k;
    {
        OutlineColour o(rgb(0xb86e00));
        ellipsePath(cr, x, y, rx, ry);
        fillRadial(cr, rgb(0xffd83a), rgb(0xf2a200), 1.3 * k);
    }
    highlight(cr, x - 3.5 * k, y - 3 * k, 5 * k, 3 * k, 0.95, -0.4);
    circlePath(cr, x - 4 * k, y - 3.5 * k, 1.6 * k);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

// The raw white as it lies in the bowl, (cx, cy) its centre and k the size of one pixel of the
// cracked-egg image ("Egg_anim_8.png"), so both images draw the same pool. Raw, not fried: a glossy
// white pool with a clear cool edge and a soft shade along its lower side, thicker and whiter round
// the yolk. A soft shadow round it keeps it clear of the blue bowl.
void eggWhite(cairo_t* cr, double cx, double cy, double k) {
    const double rx = 39 * k, ry = 11 * k;
    lumpPath(cr, cx + 0.5 * k, cy + 2 * k, rx + 2 * k, ry + 2 * k, 5u, 0.12);
    setColor(cr, withAlpha(rgb(0x1f4f86), 0.22));
    cairo_fill(cr);
    lumpPath(cr, cx, cy, rx, ry, 5u, 0.12);
    fillRadial(cr, palette::white, rgb(0xe6edf5), 0);
    // The soft shade along its lower side, inside the edge.
    {
        Saved c(cr);
        lumpPath(cr, cx, cy, rx, ry, 5u, 0.12);
        cairo_clip(cr);
        lumpPath(cr, cx, cy + 3 * k, rx, ry, 5u, 0.12);
        outline(cr, 4 * k, withAlpha(rgb(0xb9c7d8), 0.8));
    }
    lumpPath(cr, cx, cy, rx, ry, 5u, 0.12);
    outline(cr, 1.8 * k, kWhiteEdge);
    // The thick white, a whiter cushion round the yolk with its own soft lower edge.
    const double tx = cx + 4 * k, ty = cy + 0.5 * k, trx = 21 * k, tryy = 8 * k;
    ellipsePath(cr, tx, ty, trx, tryy);
    setColor(cr, palette::white);
    cairo_fill(cr);
    cairo_new_path(cr);
    {
        Saved e(cr);
        cairo_translate(cr, tx, ty);
        cairo_scale(cr, trx, tryy);
        cairo_arc(cr, 0, 0, 1, 0.12 * kPi, 0.88 * kPi);
    }
    outline(cr, 1.4 * k, withAlpha(kWhiteEdge, 0.55));
    // Gloss: a bright streak along the pool's upper left and a glint on its right.
    cairo_new_path(cr);
    {
        Saved s(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1, ry / rx);
        cairo_arc(cr, 0, 0, rx * 0.8, kPi * 1.08, kPi * 1.4);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    outline(cr, 2.2 * k, palette::white);
    highlight(cr, cx + rx * 0.64, cy - ry * 0.1, 6 * k, 2.2 * k, 0.95, 0.15);
}

// The white and the yolk in the bowl, the yolk raised out of the white, its shadow below right.
void eggContents(cairo_t* cr, double cx, double cy, double k) {
    eggWhite(cr, cx, cy, k);
    const double yx = cx + 4 * k, yy = cy - 2.5 * k;
    ellipsePath(cr, yx + 2 * k, yy + 6 * k, 11.5 * k, 4.5 * k);
    setColor(cr, withAlpha(rgb(0xc98a00), 0.3));
    cairo_fill(cr);
    yolk(cr, yx, yy, k);
}

/// Where the pool lies in the cracked-egg image, above its middle: inside the bowl's opening in both
/// of the scene's placings of the bowl and the egg (the egg 7 and then 3 points below the bowl).
constexpr double kPoolDy = art::kBowlRimDy - 9;

// The scene's placings, in design points: the egg frames at 0.5 at (627, 144), the cracked egg at 0.7
// at (628, 118) over the small bowl at 0.7 at (627, 125). Two frame pixels a point.
constexpr double kFramePerPoint = 2;
constexpr double kPoolScale = 0.7 * kFramePerPoint;
constexpr Point kPoolInEggFrame{110 + (628 - 627) * kFramePerPoint,
                                110 + (144 - (118 - kPoolDy * 0.7)) * kFramePerPoint};
// The bowl's opening in the egg frames.
constexpr Point kRimInEggFrame{110, 110 + (144 - (125 - art::kBowlRimDy * 0.7)) * kFramePerPoint};
constexpr double kRimRx = art::kBowlRimRx * kPoolScale, kRimRy = art::kBowlRimRy * kPoolScale;

// Clips to what the bowl's front wall leaves in sight: above the front half of its rim.
void clipAboveFrontRim(cairo_t* cr, int w) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, kRimInEggFrame.y);
    ellipsePath(cr, kRimInEggFrame.x, kRimInEggFrame.y, kRimRx, kRimRy);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
}

// A half of the shell at (x, y) (where the egg's centre would be), turned by angle and scaled.
void placedShell(cairo_t* cr, bool top, double x, double y, double angle, double scale) {
    const double cx = 110, cy = 110; // any point: the shell is drawn about it and moved
    Saved s(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -cx, -cy);
    shellHalf(cr, cx, cy, top);
}

// Frames 1..7, of which the scene shows 1 to 4, 0.3 s apart, before it hides them over the cracked
// egg in the bowl, so each of those four is the next moment: the whole egg tapped on the rim (tap
// marks); cracked across, squashed by the knock, a bead of white running out; lifted, the cap off
// to the left and the cup tipped to the right, the yolk and a tongue of white falling from it into
// a pool starting in the bowl; the pool whole, the empty halves apart and sinking into the bowl, so
// the scene's hiding them reads as their falling in. Frames 5 to 7 let them sink away.
void drawEggFrame(cairo_t* cr, int w, int h, int frame) {
    const double cx = w / 2.0, cy = h / 2.0;
    const double lw = outlineFor(kEggSize);
    const Point pool = kPoolInEggFrame;
    switch (frame) {
    case 1: {
        egg(cr, cx, cy, kEggSize);
        // Three short strokes off its side where it knocks on the rim.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double a : {-0.5, 0.0, 0.5}) {
            const double x0 = cx + kEggSize * 0.44, y0 = cy + kEggSize * 0.1;
            strokeLine(cr, x0 + std::cos(a) * 6, y0 + std::sin(a) * 6, x0 + std::cos(a) * 18,
                       y0 + std::sin(a) * 18, lw * 0.9, currentOutline());
        }
        return;
    }
    case 2: {
        // Cracked on the rim, squashed a little by the knock, a bead of white out.
        Saved s(cr);
        const double foot = cy + kEggSize * 0.48;
        cairo_translate(cr, cx + 3, foot + 2);
        cairo_rotate(cr, 0.06);
        cairo_scale(cr, 1.04, 0.95);
        cairo_translate(cr, -cx, -foot);
        crackedEgg(cr, cx, cy);
        const double bx = cx + kEggSize * 0.24, by = cy + kEggSize * 0.05;
        cairo_new_path(cr);
        cairo_move_to(cr, bx - 6, by);
        cairo_curve_to(cr, bx - 6, by + 10, bx - 3, by + 16, bx, by + 20);
        cairo_curve_to(cr, bx + 6, by + 20, bx + 8, by + 12, bx + 6, by);
        cairo_close_path(cr);
        fillPreserve(cr, palette::white);
        outline(cr, lw * 0.6, kWhiteEdge);
        highlight(cr, bx - 1, by + 10, 2, 4, 0.9, 0);
        return;
    }
    case 3: {
        // The white starts to pool where it will lie; the cup pours over its right lip.
        eggWhite(cr, pool.x, pool.y + 2, kPoolScale * 0.55);
        const double ux = cx - 2, uy = cy - 34, tilt = 1.0;
        placedShell(cr, true, cx - 52, cy - 60, -1.05, 0.9);
        placedShell(cr, false, ux, uy, tilt, 0.92);
        // The tongue of white out over the cup's lip and down into the pool, the yolk falling in it.
        const double lipX = ux + std::cos(tilt) * kEggSize * 0.33,
                     lipY = uy + std::sin(tilt) * kEggSize * 0.33;
        cairo_new_path(cr);
        cairo_move_to(cr, lipX - 14, lipY - 8);
        cairo_curve_to(cr, lipX + 6, lipY - 6, lipX + 18, lipY + 10, pool.x + 24, pool.y);
        cairo_curve_to(cr, pool.x - 8, pool.y + 4, lipX - 14, lipY + 18, lipX - 18, lipY + 2);
        cairo_close_path(cr);
        fillPreserve(cr, palette::white);
        outline(cr, lw * 0.6, kWhiteEdge);
        yolk(cr, lipX + 8, lipY + 12, kPoolScale);
        return;
    }
    default:
        break;
    }
    // 4..7: the white and yolk in the bowl where the cracked egg lies; the halves parted to either
    // side of it, tipped open, low and small, sinking behind the bowl's front rim.
    eggContents(cr, pool.x, pool.y, kPoolScale);
    const double sink = (frame - 4) * 16.0;
    Saved c(cr);
    clipAboveFrontRim(cr, w);
    placedShell(cr, true, cx - 56, kRimInEggFrame.y + 4 + sink, -1.0, 0.64);
    placedShell(cr, false, cx + 56, kRimInEggFrame.y + 4 + sink, 0.9, 0.64);
}

// Frame 8: the cracked egg as it lies in the small bowl (drawn over "Boul.png" at the same scale):
// the pool the egg frames land.
void drawCrackedEgg(cairo_t* cr, int w, int h) {
    const double k = w / double(art::kBowlW);
    eggContents(cr, w / 2.0, h / 2.0 + kPoolDy * k, k);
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
