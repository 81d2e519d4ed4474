#pragma once

#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }

    /// Edges count as inside.
    bool containsPoint(Vec2 p) const;
    /// Touching edges count as intersecting.
    bool intersectsRect(const Rect& o) const;
    constexpr bool operator==(const Rect&) const = default;
};

/// The largest rectangle of `shape`'s proportions centred in `outer` (a letterbox); empty when
/// either size is empty.
Rect fitInside(Size shape, Size outer);

/// Affine 2D transform:  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform identity() { return {}; }
    static Transform translation(float x, float y);
    static Transform scaling(float sx, float sy);
    /// Clockwise rotation in degrees (y up), the sense of Node::setRotation.
    static Transform rotationClockwise(float degrees);

    /// this * o: apply o first, then this.
    Transform operator*(const Transform& o) const;
    Vec2 apply(Vec2 p) const;
    /// The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
    Transform inverse() const;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

} // namespace engine
