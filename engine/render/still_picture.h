#pragma once

#include "engine/render/quad_batch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Scene;

/// The frame as it stood after the bottom quads of a transition's outgoing scene that stayed the
/// same from frame to frame (see SdlRenderer::drawOutgoing).
struct StillPicture {
    const Scene* scene = nullptr;
    std::vector<Quad> lastQuads; ///< the scene's quads in the last frame
    SDL_Texture* picture = nullptr;
    std::size_t quads = 0; ///< how many of them the picture holds; 0 for none
    SDL_Rect area{};       ///< where in the frame the picture is right
    uint64_t textureGeneration = 0;
};

} // namespace engine
