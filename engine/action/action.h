#pragma once

#include "engine/base/ref.h"

namespace engine {

class Node;

/// A timed change of a node. An action reads its start state in start() (inside
/// a sequence: when its turn comes), not when it is created.
class Action : public RefCounted {
public:
    /// Binds the action to its target and reads the start state.
    virtual void start(Node* target);
    /// Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop() { m_target = nullptr; }
    Node* target() const { return m_target; }
    void setTag(int t) { m_tag = t; }
    int getTag() const { return m_tag; }

protected:
    Node* m_target = nullptr;
    int m_tag = -1;
};

/// An action with a duration. Subclasses implement update(t) for t in 0..1.
/// A duration-0 action completes on its first step.
class FiniteTimeAction : public Action {
public:
    float duration() const { return m_duration; }
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    /// Progress 0..1 (after easing where an ease wraps it).
    virtual void update(float t) = 0;
    float elapsed() const { return static_cast<float>(m_elapsed); }

protected:
    explicit FiniteTimeAction(float duration = 0) : m_duration(duration) {}
    float m_duration = 0;
    // Accumulated in double so that n frames of 1/60 s reach n/60 s exactly enough.
    double m_elapsed = 0;
    bool m_firstStepDone = false;
};

} // namespace engine
