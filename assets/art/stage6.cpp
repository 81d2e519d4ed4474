// Base rolling: the kitchen, the blue mixing bowl of stage 4 in two halves (the dough sits between
// them), the dough from a ball to a rolled round, the rolling board, the rolling pin and a cutter
// in each pizza's shape. The cut bases live in pizza_shapes.cpp.
//
// Screen places (design points, y up): the bowl's halves at (279, 211) and (280, 201), the dough in
// the bowl at (280, 223) shown at 0.7, the board at (671, 238), the dough on the board at
// art::kBasePlace (666, 262) at 1.0, the pin resting at (672, 272) and rolling between y 222 and
// 299, the cutter at (957, 452).

#include "draw.h"
#include "kitchen.h"
#include "objects.h"
#include "pizzas.h"
#include "registry.h"
#include "stage4_shapes.h"

#include <string>
#include <vector>

namespace {
using namespace gen;

constexpr double kTableBack = 470; // where the table meets the wall (y up)

// Both halves of the bowl are drawn in scene coordinates around the bowl's place, so they meet
// exactly when both sprites stand at their places.
constexpr int kBowlW = 340, kBowlH = 260;
constexpr double kBowlX = 280, kBowlRimY = 241, kBowlScale = 0.85;
constexpr Point kBowlBackPlace{279, 211}, kBowlFrontPlace{280, 201};

// The board and the pin start at x 1200, hidden off the right edge: neither is over 350 wide.
constexpr int kBoardSize = 350;
constexpr double kBoardR = 166;

// The kitchen with utensils hanging on the wall and flour dusted on the table.
void drawBackground(cairo_t* cr, int w, int h) {
    cairo_scale(cr, w / 1024.0, h / kScreenHeight);
    OutlineColour soft(palette::outlineSoft);

    // The window up in the middle, between the settings buttons and where the Next button grows.
    art::kitchenRoom(cr, {kTableBack, 250, 40, 200, 150});

    // A rail with two wooden spoons hanging from it, right, above the cutter's place.
    line(cr, 650, 70, 930, 70, 6, palette::steel);
    woodenSpoon(cr, 720, 150, 150, 1.5707963267948966);
    woodenSpoon(cr, 860, 150, 150, 1.5707963267948966);

    // Flour dusted over the table.
    for (unsigned i = 0; i < 40; ++i) {
        const double x = noise(i, 1, 6) * 1024, y = sceneY(noise(i, 2, 6) * (kTableBack - 30));
        circlePath(cr, x, y, 2 + 3 * noise(i, 3, 6));
        setColor(cr, withAlpha(palette::flour, 0.9));
        cairo_fill(cr);
    }
    // A cloth under the bowl's place.
    ellipsePath(cr, 280, sceneY(104), 190, 36);
    fillOutlined(cr, lighter(palette::red, 0.55), 3);
    ellipsePath(cr, 280, sceneY(104), 150, 26);
    outline(cr, 2, withAlpha(palette::white, 0.8));
}

// The stage 4 bowl, scaled to fit the dough ball, in scene coordinates.
void bowlFrame(cairo_t* cr, int w, int h, Point place) {
    sceneFrame(cr, w, h, place.x, place.y);
    cairo_translate(cr, kBowlX, sceneY(kBowlRimY));
    cairo_scale(cr, kBowlScale, kBowlScale);
    // The bowl's own drawing frame: rim centre at (240, 236).
    cairo_translate(cr, -240, -236);
}

void drawBowlBack(cairo_t* cr, int w, int h) {
    bowlFrame(cr, w, h, kBowlBackPlace);
    art::mixingBowlBack(cr);
}

void drawBowlFront(cairo_t* cr, int w, int h) {
    bowlFrame(cr, w, h, kBowlFrontPlace);
    art::mixingBowlFront(cr);
}

void drawRollFrame(cairo_t* cr, int w, int h, int step) {
    art::doughStep(cr, step, w / 2.0, h / 2.0, art::kBaseBox);
}

// A round wooden board with its edge showing below, and rings of grain.
void drawBoard(cairo_t* cr, int w, int h) {
    keepClear(cr, w, h);
    const double cx = w / 2.0, cy = h / 2.0 - 6, lw = outlineFor(kBoardR * 2);
    groundShadow(cr, cx + 6, cy + 20, kBoardR, kBoardR * 0.98, 0.22);
    circlePath(cr, cx, cy + 12, kBoardR);
    fillOutlined(cr, palette::woodDark, lw);
    circlePath(cr, cx, cy, kBoardR);
    fillShaded(cr, palette::woodLight, lw, 0.18);
    for (int i = 1; i <= 4; ++i) {
        circlePath(cr, cx + i * 3, cy + i * 2, kBoardR * (1 - i * 0.2));
        outline(cr, 2.5, withAlpha(palette::wood, 0.55));
    }
    highlight(cr, cx - kBoardR * 0.45, cy - kBoardR * 0.55, kBoardR * 0.35, kBoardR * 0.1, 0.45);
}

void drawPin(cairo_t* cr, int w, int h) {
    groundShadow(cr, w / 2.0, h / 2.0 + 20, w * 0.36, 7, 0.22);
    rollingPin(cr, w / 2.0, h / 2.0 - 4, w - 12, 0, 0.15);
}

// A plastic cookie cutter seen from above: a coloured band in the pizza's shape, lit along its top
// edge, with a faint see-through inside.
void drawCutter(cairo_t* cr, int w, int h, int n) {
    const double box = w - 26, cx = w / 2.0, cy = h / 2.0 - 2, band = box * 0.06, lw = outlineFor(box);
    art::pizzaShapePath(cr, n, cx + 2, cy + 5, box);
    outline(cr, band + lw * 2, withAlpha(palette::outline, 0.25));
    art::pizzaShapePath(cr, n, cx, cy, box);
    cairo_path_t* shape = cairo_copy_path(cr);
    fillPreserve(cr, withAlpha(palette::white, 0.35));
    outlinePreserve(cr, band + lw * 2);
    outline(cr, band, palette::red);
    cairo_append_path(cr, shape);
    {
        Saved s(cr);
        cairo_translate(cr, -band * 0.15, -band * 0.2);
        cairo_new_path(cr);
        cairo_append_path(cr, shape);
    }
    outline(cr, band * 0.3, lighter(palette::red, 0.55));
    cairo_path_destroy(shape);
}

std::vector<AssetRegistration> registerNumbered() {
    std::vector<AssetRegistration> r;
    for (int step = 1; step <= art::kRollSteps; ++step)
        r.emplace_back(image("Pizza_roll_anim_" + std::to_string(step) + ".png", art::kBaseImage,
                             art::kBaseImage, "stage6",
                             [step](cairo_t* cr, int w, int h) { drawRollFrame(cr, w, h, step); }));
    // 130 px, alone in the top right corner; the hint hand pulses beside it.
    for (int n = 1; n <= art::kPizzaCount; ++n)
        r.emplace_back(image("pizza_cutter_" + std::to_string(n) + ".png", 130, 130, "stage6",
                             [n](cairo_t* cr, int w, int h) { drawCutter(cr, w, h, n); }));
    return r;
}

const AssetRegistration backgroundImage{image("Making_base_bg.jpg", 1024, 768, "stage6", drawBackground)};
const AssetRegistration bowlBack{image("Bowl_1.png", kBowlW, kBowlH, "stage6", drawBowlBack)};
const AssetRegistration bowlFront{image("Bowl_2.png", kBowlW, kBowlH, "stage6", drawBowlFront)};
const AssetRegistration boardImage{image("patli.png", kBoardSize, kBoardSize, "stage6", drawBoard)};
const AssetRegistration pinImage{image("velan.png", 350, 70, "stage6", drawPin)};
const std::vector<AssetRegistration> numbered = registerNumbered();

} // namespace
