#pragma once

// Small helpers the scenes share for building sprites, testing touches, timing actions and
// callbacks, particle effects and naming numbered images.

#include "engine/action/actions.h"
#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
}

/// Schedules this node's member `method` (taking the elapsed time) once after `seconds`, under the
/// method's own name as the key, so that the key and the callback cannot drift apart.
#define SCHEDULE_ONCE(method, seconds) scheduleOnce([this](float dt) { method(dt); }, #method, (seconds))

/// The opacity of an item a touch may take; the scenes mark one that has been used (or may not be
/// taken now) with the nearly identical out_of_play, so that it looks the same.
inline constexpr std::uint8_t in_play = 255;
inline constexpr std::uint8_t out_of_play = 254;
/// A locked tile or a page button at its end: seen, but taking no touch.
inline constexpr std::uint8_t dimmed = 150;

/// A sprite of `image` at `position`, scaled uniformly, added to `parent` at z order `z`.
engine::Sprite* add_sprite(engine::Node* parent, const std::string& image, engine::Vec2 position, float scale,
                           int z);

/// Whether a touch at `point` (in the sprite's parent space) takes the sprite: it must be in play
/// (opacity in_play) and its bounding box must contain the point.
bool touch_hits(const engine::Node* sprite, engine::Vec2 point);

/// `action` after a delay of `seconds`.
engine::FiniteTimeAction* after(float seconds, engine::FiniteTimeAction* action);
/// The squeeze of a pressed button or tile: to `pressed` over 0.5 s, back to `rest` over 0.5 s.
void press_pulse(engine::Node* node, float pressed, float rest = 1.0f);

/// A particle effect from `plist` at `position`, added to `parent` at z order `z`.
engine::ParticleSystem* add_particles(engine::Node* parent, const char* plist, engine::Vec2 position, int z);

/// `pattern` with its "%d" replaced by `n`: numbered_image("Egg_anim_%d.png", 3) is "Egg_anim_3.png".
std::string numbered_image(const char* pattern, int n);
/// numbered_image for each of `numbers`, in order (numbers may repeat).
std::vector<std::string> numbered_images(const char* pattern, std::initializer_list<int> numbers);
/// numbered_image for 1 to `count`.
std::vector<std::string> numbered_images(const char* pattern, int count);

/// A decoration layer of the decorating and baking stages: "decorate_<pizza>_<kind>_<variant>.png".
std::string decoration_image(int pizza, int kind, int variant);
