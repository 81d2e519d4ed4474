#pragma once

#include <algorithm>
#include <thread>
#ifdef __linux__
#include <sched.h>
#endif

namespace engine {

/// The CPUs this process may run on (an affinity mask from taskset or a
/// container limits them), at least 1. Thread pools size themselves by this,
/// not by the machine's core count.
inline unsigned usableCpus() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return unsigned(std::max(1, CPU_COUNT(&set)));
#endif
    // Elsewhere (the browser) there is no affinity to ask about.
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace engine
