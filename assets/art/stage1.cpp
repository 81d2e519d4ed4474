// Spice shopping: the shop aisle, the shopping list board, eight spice kinds, the two perspective
// shelves they stand on and the two-part trolley (stage 2 shows the same aisle, board and trolley).
//
// Sizes come from the scene's layout: a sprite's image size times its scale is its hit box, so
// each shelf is drawn in the scene's own coordinates around the places its spices are given, and
// the trolley around the spots that bought items move to.

#include "draw.h"
#include "ingredients.h"
#include "registry.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {
using namespace gen;
constexpr double kPi = 3.14159265358979323846;

/// A wire or bar: dark warm outline with a lighter core.
void bar(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Color c) {
    line(cr, x0, y0, x1, y1, width + 3.2, palette::outline);
    line(cr, x0, y0, x1, y1, width, c);
}

// ---------------------------------------------------------------- background

constexpr Color kWall = palette::bgCream;
constexpr Color kWallBand = palette::bgMint;
constexpr double kHorizon = 250; // where the floor meets the back wall (y up)

void drawBackground(cairo_t* cr, int w, int h) {
    // Shown at 1.3 around the screen's centre: the image is exactly the visible screen, shrunk.
    cairo_scale(cr, w / 1024.0, h / kScreenHeight);
    OutlineColour soft(palette::outlineSoft);

    // Back wall: warm cream, a mint band at the bottom and a soft ceiling edge.
    cairo_rectangle(cr, 0, 0, 1024, sceneY(kHorizon));
    fillVertical(cr, lighter(kWall, 0.5), kWall, 0);
    cairo_rectangle(cr, 0, sceneY(kHorizon + 70), 1024, 70);
    setColor(cr, kWallBand);
    cairo_fill(cr);
    line(cr, 0, sceneY(kHorizon + 70), 1024, sceneY(kHorizon + 70), 3, withAlpha(palette::white, 0.8));
    cairo_rectangle(cr, 0, 0, 1024, 26);
    setColor(cr, mix(kWall, palette::bgPeach, 0.8));
    cairo_fill(cr);

    // Faint tall windows at the far end of the aisle, so the middle reads as depth.
    for (int i = 0; i < 3; ++i) {
        const double x = 392 + i * 90;
        roundedRectPath(cr, x, sceneY(640), 60, 230, 30);
        fillVertical(cr, lighter(palette::bgSky, 0.3), palette::bgSky, 0);
        roundedRectPath(cr, x, sceneY(640), 60, 230, 30);
        outline(cr, 4, withAlpha(palette::woodLight, 0.55));
        line(cr, x + 30, sceneY(636), x + 30, sceneY(414), 3, withAlpha(palette::white, 0.7));
    }

    // Bunting along the top: small pale flags.
    const Color flags[] = {palette::pink, palette::yellow, palette::teal, palette::orange, palette::blue};
    {
        Saved s(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, -10, 40);
        cairo_curve_to(cr, 300, 95, 724, 95, 1034, 40);
        setColor(cr, withAlpha(palette::woodDark, 0.35));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 20; ++i) {
        const double t = (i + 0.5) / 20;
        const double x = -10 + 1044 * t;
        const double u = 1 - t;
        const double y = u * u * u * 40 + 3 * u * u * t * 95 + 3 * u * t * t * 95 + t * t * t * 40;
        polygonPath(cr, {{x - 15, y}, {x + 15, y}, {x, y + 34}});
        fillOutlined(cr, lighter(flags[i % 5], 0.45), 0);
    }

    // Floor: light tiles in perspective towards the end of the aisle.
    cairo_rectangle(cr, 0, sceneY(kHorizon), 1024, kHorizon);
    fillVertical(cr, palette::bgTile, lighter(palette::bgFloor, 0.25), 0);
    const double vx = 512, vy = sceneY(430);
    {
        Saved s(cr);
        cairo_rectangle(cr, 0, sceneY(kHorizon), 1024, kHorizon);
        cairo_clip(cr);
        for (int i = -14; i <= 14; ++i) {
            const double xb = 512 + i * 150;
            line(cr, xb, sceneY(0), vx, vy, 2, withAlpha(palette::bgFloor, 0.7));
        }
        // Cross lines get closer towards the horizon.
        for (int k = 1; k < 9; ++k) {
            const double d = 1.0 / (1 + k * 0.45);
            const double y = vy + (sceneY(0) - vy) * d;
            if (y > sceneY(kHorizon))
                line(cr, 0, y, 1024, y, 2, withAlpha(palette::bgFloor, 0.7));
        }
    }
    line(cr, 0, sceneY(kHorizon), 1024, sceneY(kHorizon), 4, withAlpha(palette::woodLight, 0.6));
}

