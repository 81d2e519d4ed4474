/*
 * Builds Cairo paths and paints them as flat or gradient shapes with warm outlines, and adds
 * gloss, shadows, ready-made pieces and Pango lettering. The usual flow is that a path function
 * appends to the context's current path, then a fill function paints it, strokes the outline on
 * top and clears the path for the next shape. Two things are shared between calls: a per-thread
 * outline colour, used by strokes that name no colour, and one mutex that makes text take turns.
 * Helpers that move the coordinate system either wrap it in Saved or, like fitDesign, keepClear
 * and sceneFrame, leave the new frame in force for the caller's later drawing.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <pango/pangocairo.h>

namespace gen {

namespace {
constexpr double kPi = 3.14159265358979323846;

// t is not clamped, so a value outside 0..1 runs past the ends: lerp(0, 1, 1.2) gives 1.2.
double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// The box covers the bare geometry in user units, without line width. An empty path gives four
// zeros.
void pathExtents(cairo_t* cr, double& x0, double& y0, double& x1, double& y1) {
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
}
} // namespace

Color mix(Color a, Color b, double t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// The white takes over c's alpha before mixing, so a translucent colour gets paler without getting
// more opaque.
Color lighter(Color c, double t) {
    Color w = palette::white;
    w.a = c.a;
    return mix(c, w, t);
}

Color darker(Color c, double t) {
    // Shade towards a warm dark rather than black, so shadows stay friendly.
    Color d = rgb(0x3a1c10, c.a);
    return mix(c, d, t);
}

Color withAlpha(Color c, double a) {
    c.a = a;
    return c;
}

double outlineFor(double size) {
    // A size of 120 gives 4.2. The limits take over at small and large sizes: 40 would give 1.4
    // and becomes 2, 300 would give 10.5 and becomes 7.
    return std::clamp(size * 0.035, 2.0, 7.0);
}

double deviceScale(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The root of the determinant is the scale by area, so rotation and mirroring do not change
    // it. An uneven scale of 2 by 8 counts as 4.
    return std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
}

double outlineHere(cairo_t* cr, double size) {
    const double k = deviceScale(cr);
    // The 2..7 limits are meant in device pixels, so the size is converted to pixels, limited, and
    // converted back. At 100 pixels to the unit, size 1 gives 3.5 pixels, returned as 0.035. A
    // collapsed transformation returns 0, which outlinePreserve treats as no outline.
    return k > 0 ? outlineFor(size * k) / k : 0;
}

void fitDesign(cairo_t* cr, int w, int h, double designW, double designH) {
    double s = std::min(w / designW, h / designH);
    // The centring offset is in image pixels, so it must be applied before the scale. A 100 x 100
    // design in a 200 x 100 image gets s = 1 and moves 50 to the right.
    cairo_translate(cr, (w - designW * s) / 2, (h - designH * s) / 2);
    cairo_scale(cr, s, s);
}

void setColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// ---- paths ----

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    // Without a new sub-path, cairo_arc would draw a straight line from the current point to the
    // circle. With it, several circles can be collected in one path and filled together.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Restoring brings back the transformation but keeps the path, so a later stroke has an even
    // width instead of being squashed with the ellipse. Both radii must be non-zero, because a
    // zero scale puts the Cairo context into an error state.
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circlePath(cr, 0, 0, 1);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The radius is held to half the shorter side so that the corner arcs cannot overlap: 40 x 20
    // with radius 15 uses 10 and becomes a pill.
    double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outerR, double innerR, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outerR : innerR;
        // Tips and notches alternate in even steps of pi / points. Five points make ten corners 36
        // degrees apart, the even ones on the outer radius.
        double a = rotation + i * kPi / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, std::initializer_list<Point> pts, bool close) {
    cairo_new_sub_path(cr);
    bool first = true;
    for (const Point& p : pts) {
        if (first)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    if (close)
        cairo_close_path(cr);
}

void smoothPath(cairo_t* cr, const std::vector<Point>& pts, double tension) {
    const std::size_t n = pts.size();
    // Fewer than three points enclose no area, so the current path is left as it was.
    if (n < 3)
        return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i =
        // 0, where the previous point is the last one.
        const Point& p0 = pts[(i + n - 1) % n];
        const Point& p1 = pts[i];
        const Point& p2 = pts[(i + 1) % n];
        const Point& p3 = pts[(i + 2) % n];
        // A sixth of the distance between a point's two neighbours is the Bezier handle that
        // equals a Catmull-Rom curve. Tension 0 makes the handles vanish and the edges straight.
        double k = tension / 6.0;
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
                       p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void blobPath(cairo_t* cr, double cx, double cy, double r, int lobes, double wobble, double phase) {
    std::vector<Point> pts;
    // The count is even so that bumps and dips still alternate where the loop closes. Fewer than
    // three lobes are raised to three.
    const int n = std::max(6, lobes * 2);
    for (int i = 0; i < n; ++i) {
        double a = phase + i * 2 * kPi / n;
        // Half the wobble goes outwards and half inwards: r = 10 with wobble 0.2 alternates
        // between 11 and 9.
        double rr = r * (1 + ((i % 2 == 0) ? wobble : -wobble) * 0.5);
        pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    smoothPath(cr, pts);
}

void lumpPath(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned seed, double roughness) {
    // Seven points, each a little off its even angle and radius: too few for ripples, too uneven for a
    // polygon once the smooth curve runs through them.
    constexpr int n = 7;
    std::vector<Point> pts;
    for (int i = 0; i < n; ++i) {
        // A point strays at most 0.3 of a step either way, so neighbours stay at least 0.4 of a
        // step apart and the outline cannot cross itself by swapping them. The last term is the
        // same for all points and turns the lump as a whole. Each use of noise has its own stream
        // number, which keeps angle, radius and turn unrelated.
        const double a = (i + (noise(i, 1, seed) - 0.5) * 0.6) * 2 * kPi / n + noise(0, 3, seed) * 2 * kPi;
        // With roughness 0.2 the factor lies between 0.8 and 1.2.
        const double k = 1 + (noise(i, 2, seed) - 0.5) * 2 * roughness;
        pts.push_back({cx + rx * k * std::cos(a), cy + ry * k * std::sin(a)});
    }
    smoothPath(cr, pts);
}

// ---- paint ----

void fillPreserve(cairo_t* cr, Color c) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
}

void outlinePreserve(cairo_t* cr, double width, Color c) {
    if (width <= 0)
        return;
    // Colour, width, join and cap are put back on leaving, while the path stays for the caller,
    // since Cairo does not save it with the rest.
    Saved s(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

namespace {
// Each thread has its own copy, so a worker drawing a background does not recolour another's
// objects. Only OutlineColour changes it.
thread_local Color t_outline = palette::outline;
}

// The old colour is stored before the new one is set, so scopes can be nested. They must end in
// reverse order on the thread that made them, or an outdated colour comes back.
OutlineColour::OutlineColour(Color c) : m_previous(t_outline) {
    t_outline = c;
}
OutlineColour::~OutlineColour() {
    t_outline = m_previous;
}
Color currentOutline() {
    return t_outline;
}

void outlinePreserve(cairo_t* cr, double width) {
    outlinePreserve(cr, width, t_outline);
}
void outline(cairo_t* cr, double width) {
    outline(cr, width, t_outline);
}

void outline(cairo_t* cr, double width, Color c) {
    outlinePreserve(cr, width, c);
    // The path is cleared even when a width of 0 skipped the stroke. The fill functions rely on
    // this to consume their path without an outline.
    cairo_new_path(cr);
}

void fillOutlined(cairo_t* cr, Color fill, double width) {
    fillPreserve(cr, fill);
    // The stroke comes after the fill because its inner half has to cover the fill's edge.
    outline(cr, width);
}

void fillShaded(cairo_t* cr, Color base, double width, double strength) {
    double x0, y0, x1, y1;
    pathExtents(cr, x0, y0, x1, y1);
    // The gradient runs along the diagonal of the path's box, from its top left corner to its
    // bottom right.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    Color a = lighter(base, strength), b = darker(base, strength * 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.0, a.r, a.g, a.b, a.a);
    // The plain base colour sits just before the middle. With strength 0.22 the ends are 22 %
    // lighter and 19.8 % darker.
    cairo_pattern_add_color_stop_rgba(p, 0.45, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 1.0, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // This only drops our own reference; the context holds another for as long as the pattern is
    // its source.
    cairo_pattern_destroy(p);
    outline(cr, width);
}

void fillVertical(cairo_t* cr, Color top, Color bottom, double width) {
    double x0, y0, x1, y1;
    pathExtents(cr, x0, y0, x1, y1);
    // Both ends share the same x, so colour changes with height alone and any x would do.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, width);
}

void fillRadial(cairo_t* cr, Color centre, Color edge, double width) {
    double x0, y0, x1, y1;
    pathExtents(cr, x0, y0, x1, y1);
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    double r = std::max(x1 - x0, y1 - y0) / 2;
    // The bright point sits up-left of the centre, while the outer circle stays centred and
    // slightly oversized. For a box of 0..100 the light starts at 37.5 and the outer radius is
    // 52.5. Corners beyond that circle keep the edge colour.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.25, cy - r * 0.25, 0, cx, cy, r * 1.05);
    cairo_pattern_add_color_stop_rgba(p, 0, centre.r, centre.g, centre.b, centre.a);
    cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, edge.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, width);
}

// ---- light and shadow ----

void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha, double angle) {
    // Scaling by zero would put the context into an error state and stop later drawing too, so an
    // empty ellipse is skipped here.
    if (rx <= 0 || ry <= 0)
        return;
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // In the scaled frame the ellipse is a unit circle, so one radial gradient of radius 1 fits
    // any size. No path should be pending on entry, because the fill below would paint it as well.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void shine(cairo_t* cr, double cx, double cy, double r, double width, double alpha) {
    Saved s(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    // Angles run clockwise from the right, as y points down, so this arc climbs from just above
    // the left side to short of the top. The stroke clears it, so the small second dash past the
    // top is not joined to it.
    cairo_arc(cr, cx, cy, r, kPi * 1.08, kPi * 1.42);
    cairo_stroke(cr);
    cairo_set_line_width(cr, width * 0.8);
    cairo_arc(cr, cx, cy, r, kPi * 1.5, kPi * 1.56);
    cairo_stroke(cr);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    if (rx <= 0 || ry <= 0)
        return;
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    // Taken from the palette, not from the current outline colour, so shadows stay dark inside an
    // OutlineColour scope.
    Color d = darker(palette::outline, 0.3);
    cairo_pattern_add_color_stop_rgba(p, 0, d.r, d.g, d.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, d.r, d.g, d.b, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, d.r, d.g, d.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void innerShade(cairo_t* cr, double offset, double alpha) {
    Saved s(cr);
    // Clipping uses up the path, so a copy is kept to draw the shape a second time, shifted.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_clip(cr);
    // The same shape moved up-left, subtracted from the clip: what remains is a lower-right rim.
    cairo_push_group(cr);
    cairo_set_source_rgba(cr, 0.23, 0.11, 0.06, alpha);
    cairo_paint(cr);
    // Clearing acts on the group's own layer, so it removes shade and not the picture beneath.
    // Popping the group also undoes this operator and the shift.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_translate(cr, -offset, -offset);
    cairo_append_path(cr, path);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_path_destroy(path);
}

// ---- common pieces ----

void keepClear(cairo_t* cr, int w, int h, double margin) {
    // The tighter side decides the scale: 200 x 100 with margin 3 gives 0.94, which leaves 3
    // pixels at top and bottom and 6 at the sides.
    const double s = std::min((w - 2 * margin) / w, (h - 2 * margin) / h);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -w / 2.0, -h / 2.0);
}

double roundButton(cairo_t* cr, int w, int h, Color base) {
    double size = std::min(w, h);
    double lw = outlineHere(cr, size);
    double cx = w / 2.0, cy = h / 2.0;
    // The lip hangs size * 0.025 below the face; both keep clear of the image's edge.
    double r = size / 2 - lw / 2 - size * 0.025 - 2.5;
    // Bottom lip: the button reads as something that can be pressed.
    circlePath(cr, cx, cy + size * 0.025, r);
    fillOutlined(cr, darker(base, 0.35), lw);
    // For an unscaled 200 x 200 image lw is 7, r is 89, the face is 85 and the returned radius is
    // 73.1. The lip's outline then ends at 197.5, 2.5 pixels short of the edge.
    double face = r - size * 0.02;
    circlePath(cr, cx, cy - size * 0.01, face);
    fillShaded(cr, base, lw * 0.6, 0.25);
    // Inner ring for a little depth.
    circlePath(cr, cx, cy - size * 0.01, face * 0.86);
    // Width 0 leaves out the outline but still clears the path, so the highlight starts with an
    // empty one.
    fillRadial(cr, lighter(base, 0.18), base, 0);
    highlight(cr, cx - face * 0.35, cy - face * 0.5, face * 0.42, face * 0.2, 0.55, -0.5);
    return face * 0.86;
}

void board(cairo_t* cr, double x, double y, double w, double h, double radius, Color base) {
    double lw = outlineHere(cr, std::min(w, h) * 0.6);
    // The dark slab ends level with the bottom of the rectangle, while the face drawn over it
    // stops h * 0.03 higher. That strip is the visible lip: 6 pixels on a board 200 high.
    roundedRectPath(cr, x + lw / 2, y + lw / 2 + h * 0.015, w - lw, h - lw - h * 0.015, radius);
    fillOutlined(cr, darker(base, 0.3), lw);
    roundedRectPath(cr, x + lw / 2, y + lw / 2, w - lw, h - lw - h * 0.03, radius);
    fillVertical(cr, lighter(base, 0.15), base, lw);
    // The light line is inset from the face, so its radius shrinks too, to follow the corners, but
    // not below 1.
    roundedRectPath(cr, x + lw * 2.2, y + lw * 2.2, w - lw * 4.4, h - lw * 4.4 - h * 0.03,
                    std::max(1.0, radius - lw * 1.7));
    Saved s(cr);
    cairo_set_line_width(cr, lw * 0.6);
    setColor(cr, withAlpha(palette::white, 0.45));
    cairo_stroke(cr);
}

void cloud(cairo_t* cr, double cx, double cy, double w, Color c) {
    // The outer circles reach 2.4 r to the left and 2.45 r to the right, so w = 100 gives a cloud
    // from -48 to +49 about cx.
    const double r = w / 5;
    circlePath(cr, cx - r * 1.4, cy + r * 0.3, r);
    circlePath(cr, cx, cy - r * 0.3, r * 1.4);
    circlePath(cr, cx + r * 1.4, cy + r * 0.3, r * 1.05);
    roundedRectPath(cr, cx - r * 2.3, cy + r * 0.2, r * 4.6, r * 1.1, r * 0.55);
    // The parts all run in the same direction, so the winding rule fills their union, where
    // even-odd would leave holes in the overlaps. A single fill also keeps a translucent cloud
    // even.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColor(cr, c);
    cairo_fill(cr);
}

void bunting(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int flags, double flagSize,
             double alpha) {
    static constexpr Color colours[] = {palette::red,    palette::yellow, palette::green, palette::blue,
                                        palette::orange, palette::pink,   palette::teal,  palette::purple};
    // The factor 4t(1 - t) is 0 at both ends and 1 in the middle, so the string hangs by exactly
    // `sag` there. With sag 40 it hangs 30 at a quarter of the way.
    auto at = [&](double t) { return Point{x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)}; };
    const double lw = outlineHere(cr, flagSize) * 0.8;
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
        Point p = at(i / 40.0);
        i == 0 ? cairo_move_to(cr, p.x, p.y) : cairo_line_to(cr, p.x, p.y);
    }
    outline(cr, lw, withAlpha(palette::outlineSoft, alpha));
    for (int i = 0; i < flags; ++i) {
        // Each flag takes the middle 80 % of its share, which leaves gaps between them. With five
        // flags the first spans t = 0.02 to 0.18.
        const double t0 = (i + 0.1) / flags, t1 = (i + 0.9) / flags;
        Point a = at(t0), b = at(t1), m = at((t0 + t1) / 2);
        polygonPath(cr, {a, b, {m.x, m.y + flagSize}});
        fillPreserve(cr, withAlpha(colours[i % 8], alpha));
        outline(cr, lw, withAlpha(palette::outlineSoft, alpha));
    }
}

void sparkle(cairo_t* cr, double cx, double cy, double r, Color c, double outlineWidth) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both handles of each curve sit at the same spot near the centre, which pulls the sides
    // inwards. A larger factor makes the arms fatter.
    const double k = r * 0.18;
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
    cairo_close_path(cr);
    if (outlineWidth > 0)
        fillOutlined(cr, c, outlineWidth);
    else {
        setColor(cr, c);
        cairo_fill(cr);
    }
}

void happyFace(cairo_t* cr, double cx, double cy, double r) {
    Saved s(cr);
    setColor(cr, palette::ink);
    ellipsePath(cr, cx - r * 0.35, cy - r * 0.15, r * 0.1, r * 0.14);
    ellipsePath(cr, cx + r * 0.35, cy - r * 0.15, r * 0.1, r * 0.14);
    cairo_fill(cr);
    setColor(cr, palette::white);
    // Both glints sit up-left of their eye's centre, to match the light, and are not mirrored like
    // the eyes.
    circlePath(cr, cx - r * 0.38, cy - r * 0.2, r * 0.035);
    circlePath(cr, cx + r * 0.32, cy - r * 0.2, r * 0.035);
    cairo_fill(cr);
    setColor(cr, withAlpha(palette::cheek, 0.6));
    ellipsePath(cr, cx - r * 0.58, cy + r * 0.15, r * 0.14, r * 0.09);
    ellipsePath(cr, cx + r * 0.58, cy + r * 0.15, r * 0.14, r * 0.09);
    cairo_fill(cr);
    cairo_new_path(cr);
    // With y pointing down, 36 to 144 degrees is the lower part of the circle, which makes the
    // mouth a smile.
    cairo_arc(cr, cx, cy + r * 0.05, r * 0.32, kPi * 0.2, kPi * 0.8);
    cairo_set_line_width(cr, std::max(1.5, r * 0.08));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
}

// ---- lettering ----

namespace {
// Cairo 1.16's font caches are not safe to use from several threads at once: drawing text on two
// workers now and then crashes inside cairo_scaled_font_glyph_extents. Text is a small share of
// the work, so it takes turns.
std::mutex& textMutex() {
    // drawText and unknownGlyphs each hold this mutex until they return. It is not recursive, so
    // neither may call the other.
    static std::mutex mutex;
    return mutex;
}

// The caller must hold textMutex and release the returned layout with g_object_unref.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const std::string& family, double sizePx,
                        bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family.c_str());
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in pixels and so does not depend on the font resolution. Pango counts in
    // 1/1024, so 48 becomes 49152.
    pango_font_description_set_absolute_size(desc, sizePx * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}
// The family of the first run not drawn with `family` (Pango silently falls back per run).
std::string fallbackFamily(PangoLayout* layout, const std::string& family) {
    std::string other;
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        // A null run marks the end of a line. In a do-while loop `continue` goes to the condition,
        // so the iterator still moves on.
        if (!run || !run->item->analysis.font)
            continue;
        PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
        const char* used = pango_font_description_get_family(d);
        // `used` belongs to the description, so the name is copied into `other` before that is
        // freed. Only the first differing family is kept.
        if (used && family != used && other.empty())
            other = used;
        pango_font_description_free(d);
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    return other;
}
} // namespace

TextResult drawText(cairo_t* cr, const std::string& text, const TextStyle& style, double cx, double cy) {
    const std::lock_guard<std::mutex> turn(textMutex());
    Saved s(cr);
    PangoLayout* layout = makeLayout(cr, text, style.family, style.sizePx, style.bold);
    if (style.lineSpacing > 0)
        pango_layout_set_line_spacing(layout, static_cast<float>(style.lineSpacing));
    TextResult result;
    result.unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout);
    result.fallbackFamily = fallbackFamily(layout, style.family);

    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double scale = 1;
    const double pad = style.outlineWidth;
    // Text is only ever shrunk. An ink width of 200 with outline 10 and maxWidth 105 gives 0.5,
    // and the height limit can only lower that. The division is reached only when the sum exceeds
    // a positive limit, so empty text cannot divide by zero.
    if (style.maxWidth > 0 && ink.width + pad > style.maxWidth)
        scale = std::min(scale, style.maxWidth / (ink.width + pad));
    if (style.maxHeight > 0 && ink.height + pad > style.maxHeight)
        scale = std::min(scale, style.maxHeight / (ink.height + pad));
    // The reported size is that of the scaled ink, without the outline.
    result.width = ink.width * scale;
    result.height = ink.height * scale;

    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // Centre on the ink, not the logical box, so scripts with tall line boxes still sit centred.
    cairo_translate(cr, -(ink.x + ink.width / 2.0), -(ink.y + ink.height / 2.0));
    cairo_move_to(cr, 0, 0);
    pango_cairo_layout_path(cr, layout);
    if (style.outlineWidth > 0) {
        setColor(cr, style.outlineColor);
        // The stroke is centred on the glyph edge, so it is twice as wide as asked. The fill
        // painted afterwards covers the inner half and leaves outlineWidth outside.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    if (style.fillBottom.a > 0) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, ink.y, 0, ink.y + ink.height);
        const Color& a = style.fill;
        const Color& b = style.fillBottom;
        // The colours stay solid before the first stop and after the last: on ink 100 high, the
        // top 15 and the bottom 5 units.
        cairo_pattern_add_color_stop_rgba(p, 0.15, a.r, a.g, a.b, a.a);
        cairo_pattern_add_color_stop_rgba(p, 0.95, b.r, b.g, b.b, b.a);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else {
        setColor(cr, style.fill);
        cairo_fill(cr);
    }
    g_object_unref(layout);
    return result;
}

int unknownGlyphs(const std::string& text, const std::string& family) {
    const std::lock_guard<std::mutex> turn(textMutex());
    // Nothing is drawn on this one-pixel surface; it exists because the layout needs a Cairo
    // context.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = makeLayout(cr, text, family, 32, true);
    int n = pango_layout_get_unknown_glyphs_count(layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return n;
}

// ---- scene coordinates ----

void sceneFrame(cairo_t* cr, int w, int h, double px, double py, double scale) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    // The image is drawn smaller by the factor the sprite will be enlarged by, so scale must not
    // be 0. For a 200 x 200 image at px = 512 with scale 2, scene x = 532 falls on pixel 110.
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_translate(cr, -px, -sceneY(py));
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Color c) {
    Saved s(cr);
    // This drops any path in progress, so finish painting a shape before calling line.
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

double noise(uint32_t index, uint32_t stream, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so the result is the same on every platform. The
    // steps below scramble the sum without merging different values. Changing a constant here
    // would move every piece placed with noise.
    uint32_t x = index * 747796405u + stream * 2891336453u + seed;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    // Dividing by 2 to the 32nd gives 0 up to but not including 1. Index, stream and seed all zero
    // give exactly 0.
    return x / 4294967296.0;
}

} // namespace gen
