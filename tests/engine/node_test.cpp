/*
 * Exercises scene graph nodes from outside: bounding boxes, conversions between node and world
 * space, draw order, reference counts, and what still runs after a node is removed or destroyed. A
 * node from create() carries one reference that the autorelease pool gives up when a frame ends,
 * so it must be added to a parent or retained to outlive step(). Tests that need a live scene hand
 * one to the director before stepping or tapping. The lifetime tests read a flag set by a
 * destructor, since a deleted node can't be asked.
 */
#include "engine/action/actions.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "test_support.h"

#include <cmath>

using namespace engine;
using engine::test::EngineTest;

namespace {

// Compares component by component, so a failure shows which one is off. The tolerance absorbs
// float rounding, above all from the rotated cases, where exact equality could fail.
void expectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.minX(), expected.minX(), tolerance);
    EXPECT_NEAR(actual.minY(), expected.minY(), tolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, tolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, tolerance);
}

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Tells a test when a node is really gone.
class TrackedNode : public Node {
public:
    // The reference from new goes to the pool, so the caller owns nothing and must add or retain
    // the node if it has to survive the next drain.
    static TrackedNode* create(bool* destroyed) {
        auto* node = new TrackedNode(destroyed);
        node->autorelease();
        return node;
    }
    ~TrackedNode() override { *m_destroyed = true; }

private:
    explicit TrackedNode(bool* destroyed) : m_destroyed(destroyed) {}
    // Not owned, and written by the destructor without a null check, so it must point to a bool
    // that outlives the node.
    bool* m_destroyed;
};

class NodeTest : public EngineTest {};

} // namespace

TEST_F(NodeTest, DefaultsOfPlainNode) {
    Node* n = Node::create();
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(n->getScaleX(), 1);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getTag(), -1);
    // This one reference belongs to the autorelease pool; nothing has retained the node yet.
    EXPECT_EQ(n->referenceCount(), 1);
}

// Boxes are in the parent's coordinates, with y growing upward and positive rotation turning
// clockwise in degrees. Each corner is taken relative to the anchor, scaled, turned and moved to
// the position; the box is the upright rectangle round the results. In the quarter turn about a
// corner, (100, 50) turns to (50, -100), so from position (200, 100) the box spans x 200 to 250
// and y 0 to 100.
TEST_F(NodeTest, BoundingBoxFollowsScaleRotationAndAnchor) {
    // Half the diagonal of the 100 by 100 square in the eighth-turn case, about 70.71: the turned
    // corners reach that far from the centre.
    const float h = 50 * std::sqrt(2.f);
    struct Case {
        const char* name;
        Size size;
        Vec2 position, anchor;
        // Scale is applied before rotation. Scale 2 by 1 with -90 degrees first makes 100 by 50
        // into 200 by 50, then turns that into 50 by 200. The opposite order would give 100 by
        // 100.
        float scaleX, scaleY, rotation;
        // When set, the position places the unscaled lower-left corner, while scaling still works
        // about the anchor point. With scale 2 the pivot is (200 + 50, 100 + 25) = (250, 125), and
        // a 200 by 100 box centred there starts at (150, 75).
        bool ignoreAnchor;
        Rect expected;
    } const cases[] = {
        {"centred", {100, 50}, {200, 100}, {0.5f, 0.5f}, 1, 1, 0, false, {150, 75, 100, 50}},
        {"bottom-left anchor", {100, 50}, {200, 100}, {0, 0}, 1, 1, 0, false, {200, 100, 100, 50}},
        {"top-right anchor", {100, 50}, {200, 100}, {1, 1}, 1, 1, 0, false, {100, 50, 100, 50}},
        {"uniform scale about centre",
         {100, 50},
         {200, 100},
         {0.5f, 0.5f},
         2,
         2,
         0,
         false,
         {100, 50, 200, 100}},
        {"x/y scale about corner", {100, 50}, {200, 100}, {0, 0}, 2, 0.5f, 0, false, {200, 100, 200, 25}},
        {"mirrored", {100, 50}, {200, 100}, {0.5f, 0.5f}, -1, 1, 0, false, {150, 75, 100, 50}},
        {"quarter turn about centre",
         {100, 50},
         {200, 100},
         {0.5f, 0.5f},
         1,
         1,
         90,
         false,
         {175, 50, 50, 100}},
        {"quarter turn about corner", {100, 50}, {200, 100}, {0, 0}, 1, 1, 90, false, {200, 0, 50, 100}},
        {"eighth turn", {100, 100}, {0, 0}, {0.5f, 0.5f}, 1, 1, 45, false, {-h, -h, 2 * h, 2 * h}},
        {"scaled and turned", {100, 50}, {0, 0}, {0.5f, 0.5f}, 2, 1, -90, false, {-25, -100, 50, 200}},
        {"scale zero is the anchor point",
         {100, 50},
         {200, 100},
         {0.5f, 0.5f},
         0,
         0,
         30,
         false,
         {200, 100, 0, 0}},
        {"ignore anchor: position is bottom-left",
         {100, 50},
         {200, 100},
         {0.5f, 0.5f},
         1,
         1,
         0,
         true,
         {200, 100, 100, 50}},
        {"ignore anchor: scale about pivot",
         {100, 50},
         {200, 100},
         {0.5f, 0.5f},
         2,
         2,
         0,
         true,
         {150, 75, 200, 100}},
        {"ignore anchor: scale zero is the pivot",
         {100, 50},
         {200, 100},
         {0.5f, 0.5f},
         0,
         0,
         0,
         true,
         {250, 125, 0, 0}},
        {"ignore anchor: top edge fixed",
         {1024, 768},
         {0, 0},
         {0.5f, 1},
         1,
         0.9f,
         0,
         true,
         {0, 76.8f, 1024, 691.2f}},
    };
    for (const Case& c : cases) {
        // Failures are reported at lines inside the helper, which all cases share, so the trace
        // has to name the case.
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        n->setContentSize(c.size);
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        // The mirrored case expects a positive width: a negative scale swaps the left and right
        // corners, and the box must still run from the smaller to the larger x.
        expectRectNear(n->getBoundingBox(), c.expected);
    }
}

