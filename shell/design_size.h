#pragma once

// The game's own coordinate space: every position in the scenes is in these design points, and
// the window shows them whole whatever its size.

#include "engine/base/geometry.h"

inline constexpr engine::Size design_size{1024, 768};
inline constexpr engine::Vec2 design_centre{design_size.width / 2, design_size.height / 2};
