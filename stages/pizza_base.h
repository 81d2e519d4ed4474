#pragma once

// Stage 6: base rolling and shaping. A bowl with the dough slides in from the left and a board from
// the right; the dough is dragged onto the board, the rolling pin rolls it flat, and for every
// pizza but the round one a cutter gives the base the chosen pizza's shape.

#include "shell/scene_scaffold.h"

class pizza_base : public GameScene {
public:
    GAME_SCENE_FACTORIES(pizza_base)

    bool init();

    /// Shows the hint of the current hint step.
    void hint_view(float dt);
    /// Shows the cutter (no panel, despite the name), 1 s after it runs.
    void panel_view(float dt);

protected:
    void touch_began() override;
    void touch_moved() override;

private:
    void roll();
    void cut();
    void leave();
    void place_dough();

    engine::Sprite* background = nullptr;
    engine::Sprite* bowl_back = nullptr;  ///< "Bowl_1.png", behind the dough
    engine::Sprite* bowl_front = nullptr; ///< "Bowl_2.png", in front of it
    engine::Sprite* dough = nullptr;
    engine::Sprite* board = nullptr;
    engine::Sprite* rolling_pin = nullptr;
    engine::Sprite* cutter = nullptr;
    engine::Sprite* drop_zone = nullptr;
    engine::Sprite* next_button = nullptr;
    engine::Sprite* hint_hand = nullptr;
    int hint_step = 0;  ///< 1 drag the dough, 2 tap the pin, 3 tap the cutter
    int dough_held = 0; ///< 1 from a touch on the dough until the dough reaches the board
};
