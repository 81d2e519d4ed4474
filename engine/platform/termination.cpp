#include "engine/platform/termination.h"

#include <SDL.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

volatile std::sig_atomic_t g_signal = 0;
// The handler also writes a byte here, so a wait for input that began just before the signal
// still wakes up: the pipe stays readable, whichever thread took the signal.
int g_wake[2] = {-1, -1};

extern "C" void noteSignal(int signal) {
    g_signal = signal;
    const int saved = errno;
    if (g_wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(g_wake[1], &byte, 1);
    }
    errno = saved;
}

} // namespace

void installTerminationHandlers() {
    // SDL would turn these into a quit event that only a window's loop reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (g_wake[0] < 0 && pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        g_wake[0] = g_wake[1] = -1; // without it a read still ends on EINTR, as before
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read waiting for the next script line returns. SA_RESETHAND: the first
    // signal asks for a clean end, a second one ends the process at once (a run stuck where it
    // never looks at the flag, e.g. inside the window system, can still be stopped).
    action.sa_flags = static_cast<int>(SA_RESETHAND); // a flag bit, the sign bit on Linux
    for (const int signal : terminationSignals())
        sigaction(signal, &action, nullptr);
}

std::vector<int> terminationSignals() {
    // Every signal whose default is to end the process without a core dump: a closed terminal
    // (SIGHUP), a closed pipe (SIGPIPE), a timer or a user's signal would otherwise leave the store's
    // companion files behind. Real-time signals stay with the libraries that use them.
    return {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGPWR};
}

int terminationSignal() {
    return g_signal;
}

long readUnlessTerminated(int fd, char* buffer, unsigned long size) {
    for (;;) {
        if (g_signal != 0) {
            errno = EINTR;
            return -1;
        }
        pollfd waits[2] = {{fd, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
        const int ready = poll(waits, g_wake[0] >= 0 ? 2 : 1, -1);
        if (ready < 0 && errno != EINTR)
            return -1;
        if (ready <= 0 || waits[0].revents == 0)
            continue; // a signal: the flag decides at the top
        // Readable, at its end, or failed: the read itself says which, and does not wait.
        const ssize_t got = read(fd, buffer, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

} // namespace engine
