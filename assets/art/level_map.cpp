// The level map: a calm background, eight stage tiles and the paging buttons.
// Tiles sit at (495 + 1024 n, 400) at scale 0.7, one per 1024-point page, between the previous
// button at x 100 and the next button at x 950: a 940 x 780 tile shows as 658 x 546 points and leaves
// the buttons and the home button (81, 698) free.

#include "draw.h"
#include "ingredients.h"
#include "objects.h"
#include "oven.h"
#include "registry.h"
#include "stage3_shapes.h"
#include "stage4_shapes.h"
#include "toppings.h"

#include <cmath>
#include <string>

namespace {
using namespace gen;
constexpr double kPi = 3.14159265358979323846;
constexpr int kTileW = 940, kTileH = 780;

void drawBackground(cairo_t* cr, int w, int h) {
    OutlineColour soft(palette::outlineSoft);
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, rgb(0xc9ecfb), palette::bgCream, 0);
    // Soft rays from the middle, like a sunny stage.
    {
        Saved s(cr);
        cairo_translate(cr, w / 2.0, h * 0.52);
        for (int i = 0; i < 16; ++i) {
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, 1000, i * 2 * kPi / 16, (i + 0.5) * 2 * kPi / 16);
            cairo_close_path(cr);
        }
        setColor(cr, withAlpha(palette::white, 0.22));
        cairo_fill(cr);
    }
    cloud(cr, 230, 120, 200, withAlpha(palette::white, 0.85));
    cloud(cr, 820, 90, 170, withAlpha(palette::white, 0.85));
    cloud(cr, 600, 170, 120, withAlpha(palette::white, 0.7));
    // Rolling green hills and a checked tablecloth strip at the bottom.
    cairo_move_to(cr, 0, 600);
    cairo_curve_to(cr, 250, 540, 420, 620, 640, 580);
    cairo_curve_to(cr, 820, 548, 940, 570, w, 560);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillVertical(cr, rgb(0xbfe8b0), rgb(0xa6db98), 4);
    const double cell = 32, top = 690;
    cairo_rectangle(cr, 0, top, w, h - top);
    setColor(cr, palette::white);
    cairo_fill(cr);
    for (int j = 0; top + j * cell < h; ++j)
        for (int i = 0; i * cell < w; ++i)
            if ((i + j) % 2 == 0) {
                cairo_rectangle(cr, i * cell, top + j * cell, cell, cell);
                setColor(cr, rgb(0xf6b3ad));
                cairo_fill(cr);
            }
    cairo_move_to(cr, 0, top);
    cairo_line_to(cr, w, top);
    outline(cr, 4);
}

struct Tile {
    Color frame;
    Color inside;
};

constexpr Tile kTiles[8] = {
    {palette::red, palette::bgPeach},    {palette::green, palette::bgMint},
    {palette::orange, palette::bgCream}, {palette::blue, palette::bgSky},
    {palette::purple, palette::bgLilac}, {palette::teal, palette::bgMint},
    {palette::pink, palette::bgPeach},   {palette::yellow, palette::bgCream},
};

// Stage pictures, drawn in the tile's inner panel around (cx, cy); s is the panel's height.
void spices(cairo_t* cr, double cx, double cy, double s) {
    roundedRectPath(cr, cx - s * 0.62, cy + s * 0.28, s * 1.24, s * 0.06, s * 0.03);
    fillShaded(cr, palette::wood, outlineFor(s * 0.3), 0.2);
    spiceJar(cr, cx - s * 0.4, cy + s * 0.02, s * 0.5, palette::spiceOrange, palette::red);
    spiceJar(cr, cx, cy - s * 0.04, s * 0.62, palette::leaf, palette::yellow);
    spiceJar(cr, cx + s * 0.4, cy + s * 0.02, s * 0.5, palette::spiceBrown, palette::blue);
    art::chiliAt(cr, cx - s * 0.18, cy + s * 0.4, s * 0.3, -0.2, palette::chili);
}

