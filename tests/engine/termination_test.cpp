#include "engine/platform/termination.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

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

// A wait for script input ends at the signal even when another thread (a decoder, say) is the one
// that takes it: a plain read would never return.
TEST(TerminationTest, AReadEndsAtASignalThatAnotherThreadTakes) {
    EXPECT_EXIT(
        {
            installTerminationHandlers();
            int input[2];
            int go[2];
            if (pipe(input) != 0 || pipe(go) != 0)
                std::exit(5);
            // Created before the main thread blocks the signal, so it is the only one to take it.
            std::thread taker([&go] {
                char byte;
                if (read(go[0], &byte, 1) == 1)
                    kill(getpid(), SIGUSR1);
            });
            sigset_t usr1;
            sigemptyset(&usr1);
            sigaddset(&usr1, SIGUSR1);
            pthread_sigmask(SIG_BLOCK, &usr1, nullptr);
            if (write(go[1], "x", 1) != 1)
                std::exit(5);
            char buffer[16];
            const long got = readUnlessTerminated(input[0], buffer, sizeof buffer);
            const int error = errno;
            taker.join();
            std::exit(got == -1 && error == EINTR && terminationSignal() == SIGUSR1 ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

TEST(TerminationTest, AReadReturnsTheInputAndItsEnd) {
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(write(input[1], "keys\n", 5), 5);
    close(input[1]);
    char buffer[16];
    EXPECT_EQ(readUnlessTerminated(input[0], buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer, 5), "keys\n");
    EXPECT_EQ(readUnlessTerminated(input[0], buffer, sizeof buffer), 0);
    close(input[0]);
}
