// Where the desktop window opens: the first window on screens of every common size, and a
// kept one on screens that have changed since.

#include "engine/platform/window_place.h"
#include "tests/engine/test_support.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;

// Reduces to 4 x 3, the step in which a first window's size grows.
constexpr engine::Size kDesign{1024, 768};

// Compares exactly, without a tolerance, so the frames under test must come out in whole numbers.
// The case's text is added to a failure because several cases share this helper.
void expectFrame(const Rect& got, const Rect& expected, const char* what) {
    EXPECT_EQ(got.origin.x, expected.origin.x) << what;
    EXPECT_EQ(got.origin.y, expected.origin.y) << what;
    EXPECT_EQ(got.size.width, expected.size.width) << what;
    EXPECT_EQ(got.size.height, expected.size.height) << what;
}

// With the 32 px panel, 90 % of 1366 x 736 is 1229.4 x 662.4. That holds 307 steps across but 220
// down, so the height decides: 880 x 660. Centring gives x = (1366 - 880) / 2 = 243 and y = 32 +
// (736 - 660) / 2 = 70, the area's own origin included.
struct FirstCase {
    const char* what;
    Rect usable;
    Rect expected;
};

class FirstWindowTest : public ::testing::TestWithParam<FirstCase> {};

// Whole steps of 4 x 3 within 90 % of the usable area, centred in it.
TEST_P(FirstWindowTest, is_the_game_s_shape_within_nine_tenths_of_the_usable_area) {
    const FirstCase& c = GetParam();
    expectFrame(engine::firstWindowFrame(c.usable, kDesign), c.expected, c.what);
}

// The lambda turns the case's text into the test's name, and GoogleTest needs those names to be
// unique within the suite, so give a new case its own text.
INSTANTIATE_TEST_SUITE_P(
    Screens, FirstWindowTest,
    ::testing::Values(
        FirstCase{"1024 x 600 netbook", {0, 0, 1024, 600}, {152, 30, 720, 540}},
        FirstCase{"1366 x 768 laptop", {0, 0, 1366, 768}, {223, 39, 920, 690}},
        FirstCase{"1366 x 768 laptop, 32 px panel at the top", {0, 32, 1366, 736}, {243, 70, 880, 660}},
        FirstCase{"1920 x 1080", {0, 0, 1920, 1080}, {312, 54, 1296, 972}},
        FirstCase{"3840 x 2160", {0, 0, 3840, 2160}, {624, 108, 2592, 1944}},
        // 2560 x 1600 pixels at a scale of 1.5, in the desktop's points, less a 27-point panel.
        FirstCase{"odd scale, 1706 x 1066 points", {0, 27, 1706, 1039}, {231, 80, 1244, 933}},
        FirstCase{"a portrait screen, 768 x 1024", {0, 0, 768, 1024}, {40, 254, 688, 516}},
        FirstCase{"the second screen, right of the first", {1920, 0, 1280, 1024}, {1984, 80, 1152, 864}},
        FirstCase{"a tiny 320 x 240 screen", {0, 0, 320, 240}, {16, 12, 288, 216}},
        FirstCase{"smaller than one step: one step", {0, 0, 3, 3}, {-1, 0, 4, 3}}),
    [](const auto& test) { return engine::test::caseName(test.param.what); });

// The window across both screens spans x 1700 to 2500: 220 px lie on the first and 580 on the
// second, so it moves to x = 1920. The 2000 x 500 window is cut to 90 % of 1024, 921 wide, and 921
// / 4 = 230 high. A window that still fits keeps its size and moves just far enough: 768 - 600 =
// 168.
struct FitCase {
    const char* what;
    Rect kept;
    std::vector<Rect> screens;
    Rect expected;
};

class RememberedWindowTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(RememberedWindowTest, goes_back_on_today_s_screens) {
    const FitCase& c = GetParam();
    expectFrame(engine::fitWindowFrame(c.kept, c.screens), c.expected, c.what);
}

// The screens touch at x = 1920 and differ in height, so a frame's x alone tells which one it lies
// on.
const std::vector<Rect> kTwoScreens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

INSTANTIATE_TEST_SUITE_P(
    Screens, RememberedWindowTest,
    ::testing::Values(
        FitCase{"still fits: where it was", {100, 80, 1200, 700}, kTwoScreens, {100, 80, 1200, 700}},
        FitCase{"on the second screen", {2000, 100, 1000, 750}, kTwoScreens, {2000, 100, 1000, 750}},
        FitCase{"across both: on the one with most of it",
                {1700, 100, 800, 600},
                kTwoScreens,
                {1920, 100, 800, 600}},
        FitCase{"too big for today's screen: a first window's size, its shape kept",
                {0, 0, 1600, 1200},
                {{0, 0, 1024, 600}},
                {152, 30, 720, 540}},
        FitCase{"wider than today's screen, its own shape kept",
                {0, 0, 2000, 500},
                {{0, 0, 1024, 600}},
                {51, 185, 921, 230}},
        FitCase{
            "half off the bottom: moved up", {100, 500, 800, 600}, {{0, 0, 1366, 768}}, {100, 168, 800, 600}},
        FitCase{"on a screen since unplugged: the middle of the primary",
                {2000, 100, 1000, 750},
                {{0, 0, 1920, 1080}},
                {460, 165, 1000, 750}},
        FitCase{"no screens known: as it was", {5, 6, 700, 500}, {}, {5, 6, 700, 500}}),
    [](const auto& test) { return engine::test::caseName(test.param.what); });

} // namespace
