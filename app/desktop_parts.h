#pragma once

#include "app/desktop_host.h"
#include "app/parental_gate.h"
#include "engine/platform/runner.h"

#include <memory>

namespace desktop {

/// The desktop program's share of a run: its host, and the grown-ups' gate in front of whatever
/// leaves the game. They outlive the runner they are attached to.
class DesktopParts {
public:
    struct Options {
        DesktopHost::Options host;
        /// Headless runs too ask the grown-ups' question in the picture (tests). Without it a
        /// headless run answers no at once, so that scripts stay deterministic.
        bool gateWhenHeadless = false;
        /// The seed of the question's sums; 0 = a random one.
        unsigned gateSeed = 0;
    };

    explicit DesktopParts(Options options);
    ~DesktopParts();
    DesktopParts(const DesktopParts&) = delete;
    DesktopParts& operator=(const DesktopParts&) = delete;

    /// Hands the host to `runner` and routes the window's close button and the back key through the
    /// gate; with runner.onEvent, each method the game asks for becomes a "host METHOD" line.
    void attach(engine::Runner::Options& runner);

    DesktopHost& host() { return m_host; }
    /// Null when the run asks nobody (a headless run without gateWhenHeadless).
    ParentalGate* gate() { return m_gate.get(); }

private:
    Options m_options;
    DesktopHost m_host;
    std::unique_ptr<ParentalGate> m_gate;
};

} // namespace desktop
