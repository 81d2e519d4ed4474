// Dough mixing: the kitchen, the empty mixing bowl, the six ingredients at the serving place and
// the (never seen) drop zone. The bowl's frames live in stage4_frames.cpp.

#include "draw.h"
#include "objects.h"
#include "registry.h"
#include "stage4_shapes.h"

#include <string>

namespace {
using namespace gen;

constexpr double kTableBack = 420; // where the table top meets the wall (y up)

// A shelf of jars on a peach wall, a window, and a wooden table with a straw mat under the bowl and
// a round board at the serving place.
void drawBackground(cairo_t* cr, int w, int h) {
    cairo_scale(cr, w / 1024.0, h / kScreenHeight);
    OutlineColour soft(palette::outlineSoft);

    cairo_rectangle(cr, 0, 0, 1024, sceneY(kTableBack));
    fillVertical(cr, lighter(palette::bgPeach, 0.5), palette::bgPeach, 0);
    // Soft vertical stripes of wallpaper.
    for (double x = 30; x < 1024; x += 64) {
        cairo_rectangle(cr, x, 0, 22, sceneY(kTableBack));
        setColor(cr, withAlpha(palette::white, 0.35));
        cairo_fill(cr);
    }

    // A window, right.
    roundedRectPath(cr, 650, 60, 280, 190, 18);
    fillOutlined(cr, palette::woodLight, 6);
    roundedRectPath(cr, 666, 74, 248, 162, 10);
    fillVertical(cr, lighter(palette::bgSky, 0.25), palette::bgSky, 3);
    cloud(cr, 740, 150, 90, withAlpha(palette::white, 0.95));
    cloud(cr, 860, 110, 60, withAlpha(palette::white, 0.9));
    line(cr, 790, 76, 790, 234, 5, palette::woodLight);
    line(cr, 668, 155, 912, 155, 5, palette::woodLight);

    // A shelf with jars, middle left, below the settings buttons.
    roundedRectPath(cr, 190, 250, 380, 18, 6);
    fillShaded(cr, palette::woodLight, 3);
    const Color jars[] = {palette::spiceOrange, palette::leaf, palette::red, palette::spiceBrown,
                          palette::yellow};
    for (int i = 0; i < 5; ++i) {
        const double x = 232 + i * 72;
        spiceJar(cr, x, 212, 70, lighter(jars[i], 0.25), lighter(jars[(i + 2) % 5], 0.2));
    }

    // Table top.
    cairo_rectangle(cr, 0, sceneY(kTableBack), 1024, kTableBack);
    fillVertical(cr, lighter(palette::woodLight, 0.4), lighter(palette::woodLight, 0.2), 0);
    cairo_rectangle(cr, 0, sceneY(kTableBack) - 4, 1024, 16);
    setColor(cr, palette::woodLight);
    cairo_fill(cr);
    for (double y = kTableBack - 100; y > 0; y -= 100)
        line(cr, 0, sceneY(y), 1024, sceneY(y), 2, withAlpha(palette::woodLight, 0.9));
    for (int i = 0; i < 12; ++i) {
        const double x = 30 + i * 86, y = 40 + (i * 53) % 340;
        cairo_new_path(cr);
        cairo_move_to(cr, x, sceneY(y));
        cairo_curve_to(cr, x + 30, sceneY(y + 6), x + 60, sceneY(y - 6), x + 90, sceneY(y));
        outline(cr, 2, withAlpha(palette::woodLight, 0.8));
    }

    // Straw mat under the bowl.
    ellipsePath(cr, 480, sceneY(40), 210, 46);
    fillOutlined(cr, lighter(palette::corn, 0.35), 4);
    for (int r = 1; r <= 3; ++r) {
        ellipsePath(cr, 480, sceneY(40), 210 - r * 48, 46 - r * 10.5);
        outline(cr, 2.5, withAlpha(darker(palette::corn, 0.25), 0.7));
    }
    // The serving board, where each ingredient waits.
    ellipsePath(cr, 690, sceneY(48), 92, 24);
    fillShaded(cr, palette::woodLight, 4, 0.15);
    ellipsePath(cr, 690, sceneY(48), 74, 17);
    outline(cr, 2, withAlpha(palette::white, 0.55));
}

void drawEmptyBowl(cairo_t* cr, int, int) {
    art::mixingBowlBack(cr);
    art::bowlContents(cr, {});
    art::mixingBowlFront(cr);
}

void drawItem(cairo_t* cr, int w, int h, int n) {
    groundShadow(cr, w / 2.0, h - 10, w * 0.3, 7);
    art::container(cr, n, w / 2.0, h / 2.0 - 2, 136, 0);
}

// The drop zone is never shown; it only gives the bowl's target its size (at 3x).
void drawDropZone(cairo_t* cr, int w, int h) {
    roundedRectPath(cr, 2, 2, w - 4, h - 4, h / 2.0 - 2);
    fillShaded(cr, palette::red, 2);
}

std::vector<AssetRegistration> registerItems() {
    std::vector<AssetRegistration> r;
    for (int n = 1; n <= 6; ++n)
        r.emplace_back(image("making_item_" + std::to_string(n) + ".png", 150, 160, "stage4",
                             [n](cairo_t* cr, int w, int h) { drawItem(cr, w, h, n); }));
    return r;
}

const AssetRegistration backgroundImage{image("Making_bg.jpg", 1024, 768, "stage4", drawBackground)};
const AssetRegistration bowlImage{image("Boul_1.png", art::kMixW, art::kMixH, "stage4", drawEmptyBowl)};
const std::vector<AssetRegistration> items = registerItems();
const AssetRegistration dropZone{image("red_btn.png", 64, 48, "stage4", drawDropZone)};

} // namespace
