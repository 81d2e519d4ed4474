#pragma once

#include "engine/scene/node.h"

namespace engine {

/// A full-window node: content size = window size, position = its bottom-left
/// corner; the anchor (default 0.5, 0.5) is only the pivot of scale and rotation.
class Layer : public Node {
public:
    static Layer* create();
    bool init();
    const char* kindName() const override { return "Layer"; }
};

/// A layer filled with one colour (with alpha), of any size.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4B color);
    static ColorLayer* create(Color4B color, float width, float height);
    bool init(Color4B color, float width, float height);
    bool init(Color4B color);
    Color4B getColor() const { return m_color; }
    void setColor(Color4B c) { m_color = c; }
    const char* kindName() const override { return "ColorLayer"; }

private:
    Color4B m_color;
};

} // namespace engine
