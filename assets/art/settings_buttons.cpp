// The settings panels' round buttons. The panel fans them out 100 points apart, so each is 90 px:
// big enough to hit, with a gap between neighbours. The home button of the level map shares the look.

#include "draw.h"
#include "registry.h"

#include <cmath>

namespace {
using namespace gen;
constexpr double kPi = 3.14159265358979323846;
constexpr int kButton = 90;

// Icons are drawn in a unit frame (-1..1) scaled to the button's face radius.
struct IconFrame {
    IconFrame(cairo_t* cr, double r, int w, int h) : saved(cr), lw(2.0 / r * std::max(2.0, r * 0.09)) {
        cairo_translate(cr, w / 2.0, h / 2.0 - h * 0.01);
        cairo_scale(cr, r, r);
    }
    Saved saved;
    double lw; ///< icon outline width in unit coordinates
};

void iconFill(cairo_t* cr, Color c, double lw) {
    fillOutlined(cr, c, lw);
}

void gearIcon(cairo_t* cr, double lw) {
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * 2 * kPi / (teeth * 4);
        double r = (i % 4 < 2) ? 0.78 : 0.58;
        double x = r * std::cos(a), y = r * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    circlePath(cr, 0, 0, 0.24);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillOutlined(cr, palette::white, lw);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void starIcon(cairo_t* cr, double lw) {
    starPath(cr, 0, 0.04, 0.82, 0.38, 5);
    fillShaded(cr, palette::yellow, lw, 0.3);
}

void houseIcon(cairo_t* cr, double lw) {
    // Chimney, roof, walls, door: the usual "go home" picture.
    roundedRectPath(cr, 0.3, -0.72, 0.18, 0.4, 0.04);
    iconFill(cr, palette::brick, lw);
    polygonPath(cr, {{-0.82, -0.02}, {0, -0.78}, {0.82, -0.02}});
    iconFill(cr, palette::red, lw);
    roundedRectPath(cr, -0.58, -0.1, 1.16, 0.78, 0.08);
    iconFill(cr, palette::white, lw);
    roundedRectPath(cr, -0.17, 0.2, 0.34, 0.48, 0.12);
    iconFill(cr, palette::wood, lw);
}

void speakerIcon(cairo_t* cr, double lw, bool on) {
    cairo_save(cr);
    cairo_translate(cr, on ? -0.22 : -0.18, 0);
    polygonPath(cr, {{-0.5, -0.24}, {-0.2, -0.24}, {0.2, -0.6}, {0.2, 0.6}, {-0.2, 0.24}, {-0.5, 0.24}});
    iconFill(cr, palette::white, lw);
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (on) {
        for (int i = 0; i < 2; ++i) {
            double r = 0.32 + i * 0.26;
            cairo_new_path(cr);
            cairo_arc(cr, -0.02, 0, r, -0.85, 0.85);
            // Dark edge first, white on top: waves read on any button colour.
            outlinePreserve(cr, 0.2 + lw);
            outline(cr, 0.2, palette::white);
        }
    } else {
        // A red cross: "no sound".
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            double s = i == 0 ? 1 : -1;
            cairo_move_to(cr, 0.28, -0.36 * s);
            cairo_line_to(cr, 0.84, 0.36 * s);
            outlinePreserve(cr, 0.26 + lw * 1.6);
            outline(cr, 0.26, palette::red);
        }
    }
}

void gridIcon(cairo_t* cr, double lw) {
    static constexpr Color colours[] = {palette::red, palette::yellow, palette::green, palette::blue};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            roundedRectPath(cr, -0.62 + i * 0.68, -0.62 + j * 0.68, 0.56, 0.56, 0.14);
            iconFill(cr, colours[j * 2 + i], lw);
        }
}

void shareIcon(cairo_t* cr, double lw) {
    // Three connected dots, the common share sign, drawn chunky.
    const Point a{0.42, -0.46}, b{-0.42, 0}, c{0.42, 0.46};
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
    outlinePreserve(cr, 0.16 + lw * 2);
    outline(cr, 0.16, palette::white);
    for (Point p : {a, b, c}) {
        circlePath(cr, p.x, p.y, 0.24);
        iconFill(cr, palette::white, lw);
    }
}

void menuIcon(cairo_t* cr, double lw) {
    // A small map of stages: three rounded tiles in a row on a path, meaning "back to the levels".
    houseIcon(cr, lw);
}

template <class Icon> void button(cairo_t* cr, int w, int h, Color base, Icon icon) {
    double r = roundButton(cr, w, h, base);
    IconFrame f(cr, r * 0.92, w, h);
    icon(cr, f.lw);
}

const AssetRegistration settings{
    image("Setting_Setting.png", kButton, kButton, "settings",
          [](cairo_t* cr, int w, int h) { button(cr, w, h, palette::blue, gearIcon); })};
const AssetRegistration rate{
    image("Setting_Rate-Us.png", kButton, kButton, "settings",
          [](cairo_t* cr, int w, int h) { button(cr, w, h, palette::pink, starIcon); })};
const AssetRegistration menu{
    image("Setting_Menu.png", kButton, kButton, "settings",
          [](cairo_t* cr, int w, int h) { button(cr, w, h, palette::orange, menuIcon); })};
const AssetRegistration soundOn{
    image("Setting_Sound-On.png", kButton, kButton, "settings", [](cairo_t* cr, int w, int h) {
        button(cr, w, h, palette::green, [](cairo_t* c, double lw) { speakerIcon(c, lw, true); });
    })};
const AssetRegistration soundOff{
    image("Setting_Sound-Off.png", kButton, kButton, "settings", [](cairo_t* cr, int w, int h) {
        button(cr, w, h, palette::steelDark, [](cairo_t* c, double lw) { speakerIcon(c, lw, false); });
    })};
const AssetRegistration more{
    image("Setting_More.png", kButton, kButton, "settings",
          [](cairo_t* cr, int w, int h) { button(cr, w, h, palette::purple, gridIcon); })};
const AssetRegistration share{
    image("Setting_Share.png", kButton, kButton, "settings",
          [](cairo_t* cr, int w, int h) { button(cr, w, h, palette::teal, shareIcon); })};
// The level map's home button stands alone in a corner: a little bigger.
const AssetRegistration home{image("Setting_Home.png", 100, 100, "settings", [](cairo_t* cr, int w, int h) {
    button(cr, w, h, palette::orange, houseIcon);
})};

} // namespace
