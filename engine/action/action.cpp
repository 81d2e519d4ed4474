#include "engine/action/action.h"

#include <algorithm>

namespace engine {

namespace {

// Float steps of 1/60 s round up slightly, so n steps reach n/60 s; the margin
// only absorbs the rounding of durations given as floats.
constexpr double kTimeEpsilon = 1e-6;

} // namespace

void Action::start(Node* target) {
    m_target = target;
}

void FiniteTimeAction::start(Node* target) {
    Action::start(target);
    m_elapsed = 0;
    m_firstStepDone = false;
}

void FiniteTimeAction::step(float dt) {
    m_elapsed += dt;
    const bool done = m_duration <= 0 || m_elapsed + kTimeEpsilon >= m_duration;
    const float t = done ? 1.f : static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0));
    m_firstStepDone = true;
    update(t);
}

bool FiniteTimeAction::isDone() const {
    if (m_duration <= 0)
        return m_firstStepDone;
    return m_elapsed + kTimeEpsilon >= m_duration;
}

} // namespace engine
