#pragma once

#include "engine/scene/sprite.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace engine {

class MenuItemImage;
using MenuCallback = std::function<void(MenuItemImage* sender)>;

/// A button of a Menu: a normal and a pressed image, a callback, a tag and an
/// enabled flag. Anchor (0.5, 0.5); content size from the normal image.
class MenuItemImage : public Node {
public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& pressedImage,
                                 MenuCallback callback);
    bool init(const std::string& normalImage, const std::string& pressedImage, MenuCallback callback);

    void setEnabled(bool e) { m_enabled = e; }
    bool isEnabled() const { return m_enabled; }
    /// Shown image switches to the pressed one while a touch is held over the item.
    void setSelected(bool s);
    bool isSelected() const { return m_selected; }
    void activate();
    void setCallback(MenuCallback cb) { m_callback = std::move(cb); }
    void setNormalImage(const std::string& image);

    const std::string& currentImage() const { return m_selected ? m_pressed : m_normal; }
    const char* kindName() const override { return "MenuItemImage"; }
    std::string imageName() const override { return currentImage(); }

private:
    std::string m_normal;
    std::string m_pressed;
    MenuCallback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

/// A group of image buttons with its own swallowing touch listener. Its local
/// origin is its position (default: the window's centre); items are placed
/// relative to it. A touch that begins on a visible, enabled item of a visible,
/// enabled menu whose ancestors are visible is swallowed; the item fires when
/// the touch ends over it.
class Menu : public Node {
public:
    static Menu* create(std::initializer_list<MenuItemImage*> items);
    static Menu* create();
    bool init(std::initializer_list<MenuItemImage*> items);
    bool init() { return init({}); }

    void addItem(MenuItemImage* item) { addChild(item); }
    void setEnabled(bool e) { m_enabled = e; }
    bool isEnabled() const { return m_enabled; }
    /// The topmost visible, enabled item whose bounding box contains a point in the menu's space.
    MenuItemImage* itemAt(Vec2 menuPoint) const;

    const char* kindName() const override { return "Menu"; }

private:
    void forgetRemovedSelection();

    bool m_enabled = true;
    MenuItemImage* m_selected = nullptr;
    bool m_tracking = false; ///< a touch claimed by this menu is held
    int m_trackedTouch = 0;
    int m_listener = 0;
};

} // namespace engine
