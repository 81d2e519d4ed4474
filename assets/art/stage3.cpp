// Vegetable cutting: the kitchen table, the bowls with the six ingredients (drawn as stage 2 sells
// them, see ingredients.h), the egg tray, the knife and the grater. The cut frames live in
// stage3_frames.cpp.

#include "draw.h"
#include "ingredients.h"
#include "kitchen.h"
#include "objects.h"
#include "registry.h"
#include "stage3_shapes.h"

#include <cmath>
#include <string>

namespace {
using namespace gen;

// ---------------------------------------------------------------- the table

constexpr double kTableBack = 596; // where the table top meets the wall (y up)

void drawBackground(cairo_t* cr, int w, int h) {
    cairo_scale(cr, w / 1024.0, h / kScreenHeight);
    OutlineColour soft(palette::outlineSoft);
    // The window top right, away from the settings buttons.
    art::kitchenRoom(cr, {kTableBack, 690, 18, 250, 130});

    // The cutting board, where every prepared ingredient ends up.
    groundShadow(cr, 490, sceneY(128), 250, 110, 0.16);
    roundedRectPath(cr, 262, sceneY(250), 460, 218, 40);
    fillShaded(cr, palette::woodLight, 4, 0.12);
    roundedRectPath(cr, 278, sceneY(236), 428, 186, 30);
    outline(cr, 2.5, withAlpha(palette::white, 0.55));
    for (int i = 0; i < 4; ++i) {
        const double y = 210 - i * 40;
        cairo_new_path(cr);
        cairo_move_to(cr, 300 + i * 20, sceneY(y));
        cairo_curve_to(cr, 420, sceneY(y + 8), 560, sceneY(y - 8), 680 - i * 16, sceneY(y));
        outline(cr, 2, withAlpha(palette::wood, 0.45));
    }

    // A folded tea towel on the right, under the path of the picked ingredients.
    {
        Saved s(cr);
        roundedRectPath(cr, 800, sceneY(250), 200, 150, 12);
        cairo_clip_preserve(cr);
        fillOutlined(cr, palette::white, 0);
        for (double x = 800; x < 1000; x += 40) {
            cairo_rectangle(cr, x, sceneY(250), 20, 150);
            setColor(cr, withAlpha(palette::red, 0.18));
            cairo_fill(cr);
        }
        for (double y = 250; y > 100; y -= 40) {
            cairo_rectangle(cr, 800, sceneY(y), 200, 20);
            setColor(cr, withAlpha(palette::red, 0.18));
            cairo_fill(cr);
        }
    }
    roundedRectPath(cr, 800, sceneY(250), 200, 150, 12);
    outline(cr, 3);
}

// ---------------------------------------------------------------- bowls and tray

void drawBowl(cairo_t* cr, int w, int h) {
    art::bowl(cr, w / 2.0, h / 2.0, w);
}

void drawBowlItem(cairo_t* cr, int w, int h, int n) {
    art::ingredient(cr, n, w / 2.0, h / 2.0, art::kBowlItemBox);
}

// The onion as its cut frames draw it (round, so it never reads as a fig), at their first frame's
// place in the bowl item's box.
void drawBowlOnion(cairo_t* cr, int w, int h) {
    const double k = art::kBowlItemBox / 110;
    art::roundOnion(cr, w / 2.0, h / 2.0 + 2 * k, 100 * k);
}

// A cardboard tray of three cups; the egg stands in the middle one, a little left of the centre.
void drawEggTray(cairo_t* cr, int w, int h) {
    keepClear(cr, w, h);
    cairo_scale(cr, w / 240.0, h / 170.0);
    const Color card = lighter(palette::mushroom, 0.25);
    const double lw = outlineFor(240);
    constexpr double cups[] = {40, 106, 172};
    groundShadow(cr, 120, 160, 112, 10);
    // Front face, bulging under each cup.
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 124);
    for (double x : cups) {
        cairo_line_to(cr, x - 30, 148);
        cairo_curve_to(cr, x - 24, 166, x + 24, 166, x + 30, 148);
    }
    cairo_line_to(cr, 230, 124);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillShaded(cr, darker(card, 0.08), lw, 0.22);
    // Top face with the cup openings.
    roundedRectPath(cr, 8, 104, 224, 40, 16);
    fillShaded(cr, card, lw, 0.12);
    for (double x : cups) {
        ellipsePath(cr, x, 124, 27, 11);
        fillRadial(cr, darker(card, 0.35), darker(card, 0.15), lw * 0.6);
    }
    for (double x : {73.0, 139.0}) {
        ellipsePath(cr, x, 116, 5, 3);
        setColor(cr, withAlpha(palette::white, 0.6));
        cairo_fill(cr);
    }
}

void drawEgg(cairo_t* cr, int w, int h) {
    art::ingredient(cr, art::kEgg, w / 2.0, h / 2.0, w);
}

// ---------------------------------------------------------------- tools

