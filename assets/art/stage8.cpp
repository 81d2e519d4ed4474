// Baking: the kitchen, a big friendly oven whose open chamber frames the pizza at
// its in-oven place, the oven's sixteen baking frames and the see-through glass of its sliding door.
//
// Everything is drawn in scene points (y up) through sceneFrame, around the places the scene puts
// things at: the oven at (523, 593), the glass closed at (595, 586) and open at (295, 586), the pizza
// (its base kPizzaBox across, see stage7_layers.h) at (595, 563) in the oven and (529, 205) on the
// counter, its board under it. The chamber fits the pizza with a little room round it; the
// toppings, a few points off the pizza's centre, stay inside its outline.

#include "draw.h"
#include "kitchen.h"
#include "objects.h"
#include "oven.h"
#include "registry.h"
#include "stage7_layers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {
using namespace gen;
constexpr double kPi = 3.14159265358979323846;

constexpr Point kOvenPlace{523, 593};
constexpr int kOvenW = 880, kOvenH = 520; // x 83..963, y 333..853: the oven's top just under the screen's
constexpr Point kPizzaInOven{595, 563};
constexpr Point kGlassClosed{595, 586};
// The pane covers the chamber and rests on its rim; its top runs off the screen.
constexpr double kCounterTop = 336; // where the table meets the wall (y up), just under the oven

// The oven front (scene points, y up) and its parts.
constexpr double kBodyLeft = 92, kBodyRight = 954, kBodyBottom = 340, kBodyTop = 764;
constexpr double kChamberLeft = kPizzaInOven.x - art::kPizzaBox / 2 - 25;
constexpr double kChamberRight = kPizzaInOven.x + art::kPizzaBox / 2 + 25;
constexpr double kChamberBottom = kPizzaInOven.y - art::kPizzaBox / 2 - 13;
constexpr double kChamberTop = kPizzaInOven.y + art::kPizzaBox / 2 + 10;
constexpr double kPanelTop = 746;                 // the side panels end under the body's rounded top
constexpr double kPanelBottom = kBodyBottom + 30; // a little above the plinth
constexpr int kGlassW = int(kChamberRight - kChamberLeft) + 14;
// Its bottom frame lies on the rim below the chamber, clear of the pizza's lowest edge.
constexpr int kGlassH = int(2 * (kGlassClosed.y - kChamberBottom)) + 32;
constexpr Point kTimer{236, 596};
constexpr double kTimerR = 74;
constexpr Point kLamp{236, 456}; // the face's nose
constexpr double kLampR = 24;
constexpr Point kDial{886, 556};   // where the hand asks to start the oven
constexpr Point kButton{886, 466}; // where the hand asks to open the baked oven
constexpr Point kSmallKnob{886, 650};

constexpr int kFrames = 16;

/// A rectangle in scene points (y up) as a rounded path.
void sceneRect(cairo_t* cr, double left, double bottom, double right, double top, double radius) {
    roundedRectPath(cr, left, sceneY(top), right - left, top - bottom, radius);
}

// ---------------------------------------------------------------- background

void drawBackground(cairo_t* cr, int w, int h) {
    cairo_scale(cr, w / 1024.0, h / kScreenHeight);
    OutlineColour soft(palette::outlineSoft);

    // No window: the oven stands in front of the wall.
    art::kitchenRoom(cr, {kCounterTop});
    // A shelf with two jars each side of the oven.
    for (double x : {40.0, 992.0}) {
        roundedRectPath(cr, x - 36, sceneY(560), 72, 10, 4);
        fillShaded(cr, palette::woodLight, 2);
        spiceJar(cr, x, sceneY(596), 58, lighter(x < 500 ? palette::spiceOrange : palette::leaf, 0.3),
                 lighter(palette::red, 0.3));
    }

    // A soft shadow where the pizza's board rests.
    groundShadow(cr, 534, sceneY(40), 230, 26, 0.18);
}

// ---------------------------------------------------------------- the oven

/// How hot frame k (0 = cold, 1..16 baking) looks: the glow builds over the first twelve seconds.
double heatOf(int frame) {
    return frame <= 0 ? 0.0 : std::min(1.0, frame / 12.0);
}

