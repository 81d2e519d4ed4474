#pragma once

// The level map: eight stage tiles on a strip of eight 1024-point pages, paged
// with next and previous buttons; open tiles lead to their stage.

#include "shell/paged_strip.h"
#include "shell/scene_scaffold.h"

#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
}

class LevelScreen : public GameScene {
public:
    GAME_SCENE_FACTORIES(LevelScreen)

    bool init();
    /// What a new map shows before it scrolls (its background, the first tile).
    static std::vector<std::string> opening_images();

    engine::Sprite* home_button = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* tiles[8] = {}; ///< tile N is tiles[N - 1]
    engine::ParticleSystem* tap_particle = nullptr;
    PagedStrip pages; ///< eight pages: page p shows tile p + 1

protected:
    void touch_began() override;
    bool logs_as_menu() const override { return true; }
    void on_back_key() override;

private:
    void add_tiles();
    void scroll_to_next_stage();
    void open_tile_at(engine::Vec2 strip_point);
};
