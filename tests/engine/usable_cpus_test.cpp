// Thread pools (the asset generator's, the image decoders') size themselves by the CPUs the process
// may use, as taskset or a container's limit leave them, not by the machine's core count.

#include "engine/base/usable_cpus.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <thread>
#include <vector>

namespace {

TEST(UsableCpusTest, follows_the_affinity_mask_as_taskset_sets_it) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(engine::usableCpus(), unsigned(CPU_COUNT(&all)));
    std::vector<size_t> allowed;
    for (size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all))
            allowed.push_back(cpu);

    // A thread of its own, so that the test's other threads keep every CPU.
    for (const size_t count : {size_t(1), size_t(2)}) {
        if (count > allowed.size())
            continue;
        unsigned seen = 0;
        std::thread([&] {
            cpu_set_t some;
            CPU_ZERO(&some);
            for (size_t i = 0; i < count; ++i)
                CPU_SET(allowed[i], &some);
            if (sched_setaffinity(0, sizeof some, &some) == 0)
                seen = engine::usableCpus();
        }).join();
        EXPECT_EQ(seen, count);
    }
}

} // namespace