// The parent's position and scale must not leak in. With them, the box would start at (560, 590)
// and measure 30 by 30.
TEST_F(NodeTest, BoundingBoxIsInParentSpaceNotWorld) {
    Node* parent = Node::create();
    parent->setPosition(500, 500);
    parent->setScale(3);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setPosition(20, 30);
    parent->addChild(child);
    expectRectNear(child->getBoundingBox(), {20, 30, 10, 10});
}

TEST_F(NodeTest, LayerScaledFromTopKeepsTopEdgeAndMapsTouchesBack) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), kWinSize);
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    // Since the position ignores the anchor, this does not move the unscaled layer; it only
    // chooses the point that scaling holds still. Scaling y by 0.9 then keeps the top at 768 and
    // lifts the bottom by 768 * 0.1 = 76.8.
    layer->setAnchorPoint({0.5f, 1});
    layer->setScaleY(0.9f);
    scene->addChild(layer);

    const Rect box = layer->getBoundingBox();
    EXPECT_NEAR(box.maxY(), 768, 1e-3f);
    EXPECT_NEAR(box.minY(), 76.8f, 1e-3f);
    EXPECT_NEAR(box.minX(), 0, 1e-3f);
    EXPECT_NEAR(box.maxX(), 1024, 1e-3f);

    // Design points of a touch map into the layer and back.
    struct Case {
        Vec2 design, layer;
    } const cases[] = {{{512, 768}, {512, 768}},
                       {{0, 76.8f}, {0, 0}},
                       {{100, 422.4f}, {100, 384}},
                       {{1024, 768}, {1024, 768}}};
    // Both directions are checked against fixed numbers and not just against each other, so two
    // errors that cancel out would still show. For the third case, (422.4 - 76.8) / 0.9 = 384.
    for (const Case& c : cases) {
        expectNear(layer->convertToNodeSpace(c.design), c.layer);
        expectNear(layer->convertToWorldSpace(c.layer), c.design);
    }
}

