#pragma once

// Stage 1: spice shopping. Two shelves of eight spice kinds, four copies each;
// the six listed kinds go into the trolley when dragged onto its drop zone.

#include "shell/scene_scaffold.h"

namespace engine {
class ParticleSystem;
}

class Shopping_masala : public GameScene {
public:
    GAME_SCENE_FACTORIES(Shopping_masala)

    static constexpr int kinds = 8;
    static constexpr int listed_kinds = 6;
    static constexpr int copies = 4;

    bool init();

    /// One kind bought: sparkle over the trolley.
    void particles(float dt);
    /// All six bought: progress rule, fanfare, open the settings panel.
    void closed(float dt);

protected:
    void touch_began() override;
    void touch_moved() override;
    void touch_ended() override;

private:
    engine::Sprite* spice(int kind, int copy) const { return spices[kind - 1][copy - 1]; }
    void buy(engine::Sprite* copy, int kind);

    engine::Sprite* background = nullptr;
    engine::Sprite* list_board = nullptr;
    engine::Sprite* list_rows[listed_kinds] = {};
    engine::Sprite* row_markers[listed_kinds] = {};
    engine::Sprite* tick_boxes[listed_kinds] = {};
    engine::Sprite* left_shelf = nullptr;
    engine::Sprite* right_shelf = nullptr;
    engine::Sprite* spices[kinds][copies] = {};
    engine::Sprite* first_trolley = nullptr;
    engine::Sprite* second_trolley = nullptr;
    engine::Sprite* drop_zone = nullptr;
    engine::Sprite* hint_hand = nullptr;
    engine::ParticleSystem* particle_system = nullptr;
    int selected_kind = 0;
    int bought_count = 0;
};
