#pragma once

// The pizza picker (stage 5): seven framed pizzas on a strip of four pages, two a page, paged with
// next and previous buttons. A tap on a frame chooses that pizza and goes on to base rolling.

#include "shell/scene_scaffold.h"

namespace engine {
class ColorLayer;
class ParticleSystem;
} // namespace engine

class LevelScreen_2 : public GameScene {
public:
    GAME_SCENE_FACTORIES(LevelScreen_2)

    static constexpr int pizza_count = 7;
    static constexpr int last_page = 3;

    bool init();

    engine::Sprite* background = nullptr;
    engine::Sprite* home_button = nullptr;
    engine::Sprite* title = nullptr;
    engine::ColorLayer* pizza_strip = nullptr;
    engine::Sprite* frames[pizza_count] = {}; ///< pizza n is frames[n - 1]
    engine::Sprite* play_badges[pizza_count] =
        {}; ///< the "play" pictures under the frames; they take no taps
    engine::Sprite* next_button = nullptr;
    engine::Sprite* previous_button = nullptr;
    engine::ParticleSystem* particle = nullptr;
    int page = 0; ///< page shown or being scrolled to, 0..last_page

protected:
    void touch_began() override;
    bool logs_as_menu() const override { return true; }
    void on_back_key() override;

private:
    void add_pizzas();
    void page_buttons_and_home();
    void pick(int n);
};
