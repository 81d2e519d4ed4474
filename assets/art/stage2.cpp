// Vegetable shopping: the six things stage 3 prepares (tomato, red chili, green chili, cheese,
// onion, egg, in the order of its bowls) and the market stall they lie on. The aisle, the list
// board and the trolley are stage 1's.
//
// The stall is drawn in the scene's own coordinates around the vegetables' shelf places: two crates,
// one above the other, whose front planks (the separate front image, drawn over the vegetables)
// hide the bottom of each vegetable so that it sits in its crate.

#include "draw.h"
#include "ingredients.h"
#include "objects.h"
#include "registry.h"

#include <cmath>

namespace {
using namespace gen;

// ---------------------------------------------------------------- vegetables

// Shown at 0.8 on the stall and in the trolley, at 0.4 on the list.
constexpr int kVeg = 110;

// The same drawing as the bowls and the cutting board of stage 3. The chilies are slim: at the
// list's small size they showed as slivers, so here they lie on a slant and are drawn plumper.
template <int N> void drawVegetable(cairo_t* cr, int w, int h) {
    if constexpr (N == art::kRedChili || N == art::kGreenChili) {
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_rotate(cr, -0.3);
        cairo_scale(cr, 1.0, 1.5);
        cairo_translate(cr, -w / 2.0, -h / 2.0);
    }
    art::ingredient(cr, N, w / 2.0, h / 2.0, w);
}

// ---------------------------------------------------------------- the stall

// Shown at (312, 491): it spans x 30..594, y 262..720 of the scene; the stall itself is symmetric
// about x = 296, the middle of its front planks.
constexpr double kLeftPost = 34, kRightPost = 532, kPostW = 26;
constexpr double kAwningBottom = 640, kTop = 710, kBase = 264;
constexpr double kUpperCrate = 500, kUpperBack = 594; // the upper crate's floor and back edge
constexpr double kLowerCrate = 296, kLowerBack = 392;

void crateInside(cairo_t* cr, double floorY, double backY) {
    const double x0 = kLeftPost + kPostW, x1 = kRightPost;
    cairo_rectangle(cr, x0, sceneY(backY), x1 - x0, backY - floorY);
    fillVertical(cr, palette::woodLight, darker(palette::woodLight, 0.25), 3);
    // Slats of the crate's back.
    for (double x = x0 + 40; x < x1 - 10; x += 48)
        line(cr, x, sceneY(backY - 3), x, sceneY(floorY + 3), 2, withAlpha(palette::woodDark, 0.35));
    // Its top edge.
    cairo_rectangle(cr, x0 - 2, sceneY(backY + 6), x1 - x0 + 4, 10);
    fillShaded(cr, palette::wood, 2.6);
}

void drawStall(cairo_t* cr, int w, int h) {
    keepClear(cr, w, h);
    sceneFrame(cr, w, h, 312, 491);
    OutlineColour soft(palette::outlineSoft); // the stall recedes behind the vegetables
    // Back panel: pale planks, so the vegetables stand out.
    cairo_rectangle(cr, kLeftPost, sceneY(kAwningBottom), kRightPost + kPostW - kLeftPost,
                    kAwningBottom - kBase);
    fillVertical(cr, lighter(palette::woodLight, 0.6), lighter(palette::woodLight, 0.4), 3);
    for (double y = kBase + 36; y < kAwningBottom; y += 36)
        line(cr, kLeftPost + 4, sceneY(y), kRightPost + kPostW - 4, sceneY(y), 2,
             withAlpha(palette::woodLight, 0.8));
    crateInside(cr, kUpperCrate, kUpperBack);
    crateInside(cr, kLowerCrate, kLowerBack);
    // Base under the lower crate.
    roundedRectPath(cr, kLeftPost - 4, sceneY(kBase + 34), kRightPost + kPostW - kLeftPost + 8, 34, 6);
    fillShaded(cr, palette::woodDark, 3);
    // Posts.
    for (double x : {kLeftPost, kRightPost}) {
        roundedRectPath(cr, x, sceneY(kAwningBottom + 6), kPostW, kAwningBottom + 6 - kBase, 6);
        fillShaded(cr, palette::wood, 3);
    }
    // Striped awning with a scalloped edge.
    const double left = kLeftPost - 4, right = kRightPost + kPostW + 4;
    const int stripes = 10;
    const double sw = (right - left) / stripes;
    for (int i = 0; i < stripes; ++i) {
        const double x = left + i * sw;
        cairo_new_path(cr);
        cairo_move_to(cr, x + sw * 0.12, sceneY(kTop));
        cairo_line_to(cr, x + sw * 0.88, sceneY(kTop));
        cairo_line_to(cr, x + sw, sceneY(kAwningBottom + 14));
        cairo_arc_negative(cr, x + sw / 2, sceneY(kAwningBottom + 14), sw / 2, 0, 3.14159265358979323846);
        cairo_close_path(cr);
        fillShaded(cr, i % 2 ? palette::white : palette::red, 3, 0.15);
    }
    roundedRectPath(cr, left + 6, sceneY(kTop + 6), right - left - 12, 14, 7);
    fillShaded(cr, palette::green, 3);
}

// The front planks of the two crates, drawn over the vegetables. Shown at (296, 420): x 26..566,
// y 285..555 of the scene.
void plank(cairo_t* cr, double bottom, double top) {
    const double x0 = kLeftPost + 6, x1 = kRightPost + kPostW - 6;
    roundedRectPath(cr, x0, sceneY(top), x1 - x0, top - bottom, 6);
    fillShaded(cr, palette::wood, 3.2, 0.25);
    line(cr, x0 + 10, sceneY(top - 5), x1 - 10, sceneY(top - 5), 2.4, withAlpha(palette::white, 0.45));
    for (double x : {x0 + 70.0, x0 + 230.0, x1 - 150.0})
        line(cr, x, sceneY((top + bottom) / 2 + 3), x + 60, sceneY((top + bottom) / 2 + 1), 2,
             withAlpha(palette::woodDark, 0.4));
    for (double x : {x0 + 12, x1 - 12}) {
        circlePath(cr, x, sceneY((top + bottom) / 2), 3.5);
        fillOutlined(cr, palette::steel, 1.5);
    }
}

void drawStallFront(cairo_t* cr, int w, int h) {
    keepClear(cr, w, h);
    sceneFrame(cr, w, h, 296, 420);
    OutlineColour soft(palette::outlineSoft);
    plank(cr, kUpperCrate - 4, kUpperCrate + 18);
    plank(cr, kLowerCrate - 8, kLowerCrate + 16);
}

const AssetRegistration vegetables[] = {
    AssetRegistration{
        image("shopping_list_vagetables_1.png", kVeg, kVeg, "stage2", drawVegetable<art::kTomato>)},
    AssetRegistration{
        image("shopping_list_vagetables_2.png", kVeg, kVeg, "stage2", drawVegetable<art::kRedChili>)},
    AssetRegistration{
        image("shopping_list_vagetables_3.png", kVeg, kVeg, "stage2", drawVegetable<art::kGreenChili>)},
    AssetRegistration{
        image("shopping_list_vagetables_4.png", kVeg, kVeg, "stage2", drawVegetable<art::kCheese>)},
    AssetRegistration{
        image("shopping_list_vagetables_5.png", kVeg, kVeg, "stage2", drawVegetable<art::kOnion>)},
    AssetRegistration{
        image("shopping_list_vagetables_6.png", kVeg, kVeg, "stage2", drawVegetable<art::kEgg>)},
};
const AssetRegistration stall{image("shopping_vagetable_fram.png", 564, 458, "stage2", drawStall)};
const AssetRegistration stallFront{
    image("shopping_vagetable_fram_2.png", 540, 270, "stage2", drawStallFront)};

} // namespace