void basket(cairo_t* cr, double cx, double cy, double w, double h) {
    const double lw = outlineFor(w * 0.5);
    polygonPath(cr, {{cx - w / 2, cy - h * 0.2},
                     {cx + w / 2, cy - h * 0.2},
                     {cx + w * 0.4, cy + h / 2},
                     {cx - w * 0.4, cy + h / 2}});
    fillShaded(cr, palette::wood, lw, 0.2);
    for (int i = 1; i < 3; ++i) {
        double y = cy - h * 0.2 + i * h * 0.7 / 3;
        cairo_move_to(cr, cx - w * 0.47 + i * w * 0.03, y);
        cairo_line_to(cr, cx + w * 0.47 - i * w * 0.03, y);
        outline(cr, lw * 0.7, palette::woodDark);
    }
    roundedRectPath(cr, cx - w * 0.53, cy - h * 0.26, w * 1.06, h * 0.14, h * 0.06);
    fillShaded(cr, palette::woodLight, lw, 0.2);
}

void vegetables(cairo_t* cr, double cx, double cy, double s) {
    // Vegetables peek out of a basket: the pieces are drawn first, the basket's front over them.
    // No handle: behind the vegetables it showed only as a tan round thing nobody could name. The
    // onion sits up in front, its tip and skin in full view (half hidden, it read as a plum).
    cornCob(cr, cx + s * 0.3, cy - s * 0.12, s * 0.5, 0.5);
    bellPepper(cr, cx - s * 0.32, cy - s * 0.02, s * 0.44, palette::pepperGreen);
    tomato(cr, cx - s * 0.1, cy + s * 0.04, s * 0.42);
    mushroom(cr, cx + s * 0.4, cy + s * 0.05, s * 0.32);
    art::roundOnion(cr, cx + s * 0.15, cy - s * 0.09, s * 0.5);
    basket(cr, cx, cy + s * 0.3, s * 1.1, s * 0.42);
}

void cutting(cairo_t* cr, double cx, double cy, double s) {
    cuttingBoard(cr, cx, cy + s * 0.08, s * 1.2, s * 0.66);
    tomato(cr, cx - s * 0.26, cy + s * 0.02, s * 0.36);
    for (int i = 0; i < 3; ++i) {
        art::toppingTomatoSlice(cr, cx + s * 0.05 + i * s * 0.11, cy + s * 0.12 - i * s * 0.02, s * 0.18,
                                palette::tomato);
    }
    knife(cr, cx + s * 0.12, cy - s * 0.2, s * 0.9, -0.35);
}

void mixing(cairo_t* cr, double cx, double cy, double s) {
    flourBag(cr, cx - s * 0.5, cy - s * 0.02, s * 0.44);
    egg(cr, cx + s * 0.52, cy + s * 0.18, s * 0.22);
    egg(cr, cx + s * 0.4, cy + s * 0.24, s * 0.2);
    woodenSpoon(cr, cx + s * 0.2, cy - s * 0.26, s * 0.7, -1.0);
    // Stage 4's own bowl, full of dough, its rim's middle a little above the tile's (on the bowl's
    // canvas the rim's middle is at (240, 236)).
    Saved bowl(cr);
    cairo_translate(cr, cx, cy - s * 0.04);
    cairo_scale(cr, s / 400, s / 400);
    cairo_translate(cr, -240, -236);
    art::mixingBowlBack(cr);
    art::bowlContents(cr, {1, 1, 1, 1, 1, 1});
    art::mixingBowlFront(cr);
}

