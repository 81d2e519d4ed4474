/*
 * Takes SDL's pending events, turns them into touches, keys and window changes for the game, then
 * steps the game by the time measured on the performance counter. runFrame() empties the queue
 * before it tests for the end or the background, so the step sees the newest input and state.
 * handle() only notes a wish to quit in m_quit, and the events behind it are still handled.
 * m_mouseDown and m_fingers remember which presses began a touch, and moves and releases without
 * one are dropped.
 */
#include "engine/platform/window_frames.h"

#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/letterbox.h"
#include "engine/platform/runner.h"

#include <SDL.h>
#include <algorithm>

namespace engine {

namespace {

// F11 and Alt+Return, as in most desktop games.
bool isFullScreenKey(const SDL_Keysym& key) {
    return key.sym == SDLK_F11 ||
           ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
}

bool isCloseKey(const SDL_Keysym& key) {
    return key.sym == SDLK_F4 && (key.mod & KMOD_ALT);
}

// The engine's code for a key the game may hear, or -1.
int keyCode(const SDL_Keysym& key) {
    if (key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK)
        return kKeyBack;
    if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)
        return kKeyEnter;
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9)
        return kKeyDigit0 + (key.sym - SDLK_0);
    // The keypad's 0 needs its own test because SDL numbers the keypad 1 to 9 and then 0. The 7
    // there gives kKeyDigit0 + 1 + 6, the same code as the 7 of the main row.
    if (key.sym == SDLK_KP_0)
        return kKeyDigit0;
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9)
        return kKeyDigit0 + 1 + (key.sym - SDLK_KP_1);
    return -1;
}

} // namespace

WindowFrames::WindowFrames(Runner& runner) : m_runner(runner) {}

WindowFrames::Result WindowFrames::runFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    // Nothing clears m_quit, so once it is set each later call returns Stopped too.
    if (m_quit || m_runner.ended())
        return Result::Stopped;
    if (m_runner.inBackground()) {
        // The first frame back must not make up for the time away.
        m_last = 0;
        return Result::Paused;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // With no earlier frame to measure from, the step is 0. The rate is applied before the limit:
    // 0.016 s at rate 1 steps 0.016, but at rate 10 the 0.16 is cut to 0.1.
    const double elapsed = m_last ? double(now - m_last) / double(SDL_GetPerformanceFrequency()) : 0.0;
    m_last = now;
    m_runner.stepFrame(static_cast<float>(std::clamp(elapsed * m_rate, 0.0, kMaxStep)));
    return Result::Drew;
}

void WindowFrames::setClockRate(double rate) {
    // At rate 0 frames still run, each with a step of 0; a negative rate counts as 0.
    m_rate = std::clamp(rate, 0.0, 100.0);
}

void WindowFrames::handle(const SDL_Event& e) {
    EventDispatcher& input = m_runner.director().eventDispatcher();
    const Runner::Options& options = m_runner.options();
    // Without a view the window's own size stands in for the view's. The callers that pass clamp
    // as true use the result untested, so windowToView() must then give a point for every input.
    auto toView = [this, &options](Vec2 windowPoint, bool clamp) {
        const View* view = m_runner.director().getOpenGLView();
        const Size window = m_runner.windowSize();
        return windowToView(windowPoint, window, view ? view->frameSize() : window, options.stretch, clamp);
    };
    // SDL gives finger positions as fractions of the window: 0.5 across a window 800 wide is 400.
    auto fingerPoint = [this](const SDL_TouchFingerEvent& f) {
        const Size window = m_runner.windowSize();
        return Vec2{f.x * window.width, f.y * window.height};
    };

    switch (e.type) {
    case SDL_QUIT:
        m_quit = true;
        break;
    // A touch screen's taps arrive twice, as fingers and as a mouse: the fingers are taken.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            if (const auto p = toView({float(e.button.x), float(e.button.y)}, false)) {
                // Set only when the press maps to a point in the view, so a drag that starts
                // elsewhere sends the game no moves and no end.
                m_mouseDown = true;
                input.touchBegan(0, *p);
            }
        break;
    case SDL_MOUSEMOTION:
        if (m_mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
            input.touchMoved(0, *toView({float(e.motion.x), float(e.motion.y)}, true));
        break;
    case SDL_MOUSEBUTTONUP:
        if (m_mouseDown && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            m_mouseDown = false;
            input.touchEnded(0, *toView({float(e.button.x), float(e.button.y)}, true));
        }
        break;
    case SDL_FINGERDOWN:
        if (const auto p = toView(fingerPoint(e.tfinger), false)) {
            // The lowest id not held by another finger, from 1 up since 0 is the mouse's. With 1
            // and 3 down, a new finger gets 2.
            int id = 1;
            while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](auto& f) { return f.second == id; }))
                ++id;
            m_fingers[e.tfinger.fingerId] = id;
            input.touchBegan(id, *p);
        }
        break;
    case SDL_FINGERMOTION:
        if (auto it = m_fingers.find(e.tfinger.fingerId); it != m_fingers.end())
            input.touchMoved(it->second, *toView(fingerPoint(e.tfinger), true));
        break;
    case SDL_FINGERUP:
        if (auto it = m_fingers.find(e.tfinger.fingerId); it != m_fingers.end()) {
            input.touchEnded(it->second, *toView(fingerPoint(e.tfinger), true));
            // Forgetting the finger frees its id for the next one that lands.
            m_fingers.erase(it);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key counts once: repeats would flip full screen back and forth and send the game
        // more presses.
        if (e.key.repeat)
            break;
        // The order matters: Alt+Return is also an Enter to keyCode(), so the window's own keys
        // are tested first. Their releases, and those a kiosk ignores, stop here as well and never
        // reach the game.
        if (isCloseKey(e.key.keysym)) {
            // A kiosk keeps the keyboard, so the window manager never sees Alt+F4: it is the close
            // button's, here.
            if (e.type == SDL_KEYDOWN && options.kiosk && m_runner.closeRequested())
                m_quit = true;
        } else if (isFullScreenKey(e.key.keysym)) {
            if (e.type == SDL_KEYDOWN && !options.kiosk) // a kiosk stays full screen
                m_runner.toggleFullScreen();
        } else if (const int code = keyCode(e.key.keysym); code >= 0) {
            m_runner.keyEvent(code, e.type == SDL_KEYDOWN);
        }
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        // Several events can report the same change, here and in the app events below. The
        // inBackground() tests let enterBackground() and enterForeground() run once per change.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!m_runner.inBackground())
                m_runner.enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (m_runner.inBackground())
                m_runner.enterForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // SDL lets the keyboard's grab go with the focus: another window that takes it (a
            // program opening, a click elsewhere) would get the child's keys, Alt+F4 included. A
            // kiosk takes the focus back, and with it the grab.
            if (options.kiosk && m_runner.window())
                SDL_RaiseWindow(m_runner.window());
            break;
        case SDL_WINDOWEVENT_CLOSE:
            if (m_runner.closeRequested())
                m_quit = true;
            break;
        // SDL sends this for every change of size, also one the program makes itself, such as
        // going full screen; data1 and data2 are the new width and height.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            m_runner.setWindowSize({float(e.window.data1), float(e.window.data2)});
            break;
        default:
            break;
        }
        break;
    case SDL_APP_DIDENTERBACKGROUND:
        if (!m_runner.inBackground())
            m_runner.enterBackground();
        break;
    case SDL_APP_WILLENTERFOREGROUND:
        if (m_runner.inBackground())
            m_runner.enterForeground();
        break;
    default:
        break;
    }
}

} // namespace engine
