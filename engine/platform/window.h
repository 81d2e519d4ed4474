#pragma once

#include "engine/base/geometry.h"
#include "engine/platform/window_place.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

class AssetPaths;
class SdlRenderer;
class TextureCache;

/// The game's window wherever SDL has a display (a desktop, a browser's canvas): SDL's video with
/// the hints it reads as it starts, the window made ready for the renderer's driver (SDL would
/// otherwise make it a second time as the renderer comes, which flickers and races the window
/// manager), full screen, a kiosk's grabs, and the renderer drawing into it, letterboxed.
class Window {
public:
    struct Options {
        std::string title;
        std::string icon; ///< the icon's asset name; empty or missing: the desktop's default icon
        Size design;      ///< the game's frame: the letterbox's picture, and the window's shape
        /// The window fits the desktop's screens (window_place.h): a first window is the largest of
        /// the design's shape within 90 % of the primary screen's usable area, and `frame`, when set,
        /// goes back on today's screens. Off: the design's size, centred (a browser's canvas).
        bool fitScreens = false;
        /// With fitScreens: the window's frame kept from the last run; unset: a first window.
        std::optional<Rect> frame;
        bool fullScreen = false;
        /// Full screen that stays full screen, with the keyboard's system shortcuts and the pointer
        /// kept in the window.
        bool kiosk = false;
        /// The picture keeps the design's shape between bars of `barColour`; off, it fills the window.
        bool letterbox = true;
        Color4B barColour;
        /// Bytes the renderer's images may hold between frames; unset = the renderer's default.
        std::optional<std::size_t> textureBudget;
    };

    /// Null, with a log line, where there is no display, or no window opens or can be drawn in.
    static std::unique_ptr<Window> open(const Options& options, const AssetPaths& assets,
                                        TextureCache& textures);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return m_window; }
    SdlRenderer& renderer() { return *m_renderer; }
    /// The window's size in window coordinates (the mouse's), as SDL says now.
    Size size() const;
    /// Between full screen and a window (F11, Alt+Return).
    void toggleFullScreen();
    bool fullScreen() const;
    /// Notes the window's frame while it is a plain window (neither full screen, maximised nor
    /// minimised): called once a frame, so that place() knows where it comes back to.
    void noteFrame();
    /// The place to keep for the next run: the last frame noted, and full screen now.
    WindowPlace place() const;

private:
    Window() = default;

    SDL_Window* m_window = nullptr;
    Rect m_windowed; ///< the frame noteFrame() saw last
    std::unique_ptr<SdlRenderer> m_renderer;
};

} // namespace engine
