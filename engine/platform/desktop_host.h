#pragma once

#include "engine/platform/recording_host.h"

#include <functional>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

/// The desktop program's host. It answers "getScaleLevel" with a fixed level,
/// asks "Leave the kitchen?" for "extiDialog" and ends the director on yes, and
/// does nothing visible for every other method: no ads, no links. Requests and
/// calls are recorded and reported as by the recording host it builds on.
class DesktopHost final : public RecordingHost {
public:
    struct Options {
        float scaleLevel = 1.0f;
        /// Off (headless): no dialog is shown and the exit dialog is answered "no".
        bool dialogs = true;
        /// Methods this host pretends not to have.
        std::vector<std::string> missing;
    };

    DesktopHost();
    explicit DesktopHost(Options options);

    void setScaleLevel(float level);
    float scaleLevel() const { return m_scaleLevel; }
    void setDialogsEnabled(bool on) { m_dialogs = on; }
    bool dialogsEnabled() const { return m_dialogs; }
    /// The window the dialog belongs to (may stay null).
    void setWindow(SDL_Window* window) { m_window = window; }
    /// Replaces the message box (tests, other front ends); returns true to leave.
    void setExitConfirmation(std::function<bool()> ask) { m_confirmExit = std::move(ask); }

    void callStaticVoidMethod(HostMethod& method) override;

private:
    bool confirmExit();

    float m_scaleLevel = 1.0f;
    bool m_dialogs = true;
    SDL_Window* m_window = nullptr;
    std::function<bool()> m_confirmExit;
};

} // namespace engine
