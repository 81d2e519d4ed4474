/*
 * Taps, drags and cancels touches on a menu of two buttons and checks which callback fires, which
 * image shows and whether the touch goes on to what lies below. The menu is a child of the layer
 * that carries the lower listener, so it is offered each touch first. A touch that begins on a
 * visible, enabled item is claimed and swallowed; otherwise it reaches the layer and raises
 * belowBegan. Moving changes the selected item, and release fires the item under the finger, which
 * is added to fired.
 */
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "test_support.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using engine::test::EngineTest;

namespace {

// A scene with a layer holding a menu of two buttons, left and right of the
// window's centre, and a listener below the menu that records what reaches it.
class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        textures.add("play.png", {100, 50});
        textures.add("play_on.png", {100, 50});
        textures.add("quit.png", {80, 40});

        scene = Scene::create();
        director().runWithScene(scene);
        layer = Layer::create();
        scene->addChild(layer);

        TouchListener below;
        below.onBegan = [this](const Touch&) {
            ++belowBegan;
            // Claims without swallowing, so the counter shows precisely the touches that the menu
            // let through.
            return true;
        };
        director().eventDispatcher().addTouchListener(layer, below);

        play = MenuItemImage::create("play.png", "play_on.png",
                                     [this](MenuItemImage* s) { fired.push_back(s); });
        // Item positions are relative to the menu, which sits at the window's centre (512, 384):
        // this button is centred at x 412 and the other at 612.
        play->setPosition(-100, 0);
        quit = MenuItemImage::create("quit.png", "", [this](MenuItemImage* s) { fired.push_back(s); });
        quit->setPosition(100, 0);
        menu = Menu::create({play, quit});
        layer->addChild(menu);
    }

    Scene* scene = nullptr;
    Layer* layer = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* play = nullptr;
    MenuItemImage* quit = nullptr;
    std::vector<MenuItemImage*> fired;
    int belowBegan = 0;

    static constexpr Vec2 kPlay{412, 384}; // centre of "play" in design space
    static constexpr Vec2 kQuit{612, 384};
    static constexpr Vec2 kEmpty{512, 600}; // on no item
};

} // namespace

