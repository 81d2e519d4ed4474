#include "shell/stage_scenes.h"

#include "stages/Shopping_masala.h"
#include "stages/Shopping_vagetable.h"

// One include and one case per stage scene that exists, e.g.
//     case 1: return Shopping_masala::createScene();

engine::Scene* create_stage_scene(int n) {
    switch (n) {
    case 1: return Shopping_masala::createScene();
    case 2: return Shopping_vagetable::createScene();
    default:
        return nullptr;
    }
}
