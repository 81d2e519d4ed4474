#include "web/stage_wait.h"

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "game/scenes.h"
#include "shell/scene_links.h"
#include "shell/scene_scaffold.h"

#include <emscripten.h>

namespace {

SceneLinks game_links;

// The page's side (page.js).
EM_JS(int, page_stage_ready, (int stage), { return pizzaPage.stageReady(stage) ? 1 : 0; });
EM_JS(void, page_wait_for_stage, (int stage), { pizzaPage.waitForStage(stage); });

bool stage_ready(int stage) {
    return page_stage_ready(stage) != 0;
}

// A scene like the stage's own as far as the map and the back key go: the back key leaves it for
// the map as it leaves the stage (GameScene::on_back_key), so the map comes back the same way.
class StageWait final : public GameScene {
public:
    static engine::Scene* createScene(int stage) {
        engine::Scene* scene = engine::Scene::create();
        auto* wait = new StageWait(stage);
        if (!wait->init()) {
            delete wait;
            return scene;
        }
        wait->autorelease();
        scene->addChild(wait, 0);
        return scene;
    }
    const char* kindName() const override { return "StageWait"; }

private:
    explicit StageWait(int stage) : m_stage(stage) {}

    bool init() {
        if (!init_scaffold())
            return false;
        page_wait_for_stage(m_stage);
        // Once this scene runs on its own (its transition over), it becomes the stage as soon as
        // the stage's parts are in.
        schedule(
            [this](float) {
                engine::Director& director = engine::Director::instance();
                if (director.transition() || director.getRunningScene() != getParent() ||
                    !stage_ready(m_stage))
                    return;
                unschedule(kPartsKey);
                director.replaceScene(game_links.stage(m_stage));
            },
            kPartsKey, 0);
        return true;
    }

    void on_back_key() override {
        unschedule(kPartsKey);
        page_wait_for_stage(0);
        GameScene::on_back_key();
    }

    static constexpr const char* kPartsKey = "parts";
    int m_stage;
};

// The page knows which stages have parts: any other (none, or no such stage) is the game's at once.
engine::Scene* stage_when_ready(int stage) {
    if (stage_ready(stage))
        return game_links.stage(stage);
    return StageWait::createScene(stage);
}

} // namespace

void wait_for_stage_parts() {
    game_links = game_scene_links();
    SceneLinks links = game_links;
    links.stage = &stage_when_ready;
    install_scene_links(links);
}
