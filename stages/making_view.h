#pragma once

// Stage 4: dough mixing. Yeast, flour, oil, salt, water and the mixing step
// come in one after another from the right; each dragged into the bowl plays
// its bowl animation, leaves, and the next one slides in.

#include "shell/scene_scaffold.h"

class making_view : public GameScene {
public:
    GAME_SCENE_FACTORIES(making_view)

    static constexpr int ingredient_count = 6;

    bool init();

    /// The drag hint from the serving place to the bowl.
    void hint_view(float dt);
    /// Completion, 7 s after the mixing step: progress rule, sound, and, despite the name, no
    /// leaving: it opens the settings panel, whose home button leads to the level map.
    void goto_level(float dt);

protected:
    void touch_began() override;
    void touch_moved() override;

private:
    engine::Sprite* ingredient(int k) const { return ingredients[k - 1]; }
    void drop(int k);

    engine::Sprite* background = nullptr;
    engine::Sprite* mixing_bowl = nullptr;
    engine::Sprite* ingredients[ingredient_count] = {};
    engine::Sprite* drop_zone = nullptr;
    engine::Sprite* hint_hand = nullptr;
    int selected_ingredient = 0;
};
