/*
 * Draws kitchen objects with Cairo as stacks of painted shapes, where a later shape covers an
 * earlier one, so the order of the blocks sets the depth. Apart from cuttingBoard, which works in
 * pixels, the drawings open a Local from centre, size and sometimes angle, then use coordinates of
 * about -0.5 to 0.5 around the origin with y pointing down. Stroke widths there are usually
 * multiples of its lw. A path is built on the shared cairo_t and painted before the next one
 * starts. pizza and spiceJar call other drawings inside their own space, so the sizes they pass
 * are fractions of the parent.
 */
#include "objects.h"

#include <algorithm>

namespace gen {

namespace {
// Starts a fresh path so nothing left on the context is stroked along with the line. Coordinates
// and width are in the caller's current space, so callers inside a Local pass a multiple of l.lw.
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Color c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    outline(cr, width, c);
}
} // namespace

// Builds the path and paints nothing, leaving the caller to fill or clip it. The points mirror
// left to right, with x reaching 0.48 on both sides. The top point at y -0.36 leaves room for the
// calyx that tomato() adds.
void tomatoPath(cairo_t* cr) {
    smoothPath(cr, {{0, -0.36},
                    {0.34, -0.34},
                    {0.48, 0.0},
                    {0.34, 0.38},
                    {0, 0.44},
                    {-0.34, 0.38},
                    {-0.48, 0.0},
                    {-0.34, -0.34}});
}

void tomato(cairo_t* cr, double cx, double cy, double size) {
    Local l(cr, cx, cy, size);
    tomatoPath(cr);
    fillShaded(cr, palette::tomato, l.lw, 0.25);
    highlight(cr, -0.2, -0.14, 0.14, 0.08, 0.7);
    // Calyx: a small green star with a stalk.
    starPath(cr, 0, -0.34, 0.2, 0.07, 5);
    fillOutlined(cr, palette::leaf, l.lw * 0.8);
    // The stalk runs from y -0.5 to -0.34, so its foot lands on the star's centre. Painted after
    // the star, it covers that centre.
    roundedRectPath(cr, -0.025, -0.5, 0.05, 0.16, 0.025);
    fillOutlined(cr, palette::leafDark, l.lw * 0.7);
}

void bellPepper(cairo_t* cr, double cx, double cy, double size, Color c) {
    Local l(cr, cx, cy, size);
    // The bottom points have y 0.45, 0.36 and 0.46, which makes a notch between two lobes. The
    // crease drawn below ends at (0.03, 0.34), just above the notch point (0.04, 0.36), so move
    // them together.
    smoothPath(cr, {{0, -0.3},
                    {0.28, -0.36},
                    {0.42, -0.1},
                    {0.38, 0.28},
                    {0.2, 0.45},
                    {0.04, 0.36},
                    {-0.12, 0.46},
                    {-0.34, 0.34},
                    {-0.42, -0.05},
                    {-0.3, -0.34}});
    fillShaded(cr, c, l.lw, 0.25);
    // Lobe creases.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.02, -0.22);
    cairo_curve_to(cr, -0.06, 0.0, -0.04, 0.2, 0.03, 0.34);
    outline(cr, l.lw * 0.7, darker(c, 0.35));
    highlight(cr, -0.22, -0.12, 0.08, 0.16, 0.65, 0.3);
    // Stem.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.0, -0.3);
    cairo_curve_to(cr, 0.0, -0.42, 0.06, -0.5, 0.16, -0.5);
    // The stem is an open curve, so its rim comes from two strokes of the same path. The wide one
    // leaves the path in place, and the green one covers its middle, leaving (0.09 + 2 * lw -
    // 0.09) / 2 = lw visible on each side.
    outlinePreserve(cr, 0.09 + l.lw * 2);
    outline(cr, 0.09, palette::leafDark);
}

