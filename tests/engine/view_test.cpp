/*
 * Checks how View maps a point between frame coordinates, where y runs down, and design
 * coordinates, where y runs up. A table of frame sizes and matching points drives the exact-fit
 * test in both directions. The other tests cover a view without a design size, a frame resized
 * after the design size was set, and a director that is handed a view and converts through it.
 */
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// viewPoint and designPoint are the same spot in the two spaces. In the tall 1024 x 1536 frame y
// is scaled by 2, so view (200, 100) becomes x = 200 and y = 768 - 100 / 2 = 718.
struct FitCase {
    Size frame;
    Vec2 viewPoint;
    Vec2 designPoint;
};

// The design resolution is 1024 × 768 in every case; x and y stretch independently.
constexpr FitCase kFitCases[] = {
    // A wide frame: twice as wide, same height.
    {{2048, 768}, {0, 0}, {0, 768}},
    {{2048, 768}, {2048, 768}, {1024, 0}},
    {{2048, 768}, {1024, 384}, {512, 384}},
    {{2048, 768}, {200, 100}, {100, 668}},
    // A tall frame: same width, twice as high.
    {{1024, 1536}, {0, 0}, {0, 768}},
    {{1024, 1536}, {1024, 1536}, {1024, 0}},
    {{1024, 1536}, {512, 768}, {512, 384}},
    {{1024, 1536}, {200, 100}, {200, 718}},
};

TEST(ViewTest, ExactFitScalesXAndYIndependently) {
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height << " at " << c.viewPoint.x
                                        << "," << c.viewPoint.y);
        View view("test", c.frame);
        view.setDesignResolutionSize(1024, 768, ScalePolicy::ExactFit);
        EXPECT_EQ(view.designSize(), (Size{1024, 768}));
        EXPECT_FLOAT_EQ(view.scaleX(), c.frame.width / 1024);
        EXPECT_FLOAT_EQ(view.scaleY(), c.frame.height / 768);
        const Vec2 design = view.viewToDesign(c.viewPoint);
        EXPECT_FLOAT_EQ(design.x, c.designPoint.x);
        EXPECT_FLOAT_EQ(design.y, c.designPoint.y);
        const Vec2 back = view.designToView(c.designPoint);
        EXPECT_FLOAT_EQ(back.x, c.viewPoint.x);
        EXPECT_FLOAT_EQ(back.y, c.viewPoint.y);
    }
}

TEST(ViewTest, WithoutDesignSizeOnlyYFlips) {
    View view("test", {800, 600});
    EXPECT_EQ(view.designSize(), (Size{800, 600}));
    EXPECT_EQ(view.viewToDesign({10, 20}), (Vec2{10, 580}));
    // A zero width rejects the whole call: the valid height of 768 is not taken over either.
    view.setDesignResolutionSize(0, 768, ScalePolicy::ExactFit); // refused
    EXPECT_EQ(view.designSize(), (Size{800, 600}));
}

TEST(ViewTest, FrameResizeKeepsTheDesignSpace) {
    View view("test", {1024, 768});
    view.setDesignResolutionSize(1024, 768, ScalePolicy::ExactFit);
    view.setFrameSize({2048, 768});
    // The scale has to follow the new frame: 2048 / 2 = 1024, where the earlier scale of 1 would
    // give 2048.
    EXPECT_EQ(view.viewToDesign({2048, 0}), (Vec2{1024, 768}));
}

class DirectorViewTest : public test::EngineTest {};

TEST_F(DirectorViewTest, ConvertToGLGoesThroughTheView) {
    auto view = std::make_unique<View>("wide", Size{2048, 768});
    view->setDesignResolutionSize(1024, 768, ScalePolicy::ExactFit);
    director().setOpenGLView(std::move(view));
    EXPECT_EQ(director().convertToGL({200, 100}), (Vec2{100, 668}));
    EXPECT_EQ(director().getWinSize(), (Size{1024, 768}));
}

} // namespace
} // namespace engine
