#pragma once

// Stage 2: vegetable shopping. One of each of the six vegetables on a stall;
// each goes into the trolley when dragged onto its drop zone.

#include "shell/scene_scaffold.h"

namespace engine {
class ParticleSystem;
}

class Shopping_vagetable : public GameScene {
public:
    GAME_SCENE_FACTORIES(Shopping_vagetable)

    static constexpr int vegetables = 6;

    bool init();

    /// One vegetable bought: sparkle over the trolley.
    void particles(float dt);
    /// Completion burst, 2 s after the sixth.
    void particle(float dt);
    /// Completion, 5 s after the sixth: progress rule, open the panel, fanfare.
    void closed(float dt);

protected:
    void touch_began() override;
    void touch_moved() override;
    void touch_ended() override;

private:
    engine::Sprite* vegetable(int n) const { return vegetable_sprites[n - 1]; }

    engine::Sprite* background = nullptr;
    engine::Sprite* list_board = nullptr;
    engine::Sprite* drop_zone = nullptr;
    engine::Sprite* list_rows[vegetables] = {};
    engine::Sprite* row_markers[vegetables] = {};
    engine::Sprite* tick_boxes[vegetables] = {};
    engine::Sprite* shelf = nullptr;
    engine::Sprite* shelf_front = nullptr;
    engine::Sprite* vegetable_sprites[vegetables] = {};
    engine::Sprite* first_trolley = nullptr;
    engine::Sprite* second_trolley = nullptr;
    engine::Sprite* hint_hand = nullptr;
    engine::ParticleSystem* particle_system = nullptr;
    engine::ParticleSystem* completion_particles = nullptr;
    int selected_vegetable = 0;
    int bought_count = 0;
};
