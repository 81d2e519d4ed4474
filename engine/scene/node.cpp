/*
 * Keeps the scene tree and derives transforms from it. A parent holds a counted reference to its
 * children, while a child points back with a plain pointer, so every detaching path clears that
 * pointer before releasing the child. Actions, timed callbacks and listeners live in the
 * director's managers, keyed by node; cleanup() and the destructor drop them there. Transforms are
 * computed on demand from the current fields, walking up the parents, so nothing has to be
 * invalidated when a field changes.
 */
#include "engine/scene/node.h"

#include "engine/action/action.h"
#include "engine/base/log.h"
#include "engine/director/director.h"

#include <algorithm>

namespace engine {

namespace {

// Global and monotonic, so that arrival order is comparable between any two
// nodes and a re-added or re-ordered node goes behind the earlier arrivals.
unsigned s_nextArrival = 1;

} // namespace

Node* Node::create() {
    Node* node = new Node();
    node->autorelease();
    return node;
}

Node::~Node() {
    // Children that someone else still holds must not keep running callbacks
    // for a graph that is gone.
    std::vector<Node*> children;
    // Empties the list first, so that code run by a child's cleanup or release finds no
    // half-removed children here.
    children.swap(m_children);
    for (Node* child : children) {
        child->cleanup();
        // A child that outlives this node can then be added elsewhere; addChild refuses one that
        // still has a parent.
        child->m_parent = nullptr;
        child->release();
    }
    // Nothing may keep pointing at this node once it is gone, cleaned up or not.
    Director& director = Director::instance();
    director.actionManager().removeAllActionsFromTarget(this);
    director.scheduler().unscheduleAllForTarget(this);
    director.eventDispatcher().removeListenersForNode(this);
}

void Node::addChild(Node* child) {
    if (child)
        addChild(child, child->m_localZ, child->m_tag);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child)
        addChild(child, localZOrder, child->m_tag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this)
        return;
    if (child->m_parent) {
        log("addChild: %s already has a parent", child->kindName());
        return;
    }
    child->retain();
    child->m_parent = this;
    child->m_localZ = localZOrder;
    child->m_tag = tag;
    child->m_arrival = s_nextArrival++;
    m_children.push_back(child);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    if (cleanup)
        child->cleanup();
    child->m_parent = nullptr;
    // Release comes last because it may drop the final reference and destroy the child.
    child->release();
}

// May destroy this node when the parent held the last reference; callers must not touch it
// afterwards.
void Node::removeFromParent() {
    if (m_parent)
        m_parent->removeChild(this, true);
}

void Node::removeAllChildren() {
    std::vector<Node*> children;
    children.swap(m_children);
    for (Node* child : children) {
        child->cleanup();
        child->m_parent = nullptr;
        child->release();
    }
}

// Looks at direct children only, in the order they were added, and returns the first match when
// several share a tag.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag)
            return child;
    return nullptr;
}

std::vector<Node*> Node::childrenInDrawOrder() const {
    std::vector<Node*> sorted = m_children;
    // std::sort is not stable, but arrival numbers differ between siblings, so the order is still
    // fully determined.
    std::sort(sorted.begin(), sorted.end(), [](const Node* l, const Node* r) {
        if (l->m_localZ != r->m_localZ)
            return l->m_localZ < r->m_localZ;
        return l->m_arrival < r->m_arrival;
    });
    return sorted;
}

void Node::setLocalZOrder(int z) {
    if (z == m_localZ)
        return;
    m_localZ = z;
    // A re-ordered child counts as the latest arrival among its new z peers.
    if (m_parent)
        m_arrival = s_nextArrival++;
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->m_parent)
        if (!node->m_visible)
            return false;
    return true;
}

Transform Node::nodeToParentTransform() const {
    // The product below reads right to left: pivot to the origin, scale, rotate, then place. With
    // size 100 x 50, anchor (0.5, 0.5) and position (200, 100), the pivot is (50, 25) and the
    // bottom-left corner, unscaled and unrotated, lands at (150, 75); with the ignore flag it
    // lands at (200, 100).
    const Vec2 pivot{m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    const Vec2 origin = m_ignoreAnchorForPosition ? m_position + pivot : m_position;
    return Transform::translation(origin.x, origin.y) * Transform::rotationClockwise(m_rotation) *
           Transform::scaling(m_scaleX, m_scaleY) * Transform::translation(-pivot.x, -pivot.y);
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Each ancestor multiplies from the left, since its transform applies after those below it.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform() * t;
    return t;
}

Transform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return worldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().apply(Rect{0, 0, m_contentSize.width, m_contentSize.height});
}

Action* Node::runAction(Action* action) {
    if (action)
        Director::instance().actionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::instance().actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action)
        Director::instance().actionManager().removeAction(action);
}

int Node::getNumberOfRunningActions() const {
    return Director::instance().actionManager().numberOfRunningActions(this);
}

void Node::schedule(Callback cb, const std::string& key, float interval) {
    Director::instance().scheduler().schedule(this, key, std::move(cb), interval);
}

void Node::scheduleOnce(Callback cb, const std::string& key, float delay) {
    Director::instance().scheduler().scheduleOnce(this, key, std::move(cb), delay);
}

void Node::unschedule(const std::string& key) {
    Director::instance().scheduler().unschedule(this, key);
}

void Node::unscheduleAll() {
    Director::instance().scheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}

void Node::cleanup() {
    Director& director = Director::instance();
    director.actionManager().removeAllActionsFromTarget(this);
    director.scheduler().unscheduleAllForTarget(this);
    director.eventDispatcher().removeListenersForNode(this);
    // Works on a copy, since a cleanup override may change m_children during the loop. The
    // children stay attached; detaching is up to the caller.
    const std::vector<Node*> children = m_children;
    for (Node* child : children)
        child->cleanup();
}

} // namespace engine
