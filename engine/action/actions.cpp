/*
 * Moves, scales, turns, shows, hides and animates nodes over time, and combines such changes into
 * sequences, pairs, repeats and eases. start() reads the node's state where a change depends on
 * it, update(t) applies progress t, and stop() clears the target, which is why updates check it
 * first. Sequence, Spawn and Repeat can be driven in two ways: step() passes time to the children,
 * while update() maps progress onto them, as an ease needs. Containers retain their children until
 * they are destroyed.
 */
#include "engine/action/actions.h"

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

template <class T> T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// Time left over once a finished child has used what it needed of a step;
// the next child gets it in the same step, so consecutive actions add up exactly.
float leftover(const FiniteTimeAction& a) {
    // A 0.5 s child whose elapsed time reached 0.52 leaves 0.02; an instant child leaves the whole
    // step. The floor of 0 covers a child that counts as done just before its full duration.
    return std::max(0.f, a.elapsed() - a.duration());
}

} // namespace

// --- Moves -------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::start(Node* target) {
    FiniteTimeAction::start(target);
    m_start = target->getPosition();
}

void MoveTo::update(float t) {
    if (m_target)
        m_target->setPosition(m_start + (m_end - m_start) * t);
}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::start(Node* target) {
    FiniteTimeAction::start(target);
    m_start = m_previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!m_target)
        return;
    // Whatever moved the node since our last step (another move, the game)
    // is kept: we only add our own progress on top of it.
    m_start += m_target->getPosition() - m_previous;
    // With a delta of 10 from 0, t = 0.5 puts the node at 5. If the game then moves it to 8, the
    // start becomes 3 and the action ends at 13.
    m_previous = m_start + m_delta * t;
    m_target->setPosition(m_previous);
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::start(Node* target) {
    FiniteTimeAction::start(target);
    m_start = m_previous = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target)
        return;
    // Each jump is a parabola that peaks at the full height when hop is 0.5. Two jumps at t = 0.25
    // are at the first peak; at t = 1 hop is back to 0, so no lift remains on landing.
    const float hop = std::fmod(t * static_cast<float>(m_jumps), 1.f);
    const float lift = m_jumps > 0 ? m_height * 4 * hop * (1 - hop) : 0;
    m_start += m_target->getPosition() - m_previous;
    m_previous = m_start + Vec2{m_delta.x * t, m_delta.y * t + lift};
    m_target->setPosition(m_previous);
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::start(Node* target) {
    JumpBy::start(target);
    // JumpBy::start() must run first because it sets m_start. The delta is worked out at each
    // start, so a repeated jump still lands on the same point.
    m_delta = m_end - m_start;
}

BezierTo* BezierTo::create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return autoreleased(new BezierTo(duration, control1, control2, end));
}

void BezierTo::start(Node* target) {
    FiniteTimeAction::start(target);
    m_start = target->getPosition();
}

void BezierTo::update(float t) {
    if (!m_target)
        return;
    const float u = 1 - t;
    // Cubic Bernstein weights, which add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and
    // 0.125. The control points are absolute positions, not offsets from the start.
    const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    m_target->setPosition(m_start * w0 + m_c1 * w1 + m_c2 * w2 + m_end * w3);
}

