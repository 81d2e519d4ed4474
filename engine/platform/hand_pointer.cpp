/*
 * Turns direction keys and a stick into a position inside a fixed area, and press keys into
 * touches sent through a callback. Direction keys and the stick are only remembered when they
 * arrive; update() turns them into movement once a frame, while press keys send their touch at
 * once. Until something shows the hand, update() does nothing. place() keeps the sprite in step
 * with the position and moves it to the running scene when that changes.
 */
#include "engine/platform/hand_pointer.h"

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Above everything a scene draws, a grown-ups' board included.
constexpr int kTopZ = std::numeric_limits<int>::max();
// A pressed finger looks a little smaller, as if pushed into the screen.
constexpr float kPressedScale = 0.85f;

// The slot in m_held for a direction key, -1 for other keys. update() relies on this order when it
// subtracts opposite slots.
int directionIndex(int keyCode) {
    switch (keyCode) {
    case kKeyLeft:
        return 0;
    case kKeyRight:
        return 1;
    case kKeyUp:
        return 2;
    case kKeyDown:
        return 3;
    default:
        return -1;
    }
}

} // namespace

// The position reads m_options, not the moved-from parameter; m_options is declared first, so it
// is already filled.
HandPointer::HandPointer(Options options, TouchSink touches)
    : m_options(std::move(options)),
      m_touches(std::move(touches)), m_position{m_options.area.width / 2, m_options.area.height / 2} {}

HandPointer::~HandPointer() {
    detach();
}

bool HandPointer::key(int keyCode, bool pressed) {
    if (const int direction = directionIndex(keyCode); direction >= 0) {
        m_held[direction] = pressed;
        if (pressed) {
            show();
            // A tap of a key moves the hand at once, by a frame's worth at the first speed.
            m_heldFor = 0;
        }
        return true;
    }
    if (keyCode != kKeySpace && keyCode != kKeyEnter)
        return false;
    show();
    const bool wasDown = m_pressKeys > 0;
    // Counts keys so that overlapping ones make a single press: Space down 1, Return down 2, Space
    // up 1, Return up 0, and only then does the touch end. The floor at 0 absorbs a release whose
    // press hide() has already cleared.
    m_pressKeys = std::max(0, m_pressKeys + (pressed ? 1 : -1));
    const bool down = m_pressKeys > 0;
    if (down && !wasDown) {
        m_pressed = true;
        m_touches(Phase::Began, m_position);
    } else if (!down && wasDown && m_pressed) {
        m_pressed = false;
        m_touches(Phase::Ended, m_position);
    }
    place();
    return true;
}

void HandPointer::setStick(Vec2 axes) {
    m_stick = axes;
    if (std::hypot(axes.x, axes.y) > kStickDeadZone)
        show();
}

void HandPointer::hide() {
    if (m_pressed) {
        m_pressed = false;
        m_touches(Phase::Ended, m_position);
    }
    // Forgets what is still held, so the hand does not drift off by itself when it is shown again.
    m_pressKeys = 0;
    std::fill(std::begin(m_held), std::end(m_held), false);
    m_stick = {};
    m_shown = false;
    if (m_sprite)
        m_sprite->setVisible(false);
}

void HandPointer::update(float dt) {
    if (!m_shown)
        return;
    Vec2 velocity;
    // Opposite keys cancel to 0, which also restarts the acceleration below.
    const Vec2 keys{float(m_held[1]) - float(m_held[0]), float(m_held[2]) - float(m_held[3])};
    if (keys.x != 0 || keys.y != 0) {
        // After half a second the speed is 240 + 900 * 0.5 = 690; the cap of 1100 is reached after
        // about 0.96 seconds.
        const float speed = std::min(kTopSpeed, kStartSpeed + kAcceleration * m_heldFor);
        velocity = keys * speed;
        m_heldFor += dt;
    } else {
        m_heldFor = 0;
    }
    // A stick's push past its dead zone sets the speed, finer near the middle.
    const float push = std::min(1.0f, std::hypot(m_stick.x, m_stick.y));
    if (push > kStickDeadZone) {
        // Rescaled so that speed starts from 0 at the dead zone's edge instead of jumping. A push
        // of 0.6 gives part 0.5, and squared that is a quarter of the top speed, 275.
        const float part = (push - kStickDeadZone) / (1 - kStickDeadZone);
        velocity = velocity + m_stick * (kTopSpeed * part * part / push);
    }
    const Vec2 before = m_position;
    m_position.x = std::clamp(m_position.x + velocity.x * dt, 0.0f, m_options.area.width);
    m_position.y = std::clamp(m_position.y + velocity.y * dt, 0.0f, m_options.area.height);
    // Compared after clamping, so pushing against the area's edge sends no further moves.
    if (m_pressed && (m_position.x != before.x || m_position.y != before.y))
        m_touches(Phase::Moved, m_position);
    place();
}

void HandPointer::detach() {
    if (m_sprite && m_sprite->getParent())
        m_sprite->removeFromParent();
    // With the reference gone, a later place() creates a new sprite.
    m_sprite = nullptr;
}

void HandPointer::show() {
    if (m_shown)
        return;
    m_shown = true;
    place();
}

void HandPointer::place() {
    if (!m_shown || m_options.image.empty())
        return;
    Scene* scene = Director::instance().getRunningScene();
    if (!scene)
        return;
    if (!m_sprite)
        m_sprite = Sprite::create(m_options.image);
    // Each new scene gets the hand on top of it.
    if (m_sprite->getParent() != scene) {
        if (m_sprite->getParent())
            m_sprite->removeFromParent();
        scene->addChild(m_sprite.get(), kTopZ);
    }
    m_sprite->setVisible(true);
    m_sprite->setPosition(m_position);
    m_sprite->setScale(m_options.scale * (m_pressed ? kPressedScale : 1));
}

} // namespace engine
