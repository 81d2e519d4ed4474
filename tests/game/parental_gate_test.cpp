// The grown-ups' question the desktop host asks before the game is left: the settings panel's Rate,
// Share and More buttons, the main screen's exit dialog and the window's close button. The game asks
// the host as always; only the host's answer waits for a grown-up.

#include "app/parental_gate.h"
#include "engine/input/event_dispatcher.h"
#include "harness.h"
#include "menus/Baby_setting_panel.h"
#include "shell/game_state.h"

#include <SDL.h>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using desktop::ParentalGate;

constexpr const char* page = "https://example.org/pizza-kitchen";
constexpr float fan_done = 1.4f;

class ParentalGateTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        desktop.gateWhenHeadless = true;
        desktop.gateSeed = 11;
        desktop.host.pageUrl = page;
    }
    void start() {
        opened.clear();
        launch();
        frames(1);
        host()->setPageOpener([this](const std::string& url) { opened.push_back(url); });
    }
    /// The settings panel's button at x (200 rate, 400 more games, 500 share); the back key for 0.
    void leave_by(float x) {
        if (x == 0) {
            back();
            return;
        }
        tap(100, 100);
        wait(fan_done);
        tap(x, 100);
    }
    ParentalGate& gate() { return *GameHarness::gate(); }
    /// Taps the digits of the right sum, or of a wrong one, and the answer key.
    void answer(bool right) {
        for (char digit : std::to_string(gate().sum().answer() + (right ? 0 : 1))) {
            const engine::Vec2 key = ParentalGate::keyPoint(digit - '0');
            tap(key.x, key.y);
        }
        tap(ParentalGate::okPoint().x, ParentalGate::okPoint().y);
    }
    /// Types the right sum on the keyboard, then Return.
    void type_answer() {
        for (char digit : std::to_string(gate().sum().answer()))
            runner().pressKey(engine::kKeyDigit0 + (digit - '0'));
        runner().pressKey(engine::kKeyEnter);
    }
    bool gate_shows(const std::string& question) const {
        return has_sprite("gate_board.png") && has_sprite(question) && sprite(question).visible;
    }

    std::vector<std::string> opened;
};

struct WayOut {
    const char* what;
    float button_x; ///< 0: the back key on the main screen (the exit dialog)
    const char* question;
};

const WayOut ways_out[] = {
    {"rate", 200, "gate_page_en.png"},
    {"more games", 400, "gate_page_en.png"},
    {"share", 500, "gate_page_en.png"},
    {"exit dialog", 0, "gate_quit_en.png"},
};

TEST_F(ParentalGateTest, every_way_out_asks_first_and_a_wrong_answer_asks_again) {
    for (const WayOut& w : ways_out) {
        SCOPED_TRACE(w.what);
        start();
        leave_by(w.button_x);
        ASSERT_TRUE(gate().isOpen());
        EXPECT_TRUE(gate_shows(w.question));
        EXPECT_TRUE(opened.empty());
        EXPECT_FALSE(runner().ended());

        const ParentalGate::Sum before = gate().sum();
        answer(false);
        ASSERT_TRUE(gate().isOpen());
        EXPECT_TRUE(before.a != gate().sum().a || before.b != gate().sum().b) << "a new sum";
        back();
        EXPECT_FALSE(has_sprite("gate_board.png"));
        wait(1);
        EXPECT_TRUE(opened.empty());
        EXPECT_FALSE(runner().ended());
        EXPECT_EQ(scene(), "MainScreen");
    }
}

TEST_F(ParentalGateTest, the_right_sum_opens_the_page_or_ends_the_game) {
    for (const WayOut& w : ways_out) {
        SCOPED_TRACE(w.what);
        start();
        leave_by(w.button_x);
        ASSERT_TRUE(gate().isOpen());
        answer(true);
        EXPECT_FALSE(gate().isOpen());
        const bool quits = w.button_x == 0;
        EXPECT_EQ(runner().ended(), quits);
        EXPECT_EQ(opened, quits ? std::vector<std::string>{} : std::vector<std::string>{page});
    }
}

