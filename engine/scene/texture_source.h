#pragma once

#include "engine/base/geometry.h"

#include <optional>
#include <string>

namespace engine {

/// Tells the scene graph how big an image is. The platform's texture cache
/// implements it (reading sizes without a GPU); tests use a table.
class TextureSource {
public:
    virtual ~TextureSource() = default;
    /// Pixel size of the image, or nullopt when it is missing or broken (the
    /// implementation logs "missing image: NAME" once per name).
    virtual std::optional<Size> imageSize(const std::string& name) = 0;
};

} // namespace engine
