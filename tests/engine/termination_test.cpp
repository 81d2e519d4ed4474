#include "engine/platform/termination.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace engine;

// In a child process: the handlers are the process's own.
TEST(TerminationTest, TheFirstSignalAsksForAnEndAndASecondEndsTheProcess) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM}) {
        EXPECT_EXIT(
            {
                installTerminationHandlers();
                std::raise(signal);
                if (terminationSignal() != signal)
                    std::exit(3); // the first signal was not noted
                std::raise(signal);
                std::exit(4); // a run stuck where it never looks at the flag would live on
            },
            testing::KilledBySignal(signal), "")
            << "signal " << signal;
    }
}
