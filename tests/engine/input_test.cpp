/*
 * Sends touches and keys through the event dispatcher of a running scene and checks who hears
 * them, in what order and until when. A touch goes from began, through moves, to ended or
 * cancelled. Began is offered from the topmost node down; listeners that return true claim the
 * touch and hear its later phases, and a claim with swallow set hides it from everything below.
 * Most checks compare a whole list of logged events, so a surplus event fails a test just as a
 * missing one does.
 */
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

class InputTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        // Nodes outside the running scene hear nothing, so the scene has to run before a test
        // sends any input.
        director().runWithScene(scene);
    }

    EventDispatcher& dispatcher() { return director().eventDispatcher(); }

    // The parent keeps the node alive, so the returned pointer must not be used once the node has
    // been removed.
    Node* child(Node* parent, int z, const std::string& name) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }

    /// A listener that logs "name:phase" for each event and claims when told.
    EventDispatcher::ListenerId listen(Node* node, const std::string& name, bool claim = false,
                                       bool swallow = false) {
        TouchListener l;
        l.onBegan = [this, name, claim](const Touch&) {
            events.push_back(name + ":began");
            return claim;
        };
        l.onMoved = [this, name](const Touch&) { events.push_back(name + ":moved"); };
        l.onEnded = [this, name](const Touch&) { events.push_back(name + ":ended"); };
        l.onCancelled = [this, name](const Touch&) { events.push_back(name + ":cancelled"); };
        l.swallow = swallow;
        return dispatcher().addTouchListener(node, std::move(l));
    }

    Scene* scene = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// Leaves the later phases unset, so a claim made through such a listener must cope with empty
// callbacks unless the test fills them in.
TouchListener beganOnly(std::function<bool(const Touch&)> began) {
    TouchListener l;
    l.onBegan = std::move(began);
    return l;
}

TEST_F(InputTest, TopmostFirstInReverseDrawingOrder) {
    // Drawing order: back, scene, a, a2, c1, c, c2 (children with z < 0 before their parent).
    Node* a = child(scene, 0, "a");
    Node* back = child(scene, -1, "back");
    Node* c = child(scene, 1, "c");
    Node* c2 = child(c, 0, "c2");
    // Drawn before its parent c but still after a2, because the whole subtree of c is drawn at c's
    // place among its siblings.
    Node* c1 = child(c, -1, "c1");
    Node* a2 = child(scene, 0, "a2"); // same z as a, arrived later: above it
    // Listeners are added in a mixed order on purpose: the order of delivery has to come from the
    // tree, not from registration.
    for (Node* n : std::vector<Node*>{scene, a, back, c, c1, c2, a2})
        listen(n, n == scene ? "scene" : n->getName());
    touchDown({100, 100});
    EXPECT_EQ(events, (Events{"c2:began", "c:began", "c1:began", "a2:began", "a:began", "scene:began",
                              "back:began"}));
}

TEST_F(InputTest, LatestListenerOfANodeComesFirst) {
    Node* n = child(scene, 0, "n");
    listen(n, "first");
    listen(n, "second");
    touchDown({1, 1});
    EXPECT_EQ(events, (Events{"second:began", "first:began"}));
}

TEST_F(InputTest, ChangedZOrderChangesTheOrder) {
    Node* low = child(scene, 0, "low");
    Node* high = child(scene, 1, "high");
    listen(low, "low");
    listen(high, "high");
    // Changed after both listeners were added, so the dispatcher may not rely on an order worked
    // out at registration.
    low->setLocalZOrder(2);
    touchDown({1, 1});
    EXPECT_EQ(events, (Events{"low:began", "high:began"}));
}

TEST_F(InputTest, ClaimersGetMovesAndTheEnd) {
    listen(child(scene, 1, "top"), "top", /*claim=*/true);
    listen(child(scene, 0, "bottom"), "bottom");
    touchDown({5, 5});
    touchMove({6, 6});
    touchUp({6, 6});
    // The end has cleared the claim, so this move finds no one to go to.
    touchMove({7, 7}); // the touch is over
    EXPECT_EQ(events, (Events{"top:began", "bottom:began", "top:moved", "top:ended"}));
}

TEST_F(InputTest, CancelGoesToClaimers) {
    listen(scene, "scene", true);
    touchDown({5, 5});
    touchCancel({5, 5});
    // A cancel finishes the touch just as an end does, and the later up is dropped.
    touchUp({5, 5});
    EXPECT_EQ(events, (Events{"scene:began", "scene:cancelled"}));
}