// ---------------------------------------------------------------- list board

// Row centres relative to the board's centre (y up), shared by both stages' list tables.
constexpr double kRowY[6] = {90, 48.5, 1.5, -37, -82, -123.5};

void drawListBoard(cairo_t* cr, int w, int h) {
    const double lw = outlineFor(std::min(w, h));
    // Wooden clipboard.
    board(cr, 3, 14, w - 6, h - 17, 22, palette::woodLight);
    // Paper.
    roundedRectPath(cr, 20, 52, w - 40, h - 72, 8);
    fillOutlined(cr, palette::ceramic, lw * 0.7);
    const double cy = h / 2.0;
    // Ruled lines between the rows (the list items sit between them).
    for (int i = 0; i <= 6; ++i) {
        double rel;
        if (i == 0)
            rel = kRowY[0] + 21;
        else if (i == 6)
            rel = kRowY[5] - 22;
        else
            rel = (kRowY[i - 1] + kRowY[i]) / 2;
        line(cr, 30, cy - rel, w - 30, cy - rel, 2, withAlpha(palette::blue, 0.35));
    }
    // A red margin line at the left, like an exercise book.
    line(cr, 26, 60, 26, h - 26, 2, withAlpha(palette::red, 0.35));
    // Metal clip.
    roundedRectPath(cr, w / 2.0 - 52, lw / 2 + 2, 104, 52, 14);
    fillShaded(cr, palette::steel, lw);
    roundedRectPath(cr, w / 2.0 - 30, 8, 60, 14, 7);
    fillOutlined(cr, palette::steelDark, lw * 0.6);
    highlight(cr, w / 2.0 - 28, 34, 18, 6, 0.6, 0);
    // A small trolley doodle in the heading, in place of a written title.
    {
        Saved s(cr);
        cairo_translate(cr, w - 78, 66);
        setColor(cr, withAlpha(palette::green, 0.9));
        cairo_set_line_width(cr, 3.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(cr, 0, -8);
        cairo_line_to(cr, 7, -8);
        cairo_line_to(cr, 12, 8);
        cairo_line_to(cr, 34, 8);
        cairo_line_to(cr, 38, -4);
        cairo_line_to(cr, 9, -4);
        cairo_stroke(cr);
        circlePath(cr, 15, 14, 3);
        circlePath(cr, 31, 14, 3);
        cairo_fill(cr);
    }
}

// Row marker: a dotted leader from the item to its tick box.
void drawRowMarker(cairo_t* cr, int w, int h) {
    const double cy = h / 2.0;
    Saved s(cr);
    setColor(cr, withAlpha(palette::outline, 0.55));
    for (double x = 10; x < w - 28; x += 17)
        circlePath(cr, x, cy, 4);
    cairo_fill(cr);
    polygonPath(cr, {{w - 24.0, cy - 10}, {w - 6.0, cy}, {w - 24.0, cy + 10}});
    fillOutlined(cr, withAlpha(palette::outline, 0.55), 0);
}

void tickBox(cairo_t* cr, int /*w*/, int h) {
    roundedRectPath(cr, 6, 12, h - 18.0, h - 18.0, 9);
    fillShaded(cr, palette::white, 5, 0.08);
}

void drawTickBoxEmpty(cairo_t* cr, int w, int h) {
    tickBox(cr, w, h);
}

void drawTickBoxTicked(cairo_t* cr, int w, int h) {
    tickBox(cr, w, h);
    // A big friendly check mark, reaching out of the box's corner and clear of the image's edge.
    Saved s(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 15, 34);
    cairo_line_to(cr, 27, 48);
    cairo_line_to(cr, w - 11.0, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 15);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::green);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------- spices

// Each spice is drawn into a design frame (w x h, below) that the drawing adapts to; the frame is
// then scaled to the image the shelf places leave room for (see kSpices).

void labelPanel(cairo_t* cr, double x, double y, double w, double h, Color c) {
    roundedRectPath(cr, x, y, w, h, 5);
    fillOutlined(cr, c, 1.6);
}

void drawChiliPowder(cairo_t* cr, int w, int h) {
    const double lw = outlineFor(h);
    // Glass jar filled with red powder, under a red screw cap.
    roundedRectPath(cr, 6, 16, w - 12.0, h - 20.0, 10);
    fillShaded(cr, lighter(palette::chili, 0.1), lw);
    roundedRectPath(cr, 8, 18, w - 16.0, 8, 4);
    fillPreserve(cr, withAlpha(lighter(palette::bgSky, 0.2), 0.9));
    cairo_new_path(cr);
    roundedRectPath(cr, 11, 3, w - 22.0, 15, 4);
    fillShaded(cr, palette::red, lw);
    for (int i = 0; i < 5; ++i)
        line(cr, 15 + i * 6.5, 6, 15 + i * 6.5, 15, 1.4, darker(palette::red, 0.35));
    const double label = 16 + (h - 20) / 2.0 + 2; // the middle of the jar's body
    labelPanel(cr, 10, label - 11, w - 20.0, 22, palette::ceramic);
    art::chiliAt(cr, w / 2.0, label, 26, -0.25, palette::chili);
    line(cr, 11, 22, 11, h - 12.0, 3, withAlpha(palette::white, 0.6));
}

void drawTurmeric(cairo_t* cr, int w, int h) {
    const double lw = outlineFor(h);
    const Color powder = mix(palette::yellow, palette::spiceOrange, 0.3);
    // A shaker bottle: round shoulders, white perforated top, golden powder.
    cairo_new_path(cr);
    cairo_move_to(cr, 17, 20);
    cairo_curve_to(cr, 6, 24, 5, 30, 5, 38);
    cairo_line_to(cr, 5, h - 12.0);
    cairo_curve_to(cr, 5, h - 4.0, 9, h - 3.0, 16, h - 3.0);
    cairo_line_to(cr, w - 16.0, h - 3.0);
    cairo_curve_to(cr, w - 9.0, h - 3.0, w - 5.0, h - 4.0, w - 5.0, h - 12.0);
    cairo_line_to(cr, w - 5.0, 38);
    cairo_curve_to(cr, w - 5.0, 30, w - 6.0, 24, w - 17.0, 20);
    cairo_close_path(cr);
    fillShaded(cr, powder, lw);
    roundedRectPath(cr, 14, 4, w - 28.0, 18, 6);
    fillShaded(cr, palette::white, lw, 0.12);
    setColor(cr, darker(palette::steel, 0.3));
    for (int i = 0; i < 3; ++i)
        circlePath(cr, 21 + i * 7, 10, 1.6);
    cairo_fill(cr);
    // Label: a little sun, for the golden colour.
    labelPanel(cr, 8, 34, w - 16.0, 20, palette::ceramic);
    circlePath(cr, w / 2.0, 44, 5);
    fillOutlined(cr, palette::yellow, 1.2);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        line(cr, w / 2.0 + 7 * std::cos(a), 44 + 7 * std::sin(a), w / 2.0 + 9.5 * std::cos(a),
             44 + 9.5 * std::sin(a), 1.6, palette::yellow);
    }
    line(cr, 10, 30, 10, h - 12.0, 3, withAlpha(palette::white, 0.55));
}

