#pragma once

#include "engine/base/geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

struct Touch {
    int id = 0;
    Vec2 viewLocation; ///< view pixels, origin top-left
    Vec2 location;     ///< GL/design points, origin bottom-left
    Vec2 getLocationInView() const { return viewLocation; }
    Vec2 getLocation() const { return location; }
};

/// One-by-one touch listener. `onBegan` returns whether it claims the touch;
/// a claimer gets that touch's moves, end and cancel. With `swallow`, a claimed
/// touch is not offered to listeners below.
struct TouchListener {
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallow = false;
};

/// The back key (Escape on desktop).
inline constexpr int kKeyBack = 6;
/// Return (or Enter) and the digits 0 to 9 (kKeyDigit0 + n), from a keyboard.
inline constexpr int kKeyEnter = 35;
inline constexpr int kKeyDigit0 = 76;
/// The arrow keys and Space (a gamepad's d-pad and A button arrive as these too).
inline constexpr int kKeyLeft = 26;
inline constexpr int kKeyRight = 27;
inline constexpr int kKeyUp = 28;
inline constexpr int kKeyDown = 29;
inline constexpr int kKeySpace = 59;

struct KeyListener {
    std::function<void(int keyCode)> onKeyPressed;
    std::function<void(int keyCode)> onKeyReleased;
};

/// Delivers input to listeners bound to nodes of the running scene, topmost
/// first (reverse drawing order; among listeners of one node, the latest
/// added first). Listeners go away with their node. When disabled, nothing
/// (touches, keys, menus) is delivered.
class EventDispatcher {
public:
    using ListenerId = int;

    ListenerId addTouchListener(Node* node, TouchListener listener);
    ListenerId addKeyListener(Node* node, KeyListener listener);
    void removeListener(ListenerId id);
    void removeListenersForNode(const Node* node);
    void clear();

    /// Switching off also drops the touches in progress: a finger that is down
    /// at that moment stays ignored until it is lifted.
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    /// Whether `listener` holds a claim on touch `touchId` that is still in progress.
    bool isClaimedBy(int touchId, ListenerId listener) const;

    /// Entry points for the platform (or a test): view-pixel positions.
    void touchBegan(int id, Vec2 viewLocation);
    void touchMoved(int id, Vec2 viewLocation);
    void touchEnded(int id, Vec2 viewLocation);
    void touchCancelled(int id, Vec2 viewLocation);
    void keyPressed(int keyCode);
    void keyReleased(int keyCode);

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
    bool m_enabled = true;
    Impl& impl();
    /// Enabled and no scene transition running.
    bool delivering() const;
    enum class Phase { Moved, Ended, Cancelled };
    void deliverToClaimers(int id, Vec2 viewLocation, Phase phase);
    void deliverKey(int keyCode, std::function<void(int)> KeyListener::*handler);
};

} // namespace engine