TEST_F(NodeTest, ConversionsGoThroughEveryAncestor) {
    Node* root = Node::create();
    root->setPosition(100, 50);
    Node* middle = Node::create();
    middle->setScale(2);
    middle->setPosition(10, 10);
    Node* leaf = Node::create();
    // The size matters even though nothing is drawn: the anchor is a fraction of it, which puts
    // the pivot at (20, 10).
    leaf->setContentSize({40, 20});
    leaf->setAnchorPoint({0.5f, 0.5f});
    leaf->setRotation(90);
    leaf->setPosition(5, 0);
    root->addChild(middle);
    middle->addChild(leaf);

    // Leaf's anchor point (20, 10) sits at its position in middle: (5, 0),
    // which is (10 + 2*5, 10 + 0) in root, and (120, 60) in the world.
    expectNear(leaf->convertToWorldSpace({20, 10}), {120, 60});
    // Leaf's +x goes down the screen (clockwise quarter turn) and is doubled.
    expectNear(leaf->convertToWorldSpace({30, 10}), {120, 40});
    expectNear(leaf->convertToNodeSpace({120, 40}), {30, 10});
    // Round trips for points that may lie far outside the leaf: conversion does not clip to the
    // node's size.
    for (Vec2 p : {Vec2{0, 0}, Vec2{-300, 77}, Vec2{1000, 700}})
        expectNear(leaf->convertToWorldSpace(leaf->convertToNodeSpace(p)), p);
}

// A lower z is drawn first and arrival breaks ties, so b and e lead at -1 in the order they were
// added. A child added without a z counts as 0, which is why a sorts beside c. getChildren() lists
// them as added, whatever their z.
TEST_F(NodeTest, DrawOrderIsZThenArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    Node* e = Node::create();
    parent->addChild(a);
    parent->addChild(b, -1);
    parent->addChild(c, 0);
    parent->addChild(d, 2);
    parent->addChild(e, -1);
    EXPECT_EQ(parent->childrenInDrawOrder(), (std::vector<Node*>{b, e, a, c, d}));
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{a, b, c, d, e}));

    // Re-ordering to the same z changes nothing; to another z, the node goes
    // behind the nodes already there.
    a->setLocalZOrder(0);
    EXPECT_EQ(parent->childrenInDrawOrder(), (std::vector<Node*>{b, e, a, c, d}));
    a->setLocalZOrder(2);
    EXPECT_EQ(parent->childrenInDrawOrder(), (std::vector<Node*>{b, e, c, d, a}));

    // Arrival is global: a node re-added later goes behind its z peers.
    RefPtr<Node> keep(b);
    parent->removeChild(b);
    parent->addChild(b, -1);
    EXPECT_EQ(parent->childrenInDrawOrder(), (std::vector<Node*>{e, b, c, d, a}));
    // Arrival can be compared across z values: a last arrived when it moved to z 2, before b came
    // back at -1.
    EXPECT_LT(a->arrivalOrder(), b->arrivalOrder());
}

TEST_F(NodeTest, TagsAndSecondParent) {
    Node* parent = Node::create();
    Node* other = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 3, 42);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(child->getParent(), parent);

    // A child has one parent at a time, so this second add must change nothing: not the parent
    // link, not the other node's list, and not the count, which stays at the pool's reference plus
    // the first parent's.
    other->addChild(child);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_TRUE(other->getChildren().empty());
    EXPECT_EQ(child->referenceCount(), 2);
}

TEST_F(NodeTest, ParentKeepsChildAliveUntilRemoved) {
    bool destroyed = false;
    Node* parent = Node::create();
    // Keeps the parent past the drain in step(); the release at the end of the test pairs with it.
    parent->retain();
    Node* child = TrackedNode::create(&destroyed);
    parent->addChild(child);
    EXPECT_EQ(child->referenceCount(), 2);
    step(); // drains the pool
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(child->referenceCount(), 1);
    // The parent holds the last reference here, so the child is deleted at once and not at the
    // next drain. `child` dangles from now on, and only the flag may be read.
    child->removeFromParent();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(parent->getChildren().empty());
    parent->release();
}

// Nothing retains the parent, so the drain frees it and its reference to the child goes too, and
// so on down. The pool's own references to the descendants must also be gone before both flags are
// set.
TEST_F(NodeTest, DestroyingParentDestroysChildren) {
    bool childGone = false, grandchildGone = false;
    Node* parent = Node::create();
    Node* child = TrackedNode::create(&childGone);
    child->addChild(TrackedNode::create(&grandchildGone));
    parent->addChild(child);
    step();
    EXPECT_TRUE(childGone);
    EXPECT_TRUE(grandchildGone);
}

