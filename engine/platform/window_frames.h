#pragma once

#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {

class Runner;

/// One frame of a game in a window, the same wherever SDL delivers the window's events (the
/// desktop, the browser, a phone). Each platform's loop calls runFrame() once per frame: the
/// desktop in a paced loop of its own (desktop_loop.h), the browser once per animation frame.
///
/// A frame takes every pending event first (the mouse and fingers become touches through the
/// letterbox, Escape and the system's back button the back key, the window's changes, its close
/// button, the app leaving and coming back), then advances the game by the wall time since the
/// last frame, at most kMaxStep so that a stall or a dragged window moves nothing far, and draws.
/// It never blocks and never sleeps: waiting is the platform loop's.
class WindowFrames {
public:
    enum class Result {
        Drew,    ///< the game advanced and drew a frame
        Paused,  ///< the app is in the background: nothing advanced or drawn; wait for events
        Stopped, ///< the game ended, a termination signal came or the platform quit: leave the loop
    };
    static constexpr double kMaxStep = 0.1;

    explicit WindowFrames(Runner& runner);
    Result runFrame();
    /// Game seconds per wall second (1 unless set). A test runs the game faster with it, each step
    /// still at most kMaxStep: the steps of a slow device, which the game plays through anyway.
    void setClockRate(double rate);

private:
    void handle(const SDL_Event& event);

    Runner& m_runner;
    std::map<int64_t, int> m_fingers; ///< SDL's finger id -> the game's touch id (0 is the mouse)
    bool m_mouseDown = false;
    bool m_quit = false;
    uint64_t m_last = 0; ///< the performance counter at the last frame; 0 = none yet
    double m_rate = 1;
};

} // namespace engine