TEST_F(ParentalGateTest, no_and_the_back_key_close_it_and_the_game_waits_underneath) {
    start();
    leave_by(200);
    ASSERT_TRUE(gate().isOpen());
    // The settings button lies under the board's dimming: the panel does not fold.
    clear_records();
    tap(100, 100);
    wait(fan_done);
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(gate().isOpen());

    // One digit waits for the others; "No" then closes it.
    const std::size_t ones = sprites("gate_digit_1.png").size();
    const engine::Vec2 key = ParentalGate::keyPoint(1);
    tap(key.x, key.y);
    EXPECT_TRUE(gate().isOpen());
    EXPECT_EQ(sprites("gate_digit_1.png").size(), ones + 1) << "the digit shows in the answer";
    tap(ParentalGate::noPoint().x, ParentalGate::noPoint().y);
    EXPECT_FALSE(gate().isOpen());

    leave_by(0);
    ASSERT_TRUE(gate().isOpen());
    clear_records();
    back();
    EXPECT_FALSE(gate().isOpen());
    // The back key closed the question; the game never heard it (no second exit dialog).
    const std::vector<std::string> calls = host_calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "extiDialog"), 0);
    EXPECT_FALSE(runner().ended());
    EXPECT_TRUE(opened.empty());
}

TEST_F(ParentalGateTest, the_window_close_button_asks_the_same_question_as_the_exit_dialog) {
    start();
    host()->requestQuit();
    ASSERT_TRUE(gate().isOpen());
    EXPECT_TRUE(gate_shows("gate_quit_en.png"));
    answer(true);
    EXPECT_TRUE(runner().ended());
}

TEST_F(ParentalGateTest, headless_without_the_gate_answers_no_at_once) {
    desktop.gateWhenHeadless = false;
    start();
    EXPECT_EQ(GameHarness::gate(), nullptr);
    for (const WayOut& w : ways_out) {
        SCOPED_TRACE(w.what);
        leave_by(w.button_x);
        EXPECT_FALSE(has_sprite("gate_board.png"));
        wait(1.5);
    }
    host()->requestQuit();
    EXPECT_FALSE(runner().ended());
    EXPECT_TRUE(opened.empty());
}

// No digit of the answer can be guessed: over many sums each place takes many values.
TEST_F(ParentalGateTest, every_answer_takes_three_digits_and_each_digit_varies) {
    std::mt19937 random(5);
    std::set<char> seen[ParentalGate::kAnswerDigits];
    for (int i = 0; i < 2000; ++i) {
        const ParentalGate::Sum s = ParentalGate::makeSum(random);
        const std::string answer = std::to_string(s.answer());
        ASSERT_EQ(answer.size(), std::size_t(ParentalGate::kAnswerDigits)) << s.a << " + " << s.b;
        EXPECT_GE(std::to_string(s.a).size(), 3u);
        EXPECT_EQ(std::to_string(s.b).size(), 2u);
        for (std::size_t place = 0; place < ParentalGate::kAnswerDigits; ++place)
            seen[place].insert(answer[place]);
    }
    EXPECT_GE(seen[0].size(), 8u) << "the first digit";
    EXPECT_EQ(seen[1].size(), 10u);
    EXPECT_EQ(seen[2].size(), 10u);
}

TEST_F(ParentalGateTest, the_keyboards_digits_and_return_answer_and_other_keys_reach_nobody) {
    start();
    leave_by(0);
    ASSERT_TRUE(gate().isOpen());
    runner().pressKey(engine::kKeyEnter); // nothing typed: a wrong answer, the board stays
    ASSERT_TRUE(gate().isOpen());
    type_answer();
    EXPECT_FALSE(gate().isOpen());
    EXPECT_TRUE(runner().ended());
}

TEST_F(ParentalGateTest, a_digit_beyond_the_answers_three_is_a_wrong_answer) {
    start();
    leave_by(200);
    const ParentalGate::Sum before = gate().sum();
    for (char digit : std::to_string(before.answer()) + "0")
        tap(ParentalGate::keyPoint(digit - '0').x, ParentalGate::keyPoint(digit - '0').y);
    tap(ParentalGate::okPoint().x, ParentalGate::okPoint().y);
    EXPECT_TRUE(gate().isOpen()) << "four digits and the answer key: two wrong answers";
    EXPECT_TRUE(opened.empty());
}

