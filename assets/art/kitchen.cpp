/*
 * Paints a shared room backdrop from back to front: tiled wall, optional window, then the table.
 * The table's back edge arrives in scene points (y up) and goes through sceneY to picture
 * coordinates, while the window's frame is already in picture coordinates. Later layers cover
 * earlier ones, so the order of calls matters.
 */
#include "kitchen.h"

#include <algorithm>

namespace art {

using namespace gen;

namespace {

constexpr double kWidth = 1024;

void wall(cairo_t* cr, double back) {
    // Mint tiles in staggered rows with white grout.
    constexpr double tileW = 64, tileH = 48;
    cairo_rectangle(cr, 0, 0, kWidth, back);
    fillVertical(cr, lighter(palette::bgMint, 0.35), palette::bgMint, 0);
    const Color grout = withAlpha(palette::white, 0.7);
    for (double y = back - tileH; y > 0; y -= tileH)
        line(cr, 0, y, kWidth, y, 2, grout);
    // Rows count upwards from the table's edge, so a cut row lands at the top: with back = 300,
    // row 6 spans only 12 down to 0. Odd rows start at x = 32, half a tile along.
    for (int row = 0; row * tileH < back; ++row) {
        const double bottom = back - row * tileH, top = std::max(0.0, bottom - tileH);
        for (double x = (row % 2) * tileW / 2; x < kWidth; x += tileW)
            line(cr, x, bottom, x, top, 2, grout);
    }
}

void window(cairo_t* cr, double x, double y, double w, double h) {
    constexpr double frame = 14;
    roundedRectPath(cr, x, y, w, h, 16);
    fillOutlined(cr, palette::woodLight, 6);
    Saved pane(cr);
    roundedRectPath(cr, x + frame, y + frame, w - 2 * frame, h - 2 * frame, 10);
    // Preserving the path lets the sky fill reuse it. The clip trims the clouds and the glazing
    // bars, which are drawn across the whole frame, to the pane.
    cairo_clip_preserve(cr);
    fillVertical(cr, lighter(palette::bgSky, 0.25), palette::bgSky, 3);
    cloud(cr, x + w * 0.32, y + h * 0.52, w * 0.3, withAlpha(palette::white, 0.95));
    cloud(cr, x + w * 0.72, y + h * 0.36, w * 0.2, withAlpha(palette::white, 0.9));
    line(cr, x + w / 2, y, x + w / 2, y + h, 5, palette::woodLight);
    line(cr, x, y + h / 2, x + w, y + h / 2, 5, palette::woodLight);
}

void table(cairo_t* cr, double tableBack) {
    // Light planks running across, a darker back edge for depth, a few strokes of grain.
    const double back = sceneY(tableBack);
    cairo_rectangle(cr, 0, back, kWidth, tableBack);
    fillVertical(cr, lighter(palette::woodLight, 0.45), lighter(palette::woodLight, 0.2), 0);
    cairo_rectangle(cr, 0, back - 4, kWidth, 16);
    setColor(cr, palette::woodLight);
    cairo_fill(cr);
    line(cr, 0, back + 12, kWidth, back + 12, 2, withAlpha(palette::wood, 0.5));
    for (double y = tableBack - 100; y > 0; y -= 100)
        line(cr, 0, sceneY(y), kWidth, sceneY(y), 2, withAlpha(palette::woodLight, 0.9));
    // Starts run from x = 40 to 989, so the last stroke, 90 long, leaves the picture on the right.
    for (unsigned i = 0; i < 14; ++i) {
        const double x = 40 + i * 73, y = 30 + noise(i, 1, 7) * (tableBack - 60);
        cairo_new_path(cr);
        cairo_move_to(cr, x, sceneY(y));
        cairo_curve_to(cr, x + 30, sceneY(y + 6), x + 60, sceneY(y - 6), x + 90, sceneY(y));
        outline(cr, 2, withAlpha(palette::woodLight, 0.8));
    }
}

} // namespace

void kitchenRoom(cairo_t* cr, const KitchenView& view) {
    OutlineColour soft(palette::outlineSoft);
    wall(cr, sceneY(view.tableBack));
    if (view.windowW > 0)
        window(cr, view.windowX, view.windowY, view.windowW, view.windowH);
    table(cr, view.tableBack);
}

} // namespace art
