#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;

/// A node of the scene graph. Owns its children (retained); everything bound to
/// a node (actions, scheduled callbacks, input listeners) ends when the node is
/// cleaned up: removed from its parent or destroyed with its scene.
class Node : public RefCounted {
public:
    static Node* create();
    bool init() { return true; }
    ~Node() override;

    // Geometry. Rotation is in degrees, clockwise. The anchor is normalised
    // (0..1 of the content size) and is the point that `position` places and
    // the pivot of scale and rotation.
    void setPosition(Vec2 p) { m_position = p; }
    void setPosition(float x, float y) { m_position = {x, y}; }
    Vec2 getPosition() const { return m_position; }
    void setAnchorPoint(Vec2 a) { m_anchor = a; }
    Vec2 getAnchorPoint() const { return m_anchor; }
    virtual void setContentSize(Size s) { m_contentSize = s; }
    Size getContentSize() const { return m_contentSize; }
    void setScale(float s) { m_scaleX = m_scaleY = s; }
    void setScale(float sx, float sy) {
        m_scaleX = sx;
        m_scaleY = sy;
    }
    void setScaleX(float s) { m_scaleX = s; }
    void setScaleY(float s) { m_scaleY = s; }
    /// The x scale; meaningful as "the scale" when x and y agree.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setRotation(float degrees) { m_rotation = degrees; }
    float getRotation() const { return m_rotation; }
    /// When true (layers), `position` places the bottom-left corner of the
    /// unscaled content and the anchor is only the scale/rotation pivot.
    void setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorForPosition = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorForPosition; }

    // Appearance.
    void setOpacity(uint8_t o) { m_opacity = o; }
    uint8_t getOpacity() const { return m_opacity; }
    void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    void setFlippedX(bool f) { m_flippedX = f; }
    bool isFlippedX() const { return m_flippedX; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getName() const { return m_name; }

    // Children. Drawing order: children with negative z, this node, the rest;
    // by z, ties broken by arrival order.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    /// Removes and cleans up (stops actions, callbacks and listeners) unless cleanup is false.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();
    void removeAllChildren();
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    /// The children sorted into drawing order.
    std::vector<Node*> childrenInDrawOrder() const;
    Node* getParent() const { return m_parent; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZ; }
    unsigned arrivalOrder() const { return m_arrival; }
    /// This node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // Transforms.
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Transform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    /// The axis-aligned box of the content rectangle after this node's own
    /// transform, in the parent's space. Scale 0 gives a zero-size box.
    Rect getBoundingBox() const;

    // Actions (through the director's action manager).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    int getNumberOfRunningActions() const;

    // Scheduled callbacks (through the director's scheduler), keyed by name per node.
    using Callback = std::function<void(float dt)>;
    /// Every frame (interval 0) or every `interval` seconds, until unscheduled.
    void schedule(Callback cb, const std::string& key, float interval = 0);
    /// Once after `delay` seconds (0 = the next scheduler step). A request for
    /// a key that is still pending is ignored: neither postponed nor doubled.
    void scheduleOnce(Callback cb, const std::string& key, float delay);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    /// Stops actions, scheduled callbacks and input listeners of this node and
    /// its subtree. Called when a node leaves the graph for good.
    virtual void cleanup();

    /// Kind name for dumps ("Node", "Sprite", "Layer", ...).
    virtual const char* kindName() const { return "Node"; }
    /// Image file shown, if any (dumps and tests).
    virtual std::string imageName() const { return {}; }

protected:
    Node() = default;

private:
    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_ignoreAnchorForPosition = false;
    uint8_t m_opacity = 255;
    bool m_visible = true;
    bool m_flippedX = false;
    int m_tag = -1;
    std::string m_name;
    int m_localZ = 0;
    unsigned m_arrival = 0;
    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
};

} // namespace engine