TEST_F(InputTest, SwallowingClaimStopsTheBeganGoingLower) {
    listen(scene, "scene", true);
    listen(child(scene, 0, "middle"), "middle", true, /*swallow=*/true);
    listen(child(scene, 1, "top"), "top", /*claim=*/false, /*swallow=*/true); // no claim: no swallow
    // "top" sees the touch but refuses it, so its swallow flag has no effect. "middle" claims and
    // swallows, so the scene hears no began and therefore no end either, although it would have
    // claimed.
    touchDown({5, 5});
    touchUp({5, 5});
    EXPECT_EQ(events, (Events{"top:began", "middle:began", "middle:ended"}));
}

TEST_F(InputTest, NonSwallowingClaimersAllGetTheTouch) {
    listen(scene, "scene", true);
    listen(child(scene, 0, "layer"), "layer", true);
    touchDown({5, 5});
    touchUp({5, 5});
    EXPECT_EQ(events, (Events{"layer:began", "scene:began", "layer:ended", "scene:ended"}));
}

TEST_F(InputTest, MultipleTouchesAreTrackedApart) {
    listen(scene, "scene", true);
    touchDown({5, 5}, 1);
    touchDown({9, 9}, 2);
    // Ends touch 2 alone; the scene's claim on touch 1 stays, so the move after it still arrives.
    touchUp({9, 9}, 2);
    touchMove({6, 6}, 1);
    touchUp({6, 6}, 2); // already over
    EXPECT_EQ(events, (Events{"scene:began", "scene:began", "scene:ended", "scene:moved"}));
}

TEST_F(InputTest, TouchLocationIsConvertedThroughTheView) {
    auto view = std::make_unique<View>("wide", Size{2048, 768});
    // ExactFit stretches each axis by itself: 2048 view pixels cover 1024 design units across,
    // while the height stays 1:1.
    view->setDesignResolutionSize(1024, 768, ScalePolicy::ExactFit);
    director().setOpenGLView(std::move(view));
    std::vector<Touch> seen;
    TouchListener l = beganOnly([&](const Touch& t) {
        seen.push_back(t);
        return true;
    });
    l.onMoved = [&](const Touch& t) { seen.push_back(t); };
    dispatcher().addTouchListener(scene, std::move(l));
    // View coordinates count y from the top and design coordinates from the bottom: (200, 100)
    // becomes (200 / 2, 768 - 100) = (100, 668), and (2048, 0) becomes (1024, 768).
    dispatcher().touchBegan(3, {200, 100});
    dispatcher().touchMoved(3, {2048, 0});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, 3);
    EXPECT_EQ(seen[0].getLocationInView(), (Vec2{200, 100}));
    EXPECT_EQ(seen[0].getLocation(), (Vec2{100, 668}));
    EXPECT_EQ(seen[1].getLocation(), (Vec2{1024, 768}));
}

TEST_F(InputTest, OnlyNodesOfTheRunningSceneListen) {
    Node* loose = Node::create(); // never added
    Scene* other = Scene::create();
    Node* removed = child(scene, 0, "removed");
    listen(loose, "loose");
    listen(other, "other");
    listen(removed, "removed");
    listen(scene, "scene");
    removed->removeFromParent();
    // The listeners are still registered at this point; they stay silent because their nodes do
    // not belong to the running scene.
    touchDown({1, 1});
    EXPECT_EQ(events, (Events{"scene:began"}));
}

TEST_F(InputTest, ARemovedClaimerGetsNoMoreEvents) {
    Node* n = child(scene, 0, "n");
    listen(n, "n", true);
    touchDown({1, 1});
    // Removing the node drops its claim without a cancelled event, so a node that needs to tidy up
    // cannot wait for one.
    n->removeFromParent();
    touchMove({2, 2});
    touchUp({2, 2});
    EXPECT_EQ(events, (Events{"n:began"}));
}

TEST_F(InputTest, RemovedListenerIsSkipped) {
    const auto id = listen(scene, "scene", true);
    dispatcher().removeListener(id);
    touchDown({1, 1});
    EXPECT_TRUE(events.empty());
}

TEST_F(InputTest, SwitchedOffNothingIsDelivered) {
    listen(scene, "scene", true);
    int keys = 0, menuHits = 0;
    // The first member, the pressed callback, is left null, so only releases are counted and a
    // press must skip the empty one.
    dispatcher().addKeyListener(scene, {nullptr, [&](int) { ++keys; }});
    textures.add("button.png", {100, 100});
    Menu* menu = Menu::create(
        {MenuItemImage::create("button.png", "button.png", [&](MenuItemImage*) { ++menuHits; })});
    // Puts the 100 x 100 button around (512, 384), where the taps below land.
    menu->setPosition(512, 384);
    scene->addChild(menu, 5);

    // Touches, menu taps and keys are all covered by this one switch; nothing is queued for when
    // it is turned on again.
    dispatcher().setEnabled(false);
    tap({512, 384});
    touchDown({1, 1});
    dispatcher().keyReleased(kKeyBack);
    dispatcher().setEnabled(true);
    // The touch that began while dispatch was off stays ignored to its end.
    touchMove({2, 2});
    touchUp({2, 2});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(menuHits, 0);

    // On again: everything arrives.
    tap({512, 384});
    dispatcher().keyReleased(kKeyBack);
    EXPECT_EQ(menuHits, 1);
    EXPECT_EQ(keys, 1);
}

