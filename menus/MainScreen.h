#pragma once

// The first scene: background, character, the title in the chosen language,
// the pulsing play button, the language button and the settings panel.

#include "shell/scene_scaffold.h"

namespace engine {
class Menu;
class MenuItemImage;
} // namespace engine

class MainScreen : public GameScene {
public:
    GAME_SCENE_FACTORIES(MainScreen)

    bool init();

    /// Loads the title of the saved language (the float is ignored).
    void IS_LANG_CHANGED(float dt);
    /// Opens the language picker on top of this screen.
    void MultiLang_clicked(engine::MenuItemImage* sender);

    engine::Sprite* background = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* play_button = nullptr;
    engine::Sprite* title_sprite = nullptr; ///< null when the title image could not be loaded
    float half_width = 0, half_height = 0;
    engine::MenuItemImage* language_item = nullptr;
    engine::Menu* language_menu = nullptr;

protected:
    void touch_began() override;
    void touch_moved() override;
    bool logs_as_menu() const override { return true; }
    void on_back_key() override;

private:
    void add_title();
    void add_title_image(const char* image);
};