/// A heating coil across the chamber at height y, dark when cold and glowing when hot.
void coil(cairo_t* cr, double y, double heat) {
    cairo_new_path(cr);
    const double left = kChamberLeft + 22, right = kChamberRight - 22;
    cairo_move_to(cr, left, sceneY(y));
    const int bends = 9;
    for (int i = 0; i < bends; ++i) {
        const double x0 = left + (right - left) * i / bends, x1 = left + (right - left) * (i + 1) / bends;
        const double dy = (i % 2 == 0) ? 9 : -9;
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.25, sceneY(y + dy), x0 + (x1 - x0) * 0.75, sceneY(y + dy), x1,
                       sceneY(y));
    }
    if (heat > 0) {
        Saved s(cr);
        cairo_set_line_width(cr, 22);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, withAlpha(palette::fire, 0.35 * heat));
        cairo_stroke_preserve(cr);
    }
    outlinePreserve(cr, 11);
    Saved s(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, mix(palette::steelDark, heat > 0.8 ? palette::yellow : palette::fire, heat));
    cairo_stroke(cr);
}

void chamber(cairo_t* cr, int frame) {
    const double heat = heatOf(frame);
    const bool done = frame == kFrames;
    const double cx = (kChamberLeft + kChamberRight) / 2, cy = (kChamberBottom + kChamberTop) / 2;
    // The steel rim of the opening.
    sceneRect(cr, kChamberLeft - 16, kChamberBottom - 14, kChamberRight + 16, kChamberTop + 12, 40);
    fillShaded(cr, palette::steel, 6, 0.25);
    // The cavity: dark and warm, lit from the middle as it heats.
    sceneRect(cr, kChamberLeft, kChamberBottom, kChamberRight, kChamberTop, 30);
    const Color cold = darker(palette::brick, 0.75);
    const Color hot =
        done ? mix(palette::fire, palette::yellow, 0.6) : mix(palette::fire, palette::yellow, 0.35);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, sceneY(cy), 40, cx, sceneY(cy), 330);
    const Color centre = mix(darker(palette::brick, 0.5), lighter(hot, 0.25), heat);
    const Color edge = mix(cold, mix(palette::fire, palette::red, 0.3), heat);
    cairo_pattern_add_color_stop_rgba(p, 0, centre.r, centre.g, centre.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, 1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, 5);
    // Back wall: the inner edge that gives the cavity depth.
    sceneRect(cr, kChamberLeft + 34, kChamberBottom + 34, kChamberRight - 34, kChamberTop - 30, 20);
    outline(cr, 3, withAlpha(darker(palette::brick, 0.8), 0.7));
    // Rack rails on the side walls and the coils, bottom and top.
    for (double y : {kChamberBottom + 110, kChamberBottom + 230}) {
        line(cr, kChamberLeft + 6, sceneY(y), kChamberLeft + 30, sceneY(y + 10), 6, palette::steelDark);
        line(cr, kChamberRight - 6, sceneY(y), kChamberRight - 30, sceneY(y + 10), 6, palette::steelDark);
    }
    coil(cr, kChamberBottom + 20, heat);
    coil(cr, kChamberTop - 44, heat);
    // Heat shimmer in the corners while baking; it rises a little from frame to frame.
    if (frame > 0 && !done) {
        for (int i = 0; i < 4; ++i) {
            const double x = i < 2 ? kChamberLeft + 40 + i * 30 : kChamberRight - 40 - (i - 2) * 30;
            const double y0 = kChamberBottom + 60 + (frame % 4) * 12;
            cairo_new_path(cr);
            cairo_move_to(cr, x, sceneY(y0));
            cairo_curve_to(cr, x + 14, sceneY(y0 + 25), x - 14, sceneY(y0 + 50), x, sceneY(y0 + 75));
            Saved s(cr);
            cairo_set_line_width(cr, 5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            setColor(cr, withAlpha(palette::yellow, 0.55 * heat));
            cairo_stroke(cr);
        }
    }
    // A warm light spilling over the rim as the oven gets hot.
    if (heat > 0) {
        sceneRect(cr, kChamberLeft - 16, kChamberBottom - 14, kChamberRight + 16, kChamberTop + 12, 40);
        Saved s(cr);
        for (auto [width, alpha] : {std::pair{34.0, 0.25}, std::pair{18.0, 0.5}}) {
            cairo_set_line_width(cr, width);
            setColor(cr, withAlpha(done ? palette::yellow : palette::orange, alpha * heat));
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
    }
}

/// The kitchen timer: a white face with ticks; the red wedge is the time left, which runs out over
/// the sixteen frames. When the pizza is done the face shows a ringing bell.
void timer(cairo_t* cr, int frame) {
    const double x = kTimer.x, y = sceneY(kTimer.y);
    circlePath(cr, x, y, kTimerR + 12);
    fillShaded(cr, palette::steel, 6, 0.25);
    circlePath(cr, x, y, kTimerR);
    fillShaded(cr, palette::white, 5, 0.1);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        line(cr, x + std::sin(a) * (kTimerR - 16), y - std::cos(a) * (kTimerR - 16),
             x + std::sin(a) * (kTimerR - 6), y - std::cos(a) * (kTimerR - 6), 4, palette::steelDark);
    }
    if (frame == kFrames) {
        // A golden bell with ring marks.
        Saved s(cr);
        cairo_translate(cr, x, y + 4);
        cairo_new_path(cr);
        cairo_move_to(cr, -34, 22);
        cairo_curve_to(cr, -28, 12, -28, -32, 0, -36);
        cairo_curve_to(cr, 28, -32, 28, 12, 34, 22);
        cairo_close_path(cr);
        fillShaded(cr, palette::yellow, 5, 0.25);
        circlePath(cr, 0, 28, 8);
        fillShaded(cr, palette::orange, 3);
        for (int side : {-1, 1}) {
            for (int r = 0; r < 2; ++r) {
                cairo_new_path(cr);
                cairo_arc(cr, 0, -6, 44 + r * 12, side < 0 ? kPi * 1.05 : -kPi * 0.3,
                          side < 0 ? kPi * 1.3 : -kPi * 0.05);
                outline(cr, 5, palette::orange);
            }
        }
        return;
    }
    const double left = frame <= 0 ? 0.0 : 1.0 - static_cast<double>(frame - 1) / (kFrames - 1);
    if (left > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_arc(cr, x, y, kTimerR - 20, -kPi / 2, -kPi / 2 + left * 2 * kPi);
        cairo_close_path(cr);
        setColor(cr, withAlpha(palette::red, 0.8));
        cairo_fill(cr);
    }
    const double a = left * 2 * kPi;
    line(cr, x, y, x + std::sin(a) * (kTimerR - 22), y - std::cos(a) * (kTimerR - 22), 8, palette::outline);
    circlePath(cr, x, y, 10);
    fillShaded(cr, palette::red, 3);
}

