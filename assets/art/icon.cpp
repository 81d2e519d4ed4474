// The program's icon in the desktop's usual sizes ("icon_N.png", N x N pixels): a slice of pizza on
// a tomato-red rounded tile, so the yellow cheese stands out. Small sizes drop the tile's rim and the crumbs
// so the slice stays readable. The Android app's launcher icons are the same drawing, in the sizes and
// folders Android asks for (asset_generator --android-res).

#include "draw.h"
#include "objects.h"
#include "registry.h"

#include <cmath>
#include <string>

namespace {
using namespace gen;

enum class Tile { Rounded, Round };

void tilePath(cairo_t* cr, double s, Tile tile, double inset) {
    if (tile == Tile::Round)
        cairo_arc(cr, s / 2, s / 2, s / 2 - inset, 0, 2 * M_PI);
    else
        roundedRectPath(cr, inset, inset, s - 2 * inset, s - 2 * inset, s * 0.2);
}

void fillTile(cairo_t* cr, double outline) {
    fillVertical(cr, lighter(palette::red, 0.15), darker(palette::red, 0.2), outline);
}

// The slice, big and tilted, its tip towards the bottom left, and its sparkle, over the square of
// side s at (x, x).
void drawSlice(cairo_t* cr, double x, double s, bool tiny) {
    pizzaSlice(cr, x + s * 0.5, x + s * 0.53, s * (tiny ? 0.84 : 0.74), -0.5);
    if (!tiny)
        sparkle(cr, x + s * 0.78, x + s * 0.22, s * 0.1, palette::white, 2);
}

void drawIcon(cairo_t* cr, int w, int h, Tile tile) {
    const double s = w;
    const bool tiny = w <= 32;
    // Small tiles fill their square but for the one clear pixel round it.
    if (tiny)
        keepClear(cr, w, h, 1.5);
    // The tile: a rounded square (or a disc) that fills most of the canvas, as desktop icons do.
    tilePath(cr, s, tile, tiny ? s * 0.02 : s * 0.06);
    fillTile(cr, tiny ? 0 : outlineFor(s) * 0.8);
    if (!tiny)
        highlight(cr, s * 0.32, s * 0.2, s * 0.22, s * 0.06, 0.5, -0.2);
    // On a disc the slice shrinks a little, so that its crust and sparkle stay on the tile.
    const double content = tile == Tile::Round ? 0.86 : 1;
    drawSlice(cr, s * (1 - content) / 2, s * content, tiny);
}

AssetRegistration icon(int size) {
    return AssetRegistration{image("icon_" + std::to_string(size) + ".png", size, size, "icon",
                                   [](cairo_t* cr, int w, int h) { drawIcon(cr, w, h, Tile::Rounded); })};
}

const AssetRegistration icons[] = {icon(16), icon(24),  icon(32),  icon(48),
                                   icon(64), icon(128), icon(256), icon(512)};

// Android's launcher icon in each screen density (a 48 dp icon): square and round for older launchers,
// and the two 108 dp layers of the adaptive icon, which the launcher masks to its own shape: the tile's
// red fills the background, the slice keeps to the circle of 66 dp in the middle that every mask shows.
struct Density {
    const char* folder;
    double scale; ///< pixels per dp
};
constexpr Density kDensities[] = {{"mipmap-mdpi", 1},
                                  {"mipmap-hdpi", 1.5},
                                  {"mipmap-xhdpi", 2},
                                  {"mipmap-xxhdpi", 3},
                                  {"mipmap-xxxhdpi", 4}};

ImageAsset androidIcon(const Density& d, const char* name, double dp, void (*draw)(cairo_t*, int, int)) {
    const int px = int(std::lround(dp * d.scale));
    return image(std::string(d.folder) + "/" + name + ".png", px, px, kAndroidResGroup, draw);
}

void drawRounded(cairo_t* cr, int w, int h) {
    drawIcon(cr, w, h, Tile::Rounded);
}
void drawRound(cairo_t* cr, int w, int h) {
    drawIcon(cr, w, h, Tile::Round);
}
void drawBackground(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillTile(cr, 0);
}
void drawForeground(cairo_t* cr, int w, int) {
    const double shown = w * 66.0 / 108;
    drawSlice(cr, (w - shown) / 2, shown, false);
}

const bool androidIcons = [] {
    for (const Density& d : kDensities) {
        AssetRegistration{androidIcon(d, "ic_launcher", 48, drawRounded)};
        AssetRegistration{androidIcon(d, "ic_launcher_round", 48, drawRound)};
        AssetRegistration{androidIcon(d, "ic_launcher_background", 108, drawBackground)};
        AssetRegistration{androidIcon(d, "ic_launcher_foreground", 108, drawForeground)};
    }
    return true;
}();

} // namespace
