#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Director;
class Node;

/// Draws the director's running scene (or its transition) once per frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void drawFrame(Director& director) = 0;
    /// Writes the last drawn frame as a PNG; false (and a log line) on failure.
    virtual bool screenshot(const std::string& path) = 0;
    /// Called when a scene replacement completes: release what no scene uses.
    virtual void releaseUnused() {}
    /// A kept picture is looked at on its own (printed, shown full screen), so it is drawn from
    /// the 2x set, at twice its size on screen.
    static constexpr int kPicturePixelsPerPoint = 2;
    /// Draws `nodes` (siblings, each with its children, in this order) alone on a transparent
    /// background, kPicturePixelsPerPoint pixels per point of their parent's space, trims the fully
    /// transparent border and encodes the picture as a PNG; empty (and a log line) on failure. Where
    /// it is kept is the program's business.
    virtual std::vector<uint8_t> drawPicture(const std::vector<Node*>& nodes) {
        (void)nodes;
        return {};
    }
};

/// Draws nothing: pure logic tests.
class NullRenderer final : public Renderer {
public:
    void drawFrame(Director&) override {}
    bool screenshot(const std::string&) override { return false; }
};

} // namespace engine
