#pragma once

namespace engine {
class Scene;
}

/// A new scene for stage n (1..8), or null while that stage does not exist.
engine::Scene* create_stage_scene(int n);
