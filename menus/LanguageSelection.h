#pragma once

// The language picker: an overlay on the main screen with eleven language
// buttons and a close button; all its input comes through its menus.

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {
class Menu;
class MenuItemImage;
} // namespace engine

class LanguageSelection : public engine::Layer {
public:
    /// The picker layer, autoreleased; null when the layer cannot be built.
    static LanguageSelection* create();
    bool init();

    /// The one handler of every button, told apart by the sender's tag.
    void Button_TouchMethod(engine::MenuItemImage* sender);

    const char* kindName() const override { return "LanguageSelection"; }

    engine::Size window_size;
    float factor_x = 0, factor_y = 0;
    engine::MenuItemImage* background_item = nullptr;
    engine::Menu* background_menu = nullptr;
    engine::MenuItemImage* close_item = nullptr;
    engine::Menu* close_menu = nullptr;
    engine::MenuItemImage* language_items[11] = {}; ///< button k is language_items[k - 1]
    engine::Menu* language_menus[11] = {};

    static constexpr int close_tag = 420;
    static constexpr int background_tag = 1000;

private:
    void add_background();
    void add_close_button();
    void add_language_buttons();
};
