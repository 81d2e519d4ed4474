#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

#include <functional>
#include <string>

namespace engine {

class Sprite;

/// A finger for players without a mouse: the arrow keys (or a gamepad's d-pad and stick) move a hand
/// over the picture, and Space or Return (the gamepad's A) put the finger down and lift it, so that
/// a held press drags. It feeds the game the same touches a finger would, so every screen works
/// with it unchanged. The hand shows from the first key that moves or presses it and hides when
/// the mouse or a finger is used again (which lifts a press in progress).
class HandPointer {
public:
    enum class Phase { Began, Moved, Ended };
    /// Where the pointer's touches go, in design points.
    using TouchSink = std::function<void(Phase phase, Vec2 designPoint)>;

    struct Options {
        /// The asset image drawn at the pointer, its centre on the point it touches; empty: none.
        std::string image;
        float scale = 1;
        /// The picture the pointer stays on (design points, origin bottom-left).
        Size area;
    };
    /// Points a second a held key moves the hand at first, how fast that grows while it is held,
    /// and the most: a tap of a key moves a few points, a held key crosses the picture in a second.
    static constexpr float kStartSpeed = 240, kAcceleration = 900, kTopSpeed = 1100;
    /// A stick pushed less than this far moves nothing (sticks never rest at exactly 0).
    static constexpr float kStickDeadZone = 0.2f;
    /// The id of the pointer's touches, apart from the mouse's (0) and the fingers' (1 on).
    static constexpr int kTouchId = 100;

    HandPointer(Options options, TouchSink touches);
    ~HandPointer();
    HandPointer(const HandPointer&) = delete;
    HandPointer& operator=(const HandPointer&) = delete;

    /// A key going down or up (kKeyLeft .. kKeyDown, kKeySpace, kKeyEnter): true when it is the
    /// pointer's.
    bool key(int keyCode, bool pressed);
    /// A stick's position, each axis -1 to 1, y up; it moves the hand as long as it is held.
    void setStick(Vec2 axes);
    /// The mouse or a finger took over: a press in progress ends, and the hand hides.
    void hide();
    /// Once a frame, before the game's step: moves the hand by what is held, and keeps it drawn on
    /// top of whichever scene runs.
    void update(float dt);
    /// Takes the hand's drawing out of the scene (before the scenes and images go).
    void detach();

    bool shown() const { return m_shown; }
    bool pressed() const { return m_pressed; }
    Vec2 position() const { return m_position; }

private:
    void show();
    void place();

    Options m_options;
    TouchSink m_touches;
    Vec2 m_position;
    bool m_shown = false;
    bool m_pressed = false;
    /// Held direction keys: left, right, up, down.
    bool m_held[4] = {false, false, false, false};
    /// Held press keys (Space and Return both may be down).
    int m_pressKeys = 0;
    Vec2 m_stick;
    float m_heldFor = 0; ///< seconds the direction keys have moved the hand without a pause
    RefPtr<Sprite> m_sprite;
};

} // namespace engine
