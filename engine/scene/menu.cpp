/*
 * Turns touches into button presses. A menu registers one touch listener for itself, follows at
 * most one touch at a time and keeps a plain pointer to the item under it. The start, moves and
 * end of that touch hit-test the items through itemAt; the selected state moves along, and the
 * item is activated if the touch ends over it. Because items can leave the menu while held, the
 * selection is checked against the current children before it is used.
 */
#include "engine/scene/menu.h"

#include "engine/director/director.h"
#include "engine/scene/texture_source.h"

#include <algorithm>

namespace engine {

namespace {

Size imageSizeOrZero(const std::string& image) {
    if (image.empty())
        return {};
    return Director::instance().textures().imageSize(image).value_or(Size{});
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& pressedImage,
                                     MenuCallback callback) {
    return makeAutoreleased<MenuItemImage>(normalImage, pressedImage, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalImage, const std::string& pressedImage,
                         MenuCallback callback) {
    setAnchorPoint({0.5f, 0.5f});
    // Without a pressed image the item keeps showing its normal one.
    m_pressed = pressedImage.empty() ? normalImage : pressedImage;
    m_callback = std::move(callback);
    setNormalImage(normalImage);
    return true;
}

void MenuItemImage::setSelected(bool s) {
    m_selected = s;
}

void MenuItemImage::activate() {
    if (!m_enabled || !m_callback)
        return;
    // The callback may remove the item or replace its own callback.
    RefPtr<MenuItemImage> keep(this);
    MenuCallback callback = m_callback;
    callback(this);
}

void MenuItemImage::setNormalImage(const std::string& image) {
    // Equal names mean there is no separate pressed image, so both change together: a/a becomes
    // b/b, while a/p becomes b/p.
    if (m_pressed == m_normal)
        m_pressed = image;
    m_normal = image;
    setContentSize(imageSizeOrZero(image));
}

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
    return makeAutoreleased<Menu>(items);
}

Menu* Menu::create() {
    return makeAutoreleased<Menu>();
}

bool Menu::init(std::initializer_list<MenuItemImage*> items) {
    Director& director = Director::instance();
    const Size win = director.getWinSize();
    setPosition(win.width / 2, win.height / 2);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({});
    for (MenuItemImage* item : items)
        addItem(item);

    TouchListener listener;
    listener.swallow = true;
    listener.onBegan = [this](const Touch& touch) {
        // Dispatch may drop a held touch without telling us (switched off,
        // its id reused): that one is over, so it blocks nothing.
        if (m_tracking && !Director::instance().eventDispatcher().isClaimedBy(m_trackedTouch, m_listener)) {
            forgetRemovedSelection();
            if (m_selected)
                m_selected->setSelected(false);
            m_selected = nullptr;
            m_tracking = false;
        }
        if (m_tracking || !m_enabled || !isVisibleInTree())
            return false;
        // The items' bounding boxes are in the menu's own space, so the touch has to be brought
        // there first.
        MenuItemImage* item = itemAt(convertToNodeSpace(touch.location));
        if (!item)
            return false;
        m_tracking = true;
        m_trackedTouch = touch.id;
        m_selected = item;
        item->setSelected(true);
        return true;
    };
    // Sliding onto another item selects it and sliding off clears the selection, so the item that
    // finally fires need not be the one first touched.
    listener.onMoved = [this](const Touch& touch) {
        forgetRemovedSelection();
        MenuItemImage* item = itemAt(convertToNodeSpace(touch.location));
        if (item == m_selected)
            return;
        if (m_selected)
            m_selected->setSelected(false);
        m_selected = item;
        if (m_selected)
            m_selected->setSelected(true);
    };
    listener.onEnded = [this](const Touch& touch) {
        forgetRemovedSelection();
        MenuItemImage* item = itemAt(convertToNodeSpace(touch.location));
        MenuItemImage* selected = m_selected;
        // Cleared before the callback runs, so that whatever it does finds the menu idle and ready
        // for a new touch.
        m_tracking = false;
        m_selected = nullptr;
        if (!selected)
            return;
        selected->setSelected(false);
        if (item != selected)
            return;
        // The callback may remove this menu from the graph.
        RefPtr<Menu> keep(this);
        selected->activate();
    };
    listener.onCancelled = [this](const Touch&) {
        forgetRemovedSelection();
        if (m_selected)
            m_selected->setSelected(false);
        m_selected = nullptr;
        m_tracking = false;
    };
    // The lambdas hold a bare this. Binding the listener to this node lets cleanup() and ~Node
    // remove it, so it does not outlive the menu.
    m_listener = director.eventDispatcher().addTouchListener(this, std::move(listener));
    return true;
}

// Only compares addresses and never reads through m_selected, which holds no reference and may
// point to a destroyed item.
void Menu::forgetRemovedSelection() {
    // An item removed while it was held must not be touched again.
    const auto& children = getChildren();
    if (m_selected && std::find(children.begin(), children.end(), m_selected) == children.end())
        m_selected = nullptr;
}

// Walks the draw order backwards so that the item drawn last wins where boxes overlap. Children of
// other types are passed over.
MenuItemImage* Menu::itemAt(Vec2 menuPoint) const {
    const std::vector<Node*> order = childrenInDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->getBoundingBox().containsPoint(menuPoint))
            return item;
    }
    return nullptr;
}

} // namespace engine
