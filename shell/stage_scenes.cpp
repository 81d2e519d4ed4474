#include "shell/stage_scenes.h"

// One include and one case per stage scene that exists, e.g.
//     case 1: return Shopping_masala::createScene();

engine::Scene* create_stage_scene(int n) {
    switch (n) {
    default:
        return nullptr;
    }
}
