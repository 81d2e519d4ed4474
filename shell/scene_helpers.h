#pragma once

// Small helpers the stage scenes share for building sprites, testing touches,
// timing actions and naming numbered images.

#include "engine/action/actions.h"
#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

#include <initializer_list>
#include <string>
#include <vector>

/// A sprite of `image` at `position`, scaled uniformly, added to `parent` at z order `z`.
engine::Sprite* add_sprite(engine::Node* parent, const std::string& image, engine::Vec2 position, float scale,
                           int z);

/// Whether a touch at `point` (in the sprite's parent space) takes the sprite: it must be in play
/// (opacity 255; the stages mark used items 254) and its bounding box must contain the point.
bool touch_hits(const engine::Node* sprite, engine::Vec2 point);

/// `action` after a delay of `seconds`.
engine::FiniteTimeAction* after(float seconds, engine::FiniteTimeAction* action);

/// `pattern` with its "%d" replaced by `n`: numbered_image("Egg_anim_%d.png", 3) is "Egg_anim_3.png".
std::string numbered_image(const char* pattern, int n);
/// numbered_image for each of `numbers`, in order (numbers may repeat).
std::vector<std::string> numbered_images(const char* pattern, std::initializer_list<int> numbers);
/// numbered_image for 1 to `count`.
std::vector<std::string> numbered_images(const char* pattern, int count);

/// A decoration layer of the decorating and baking stages: "decorate_<pizza>_<kind>_<variant>.png".
std::string decoration_image(int pizza, int kind, int variant);
