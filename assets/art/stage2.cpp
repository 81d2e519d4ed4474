// Vegetable shopping: the six things stage 3 prepares (tomato, red chili, green chili, cheese,
// onion, egg, in the order of its bowls) and the market stall they lie on. The aisle, the list
// board and the trolley are stage 1's.
//
// The stall is drawn in the scene's own coordinates around the vegetables' shelf places: two crates,
// one above the other, whose front planks (the separate front image, drawn over the vegetables)
// hide the bottom of each vegetable so that it sits in its crate.

#include "draw.h"
#include "objects.h"
#include "registry.h"

#include <cmath>

namespace {
using namespace gen;

constexpr double kScreenH = 768;
constexpr double Y(double yUp) {
    return kScreenH - yUp;
}

void sceneFrame(cairo_t* cr, int w, int h, double px, double py) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_translate(cr, -px, -Y(py));
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Color c) {
    Saved s(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------- vegetables

// Shown at 0.8 on the stall and in the trolley, at 0.4 on the list.
constexpr int kVeg = 110;

void drawTomato(cairo_t* cr, int w, int h) {
    tomato(cr, w / 2.0, h / 2.0 + 3, 100);
}

void drawRedChili(cairo_t* cr, int w, int h) {
    chili(cr, w / 2.0 + 2, h / 2.0 - 4, 104, -0.62);
}

// The shared chili's shape, in green.
void drawGreenChili(cairo_t* cr, int w, int h) {
    Saved s(cr);
    cairo_translate(cr, w / 2.0 + 2, h / 2.0 - 4);
    cairo_rotate(cr, -0.62);
    cairo_scale(cr, 104, 104);
    const double lw = outlineFor(104) / 104;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.34, -0.1);
    cairo_curve_to(cr, -0.1, -0.16, 0.2, -0.08, 0.48, 0.3);
    cairo_curve_to(cr, 0.2, 0.12, -0.1, 0.12, -0.34, 0.1);
    cairo_curve_to(cr, -0.4, 0.06, -0.4, -0.06, -0.34, -0.1);
    cairo_close_path(cr);
    fillShaded(cr, palette::pepperGreen, lw, 0.25);
    highlight(cr, -0.08, -0.06, 0.14, 0.03, 0.6, 0.15);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.34, 0);
    cairo_curve_to(cr, -0.42, 0, -0.46, -0.08, -0.5, -0.16);
    outlinePreserve(cr, 0.07 + lw * 2);
    outline(cr, 0.07, palette::leafDark);
}

// A wedge of cheese with holes, seen from the front and a little above.
void drawCheese(cairo_t* cr, int w, int h) {
    // Drawn in a 100 x 100 frame.
    cairo_scale(cr, w / 100.0, h / 100.0);
    const double lw = outlineFor(std::max(w, h)) * 100.0 / w;
    // Top face (lighter), front face, and the rind side.
    polygonPath(cr, {{10, 44}, {58, 20}, {92, 40}, {46, 66}});
    fillShaded(cr, palette::cheeseMelt, lw, 0.15);
    polygonPath(cr, {{10, 44}, {46, 66}, {46, 88}, {10, 66}});
    fillShaded(cr, palette::cheese, lw, 0.2);
    polygonPath(cr, {{46, 66}, {92, 40}, {92, 62}, {46, 88}});
    fillShaded(cr, darker(palette::cheese, 0.12), lw, 0.2);
    const Point holes[] = {{22, 58}, {34, 74}, {60, 64}, {76, 60}, {70, 74}, {48, 38}, {66, 36}};
    const double radii[] = {4.5, 3.5, 5, 3.5, 3, 4, 3};
    for (int i = 0; i < 7; ++i) {
        ellipsePath(cr, holes[i].x, holes[i].y, radii[i], radii[i] * (i >= 5 ? 0.55 : 1));
        fillOutlined(cr, darker(palette::cheese, 0.25), lw * 0.5);
    }
    highlight(cr, 38, 36, 12, 4, 0.6, -0.45);
}

void drawOnion(cairo_t* cr, int w, int h) {
    onion(cr, w / 2.0, h / 2.0 + 2, 100);
}

void drawEgg(cairo_t* cr, int w, int h) {
    egg(cr, w / 2.0, h / 2.0, 96);
}

// ---------------------------------------------------------------- the stall

// Shown at (312, 491): it spans x 30..594, y 262..720 of the scene; the stall itself is symmetric
// about x = 296, the middle of its front planks.
constexpr double kLeftPost = 34, kRightPost = 532, kPostW = 26;
constexpr double kAwningBottom = 640, kTop = 718, kBase = 264;
constexpr double kUpperCrate = 500, kUpperBack = 594; // the upper crate's floor and back edge
constexpr double kLowerCrate = 296, kLowerBack = 392;

void crateInside(cairo_t* cr, double floorY, double backY) {
    const double x0 = kLeftPost + kPostW, x1 = kRightPost;
    cairo_rectangle(cr, x0, Y(backY), x1 - x0, backY - floorY);
    fillVertical(cr, palette::woodLight, darker(palette::woodLight, 0.25), 3);
    // Slats of the crate's back.
    for (double x = x0 + 40; x < x1 - 10; x += 48)
        line(cr, x, Y(backY - 3), x, Y(floorY + 3), 2, withAlpha(palette::woodDark, 0.35));
    // Its top edge.
    cairo_rectangle(cr, x0 - 2, Y(backY + 6), x1 - x0 + 4, 10);
    fillShaded(cr, palette::wood, 2.6);
}

