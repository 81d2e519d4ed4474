#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "shell/scene_links.h"
#include "stages/Cutting_view.h"
#include "stages/LevelScreen_2.h"
#include "stages/Oven_view.h"
#include "stages/Shopping_masala.h"
#include "stages/Shopping_vagetable.h"
#include "stages/dress_up.h"
#include "stages/making_view.h"
#include "stages/pizza_base.h"

engine::Scene* create_first_scene() {
    return MainScreen::createScene();
}

engine::Scene* create_level_map_scene() {
    return LevelScreen::createScene();
}

std::vector<std::string> level_map_opening_images() {
    return LevelScreen::opening_images();
}

// The eight stages in play order: the level map's tiles and the progress rule count them so.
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
    case 5:
        return LevelScreen_2::createScene();
    case 6:
        return pizza_base::createScene();
    case 7:
        return dress_up::createScene();
    case 8:
        return Oven_view::createScene();
    default:
        return nullptr;
    }
}
