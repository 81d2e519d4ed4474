#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

#include <functional>
#include <random>
#include <string>

namespace engine {
class Node;
}

namespace desktop {

/// Asks a grown-up before anything leaves the app: a board over the running scene with the question
/// in the shown language, a sum of a three-digit and a two-digit number, ten digit keys and a key
/// that says the answer is typed (also the keyboard's digits and Return). Only the right three
/// digits say yes: a child tapping at random gets there far less than once in a thousand tries,
/// since every digit of the answer varies. A wrong answer asks a new sum; after three wrong answers
/// in a row the keys wait kWaitSeconds, counting down, before they take another. "No", the back key
/// or a new scene close the board and nothing happens. A child needs no word on it: whatever a child
/// taps only closes it or asks again.
///
/// Its images: "gate_board.png", "gate_key.png", "gate_ok.png", "gate_slot.png", "gate_digit_0.png"
/// .. "gate_digit_9.png", "gate_plus.png", "gate_equals.png", and per language code
/// "gate_quit_CODE.png", "gate_page_CODE.png" and "gate_no_CODE.png" (English when the shown language
/// has none).
class ParentalGate {
public:
    enum class Question { Quit, OpenPage };
    /// a + b: a from 120 to 879, b from 12 to 98, so the answer has three digits and each varies.
    struct Sum {
        int a = 0, b = 0;
        int answer() const { return a + b; }
    };
    static Sum makeSum(std::mt19937& random);
    static constexpr int kAnswerDigits = 3;
    static constexpr int kWrongBeforeWait = 3;
    static constexpr float kWaitSeconds = 30;

    explicit ParentalGate(unsigned seed);
    ~ParentalGate();
    ParentalGate(const ParentalGate&) = delete;
    ParentalGate& operator=(const ParentalGate&) = delete;

    /// Shows the board on the running scene; `yes` runs once a grown-up answers right. While a
    /// board is open, another question is not asked.
    void open(Question question, std::function<void()> yes);
    /// Whether the board is showing (a new scene takes it away).
    bool isOpen() const;
    /// Takes the board away; nothing happens. A wait under way resumes when the board next opens.
    void close();
    /// A key from the keyboard while the board is open (engine::kKeyDigit0 + n, engine::kKeyEnter);
    /// true when it is one the board takes.
    bool key(int keyCode);

    /// While open: the sum asked, the seconds still to wait (0: none), and where the digit keys, the
    /// answer key and "No" are (design points).
    const Sum& sum() const { return m_sum; }
    float waitLeft() const { return m_waitLeft; }
    static engine::Vec2 keyPoint(int digit);
    static engine::Vec2 okPoint();
    static engine::Vec2 noPoint();

private:
    void tapped(engine::Vec2 point);
    void typed(int digit);
    void answered();
    void wrong();
    void showSum();
    void showWait();
    void tick(float dt);

    std::mt19937 m_random;
    Sum m_sum;
    std::string m_typed; ///< the digits typed so far
    int m_wrong = 0;     ///< wrong answers in a row
    float m_waitLeft = 0;
    engine::RefPtr<engine::Node> m_board;
    engine::Node* m_line = nullptr; ///< the sum and the typed digits, or the seconds to wait
    engine::Node* m_keys = nullptr; ///< the digit keys and the answer key
    std::function<void()> m_yes;
};

} // namespace desktop
