/*
 * Fills a SceneLinks table with the functions that create the game's scenes, so code holding the
 * table can open one without including its class. Filling it creates no scene; that happens when a
 * link is called.
 */
#include "game/scenes.h"

#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "stages/Cutting_view.h"
#include "stages/LevelScreen_2.h"
#include "stages/Oven_view.h"
#include "stages/Shopping_masala.h"
#include "stages/Shopping_vagetable.h"
#include "stages/dress_up.h"
#include "stages/making_view.h"
#include "stages/pizza_base.h"

namespace {

engine::Scene* main_screen() {
    return MainScreen::createScene();
}

engine::Scene* level_map() {
    return LevelScreen::createScene();
}

std::vector<std::string> level_map_images() {
    return LevelScreen::opening_images();
}

// The eight stages in play order: the level map's tiles and the progress rule count them so.
engine::Scene* stage(int n) {
    // Counts from 1, so 5 opens LevelScreen_2, a stage despite its name, not the level map.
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
    // Numbers outside 1 to 8, such as 0 or 9, create nothing and give null.
    default:
        return nullptr;
    }
}

} // namespace

SceneLinks game_scene_links() {
    SceneLinks links;
    // The game starts on the main screen, so two links share one function.
    links.first_scene = &main_screen;
    links.main_screen = &main_screen;
    links.level_map = &level_map;
    links.level_map_opening_images = &level_map_images;
    links.stage = &stage;
    return links;
}
