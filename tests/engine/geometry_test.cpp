/*
 * Checks rectangles, vectors and 2D transforms against values worked out by hand. Together the
 * transform cases fix the conventions that callers rely on: y points up, positive angles turn
 * clockwise, and in a product the right operand acts first. Rotated points are compared within a
 * tolerance, because sines and cosines are rounded.
 */
#include "engine/base/geometry.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

// The far edges are 10 + 100 = 110 and 20 + 50 = 70, so (110, 70) is the last corner still inside;
// the failing points each miss one edge by 0.1.
TEST(RectTest, ContainsPointCountsEdgesAsInside) {
    const Rect r{10, 20, 100, 50};
    struct Case {
        Vec2 p;
        bool inside;
    } const cases[] = {
        {{10, 20}, true},    {{110, 70}, true},     {{60, 45}, true},     {{110, 20}, true},
        {{9.9f, 45}, false}, {{110.1f, 45}, false}, {{60, 19.9f}, false}, {{60, 70.1f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(RectTest, ZeroSizeRectContainsOnlyItsPoint) {
    const Rect r{5, 5, 0, 0};
    EXPECT_TRUE(r.containsPoint({5, 5}));
    EXPECT_FALSE(r.containsPoint({5.01f, 5}));
}

TEST(RectTest, IntersectsCountsTouchingEdges) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.intersectsRect({5, 5, 10, 10}));
    EXPECT_TRUE(r.intersectsRect({10, 0, 5, 5}));    // shares the right edge
    EXPECT_TRUE(r.intersectsRect({2, 2, 1, 1}));     // inside
    EXPECT_TRUE(r.intersectsRect({-5, -5, 30, 30})); // around
    EXPECT_FALSE(r.intersectsRect({10.5f, 0, 5, 5}));
    // Its top edge is at -6 + 5 = -1, one unit short of r's lower edge at 0.
    EXPECT_FALSE(r.intersectsRect({0, -6, 5, 5}));
}

TEST(Vec2Test, ArithmeticAndLength) {
    EXPECT_EQ(Vec2(1, 2) + Vec2(3, 4), Vec2(4, 6));
    EXPECT_EQ(Vec2(1, 2) - Vec2(3, 5), Vec2(-2, -3));
    EXPECT_EQ(Vec2(1, 2) * 3, Vec2(3, 6));
    EXPECT_FLOAT_EQ(Vec2(3, 4).length(), 5);
}

TEST(TransformTest, ClockwiseRotationTurnsXAxisDown) {
    // y points up, so a clockwise quarter turn takes +x to -y and +y to +x.
    expectNear(Transform::rotationClockwise(90).apply({1, 0}), {0, -1});
    expectNear(Transform::rotationClockwise(90).apply({0, 1}), {1, 0});
    expectNear(Transform::rotationClockwise(-90).apply({1, 0}), {0, 1});
    expectNear(Transform::rotationClockwise(180).apply({2, 3}), {-2, -3});
    // 450 is a full turn plus 90, so it must give the same result as the quarter turn.
    expectNear(Transform::rotationClockwise(450).apply({1, 0}), {0, -1});
    const float h = std::sqrt(0.5f);
    expectNear(Transform::rotationClockwise(45).apply({1, 0}), {h, -h});
}

TEST(TransformTest, ProductAppliesRightOperandFirst) {
    const Transform t = Transform::translation(10, 0) * Transform::scaling(2, 3);
    // Scaling first gives (2, 3), then the shift gives (12, 3). In the other order below, the
    // shift gives (11, 1) and scaling then doubles the shift too: (22, 3).
    expectNear(t.apply({1, 1}), {12, 3});
    const Transform u = Transform::scaling(2, 3) * Transform::translation(10, 0);
    expectNear(u.apply({1, 1}), {22, 3});
}

TEST(TransformTest, InverseUndoesTheTransform) {
    const Transform t = Transform::translation(30, -7) * Transform::rotationClockwise(33) *
                        Transform::scaling(2, 0.5f) * Transform::translation(-4, 9);
    const Transform inv = t.inverse();
    for (Vec2 p : {Vec2{0, 0}, Vec2{12, -5}, Vec2{-100, 250}}) {
        // The tolerance is looser here, since float rounding grows with coordinates as large as
        // 250 and adds up over two transforms.
        expectNear(inv.apply(t.apply(p)), p, 1e-3f);
        expectNear(t.apply(inv.apply(p)), p, 1e-3f);
    }
}

TEST(TransformTest, InverseOfCollapsedTransformIsFinite) {
    // Scaling by zero maps the whole plane to one point, so no true inverse exists. Only finite
    // results are required, not a particular value.
    const Transform inv = Transform::scaling(0, 0).inverse();
    const Vec2 p = inv.apply({5, 5});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(TransformTest, RectGoesToAxisAlignedBoxAroundCorners) {
    const Rect r = Transform::rotationClockwise(45).apply(Rect{-1, -1, 2, 2});
    // The square's corners lie sqrt(2) from the origin, and an eighth of a turn puts them on the
    // axes.
    const float h = std::sqrt(2.f);
    EXPECT_NEAR(r.minX(), -h, 1e-5f);
    EXPECT_NEAR(r.maxX(), h, 1e-5f);
    EXPECT_NEAR(r.minY(), -h, 1e-5f);
    EXPECT_NEAR(r.maxY(), h, 1e-5f);

    // The corner (4, 2) goes to (2, -4), so the box spans x 0..2 and y -4..0, and width and height
    // change places.
    EXPECT_EQ(Transform::rotationClockwise(90).apply(Rect{0, 0, 4, 2}), Rect(0, -4, 2, 4));
    // Mirroring turns x 1..3 into -3..-1; the corners must be sorted again to keep the width
    // positive.
    EXPECT_EQ(Transform::scaling(-1, 1).apply(Rect{1, 0, 2, 2}), Rect(-3, 0, 2, 2));
}