/// The lamp under the timer, the nose of the oven's face: off when cold, red while baking, green
/// when done.
void lamp(cairo_t* cr, int frame) {
    const double x = kLamp.x, y = sceneY(kLamp.y);
    const Color c = frame == 0 ? palette::steelDark : frame == kFrames ? palette::green : palette::red;
    if (frame > 0) {
        circlePath(cr, x, y, kLampR * 2);
        fillRadial(cr, withAlpha(c, 0.55), withAlpha(c, 0), 0);
    }
    circlePath(cr, x, y, kLampR + 6);
    fillShaded(cr, palette::steel, 5, 0.25);
    circlePath(cr, x, y, kLampR);
    fillShaded(cr, frame == 0 ? c : lighter(c, 0.15), 4, 0.3);
    highlight(cr, x - 9, y - 10, 10, 6, frame == 0 ? 0.35 : 0.8);
    if (frame == kFrames) {
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            line(cr, x + std::cos(a) * (kLampR + 16), y + std::sin(a) * (kLampR + 16),
                 x + std::cos(a) * (kLampR + 30), y + std::sin(a) * (kLampR + 30), 6, palette::green);
        }
    }
}

/// A round knob with a pointer at `angle` (radians, clockwise from up).
void knob(cairo_t* cr, Point at, double r, double angle, Color c) {
    const double x = at.x, y = sceneY(at.y);
    circlePath(cr, x + 3, y + 5, r);
    setColor(cr, withAlpha(palette::outline, 0.25));
    cairo_fill(cr);
    circlePath(cr, x, y, r);
    fillShaded(cr, c, 5, 0.3);
    circlePath(cr, x, y, r * 0.62);
    fillShaded(cr, lighter(c, 0.25), 3, 0.2);
    line(cr, x, y, x + std::sin(angle) * r * 0.85, y - std::cos(angle) * r * 0.85, 7, palette::outline);
    highlight(cr, x - r * 0.35, y - r * 0.4, r * 0.3, r * 0.16, 0.6);
}

