#pragma once

// Drives the real game headless: simulated clock, touches in design points,
// a fresh temporary data folder per fixture. Verbs match the automation script.

#include "app/desktop_parts.h"
#include "engine/base/geometry.h"
#include "engine/platform/runner.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
} // namespace engine

struct SpriteInfo {
    std::string image;
    engine::Vec2 position; ///< in its parent's space
    engine::Vec2 world;    ///< its anchor point in design (world) space
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    int z = 0, tag = -1, opacity = 255;
    bool visible = true; ///< visible in the tree (itself and all ancestors)
    engine::Node* node = nullptr;
};

class GameHarness : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts the game (launch) with these options; SetUp does not launch, so a
    /// test can prepare saved keys (preset_key) or options first.
    void launch();
    engine::Runner::Options options; ///< adjust before launch()
    /// The desktop's host and gate, attached at launch unless options.host names another host.
    desktop::DesktopParts::Options desktop;
    /// Writes a key into the store before launch (a returning player).
    void preset_key(const std::string& key, int value);

    // Verbs.
    void wait(double seconds);
    void frames(int n);
    void tap(float x, float y);
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void drag(float x1, float y1, float x2, float y2, double seconds = 0.5);
    void back();
    void background();
    void foreground();

    // Queries.
    /// kindName() of the running scene's layer ("MainScreen").
    std::string scene() const;
    /// During a transition, the incoming scene's class; empty when none runs.
    std::string incoming_scene() const;
    bool in_transition() const;
    std::vector<SpriteInfo> sprites(const std::string& image) const;
    /// The only sprite showing `image`; fails the test when there are none or several.
    SpriteInfo sprite(const std::string& image) const;
    bool has_sprite(const std::string& image) const { return !sprites(image).empty(); }
    int key(const std::string& name) const;
    std::vector<std::pair<std::string, int>> all_keys() const;
    std::vector<std::string> sounds() const;     ///< every effect played, in order
    std::vector<float> sound_volumes() const;    ///< effects volume at each
    std::vector<std::string> host_calls() const; ///< every host method asked for (found or not)
    std::vector<std::string> log_lines() const;
    bool logged(const std::string& line) const;
    void clear_records(); ///< forget sounds, host calls and log lines so far
    engine::Runner& runner() { return *m_runner; }
    /// The desktop host of this launch (null when options.host named another).
    desktop::DesktopHost* host() { return m_desktop ? &m_desktop->host() : nullptr; }
    /// The grown-ups' gate of this launch (null when nobody is asked).
    desktop::ParentalGate* gate() { return m_desktop ? m_desktop->gate() : nullptr; }

    std::string data_dir;

private:
    std::unique_ptr<desktop::DesktopParts> m_desktop; ///< outlives the runner it is attached to
    std::unique_ptr<engine::Runner> m_runner;
    std::vector<std::string> m_log;
    int m_sink = -1;
};

/// The lines of the e2e play from a fresh install through stages 1 to 4
/// (tests/e2e/lib/stages_1_to_4.bash), without its screenshots.
std::vector<std::string> stages_1_to_4_play();
