#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "shell/scene_links.h"
#include "stages/Cutting_view.h"
#include "stages/Shopping_masala.h"
#include "stages/Shopping_vagetable.h"
#include "stages/making_view.h"

engine::Scene* create_first_scene() {
    return MainScreen::createScene();
}

engine::Scene* create_level_map_scene() {
    return LevelScreen::createScene();
}

// One include and one case per stage scene that exists, e.g.
//     case 1: return Shopping_masala::createScene();

engine::Scene* create_stage_scene(int n) {
    switch (n) {
    case 1:
        return Shopping_masala::createScene();
    case 2:
        return Shopping_vagetable::createScene();
    case 3:
        return Cutting_view::createScene();
    case 4:
        return making_view::createScene();
    default:
        return nullptr;
    }
}
