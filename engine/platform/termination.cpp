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
    action.sa_flags = 0; // no SA_RESTART: a read waiting for the next script line returns
    for (const int signal : {SIGTERM, SIGINT})
        sigaction(signal, &action, nullptr);
}

int terminationSignal() {
    return g_signal;
}

} // namespace engine