// After three wrong answers the keys wait, counting down the seconds, then ask a new sum; closing
// the board does not end the wait.
TEST_F(ParentalGateTest, three_wrong_answers_make_the_keys_wait_with_a_countdown) {
    start();
    leave_by(200);
    for (int i = 0; i < ParentalGate::kWrongBeforeWait; ++i)
        answer(false);
    ASSERT_TRUE(gate().isOpen());
    EXPECT_GT(gate().waitLeft(), ParentalGate::kWaitSeconds - 1);
    EXPECT_FALSE(has_sprite("gate_plus.png")) << "no sum while the keys wait";
    EXPECT_EQ(sprites("gate_digit_3.png").size(), 2u) << "30 shows: the key's 3 and the countdown's";
    EXPECT_LT(sprites("gate_key.png").front().opacity, 255) << "the keys show that they wait";

    // Even the right answer is not taken while they wait.
    const ParentalGate::Sum waiting = gate().sum();
    for (char digit : std::to_string(waiting.answer()))
        runner().pressKey(engine::kKeyDigit0 + (digit - '0'));
    runner().pressKey(engine::kKeyEnter);
    EXPECT_TRUE(gate().isOpen());
    EXPECT_TRUE(opened.empty());

    wait(10);
    EXPECT_EQ(sprites("gate_digit_2.png").size(), 2u) << "20 seconds left";
    back();
    wait(60); // closed, the wait stands still
    host()->requestQuit();
    ASSERT_TRUE(gate().isOpen());
    EXPECT_FALSE(has_sprite("gate_plus.png"));
    EXPECT_GT(gate().waitLeft(), 18);
    wait(ParentalGate::kWaitSeconds);
    EXPECT_EQ(gate().waitLeft(), 0);
    EXPECT_TRUE(has_sprite("gate_plus.png"));
    EXPECT_EQ(sprites("gate_key.png").front().opacity, 255);
    answer(true);
    EXPECT_TRUE(runner().ended());
}

// A child tapping at random, and only on the board's keys and "No" (a monkey that never misses):
// far fewer than one board in a thousand says yes. A try ends when the board closes or its keys
// start to wait; each try is a new board on its own seed.
TEST_F(ParentalGateTest, random_tapping_passes_fewer_than_once_in_a_thousand_tries) {
    start();
    std::vector<engine::Vec2> targets{ParentalGate::okPoint(), ParentalGate::noPoint()};
    for (int digit = 0; digit <= 9; ++digit)
        targets.push_back(ParentalGate::keyPoint(digit));
    std::mt19937 random(2024);
    std::uniform_int_distribution<std::size_t> pick(0, targets.size() - 1);
    constexpr int tries = 10000;
    int passed = 0, taps = 0;
    for (int t = 0; t < tries; ++t) {
        ParentalGate board(unsigned(t) + 1);
        board.open(ParentalGate::Question::OpenPage, [&passed] { ++passed; });
        ASSERT_TRUE(board.isOpen());
        while (board.isOpen() && board.waitLeft() == 0) {
            // Straight to the board, without a frame for each tap, so that many boards fit in a test.
            const engine::Vec2 p = targets[pick(random)];
            down(p.x, p.y);
            up(p.x, p.y);
            ++taps;
        }
    }
    RecordProperty("passed", passed);
    RecordProperty("taps", taps);
    EXPECT_LT(passed, tries / 1000) << passed << " of " << tries << " tries passed, in " << taps << " taps";
}

// The question follows the game's language as the title does: the language chosen in the game,
// else the device's, else English; in every script the game has.
struct LanguageCase {
    int saved;          ///< "set_language"; 0: none chosen
    const char* device; ///< the device language
    const char* code;   ///< the images shown
};

class GateLanguageTest : public ParentalGateTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(GateLanguageTest, the_question_is_in_the_games_language) {
    const LanguageCase& c = GetParam();
    if (c.saved)
        preset_key("set_language", c.saved);
    options.deviceLanguage = c.device;
    start();
    leave_by(0);
    ASSERT_TRUE(gate().isOpen());
    const std::string code = c.code;
    EXPECT_TRUE(gate_shows("gate_quit_" + code + ".png"));
    EXPECT_TRUE(has_sprite("gate_no_" + code + ".png"));
    // Every piece was found; the asset generator fails the build on a missing glyph or a fallback font.
    for (const std::string& line : log_lines())
        EXPECT_EQ(line.find("missing image"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Languages, GateLanguageTest,
                         ::testing::Values(LanguageCase{1, "en", "ar"},  // chosen: Arabic, right to left
                                           LanguageCase{0, "ja", "ja"},  // the device's: Japanese
                                           LanguageCase{0, "zh", "zh"},  // Chinese
                                           LanguageCase{7, "ja", "it"},  // chosen wins over the device
                                           LanguageCase{0, "hi", "en"},  // no title in Hindi for a device
                                           LanguageCase{6, "en", "hi"},  // chosen Hindi: Devanagari
                                           LanguageCase{0, "sv", "en"}), // a language the game lacks
                         [](const auto& test) {
                             return std::string(test.param.code) + "_" + test.param.device;
                         });

} // namespace