void drawPepperTin(cairo_t* cr, int w, int h) {
    const double lw = outlineFor(h);
    const Color tin = mix(palette::olive, palette::steelDark, 0.35);
    // A squat round tin: body, then its lid seen from a little above.
    roundedRectPath(cr, 6, 14, w - 12.0, h - 18.0, 7);
    fillShaded(cr, tin, lw, 0.3);
    ellipsePath(cr, w / 2.0, 14, w / 2.0 - 6, 7);
    fillShaded(cr, lighter(tin, 0.25), lw, 0.3);
    ellipsePath(cr, w / 2.0, 13, w / 2.0 - 14, 3.5);
    fillPreserve(cr, lighter(tin, 0.4));
    cairo_new_path(cr);
    const double label = 14 + (h - 18) / 2.0 + 2; // the middle of the tin's side
    labelPanel(cr, 9, label - 8.5, w - 18.0, 17, palette::ceramic);
    // Peppercorns on the label.
    for (int i = 0; i < 4; ++i) {
        circlePath(cr, w / 2.0 - 12 + i * 8, label + (i % 2 ? 1.5 : -1.5), 3.4);
        fillOutlined(cr, palette::olive, 1.1);
    }
    line(cr, 10, 20, 10, h - 8.0, 2.6, withAlpha(palette::white, 0.4));
}

