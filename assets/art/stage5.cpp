// The pizza picker: a pizzeria wall, a picture heading, the seven framed pizzas with their play
// plaques, and the paging buttons.
//
// Screen places (design points, y up): title (523, 654); frames at y 260, 404 apart, with the
// plaques below them at y 90; paging buttons at (75, 250) and (960, 250). A frame is 300 wide so
// that its box stays clear of both paging buttons (every tap also runs the pick test).

#include "draw.h"
#include "objects.h"
#include "pizzas.h"
#include "registry.h"

#include <string>
#include <vector>

namespace {
using namespace gen;

constexpr int kFrameW = 300, kFrameH = 320;
constexpr int kPlaqueW = 180, kPlaqueH = 84;

// One frame colour per pizza: each pizza is told apart by its frame as well as by its shape.
constexpr Color kFrameColours[art::kPizzaCount] = {palette::red,   palette::orange, palette::blue,
                                                   palette::green, palette::pink,   palette::teal,
                                                   palette::purple};

// A calm pizzeria wall: soft stripes, a shelf line of flags high up, a checked counter edge below
// the frames.
void drawBackground(cairo_t* cr, int w, int h) {
    cairo_scale(cr, w / 1024.0, h / kScreenHeight);
    OutlineColour soft(palette::outlineSoft);
    cairo_rectangle(cr, 0, 0, 1024, kScreenHeight);
    fillVertical(cr, lighter(palette::bgCream, 0.4), palette::bgPeach, 0);
    for (double x = 0; x < 1024; x += 80) {
        cairo_rectangle(cr, x, 0, 36, kScreenHeight);
        setColor(cr, withAlpha(palette::white, 0.3));
        cairo_fill(cr);
    }
    // Faint sparkles between the frames' tops and the title.
    for (int i = 0; i < 9; ++i)
        sparkle(cr, 60 + i * 113, sceneY(470 + (i % 3) * 30), 10 + (i % 2) * 5,
                withAlpha(palette::white, 0.9));
    bunting(cr, -20, sceneY(752), 1044, sceneY(752), 40, 14, 34, 0.55);

    // The counter: a wooden top and a checked cloth hanging down.
    constexpr double top = 44;
    cairo_rectangle(cr, 0, sceneY(top), 1024, top);
    setColor(cr, palette::white);
    cairo_fill(cr);
    const double cell = 22;
    for (int j = 0; j * cell < top; ++j)
        for (int i = 0; i * cell < 1024; ++i)
            if ((i + j) % 2 == 0) {
                cairo_rectangle(cr, i * cell, sceneY(top) + j * cell, cell, cell);
                setColor(cr, lighter(palette::red, 0.55));
                cairo_fill(cr);
            }
    cairo_rectangle(cr, 0, sceneY(top) - 10, 1024, 12);
    fillVertical(cr, palette::woodLight, palette::wood, 2);
}

// A ribbon banner holding three small pizzas of different shapes: "choose a pizza" without words.
void drawTitle(cairo_t* cr, int w, int h) {
    const double lw = outlineFor(h * 0.6);
    const double cy = h * 0.52;
    // The ribbon's folded tails, behind.
    for (double side : {-1.0, 1.0}) {
        const double x0 = w / 2.0 + side * (w * 0.36), x1 = w / 2.0 + side * (w * 0.49);
        polygonPath(cr, {{x0, cy - h * 0.2},
                         {x1, cy - h * 0.2},
                         {x1 - side * w * 0.04, cy + h * 0.02},
                         {x1, cy + h * 0.24},
                         {x0, cy + h * 0.24}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillShaded(cr, darker(palette::red, 0.25), lw, 0.15);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.12, cy - h * 0.28);
    cairo_curve_to(cr, w * 0.35, cy - h * 0.36, w * 0.65, cy - h * 0.36, w * 0.88, cy - h * 0.28);
    cairo_line_to(cr, w * 0.88, cy + h * 0.18);
    cairo_curve_to(cr, w * 0.65, cy + h * 0.1, w * 0.35, cy + h * 0.1, w * 0.12, cy + h * 0.18);
    cairo_close_path(cr);
    fillShaded(cr, palette::red, lw, 0.2);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.15, cy - h * 0.2);
    cairo_curve_to(cr, w * 0.35, cy - h * 0.27, w * 0.65, cy - h * 0.27, w * 0.85, cy - h * 0.2);
    outline(cr, lw * 0.7, withAlpha(palette::white, 0.6));

    const int shown[] = {2, 1, 3}; // heart, round, star
    const double xs[] = {0.32, 0.5, 0.68}, boxes[] = {0.62, 0.8, 0.62};
    for (int i = 0; i < 3; ++i)
        art::pizzaPicture(cr, shown[i], w * xs[i], cy - h * 0.06, h * boxes[i]);
    sparkle(cr, w * 0.2, h * 0.18, h * 0.1, palette::yellow, lw * 0.6);
    sparkle(cr, w * 0.8, h * 0.2, h * 0.08, palette::yellow, lw * 0.6);
}

// Pizza n in a picture frame of its own colour, with a light mat behind the pizza.
void drawFrame(cairo_t* cr, int w, int h, int n) {
    const Color c = kFrameColours[n - 1];
    const double lw = outlineFor(w);
    board(cr, lw, lw, w - 2 * lw, h - 2 * lw, 36, c);
    roundedRectPath(cr, 26, 26, w - 52, h - 70, 24);
    fillVertical(cr, lighter(c, 0.85), lighter(c, 0.7), lw * 0.7);
    // Studs in the corners of the frame.
    for (Point p : {Point{18, 18}, Point{w - 18.0, 18}, Point{18, h - 18.0}, Point{w - 18.0, h - 18.0}}) {
        circlePath(cr, p.x, p.y, 6);
        fillShaded(cr, palette::yellow, lw * 0.5, 0.3);
    }
    groundShadow(cr, w / 2.0, h * 0.48 + 104, 96, 14, 0.2);
    art::pizzaPicture(cr, n, w / 2.0, h * 0.45, 224);
}

// The plaque under frame n: a pill in the frame's colour with a white play triangle.
void drawPlaque(cairo_t* cr, int w, int h, int n) {
    keepClear(cr, w, h);
    const Color c = kFrameColours[n - 1];
    const double lw = outlineFor(h);
    roundedRectPath(cr, lw, lw + 4, w - 2 * lw, h - 2 * lw - 4, (h - 2 * lw) / 2);
    fillOutlined(cr, darker(c, 0.35), lw);
    roundedRectPath(cr, lw, lw, w - 2 * lw, h - 2 * lw - 6, (h - 2 * lw - 6) / 2);
    fillShaded(cr, lighter(c, 0.1), lw, 0.25);
    highlight(cr, w * 0.35, h * 0.3, w * 0.22, h * 0.1, 0.5, 0);
    const double cx = w / 2.0 + 4, cy = h / 2.0 - 3, s = h * 0.26;
    polygonPath(cr, {{cx - s * 0.8, cy - s}, {cx + s, cy}, {cx - s * 0.8, cy + s}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, palette::white, lw);
}

void drawPaging(cairo_t* cr, int w, int h, bool left) {
    const double r = roundButton(cr, w, h, palette::orange);
    arrow(cr, w / 2.0 + (left ? -1 : 1) * r * 0.05, h / 2.0 - h * 0.01, r * 1.5, palette::white, left);
}

std::vector<AssetRegistration> registerPizzas() {
    std::vector<AssetRegistration> r;
    for (int n = 1; n <= art::kPizzaCount; ++n) {
        r.emplace_back(image("frame_" + std::to_string(n) + ".png", kFrameW, kFrameH, "stage5",
                             [n](cairo_t* cr, int w, int h) { drawFrame(cr, w, h, n); }));
        r.emplace_back(image("frame_play_bnt_" + std::to_string(n) + ".png", kPlaqueW, kPlaqueH, "stage5",
                             [n](cairo_t* cr, int w, int h) { drawPlaque(cr, w, h, n); }));
    }
    return r;
}

const AssetRegistration background{
    image("selection_Level_Screen_bg.jpg", 1024, 768, "stage5", drawBackground)};
const AssetRegistration title{image("title.png", 520, 160, "stage5", drawTitle)};
const std::vector<AssetRegistration> pizzas = registerPizzas();
// 110 px: clear of the frames (at least 20 points between their boxes) and pulsing 0.9..1.0.
const AssetRegistration next{image("next_bnt.png", 110, 110, "stage5",
                                   [](cairo_t* cr, int w, int h) { drawPaging(cr, w, h, false); })};
const AssetRegistration previous{
    image("prev_bnt.png", 110, 110, "stage5", [](cairo_t* cr, int w, int h) { drawPaging(cr, w, h, true); })};

} // namespace
