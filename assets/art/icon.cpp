// The program's icon in the desktop's usual sizes ("icon_N.png", N x N pixels): a slice of pizza on
// a tomato-red rounded tile, so the yellow cheese stands out. Small sizes drop the tile's rim and the crumbs
// so the slice stays readable.

#include "draw.h"
#include "objects.h"
#include "registry.h"

#include <string>

namespace {
using namespace gen;

void drawIcon(cairo_t* cr, int w, int h) {
    const double s = w;
    const bool tiny = w <= 32;
    // Small tiles fill their square but for the one clear pixel round it.
    if (tiny)
        keepClear(cr, w, h, 1.5);
    // The tile: a rounded square that fills most of the canvas, as desktop icons do.
    const double inset = tiny ? s * 0.02 : s * 0.06, radius = s * 0.2;
    roundedRectPath(cr, inset, inset, s - 2 * inset, h - 2 * inset, radius);
    fillVertical(cr, lighter(palette::red, 0.15), darker(palette::red, 0.2), tiny ? 0 : outlineFor(s) * 0.8);
    if (!tiny)
        highlight(cr, s * 0.32, s * 0.2, s * 0.22, s * 0.06, 0.5, -0.2);
    // The slice, big and tilted, its tip towards the bottom left.
    pizzaSlice(cr, s * 0.5, h * 0.53, s * (tiny ? 0.84 : 0.74), -0.5);
    if (!tiny) {
        sparkle(cr, s * 0.78, s * 0.22, s * 0.1, palette::white, 2);
    }
}

AssetRegistration icon(int size) {
    return AssetRegistration{image("icon_" + std::to_string(size) + ".png", size, size, "icon", drawIcon)};
}

const AssetRegistration icons[] = {icon(16), icon(24),  icon(32),  icon(48),
                                   icon(64), icon(128), icon(256), icon(512)};

} // namespace
