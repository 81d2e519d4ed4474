/*
 * Gives layers their size, anchor and colour at creation; a coloured layer runs the plain layer's
 * setup first and then adds to it.
 */
#include "engine/scene/layer.h"

#include "engine/director/director.h"

namespace engine {

Layer* Layer::create() {
    return makeAutoreleased<Layer>();
}

bool Layer::init() {
    setContentSize(Director::instance().getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    return true;
}

ColorLayer* ColorLayer::create(Color4B color) {
    return makeAutoreleased<ColorLayer>(color);
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
    return makeAutoreleased<ColorLayer>(color, width, height);
}

bool ColorLayer::init(Color4B color, float width, float height) {
    if (!Layer::init())
        return false;
    // Has to follow Layer::init, which sets the window size: a 100 x 50 layer would otherwise end
    // up as large as the window.
    setContentSize({width, height});
    m_color = color;
    return true;
}

bool ColorLayer::init(Color4B color) {
    if (!Layer::init())
        return false;
    m_color = color;
    return true;
}

} // namespace engine
