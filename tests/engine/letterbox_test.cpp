// A window point to the view's pixels: the letterbox of a 1024 x 768 frame in windows of other shapes.

#include "engine/platform/letterbox.h"
#include "tests/engine/test_support.h"

#include <gtest/gtest.h>

namespace {

using engine::Size;
using engine::Vec2;
using engine::windowToView;

constexpr Size kFrame{1024, 768};

struct Case {
    const char* what;
    Size window;
    Vec2 point;
    bool clamp;
    std::optional<Vec2> expected;
};

class LetterboxTest : public ::testing::TestWithParam<Case> {};

TEST_P(LetterboxTest, maps_the_picture_and_drops_or_clamps_the_bars) {
    const Case& c = GetParam();
    const std::optional<Vec2> got = windowToView(c.point, c.window, kFrame, false, c.clamp);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
    if (got) {
        EXPECT_NEAR(got->x, c.expected->x, 1e-3) << c.what;
        EXPECT_NEAR(got->y, c.expected->y, 1e-3) << c.what;
    }
}

// 1600 x 900: the picture is 1200 x 900 between bars of 200 at the sides.
// 800 x 1000 (a phone held upright): 800 x 600 between bars of 200 at the top and bottom.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxTest,
    ::testing::Values(Case{"wide, centre", {1600, 900}, {800, 450}, false, Vec2{512, 384}},
                      Case{"wide, left bar", {1600, 900}, {100, 450}, false, std::nullopt},
                      Case{
                          "wide, left bar, clamped to the edge", {1600, 900}, {100, 450}, true, Vec2{0, 384}},
                      Case{"wide, bottom-right corner", {1600, 900}, {1400, 900}, false, Vec2{1024, 768}},
                      Case{"tall, top bar", {800, 1000}, {400, 100}, false, std::nullopt},
                      Case{"tall, top bar, clamped", {800, 1000}, {400, 100}, true, Vec2{512, 0}},
                      Case{"tall, centre", {800, 1000}, {400, 500}, false, Vec2{512, 384}},
                      Case{"same shape, twice the size", {2048, 1536}, {1024, 768}, false, Vec2{512, 384}},
                      Case{"no window yet", {0, 0}, {10, 10}, false, std::nullopt}),
    [](const auto& test) { return engine::test::caseName(test.param.what); });

TEST(LetterboxStretchTest, stretched_the_window_point_is_the_view_point) {
    const std::optional<Vec2> got = windowToView({1500, 20}, {1600, 900}, {1600, 900}, true, false);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, (Vec2{1500, 20}));
}

} // namespace
