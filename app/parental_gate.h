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
/// in the shown language, a sum of two numbers whose answer has two digits, and ten digit keys. Only
/// the right two digits say yes (a child tapping at random gets there once in a hundred tries); a
/// wrong answer, "No", the back key or a new scene closes the board and nothing happens. A child needs
/// no word on it: whatever a child taps only closes it.
///
/// Its images: "gate_board.png", "gate_key.png", "gate_slot.png", "gate_digit_0.png" ..
/// "gate_digit_9.png", "gate_plus.png", "gate_equals.png", and per language code
/// "gate_quit_CODE.png", "gate_page_CODE.png" and "gate_no_CODE.png" (English when the shown language
/// has none).
class ParentalGate {
public:
    enum class Question { Quit, OpenPage };
    /// a + b, from 10 to 18.
    struct Sum {
        int a = 0, b = 0;
    };
    /// Two numbers from 5 to 9: the answer always takes two digits.
    static Sum makeSum(std::mt19937& random);

    explicit ParentalGate(unsigned seed);
    ~ParentalGate();
    ParentalGate(const ParentalGate&) = delete;
    ParentalGate& operator=(const ParentalGate&) = delete;

    /// Shows the board on the running scene; `yes` runs once a grown-up answers right. While a
    /// board is open, another question is not asked.
    void open(Question question, std::function<void()> yes);
    /// Whether the board is showing (a new scene takes it away).
    bool isOpen() const;
    /// Takes the board away; nothing happens.
    void close();

    /// While open: the sum asked, and where the digit keys and "No" are (design points).
    const Sum& sum() const { return m_sum; }
    static engine::Vec2 keyPoint(int digit);
    static engine::Vec2 noPoint();

private:
    void tapped(engine::Vec2 point);
    void typed(int digit);

    std::mt19937 m_random;
    Sum m_sum;
    std::string m_typed; ///< the digits tapped so far
    engine::RefPtr<engine::Node> m_board;
    std::function<void()> m_yes;
};

} // namespace desktop
