#pragma once

#include "engine/platform/recording_host.h"

#include <functional>
#include <string>
#include <vector>

namespace desktop {

/// The desktop program's host. It answers "getScaleLevel" with a fixed level. Whatever would leave
/// the game goes through a grown-up first (the gate): "extiDialog" and the window's close button
/// end the game once a grown-up says yes; "rateUs", "shareApp" and "MORE_GAME_BUTTON" then open the
/// game's web page with the desktop's URL opener. Without a gate (headless runs) the answer is always
/// no. Every other method does nothing visible: no ads. Requests and calls are recorded and reported
/// as by the recording host it builds on.
class DesktopHost final : public engine::RecordingHost {
public:
    /// What a grown-up is asked to allow.
    enum class Leave { Quit, OpenPage };
    /// Asks a grown-up about `leave` and calls `yes` if the answer is yes (at once or later).
    using Gate = std::function<void(Leave leave, std::function<void()> yes)>;

    struct Options {
        float scaleLevel = 1.0f;
        /// Methods this host pretends not to have.
        std::vector<std::string> missing;
        /// The page Rate, Share and More open; empty: they open nothing.
        std::string pageUrl;
    };

    DesktopHost();
    explicit DesktopHost(Options options);

    void setScaleLevel(float level);
    float scaleLevel() const { return m_scaleLevel; }
    /// Who asks the grown-up; unset: nobody, and the answer is no.
    void setGate(Gate gate) { m_gate = std::move(gate); }
    bool hasGate() const { return static_cast<bool>(m_gate); }
    /// Opens a page (default: SDL_OpenURL, the desktop's URL opener); tests record it instead.
    void setPageOpener(std::function<void(const std::string& url)> open) { m_openPage = std::move(open); }

    /// The window's close button or Alt+F4: the same question as the game's exit dialog.
    void requestQuit();

    void callStaticVoidMethod(engine::HostMethod& method) override;

private:
    void ask(Leave leave);

    float m_scaleLevel = 1.0f;
    std::string m_pageUrl;
    Gate m_gate;
    std::function<void(const std::string&)> m_openPage;
};

} // namespace desktop
