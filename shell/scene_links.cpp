#include "shell/scene_links.h"

#include "engine/base/log.h"

namespace {

SceneLinks links;

// Before the game's start hook has run there is no scene to open: said in the log, never a crash.
template <typename Result, typename... Args>
Result follow(Result (*link)(Args...), const char* what, Args... args) {
    if (link == nullptr) {
        engine::log("no scene links installed: no %s to open", what);
        return Result{};
    }
    return link(args...);
}

} // namespace

void install_scene_links(const SceneLinks& installed) {
    links = installed;
}

engine::Scene* create_first_scene() {
    return follow(links.first_scene, "first scene");
}

engine::Scene* create_main_screen_scene() {
    return follow(links.main_screen, "main screen");
}

engine::Scene* create_level_map_scene() {
    return follow(links.level_map, "level map");
}

std::vector<std::string> level_map_opening_images() {
    return follow(links.level_map_opening_images, "level map");
}

engine::Scene* create_stage_scene(int n) {
    return follow(links.stage, "stage", n);
}
