#pragma once

#include "engine/base/geometry.h"

#include <optional>

namespace engine {

/// Where a point of the window (the mouse's or a finger's, origin top-left) lands in the view's
/// pixels. Letterboxed, the view's `frame` is shown at its own shape, centred in `window` between
/// bars; stretched, it fills the window and the view's frame is the window's size, so the point
/// is already in view pixels. A point on the bars lands nowhere, unless `clamp` keeps it on the
/// picture's nearest edge (a touch that began on the picture and moved onto a bar).
std::optional<Vec2> windowToView(Vec2 windowPoint, Size window, Size frame, bool stretch, bool clamp);

} // namespace engine
