#pragma once

#include "engine/render/quad_batch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Scene;

/// The frame as it stood after the bottom quads of a scene that stayed the same from frame to
/// frame (see SdlRenderer::drawKeepingStill); or a blending transition's incoming scene, drawn
/// into a frame of its own (see SdlRenderer::drawIncoming).
struct StillPicture {
    const Scene* scene = nullptr;
    std::vector<Quad> lastQuads; ///< the scene's quads in the last frame
    SDL_Texture* picture = nullptr;
    std::size_t quads = 0;  ///< how many of them the picture holds; 0 for none
    SDL_Rect area{};        ///< where in the frame the picture is right
    uint64_t madeIn = 0;    ///< the frame that last made or grew it
    uint64_t patchedIn = 0; ///< the frame that last drew part of it again
    /// A texture that goes may give its address to a new one: the next frame then matches nothing.
    void forget(const SDL_Texture* texture);
    /// Destroys the picture and forgets the scene.
    void clear();
    /// Whether the area `a` lies within `b`.
    static bool within(const SDL_Rect& a, const SDL_Rect& b);
};

} // namespace engine
