#include "web/parts_wait.h"

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/scene/scene.h"
#include "game/scenes.h"
#include "shell/scene_links.h"
#include "shell/scene_scaffold.h"

#include <emscripten.h>
#include <string>

namespace {

SceneLinks game_links;

// The page's side (page.js): "map", or a stage "1" to "8"; '' ends a wait.
EM_JS(int, page_parts_in, (const char* what), { return pizzaPage.partsIn(UTF8ToString(what)) ? 1 : 0; });
EM_JS(void, page_wait_for, (const char* what), { pizzaPage.waitFor(UTF8ToString(what)); });

bool parts_in(const std::string& what) {
    return page_parts_in(what.c_str()) != 0;
}

// Stands in for the map or a stage until their parts are in, and then becomes it. Its back key
// leaves it as the back key leaves what it waits for: a stage for the map (GameScene::on_back_key),
// the map for the main screen, so the map or the main screen comes back the same way.
class PartsWait final : public GameScene {
public:
    static engine::Scene* createScene(int stage) {
        engine::Scene* scene = engine::Scene::create();
        auto* wait = new PartsWait(stage);
        if (!wait->init()) {
            delete wait;
            return scene;
        }
        wait->autorelease();
        scene->addChild(wait, 0);
        return scene;
    }
    const char* kindName() const override { return m_stage ? "StageWait" : "MapWait"; }

private:
    explicit PartsWait(int stage) : m_stage(stage), m_what(stage ? std::to_string(stage) : "map") {}

    bool init() {
        if (!init_scaffold())
            return false;
        page_wait_for(m_what.c_str());
        // Once this scene runs on its own (its transition over), it becomes the map or the stage
        // as soon as their parts are in.
        schedule(
            [this](float) {
                engine::Director& director = engine::Director::instance();
                if (director.transition() || director.getRunningScene() != getParent() || !parts_in(m_what))
                    return;
                unschedule(kPartsKey);
                director.replaceScene(m_stage ? game_links.stage(m_stage) : game_links.level_map());
            },
            kPartsKey, 0);
        return true;
    }

    void on_back_key() override {
        unschedule(kPartsKey);
        page_wait_for("");
        if (m_stage)
            GameScene::on_back_key();
        else
            go_to(game_links.main_screen(), engine::TransitionKind::Fade, 1);
    }

    static constexpr const char* kPartsKey = "parts";
    int m_stage; // 0: the map
    std::string m_what;
};

// The page knows which stages have parts: any other (none, or no such stage) is the game's at once.
engine::Scene* stage_when_ready(int stage) {
    if (parts_in(std::to_string(stage)))
        return game_links.stage(stage);
    return PartsWait::createScene(stage);
}

engine::Scene* map_when_ready() {
    if (parts_in("map"))
        return game_links.level_map();
    return PartsWait::createScene(0);
}

} // namespace

void wait_for_parts() {
    game_links = game_scene_links();
    SceneLinks links = game_links;
    links.stage = &stage_when_ready;
    links.level_map = &map_when_ready;
    install_scene_links(links);
}
