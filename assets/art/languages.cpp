// Everything with lettering: the game's title in eleven languages and the language picker (its dark
// backdrop, the board, the close button and the eleven language buttons).
//
// The picker's buttons stand in three columns 200 points apart and rows 140..170 apart, shown at
// 0.5..0.6: a 300 x 200 button shows as at most 180 x 120 points and never touches its neighbours.
// The board is centred on the screen and holds them all; the close button sits on its top-right
// corner at (815, 725).

#include "languages.h"

#include "draw.h"
#include "objects.h"
#include "registry.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {
using namespace gen;

struct Language {
    const char* code;   ///< ISO 639-1
    const char* title;  ///< the game's name; '\n' breaks the line
    const char* name;   ///< the language's own name
    const char* family; ///< Noto family that covers the script
};

// Order fixed by the game: title k and button k are the same language.
constexpr Language kLanguages[art::kLanguageCount] = {
    {"ar", "مطبخ البيتزا", "العربية", "Noto Sans Arabic"},
    {"zh", "披萨厨房", "中文", "Noto Sans CJK SC"},
    {"en", "Pizza\nKitchen", "English", "Noto Sans"},
    {"fr", "Cuisine\nà Pizza", "Français", "Noto Sans"},
    {"de", "Pizza-\nküche", "Deutsch", "Noto Sans"},
    {"hi", "पिज़्ज़ा\nरसोई", "हिन्दी", "Noto Sans Devanagari"},
    {"it", "Cucina\ndella Pizza", "Italiano", "Noto Sans"},
    {"ja", "ピザ\nキッチン", "日本語", "Noto Sans CJK JP"},
    {"ko", "피자\n키친", "한국어", "Noto Sans CJK KR"},
    {"ru", "Кухня\nПиццы", "Русский", "Noto Sans"},
    {"es", "Cocina\nde Pizza", "Español", "Noto Sans"},
};

constexpr Color kButtonColours[11] = {palette::red,  palette::orange, palette::yellow, palette::green,
                                      palette::teal, palette::blue,   palette::purple, palette::pink,
                                      palette::red,  palette::orange, palette::green};

void requireGlyphs(const TextResult& r, const Language& l, const char* what) {
    art::requireGlyphs(r, l.family, what);
}

// Big outlined lettering: a dark outline, a warm yellow-to-orange fill, a soft drop shadow.
void drawTitle(cairo_t* cr, int w, int h, const Language& l) {
    const double lw = 12;
    TextStyle style;
    style.family = l.family;
    style.sizePx = 150;
    style.maxWidth = w - 70;
    style.maxHeight = h - 60;
    style.outlineWidth = lw;
    style.lineSpacing = 0.82;

    // Shadow, then a thick white rim, then the coloured face with its dark outline.
    TextStyle shadow = style;
    shadow.fill = withAlpha(palette::outline, 0.35);
    shadow.outlineColor = withAlpha(palette::outline, 0.35);
    drawText(cr, l.title, shadow, w / 2.0 + 6, h / 2.0 + 10);

    TextStyle rim = style;
    rim.outlineWidth = lw * 1.8;
    rim.outlineColor = palette::outline;
    rim.fill = palette::outline;
    drawText(cr, l.title, rim, w / 2.0, h / 2.0);

    TextStyle face = style;
    face.outlineColor = palette::white;
    face.outlineWidth = lw * 0.55;
    face.fill = palette::cheese;
    face.fillBottom = palette::orange;
    const TextResult r = drawText(cr, l.title, face, w / 2.0, h / 2.0);
    requireGlyphs(r, l, "title");

    // A couple of sparkles to make it festive, outside the lettering but inside the image.
    sparkle(cr, std::max(28.0, w / 2.0 - r.width / 2 - 14), h / 2.0 - r.height / 2 + 6, 22, palette::white,
            3);
    sparkle(cr, std::min(w - 24.0, w / 2.0 + r.width / 2 + 14), h / 2.0 + r.height / 2 - 10, 18,
            palette::white, 3);
}