void pizzaMenu(cairo_t* cr, double cx, double cy, double s) {
    // A menu card with three pizzas to pick from.
    const double w = s * 1.2, h = s * 0.84, lw = outlineFor(s * 0.5);
    roundedRectPath(cr, cx - w / 2, cy - h / 2, w, h, s * 0.06);
    fillShaded(cr, palette::ceramic, lw, 0.1);
    roundedRectPath(cr, cx - w / 2, cy - h / 2, w, h * 0.16, s * 0.06);
    fillOutlined(cr, palette::red, lw);
    for (int i = 0; i < 3; ++i) {
        double x = cx - w * 0.32 + i * w * 0.32, y = cy + h * 0.1;
        pizza(cr, x, y, s * 0.34, i != 1);
        if (i == 1) {
            // A veggie one: green pepper rings and mushrooms on plain cheese.
            mushroom(cr, x - s * 0.05, y - s * 0.04, s * 0.09);
            mushroom(cr, x + s * 0.06, y + s * 0.05, s * 0.09);
            basilLeaf(cr, x + s * 0.05, y - s * 0.07, s * 0.1, 0.4);
            basilLeaf(cr, x - s * 0.06, y + s * 0.07, s * 0.1, -0.6);
        }
    }
    star(cr, cx + w * 0.44, cy - h * 0.44, s * 0.22, palette::yellow);
}

void rolling(cairo_t* cr, double cx, double cy, double s) {
    // Flour dust, flat dough, the pin on it.
    for (int i = 0; i < 14; ++i) {
        double a = i * 2.4, r = s * (0.44 + 0.08 * std::sin(i * 1.7));
        circlePath(cr, cx + std::cos(a) * r * 1.2, cy + s * 0.06 + std::sin(a) * r * 0.6, s * 0.02);
        setColor(cr, withAlpha(palette::flour, 0.95));
        cairo_fill(cr);
    }
    ellipsePath(cr, cx, cy + s * 0.08, s * 0.5, s * 0.3);
    fillShaded(cr, palette::dough, outlineFor(s * 0.6), 0.15);
    highlight(cr, cx - s * 0.2, cy - s * 0.02, s * 0.16, s * 0.05, 0.5, -0.2);
    rollingPin(cr, cx + s * 0.04, cy - s * 0.02, s * 1.05, -0.25);
}

void toppings(cairo_t* cr, double cx, double cy, double s) {
    // A base with its first toppings, and more on the way down.
    const double px = cx, py = cy + s * 0.14, ps = s * 0.78;
    pizza(cr, px, py, ps, false);
    pepperoni(cr, px - ps * 0.16, py - ps * 0.1, ps * 0.2);
    pepperoni(cr, px + ps * 0.18, py + ps * 0.12, ps * 0.2);
    mushroom(cr, px + ps * 0.14, py - ps * 0.16, ps * 0.16);
    olive(cr, px - ps * 0.14, py + ps * 0.18, ps * 0.1);
    olive(cr, px + ps * 0.02, py + ps * 0.02, ps * 0.1);
    basilLeaf(cr, px - ps * 0.22, py + ps * 0.02, ps * 0.16, 0.6);

    struct Falling {
        Point at;
        int kind;
    };
    static constexpr Falling falling[] = {{{-0.44, -0.3}, 0}, {{-0.02, -0.42}, 1}, {{0.42, -0.3}, 2}};
    for (const Falling& f : falling) {
        const double x = cx + f.at.x * s, y = cy + f.at.y * s;
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, x - s * 0.06 + k * s * 0.06, y - s * 0.2 + (k % 2) * s * 0.02);
            cairo_line_to(cr, x - s * 0.06 + k * s * 0.06, y - s * 0.14 + (k % 2) * s * 0.02);
            outline(cr, outlineFor(s * 0.3) * 0.8, withAlpha(palette::outline, 0.45));
        }
        switch (f.kind) {
        case 0:
            mushroom(cr, x, y, s * 0.22);
            break;
        case 1:
            art::toppingTomatoSlice(cr, x, y, s * 0.2, palette::tomato);
            break;
        default:
            pepperoni(cr, x, y, s * 0.18);
        }
    }
}