void drawOreganoBox(cairo_t* cr, int w, int h) {
    const double lw = outlineFor(h);
    // A green carton with its top flap, and a herb sprig on the front.
    polygonPath(cr, {{8, 12}, {16, 4}, {w - 4.0, 4}, {w - 12.0, 12}});
    fillShaded(cr, lighter(palette::leaf, 0.25), lw);
    polygonPath(cr, {{w - 12.0, 12}, {w - 4.0, 4}, {w - 4.0, h - 12.0}, {w - 12.0, h - 4.0}});
    fillShaded(cr, palette::leafDark, lw);
    roundedRectPath(cr, 6, 12, w - 18.0, h - 16.0, 3);
    fillShaded(cr, palette::leaf, lw);
    // The sprig in a window, in the middle of the front (drawn for a 52-high box).
    Saved front(cr);
    cairo_translate(cr, 0, (h - 52) / 2.0);
    ellipsePath(cr, (w - 12) / 2.0 + 3, 31, 15, 11);
    fillOutlined(cr, palette::ceramic, 1.4);
    line(cr, 10 + 6, 38, 10 + 25, 24, 1.8, palette::leafDark);
    const Point leaves[] = {{18, 33}, {23, 29}, {28, 26}, {21, 37}, {27, 32}};
    for (const Point& p : leaves) {
        ellipsePath(cr, p.x + 2, p.y - 2, 4, 2.6);
        fillOutlined(cr, palette::leafDark, 1.0);
    }
}

void drawSaltShaker(cairo_t* cr, int w, int h) {
    const double lw = outlineFor(h);
    // Glass shaker full of white salt, a domed metal top with holes and a blue band.
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 22);
    cairo_curve_to(cr, 4, 36, 4, 50, 9, h - 4.0);
    cairo_line_to(cr, w - 9.0, h - 4.0);
    cairo_curve_to(cr, w - 4.0, 50, w - 4.0, 36, w - 10.0, 22);
    cairo_close_path(cr);
    fillShaded(cr, palette::milk, lw, 0.15);
    setColor(cr, withAlpha(palette::steelDark, 0.35));
    for (int i = 0; i < 14; ++i)
        circlePath(cr, 12 + (i * 17) % 32, 30 + (i * 11) % 28, 1.1);
    cairo_fill(cr);
    roundedRectPath(cr, 7, 40, w - 14.0, 10, 3);
    fillOutlined(cr, palette::blue, 1.6);
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 23);
    cairo_curve_to(cr, 9, 6, w - 9.0, 6, w - 9.0, 23);
    cairo_close_path(cr);
    fillShaded(cr, palette::steel, lw);
    setColor(cr, palette::outline);
    for (int i = 0; i < 3; ++i)
        circlePath(cr, 21 + i * 7, 15 - (i == 1 ? 2 : 0), 1.5);
    cairo_fill(cr);
    highlight(cr, 17, 14, 6, 3, 0.7, -0.5);
    line(cr, 12, 28, 10, h - 12.0, 3, withAlpha(palette::white, 0.9));
}

void drawCinnamonPack(cairo_t* cr, int w, int h) {
    const double lw = outlineFor(h);
    // Cinnamon sticks poking out of a kraft paper bag with a folded front.
    const double sticks[][2] = {{17, 2}, {27, 0}, {37, 4}};
    for (const auto& s : sticks) {
        roundedRectPath(cr, s[0] - 4, s[1] + 2, 9, 30, 4);
        fillShaded(cr, palette::spiceBrown, 1.8);
        ellipsePath(cr, s[0] + 0.5, s[1] + 4.5, 3.6, 2.2);
        fillOutlined(cr, lighter(palette::spiceBrown, 0.3), 1.2);
    }
    polygonPath(cr, {{6, 20}, {w - 6.0, 20}, {w - 3.0, h - 3.0}, {3, h - 3.0}});
    fillShaded(cr, palette::woodLight, lw);
    polygonPath(cr, {{6, 20}, {w - 6.0, 20}, {w - 8.0, 28}, {8, 28}});
    fillOutlined(cr, lighter(palette::woodLight, 0.2), 1.6);
    // A little star anise on the front.
    starPath(cr, w / 2.0, 45, 10, 4, 8, -kPi / 2);
    fillOutlined(cr, palette::spiceBrown, 1.4);
    circlePath(cr, w / 2.0, 45, 2.5);
    fillPreserve(cr, palette::woodLight);
    cairo_new_path(cr);
}

