#pragma once

// The shared drawing vocabulary of the game's art. Every drawing function uses these pieces so that
// all images share one look (see assets/STYLE.md):
//   - colours come from `palette` only;
//   - every object gets the dark warm outline, `outlineFor(size)` wide;
//   - light comes from the top left: highlights sit up-left, shading and shadows down-right;
//   - shapes are rounded (round joins and caps, rounded corners).
//
// A typical object:
//
//   gen::circlePath(cr, 60, 60, 50);
//   gen::fillShaded(cr, gen::palette::tomato, gen::outlineFor(120));
//   gen::highlight(cr, 42, 40, 16, 10);
//
// Path functions only build the current path; paint functions consume it (unless named *Preserve).

#include <cairo.h>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace gen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

/// 0xRRGGBB to a colour.
constexpr Color rgb(unsigned hex, double alpha = 1.0) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}

Color mix(Color a, Color b, double t); ///< t = 0 gives a, 1 gives b (alpha mixed too)
Color lighter(Color c, double t);      ///< towards white by t (0..1)
Color darker(Color c, double t);       ///< towards the outline's warm dark by t (0..1)
Color withAlpha(Color c, double a);

/// The one palette of the game. Objects are saturated; backgrounds (bg*) are light and calm so that
/// what can be touched stands out.
namespace palette {
inline constexpr Color outline = rgb(0x4a2a1c);     ///< dark warm brown, never pure black
inline constexpr Color outlineSoft = rgb(0xa07a5e); ///< outline of background things: they recede
inline constexpr Color white = rgb(0xffffff);
inline constexpr Color ink = rgb(0x3b2418); ///< dark details (eyes, numbers)

// food
inline constexpr Color tomato = rgb(0xe8412f);
inline constexpr Color sauce = rgb(0xd2321f);
inline constexpr Color cheese = rgb(0xffd23f);
inline constexpr Color cheeseMelt = rgb(0xffe680);
inline constexpr Color crust = rgb(0xe9a857);
inline constexpr Color dough = rgb(0xf6dcaa);
inline constexpr Color flour = rgb(0xfbf6ea);
inline constexpr Color leaf = rgb(0x5dbb46);
inline constexpr Color leafDark = rgb(0x3a8f33);
inline constexpr Color pepperGreen = rgb(0x48a83a);
inline constexpr Color pepperYellow = rgb(0xffc21f);
inline constexpr Color onion = rgb(0xb05aa8);
inline constexpr Color mushroom = rgb(0xd9c2a3);
inline constexpr Color olive = rgb(0x3d3a35);
inline constexpr Color salami = rgb(0xc23b3b);
inline constexpr Color corn = rgb(0xffd84a);
inline constexpr Color chili = rgb(0xe02b20);
inline constexpr Color spiceOrange = rgb(0xe9822b);
inline constexpr Color spiceBrown = rgb(0x9c5a2e);
inline constexpr Color egg = rgb(0xfff8ec);
inline constexpr Color yolk = rgb(0xffb21f);
inline constexpr Color milk = rgb(0xf5f9ff);

// kitchen things
inline constexpr Color wood = rgb(0xc98b4f);
inline constexpr Color woodLight = rgb(0xe2ae72);
inline constexpr Color woodDark = rgb(0x8f5a32);
inline constexpr Color steel = rgb(0xbfcbd3);
inline constexpr Color steelDark = rgb(0x7d8c96);
inline constexpr Color brick = rgb(0xc8643e);
inline constexpr Color fire = rgb(0xff8a1f);
inline constexpr Color ceramic = rgb(0xfdfaf4);

// bright accents (buttons, toys, confetti)
inline constexpr Color red = rgb(0xf0483e);
inline constexpr Color orange = rgb(0xff9a2e);
inline constexpr Color yellow = rgb(0xffd028);
inline constexpr Color green = rgb(0x5cc44a);
inline constexpr Color teal = rgb(0x2fbfb0);
inline constexpr Color blue = rgb(0x3d9be9);
inline constexpr Color purple = rgb(0x9b6ddf);
inline constexpr Color pink = rgb(0xff7fae);
inline constexpr Color skin = rgb(0xffcfa3);
inline constexpr Color skinShade = rgb(0xeaa97c);
inline constexpr Color cheek = rgb(0xff9c9c);

// backgrounds: light and calm
inline constexpr Color bgCream = rgb(0xfff3de);
inline constexpr Color bgPeach = rgb(0xffe2c8);
inline constexpr Color bgMint = rgb(0xdcf3e4);
inline constexpr Color bgSky = rgb(0xd9effb);
inline constexpr Color bgLilac = rgb(0xebe2f7);
inline constexpr Color bgTile = rgb(0xf4e9d6);
inline constexpr Color bgFloor = rgb(0xe5c9a0);
} // namespace palette

