#pragma once

// The main screen's settings panel: five stacked buttons (Settings, rate,
// sound, more games, share) that the Settings button fans out to the right.

#include "engine/scene/layer.h"

namespace engine {
class Menu;
class MenuItemImage;
} // namespace engine

class Baby_setting_panel : public engine::Layer {
public:
    static constexpr int settings_tag = 1;
    static constexpr int rate_tag = 2;
    static constexpr int sound_tag = 3;
    static constexpr int more_games_tag = 4;
    static constexpr int share_tag = 5;

    /// An autoreleased, closed panel; null when the layer cannot be built.
    static Baby_setting_panel* create();
    bool init();

    /// The one handler of all five buttons, told apart by the sender's tag.
    void panel_clicked(engine::MenuItemImage* sender);
    /// All five menus off / on.
    void panel_desable();
    void panel_enable(float dt = 0);

    engine::MenuItemImage* settings_button() const { return buttons[settings_tag]; }
    engine::MenuItemImage* button(int tag) const { return buttons[tag]; }
    engine::Menu* menu(int tag) const { return menus[tag]; }
    bool is_open() const { return open; }

    const char* kindName() const override { return "Baby_setting_panel"; }

    int button_count = 0;
    bool open = false;
    int open_direction = 0;
    engine::MenuItemImage* buttons[6] = {}; ///< by tag 1..5
    engine::Menu* menus[6] = {};            ///< by tag 1..5
};