void drawSprinklesJar(cairo_t* cr, int w, int h) {
    const double lw = outlineFor(h);
    // A round candy jar of rainbow sprinkles: clearly a sweet, not a pizza spice.
    const double cy = (16 + h) / 2.0, ry = (h - 22) / 2.0;
    ellipsePath(cr, w / 2.0, cy, w / 2.0 - 4, ry);
    fillShaded(cr, lighter(palette::pink, 0.6), lw, 0.12);
    const Color bits[] = {palette::red,   palette::yellow, palette::blue,
                          palette::green, palette::purple, palette::orange};
    for (int i = 0; i < 22; ++i) {
        const double a = i * 2.4, r = 4 + (i * 7) % 15;
        const double x = w / 2.0 + r * std::cos(a), y = cy + 2 + r * 0.8 * (ry / 22) * std::sin(a);
        line(cr, x - 2, y - 1.5 * std::cos(i * 1.1), x + 2, y + 1.5 * std::cos(i * 1.1), 2.4, bits[i % 6]);
    }
    roundedRectPath(cr, 12, 4, w - 24.0, 16, 6);
    fillShaded(cr, palette::purple, lw);
    highlight(cr, 20, 9, 6, 2.5, 0.6, 0);
    highlight(cr, 15, cy - 7, 4, 9 * ry / 22, 0.7, 0.3);
}

void drawSugarPouch(cairo_t* cr, int w, int h) {
    const double lw = outlineFor(h);
    // A blue stand-up pouch with sugar cubes on its front.
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 10);
    cairo_line_to(cr, w - 9.0, 10);
    cairo_curve_to(cr, w - 4.0, 30, w - 2.0, 48, w - 5.0, h - 3.0);
    cairo_line_to(cr, 5, h - 3.0);
    cairo_curve_to(cr, 2, 48, 4, 30, 9, 10);
    cairo_close_path(cr);
    fillShaded(cr, palette::blue, lw);
    roundedRectPath(cr, 7, 4, w - 14.0, 10, 3);
    fillShaded(cr, darker(palette::blue, 0.25), lw);
    // A little pile of cubes in the middle of the front (drawn for a 66-high pouch).
    const double dy = (h - 66) / 2.0;
    for (int i = 0; i < 3; ++i) {
        const double x = w / 2.0 - 15 + i * 10.5, y = (i == 1 ? 30 : 37) + dy;
        roundedRectPath(cr, x, y, 10, 10, 2);
        fillOutlined(cr, palette::white, 1.4);
    }
    roundedRectPath(cr, w / 2.0 - 10, 45 + dy, 10, 10, 2);
    fillOutlined(cr, palette::white, 1.4);
    highlight(cr, 14, 22, 4, 8, 0.5, 0.2);
}

// ---------------------------------------------------------------- shelf places

// Where the scene stands the four copies of each kind (1..8) and at what scale, nearest first.
struct Place {
    double x, y, scale;
};
constexpr Place kPlaces[8][4] = {
    {{990, 198, 1.0}, {933, 215, 1.0}, {878, 233, 0.9}, {826, 248, 0.8}},
    {{66, 77, 1.0}, {155, 110, 1.0}, {242, 143, 0.9}, {326, 174, 0.8}},
    {{982, 76, 1.0}, {930, 99, 1.0}, {863, 128, 0.9}, {818, 143, 0.8}},
    {{40, 524, 1.0}, {121, 509, 0.9}, {190, 496, 0.8}, {257, 482, 0.7}},
    {{56, 201, 1.0}, {145, 220, 1.0}, {221, 239, 0.9}, {294, 256, 0.8}},
    {{56, 357, 1.0}, {151, 359, 0.9}, {234, 368, 0.8}, {314, 376, 0.7}},
    {{997, 360, 1.0}, {927, 365, 1.0}, {872, 367, 0.9}, {816, 375, 0.8}},
    {{978, 512, 1.0}, {915, 501, 1.0}, {859, 489, 0.9}, {808, 479, 0.8}},
};

