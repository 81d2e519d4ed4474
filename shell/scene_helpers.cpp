/*
 * Builds the sprites, particle effects, small actions and image names that scenes ask for. The add
 * functions hang the new node on the given parent and return it for further use.
 */
#include "shell/scene_helpers.h"

#include "engine/base/log.h"
#include "engine/scene/particle_system.h"

engine::Sprite* add_sprite(engine::Node* parent, const std::string& image, engine::Vec2 position, float scale,
                           int z) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    sprite->setPosition(position);
    sprite->setScale(scale);
    parent->addChild(sprite, z);
    return sprite;
}

bool touch_hits(const engine::Node* sprite, engine::Vec2 point) {
    // Only exactly 255 passes, so 254 refuses the touch. Visibility is not looked at: a hidden
    // sprite at full opacity is still hit.
    return sprite->getOpacity() == in_play && sprite->getBoundingBox().containsPoint(point);
}

engine::FiniteTimeAction* after(float seconds, engine::FiniteTimeAction* action) {
    return engine::Sequence::create({engine::DelayTime::create(seconds), action});
}

// Both scales are absolute, so a node that does not normally stand at scale 1 needs its own
// `rest`.
void press_pulse(engine::Node* node, float pressed, float rest) {
    constexpr float half_seconds = 0.5f;
    node->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(half_seconds, pressed), engine::ScaleTo::create(half_seconds, rest)}));
}

engine::ParticleSystem* add_particles(engine::Node* parent, const char* plist, engine::Vec2 position, int z) {
    engine::ParticleSystem* particles = engine::ParticleSystem::create(plist);
    particles->setPosition(position);
    parent->addChild(particles, z);
    return particles;
}

std::string numbered_image(const char* pattern, int n) {
    std::string name = pattern;
    // Only the first "%d" is replaced, without padding; a pattern that has none comes back
    // unchanged.
    if (const std::size_t at = name.find("%d"); at != std::string::npos) {
        name.replace(at, 2, std::to_string(n));
    }
    return name;
}

std::vector<std::string> numbered_images(const char* pattern, std::initializer_list<int> numbers) {
    std::vector<std::string> names;
    for (int n : numbers) {
        names.push_back(numbered_image(pattern, n));
    }
    return names;
}

std::vector<std::string> numbered_images(const char* pattern, int count) {
    std::vector<std::string> names;
    // Numbering starts at 1, so a count of 0 gives an empty list.
    for (int n = 1; n <= count; ++n) {
        names.push_back(numbered_image(pattern, n));
    }
    return names;
}

std::string decoration_image(int pizza, int kind, int variant) {
    return engine::format("decorate_%d_%d_%d.png", pizza, kind, variant);
}
