#pragma once

// The scenes that the floor opens without knowing them: the first scene, the main screen, the
// level map (the back key's and the panels' way home) and the stages the map opens. The game
// layer (game/) hands them over at start (install_scene_links), so nothing here or in a scene
// includes another scene, and no layer below game/ needs game/ to link.

#include <string>
#include <vector>

namespace engine {
class Scene;
}

/// The game's scene list, as game/ makes it.
struct SceneLinks {
    engine::Scene* (*first_scene)() = nullptr;
    engine::Scene* (*main_screen)() = nullptr;
    engine::Scene* (*level_map)() = nullptr;
    std::vector<std::string> (*level_map_opening_images)() = nullptr;
    engine::Scene* (*stage)(int n) = nullptr;
};
void install_scene_links(const SceneLinks& links);

/// The scene the game starts with.
engine::Scene* create_first_scene();
/// A new main screen.
engine::Scene* create_main_screen_scene();
/// A new level map.
engine::Scene* create_level_map_scene();
/// The large images a new level map shows first, for a scene to have them decoded ahead.
std::vector<std::string> level_map_opening_images();
/// A new scene for stage n (1..8); null for any other n.
engine::Scene* create_stage_scene(int n);
