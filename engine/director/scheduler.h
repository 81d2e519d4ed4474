#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Timed callbacks keyed by (target, key). A timer created at any moment
/// starts at 0 and is advanced by every later update(); callbacks scheduled
/// from inside update() are first advanced by the next update().
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kForever = ~0u;

    /// Runs `cb` every `interval` seconds (0 = every update) after an initial
    /// `delay`, `repeat` + 1 times in all (kForever = until unscheduled).
    /// Scheduling a (target, key) that is still pending changes nothing.
    void schedule(const void* target, const std::string& key, Callback cb, float interval,
                  unsigned repeat = kForever, float delay = 0);
    /// Once after `delay` seconds. A pending request for the same key is kept as it is.
    void scheduleOnce(const void* target, const std::string& key, Callback cb, float delay);
    void unschedule(const void* target, const std::string& key);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const void* target, const std::string& key) const;
    void update(float dt);
    void clear();

private:
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        double elapsed = 0;
        unsigned timesLeft; // runs left after the first; kForever = endless
        bool waitingForDelay;
        bool removed = false;
        bool fresh = true; // created during the current update
    };
    std::vector<Timer> m_timers;
    bool m_updating = false;
};

} // namespace engine
