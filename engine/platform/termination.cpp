#include "engine/platform/termination.h"

#include <SDL.h>
#include <csignal>
#include <vector>

namespace engine {

namespace {

volatile std::sig_atomic_t g_signal = 0;

extern "C" void noteSignal(int signal) {
    g_signal = signal;
}

} // namespace

void installTerminationHandlers() {
    // SDL would turn these into a quit event that only a window's loop reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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

} // namespace engine