// The oven front in scene points, in baking frame `frame` (0: cold).
void ovenFront(cairo_t* cr, int frame) {
    const double heat = heatOf(frame);
    // The body: a big rounded red oven, whole, its top just under the screen's.
    sceneRect(cr, kBodyLeft, kBodyBottom, kBodyRight, kBodyTop, 48);
    fillShaded(cr, palette::red, 7, 0.2);
    highlight(cr, 170, sceneY(750), 60, 10, 0.45, -0.2);
    // A plinth along the bottom.
    sceneRect(cr, kBodyLeft + 10, kBodyBottom + 4, kBodyRight - 10, kBodyBottom + 22, 8);
    fillOutlined(cr, darker(palette::red, 0.3), 3);
    // The two side panels, a shade lighter.
    sceneRect(cr, kBodyLeft + 24, kPanelBottom, kChamberLeft - 34, kPanelTop, 30);
    fillShaded(cr, lighter(palette::red, 0.12), 4, 0.15);
    sceneRect(cr, kChamberRight + 34, kPanelBottom, kBodyRight - 20, kPanelTop, 30);
    fillShaded(cr, lighter(palette::red, 0.12), 4, 0.15);
    // A heat bar above the timer fills from cool yellow to hot red as the oven warms up.
    sceneRect(cr, 150, 708, 322, 740, 16);
    fillShaded(cr, darker(palette::red, 0.45), 4, 0.1);
    // It rises by one step every frame, full only when the pizza is done.
    const double bar = double(std::max(frame, 0)) / kFrames;
    if (bar > 0) {
        sceneRect(cr, 156, 714, 156 + 160 * bar, 734, 10);
        fillVertical(cr, palette::yellow, mix(palette::orange, palette::red, bar), 0);
    }

    chamber(cr, frame);
    timer(cr, frame);
    lamp(cr, frame);
    // The temperature dial turns to hot when the oven starts; the button lights up while it bakes.
    knob(cr, kSmallKnob, 30, frame == 0 ? -0.8 : 0.8, palette::steel);
    knob(cr, kDial, 40, frame == 0 ? -2.2 : 2.2 - 0.04 * frame, palette::yellow);
    circlePath(cr, kButton.x, sceneY(kButton.y), 30);
    fillShaded(cr, palette::steel, 5, 0.25);
    circlePath(cr, kButton.x, sceneY(kButton.y), 21);
    fillShaded(cr, frame == kFrames ? palette::green : mix(palette::orange, palette::yellow, heat), 4, 0.3);
    highlight(cr, kButton.x - 6, sceneY(kButton.y) - 8, 7, 4, 0.7);
    // A big friendly face on the left panel under the timer, the lamp its nose: eyes either side
    // of it, rosy cheeks and a wide smile below, all whole inside the panel.
    const double fx = kLamp.x, eyeY = sceneY(kLamp.y + 30);
    for (double dx : {-52.0, 52.0}) {
        if (frame == kFrames) {
            cairo_new_path(cr);
            cairo_arc(cr, fx + dx, eyeY + 4, 13, kPi * 1.1, kPi * 1.9);
            outline(cr, 7);
        } else {
            ellipsePath(cr, fx + dx, eyeY, 11, 14);
            setColor(cr, palette::ink);
            cairo_fill(cr);
            circlePath(cr, fx + dx - 3, eyeY - 5, 4);
            setColor(cr, palette::white);
            cairo_fill(cr);
        }
    }
    for (double dx : {-66.0, 66.0}) {
        ellipsePath(cr, fx + dx, sceneY(kLamp.y - 32), 15, 10);
        setColor(cr, withAlpha(palette::cheek, 0.75));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, fx, sceneY(kLamp.y - 30), 32, kPi * 0.2, kPi * 0.8);
    outline(cr, 7);
    if (frame == kFrames) {
        // Sparkles round the opening: it's ready.
        for (Point p :
             {Point{kChamberLeft - 6, kChamberTop - 10}, Point{kChamberRight + 8, kChamberTop - 50},
              Point{kChamberRight + 2, kChamberBottom + 24}, Point{kChamberLeft + 2, kChamberBottom + 64}})
            sparkle(cr, p.x, sceneY(p.y), 22, palette::yellow, 3);
    }
}

