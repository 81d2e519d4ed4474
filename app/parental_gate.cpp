#include "app/parental_gate.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <string>

namespace desktop {

using namespace engine;

namespace {

// Above everything a scene draws.
constexpr int kBoardZ = 1 << 30;
constexpr float kCentreX = 512;
// The board (680 x 560, centred on the screen) from top to bottom: the question, the sum, two rows
// of five keys, "No".
constexpr float kBoardY = 384, kQuestionY = 545, kSumY = 435, kKeysY[2] = {340, 250}, kNoY = 160;
constexpr float kKeySpacing = 100, kKeyHalf = 44, kDigitWidth = 44;
constexpr float kSlotX[2] = {kCentreX + 130, kCentreX + 180};
constexpr Size kNoSize{200, 76};
constexpr uint8_t kDimming = 150;
constexpr int kTagTyped = 7;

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

bool within(Vec2 p, Vec2 centre, Size size) {
    return p.x >= centre.x - size.width / 2 && p.x <= centre.x + size.width / 2 &&
           p.y >= centre.y - size.height / 2 && p.y <= centre.y + size.height / 2;
}

} // namespace

ParentalGate::Sum ParentalGate::makeSum(std::mt19937& random) {
    std::uniform_int_distribution<int> number(5, 9);
    Sum s;
    s.a = number(random);
    s.b = number(random);
    return s;
}

ParentalGate::ParentalGate(unsigned seed) : m_random(seed) {}

ParentalGate::~ParentalGate() {
    close();
}

bool ParentalGate::isOpen() const {
    return m_board && m_board->getParent() != nullptr;
}

void ParentalGate::open(Question question, std::function<void()> yes) {
    Scene* scene = Director::instance().getRunningScene();
    if (isOpen() || !scene)
        return;
    m_yes = std::move(yes);
    m_sum = makeSum(m_random);
    m_typed.clear();
    const std::string language = Director::instance().shownLanguage();

    // The dimmed screen takes every touch: the game underneath waits.
    ColorLayer* board = ColorLayer::create({0, 0, 0, kDimming}, 1024, 768);
    addSprite(board, "gate_board.png", {kCentreX, kBoardY});
    addSprite(board, languageImage(question == Question::Quit ? "gate_quit_" : "gate_page_", language),
              {kCentreX, kQuestionY});
    // a + b = _ _, the digits as plain images so that every language reads them.
    addSprite(board, digitImage(m_sum.a), {kCentreX - 170, kSumY});
    addSprite(board, "gate_plus.png", {kCentreX - 110, kSumY});
    addSprite(board, digitImage(m_sum.b), {kCentreX - 50, kSumY});
    addSprite(board, "gate_equals.png", {kCentreX + 20, kSumY});
    for (float x : kSlotX)
        addSprite(board, "gate_slot.png", {x, kSumY - 40});
    for (int digit = 0; digit <= 9; ++digit) {
        addSprite(board, "gate_key.png", keyPoint(digit));
        addSprite(board, digitImage(digit), keyPoint(digit), 0.8f);
    }
    addSprite(board, languageImage("gate_no_", language), noPoint());

    TouchListener listener;
    listener.swallow = true;
    listener.onBegan = [](const Touch&) { return true; };
    listener.onEnded = [this](const Touch& touch) { tapped(touch.getLocation()); };
    Director::instance().eventDispatcher().addTouchListener(board, std::move(listener));
    scene->addChild(board, kBoardZ);
    m_board = board;
}

void ParentalGate::close() {
    if (m_board && m_board->getParent())
        m_board->removeFromParent();
    m_board = nullptr;
    m_yes = nullptr;
}

Vec2 ParentalGate::keyPoint(int digit) {
    // 1 2 3 4 5 over 6 7 8 9 0, as on a phone's number row.
    const int index = digit == 0 ? 9 : digit - 1;
    return {kCentreX + kKeySpacing * float(index % 5 - 2), kKeysY[index / 5]};
}

Vec2 ParentalGate::noPoint() {
    return {kCentreX, kNoY};
}

void ParentalGate::tapped(Vec2 p) {
    for (int digit = 0; digit <= 9; ++digit)
        if (within(p, keyPoint(digit), {2 * kKeyHalf, 2 * kKeyHalf})) {
            typed(digit);
            return;
        }
    if (within(p, noPoint(), kNoSize))
        close();
}

void ParentalGate::typed(int digit) {
    m_typed += char('0' + digit);
    Sprite* shown = addSprite(m_board.get(), digitImage(digit), {kSlotX[m_typed.size() - 1], kSumY});
    shown->setTag(kTagTyped);
    if (m_typed.size() < 2)
        return;
    // Right or wrong, the board goes; only the right sum says yes.
    std::function<void()> yes = m_typed == std::to_string(m_sum.a + m_sum.b) ? m_yes : nullptr;
    close();
    if (yes)
        yes();
}

} // namespace desktop
