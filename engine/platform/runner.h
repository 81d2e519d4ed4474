#pragma once

#include "engine/base/geometry.h"
#include "engine/platform/app_identity.h"
#include "engine/platform/window_place.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class Director;
class HandPointer;
class HostBridge;
class Node;
class RecordingAudio;
class RecordingHost;
class SdlRenderer;
class KeyValueStore;

/// Puts the engine together with its backends and drives it: the desktop
/// program's loop, its --script automation and the game tests all run the
/// game through this. Touch positions here are design points (origin bottom-left).
class Runner {
public:
    struct Options {
        bool headless = true; ///< simulated clock, offscreen drawing, recording audio, no dialogs
        bool render = true;   ///< headless only: draw frames (screenshots); false = no renderer at all
        /// Headless only: leave drawing out of the frame loop and draw a frame
        /// only when a screenshot is taken. Scripts then run several times faster.
        bool drawOnlyForScreenshots = false;
        /// Headless only: keep every host request and effect for recordingAudio() and host()
        /// (tests query them). Off, they still reach onEvent but memory stays flat over a long run.
        bool keepRecords = true;
        bool sound = true; ///< windowed only: open the audio device
        bool fullscreen = false;
        /// Windowed only: the window fits the desktop's screens (window_place.h): the first window
        /// is the largest of the game's shape within 90 % of the primary screen's usable area, and
        /// `windowFrame`, when set, goes back on today's screens. Off: the design size, centred (a
        /// browser's canvas, the tests' offscreen windows).
        bool fitScreens = false;
        /// With fitScreens: where the window was last time (WindowPlace::frame); unset: a first window.
        std::optional<Rect> windowFrame;
        /// Windowed only: the picture fills the window whatever its shape. Off (the default), the
        /// game's frame stays its 4:3 size and the window shows it letterboxed, with bars of
        /// `barColour`; touches on the bars are ignored.
        bool stretch = false;
        Color4B barColour{0x3b, 0x24, 0x18, 0xff};
        /// Windowed only: full screen that stays full screen, the keyboard's system shortcuts kept
        /// in the game; quitting goes through onCloseRequested as always.
        bool kiosk = false;
        std::string dataDir; ///< where the save store lives; empty = the user's data folder (app_paths.h)
        std::vector<std::string> assetDirs; ///< empty = findAssetDirs(identity) (app_paths.h)
        std::string deviceLanguage;         ///< empty = the system's
        /// The host the game calls (the desktop program's, a Java app's JNI host); not owned, outlives
        /// the runner. Null: a RecordingHost of the runner's own, which has every method and answers 1.
        HostBridge* host = nullptr;
        /// Sees each key as it goes down, before the game does (the back key: kKeyBack): true takes
        /// it, and the game then sees neither its press nor its release.
        std::function<bool(int keyCode)> interceptKey;
        /// Windowed only: the window's close button (and Alt+F4). Unset: the run ends.
        std::function<void()> onCloseRequested;
        /// Event lines for the automation output ("log TEXT", "host METHOD" from the runner's own host,
        /// "sound FILE", "scene CLASS", "exit"). CLASS is the kindName() of the new scene's first child (the
        /// game's scene layer).
        std::function<void(const std::string& line)> onEvent;
        /// Called after each write to the save store that committed (the browser copies the store
        /// to lasting storage then).
        std::function<void()> onStoreCommit;
        /// Called after every frame (measuring tools time frames with it).
        std::function<void()> afterFrame;
        /// The game's names, files, window and design size (app_identity.h).
        AppIdentity identity;
        /// The game's start hook (engine_application_start in application.h), which makes its
        /// Application; launch() does nothing without one.
        void (*startHook)(void* jniEnv) = nullptr;
        /// Headless only: the view's frame (the "screen") in pixels, before the game sets its design
        /// size; unset = the identity's design size.
        std::optional<Size> viewSize;
        /// Bytes that images (GPU textures and decoded pixels) may hold between frames;
        /// unset = the renderer's default (SdlRenderer::kDefaultMemoryBudget).
        std::optional<std::size_t> textureBudget;
        /// The one image set to draw from (1, or 2 for the "2x" files: TextureCache::keepImageSet),
        /// where only that one is there; unset = chosen by the picture's size each frame.
        std::optional<int> imageSet;
    };

    explicit Runner(Options options);
    ~Runner();

    /// Calls the game's start hook and the application's launch-finished callback.
    void launch();
    /// Headless: advance whole frames of 1/60 s covering `seconds`.
    void advance(double seconds);
    void stepFrames(int frames);
    /// One frame of `seconds`, for a host that keeps its own clock.
    void stepFrame(float seconds);

    // What a platform's loop (window_frames.h) hands the game, besides touches and frames.

    /// Windowed: the window the game draws in; null headless or when none could be opened.
    SDL_Window* window() const;
    const Options& options() const;
    /// Windowed: the window's size in window coordinates (the mouse's), as the last resize said.
    Size windowSize() const;
    void setWindowSize(Size windowPoints);
    /// A key (kKeyBack, kKeyEnter, ...) going down or up: to Options::interceptKey first (a press
    /// it takes, and that press's release, are not the game's), then to the hand pointer (the
    /// arrows, Space and Return), then to the game.
    void keyEvent(int keyCode, bool pressed);
    /// A gamepad's stick moving the hand pointer (each axis -1 to 1, y up).
    void setPointerStick(Vec2 axes);
    /// The mouse or a finger is used: the hand pointer lifts its press and hides.
    void hidePointer();
    /// The hand pointer the keys and gamepads move.
    const HandPointer& pointer() const;
    /// The window's close button (Alt+F4): goes to Options::onCloseRequested, which ends the game
    /// itself if it decides to. True when the loop should stop now: nobody was set to decide.
    bool closeRequested();
    bool inBackground() const;

    /// Windowed: between full screen and a window (F11, Alt+Return).
    void toggleFullScreen();
    /// Windowed: whether the window is full screen now.
    bool fullScreen() const;
    /// Windowed: the window's place to keep for the next run (its frame as a window, kept while
    /// it is full screen or maximised); nothing without a window.
    std::optional<WindowPlace> windowPlace() const;

    void touchDown(Vec2 designPoint, int id = 0);
    void touchMove(Vec2 designPoint, int id = 0);
    void touchUp(Vec2 designPoint, int id = 0);
    void touchCancel(Vec2 designPoint, int id = 0);
    /// Down, one frame, up, one frame.
    void tap(Vec2 designPoint);
    /// Down, one frame; then one move a frame along the line over `seconds`;
    /// up at the end point, one frame.
    void drag(Vec2 from, Vec2 to, double seconds = 0.5);
    /// The back key pressed and released, then one frame.
    void backKey();
    /// A key pressed and released, then one frame.
    void pressKey(int keyCode);
    void enterBackground();
    void enterForeground();
    bool screenshot(const std::string& path);
    /// A PNG of `nodes` alone (Renderer::drawPicture); empty, with a log line, on failure.
    std::vector<uint8_t> drawPicture(const std::vector<Node*>& nodes);
    /// The game ended itself, or a termination signal asked the run to end.
    bool ended() const;

    Director& director();
    /// The renderer that draws this run's frames; headless, null until the first frame is drawn.
    SdlRenderer* renderer();
    KeyValueStore& store();
    /// The recording backend of a headless or --nosound run (null when real audio plays).
    RecordingAudio* recordingAudio();
    /// Windowed with sound: whether the audio device opened (false: the game is silent).
    bool soundDeviceOpen() const;
    /// The runner's own host (null when Options::host was given).
    RecordingHost* host();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