void drawOven(cairo_t* cr, int w, int h, int frame) {
    sceneFrame(cr, w, h, kOvenPlace.x, kOvenPlace.y);
    ovenFront(cr, frame);
}

// ---------------------------------------------------------------- the door glass

// A steel frame round a clear, faintly blue pane with two shine streaks and a handle on the frame's
// right edge. The pane shows the pizza behind it; the frame matches the chamber's rim.
void drawGlass(cairo_t* cr, int w, int h) {
    const double inset = 6, frameW = 16, radius = 40;
    roundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, radius);
    roundedRectPath(cr, inset + frameW, inset + frameW, w - 2 * (inset + frameW), h - 2 * (inset + frameW),
                    radius - frameW * 0.6);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillShaded(cr, palette::steel, 5, 0.25);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRectPath(cr, inset + frameW, inset + frameW, w - 2 * (inset + frameW), h - 2 * (inset + frameW),
                    radius - frameW * 0.6);
    setColor(cr, withAlpha(lighter(palette::bgSky, 0.2), 0.16));
    cairo_fill_preserve(cr);
    outline(cr, 3, withAlpha(palette::outline, 0.6));
    {
        Saved s(cr);
        roundedRectPath(cr, inset + frameW, inset + frameW, w - 2 * (inset + frameW),
                        h - 2 * (inset + frameW), radius - frameW * 0.6);
        cairo_clip(cr);
        for (auto [x, width] : {std::pair{110.0, 46.0}, std::pair{182.0, 18.0}}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x + width, 0);
            cairo_line_to(cr, x + width - 160, h);
            cairo_line_to(cr, x - 160, h);
            cairo_close_path(cr);
            setColor(cr, withAlpha(palette::white, 0.28));
            cairo_fill(cr);
        }
    }
    // The handle, on the frame's right edge: over the pane it would hide the edge of a round pizza.
    roundedRectPath(cr, w - inset - frameW / 2 - 10, h * 0.36, 20, h * 0.26, 10);
    fillShaded(cr, palette::steelDark, 4, 0.3);
}

std::vector<AssetRegistration> registerFrames() {
    std::vector<AssetRegistration> r;
    r.emplace_back(image("oven_1.png", kOvenW, kOvenH, "stage8",
                         [](cairo_t* cr, int w, int h) { drawOven(cr, w, h, 0); }));
    for (int k = 1; k <= kFrames; ++k)
        r.emplace_back(image("oven_anim_" + std::to_string(k) + ".png", kOvenW, kOvenH, "stage8",
                             [k](cairo_t* cr, int w, int h) { drawOven(cr, w, h, k); }));
    return r;
}

const AssetRegistration backgroundImage{image("bake_background.jpg", 1024, 768, "stage8", drawBackground)};
const std::vector<AssetRegistration> ovenFrames = registerFrames();
const AssetRegistration glassImage{image("oven_glass.png", kGlassW, kGlassH, "stage8", drawGlass)};

} // namespace

void art::oven(cairo_t* cr, double cx, double cy, double width) {
    gen::Saved s(cr);
    cairo_translate(cr, cx, cy);
    const double k = width / (kBodyRight - kBodyLeft);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -(kBodyLeft + kBodyRight) / 2, -gen::sceneY((kBodyBottom + kBodyTop) / 2));
    ovenFront(cr, 0);
}
