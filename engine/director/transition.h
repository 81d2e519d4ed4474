#pragma once

namespace engine {

enum class TransitionKind {
    Fade,            ///< out to black, then in from black
    CrossFade,       ///< the new scene fades in over the old
    ProgressInOut,   ///< the new scene appears as a centred rectangle growing to full size
    ProgressOutIn,   ///< the old scene shrinks as a centred rectangle, uncovering the new
    RadialClockwise, ///< a fan sweeping clockwise from 12 o'clock uncovers the new scene
    RadialCounterClockwise,
};

struct Transition {
    TransitionKind kind = TransitionKind::Fade;
    float duration = 1;
};

const char* transitionKindName(TransitionKind kind);

} // namespace engine
