/*
 * Sizes a root node from the director's window size, read once in init, so that size must be known
 * before create() runs.
 */
#include "engine/scene/scene.h"

#include "engine/director/director.h"

namespace engine {

Scene* Scene::create() {
    return makeAutoreleased<Scene>();
}

bool Scene::init() {
    setContentSize(Director::instance().getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    return true;
}

} // namespace engine
