#pragma once

// Stage 7: decorating. The chosen pizza sits in an arc of ten decoration
// buttons; each tap shows that kind's layer in its next look (six looks that
// cycle). Once the eight toppings (kinds 2 to 9) have all been shown in this
// visit the stage is complete; the cloth (kind 1) and the board (kind 10)
// never count. The looks chosen live in table_1 and item_2..item_10 for the
// baking stage, which rebuilds the pizza from the same images.

#include "shell/scene_scaffold.h"

namespace engine {
class ParticleSystem;
}

class dress_up : public GameScene {
public:
    GAME_SCENE_FACTORIES(dress_up)

    static constexpr int kinds = 10;
    static constexpr int variants = 6;
    static constexpr int toppings = 8; ///< kinds 2..9, the ones that count

    bool init();

    /// The tap sparkle, 0.1 s after a decoration-button tap.
    void particles(float dt);
    /// The celebration, 0.5 s after completion: sound, burst, the Next button grows in.
    void partic(float dt);

protected:
    void touch_began() override;

private:
    engine::Sprite* button(int kind) const { return buttons[kind - 1]; }
    engine::Sprite* decoration(int kind) const { return decorations[kind - 1]; }
    void decorate(int kind);
    void next_pressed();
    void test_completion();

    engine::Sprite* background = nullptr;
    engine::Sprite* next_button = nullptr;
    engine::Sprite* buttons[kinds] = {};
    engine::Sprite* decorations[kinds] = {};
    engine::Sprite* pizza = nullptr;
    engine::ParticleSystem* completion_particles = nullptr;
    engine::ParticleSystem* sparkle_particles = nullptr;
    int celebration_state = 1;
    int placed[toppings] = {}; ///< kinds 2..9
    int placed_count = 0;
};