/// Outline width for an object whose larger side is `size` pixels (about 3.5 %, 2..7 px).
double outlineFor(double size);
/// The same in the current user space: for an object `size` user units big under the current
/// transformation; returns user units. Use it when drawing inside a scaled frame.
double outlineHere(cairo_t* cr, double size);
/// How many device pixels one user unit is under the current transformation.
double deviceScale(cairo_t* cr);

/// cairo_save/restore for one scope.
class Saved {
public:
    explicit Saved(cairo_t* cr) : m_cr(cr) { cairo_save(cr); }
    ~Saved() { cairo_restore(m_cr); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

private:
    cairo_t* m_cr;
};

/// An object's unit frame for one scope: the object spans about -0.5..0.5 about the origin, which
/// stands at (cx, cy), `size` pixels to the unit, turned by `angle`; lw is the outline width there.
struct Local {
    Local(cairo_t* cr, double cx, double cy, double size, double angle = 0) : saved(cr) {
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        cairo_scale(cr, size, size);
        lw = outlineHere(cr, 1.0);
    }
    Saved saved;
    double lw = 0;
};

/// Keeps a drawing made for the whole w x h image `margin` pixels clear of every edge, by scaling it
/// a little about the image's centre: an object that reaches its image's edge shows a flat cut there.
void keepClear(cairo_t* cr, int w, int h, double margin = 3);

/// Lets a drawing use a fixed design frame: maps designW x designH onto w x h, uniformly, centred.
void fitDesign(cairo_t* cr, int w, int h, double designW, double designH);

void setColor(cairo_t* cr, Color c);

struct Point {
    double x = 0, y = 0;
};

// ---- paths ----
void circlePath(cairo_t* cr, double cx, double cy, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
/// A star with `points` tips; rotation of the first tip in radians (-pi/2 points up).
void starPath(cairo_t* cr, double cx, double cy, double outerR, double innerR, int points,
              double rotation = -1.5707963267948966);
/// Straight-edged polygon through the points.
void polygonPath(cairo_t* cr, std::initializer_list<Point> pts, bool close = true);
/// Smooth closed curve through the points (Catmull-Rom): organic shapes such as vegetables.
void smoothPath(cairo_t* cr, const std::vector<Point>& pts, double tension = 1.0);
/// A round-ish wobbly blob (lobes bumps of relative height wobble): cheese, dough, clouds.
void blobPath(cairo_t* cr, double cx, double cy, double r, int lobes, double wobble, double phase = 0);
/// An irregular rounded lump (a crumb of dough, a damp patch): an ellipse whose edge wanders in and
/// out by up to `roughness` (0..1) of its radius, the same for the same seed. Unlike blobPath it has
/// no regular lobes, so small ones never read as polygons or stars.
void lumpPath(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned seed, double roughness = 0.2);

// ---- paint the current path ----
void fillPreserve(cairo_t* cr, Color c);
/// Strokes the current path with the outline colour, round joins/caps; consumes the path.
void outline(cairo_t* cr, double width);
void outline(cairo_t* cr, double width, Color c);
void outlinePreserve(cairo_t* cr, double width);
void outlinePreserve(cairo_t* cr, double width, Color c);

/// While alive, outlines drawn without an explicit colour (all of the paint functions and objects)
/// use `c` on this thread: backgrounds draw their things with palette::outlineSoft.
class OutlineColour {
public:
    explicit OutlineColour(Color c);
    ~OutlineColour();
    OutlineColour(const OutlineColour&) = delete;
    OutlineColour& operator=(const OutlineColour&) = delete;

private:
    Color m_previous;
};
Color currentOutline();
/// Flat fill plus outline; consumes the path.
void fillOutlined(cairo_t* cr, Color fill, double width);
/// The standard object look: a fill lighter at the top left and deeper at the bottom right (over the
/// path's extents), plus outline; consumes the path. width 0 skips the outline.
void fillShaded(cairo_t* cr, Color base, double width, double strength = 0.22);
/// Vertical gradient over the path's extents, plus outline (width 0: none); consumes the path.
void fillVertical(cairo_t* cr, Color top, Color bottom, double width);
/// Radial gradient from centre colour to edge colour over the path's extents; consumes the path.
void fillRadial(cairo_t* cr, Color centre, Color edge, double width);

// ---- light and shadow ----
/// Soft white gloss: an ellipse fading out to its rim. Put it up-left on rounded objects.
void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.6,
               double angle = -0.6);
/// A short bright curved stroke along the upper left of a round shape of radius r (cartoon shine).
void shine(cairo_t* cr, double cx, double cy, double r, double width, double alpha = 0.75);
/// Soft contact shadow: a dark ellipse fading out, under an object.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.28);
/// Darkens the lower right inside of the current path (a rim shadow); consumes the path.
void innerShade(cairo_t* cr, double offset, double alpha = 0.18);

// ---- common pieces ----
/// A round, pressable button filling w x h: outlined disc of `base` with a lighter rim and gloss.
/// Returns the radius of the face, so icons can be sized to it; the face is centred at (w/2, h/2).
double roundButton(cairo_t* cr, int w, int h, Color base);
/// A rounded board/panel (popups, tiles) in the rectangle, with outline and soft shading.
void board(cairo_t* cr, double x, double y, double w, double h, double radius, Color base);
/// A fluffy cloud of overlapping circles, about w wide.
void cloud(cairo_t* cr, double cx, double cy, double w, Color c);
/// A string of triangular party flags from (x0, y0) to (x1, y1), sagging by `sag`.
void bunting(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int flags, double flagSize,
             double alpha = 1.0);
/// A four-pointed sparkle.
void sparkle(cairo_t* cr, double cx, double cy, double r, Color c, double outlineWidth = 0);
/// A simple happy face (eyes and smile) inside a circle of radius r at (cx, cy).
void happyFace(cairo_t* cr, double cx, double cy, double r);

// ---- scene coordinates ----
// Backgrounds and furniture are drawn around the places the game puts things at: in the scene's
// design points (1024 x 768, y up), flipped into Cairo's y-down space with sceneY.
inline constexpr double kScreenHeight = 768;
constexpr double sceneY(double yUp) {
    return kScreenHeight - yUp;
}
/// Lets an image use the scene's coordinates (x, sceneY(y)) for a sprite shown centred at
/// (px, py) with the given scale.
void sceneFrame(cairo_t* cr, int w, int h, double px, double py, double scale = 1);
/// A straight stroke with round caps.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Color c);
/// A repeatable pseudo-random number in 0..1 for (index, stream, seed): every frame of an
/// animation places the same piece in the same spot.
double noise(uint32_t index, uint32_t stream, uint32_t seed);
/// The same for any integers: only their bits count, so a negative index is a number like any other.
double noise(std::integral auto index, std::integral auto stream, std::integral auto seed) {
    return noise(static_cast<uint32_t>(index), static_cast<uint32_t>(stream), static_cast<uint32_t>(seed));
}

// ---- lettering (Pango) ----
struct TextStyle {
    std::string family = "Noto Sans"; ///< name the script's Noto family ("Noto Sans Arabic", ...)
    double sizePx = 48;               ///< font size in pixels
    bool bold = true;
    Color fill = palette::white;
    Color fillBottom{0, 0, 0, 0}; ///< if opaque at all, the fill fades from `fill` (top) to this
    Color outlineColor = palette::outline;
    double outlineWidth = 0; ///< 0: no outline (the outline is drawn outside the fill)
    double maxWidth = 0;     ///< if > 0, the text is scaled down to fit this width
    double maxHeight = 0;    ///< if > 0, the text is scaled down to fit this height
    double lineSpacing = 0;  ///< factor of the font's line height between lines; 0: the font's own
};

struct TextResult {
    int unknownGlyphs = 0;
    std::string fallbackFamily;   ///< a family other than the requested one that drew some glyphs, if any
    double width = 0, height = 0; ///< drawn ink size in pixels
};

/// Draws `text` centred at (cx, cy); returns how many glyphs the font lacked.
TextResult drawText(cairo_t* cr, const std::string& text, const TextStyle& style, double cx, double cy);

/// Counts the glyphs of `text` the family lacks, without drawing.
int unknownGlyphs(const std::string& text, const std::string& family);

} // namespace gen
