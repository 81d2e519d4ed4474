// Pieces every stage shares: the hint hand and the particle textures.

#include "draw.h"
#include "registry.h"

#include <cmath>

namespace {
using namespace gen;
constexpr double kPi = 3.14159265358979323846;

// A cartoon hand pointing up and a little to the left. Its fingertip is exactly the image centre, so
// the hint points at the spot the hand is placed on; the hand itself hangs down to the right.
// Shown at 0.4: 300 px gives a hand of about 60 points.
void drawHand(cairo_t* cr, int w, int h) {
    Saved s(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, -0.42);
    cairo_scale(cr, w / 300.0 * 0.88, h / 300.0 * 0.88);
    const double lw = 5;
    // Drawn with the fingertip at the origin, pointing up (y grows downwards along the hand).
    // Sleeve cuff.
    roundedRectPath(cr, -20, 110, 92, 34, 12);
    fillShaded(cr, palette::blue, lw, 0.25);
    // Thumb, lying across the palm's left side.
    cairo_new_path(cr);
    cairo_move_to(cr, -8, 96);
    cairo_curve_to(cr, -30, 90, -40, 70, -32, 56);
    cairo_curve_to(cr, -26, 46, -12, 50, -4, 62);
    cairo_close_path(cr);
    fillShaded(cr, palette::skin, lw, 0.15);
    // Fist.
    roundedRectPath(cr, -16, 48, 86, 70, 26);
    fillShaded(cr, palette::skin, lw, 0.15);
    // Folded fingers: three knuckle bumps on the right.
    for (int i = 0; i < 3; ++i) {
        roundedRectPath(cr, 18 + i * 2, 52 + i * 20, 56, 24, 12);
        fillShaded(cr, palette::skin, lw * 0.8, 0.12);
    }
    // Index finger, pointing.
    roundedRectPath(cr, -17, 0, 34, 84, 17);
    fillShaded(cr, palette::skin, lw, 0.15);
    // Nail.
    roundedRectPath(cr, -9, 6, 18, 20, 8);
    fillOutlined(cr, lighter(palette::skin, 0.5), lw * 0.5);
    highlight(cr, -6, 40, 5, 18, 0.5, 0);
    // A few motion ticks around the tip so it reads as "touch here".
    for (int i = 0; i < 3; ++i) {
        const double a = -kPi / 2 - 0.9 + i * 0.9;
        cairo_new_path(cr);
        cairo_move_to(cr, std::cos(a) * 26, std::sin(a) * 26);
        cairo_line_to(cr, std::cos(a) * 44, std::sin(a) * 44);
        outlinePreserve(cr, 10);
        outline(cr, 5, palette::yellow);
    }
}

// Particle textures are white (tinted by the particle colours), soft at the edges.
void softDot(cairo_t* cr, int w, int h) {
    // It fades out two pixels inside the image's edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0 - 3);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void starTexture(cairo_t* cr, int w, int h) {
    starPath(cr, w / 2.0, h / 2.0 + h * 0.03, w * 0.47, w * 0.22, 5);
    fillRadial(cr, palette::white, rgb(0xf0f0f0), 0);
    starPath(cr, w / 2.0, h / 2.0 + h * 0.03, w * 0.47, w * 0.22, 5);
    outline(cr, w * 0.04, rgb(0xd8d8d8));
}

void sparkleTexture(cairo_t* cr, int w, int h) {
    // A faint glow behind a crisp four-pointed star: many of them add up without turning into a blob.
    cairo_push_group(cr);
    softDot(cr, w, h);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.3);
    sparkle(cr, w / 2.0, h / 2.0, w * 0.45, palette::white);
}

// A slip of paper, bent a little, with square cut ends: white where it faces the light, grey
// where it turns away, and a thin mid-grey edge all round, so that tinted it shows as one colour
// with its own deeper edge even on a pale wall (a thick dark edge turned dark tints nearly black).
// Round ends read as pills, a plain square as a fault.
void confettiTexture(cairo_t* cr, int w, int h) {
    cairo_scale(cr, w / 32.0, h / 32.0);
    const double edge = 1.0, half = 5.2; // the slip's half height
    const auto centre = [](double x) { return 16 + 0.018 * (x - 16) * (x - 16) - 2.2; };
    const auto slip = [&] {
        cairo_new_path(cr);
        for (double x = 3; x <= 29; x += 2) {
            cairo_line_to(cr, x, centre(x) - half);
        }
        for (double x = 29; x >= 3; x -= 2) {
            cairo_line_to(cr, x, centre(x) + half);
        }
        cairo_close_path(cr);
    };
    slip();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // The twist: the right part turns away from the light.
    {
        Saved clip(cr);
        slip();
        cairo_clip(cr);
        polygonPath(cr, {{19, 0}, {32, 0}, {32, 32}, {15, 32}});
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
        cairo_fill(cr);
    }
    slip();
    cairo_set_line_width(cr, edge);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_source_rgb(cr, 0.62, 0.62, 0.62);
    cairo_stroke(cr);
}

const AssetRegistration hand{image("hand.png", 300, 300, "shared", drawHand)};
const AssetRegistration dot{image("particle_dot.png", 64, 64, "shared", softDot)};
const AssetRegistration starTex{image("particle_star.png", 64, 64, "shared", starTexture)};
const AssetRegistration sparkleTex{image("particle_sparkle.png", 64, 64, "shared", sparkleTexture)};
const AssetRegistration confetti{image("particle_confetti.png", 32, 32, "shared", confettiTexture)};

} // namespace