void mushroom(cairo_t* cr, double cx, double cy, double size) {
    Local l(cr, cx, cy, size);
    // Stem.
    smoothPath(cr, {{-0.13, -0.02}, {0.13, -0.02}, {0.16, 0.3}, {0.12, 0.44}, {-0.12, 0.44}, {-0.16, 0.3}});
    // The stem is painted before the cap because its top, at y -0.02, must disappear under the
    // cap, whose lower edge sags to about y 0.125 in the middle.
    fillShaded(cr, palette::flour, l.lw, 0.12);
    // Cap.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.48, 0.08);
    cairo_curve_to(cr, -0.5, -0.3, -0.25, -0.46, 0, -0.46);
    cairo_curve_to(cr, 0.25, -0.46, 0.5, -0.3, 0.48, 0.08);
    cairo_curve_to(cr, 0.3, 0.14, -0.3, 0.14, -0.48, 0.08);
    cairo_close_path(cr);
    fillShaded(cr, palette::spiceBrown, l.lw, 0.3);
    highlight(cr, -0.18, -0.28, 0.14, 0.06, 0.55, -0.4);
    for (Point p : {Point{0.16, -0.2}, Point{-0.06, -0.08}, Point{0.3, -0.02}}) {
        circlePath(cr, p.x, p.y, 0.045);
        setColor(cr, withAlpha(palette::flour, 0.85));
        cairo_fill(cr);
    }
}

void olive(cairo_t* cr, double cx, double cy, double size) {
    Local l(cr, cx, cy, size);
    // The outer radii are reduced by l.lw so the stroked edge stays inside the unit box.
    ellipsePath(cr, 0, 0, 0.5 - l.lw, 0.42 - l.lw);
    ellipsePath(cr, 0, 0, 0.2, 0.16);
    // Both ellipses are in one path. Even-odd counts the inner area as crossed twice and leaves it
    // unpainted, so the background, such as the cheese on a pizza, shows through the hole. Winding
    // would fill two ellipses drawn in the same direction solid.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillShaded(cr, palette::olive, l.lw, 0.3);
    // The fill rule is part of Cairo's graphics state, so it is put back before the next shape is
    // filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    highlight(cr, -0.24, -0.2, 0.12, 0.05, 0.5);
}

void cornCob(cairo_t* cr, double cx, double cy, double size, double angle) {
    Local l(cr, cx, cy, size, angle);
    ellipsePath(cr, 0.02, 0, 0.2, 0.44);
    fillShaded(cr, palette::corn, l.lw, 0.2);
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 3; ++i) {
            // Columns fall at x -0.06, 0.04 and 0.14, rows from y -0.3 to 0.3. A pitch of 0.1
            // against a diameter of 0.08 leaves a gap of 0.02 for the outlines.
            circlePath(cr, -0.08 + i * 0.1 + 0.02, -0.3 + j * 0.1, 0.04);
            fillPreserve(cr, lighter(palette::corn, 0.25));
            outline(cr, l.lw * 0.35, darker(palette::corn, 0.3));
        }
    // Multiplying x by s mirrors one husk leaf to the other side. Both start and end at (0, 0.48),
    // and they come after the kernels so that they wrap over the cob.
    for (double s : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0.0, 0.48);
        cairo_curve_to(cr, s * 0.3, 0.3, s * 0.3, -0.1, s * 0.2, -0.3);
        cairo_curve_to(cr, s * 0.18, 0.0, s * 0.1, 0.3, 0.0, 0.48);
        cairo_close_path(cr);
        fillShaded(cr, palette::leaf, l.lw, 0.2);
    }
}

void egg(cairo_t* cr, double cx, double cy, double size) {
    Local l(cr, cx, cy, size);
    // The widest points, x 0.37 either side, sit at y 0.1 rather than at the centre, which puts
    // the heavy end of the egg down.
    smoothPath(cr, {{0, -0.48},
                    {0.28, -0.3},
                    {0.37, 0.1},
                    {0.22, 0.42},
                    {0, 0.48},
                    {-0.22, 0.42},
                    {-0.37, 0.1},
                    {-0.28, -0.3}});
    fillShaded(cr, palette::egg, l.lw, 0.12);
    highlight(cr, -0.12, -0.2, 0.08, 0.14, 0.7, 0.3);
}

