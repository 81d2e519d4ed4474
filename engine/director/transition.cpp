/*
 * Turns a transition kind into its enumerator's spelling, returned as a string literal that
 * callers must not free.
 */
#include "engine/director/transition.h"

namespace engine {

const char* transitionKindName(TransitionKind kind) {
    switch (kind) {
    case TransitionKind::Fade:
        return "Fade";
    case TransitionKind::CrossFade:
        return "CrossFade";
    case TransitionKind::ProgressInOut:
        return "ProgressInOut";
    case TransitionKind::ProgressOutIn:
        return "ProgressOutIn";
    case TransitionKind::RadialClockwise:
        return "RadialClockwise";
    case TransitionKind::RadialCounterClockwise:
        return "RadialCounterClockwise";
    }
    // Reached only by a value outside the enumerators, such as a cast integer, since each has its
    // case above.
    return "Unknown";
}

} // namespace engine
