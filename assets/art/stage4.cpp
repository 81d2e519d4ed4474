// Dough mixing: the kitchen, the empty mixing bowl, the six ingredients at the serving place and
// the (never seen) drop zone. The bowl's frames live in stage4_frames.cpp.

#include "draw.h"
#include "objects.h"
#include "registry.h"
#include "stage4_shapes.h"

#include <string>

namespace {
using namespace gen;

constexpr double kScreenH = 768;
constexpr double Y(double yUp) {
    return kScreenH - yUp;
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

constexpr double kTableBack = 420; // where the table top meets the wall (y up)

// A shelf of jars on a peach wall, a window, and a wooden table with a straw mat under the bowl and
// a round board at the serving place.
void drawBackground(cairo_t* cr, int w, int h) {
    cairo_scale(cr, w / 1024.0, h / kScreenH);
    OutlineColour soft(palette::outlineSoft);

    cairo_rectangle(cr, 0, 0, 1024, Y(kTableBack));
    fillVertical(cr, lighter(palette::bgPeach, 0.5), palette::bgPeach, 0);
    // Soft vertical stripes of wallpaper.
    for (double x = 30; x < 1024; x += 64) {
        cairo_rectangle(cr, x, 0, 22, Y(kTableBack));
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
    cairo_rectangle(cr, 0, Y(kTableBack), 1024, kTableBack);
    fillVertical(cr, lighter(palette::woodLight, 0.4), lighter(palette::woodLight, 0.2), 0);
    cairo_rectangle(cr, 0, Y(kTableBack) - 4, 1024, 16);
    setColor(cr, palette::woodLight);
    cairo_fill(cr);
    for (double y = kTableBack - 100; y > 0; y -= 100)
        line(cr, 0, Y(y), 1024, Y(y), 2, withAlpha(palette::woodLight, 0.9));
    for (int i = 0; i < 12; ++i) {
        const double x = 30 + i * 86, y = 40 + (i * 53) % 340;
        cairo_new_path(cr);
        cairo_move_to(cr, x, Y(y));
        cairo_curve_to(cr, x + 30, Y(y + 6), x + 60, Y(y - 6), x + 90, Y(y));
        outline(cr, 2, withAlpha(palette::woodLight, 0.8));
    }

    // Straw mat under the bowl.
    ellipsePath(cr, 480, Y(40), 210, 46);
    fillOutlined(cr, lighter(palette::corn, 0.35), 4);
    for (int r = 1; r <= 3; ++r) {
        ellipsePath(cr, 480, Y(40), 210 - r * 48, 46 - r * 10.5);
        outline(cr, 2.5, withAlpha(darker(palette::corn, 0.25), 0.7));
    }
    // The serving board, where each ingredient waits.
    ellipsePath(cr, 690, Y(48), 92, 24);
    fillShaded(cr, palette::woodLight, 4, 0.15);
    ellipsePath(cr, 690, Y(48), 74, 17);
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