void spiceJar(cairo_t* cr, double cx, double cy, double size, Color content, Color lid) {
    Local l(cr, cx, cy, size);
    // Glass body, then the spice inside, then the lid and a plain label.
    roundedRectPath(cr, -0.3, -0.3, 0.6, 0.78, 0.12);
    fillOutlined(cr, withAlpha(palette::bgSky, 0.9), l.lw);
    roundedRectPath(cr, -0.26, -0.1, 0.52, 0.54, 0.09);
    fillShaded(cr, content, 0, 0.2);
    for (int i = 0; i < 9; ++i) {
        // i % 3 is the column and i / 3 the row, and the middle row is shifted by 0.06 to break up
        // the grid. For i = 5 that gives x -0.18 + 0.36 + 0.06 = 0.24 and y 0.02 + 0.14 = 0.16,
        // just right of the label, which later hides the other two grains of that row.
        circlePath(cr, -0.18 + (i % 3) * 0.18 + (i / 3 % 2) * 0.06, 0.02 + (i / 3) * 0.14, 0.02);
        setColor(cr, darker(content, 0.3));
        cairo_fill(cr);
    }
    // Repeats the body's rectangle to bring the glass edge back on top of the spice. Its numbers
    // must stay equal to those of the first rectangle.
    roundedRectPath(cr, -0.3, -0.3, 0.6, 0.78, 0.12);
    outline(cr, l.lw);
    roundedRectPath(cr, -0.2, 0.06, 0.4, 0.22, 0.05);
    fillOutlined(cr, palette::ceramic, l.lw * 0.6);
    // The leaf is placed in the jar's own space: 0.16 is a share of the jar's size, and y 0.17 is
    // the middle of the label, 0.06 + 0.22 / 2.
    basilLeaf(cr, 0, 0.17, 0.16, 0.6);
    // The lid ends at y -0.28, overlapping the body's top edge at -0.3, so it has to be painted
    // after the body to hide the join.
    roundedRectPath(cr, -0.34, -0.48, 0.68, 0.2, 0.07);
    fillShaded(cr, lid, l.lw, 0.25);
    highlight(cr, -0.2, 0.0, 0.04, 0.2, 0.55, 0);
}

void flourBag(cairo_t* cr, double cx, double cy, double size) {
    Local l(cr, cx, cy, size);
    smoothPath(cr, {{-0.28, -0.36},
                    {0, -0.42},
                    {0.28, -0.36},
                    {0.36, 0.0},
                    {0.34, 0.46},
                    {0, 0.48},
                    {-0.34, 0.46},
                    {-0.36, 0.0}});
    fillShaded(cr, palette::ceramic, l.lw, 0.12);
    // Folded top and a wheat ear.
    polygonPath(cr, {{-0.28, -0.36}, {-0.16, -0.48}, {0, -0.4}, {0.16, -0.48}, {0.28, -0.36}});
    // The fold's two outer points repeat the bag's shoulder points at (-0.28, -0.36) and (0.28,
    // -0.36). Change them together or the fold comes away from the contour.
    fillOutlined(cr, palette::mushroom, l.lw * 0.8);
    strokeLine(cr, 0, 0.32, 0, -0.08, l.lw, palette::crust);
    for (int i = 0; i < 4; ++i)
        for (double s : {-1.0, 1.0}) {
            // Four pairs of grains climb the stalk at y 0.2, 0.11, 0.02 and -0.07. With x 0.06 and
            // a radius of 0.05, they stop 0.01 short of the stalk's centre line.
            ellipsePath(cr, s * 0.06, 0.2 - i * 0.09, 0.05, 0.03);
            fillOutlined(cr, palette::crust, l.lw * 0.4);
        }
}

void knife(cairo_t* cr, double cx, double cy, double size, double angle) {
    Local l(cr, cx, cy, size, angle);
    // Blade to the right, handle to the left: a straight back along the top, and the sharp edge below
    // curving up to the point, with a bright bevel along it so the cutting side shows.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.06, -0.08);
    cairo_line_to(cr, 0.5, -0.07);
    cairo_curve_to(cr, 0.42, 0.02, 0.3, 0.09, 0.12, 0.09);
    cairo_line_to(cr, -0.06, 0.09);
    cairo_close_path(cr);
    fillVertical(cr, lighter(palette::steel, 0.4), palette::steel, l.lw);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.02, 0.06);
    cairo_line_to(cr, 0.12, 0.06);
    // The bevel ends at (0.45, -0.05), short of the blade's point at (0.5, -0.07), so the pale
    // stroke does not spill over the cutting edge.
    cairo_curve_to(cr, 0.28, 0.06, 0.39, 0.0, 0.45, -0.05);
    outline(cr, l.lw * 0.7, withAlpha(palette::white, 0.9));
    // The handle reaches x -0.04 while the blade begins at -0.06. Painting it second hides the
    // blade's square end.
    roundedRectPath(cr, -0.5, -0.07, 0.46, 0.14, 0.06);
    fillShaded(cr, palette::red, l.lw, 0.2);
    for (double x : {-0.38, -0.2}) {
        circlePath(cr, x, 0, 0.022);
        fillOutlined(cr, palette::steel, l.lw * 0.4);
    }
}