using Draw = void (*)(cairo_t*, int, int);
struct Spice {
    int w, h;             // the image
    int designW, designH; // the frame the drawing is made in, scaled uniformly to the image
    Draw draw;
};
// As large as the shelf places leave room for, less about 3 points of air between neighbours' touch
// boxes: the width from the nearest two copies of the kind (the right shelf's rows stand them 52 to
// 59 points apart, the left shelf's 80 to 98), the height so that even the farthest copy (0.7 or
// 0.8) shows a fingertip's 60 points, where the board above leaves room.
constexpr Spice kSpices[8] = {
    {54, 76, 54, 76, drawChiliPowder},  {76, 90, 56, 66, drawTurmeric},   {50, 76, 50, 76, drawPepperTin},
    {77, 86, 60, 67, drawOreganoBox},   {75, 88, 56, 66, drawSaltShaker}, {86, 102, 56, 66, drawCinnamonPack},
    {54, 76, 54, 76, drawSprinklesJar}, {55, 76, 55, 76, drawSugarPouch},
};

std::vector<AssetRegistration> registerSpices() {
    std::vector<AssetRegistration> r;
    for (int k = 0; k < 8; ++k)
        r.emplace_back(image("shopping_list_masala_" + std::to_string(k + 1) + ".png", kSpices[k].w,
                             kSpices[k].h, "stage1", [k](cairo_t* cr, int w, int h) {
                                 const Spice& spice = kSpices[k];
                                 keepClear(cr, w, h, 2);
                                 const double f = double(w) / spice.designW;
                                 cairo_scale(cr, f, f);
                                 spice.draw(cr, spice.designW, spice.designH);
                             }));
    return r;
}

/// The front edge of the board kind `kind` stands on, at x: the line through the bottoms of its
/// copies' images (a least-squares fit; the copies stand within a few points of it).
double boardY(int kind, double x) {
    const Spice& spice = kSpices[kind - 1];
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Place& p : kPlaces[kind - 1]) {
        const double bottom = p.y - spice.h * p.scale / 2;
        sx += p.x;
        sy += bottom;
        sxx += p.x * p.x;
        sxy += p.x * bottom;
    }
    const double slope = (4 * sxy - sx * sy) / (4 * sxx - sx * sx);
    return (sy - slope * sx) / 4 + slope * x;
}

// ---------------------------------------------------------------- shelves

// A shelf unit in perspective: a near post, a far post, and boards whose front edges run along the
// rows of spices. Each board is given by its front edge at the near and the far post (y up).
struct Board {
    double nearY, farY;
};

void drawShelf(cairo_t* cr, double nearX, double farX, double nearBottom, double farBottom, double nearTop,
               double farTop, const Board* boards, int count, Color rail) {
    // Furniture recedes behind the spices: soft outlines, pale panels, gentle rails.
    OutlineColour soft(palette::outlineSoft);
    const double lw = 3.2;
    const double dir = farX > nearX ? 1 : -1;
    // Back panel, light so that the spices stand out.
    polygonPath(cr, {{nearX, sceneY(nearBottom)},
                     {farX, sceneY(farBottom)},
                     {farX, sceneY(farTop)},
                     {nearX, sceneY(nearTop)}});
    fillVertical(cr, lighter(palette::bgMint, 0.2), palette::bgMint, lw);
    // Soft vertical planks on the back panel.
    for (int i = 1; i < 5; ++i) {
        const double t = i / 5.0;
        const double x = nearX + (farX - nearX) * t;
        const double y0 = nearBottom + (farBottom - nearBottom) * t, y1 = nearTop + (farTop - nearTop) * t;
        line(cr, x, sceneY(y0), x, sceneY(y1), 2, withAlpha(palette::white, 0.7));
    }
    // Boards: a top surface going back (towards the panel) and a bright price rail at the front.
    for (int i = 0; i < count; ++i) {
        const Board& b = boards[i];
        const double depth = 14;
        polygonPath(cr, {{nearX, sceneY(b.nearY)},
                         {farX, sceneY(b.farY)},
                         {farX - dir * 4, sceneY(b.farY + depth * 0.6)},
                         {nearX - dir * 4, sceneY(b.nearY + depth)}});
        fillOutlined(cr, palette::woodLight, 2.2);
        polygonPath(cr, {{nearX, sceneY(b.nearY)},
                         {farX, sceneY(b.farY)},
                         {farX, sceneY(b.farY - 11)},
                         {nearX, sceneY(b.nearY - 16)}});
        fillShaded(cr, lighter(rail, 0.2), 2.6, 0.25);
        line(cr, nearX + dir * 6, sceneY(b.nearY - 4), farX - dir * 4, sceneY(b.farY - 3), 2,
             withAlpha(palette::white, 0.5));
    }
    // Roof board.
    polygonPath(cr, {{nearX - dir * 8, sceneY(nearTop + 14)},
                     {farX + dir * 4, sceneY(farTop + 9)},
                     {farX + dir * 4, sceneY(farTop - 4)},
                     {nearX - dir * 8, sceneY(nearTop - 8)}});
    fillShaded(cr, palette::wood, lw);
    // Posts.
    roundedRectPath(cr, std::min(nearX, nearX + dir * 22) - 4, sceneY(nearTop + 16), 26,
                    nearTop - nearBottom + 26, 6);
    fillShaded(cr, palette::wood, lw);
    roundedRectPath(cr, std::min(farX, farX - dir * 14) - 2, sceneY(farTop + 10), 16, farTop - farBottom + 16,
                    5);
    fillShaded(cr, palette::woodDark, lw);
}

