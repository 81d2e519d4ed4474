#pragma once

#include "engine/base/geometry.h"

#include <string>

namespace engine {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

enum class ScalePolicy { ExactFit };

/// The drawing surface's geometry: the frame (window) size in pixels and the
/// design resolution that game coordinates are expressed in. With exact fit
/// the design rectangle is stretched in x and y independently to fill the frame.
class View {
public:
    View(std::string title, Size frameSize)
        : m_title(std::move(title)), m_frame(frameSize), m_design(frameSize) {}

    const std::string& title() const { return m_title; }
    Size frameSize() const { return m_frame; }
    void setFrameSize(Size s) { m_frame = s; }
    void setDesignResolutionSize(float width, float height, ScalePolicy policy);
    /// The design size once set, the frame size before.
    Size designSize() const { return m_design; }
    float scaleX() const { return m_frame.width / m_design.width; }
    float scaleY() const { return m_frame.height / m_design.height; }
    /// View pixels (origin top-left, y down) to design points (origin bottom-left, y up).
    Vec2 viewToDesign(Vec2 viewPoint) const;
    Vec2 designToView(Vec2 designPoint) const;

    static void setGLContextAttrs(const GLContextAttrs& attrs) { s_attrs = attrs; }
    static GLContextAttrs glContextAttrs() { return s_attrs; }

private:
    std::string m_title;
    Size m_frame;
    Size m_design;
    inline static GLContextAttrs s_attrs{};
};

} // namespace engine
