#pragma once

// Stage 8: baking. The pizza decorated in stage 7 waits under an oven with a
// sliding glass door; five taps open the door, put the pizza in, bake it for
// sixteen seconds, open the door again and take the baked pizza out, and a
// pulsing Next button leads back to the level map.

#include "shell/scene_scaffold.h"

namespace engine {
class ParticleSystem;
}

class Oven_view : public GameScene {
public:
    GAME_SCENE_FACTORIES(Oven_view)

    /// Decoration kinds shown here: 2..9 on the pizza, 10 under it.
    static constexpr int first_kind = 2;
    static constexpr int last_kind = 10;
    static constexpr int kind_count = last_kind - first_kind + 1;

    bool init();

    /// Places the hand for the current hint state and pulses it, forever.
    void hint_view(float dt);
    /// The pizza is out: the tool burst and the Next button's pulse.
    void particles(float dt);
    /// The level-complete burst.
    void partic(float dt);
    /// Back to the level map through a 1 s cross-fade (unlike the cutting and mixing stages'
    /// goto_level, which open the settings panel).
    void goto_level(float dt);

protected:
    void touch_began() override;

private:
    void oven_tapped();
    void pizza_tapped();
    void open_door();
    void close_door();
    void move_pizza(bool into_oven);
    void prompt(int state, float delay);
    void keep_baked_pizza();

    engine::Sprite* decoration(int kind) const { return decorations[kind - first_kind]; }

    engine::Sprite* background = nullptr;
    engine::Sprite* next_button = nullptr;
    engine::Sprite* hint_hand = nullptr;
    engine::Sprite* pizza = nullptr; ///< tag: pizza step (1 outside, 2 baked inside)
    engine::Sprite* decorations[kind_count] = {};
    engine::Sprite* oven = nullptr; ///< tag: oven step (1 closed, 2 pizza in, 3 baked, 4 done)
    engine::Sprite* door_glass = nullptr;
    engine::ParticleSystem* completion_particles = nullptr;
    int hint_state = 0;
    engine::ParticleSystem* tool_particles = nullptr;
};
