#include "engine/director/view.h"

namespace engine {

void View::setDesignResolutionSize(float width, float height, ScalePolicy /*policy*/) {
    // Exact fit is the only policy: nothing else to record. A degenerate size
    // would make every conversion divide by zero, so it is refused.
    if (width <= 0 || height <= 0)
        return;
    m_design = {width, height};
}

Vec2 View::viewToDesign(Vec2 viewPoint) const {
    return {viewPoint.x / scaleX(), m_design.height - viewPoint.y / scaleY()};
}

Vec2 View::designToView(Vec2 designPoint) const {
    return {designPoint.x * scaleX(), (m_design.height - designPoint.y) * scaleY()};
}

} // namespace engine
