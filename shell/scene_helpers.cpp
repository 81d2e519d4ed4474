#include "shell/scene_helpers.h"

#include "engine/base/log.h"

engine::Sprite* add_sprite(engine::Node* parent, const std::string& image, engine::Vec2 position, float scale,
                           int z) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    sprite->setPosition(position);
    sprite->setScale(scale);
    parent->addChild(sprite, z);
    return sprite;
}

bool touch_hits(const engine::Node* sprite, engine::Vec2 point) {
    return sprite->getOpacity() == 255 && sprite->getBoundingBox().containsPoint(point);
}

engine::FiniteTimeAction* after(float seconds, engine::FiniteTimeAction* action) {
    return engine::Sequence::create({engine::DelayTime::create(seconds), action});
}

std::string numbered_image(const char* pattern, int n) {
    std::string name = pattern;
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
    for (int n = 1; n <= count; ++n) {
        names.push_back(numbered_image(pattern, n));
    }
    return names;
}

std::string decoration_image(int pizza, int kind, int variant) {
    return engine::format("decorate_%d_%d_%d.png", pizza, kind, variant);
}
