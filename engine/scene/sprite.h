#pragma once

#include "engine/scene/node.h"

#include <string>
#include <vector>

namespace engine {

/// An image. Its content size is the image's pixel size; anchor (0.5, 0.5).
/// A missing image gives an empty sprite (size 0 × 0, draws nothing): check
/// hasImage() where the absence matters.
class Sprite : public Node {
public:
    static Sprite* create(const std::string& imageFile);
    /// An empty sprite with no image.
    static Sprite* create();
    bool init(const std::string& imageFile);
    bool init();

    /// Replaces the image; the content size follows the new image.
    void setTexture(const std::string& imageFile);
    const std::string& getTexture() const { return m_image; }
    bool hasImage() const { return m_hasImage; }

    /// Images this sprite is about to show (the next frames of an animation): a
    /// renderer decodes them ahead, so the frame that shows one has it ready.
    void setUpcomingImages(std::vector<std::string> images) { m_upcoming = std::move(images); }
    const std::vector<std::string>& upcomingImages() const { return m_upcoming; }

    const char* kindName() const override { return "Sprite"; }
    std::string imageName() const override { return m_image; }

private:
    std::string m_image;
    bool m_hasImage = false;
    std::vector<std::string> m_upcoming;
};

} // namespace engine
