#pragma once

#include <string>
#include <vector>

namespace engine {

/// The GPU drivers the renderer asks SDL for, best first: desktop GL, else GL ES 2 (all that
/// browsers and phones offer). The software driver is only the last resort: it is several times
/// slower on the same frame.
inline const std::vector<std::string> kPreferredRenderDrivers{"opengl", "opengles2"};

/// The index in `offered` (SDL's render drivers, in SDL's order) of the best driver of
/// kPreferredRenderDrivers; -1 when none of them is offered.
int preferredRenderDriver(const std::vector<std::string>& offered);

} // namespace engine
