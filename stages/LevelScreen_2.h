#pragma once

// The pizza picker (stage 5): seven framed pizzas on a strip of four pages, two a page, paged with
// next and previous buttons. A tap on a frame chooses that pizza and goes on to base rolling.

#include "shell/paged_strip.h"
#include "shell/scene_scaffold.h"

namespace engine {
class ParticleSystem;
}

class LevelScreen_2 : public GameScene {
public:
    GAME_SCENE_FACTORIES(LevelScreen_2)

    static constexpr int pizza_count = 7;
    static constexpr int last_page = 3;

    bool init();

    engine::Sprite* background = nullptr;
    engine::Sprite* home_button = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* frames[pizza_count] = {}; ///< pizza n is frames[n - 1]
    engine::Sprite* play_badges[pizza_count] =
        {}; ///< the "play" pictures under the frames; they take no taps
    engine::ParticleSystem* particle = nullptr;
    PagedStrip pages; ///< the pizzas' strip, last_page + 1 pages

protected:
    void touch_began() override;
    bool logs_as_menu() const override { return true; }
    void on_back_key() override;

private:
    void add_pizzas();
    bool home_tapped();
    void pick(int n);
};
