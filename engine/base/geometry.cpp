/*
 * Implements the out-of-line maths for points, rectangles and affine transforms. Transforms are
 * built by the static factories, chained with operator*, and applied to points; the rectangle
 * overload of apply maps its corners through the point overload. The functions share no state and
 * return new values.
 */
#include "engine/base/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// hypot avoids the overflow that squaring large components could cause.
float Vec2::length() const {
    return std::hypot(x, y);
}

bool Rect::containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

// Two boxes miss each other only if one ends strictly before the other begins on some axis.
bool Rect::intersectsRect(const Rect& o) const {
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

Rect fitInside(Size shape, Size outer) {
    if (shape.width <= 0 || shape.height <= 0 || outer.width <= 0 || outer.height <= 0)
        return {};
    // The smaller ratio keeps both sides within bounds: 100x50 in 200x200 gives min(2, 4) = 2, so
    // a 200x100 box at (0, 50).
    const float scale = std::min(outer.width / shape.width, outer.height / shape.height);
    const Size size{shape.width * scale, shape.height * scale};
    return {(outer.width - size.width) / 2, (outer.height - size.height) / 2, size.width, size.height};
}

Transform Transform::translation(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

Transform Transform::scaling(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}

Transform Transform::rotationClockwise(float degrees) {
    // Quarter turns are exact so that boxes of nodes turned by 90° have no fuzz.
    float turn = std::fmod(degrees, 360.f);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here, which lets negative
    // quarter turns reach the exact cases below.
    if (turn < 0)
        turn += 360.f;
    float cosA, sinA;
    if (turn == 0) {
        cosA = 1, sinA = 0;
    } else if (turn == 90) {
        cosA = 0, sinA = 1;
    } else if (turn == 180) {
        cosA = -1, sinA = 0;
    } else if (turn == 270) {
        cosA = 0, sinA = -1;
    } else {
        const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
        cosA = static_cast<float>(std::cos(radians));
        sinA = static_cast<float>(std::sin(radians));
    }
    // Clockwise with y up: (1, 0) turns towards (0, -1).
    return {cosA, -sinA, sinA, cosA, 0, 0};
}

// The linear parts multiply as 2x2 matrices; o's translation goes through this transform's linear
// part before tx and ty are added.
Transform Transform::operator*(const Transform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Vec2 Transform::apply(Vec2 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect Transform::apply(const Rect& r) const {
    const Vec2 corners[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                             apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Transform Transform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) {
        // A collapsed transform (scale 0) has no inverse; map everything onto
        // the point it collapses around rather than producing NaNs.
        return {0, 0, 0, 0, 0, 0};
    }
    const float invDet = 1.f / det;
    const float ia = d * invDet, ib = -b * invDet, ic = -c * invDet, id = a * invDet;
    // The translation is undone after the linear part, so it must itself pass through the inverted
    // matrix. With scale 2 and tx 10, x = 3 maps to 16; the inverse has scale 0.5 and tx -5,
    // giving 8 - 5 = 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

} // namespace engine
