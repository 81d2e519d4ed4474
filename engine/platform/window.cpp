#include "engine/platform/window.h"

#include "engine/base/asset_paths.h"
#include "engine/base/log.h"
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <string_view>
#include <vector>

namespace engine {

namespace {

void setIcon(SDL_Window* window, const AssetPaths& assets, const std::string& name) {
    const std::optional<std::string> path = name.empty() ? std::nullopt : assets.resolve(name);
    SDL_Surface* icon = path ? IMG_Load(path->c_str()) : nullptr;
    if (!icon)
        return; // the desktop's default icon is a fine stand-in
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// SDL's video, with the hints it reads as it starts; false, with a log line, where it shows nothing.
bool startVideo(const Window::Options& o) {
    // The close button goes to the game first; only a signal or a logout quits at once.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (o.kiosk) {
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // SDL lets Alt+Tab through a keyboard grab unless told not to.
        SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("no display: %s", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; a window nobody can see is an
    // error unless someone asked for it.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        log("no display (only the %s video driver works)", SDL_GetCurrentVideoDriver());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    return true;
}

// Each screen's usable area (less its panels), the primary first; empty when SDL knows none.
std::vector<Rect> usableScreens() {
    std::vector<Rect> screens;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            screens.push_back({float(r.x), float(r.y), float(r.w), float(r.h)});
    }
    return screens;
}

// Where the window opens, fitting the screens; nothing: the design's size, centred by SDL.
std::optional<Rect> openingFrame(const Window::Options& o) {
    const std::vector<Rect> screens = o.fitScreens ? usableScreens() : std::vector<Rect>{};
    if (screens.empty())
        return std::nullopt;
    return o.frame ? fitWindowFrame(*o.frame, screens) : firstWindowFrame(screens.front(), o.design);
}

SDL_Window* createWindow(const Window::Options& o, const std::optional<Rect>& frame) {
    Uint32 flags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    flags |= SDL_WINDOW_ALLOW_HIGHDPI; // the canvas at the device's pixels, not CSS pixels
#endif
    if (o.fullScreen || o.kiosk)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const Size size = frame ? frame->size : o.design;
    const int x = frame ? int(frame->origin.x) : int(SDL_WINDOWPOS_CENTERED);
    const int y = frame ? int(frame->origin.y) : int(SDL_WINDOWPOS_CENTERED);
    auto create = [&o, x, y, size](Uint32 with) {
        return SDL_CreateWindow(o.title.c_str(), x, y, int(size.width), int(size.height), with);
    };
    const Uint32 forRenderer = SdlRenderer::windowFlags();
    SDL_Window* window = create(flags | forRenderer);
    if (!window && forRenderer) {
        // No GL for windows here after all: the renderer draws in software.
        log("a window for the GPU fails (%s); trying a plain one", SDL_GetError());
        window = create(flags);
    }
    if (!window)
        log("cannot open a window: %s", SDL_GetError());
    return window;
}

} // namespace

std::unique_ptr<Window> Window::open(const Options& o, const AssetPaths& assets, TextureCache& textures) {
    if (!startVideo(o))
        return nullptr;
    std::unique_ptr<Window> w(new Window());
    const std::optional<Rect> frame = openingFrame(o);
    w->m_window = createWindow(o, frame);
    if (!w->m_window)
        return nullptr; // the destructor stops the video again
    // Until it shows as a plain window (it may open full screen), it comes back to where it opened
    // (centred by SDL, it has no place to say: the screen's corner, then).
    w->m_windowed = frame.value_or(Rect({}, o.design));
    w->noteFrame();
    setIcon(w->m_window, assets, o.icon);
    w->m_renderer = SdlRenderer::createForWindow(w->m_window, textures, true);
    if (!w->m_renderer)
        return nullptr;
    if (o.kiosk) {
        SDL_SetWindowKeyboardGrab(w->m_window, SDL_TRUE); // system shortcuts stay in the game
        SDL_SetWindowMouseGrab(w->m_window, SDL_TRUE);    // and the pointer on its screen
    }
    // Letterboxed, the game always sees the frame it was designed for.
    if (o.letterbox)
        w->m_renderer->setLetterbox(o.design, o.barColour);
    if (o.textureBudget)
        w->m_renderer->setMemoryBudget(*o.textureBudget);
    return w;
}

Window::~Window() {
    m_renderer.reset();
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Size Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return {float(w), float(h)};
}

void Window::toggleFullScreen() {
    const bool full = fullScreen();
    if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log("cannot change to %s: %s", full ? "a window" : "full screen", SDL_GetError());
}

bool Window::fullScreen() const {
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::noteFrame() {
    constexpr Uint32 kNotPlain = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP |
                                 SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN;
    if ((SDL_GetWindowFlags(m_window) & kNotPlain) != 0)
        return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    SDL_GetWindowSize(m_window, &w, &h);
    // The window manager puts a new window's frame (title bar, borders) where SDL asks, but SDL
    // says where the inside is: the frame's corner is kept, so the next run opens on the same spot.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) != 0)
        top = left = 0;
    if (w > 0 && h > 0)
        m_windowed = {float(x - left), float(y - top), float(w), float(h)};
}

WindowPlace Window::place() const {
    return {m_windowed, fullScreen()};
}

} // namespace engine
