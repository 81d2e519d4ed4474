// Dough mixing: the kitchen, the empty mixing bowl, the six ingredients at the serving place and
// the (never seen) drop zone. The bowl's frames live in stage4_frames.cpp.

#include "draw.h"
#include "kitchen.h"
#include "objects.h"
#include "registry.h"
#include "stage4_shapes.h"

#include <string>

namespace {
using namespace gen;

constexpr double kTableBack = 420; // where the table top meets the wall (y up)

// The kitchen with a shelf of jars on the wall, a straw mat under the bowl and a round board at the
// serving place.
void drawBackground(cairo_t* cr, int w, int h) {
    cairo_scale(cr, w / 1024.0, h / kScreenHeight);
    OutlineColour soft(palette::outlineSoft);

    // The window on the right.
    art::kitchenRoom(cr, {kTableBack, 650, 60, 280, 190});

    // A shelf with jars, middle left, below the settings buttons.
    roundedRectPath(cr, 190, 250, 380, 18, 6);
    fillShaded(cr, palette::woodLight, 3);
    const Color jars[] = {palette::spiceOrange, palette::leaf, palette::red, palette::spiceBrown,
                          palette::yellow};
    for (int i = 0; i < 5; ++i) {
        const double x = 232 + i * 72;
        spiceJar(cr, x, 212, 70, lighter(jars[i], 0.25), lighter(jars[(i + 2) % 5], 0.2));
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