// The boards under kinds `kinds`, bottom to top, between the posts at nearX and farX.
std::vector<Board> boardsUnder(std::initializer_list<int> kinds, double nearX, double farX) {
    std::vector<Board> boards;
    for (int kind : kinds)
        boards.push_back({boardY(kind, nearX), boardY(kind, farX)});
    return boards;
}

// Left shelf, shown at (212, 295) x 1.2; spices of kinds 2, 5, 6 and 4 from bottom to top.
void drawLeftShelf(cairo_t* cr, int w, int h) {
    keepClear(cr, w, h);
    sceneFrame(cr, w, h, 212, 295, 1.2);
    const std::vector<Board> boards = boardsUnder({2, 5, 6, 4}, 4, 372);
    drawShelf(cr, 4, 372, 4, 142, 584, 526, boards.data(), 4, palette::red);
}

// Right shelf, shown at (887, 297) x 1.2; kinds 3, 1, 7 and 8 from bottom to top.
void drawRightShelf(cairo_t* cr, int w, int h) {
    keepClear(cr, w, h);
    sceneFrame(cr, w, h, 887, 297, 1.2);
    const std::vector<Board> boards = boardsUnder({3, 1, 7, 8}, 1020, 786);
    drawShelf(cr, 1020, 786, 6, 118, 574, 522, boards.data(), 4, palette::orange);
}

// ---------------------------------------------------------------- trolley

// Drawn around the first trolley's position (0, 0), y up, in scene points; both stages show the
// trolley at 1.2 and place the second part 31 right of and 40 below the first.
constexpr double kBasketTop = 16, kBasketBottom = -80;
constexpr double kTopLeft = -130, kTopRight = 100, kBottomLeft = -110, kBottomRight = 86;
constexpr Color kFrame = palette::red;
constexpr Color kWire = palette::steel;

void trolleyFrame(cairo_t* cr, int w, int h, double ox, double oy) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, 1 / 1.2, 1 / 1.2);
    cairo_translate(cr, -ox, oy);
    // Both parts shrink about the same point, so they still meet, and keep clear of their images' edges.
    cairo_scale(cr, 0.92, 0.92);
}

