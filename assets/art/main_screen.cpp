// The main screen: a calm kitchen, the child chef on the left, the play and language buttons.
// Screen places (design points, y up): character at (255, 357), title at (681, 565) shown at about
// 0.7, play button at (695, 225) pulsing 0.7..0.8, language button at (955, 700). The background
// leaves the right half plain so the title and the play button stand out.

#include "draw.h"
#include "objects.h"
#include "registry.h"

#include <cmath>

namespace {
using namespace gen;
constexpr double kPi = 3.14159265358979323846;

void wallTiles(cairo_t* cr, double x0, double y0, double x1, double y1, double tile) {
    Saved s(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    setColor(cr, withAlpha(palette::white, 0.35));
    cairo_set_line_width(cr, 3);
    for (double x = x0; x <= x1; x += tile) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
    }
    for (double y = y0; y <= y1; y += tile) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    cairo_stroke(cr);
}

void drawBackground(cairo_t* cr, int w, int h) {
    OutlineColour soft(palette::outlineSoft);
    // Wall: warm peach fading to cream, big soft tiles.
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, palette::bgPeach, palette::bgCream, 0);
    wallTiles(cr, 0, 0, w, 600, 64);

    // Party flags across the top, above where the title sits.
    bunting(cr, 340, -6, 1040, -6, 70, 11, 44, 0.75);

    // A shelf top left with jars, above the chef's hat; pale, so nothing looks touchable.
    roundedRectPath(cr, 20, 96, 300, 18, 8);
    fillShaded(cr, palette::woodLight, 4, 0.15);
    const double pale = 0.35;
    spiceJar(cr, 70, 64, 64, mix(palette::spiceOrange, palette::bgCream, pale),
             mix(palette::red, palette::bgCream, pale));
    spiceJar(cr, 140, 64, 64, mix(palette::leaf, palette::bgCream, pale),
             mix(palette::yellow, palette::bgCream, pale));
    spiceJar(cr, 210, 64, 64, mix(palette::spiceBrown, palette::bgCream, pale),
             mix(palette::blue, palette::bgCream, pale));
    flourBag(cr, 280, 56, 72);

    // Counter: worktop and cabinets.
    roundedRectPath(cr, -20, 600, w + 40, 40, 12);
    fillShaded(cr, palette::woodLight, 5, 0.18);
    cairo_rectangle(cr, -10, 636, w + 20, h - 630);
    fillVertical(cr, rgb(0xf7d9b0), rgb(0xeec79a), 5);
    for (int i = 0; i < 4; ++i) {
        double x = 18 + i * 252;
        roundedRectPath(cr, x, 654, 230, 130, 18);
        fillOutlined(cr, rgb(0xfbe3c2), 4);
        roundedRectPath(cr, x + 100, 676, 30, 12, 6);
        fillShaded(cr, palette::steel, 3, 0.2);
    }
    // A pot of basil on the worktop, far right.
    roundedRectPath(cr, 952, 546, 56, 58, 10);
    fillShaded(cr, mix(palette::brick, palette::bgCream, 0.2), 4, 0.15);
    for (int i = 0; i < 5; ++i)
        basilLeaf(cr, 962 + i * 9, 528 - (i % 2) * 14, 40, -kPi / 2 + (i - 2) * 0.45);
    // Warm light from the upper left.
    cairo_pattern_t* light = cairo_pattern_create_radial(200, 0, 0, 200, 0, 900);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 0.9, 0.22);
    cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
}

void arm(cairo_t* cr, Point shoulder, Point hand, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, shoulder.x, shoulder.y);
    cairo_curve_to(cr, shoulder.x, (shoulder.y + hand.y) / 2 + 20, hand.x, hand.y - 30, hand.x, hand.y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    outlinePreserve(cr, width + 10);
    outline(cr, width, palette::white);
}

