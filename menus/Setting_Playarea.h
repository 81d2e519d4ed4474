#pragma once

// The in-stage settings panel: five stacked buttons (Settings, home, sound,
// more games, share) that the Settings button fans out and folds back.

#include "engine/scene/layer.h"

namespace engine {
class Menu;
class MenuItemImage;
} // namespace engine

class Setting_Playarea : public engine::Layer {
public:
    static constexpr int settings_tag = 1;
    static constexpr int home_tag = 2;
    static constexpr int sound_tag = 3;
    static constexpr int more_games_tag = 4;
    static constexpr int share_tag = 5;

    /// An autoreleased, closed panel; null when the layer cannot be built.
    static Setting_Playarea* create();
    bool init();

    /// The one handler of all five buttons, told apart by the sender's tag.
    /// Stages also call it with settings_button() to open the fan themselves.
    void panel_clicked(engine::MenuItemImage* sender);
    /// All five menus off / on.
    void panel_desable();
    void panel_enable(float dt = 0);
    /// Back to the level map through a 0.3 s radial transition.
    void goto_levelScreen(float dt = 0);

    engine::MenuItemImage* settings_button() const { return buttons[settings_tag]; }
    engine::MenuItemImage* button(int tag) const { return buttons[tag]; }
    engine::Menu* menu(int tag) const { return menus[tag]; }
    bool is_open() const { return open; }

    const char* kindName() const override { return "Setting_Playarea"; }

    int button_count = 0;
    bool open = false;
    engine::MenuItemImage* buttons[6] = {}; ///< by tag 1..5
    engine::Menu* menus[6] = {};            ///< by tag 1..5
};
