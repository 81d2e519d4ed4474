#pragma once

#include "shell/scene_links.h"

/// Every scene of the game, for the shell and the scenes to open one another by (scene_links.h).
SceneLinks game_scene_links();
