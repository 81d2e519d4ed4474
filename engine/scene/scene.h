#pragma once

#include "engine/scene/node.h"

namespace engine {

/// The root of a scene graph; window-sized, anchor (0.5, 0.5), positioned at its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init();
    const char* kindName() const override { return "Scene"; }
};

} // namespace engine
