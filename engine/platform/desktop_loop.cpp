#include "engine/platform/desktop_loop.h"

#include "engine/director/director.h"
#include "engine/platform/runner.h"
#include "engine/platform/window_frames.h"

#include <SDL.h>

namespace engine {

namespace {

// How long a minimised window sleeps between looks at its events.
constexpr int kIdleWaitMs = 250;

} // namespace

int runDesktopLoop(Runner& runner) {
    if (!runner.window())
        return 1;
    WindowFrames frames(runner);
    const double frequency = double(SDL_GetPerformanceFrequency());
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        switch (frames.runFrame()) {
        case WindowFrames::Result::Stopped:
            return 0;
        case WindowFrames::Result::Paused:
            // Out of sight: sleep until the window is back (or a quit or a signal comes).
            SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
            break;
        case WindowFrames::Result::Drew: {
            // Vsync paces most displays; this covers those that do not.
            const double interval = runner.director().getAnimationInterval();
            const double spent = double(SDL_GetPerformanceCounter() - start) / frequency;
            if (spent < interval)
                SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
            break;
        }
        }
    }
}

} // namespace engine
