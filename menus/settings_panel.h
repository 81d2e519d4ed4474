#pragma once

// What the main-screen and in-stage settings panels have in common: five
// stacked one-button menus that the Settings button fans out in a line and
// folds back, a one-second lock after every tap, and the game's sound switch.
// A panel supplies its second button, its build order, its fan direction and
// its button squeezes.

#include "engine/scene/layer.h"

#include <array>
#include <span>

namespace engine {
class Menu;
class MenuItemImage;
} // namespace engine

class SettingsPanel : public engine::Layer {
public:
    static constexpr int settings_tag = 1;
    static constexpr int second_tag = 2; ///< rate on the main screen, home in a stage
    static constexpr int sound_tag = 3;
    static constexpr int more_games_tag = 4;
    static constexpr int share_tag = 5;
    static constexpr int button_total = 5;

    /// One step of a button's squeeze: scale to `scale` × the base scale over `seconds`.
    struct PulseStep {
        float seconds;
        float scale;
    };
    using Pulse = std::span<const PulseStep>;

    /// What tells one panel from the other, apart from its second button's action.
    struct Design {
        const char* second_image;                  ///< the tag-2 button's image
        std::array<int, button_total> build_order; ///< tags in the order the menus are added
        Pulse sound_pulse;
        Pulse more_games_pulse;
        bool share_taps_twice; ///< the share button plays "Tap.mp3" a second time
    };

    /// The one handler of all five buttons, told apart by the sender's tag.
    void panel_clicked(engine::MenuItemImage* sender);
    /// All five menus off / on.
    void panel_desable();
    void panel_enable(float dt = 0);

    engine::MenuItemImage* settings_button() const { return buttons[settings_tag]; }
    engine::MenuItemImage* button(int tag) const { return buttons[tag]; }
    engine::Menu* menu(int tag) const { return menus[tag]; }
    bool is_open() const { return open; }

    int button_count = 0;
    bool open = false;
    engine::MenuItemImage* buttons[button_total + 1] = {}; ///< by tag 1..5
    engine::Menu* menus[button_total + 1] = {};            ///< by tag 1..5

protected:
    /// Adds the buttons in the design's order and applies the sound switch to
    /// the audio volumes; the layer itself must already be initialised.
    void build_panel();
    /// The mean of the width and height ratios of the window: 1 in the design space.
    static float base_scale();
    static void pulse(engine::Node* button, Pulse steps);

private:
    virtual const Design& design() const = 0;
    /// Open direction at the moment of a Settings tap: 1 down, 2 up, 3 right, 4 left.
    virtual int fan_direction() const = 0;
    /// Tag 2, after the lock and the tap sound.
    virtual void second_button_clicked(engine::MenuItemImage* sender) = 0;

    void toggle_fan();
    void toggle_sound(engine::MenuItemImage* sender);
};
