/*
 * Builds image nodes that take their content size from the director's texture source; setTexture
 * keeps the name, the found flag and the size in step.
 */
#include "engine/scene/sprite.h"

#include "engine/director/director.h"
#include "engine/scene/texture_source.h"

namespace engine {

Sprite* Sprite::create(const std::string& imageFile) {
    return makeAutoreleased<Sprite>(imageFile);
}

Sprite* Sprite::create() {
    return makeAutoreleased<Sprite>();
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& imageFile) {
    init();
    setTexture(imageFile);
    // A missing image still gives a sprite: the game keeps running without it.
    return true;
}

void Sprite::setTexture(const std::string& imageFile) {
    m_image = imageFile;
    // An empty name skips the lookup and, like a missing image, ends with no image and size 0 × 0.
    const auto size = imageFile.empty() ? std::nullopt : Director::instance().textures().imageSize(imageFile);
    m_hasImage = size.has_value();
    setContentSize(size.value_or(Size{}));
}

} // namespace engine
