#pragma once

#include <string>

namespace engine {

class Director;

/// Draws the director's running scene (or its transition) once per frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void drawFrame(Director& director) = 0;
    /// Writes the last drawn frame as a PNG; false (and a log line) on failure.
    virtual bool screenshot(const std::string& path) = 0;
    /// Called when a scene replacement completes: release what no scene uses.
    virtual void releaseUnused() {}
};

/// Draws nothing: pure logic tests.
class NullRenderer final : public Renderer {
public:
    void drawFrame(Director&) override {}
    bool screenshot(const std::string&) override { return false; }
};

} // namespace engine