TEST_F(MenuTest, SitsAtWindowCentreAndItemsTakeNormalImageSize) {
    EXPECT_EQ(menu->getPosition(), Vec2(512, 384));
    EXPECT_EQ(menu->getContentSize(), Size(0, 0));
    EXPECT_EQ(play->getContentSize(), Size(100, 50));
    EXPECT_EQ(play->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The anchor is the middle of the item, so the box starts half its size before the position:
    // -100 - 50 = -150 and 0 - 25 = -25.
    EXPECT_EQ(play->getBoundingBox(), Rect(-150, -25, 100, 50));
    EXPECT_EQ(menu->itemAt({-100, 0}), play);
    EXPECT_EQ(menu->itemAt({100, 19}), quit);
    EXPECT_EQ(menu->itemAt({0, 0}), nullptr);
}

TEST_F(MenuTest, TapOnItemFiresItWithItselfAndSwallows) {
    tap(kPlay);
    EXPECT_EQ(fired, std::vector<MenuItemImage*>{play});
    // The button measures 80 x 40 and so reaches 40 and 20 from its centre; an offset of (39, 19)
    // is one unit inside both edges.
    tap(kQuit + Vec2{39, 19}); // just inside the corner
    EXPECT_EQ(fired, (std::vector<MenuItemImage*>{play, quit}));
    EXPECT_EQ(belowBegan, 0);
}

TEST_F(MenuTest, TouchOffTheItemsIsNotSwallowed) {
    tap(kEmpty);
    // One unit beyond the right edge at 40.
    tap(kQuit + Vec2{41, 0});
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(belowBegan, 2);
}

TEST_F(MenuTest, HeldItemShowsPressedImage) {
    touchDown(kPlay);
    EXPECT_TRUE(play->isSelected());
    EXPECT_EQ(play->currentImage(), "play_on.png");
    EXPECT_EQ(play->imageName(), "play_on.png");
    EXPECT_TRUE(fired.empty()); // fires on release, not on press
    touchUp(kPlay);
    EXPECT_FALSE(play->isSelected());
    EXPECT_EQ(play->currentImage(), "play.png");

    // Without a pressed image the normal one stays.
    touchDown(kQuit);
    EXPECT_EQ(quit->currentImage(), "quit.png");
    touchUp(kQuit);
}

TEST_F(MenuTest, SelectionFollowsTheTouchAndOnlyTheItemUnderTheEndFires) {
    touchDown(kPlay);
    // Leaving the item only unselects it; the menu keeps the touch, so a later move onto an item
    // can select again.
    touchMove(kEmpty);
    EXPECT_FALSE(play->isSelected());
    touchUp(kEmpty);
    EXPECT_TRUE(fired.empty());

    touchDown(kPlay);
    touchMove(kQuit);
    EXPECT_FALSE(play->isSelected());
    EXPECT_TRUE(quit->isSelected());
    // Back on the first button after visiting the second: only the item under the release fires,
    // and it fires once.
    touchMove(kPlay + Vec2{10, 0});
    EXPECT_TRUE(play->isSelected());
    touchUp(kPlay + Vec2{10, 0});
    EXPECT_EQ(fired, std::vector<MenuItemImage*>{play});
    EXPECT_EQ(belowBegan, 0);
}

TEST_F(MenuTest, CancelledTouchUnselectsAndFiresNothing) {
    touchDown(kPlay);
    touchCancel(kPlay);
    EXPECT_FALSE(play->isSelected());
    EXPECT_TRUE(fired.empty());
    // The menu takes the next touch again.
    tap(kPlay);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, DisabledOrHiddenNeitherFiresNorSwallows) {
    // Each case switches one thing off (false) and back on (true).
    struct Case {
        const char* name;
        std::function<void(bool)> set;
    } const cases[] = {
        {"menu disabled", [this](bool on) { menu->setEnabled(on); }},
        {"menu hidden", [this](bool on) { menu->setVisible(on); }},
        {"ancestor hidden", [this](bool on) { layer->setVisible(on); }},
        {"item disabled", [this](bool on) { play->setEnabled(on); }},
        {"item hidden", [this](bool on) { play->setVisible(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        belowBegan = 0;
        // Each case runs the same tap twice. Switched off, nothing fires and the layer counts one
        // touch; switched on again, the item fires and the count stays at 1, because the menu
        // swallows once more.
        c.set(false);
        tap(kPlay);
        EXPECT_TRUE(fired.empty());
        EXPECT_EQ(belowBegan, 1);
        c.set(true);
        tap(kPlay);
        EXPECT_EQ(fired.size(), 1u);
        EXPECT_EQ(belowBegan, 1);
    }
}

TEST_F(MenuTest, ItemDisabledWhileHeldDoesNotFire) {
    touchDown(kPlay);
    // The item was enabled when the touch began, so the state has to be checked again on release.
    play->setEnabled(false);
    touchUp(kPlay);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(play->isSelected());
}

TEST_F(MenuTest, DispatchSwitchedOffReachesNoMenu) {
    director().eventDispatcher().setEnabled(false);
    tap(kPlay);
    EXPECT_TRUE(fired.empty());
    director().eventDispatcher().setEnabled(true);
    tap(kPlay);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, AHeldTouchDroppedByDispatchGoingOffDoesNotBlockTheMenu) {
    // The menu never hears of the end of a touch that dispatch dropped; it
    // must still take the next one, whatever its id.
    for (int nextId : {0, 1}) {
        SCOPED_TRACE(nextId);
        fired.clear();
        touchDown(kPlay);
        director().eventDispatcher().setEnabled(false);
        touchUp(kPlay);
        director().eventDispatcher().setEnabled(true);
        // The dropped touch had left "play" selected; the menu has to clear that when the new
        // touch begins, and must not wait for the old one to end.
        tap(kQuit, nextId);
        EXPECT_EQ(fired, std::vector<MenuItemImage*>{quit});
        EXPECT_FALSE(play->isSelected());
        EXPECT_EQ(belowBegan, 0);
    }
}

TEST_F(MenuTest, HitTestWorksThroughScaledLayer) {
    // A layer squeezed from its top edge moves the buttons down on screen.
    layer->setAnchorPoint({0.5f, 1});
    // Scaling about the top edge at 768 moves a point at height y to 768 - 0.9 * (768 - y), so the
    // buttons' centre goes from 384 to 422.4.
    layer->setScaleY(0.9f);
    // The middle of the 100 x 50 button in its own coordinates, which start at its lower left
    // corner.
    const Vec2 playOnScreen = play->convertToWorldSpace({50, 25});
    EXPECT_NEAR(playOnScreen.y, 768 - 0.9f * 384, 1e-3f);
    tap(playOnScreen);
    EXPECT_EQ(fired, std::vector<MenuItemImage*>{play});
    // The item now spans 399.9..444.9 on screen instead of 359..409.
    tap({412, 380});
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // The menu is taken out while it is still handling the release, so neither it nor the
    // dispatcher may count on menu or item living on after the callback.
    play->setCallback([this](MenuItemImage*) { menu->removeFromParent(); });
    tap(kPlay);
    step();
    EXPECT_TRUE(layer->getChildren().empty());
    tap(kPlay);
    // The first tap was swallowed by the menu; only the second, with the menu gone, reaches the
    // layer.
    EXPECT_EQ(belowBegan, 1);
}

TEST_F(MenuTest, ReplacingTheNormalImageResizesTheItem) {
    quit->setNormalImage("play.png");
    EXPECT_EQ(quit->getContentSize(), Size(100, 50));
    EXPECT_EQ(quit->currentImage(), "play.png");
}

TEST_F(MenuTest, ActivateCallsTheCallbackOnlyWhenEnabled) {
    play->activate();
    play->setEnabled(false);
    // Calling activate() directly skips the touch handling but not the enabled check, so only the
    // first call fires.
    play->activate();
    EXPECT_EQ(fired, std::vector<MenuItemImage*>{play});
}