void drawStall(cairo_t* cr, int w, int h) {
    sceneFrame(cr, w, h, 312, 491);
    OutlineColour soft(palette::outlineSoft); // the stall recedes behind the vegetables
    // Back panel: pale planks, so the vegetables stand out.
    cairo_rectangle(cr, kLeftPost, Y(kAwningBottom), kRightPost + kPostW - kLeftPost, kAwningBottom - kBase);
    fillVertical(cr, lighter(palette::woodLight, 0.6), lighter(palette::woodLight, 0.4), 3);
    for (double y = kBase + 36; y < kAwningBottom; y += 36)
        line(cr, kLeftPost + 4, Y(y), kRightPost + kPostW - 4, Y(y), 2, withAlpha(palette::woodLight, 0.8));
    crateInside(cr, kUpperCrate, kUpperBack);
    crateInside(cr, kLowerCrate, kLowerBack);
    // Base under the lower crate.
    roundedRectPath(cr, kLeftPost - 4, Y(kBase + 34), kRightPost + kPostW - kLeftPost + 8, 34, 6);
    fillShaded(cr, palette::woodDark, 3);
    // Posts.
    for (double x : {kLeftPost, kRightPost}) {
        roundedRectPath(cr, x, Y(kAwningBottom + 6), kPostW, kAwningBottom + 6 - kBase, 6);
        fillShaded(cr, palette::wood, 3);
    }
    // Striped awning with a scalloped edge.
    const double left = kLeftPost - 4, right = kRightPost + kPostW + 4;
    const int stripes = 10;
    const double sw = (right - left) / stripes;
    for (int i = 0; i < stripes; ++i) {
        const double x = left + i * sw;
        cairo_new_path(cr);
        cairo_move_to(cr, x + sw * 0.12, Y(kTop));
        cairo_line_to(cr, x + sw * 0.88, Y(kTop));
        cairo_line_to(cr, x + sw, Y(kAwningBottom + 14));
        cairo_arc_negative(cr, x + sw / 2, Y(kAwningBottom + 14), sw / 2, 0, 3.14159265358979323846);
        cairo_close_path(cr);
        fillShaded(cr, i % 2 ? palette::white : palette::red, 3, 0.15);
    }
    roundedRectPath(cr, left + 6, Y(kTop + 6), right - left - 12, 14, 7);
    fillShaded(cr, palette::green, 3);
}

// The front planks of the two crates, drawn over the vegetables. Shown at (296, 420): x 26..566,
// y 285..555 of the scene.
void plank(cairo_t* cr, double bottom, double top) {
    const double x0 = kLeftPost + 6, x1 = kRightPost + kPostW - 6;
    roundedRectPath(cr, x0, Y(top), x1 - x0, top - bottom, 6);
    fillShaded(cr, palette::wood, 3.2, 0.25);
    line(cr, x0 + 10, Y(top - 5), x1 - 10, Y(top - 5), 2.4, withAlpha(palette::white, 0.45));
    for (double x : {x0 + 70.0, x0 + 230.0, x1 - 150.0})
        line(cr, x, Y((top + bottom) / 2 + 3), x + 60, Y((top + bottom) / 2 + 1), 2,
             withAlpha(palette::woodDark, 0.4));
    for (double x : {x0 + 12, x1 - 12}) {
        circlePath(cr, x, Y((top + bottom) / 2), 3.5);
        fillOutlined(cr, palette::steel, 1.5);
    }
}

void drawStallFront(cairo_t* cr, int w, int h) {
    sceneFrame(cr, w, h, 296, 420);
    OutlineColour soft(palette::outlineSoft);
    plank(cr, kUpperCrate - 4, kUpperCrate + 18);
    plank(cr, kLowerCrate - 8, kLowerCrate + 16);
}

const AssetRegistration vegetables[] = {
    AssetRegistration{image("shopping_list_vagetables_1.png", kVeg, kVeg, "stage2", drawTomato)},
    AssetRegistration{image("shopping_list_vagetables_2.png", kVeg, kVeg, "stage2", drawRedChili)},
    AssetRegistration{image("shopping_list_vagetables_3.png", kVeg, kVeg, "stage2", drawGreenChili)},
    AssetRegistration{image("shopping_list_vagetables_4.png", kVeg, kVeg, "stage2", drawCheese)},
    AssetRegistration{image("shopping_list_vagetables_5.png", kVeg, kVeg, "stage2", drawOnion)},
    AssetRegistration{image("shopping_list_vagetables_6.png", kVeg, kVeg, "stage2", drawEgg)},
};
const AssetRegistration stall{image("shopping_vagetable_fram.png", 564, 458, "stage2", drawStall)};
const AssetRegistration stallFront{
    image("shopping_vagetable_fram_2.png", 540, 270, "stage2", drawStallFront)};

} // namespace