void cuttingBoard(cairo_t* cr, double cx, double cy, double width, double height) {
    // Only a translation is applied here, and measures are multiplied by width or height by hand.
    // Scaling the two axes differently would also distort the strokes and the rounded corners. The
    // line width follows the longer side.
    const double lw = outlineHere(cr, std::max(width, height));
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    // Board with a handle on the right.
    roundedRectPath(cr, -width / 2, -height / 2 + height * 0.04, width, height, height * 0.16);
    fillOutlined(cr, palette::woodDark, lw);
    roundedRectPath(cr, -width / 2, -height / 2, width * 0.84, height, height * 0.16);
    // Drops the current point so that no line can join the board to the handle. Both go into one
    // fill: the board ends at width * 0.34 and the handle starts at width * 0.3, so they overlap.
    cairo_new_sub_path(cr);
    roundedRectPath(cr, width * 0.3, -height * 0.2, width * 0.2, height * 0.4, height * 0.18);
    fillShaded(cr, palette::woodLight, lw, 0.18);
    // The hole is painted in the cream colour, not cut out as in olive(), so it stays cream on a
    // background of another colour.
    circlePath(cr, width * 0.42, 0, height * 0.07);
    fillOutlined(cr, palette::bgCream, lw * 0.8);
    // Wood grain.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // The grain lines lie at -0.25, 0 and 0.25 of the height. They end at width * 0.25, before
        // the handle begins.
        double y = -height * 0.25 + i * height * 0.25;
        cairo_move_to(cr, -width * 0.4, y);
        cairo_curve_to(cr, -width * 0.1, y - height * 0.05, width * 0.05, y + height * 0.05, width * 0.25, y);
        outline(cr, lw * 0.5, withAlpha(palette::wood, 0.9));
    }
}

void woodenSpoon(cairo_t* cr, double cx, double cy, double size, double angle) {
    Local l(cr, cx, cy, size, angle);
    roundedRectPath(cr, -0.5, -0.04, 0.66, 0.08, 0.04);
    fillShaded(cr, palette::woodLight, l.lw, 0.2);
    // The bowl spans x 0.14 to 0.5 and is painted over the handle, whose rounded end at 0.16 it
    // hides.
    ellipsePath(cr, 0.32, 0, 0.18, 0.12);
    fillShaded(cr, palette::woodLight, l.lw, 0.2);
    ellipsePath(cr, 0.33, 0, 0.11, 0.06);
    setColor(cr, withAlpha(palette::wood, 0.7));
    cairo_fill(cr);
}

void rollingPin(cairo_t* cr, double cx, double cy, double size, double angle, double thickness) {
    Local l(cr, cx, cy, size, angle);
    const double k = thickness / 0.24; // the handles and gloss keep their proportion to the roller
    for (double s : {-1.0, 1.0}) {
        // k scales heights and corner radii but not lengths: a thickness of 0.12 gives k = 0.5 and
        // handles 0.05 high instead of 0.1. The handles start at 0.32 from the centre and the
        // roller, painted afterwards, reaches 0.34, so the joints are covered.
        roundedRectPath(cr, s > 0 ? 0.32 : -0.5, -0.05 * k, 0.18, 0.1 * k, 0.05 * k);
        fillShaded(cr, palette::red, l.lw, 0.2);
    }
    roundedRectPath(cr, -0.34, -0.12 * k, 0.68, 0.24 * k, 0.1 * k);
    fillShaded(cr, palette::woodLight, l.lw, 0.25);
    highlight(cr, -0.1, -0.06 * k, 0.22, 0.025 * k, 0.6, 0);
}

