#include "engine/director/scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Elapsed time is summed in double, but the frame dt arrives as float: without
// a little slack, 150 steps of 1/60 could fall a hair short of 2.5 s.
constexpr double kTolerance = 1e-6;

} // namespace

void Scheduler::schedule(const void* target, const std::string& key, Callback cb, float interval,
                         unsigned repeat, float delay) {
    if (!cb || isScheduled(target, key))
        return;
    Timer timer;
    timer.target = target;
    timer.key = key;
    timer.callback = std::move(cb);
    timer.interval = std::max(0.0, double(interval));
    timer.delay = std::max(0.0, double(delay));
    timer.timesLeft = repeat;
    timer.waitingForDelay = delay > 0;
    timer.fresh = m_updating;
    m_timers.push_back(std::move(timer));
}

void Scheduler::scheduleOnce(const void* target, const std::string& key, Callback cb, float delay) {
    // One run, `delay` after now: an interval timer that never repeats.
    schedule(target, key, std::move(cb), delay, 0, 0);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    for (Timer& t : m_timers)
        if (!t.removed && t.target == target && t.key == key)
            t.removed = true;
    if (!m_updating)
        std::erase_if(m_timers, [](const Timer& t) { return t.removed; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (Timer& t : m_timers)
        if (t.target == target)
            t.removed = true;
    if (!m_updating)
        std::erase_if(m_timers, [](const Timer& t) { return t.removed; });
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const Timer& t) { return !t.removed && t.target == target && t.key == key; });
}

void Scheduler::update(float dt) {
    if (m_updating)
        return; // a callback stepping the scheduler again would run timers twice in one frame
    m_updating = true;
    // Timers added by callbacks land behind `count` and are marked fresh, so
    // this pass never reaches them. Indices, not references: the vector may
    // grow while a callback runs.
    const std::size_t count = m_timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_timers[i].removed || m_timers[i].fresh)
            continue;
        Timer& t = m_timers[i];
        t.elapsed += dt;
        const double due = t.waitingForDelay ? t.delay : t.interval;
        if (t.elapsed < due - kTolerance)
            continue;

        const float sinceLastRun = static_cast<float>(t.elapsed);
        t.elapsed = 0;
        t.waitingForDelay = false;
        if (t.timesLeft == 0)
            t.removed = true; // its last run: not pending any more, so the callback may schedule it anew
        else if (t.timesLeft != kForever)
            --t.timesLeft;
        // The callback may unschedule itself (or its node may die): keep it
        // alive in a local for the duration of the call.
        Callback cb = std::move(t.callback);
        cb(sinceLastRun);
        if (!m_timers[i].removed)
            m_timers[i].callback = std::move(cb);
    }
    std::erase_if(m_timers, [](const Timer& t) { return t.removed; });
    for (Timer& t : m_timers)
        t.fresh = false;
    m_updating = false;
}

void Scheduler::clear() {
    if (m_updating) {
        for (Timer& t : m_timers)
            t.removed = true;
        return;
    }
    m_timers.clear();
}

} // namespace engine
