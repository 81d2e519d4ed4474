#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// The upright rectangle round some points, in output pixels (y down).
struct Extent {
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    void add(float x, float y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    /// Its area within a width x height frame.
    float areaWithin(int width, int height) const {
        return std::max(0.f, std::min(right, float(width)) - std::max(left, 0.f)) *
               std::max(0.f, std::min(bottom, float(height)) - std::max(top, 0.f));
    }
};

} // namespace engine