void basilLeaf(cairo_t* cr, double cx, double cy, double size, double angle) {
    Local l(cr, cx, cy, size, angle);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.5, 0);
    cairo_curve_to(cr, -0.2, -0.36, 0.3, -0.3, 0.5, 0);
    cairo_curve_to(cr, 0.3, 0.3, -0.2, 0.36, -0.5, 0);
    cairo_close_path(cr);
    fillShaded(cr, palette::leaf, l.lw, 0.2);
    // The vein stops short of both tips, which lie at x -0.5 and 0.5, so its stroke stays on the
    // leaf.
    strokeLine(cr, -0.4, 0, 0.38, 0, l.lw * 0.6, palette::leafDark);
}

void pepperoni(cairo_t* cr, double cx, double cy, double size) {
    Local l(cr, cx, cy, size);
    // A stroke is centred on its path, so taking off half the line width makes the outer edge land
    // on 0.5, the full size.
    circlePath(cr, 0, 0, 0.5 - l.lw / 2);
    fillShaded(cr, palette::salami, l.lw, 0.2);
    static constexpr Point spots[] = {{-0.2, -0.12}, {0.14, -0.22}, {0.18, 0.14}, {-0.1, 0.22}, {0.0, 0.0}};
    for (Point p : spots) {
        circlePath(cr, p.x, p.y, 0.06);
        setColor(cr, lighter(palette::salami, 0.45));
        cairo_fill(cr);
    }
    highlight(cr, -0.18, -0.24, 0.16, 0.07, 0.45);
}

void pizza(cairo_t* cr, double cx, double cy, double size, bool toppings) {
    Local l(cr, cx, cy, size);
    circlePath(cr, 0, 0, 0.5 - l.lw / 2);
    fillShaded(cr, palette::crust, l.lw, 0.2);
    // The discs shrink from layer to layer: sauce at 0.41 leaves a ring of crust, and cheese at
    // about 0.36 leaves an uneven ring of sauce.
    circlePath(cr, 0, 0, 0.41);
    fillOutlined(cr, palette::sauce, l.lw * 0.6);
    blobPath(cr, 0, 0, 0.36, 9, 0.1, 0.2);
    fillRadial(cr, palette::cheeseMelt, palette::cheese, 0);
    if (toppings) {
        static constexpr Point salamis[] = {
            {-0.18, -0.16}, {0.16, -0.2}, {0.2, 0.14}, {-0.14, 0.2}, {0.0, 0.0}};
        // Toppings are drawn in the pizza's own space, so 0.16 is a share of its size: on a 500
        // pixel pizza a slice of salami is 80 pixels across.
        for (Point p : salamis)
            pepperoni(cr, p.x, p.y, 0.16);
        static constexpr Point olives[] = {{-0.28, 0.0}, {0.28, -0.04}, {0.02, 0.28}, {0.02, -0.28}};
        for (Point p : olives)
            olive(cr, p.x, p.y, 0.07);
        basilLeaf(cr, -0.06, -0.14, 0.14, 0.5);
        basilLeaf(cr, 0.1, 0.24, 0.12, -0.7);
    }
    highlight(cr, -0.22, -0.3, 0.16, 0.05, 0.5, -0.6);
}

void pizzaSlice(cairo_t* cr, double cx, double cy, double size, double angle) {
    Local l(cr, cx, cy, size, angle);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0.5);
    cairo_line_to(cr, -0.36, -0.3);
    cairo_curve_to(cr, -0.2, -0.4, 0.2, -0.4, 0.36, -0.3);
    cairo_close_path(cr);
    fillShaded(cr, palette::cheese, l.lw, 0.2);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.4, -0.3);
    cairo_curve_to(cr, -0.2, -0.46, 0.2, -0.46, 0.4, -0.3);
    cairo_curve_to(cr, 0.42, -0.38, 0.38, -0.48, 0.3, -0.48);
    cairo_curve_to(cr, 0.1, -0.54, -0.1, -0.54, -0.3, -0.48);
    cairo_curve_to(cr, -0.38, -0.48, -0.42, -0.38, -0.4, -0.3);
    cairo_close_path(cr);
    fillShaded(cr, palette::crust, l.lw, 0.2);
    // The centres keep the discs of radius 0.08 within the tapering sides. At y 0.16 the slice's
    // half-width is 0.36 * 0.34 / 0.8 = 0.153.
    for (Point p : {Point{-0.1, -0.14}, Point{0.14, -0.08}, Point{0.0, 0.16}}) {
        circlePath(cr, p.x, p.y, 0.08);
        fillShaded(cr, palette::salami, l.lw * 0.6, 0.2);
    }
}