// Tipped, its point down to the right and its sharp edge down towards what it cuts: laid on the
// ingredient, the blade crosses it (across the chilies, which rise to the right) with the handle up
// and away, and the ingredient shows either side, so the scene's chop reads as the blade going down
// into it. Centred in its image; the blade's middle falls just right of and below the centre, on the
// middle of what lies at the cutting place.
void drawKnife(cairo_t* cr, int w, int h) {
    constexpr double kLength = 300;
    Saved s(cr);
    cairo_scale(cr, w / 500.0, h / 440.0);
    cairo_translate(cr, 250, 220);
    cairo_rotate(cr, 0.9);    // the blade (+x) points down to the right, its edge (+y) down
    cairo_scale(cr, 1, 0.85); // a slim blade
    knife(cr, 0, 0, kLength);
}

// A box grater standing up, seen a little from the right: a red loop handle over a steel box, its
// front face in rows of round holes, each with a raised bright lip, its side face in long slots.
// Straight-sided and with its side showing, it reads as a box (a flared shape reads as a bin).
void drawGrater(cairo_t* cr, int w, int h) {
    cairo_scale(cr, w / 260.0, h / 360.0);
    const double lw = outlineFor(360);
    groundShadow(cr, 132, 344, 102, 11);
    // Handle: a loop from the front's top corners.
    cairo_new_path(cr);
    cairo_move_to(cr, 74, 70);
    cairo_curve_to(cr, 74, 8, 170, 8, 170, 70);
    outlinePreserve(cr, 20 + lw * 2);
    cairo_set_line_width(cr, 20);
    setColor(cr, palette::red);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 86, 52);
    cairo_curve_to(cr, 92, 26, 118, 22, 134, 24);
    outline(cr, 4, withAlpha(lighter(palette::red, 0.6), 0.9));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The side face, darker, going back to the right.
    polygonPath(cr, {{176, 66}, {214, 56}, {226, 322}, {190, 340}});
    fillVertical(cr, palette::steel, darker(palette::steel, 0.2), lw);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 186 + i * 10, 92 - i * 3);
        cairo_line_to(cr, 197 + i * 10, 304 - i * 5);
        outline(cr, 5, palette::steelDark);
    }
    // The front face.
    polygonPath(cr, {{64, 66}, {176, 66}, {190, 340}, {50, 340}});
    fillVertical(cr, lighter(palette::steel, 0.5), palette::steel, lw);
    // Rows of holes, staggered, each a dark hole with a bright raised lip under it.
    for (int row = 0; row < 9; ++row) {
        const double y = 98 + row * 27;
        const double t = (y - 66) / (340 - 66);
        const double left = 64 - 14 * t + 20, right = 176 + 14 * t - 18;
        for (double x = left + (row % 2) * 12; x <= right; x += 24) {
            ellipsePath(cr, x, y, 7.5, 6);
            setColor(cr, darker(palette::steelDark, 0.35));
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_arc(cr, x, y - 1, 8, 0.25, 3.14159265358979323846 - 0.25);
            outline(cr, 3, palette::white);
        }
    }
    // Rims at the top and the bottom.
    roundedRectPath(cr, 56, 58, 128, 14, 6);
    fillShaded(cr, palette::steelDark, lw * 0.8);
    roundedRectPath(cr, 42, 332, 156, 14, 6);
    fillShaded(cr, palette::steelDark, lw * 0.8);
    highlight(cr, 80, 150, 7, 70, 0.45, 0.05);
}

const AssetRegistration backgroundImage{image("Cutting_bg.jpg", 1024, 768, "stage3", drawBackground)};
const AssetRegistration bowlImage{image("Boul.png", art::kBowlW, art::kBowlH, "stage3", drawBowl)};
const AssetRegistration bowlItems[] = {
    AssetRegistration{image("Boul_item_1.png", 100, 100, "stage3",
                            [](cairo_t* cr, int w, int h) { drawBowlItem(cr, w, h, art::kTomato); })},
    AssetRegistration{image("Boul_item_2.png", 100, 100, "stage3",
                            [](cairo_t* cr, int w, int h) { drawBowlItem(cr, w, h, art::kRedChili); })},
    AssetRegistration{image("Boul_item_3.png", 100, 100, "stage3",
                            [](cairo_t* cr, int w, int h) { drawBowlItem(cr, w, h, art::kGreenChili); })},
    AssetRegistration{image("Boul_item_4.png", 100, 100, "stage3",
                            [](cairo_t* cr, int w, int h) { drawBowlItem(cr, w, h, art::kCheese); })},
    AssetRegistration{image("Boul_item_5.png", 100, 100, "stage3", drawBowlOnion)},
};
const AssetRegistration eggTray{image("Boul_item_6.png", 240, 170, "stage3", drawEggTray)};
const AssetRegistration eggImage{image("Boul_item_7.png", art::kEggBox, art::kEggBox, "stage3", drawEgg)};
const AssetRegistration knifeImage{image("knife.png", 500, 440, "stage3", drawKnife)};
const AssetRegistration graterImage{image("kh.png", 260, 360, "stage3", drawGrater)};

} // namespace
