#include "app/desktop_parts.h"

#include "engine/input/event_dispatcher.h"

#include <random>

namespace desktop {

DesktopParts::DesktopParts(Options options) : m_options(std::move(options)), m_host(m_options.host) {}

DesktopParts::~DesktopParts() = default;

void DesktopParts::attach(engine::Runner::Options& runner) {
    runner.host = &m_host;
    // A windowed run asks for the scale level every frame; keeping each request would grow without end.
    m_host.setKeepRecords(runner.headless && runner.keepRecords);
    if (runner.onEvent) {
        m_host.setListener([onEvent = runner.onEvent](const engine::RecordingHost::Request& r) {
            onEvent("host " + r.name);
        });
    }
    if (!runner.headless || m_options.gateWhenHeadless) {
        m_gate =
            std::make_unique<ParentalGate>(m_options.gateSeed ? m_options.gateSeed : std::random_device{}());
        m_host.setGate([this](DesktopHost::Leave leave, std::function<void()> yes) {
            m_gate->open(leave == DesktopHost::Leave::Quit ? ParentalGate::Question::Quit
                                                           : ParentalGate::Question::OpenPage,
                         std::move(yes));
        });
        // While the board shows, the keyboard is its: the back key closes it, digits and Return answer.
        runner.interceptKey = [this](int keyCode) {
            if (keyCode == engine::kKeyBack && m_gate->isOpen()) {
                m_gate->close();
                return true;
            }
            return m_gate->key(keyCode);
        };
    }
    runner.onCloseRequested = [this] { m_host.requestQuit(); };
}

} // namespace desktop