void drawCharacter(cairo_t* cr, int w, int h) {
    fitDesign(cr, w, h, 420, 600);
    // The hat rises above the design frame: the figure shrinks a little so it keeps clear of the edges.
    cairo_translate(cr, 210, 300);
    cairo_scale(cr, 0.94, 0.94);
    cairo_translate(cr, -210, -290);
    const double lw = 5;
    groundShadow(cr, 210, 584, 140, 18);

    // Legs and shoes.
    for (double x : {165.0, 255.0}) {
        roundedRectPath(cr, x - 30, 470, 60, 100, 22);
        fillShaded(cr, palette::blue, lw, 0.2);
        ellipsePath(cr, x + (x < 210 ? -6 : 6), 574, 44, 20);
        fillShaded(cr, palette::woodDark, lw, 0.25);
    }
    // Coat.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 130, 318);
    cairo_curve_to(cr, 95, 360, 88, 470, 98, 515);
    cairo_curve_to(cr, 160, 532, 260, 532, 322, 515);
    cairo_curve_to(cr, 332, 470, 325, 360, 290, 318);
    cairo_curve_to(cr, 240, 300, 180, 300, 130, 318);
    cairo_close_path(cr);
    fillShaded(cr, palette::white, lw, 0.12);
    for (int i = 0; i < 3; ++i)
        for (double x : {186.0, 234.0}) {
            circlePath(cr, x, 400 + i * 38, 7);
            fillOutlined(cr, palette::steel, 3);
        }
    // Neckerchief.
    polygonPath(cr, {{160, 316}, {260, 316}, {226, 352}, {210, 372}, {194, 352}});
    fillShaded(cr, palette::red, lw, 0.2);

    // Head: ears, face, hair, hat.
    for (double x : {112.0, 308.0}) {
        circlePath(cr, x, 236, 24);
        fillShaded(cr, palette::skin, lw, 0.12);
    }
    circlePath(cr, 210, 226, 100);
    fillShaded(cr, palette::skin, lw, 0.15);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 116, 196);
    cairo_curve_to(cr, 130, 140, 180, 128, 210, 128);
    cairo_curve_to(cr, 250, 128, 296, 142, 304, 196);
    cairo_curve_to(cr, 280, 172, 250, 180, 232, 166);
    cairo_curve_to(cr, 214, 186, 170, 186, 150, 170);
    cairo_curve_to(cr, 140, 180, 126, 186, 116, 196);
    cairo_close_path(cr);
    fillShaded(cr, palette::woodDark, lw, 0.2);
    happyFace(cr, 210, 240, 92);
    // Open, laughing mouth over the face's smile.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 184, 262);
    cairo_curve_to(cr, 188, 294, 232, 294, 236, 262);
    cairo_close_path(cr);
    fillOutlined(cr, rgb(0xc0392b), 3.5);
    ellipsePath(cr, 210, 282, 12, 6);
    setColor(cr, palette::pink);
    cairo_fill(cr);
    chefHat(cr, 210, 92, 210);

    // Arms hold a pizza in front.
    arm(cr, {128, 340}, {118, 440}, 40);
    arm(cr, {292, 340}, {302, 440}, 40);
    pizza(cr, 210, 440, 200, true);
    for (double x : {112.0, 308.0}) {
        circlePath(cr, x, 444, 24);
        fillShaded(cr, palette::skin, lw, 0.12);
    }
}

void drawPlay(cairo_t* cr, int w, int h) {
    const double r = roundButton(cr, w, h, palette::green);
    const double cx = w / 2.0 + r * 0.12, cy = h / 2.0 - h * 0.01;
    // A fat rounded triangle.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.4, cy - r * 0.55);
    cairo_line_to(cr, cx + r * 0.55, cy);
    cairo_line_to(cr, cx - r * 0.4, cy + r * 0.55);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Saved s(cr);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, r * 0.28);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void drawLanguageButton(cairo_t* cr, int w, int h) {
    const double r = roundButton(cr, w, h, palette::yellow);
    globe(cr, w / 2.0, h / 2.0 - h * 0.01, r * 1.7);
}

const AssetRegistration background{image("Main_screen_bg.jpg", 1024, 768, "main_screen", drawBackground)};
const AssetRegistration character{
    image("main_screen_character_1.png", 420, 600, "main_screen", drawCharacter)};
// Shown at 0.7..0.8: about 230 points across, the biggest target on the screen.
const AssetRegistration play{image("Main_scren_Play.png", 300, 300, "main_screen", drawPlay)};
const AssetRegistration language{image("Multi_Button.png", 100, 100, "main_screen", drawLanguageButton)};

} // namespace
