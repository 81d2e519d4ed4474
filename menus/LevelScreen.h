#pragma once

// The level map: eight stage tiles on a strip of eight 1024-point pages, paged
// with next and previous buttons; open tiles lead to their stage.

#include "shell/scene_scaffold.h"

#include <string>
#include <vector>

namespace engine {
class ColorLayer;
class ParticleSystem;
} // namespace engine

class LevelScreen : public GameScene {
public:
    GAME_SCENE_FACTORIES(LevelScreen)

    bool init();
    /// What a new map shows before it scrolls (its background, the first tile).
    static std::vector<std::string> opening_images();

    engine::Sprite* home_button = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* tiles[8] = {}; ///< tile N is tiles[N - 1]
    engine::Sprite* next_button = nullptr;
    engine::Sprite* previous_button = nullptr;
    engine::ParticleSystem* tap_particle = nullptr;
    engine::ColorLayer* stage_strip = nullptr;
    int page_index = 0; ///< page now shown or being scrolled to, 0..7 (page p shows tile p + 1)

protected:
    void touch_began() override;
    bool logs_as_menu() const override { return true; }
    void on_back_key() override;

private:
    void add_tiles();
    void scroll_to_next_stage();
    void page_buttons_and_home();
    void open_tile_at(engine::Vec2 strip_point);
};
