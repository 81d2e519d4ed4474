#include "engine/platform/termination.h"

#include <SDL.h>
#include <csignal>
#include <initializer_list>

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
    action.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGINT})
        sigaction(signal, &action, nullptr);
}

int terminationSignal() {
    return g_signal;
}

} // namespace engine
