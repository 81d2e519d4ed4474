#pragma once

#include "engine/action/action.h"
#include "engine/base/geometry.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

// Each action has a static create(...) that returns an autoreleased object.

class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(float duration, Vec2 position);
    void start(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float d, Vec2 p) : FiniteTimeAction(d), m_end(p) {}
    Vec2 m_start, m_end;
};

/// Relative move. Overlapping relative moves on one node add up: each applies
/// only its own increment since its previous step.
class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void start(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float d, Vec2 delta) : FiniteTimeAction(d), m_delta(delta) {}
    Vec2 m_delta;
    Vec2 m_start;    ///< start position, shifted by moves made by others
    Vec2 m_previous; ///< position this action last set
};

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float d, float sx, float sy) : FiniteTimeAction(d), m_endX(sx), m_endY(sy) {}
    float m_startX = 1, m_startY = 1, m_endX, m_endY;
};

class ScaleBy : public FiniteTimeAction {
public:
    static ScaleBy* create(float duration, float factor);
    void start(Node* target) override;
    void update(float t) override;

protected:
    ScaleBy(float d, float f) : FiniteTimeAction(d), m_factor(f) {}
    float m_factor, m_startX = 1, m_startY = 1;
};

/// Rotates to an angle in degrees (clockwise) along the shorter way round.
class RotateTo : public FiniteTimeAction {
public:
    static RotateTo* create(float duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float d, float deg) : FiniteTimeAction(d), m_end(deg) {}
    float m_start = 0, m_end, m_diff = 0;
};

class RotateBy : public FiniteTimeAction {
public:
    static RotateBy* create(float duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float d, float deg) : FiniteTimeAction(d), m_delta(deg) {}
    float m_start = 0, m_delta;
};

/// Parabolic hops of the given height; relative, adds up like MoveBy.
class JumpBy : public FiniteTimeAction {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void start(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float d, Vec2 delta, float h, int j)
        : FiniteTimeAction(d), m_delta(delta), m_height(h), m_jumps(j) {}
    Vec2 m_delta;
    float m_height;
    int m_jumps;
    Vec2 m_start, m_previous;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void start(Node* target) override;

protected:
    JumpTo(float d, Vec2 p, float h, int j) : JumpBy(d, {}, h, j), m_end(p) {}
    Vec2 m_end;
};

/// Cubic Bezier from the current position through two control points to an end point.
class BezierTo : public FiniteTimeAction {
public:
    static BezierTo* create(float duration, Vec2 control1, Vec2 control2, Vec2 end);
    void start(Node* target) override;
    void update(float t) override;

protected:
    BezierTo(float d, Vec2 c1, Vec2 c2, Vec2 e) : FiniteTimeAction(d), m_c1(c1), m_c2(c2), m_end(e) {}
    Vec2 m_start, m_c1, m_c2, m_end;
};

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float duration);
    void update(float) override {}

protected:
    explicit DelayTime(float d) : FiniteTimeAction(d) {}
};

class Show : public FiniteTimeAction {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public FiniteTimeAction {
public:
    static Hide* create();
    void update(float t) override;
};

/// Calls a function once, when its turn comes.
class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> fn);
    void start(Node* target) override;
    void update(float t) override;

protected:
    explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}
    std::function<void()> m_fn;
    bool m_called = false;
};

/// Runs its actions one after another; its duration is their sum.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override;
    void stop() override;

protected:
    std::vector<FiniteTimeAction*> m_actions; // retained
    std::size_t m_current = 0;
};

/// Runs two actions at once; its duration is the longer one's.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(FiniteTimeAction* a, FiniteTimeAction* b);
    ~Spawn() override;
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override;
    void stop() override;

protected:
    FiniteTimeAction* m_a = nullptr;
    FiniteTimeAction* m_b = nullptr;
};

/// Runs an action n times, restarting it (and re-reading its start state) each time.
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override;
    void stop() override;

protected:
    FiniteTimeAction* m_inner = nullptr;
    unsigned m_times = 1, m_done = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

protected:
    FiniteTimeAction* m_inner = nullptr;
};

/// Wraps an action and bends its progress curve.
class EaseAction : public FiniteTimeAction {
public:
    ~EaseAction() override;
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    explicit EaseAction(FiniteTimeAction* inner);
    virtual float ease(float t) const = 0;
    FiniteTimeAction* m_inner = nullptr;
};

class EaseBackOut : public EaseAction {
public:
    static EaseBackOut* create(FiniteTimeAction* inner);

protected:
    using EaseAction::EaseAction;
    float ease(float t) const override;
};

class EaseBackInOut : public EaseAction {
public:
    static EaseBackInOut* create(FiniteTimeAction* inner);

protected:
    using EaseAction::EaseAction;
    float ease(float t) const override;
};

/// Frame animation of a Sprite: shows each image for `delayPerFrame` seconds
/// and keeps the last one. Images are looked up when shown, not when created.
class Animate : public FiniteTimeAction {
public:
    static Animate* create(std::vector<std::string> frames, float delayPerFrame);
    void start(Node* target) override;
    void update(float t) override;
    const std::vector<std::string>& frames() const { return m_frames; }
    float delayPerFrame() const { return m_delay; }

protected:
    Animate(std::vector<std::string> f, float d)
        : FiniteTimeAction(d * static_cast<float>(f.size())), m_frames(std::move(f)), m_delay(d) {}
    static constexpr int kFramesAhead = 3; // frames a renderer may decode ahead of the one shown
    std::vector<std::string> m_frames;
    float m_delay;
    int m_shown = -1;
};

} // namespace engine
