#pragma once

#include "engine/base/geometry.h"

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
        Size design;      ///< the game's frame: the window's first size, the letterbox's picture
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

private:
    Window() = default;

    SDL_Window* m_window = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
};

} // namespace engine