// --- Scale and rotation ------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return autoreleased(new ScaleTo(duration, scale, scale));
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::start(Node* target) {
    FiniteTimeAction::start(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (m_target)
        m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return autoreleased(new ScaleBy(duration, factor));
}

void ScaleBy::start(Node* target) {
    FiniteTimeAction::start(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!m_target)
        return;
    // The factor applies to the scale found at the start: a factor of 2 from scale 0.5 gives 0.75
    // half way and 1 at the end.
    const float k = 1 + (m_factor - 1) * t;
    m_target->setScale(m_startX * k, m_startY * k);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::start(Node* target) {
    FiniteTimeAction::start(target);
    m_start = target->getRotation();
    // The shorter way round; exactly half a turn goes clockwise.
    m_diff = std::fmod(m_end - m_start, 360.f);
    // The difference is now within one turn either way, so one correction is enough: from 350 to
    // 10, -340 becomes 20 and the node turns on through 360.
    if (m_diff > 180)
        m_diff -= 360;
    else if (m_diff < -180)
        m_diff += 360;
}

void RotateTo::update(float t) {
    if (!m_target)
        return;
    // Ends on the angle asked for, which shows the same as start + diff.
    m_target->setRotation(t >= 1 ? m_end : m_start + m_diff * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::start(Node* target) {
    FiniteTimeAction::start(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    if (m_target)
        m_target->setRotation(m_start + m_delta * t);
}

// --- Instant and timing actions ----------------------------------------------

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::update(float) {
    if (m_target)
        m_target->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(float) {
    if (m_target)
        m_target->setVisible(false);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    return autoreleased(new CallFunc(std::move(fn)));
}

void CallFunc::start(Node* target) {
    FiniteTimeAction::start(target);
    m_called = false;
}

void CallFunc::update(float) {
    // A parent can update an instant child several times in one run, as Spawn::update() does, so
    // the flag limits it to one call; start() clears it for the next round.
    if (m_called || !m_fn)
        return;
    m_called = true;
    // The function may stop this very action; call a copy.
    auto fn = m_fn;
    fn();
}

// --- Sequence ----------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    for (FiniteTimeAction* a : actions) {
        if (!a)
            continue;
        a->retain();
        sequence->m_actions.push_back(a);
        sequence->m_duration += a->duration();
    }
    return autoreleased(sequence);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : m_actions)
        a->release();
}

void Sequence::start(Node* target) {
    FiniteTimeAction::start(target);
    m_current = 0;
    if (!m_actions.empty())
        m_actions[0]->start(target);
}

// Runs as many children as dt covers: with children of 0.5 and 1 s, a first step of 0.6 finishes
// the first and gives the second 0.1.
void Sequence::step(float dt) {
    m_elapsed += dt;
    m_firstStepDone = true;
    float remaining = dt;
    while (m_target && m_current < m_actions.size()) {
        FiniteTimeAction* current = m_actions[m_current];
        current->step(remaining);
        // A callback inside may have stopped us.
        if (!m_target || !current->isDone())
            return;
        remaining = leftover(*current);
        current->stop();
        if (++m_current < m_actions.size())
            m_actions[m_current]->start(m_target);
    }
}

bool Sequence::isDone() const {
    return m_current >= m_actions.size();
}

void Sequence::update(float t) {
    // Driven by progress (under an ease or a repeat's update): catch up to the
    // child that covers t, finishing those before it on the way.
    const float at = t * m_duration;
    // The time at which the current child begins. With children of 1 and 3 s and t = 0.5, at is 2:
    // the first is finished with update(1), then the second starts and gets (2 - 1) / 3.
    float begin = 0;
    for (std::size_t i = 0; i < m_current && i < m_actions.size(); ++i)
        begin += m_actions[i]->duration();
    while (m_target && m_current + 1 < m_actions.size() && at >= begin + m_actions[m_current]->duration()) {
        begin += m_actions[m_current]->duration();
        m_actions[m_current]->update(1);
        m_actions[m_current]->stop();
        m_actions[++m_current]->start(m_target);
    }
    if (!m_target || m_current >= m_actions.size())
        return;
    FiniteTimeAction* current = m_actions[m_current];
    const float d = current->duration();
    float local = d > 0 ? (at - begin) / d : 1.f;
    // Only the last child may overshoot (an ease bending past the end).
    if (m_current + 1 < m_actions.size())
        local = std::min(local, 1.f);
    current->update(local);
    if (t >= 1 && m_target) {
        current->stop();
        m_current = m_actions.size();
    }
}

void Sequence::stop() {
    // Only the current child is running: earlier ones were stopped when they finished and later
    // ones have not started.
    if (m_current < m_actions.size())
        m_actions[m_current]->stop();
    Action::stop();
}

// --- Spawn -------------------------------------------------------------------

Spawn* Spawn::create(FiniteTimeAction* a, FiniteTimeAction* b) {
    auto* spawn = new Spawn();
    spawn->m_a = a ? a : DelayTime::create(0);
    spawn->m_b = b ? b : DelayTime::create(0);
    spawn->m_a->retain();
    spawn->m_b->retain();
    spawn->m_duration = std::max(spawn->m_a->duration(), spawn->m_b->duration());
    return autoreleased(spawn);
}

Spawn::~Spawn() {
    m_a->release();
    m_b->release();
}

void Spawn::start(Node* target) {
    FiniteTimeAction::start(target);
    m_a->start(target);
    m_b->start(target);
}

void Spawn::step(float dt) {
    m_elapsed += dt;
    m_firstStepDone = true;
    // A finished child is not stepped again but stays bound until stop(). A callback in the first
    // child may stop the whole spawn, hence the target check before the second.
    if (!m_a->isDone())
        m_a->step(dt);
    if (m_target && !m_b->isDone())
        m_b->step(dt);
}

bool Spawn::isDone() const {
    return m_a->isDone() && m_b->isDone();
}

void Spawn::update(float t) {
    // With children of 1 and 2 s and t = 0.75, at is 1.5: the first gets 1 and the second 0.75. A
    // child as long as the spawn is not capped, so an ease's overshoot reaches it.
    const float at = t * m_duration;
    for (FiniteTimeAction* a : {m_a, m_b}) {
        if (!m_target)
            return;
        const float d = a->duration();
        // The shorter one holds its end while the longer one goes on.
        a->update(d <= 0 ? 1.f : (d < m_duration ? std::min(at / d, 1.f) : at / d));
    }
}

void Spawn::stop() {
    m_a->stop();
    m_b->stop();
    Action::stop();
}

// --- Repeats -----------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat();
    repeat->m_inner = action ? action : DelayTime::create(0);
    repeat->m_inner->retain();
    repeat->m_times = times;
    // Zero times gives duration 0 and an action that is done from the start, whose inner action is
    // never started.
    repeat->m_duration = repeat->m_inner->duration() * static_cast<float>(times);
    return autoreleased(repeat);
}

Repeat::~Repeat() {
    m_inner->release();
}

void Repeat::start(Node* target) {
    FiniteTimeAction::start(target);
    m_done = 0;
    if (m_times > 0)
        m_inner->start(target);
}

void Repeat::step(float dt) {
    m_elapsed += dt;
    m_firstStepDone = true;
    // An inner action of 0.4 s and a first step of 1 s finish two rounds and put the third at 0.2.
    // m_times bounds the loop even when the inner action is instant.
    float remaining = dt;
    while (m_target && m_done < m_times) {
        m_inner->step(remaining);
        if (!m_target || !m_inner->isDone())
            return;
        remaining = leftover(*m_inner);
        m_inner->stop();
        // Each round reads its start state afresh.
        if (++m_done < m_times)
            m_inner->start(m_target);
    }
}

bool Repeat::isDone() const {
    return m_done >= m_times;
}

void Repeat::update(float t) {
    if (!m_target || m_times == 0)
        return;
    const float rounds = t * static_cast<float>(m_times);
    // Three times at t = 0.5 give 1.5 rounds: one is finished and the second gets 0.5. An ease can
    // make t negative, which must be raised to 0 before the cast to unsigned, or push it past 1,
    // which must not add rounds.
    const unsigned round = std::min(static_cast<unsigned>(std::max(0.f, std::floor(rounds))), m_times);
    while (m_done < round && m_target) {
        m_inner->update(1);
        m_inner->stop();
        if (++m_done < m_times)
            m_inner->start(m_target);
    }
    if (m_target && m_done < m_times)
        m_inner->update(rounds - static_cast<float>(m_done));
}

void Repeat::stop() {
    m_inner->stop();
    Action::stop();
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* repeat = new RepeatForever();
    repeat->m_inner = action ? action : DelayTime::create(0);
    repeat->m_inner->retain();
    return autoreleased(repeat);
}

RepeatForever::~RepeatForever() {
    m_inner->release();
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    m_inner->start(target);
}

void RepeatForever::step(float dt) {
    float remaining = dt;
    while (m_target) {
        m_inner->step(remaining);
        if (!m_target || !m_inner->isDone())
            return;
        remaining = leftover(*m_inner);
        m_inner->stop();
        // Each restart reads the node's state again, so a MoveBy goes on from where it ended,
        // while a MoveTo stands still from its second round.
        m_inner->start(m_target);
        // An instant inner action runs once per step, not endlessly.
        if (m_inner->duration() <= 0)
            return;
    }
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

// --- Easing ------------------------------------------------------------------

EaseAction::EaseAction(FiniteTimeAction* inner)
    : FiniteTimeAction(inner ? inner->duration() : 0), m_inner(inner ? inner : DelayTime::create(0)) {
    m_inner->retain();
}

EaseAction::~EaseAction() {
    m_inner->release();
}

void EaseAction::start(Node* target) {
    FiniteTimeAction::start(target);
    m_inner->start(target);
}

// The inner action is driven by progress here, not by time, and ease() may return values below 0
// or above 1.
void EaseAction::update(float t) {
    m_inner->update(ease(t));
}

void EaseAction::stop() {
    m_inner->stop();
    Action::stop();
}

namespace {
constexpr float kBackOvershoot = 1.70158f;
}

EaseBackOut* EaseBackOut::create(FiniteTimeAction* inner) {
    return autoreleased(new EaseBackOut(inner));
}

// Passes the end and comes back: t = 0.5 gives about 1.088. The end is returned as exactly 1, free
// of rounding.
float EaseBackOut::ease(float t) const {
    if (t >= 1)
        return 1;
    const float s = kBackOvershoot;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

EaseBackInOut* EaseBackInOut::create(FiniteTimeAction* inner) {
    return autoreleased(new EaseBackInOut(inner));
}

// Two mirrored halves that meet at 0.5: the first dips below 0 (about -0.1 at t = 0.25) and the
// second passes 1 (about 1.1 at t = 0.75).
float EaseBackInOut::ease(float t) const {
    if (t >= 1)
        return 1;
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1)
        return t * t * ((s + 1) * t - s) / 2;
    t -= 2;
    return t * t * ((s + 1) * t + s) / 2 + 1;
}

// --- Frame animation ---------------------------------------------------------

Animate* Animate::create(std::vector<std::string> frames, float delayPerFrame) {
    return autoreleased(new Animate(std::move(frames), delayPerFrame));
}

void Animate::start(Node* target) {
    FiniteTimeAction::start(target);
    // No frame has this index, so the first update of each run sets an image.
    m_shown = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite || m_frames.empty())
        return;
    // Four frames at t = 0.5 give frame 2; t = 1 would give 4, so the clamp holds the last frame.
    const int count = static_cast<int>(m_frames.size());
    // The small margin puts a frame boundary that falls exactly on a step on
    // the new frame despite float rounding.
    const int frame =
        std::clamp(static_cast<int>(std::floor(t * static_cast<float>(count) + 1e-4f)), 0, count - 1);
    if (frame == m_shown)
        return;
    m_shown = frame;
    // Only the frame shown is looked up, so a missing one is reported when it is due.
    sprite->setTexture(m_frames[static_cast<std::size_t>(frame)]);
    const auto next = m_frames.begin() + frame + 1;
    // Names at most kFramesAhead frames after this one; on the last frame the list is empty.
    sprite->setUpcomingImages({next, next + std::min(count - frame - 1, kFramesAhead)});
}

} // namespace engine