TEST_F(InputTest, AFingerDownWhenDispatchGoesOffStaysIgnored) {
    listen(scene, "scene", true);
    touchDown({1, 1});
    // Going off forgets the touches in progress at once. Turning dispatch on again straight away
    // does not bring the scene's claim back.
    dispatcher().setEnabled(false);
    dispatcher().setEnabled(true);
    touchMove({2, 2});
    touchUp({2, 2});
    EXPECT_EQ(events, (Events{"scene:began"}));
}

TEST_F(InputTest, SwitchingOffInsideBeganStopsTheRest) {
    listen(scene, "scene", true);
    dispatcher().addTouchListener(child(scene, 0, "top"), beganOnly([&](const Touch&) {
                                      events.push_back("top:began");
                                      // Takes effect in the middle of the delivery: the scene,
                                      // next in line, gets no began, and the claim returned just
                                      // below is not kept as an active touch that the later up
                                      // could end.
                                      dispatcher().setEnabled(false);
                                      return true;
                                  }));
    touchDown({1, 1});
    dispatcher().setEnabled(true);
    touchUp({1, 1});
    EXPECT_EQ(events, Events{"top:began"});
}

// Keys have no claim or swallow, so each listener hears both press and release whatever the ones
// above it do. The 6 in the expected strings is the value of kKeyBack.
TEST_F(InputTest, KeysGoToEveryKeyListenerTopmostFirst) {
    std::vector<std::string> got;
    Node* top = child(scene, 2, "top");
    auto keyListener = [&](const std::string& name) {
        KeyListener k;
        k.onKeyPressed = [&got, name](int code) { got.push_back(name + ":pressed:" + std::to_string(code)); };
        k.onKeyReleased = [&got, name](int code) {
            got.push_back(name + ":released:" + std::to_string(code));
        };
        return k;
    };
    dispatcher().addKeyListener(scene, keyListener("scene"));
    dispatcher().addKeyListener(top, keyListener("top"));
    dispatcher().keyPressed(kKeyBack);
    dispatcher().keyReleased(kKeyBack);
    EXPECT_EQ(got, (Events{"top:pressed:6", "scene:pressed:6", "top:released:6", "scene:released:6"}));
}

TEST_F(InputTest, ListenersMayChangeListenersAndScenesDuringDispatch) {
    Node* low = child(scene, 0, "low");
    Node* top = child(scene, 1, "top");
    listen(low, "low", true);
    // Captured by reference, because the id is known only after addTouchListener returns, while
    // the callback needs it later.
    EventDispatcher::ListenerId self = 0;
    TouchListener l = beganOnly([&](const Touch&) {
        events.push_back("top:began");
        // The callback goes on using its captures after removing its own listener, so the
        // dispatcher has to keep the callable alive until it returns.
        dispatcher().removeListener(self);
        listen(top, "added", true); // serves from the next touch on
        director().replaceScene(Scene::create());
        return true;
    });
    l.onEnded = [&](const Touch&) { events.push_back("top:ended"); };
    self = dispatcher().addTouchListener(top, std::move(l));
    touchDown({1, 1});
    touchUp({1, 1}); // "top" is gone: only "low" gets the end
    EXPECT_EQ(events, (Events{"top:began", "low:began", "low:ended"}));
    EXPECT_EQ(director().getRunningScene(), scene); // the replacement waits for the frame's end

    events.clear();
    touchDown({1, 1});
    // The listener added during the first touch now takes part, while the one that removed itself
    // stays silent.
    EXPECT_EQ(events, (Events{"added:began", "low:began"}));
    // Runs a frame, at whose end the replacement scene takes over.
    step();
    EXPECT_NE(director().getRunningScene(), scene);
}

TEST_F(InputTest, ListenerRemovingALowerNodeDuringDispatch) {
    Node* low = child(scene, 0, "low");
    // Would claim the touch, and is already due to be served when "top" destroys its node; the
    // dispatcher must skip it rather than reach into a dead node.
    listen(low, "low", true);
    dispatcher().addTouchListener(child(scene, 1, "top"), beganOnly([&](const Touch&) {
                                      events.push_back("top:began");
                                      low->removeFromParent(); // destroys it
                                      return false;
                                  }));
    touchDown({1, 1});
    touchUp({1, 1});
    EXPECT_EQ(events, Events{"top:began"});
}

} // namespace
} // namespace engine
