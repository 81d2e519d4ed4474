#pragma once

// The scenes that the floor opens without knowing them: the first scene, the level map (the back
// key's and the panels' way home) and the stages the map opens. The game layer (game/) defines
// them, so nothing here or in a scene includes another layer's scene list.

#include <string>
#include <vector>

namespace engine {
class Scene;
}

/// The scene the game starts with.
engine::Scene* create_first_scene();
/// A new level map.
engine::Scene* create_level_map_scene();
/// The large images a new level map shows first, for a scene to have them decoded ahead.
std::vector<std::string> level_map_opening_images();
/// A new scene for stage n (1..8); null for any other n.
engine::Scene* create_stage_scene(int n);