// The basket: wire mesh (the bought items show through it), a red rim and the push handle.
void drawTrolleyFront(cairo_t* cr, int w, int h) {
    trolleyFrame(cr, w, h, 0, 0);
    auto X = [](double t, double y) {
        const double f = (y - kBasketBottom) / (kBasketTop - kBasketBottom);
        const double l = kBottomLeft + (kTopLeft - kBottomLeft) * f;
        const double r = kBottomRight + (kTopRight - kBottomRight) * f;
        return l + (r - l) * t;
    };
    // Vertical wires.
    for (int i = 1; i < 10; ++i) {
        const double t = i / 10.0;
        bar(cr, X(t, kBasketTop), -kBasketTop, X(t, kBasketBottom), -kBasketBottom, 3.4, kWire);
    }
    // Horizontal wires.
    for (int j = 1; j < 4; ++j) {
        const double y = kBasketBottom + (kBasketTop - kBasketBottom) * j / 4.0;
        bar(cr, X(0, y), -y, X(1, y), -y, 3.4, kWire);
    }
    // Frame: bottom bar, side bars.
    bar(cr, kBottomLeft, -kBasketBottom, kBottomRight, -kBasketBottom, 6.5, kWire);
    bar(cr, kTopLeft, -kBasketTop, kBottomLeft, -kBasketBottom, 6.5, kWire);
    bar(cr, kTopRight, -kBasketTop, kBottomRight, -kBasketBottom, 6.5, kWire);
    // Plastic rim along the top.
    roundedRectPath(cr, kTopLeft - 6, -kBasketTop - 7, kTopRight - kTopLeft + 12, 15, 7);
    fillShaded(cr, kFrame, 3.4, 0.3);
    line(cr, kTopLeft + 4, -kBasketTop - 2, kTopRight - 10, -kBasketTop - 2, 2.4,
         withAlpha(palette::white, 0.6));
    // Push handle: from the back corner up to a grip.
    bar(cr, kTopRight - 4, -kBasketTop, kTopRight + 16, -(kBasketTop + 30), 5, kWire);
    roundedRectPath(cr, kTopRight + 4, -(kBasketTop + 41), 32, 16, 8);
    fillShaded(cr, kFrame, 3.4, 0.3);
}

// The rest: the back rim of the basket, the chassis and the wheels.
void drawTrolleyBack(cairo_t* cr, int w, int h) {
    trolleyFrame(cr, w, h, 31, -40);
    // Back rim, a little higher than the front one (seen from above).
    bar(cr, kTopLeft + 10, -(kBasketTop + 12), kTopRight + 8, -(kBasketTop + 12), 3, kWire);
    bar(cr, kTopLeft + 10, -(kBasketTop + 12), kTopLeft, -kBasketTop, 3, kWire);
    // Chassis: legs and a bottom rack.
    const double rack = kBasketBottom - 36;
    bar(cr, kBottomLeft + 10, -kBasketBottom, kBottomLeft + 6, -rack, 5, kWire);
    bar(cr, kBottomRight - 6, -kBasketBottom, kBottomRight + 2, -rack, 5, kWire);
    bar(cr, kTopRight + 14, -(kBasketTop + 26), kBottomRight + 8, -rack, 5, kWire);
    bar(cr, kBottomLeft - 4, -rack, kBottomRight + 12, -rack, 5, kFrame);
    // Wheels.
    const double wheels[] = {kBottomLeft + 6, kBottomRight + 2};
    for (double x : wheels) {
        groundShadow(cr, x + 4, -(rack - 26), 22, 5);
        circlePath(cr, x, -(rack - 13), 12);
        fillShaded(cr, palette::olive, 2.6, 0.3);
        circlePath(cr, x, -(rack - 13), 4.5);
        fillOutlined(cr, palette::steel, 1.6);
    }
}

// Never shown (opacity 0): only its size matters, the drop zone's box above the trolley.
void drawDropZone(cairo_t* cr, int w, int h) {
    const double lw = outlineFor(h);
    roundedRectPath(cr, lw / 2 + 3, lw / 2 + 3, w - lw - 6, h - lw - 6, 30);
    fillShaded(cr, palette::green, lw);
}

const AssetRegistration background{image("shopping_bg.jpg", 788, 591, "stage1", drawBackground)};
const AssetRegistration listBoard{image("shopping_list_bord.png", 340, 400, "stage1", drawListBoard)};
const AssetRegistration rowMarker{image("shopping_list_1.png", 260, 30, "stage1", drawRowMarker)};
const AssetRegistration tickEmpty{image("shopping_list_2.png", 64, 64, "stage1", drawTickBoxEmpty)};
const AssetRegistration tickDone{image("shopping_list_3.png", 64, 64, "stage1", drawTickBoxTicked)};
const std::vector<AssetRegistration> spices = registerSpices();
const AssetRegistration rightShelf{image("shopping_Fram_1.png", 256, 510, "stage1", drawRightShelf)};
const AssetRegistration leftShelf{image("shopping_Fram_2.png", 388, 510, "stage1", drawLeftShelf)};
const AssetRegistration trolleyFront{image("shopping_troly1.png", 226, 150, "stage1", drawTrolleyFront)};
const AssetRegistration trolleyBack{image("shopping_troly2.png", 260, 180, "stage1", drawTrolleyBack)};
const AssetRegistration dropZone{image("shopping_list_btn.png", 320, 160, "stage1", drawDropZone)};

} // namespace