void drawLanguageButton(cairo_t* cr, int w, int h, int k) {
    const Language& l = kLanguages[k];
    const Color base = kButtonColours[k];
    const double lw = outlineFor(h);
    // A pill with a lip, like every other button.
    roundedRectPath(cr, lw, lw + h * 0.06, w - 2 * lw, h - 2 * lw - h * 0.06, h * 0.4);
    fillOutlined(cr, darker(base, 0.35), lw);
    roundedRectPath(cr, lw, lw, w - 2 * lw, h - 2 * lw - h * 0.07, h * 0.4);
    fillShaded(cr, base, lw, 0.25);
    highlight(cr, w * 0.3, h * 0.24, w * 0.2, h * 0.08, 0.55, 0);
    TextStyle style;
    style.family = l.family;
    style.sizePx = 70;
    style.fill = palette::white;
    style.outlineWidth = 6;
    style.maxWidth = w - 60;
    style.maxHeight = h * 0.56;
    requireGlyphs(drawText(cr, l.name, style, w / 2.0, h / 2.0 - h * 0.03), l, "name");
}

void drawBackdrop(cairo_t* cr, int, int) {
    setColor(cr, withAlpha(darker(palette::outline, 0.5), 0.62));
    cairo_paint(cr);
}

void drawBoard(cairo_t* cr, int w, int h) {
    board(cr, 8, 8, w - 16, h - 16, 60, palette::orange);
    roundedRectPath(cr, 40, 40, w - 80, h - 90, 40);
    fillVertical(cr, palette::bgCream, palette::bgPeach, outlineFor(h));
}

void drawClose(cairo_t* cr, int w, int h) {
    const double r = roundButton(cr, w, h, palette::red);
    const double cx = w / 2.0, cy = h / 2.0 - h * 0.01, d = r * 0.42;
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - d, cy - d * (i ? -1 : 1));
        cairo_line_to(cr, cx + d, cy + d * (i ? -1 : 1));
        outlinePreserve(cr, r * 0.34);
        outline(cr, r * 0.2, palette::white);
    }
}

AssetRegistration title(int k) {
    return AssetRegistration{image("Language_title_" + std::to_string(k + 1) + ".png", 780, 320, "titles",
                                   [k](cairo_t* cr, int w, int h) { drawTitle(cr, w, h, kLanguages[k]); })};
}
AssetRegistration button(int k) {
    return AssetRegistration{image("Language_" + std::to_string(k + 1) + ".png", 300, 200, "language",
                                   [k](cairo_t* cr, int w, int h) { drawLanguageButton(cr, w, h, k); })};
}

const AssetRegistration titles[] = {title(0), title(1), title(2), title(3), title(4), title(5),
                                    title(6), title(7), title(8), title(9), title(10)};
const AssetRegistration buttons[] = {button(0), button(1), button(2), button(3), button(4), button(5),
                                     button(6), button(7), button(8), button(9), button(10)};

const AssetRegistration backdrop{image("black_bg.png", 1024, 768, "language", drawBackdrop)};
// Centred on the screen: spans x 152..872 and y 24..744, around every button and under the close one.
const AssetRegistration popup{image("popup.png", 720, 720, "language", drawBoard)};
const AssetRegistration close{image("PopUp_Close.png", 90, 90, "language", drawClose)};

} // namespace

namespace art {

const char* languageCode(int k) {
    return kLanguages[k].code;
}
const char* languageFamily(int k) {
    return kLanguages[k].family;
}

void requireGlyphs(const gen::TextResult& r, const std::string& family, const char* what) {
    if (r.unknownGlyphs != 0)
        throw std::runtime_error(std::string(what) + " in " + family + " lacks " +
                                 std::to_string(r.unknownGlyphs) + " glyphs");
    if (!r.fallbackFamily.empty())
        throw std::runtime_error(std::string(what) + " fell back from " + family + " to " + r.fallbackFamily);
}

} // namespace art
