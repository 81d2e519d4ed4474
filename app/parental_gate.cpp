/*
 * Shows a dimmed board with an addition over the running scene and runs a callback once the sum is
 * answered. Touches arrive through tapped() and keyboard keys through key(); both lead to typed()
 * and answered(), so the same rules hold for either. A wrong answer goes to wrong(), which asks a
 * new sum or starts a wait that tick() counts down. While m_waitLeft is above zero the board shows
 * the seconds and ignores answers; otherwise it shows the sum.
 */
#include "app/parental_gate.h"

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "shell/design_size.h"

#include <cmath>
#include <cstddef>
#include <string>

namespace desktop {

using namespace engine;

namespace {

// Above everything a scene draws.
constexpr int kBoardZ = 1 << 30;
constexpr float kCentreX = 512;
// The board (680 x 560, centred on the screen) from top to bottom: the question, the sum, two rows
// of five keys, "No" beside the answer key.
constexpr float kBoardY = 384, kQuestionY = 545, kSumY = 435, kKeysY[2] = {340, 250}, kBottomY = 160;
constexpr float kKeySpacing = 100, kKeyHalf = 44;
constexpr float kNoX = kCentreX - 100, kOkX = kCentreX + 100;
constexpr Size kNoSize{200, 76};
// The sum's line "aaa + bb = _ _ _", centre to centre: a number's digits 40 apart, a sign 50 from
// its neighbours, the answer's slots 50 apart.
constexpr float kDigitStep = 40, kSignStep = 50, kSlotStep = 50;
constexpr uint8_t kDimming = 150;
constexpr uint8_t kKeysWaiting = 90; ///< the keys' opacity while they wait
constexpr const char* kTick = "gate_tick";

std::string languageImage(const char* stem, const std::string& language) {
    const std::string name = std::string(stem) + language + ".png";
    return Director::instance().assetPaths().resolve(name) ? name : std::string(stem) + "en.png";
}

Sprite* addSprite(Node* parent, const std::string& image, Vec2 at, float scale = 1) {
    Sprite* sprite = Sprite::create(image);
    sprite->setPosition(at);
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

std::string digitImage(int digit) {
    return "gate_digit_" + std::to_string(digit) + ".png";
}

// A number's digits from `x` on (the first digit's centre); returns the x after it.
float addNumber(Node* parent, const std::string& digits, float x, float y) {
    for (char c : digits) {
        addSprite(parent, digitImage(c - '0'), {x, y});
        x += kDigitStep;
    }
    // The loop has stepped once too far; going back gives the last digit's centre. Three digits
    // from 302 stand at 302, 342 and 382, and 382 is returned.
    return x - kDigitStep;
}

bool within(Vec2 p, Vec2 centre, Size size) {
    return p.x >= centre.x - size.width / 2 && p.x <= centre.x + size.width / 2 &&
           p.y >= centre.y - size.height / 2 && p.y <= centre.y + size.height / 2;
}

bool onKey(Vec2 p, Vec2 key) {
    return within(p, key, {2 * kKeyHalf, 2 * kKeyHalf});
}

} // namespace

ParentalGate::Sum ParentalGate::makeSum(std::mt19937& random) {
    // Even the extremes give three digits, 120 + 12 = 132 and 879 + 98 = 977, as kAnswerDigits
    // requires.
    std::uniform_int_distribution<int> big(120, 879), small(12, 98);
    Sum s;
    s.a = big(random);
    s.b = small(random);
    return s;
}

ParentalGate::ParentalGate(unsigned seed) : m_random(seed) {}

ParentalGate::~ParentalGate() {
    // The board's listener and timer capture this, so the board must not stay behind in the scene.
    close();
}

bool ParentalGate::isOpen() const {
    // A scene change can detach the board without close() being called, so the pointer alone
    // proves nothing; the reference held here keeps the node alive to be asked.
    return m_board && m_board->getParent() != nullptr;
}

void ParentalGate::open(Question question, std::function<void()> yes) {
    Scene* scene = Director::instance().getRunningScene();
    if (isOpen() || !scene)
        return;
    m_yes = std::move(yes);
    const std::string language = Director::instance().shownLanguage();

    // The dimmed screen takes every touch: the game underneath waits.
    ColorLayer* board = ColorLayer::create({0, 0, 0, kDimming}, design_size.width, design_size.height);
    addSprite(board, "gate_board.png", {kCentreX, kBoardY});
    addSprite(board, languageImage(question == Question::Quit ? "gate_quit_" : "gate_page_", language),
              {kCentreX, kQuestionY});
    // The line is emptied and rebuilt at each change, while the keys stay and only change opacity,
    // hence a node for each.
    m_line = Node::create();
    board->addChild(m_line);
    m_keys = Node::create();
    board->addChild(m_keys);
    for (int digit = 0; digit <= 9; ++digit) {
        addSprite(m_keys, "gate_key.png", keyPoint(digit));
        addSprite(m_keys, digitImage(digit), keyPoint(digit), 0.8f);
    }
    addSprite(m_keys, "gate_ok.png", okPoint());
    // Added to the board and not to m_keys, so it is not dimmed during a wait, when it still
    // works.
    addSprite(board, languageImage("gate_no_", language), noPoint());

    TouchListener listener;
    listener.swallow = true;
    listener.onBegan = [](const Touch&) { return true; };
    listener.onEnded = [this](const Touch& touch) { tapped(touch.getLocation()); };
    Director::instance().eventDispatcher().addTouchListener(board, std::move(listener));
    board->schedule([this](float dt) { tick(dt); }, kTick);
    scene->addChild(board, kBoardZ);
    m_board = board;
    if (m_waitLeft > 0) {
        showWait();
    } else {
        m_sum = makeSum(m_random);
        showSum();
    }
}

// m_waitLeft and m_wrong stay as they are: closing and reopening neither ends a wait nor wins back
// tries. m_line and m_keys point into the board, so they are cleared with it.
void ParentalGate::close() {
    if (m_board && m_board->getParent())
        m_board->removeFromParent();
    m_board = nullptr;
    m_line = m_keys = nullptr;
    m_yes = nullptr;
    m_typed.clear();
}

bool ParentalGate::key(int keyCode) {
    if (!isOpen())
        return false;
    if (keyCode >= kKeyDigit0 && keyCode <= kKeyDigit0 + 9) {
        typed(keyCode - kKeyDigit0);
        return true;
    }
    if (keyCode == kKeyEnter) {
        answered();
        return true;
    }
    return false;
}

Vec2 ParentalGate::keyPoint(int digit) {
    // 1 2 3 4 5 over 6 7 8 9 0, as on a phone's number row.
    const int index = digit == 0 ? 9 : digit - 1;
    // Digit 7 has index 6: column 6 % 5 - 2 = -1 in the second row, so it stands at (412, 250).
    // Digit 0 has index 9 and ends that row at (712, 250).
    return {kCentreX + kKeySpacing * float(index % 5 - 2), kKeysY[index / 5]};
}

Vec2 ParentalGate::okPoint() {
    return {kOkX, kBottomY};
}

Vec2 ParentalGate::noPoint() {
    return {kNoX, kBottomY};
}

void ParentalGate::tapped(Vec2 p) {
    for (int digit = 0; digit <= 9; ++digit)
        if (onKey(p, keyPoint(digit))) {
            typed(digit);
            return;
        }
    if (onKey(p, okPoint()))
        answered();
    else if (within(p, noPoint(), kNoSize))
        close();
}

void ParentalGate::typed(int digit) {
    if (m_waitLeft > 0)
        return;
    // A digit more than the answer has is a wrong answer at once, so that random tapping gains
    // nothing by going on.
    if (int(m_typed.size()) == kAnswerDigits) {
        wrong();
        return;
    }
    m_typed += char('0' + digit);
    showSum();
}

void ParentalGate::answered() {
    if (m_waitLeft > 0)
        return;
    // Compared as text, so an empty or short entry is a wrong answer too and counts towards the
    // wait.
    if (m_typed != std::to_string(m_sum.answer())) {
        wrong();
        return;
    }
    m_wrong = 0;
    // close() clears m_yes, so a copy is taken first. The callback runs last, when the board is
    // gone and open() can ask again.
    std::function<void()> yes = m_yes;
    close();
    if (yes)
        yes();
}

void ParentalGate::wrong() {
    m_typed.clear();
    if (++m_wrong >= kWrongBeforeWait) {
        // Starting the count afresh gives three new tries after the wait. No sum is made here;
        // tick() does that when the wait is over.
        m_wrong = 0;
        m_waitLeft = kWaitSeconds;
        showWait();
        return;
    }
    m_sum = makeSum(m_random);
    showSum();
}

void ParentalGate::showSum() {
    m_line->removeAllChildren();
    const std::string a = std::to_string(m_sum.a), b = std::to_string(m_sum.b);
    // For three and two digits this is 40 * 3 + 50 * 4 + 50 * 2 = 420, so the line runs from 302
    // to 722, centred on 512.
    const float width =
        kDigitStep * float(a.size() + b.size() - 2) + 4 * kSignStep + kSlotStep * float(kAnswerDigits - 1);
    float x = addNumber(m_line, a, kCentreX - width / 2, kSumY) + kSignStep;
    addSprite(m_line, "gate_plus.png", {x, kSumY});
    x = addNumber(m_line, b, x + kSignStep, kSumY) + kSignStep;
    addSprite(m_line, "gate_equals.png", {x, kSumY});
    x += kSignStep;
    for (std::size_t i = 0; i < kAnswerDigits; ++i, x += kSlotStep) {
        addSprite(m_line, "gate_slot.png", {x, kSumY - 40});
        if (i < m_typed.size())
            addSprite(m_line, digitImage(m_typed[i] - '0'), {x, kSumY});
    }
    for (Node* key : m_keys->getChildren())
        key->setOpacity(255);
}

void ParentalGate::showWait() {
    // Only the seconds left: no sum to work on, and keys that show they wait.
    m_line->removeAllChildren();
    // Rounded up, so the last fraction of a second still reads 1 and never 0.
    const std::string seconds = std::to_string(int(std::ceil(m_waitLeft)));
    addNumber(m_line, seconds, kCentreX - kDigitStep * float(seconds.size() - 1) / 2, kSumY);
    for (Node* key : m_keys->getChildren())
        key->setOpacity(kKeysWaiting);
}

void ParentalGate::tick(float dt) {
    if (m_waitLeft <= 0)
        return;
    // The line is redrawn only when the shown number changes: 29.4 and 29.1 both show 30, while
    // 28.9 shows 29.
    const int before = int(std::ceil(m_waitLeft));
    m_waitLeft = std::max(0.0f, m_waitLeft - dt);
    if (m_waitLeft <= 0) {
        m_sum = makeSum(m_random);
        showSum();
    } else if (int(std::ceil(m_waitLeft)) != before) {
        showWait();
    }
}

} // namespace desktop