void chefHat(cairo_t* cr, double cx, double cy, double size, double angle) {
    Local l(cr, cx, cy, size, angle);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.3, 0.2);
    cairo_curve_to(cr, -0.6, 0.1, -0.5, -0.36, -0.2, -0.26);
    cairo_curve_to(cr, -0.18, -0.5, 0.18, -0.5, 0.2, -0.26);
    cairo_curve_to(cr, 0.5, -0.36, 0.6, 0.1, 0.3, 0.2);
    cairo_close_path(cr);
    fillShaded(cr, palette::white, l.lw, 0.1);
    // The band covers y 0.14 to 0.36 and is slightly wider than the puff's base, so it hides the
    // straight line that closes the puff at y 0.2.
    roundedRectPath(cr, -0.32, 0.14, 0.64, 0.22, 0.06);
    fillShaded(cr, palette::white, l.lw, 0.12);
    // The pleats lean outward, from x 0.12 to 0.132, and end at y 0.12, just above the band.
    for (double x : {-0.12, 0.12})
        strokeLine(cr, x, 0.0, x * 1.1, 0.12, l.lw * 0.6, palette::steel);
}

void globe(cairo_t* cr, double cx, double cy, double size) {
    Local l(cr, cx, cy, size);
    circlePath(cr, 0, 0, 0.46);
    fillShaded(cr, palette::blue, 0, 0.3);
    {
        // The clip has to be lifted before the rim is drawn, or the outer half of the rim's stroke
        // would be cut off. The inner block ends the Saved scope, and the clip with it, at the
        // right moment.
        Saved s(cr);
        circlePath(cr, 0, 0, 0.46);
        cairo_clip(cr);
        // Friendly blob continents.
        blobPath(cr, -0.18, -0.14, 0.18, 4, 0.3, 0.4);
        blobPath(cr, 0.22, 0.12, 0.16, 4, 0.35, 1.1);
        blobPath(cr, -0.1, 0.3, 0.1, 3, 0.3, 0.2);
        fillShaded(cr, palette::green, l.lw * 0.6, 0.2);
        setColor(cr, withAlpha(palette::white, 0.7));
        cairo_set_line_width(cr, l.lw * 0.7);
        ellipsePath(cr, 0, 0, 0.2, 0.46);
        cairo_stroke(cr);
        for (double y : {-0.22, 0.0, 0.22}) {
            // These lines run past the disc on purpose and the clip trims them: at y 0.22 about
            // 0.40 remains on each side. cairo_stroke has cleared the path, so the ellipse is not
            // stroked twice.
            cairo_move_to(cr, -0.5, y);
            cairo_line_to(cr, 0.5, y);
        }
        cairo_stroke(cr);
    }
    circlePath(cr, 0, 0, 0.46);
    outline(cr, l.lw);
    highlight(cr, -0.18, -0.22, 0.14, 0.08, 0.6);
}

void arrow(cairo_t* cr, double cx, double cy, double size, Color c, bool left) {
    Local l(cr, cx, cy, size);
    // The origin is already at the arrow's centre, so this mirrors it in place and the tip moves
    // from x 0.44 to -0.44. It must precede the path, because Cairo transforms points as they are
    // added.
    if (left)
        cairo_scale(cr, -1, 1);
    polygonPath(
        cr,
        {{-0.42, -0.14}, {0.02, -0.14}, {0.02, -0.36}, {0.44, 0}, {0.02, 0.36}, {0.02, 0.14}, {-0.42, 0.14}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillShaded(cr, c, l.lw * 1.2, 0.2);
}

void star(cairo_t* cr, double cx, double cy, double size, Color c) {
    Local l(cr, cx, cy, size);
    // A five-pointed star standing on two points reaches 0.5 above its centre but only about 0.405
    // below, so the centre is lowered a little to balance it.
    starPath(cr, 0, 0.03, 0.5, 0.24, 5);
    fillShaded(cr, c, l.lw, 0.3);
    highlight(cr, -0.1, -0.12, 0.1, 0.05, 0.6);
}

} // namespace gen
