// The grown-ups' question the desktop program asks before anything leaves the game: its board, the
// question in each of the game's languages ("gate_quit_CODE.png", "gate_page_CODE.png"), the "No"
// button ("gate_no_CODE.png"), the digit keys, the key that says the answer is typed ("gate_ok.png")
// and the signs of the sum.
//
// The board is 680 x 560 points, shown at scale 1 centred on the screen; the question sits in its
// top part (600 x 140), the sum "a + b = _ _ _" under it, two rows of five round keys (88 x 88, 100
// apart) and the "No" button (200 x 76) beside the answer key at the bottom.

#include "draw.h"
#include "languages.h"
#include "objects.h"
#include "registry.h"

#include <algorithm>
#include <string>

namespace {
using namespace gen;

struct GateTexts {
    const char* quit;     ///< the exit question
    const char* page;     ///< before the game's web page opens
    const char* grownUps; ///< how a grown-up says yes
    const char* no;
};

// In the game's language order (art::languageCode).
constexpr GateTexts kTexts[art::kLanguageCount] = {
    {"هل تريد مغادرة المطبخ؟", "هل تريد فتح صفحة اللعبة على الإنترنت؟", "للكبار: للموافقة اضغط ناتج الجمع",
     "لا"},
    {"要离开厨房吗？", "要打开游戏的网页吗？", "请家长点击正确的和来确认", "不"},
    {"Leave the kitchen?", "Open the game's web page?", "Grown-ups: tap the sum to say yes", "No"},
    {"Quitter la cuisine ?", "Ouvrir la page web du jeu ?",
     "Pour les grands : touchez la somme pour dire oui", "Non"},
    {"Die Küche verlassen?", "Die Webseite des Spiels öffnen?", "Für Erwachsene: Tippe die Summe für Ja",
     "Nein"},
    {"क्या रसोई छोड़नी है?", "क्या खेल का वेब पेज खोलें?", "बड़ों के लिए: हाँ कहने को जोड़ पर टैप करें", "नहीं"},
    {"Uscire dalla cucina?", "Aprire la pagina web del gioco?", "Per i grandi: tocca la somma per dire sì",
     "No"},
    {"キッチンを出ますか？", "ゲームのウェブページを開きますか？",
     "おとなの方へ：「はい」なら たし算の答えをタップ", "いいえ"},
    {"주방을 나갈까요?", "게임 웹페이지를 열까요?", "어른용: 예라면 덧셈의 답을 누르세요", "아니요"},
    {"Выйти из кухни?", "Открыть страницу игры в интернете?",
     "Для взрослых: нажмите сумму, чтобы ответить «да»", "Нет"},
    {"¿Salir de la cocina?", "¿Abrir la página web del juego?", "Para mayores: toca la suma para decir sí",
     "No"},
};

void requireText(cairo_t* cr, const std::string& text, TextStyle style, double cx, double cy, int k) {
    style.family = art::languageFamily(k);
    art::requireGlyphs(drawText(cr, text, style, cx, cy), style.family, "gate text");
}

// The question, big, and under it how a grown-up answers, smaller: for a reading adult only.
void drawQuestion(cairo_t* cr, int w, int h, int k, bool quit) {
    TextStyle question;
    question.sizePx = 56;
    question.fill = palette::ink;
    question.maxWidth = w - 20;
    question.maxHeight = h * 0.5;
    requireText(cr, quit ? kTexts[k].quit : kTexts[k].page, question, w / 2.0, h * 0.3, k);
    TextStyle how = question;
    how.sizePx = 32;
    how.bold = false;
    how.maxHeight = h * 0.32;
    requireText(cr, kTexts[k].grownUps, how, w / 2.0, h * 0.78, k);
}

void drawNo(cairo_t* cr, int w, int h, int k) {
    keepClear(cr, w, h);
    const double lw = outlineFor(h);
    roundedRectPath(cr, lw, lw + h * 0.06, w - 2 * lw, h - 2 * lw - h * 0.06, h * 0.4);
    fillOutlined(cr, darker(palette::red, 0.35), lw);
    roundedRectPath(cr, lw, lw, w - 2 * lw, h - 2 * lw - h * 0.07, h * 0.4);
    fillShaded(cr, palette::red, lw, 0.25);
    TextStyle style;
    style.sizePx = 40;
    style.fill = palette::white;
    style.outlineWidth = 5;
    style.maxWidth = w - 50;
    style.maxHeight = h * 0.6;
    requireText(cr, kTexts[k].no, style, w / 2.0, h / 2.0 - h * 0.04, k);
}

void drawBoard(cairo_t* cr, int w, int h) {
    board(cr, 6, 6, w - 12, h - 12, 50, palette::teal);
    roundedRectPath(cr, 30, 30, w - 60, h - 64, 34);
    fillVertical(cr, palette::bgCream, palette::bgPeach, outlineFor(h));
}

// A key cap, square with rounded corners and a lip below: the digit drawn on it names the key.
void drawKey(cairo_t* cr, int w, int h) {
    keepClear(cr, w, h);
    const double lw = outlineFor(h), r = h * 0.22;
    roundedRectPath(cr, lw / 2, lw / 2 + h * 0.06, w - lw, h - lw - h * 0.06, r);
    fillOutlined(cr, darker(palette::yellow, 0.35), lw);
    roundedRectPath(cr, lw / 2, lw / 2, w - lw, h - lw - h * 0.08, r);
    fillShaded(cr, palette::yellow, lw, 0.25);
    roundedRectPath(cr, w * 0.16, h * 0.13, w * 0.68, h * 0.6, r * 0.7);
    fillRadial(cr, lighter(palette::yellow, 0.25), palette::yellow, 0);
    highlight(cr, w * 0.34, h * 0.2, w * 0.16, h * 0.05, 0.55, 0);
}

// A green key with a tick: the answer is typed. No word, so that it reads in every language.
void drawOk(cairo_t* cr, int w, int h) {
    roundButton(cr, w, h, palette::green);
    const double s = std::min(w, h);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    polygonPath(cr, {{w * 0.3, h * 0.47}, {w * 0.45, h * 0.62}, {w * 0.72, h * 0.33}}, false);
    outline(cr, s * 0.16, palette::ink);
    polygonPath(cr, {{w * 0.3, h * 0.47}, {w * 0.45, h * 0.62}, {w * 0.72, h * 0.33}}, false);
    outline(cr, s * 0.09, palette::white);
}

// Where a typed digit goes.
void drawSlot(cairo_t* cr, int w, int h) {
    roundedRectPath(cr, 2, 2, w - 4, h - 4, h / 2.0 - 2);
    setColor(cr, palette::ink);
    cairo_fill(cr);
}

// Digits and signs: dark, plain and large, so the sum reads at a glance.
void drawSign(cairo_t* cr, int w, int h, const std::string& sign) {
    TextStyle style;
    style.sizePx = h * 0.9;
    style.fill = palette::ink;
    style.maxWidth = w;
    style.maxHeight = h;
    art::requireGlyphs(drawText(cr, sign, style, w / 2.0, h / 2.0), style.family, "sign");
}

bool registerAll() {
    for (int k = 0; k < art::kLanguageCount; ++k) {
        const std::string code = art::languageCode(k);
        AssetRegistration{image("gate_quit_" + code + ".png", 600, 140, "gate",
                                [k](cairo_t* cr, int w, int h) { drawQuestion(cr, w, h, k, true); })};
        AssetRegistration{image("gate_page_" + code + ".png", 600, 140, "gate",
                                [k](cairo_t* cr, int w, int h) { drawQuestion(cr, w, h, k, false); })};
        AssetRegistration{image("gate_no_" + code + ".png", 200, 76, "gate",
                                [k](cairo_t* cr, int w, int h) { drawNo(cr, w, h, k); })};
    }
    for (int d = 0; d <= 9; ++d)
        AssetRegistration{image("gate_digit_" + std::to_string(d) + ".png", 48, 72, "gate",
                                [d](cairo_t* cr, int w, int h) { drawSign(cr, w, h, std::to_string(d)); })};
    AssetRegistration{
        image("gate_plus.png", 48, 72, "gate", [](cairo_t* cr, int w, int h) { drawSign(cr, w, h, "+"); })};
    AssetRegistration{
        image("gate_equals.png", 48, 72, "gate", [](cairo_t* cr, int w, int h) { drawSign(cr, w, h, "="); })};
    AssetRegistration{image("gate_board.png", 680, 560, "gate", drawBoard)};
    AssetRegistration{image("gate_key.png", 88, 88, "gate", drawKey)};
    AssetRegistration{image("gate_ok.png", 88, 88, "gate", drawOk)};
    AssetRegistration{image("gate_slot.png", 40, 8, "gate", drawSlot)};
    return true;
}

const bool registered = registerAll();

} // namespace