void baking(cairo_t* cr, double cx, double cy, double s) {
    art::oven(cr, cx, cy - s * 0.1, s * 1.3);
    // A pizza on a wooden peel in front of the oven.
    roundedRectPath(cr, cx + s * 0.18, cy + s * 0.36, s * 0.44, s * 0.06, s * 0.03);
    fillShaded(cr, palette::woodLight, outlineFor(s * 0.3), 0.2);
    ellipsePath(cr, cx, cy + s * 0.38, s * 0.26, s * 0.08);
    fillShaded(cr, palette::woodLight, outlineFor(s * 0.3), 0.2);
    {
        Saved sv(cr);
        cairo_translate(cr, cx, cy + s * 0.34);
        cairo_scale(cr, 1, 0.4);
        pizza(cr, 0, 0, s * 0.4, true);
    }
}

using Picture = void (*)(cairo_t*, double, double, double);
constexpr Picture kPictures[8] = {spices, vegetables, cutting, mixing, pizzaMenu, rolling, toppings, baking};

void drawTile(cairo_t* cr, int w, int h, int n) {
    const Tile& t = kTiles[n - 1];
    const double pad = 14;
    board(cr, pad, pad, w - 2 * pad, h - 2 * pad, 70, t.frame);
    const double ix = pad + 44, iy = pad + 44, iw = w - 2 * pad - 88, ih = h - 2 * pad - 100;
    roundedRectPath(cr, ix, iy, iw, ih, 44);
    fillVertical(cr, lighter(t.inside, 0.3), t.inside, outlineFor(ih));
    {
        Saved s(cr);
        roundedRectPath(cr, ix, iy, iw, ih, 44);
        cairo_clip(cr);
        groundShadow(cr, ix + iw / 2, iy + ih * 0.88, iw * 0.38, ih * 0.07, 0.18);
        kPictures[n - 1](cr, ix + iw / 2, iy + ih * 0.5, ih * 0.86);
    }
    // The stage number in a badge on the top-left corner.
    const double bx = 120, by = 118, br = 84;
    circlePath(cr, bx, by + 6, br);
    fillOutlined(cr, darker(palette::yellow, 0.3), outlineFor(br * 2));
    circlePath(cr, bx, by, br);
    fillShaded(cr, palette::yellow, outlineFor(br * 2), 0.3);
    highlight(cr, bx - br * 0.35, by - br * 0.5, br * 0.4, br * 0.18, 0.55, -0.5);
    TextStyle number;
    number.sizePx = 120;
    number.fill = palette::white;
    number.outlineWidth = 7;
    number.maxHeight = br * 1.35;
    drawText(cr, std::to_string(n), number, bx, by + 2);
}

void drawPaging(cairo_t* cr, int w, int h, bool left) {
    const double r = roundButton(cr, w, h, palette::green);
    arrow(cr, w / 2.0 + (left ? -1 : 1) * r * 0.05, h / 2.0 - h * 0.01, r * 1.5, palette::white, left);
}

const AssetRegistration background{image("Level_Screen_bg.jpg", 1024, 768, "level_map", drawBackground)};

AssetRegistration tile(int n) {
    return AssetRegistration{image("level_" + std::to_string(n) + ".png", kTileW, kTileH, "level_map",
                                   [n](cairo_t* cr, int w, int h) { drawTile(cr, w, h, n); })};
}
const AssetRegistration tiles[] = {tile(1), tile(2), tile(3), tile(4), tile(5), tile(6), tile(7), tile(8)};

// They pulse 0.9..1.0: 130 px keeps them well above the smallest touch size.
const AssetRegistration next{image("Next-Button.png", 130, 130, "level_map",
                                   [](cairo_t* cr, int w, int h) { drawPaging(cr, w, h, false); })};
const AssetRegistration previous{image("Previous-Button.png", 130, 130, "level_map",
                                       [](cairo_t* cr, int w, int h) { drawPaging(cr, w, h, true); })};

} // namespace