TEST_F(NodeTest, RemoveChildCleansUpTheWholeSubtree) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    Node* child = Node::create();
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    scene->addChild(child);
    // Keeps the child, and through it the grandchild, alive after the removal. What stops the work
    // below is then the cleanup and not destruction.
    RefPtr<Node> keepChild(child);

    int ticks = 0, touches = 0;
    child->runAction(MoveBy::create(1, {60, 0}));
    grandchild->runAction(RotateBy::create(1, 90));
    grandchild->schedule([&](float) { ++ticks; }, "tick");
    TouchListener listener;
    listener.onBegan = [&](const Touch&) {
        ++touches;
        return true;
    };
    director().eventDispatcher().addTouchListener(grandchild, listener);
    // One frame and one tap prove that the timer and the listener work before the removal; without
    // that, the unchanged counts later would mean nothing.
    step();
    tap({10, 10});
    ASSERT_EQ(ticks, 1);
    ASSERT_EQ(touches, 1);

    scene->removeChild(child);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0);
    EXPECT_EQ(grandchild->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(grandchild->isScheduled("tick"));
    // Read after the removal and before ten more frames. Actions still running would move the
    // child 1 point and turn the grandchild 1.5 degrees in each of them.
    const Vec2 frozen = child->getPosition();
    const float frozenRotation = grandchild->getRotation();
    step(10);
    tap({10, 10});
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(child->getPosition(), frozen);
    EXPECT_EQ(grandchild->getRotation(), frozenRotation);
}

TEST_F(NodeTest, RemoveWithoutCleanupKeepsActionsRunning) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // The removal drops the parent's reference and the drain drops the pool's. A running action
    // does not keep its node alive, so without this the child would be deleted in the first frame.
    RefPtr<Node> keep(child);
    child->runAction(MoveBy::create(1, {60, 0}));
    // Passing false leaves the action in place although the child is outside the graph: 30 frames
    // are half of the one-second move, so x reaches 30.
    parent->removeChild(child, false);
    EXPECT_EQ(child->getParent(), nullptr);
    step(30);
    EXPECT_NEAR(child->getPosition().x, 30, 1e-3f);
}

// A node destroyed this way gets no cleanup call, so its destruction itself has to end its action,
// timers and touch listener. Otherwise their callbacks would run for a dead node.
TEST_F(NodeTest, DestroyedNodeLeavesNothingBehind) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    bool destroyed = false;
    int ticks = 0, calls = 0, touches = 0;
    {
        Node* n = TrackedNode::create(&destroyed);
        // Due after 0.1 s, about six frames, while the node dies in the first, so `calls` must
        // stay 0. The once-timer below, at three frames, is cut off too.
        n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}));
        n->schedule([&](float) { ++ticks; }, "tick");
        n->scheduleOnce([&](float) { ++ticks; }, "once", 0.05f);
        TouchListener listener;
        listener.onBegan = [&](const Touch&) {
            ++touches;
            return true;
        };
        director().eventDispatcher().addTouchListener(n, listener);
        // Never added to the graph: the first drain destroys it without a cleanup.
    }
    step();
    ASSERT_TRUE(destroyed);
    // The every-frame timer may have run in the frame that ended with the node's death, so later
    // counts are compared with this and not with 0.
    const int ticksAtDeath = ticks;
    step(30);
    tap({100, 100});
    EXPECT_EQ(ticks, ticksAtDeath);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(touches, 0);
}

// Hiding a hides everything below it but leaves their own flags alone, so showing a again is
// enough to bring b back. A hidden child has no effect on its parent.
TEST_F(NodeTest, VisibleInTreeNeedsEveryAncestor) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    EXPECT_TRUE(c->isVisibleInTree());
    a->setVisible(false);
    EXPECT_FALSE(c->isVisibleInTree());
    EXPECT_FALSE(b->isVisibleInTree());
    a->setVisible(true);
    c->setVisible(false);
    EXPECT_FALSE(c->isVisibleInTree());
    EXPECT_TRUE(b->isVisibleInTree());
}

TEST_F(NodeTest, ColorLayerHasAnySize) {
    ColorLayer* full = ColorLayer::create({10, 20, 30, 128});
    EXPECT_EQ(full->getContentSize(), kWinSize);
    ColorLayer* strip = ColorLayer::create({0, 0, 0, 255}, 300, 40);
    EXPECT_EQ(strip->getContentSize(), Size(300, 40));
    EXPECT_EQ(full->getColor(), (Color4B{10, 20, 30, 128}));
    EXPECT_EQ(strip->getBoundingBox(), Rect(0, 0, 300, 40));
}
