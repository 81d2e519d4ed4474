#pragma once

// Stage 3: vegetable cutting. Five bowls and an egg tray; the player picks
// one ingredient at a time. Tomato, red chili, green chili and onion travel to
// the cutting place and are chopped when the knife is dragged onto them; the
// cheese is grated and the egg cracked without further input.

#include "shell/scene_scaffold.h"

namespace engine {
class ParticleSystem;
}

class Cutting_view : public GameScene {
public:
    GAME_SCENE_FACTORIES(Cutting_view)

    static constexpr int bowl_count = 5;
    static constexpr int ingredient_count = 6;
    // Ingredient numbers, the values of the selected ingredient.
    static constexpr int tomato = 1;
    static constexpr int red_chili = 2;
    static constexpr int green_chili = 3;
    static constexpr int cheese = 4;
    static constexpr int onion = 5;
    static constexpr int egg = 6;

    bool init();

    /// The knife drag hint, 5 s after each knife ingredient is picked.
    void hint_view(float dt);
    /// Prepares the selected ingredient, then the completion test.
    void cutting(float dt);
    /// Completion fanfare and particles.
    void particle(float dt);
    /// Leaves nothing, despite its name: opens the settings panel (whose home button leads to the
    /// level map) as a tap on its Settings button would.
    void goto_level(float dt);

protected:
    void touch_began() override;
    void touch_moved() override;

private:
    static bool uses_knife(int ingredient);
    void pick_bowl_item(int k);
    void pick_egg();
    void cut_with_knife();
    void chop_and_slice(int ingredient);
    void grate_cheese();
    void crack_egg();
    void complete();

    engine::Sprite* bowl(int k) const { return bowls[k - 1]; }
    engine::Sprite* bowl_item(int k) const { return bowl_items[k - 1]; }
    engine::Sprite* result(int ingredient) const { return results[ingredient - 1]; }

    engine::Sprite* background = nullptr;
    engine::Sprite* bowls[bowl_count] = {};
    engine::Sprite* bowl_items[bowl_count] = {};
    engine::Sprite* egg_tray = nullptr;
    engine::Sprite* egg_sprite = nullptr;
    /// By ingredient: tomato, red chili, green chili, grated cheese, onion, cracked egg.
    engine::Sprite* results[ingredient_count] = {};
    engine::Sprite* small_egg_bowl = nullptr;
    engine::Sprite* knife = nullptr;
    engine::Sprite* grater = nullptr;
    engine::Sprite* hint_hand = nullptr;
    engine::ParticleSystem* completion_particles = nullptr;
    int selected_ingredient = 0;
    int prepared_count = 0;
};
