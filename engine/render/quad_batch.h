#pragma once

#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <array>
#include <vector>

namespace engine {

/// One quad as the scene graph hands it to SDL.
struct Quad {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::array<SDL_Vertex, 4> corners;
    /// The output pixels outside which it changes nothing (its image is clear there); w 0: all it
    /// covers. It follows from the others, so equality leaves it out.
    SDL_Rect ink{};
    bool operator==(const Quad& o) const;
};

/// Consecutive quads with the same texture and blend mode go to SDL in one call.
class QuadBatch {
public:
    QuadBatch(SDL_Renderer* renderer, SdlRenderer::FrameStats& stats);

    void add(SDL_Texture* texture, SDL_BlendMode mode, const std::array<SDL_Vertex, 4>& quad,
             const SDL_Rect& ink = {});
    void add(const Quad& quad) { add(quad.texture, quad.blend, quad.corners, quad.ink); }
    /// Hands the quads added since the last flush to SDL.
    void flush();

    /// SDL's software renderer, whose copies may round differently for each blend mode.
    bool software() const { return m_software; }

    SdlRenderer::QuadObserver observer;
    /// While set, quads are kept here instead of being drawn (a transition's still picture).
    std::vector<Quad>* record = nullptr;

private:
    void drawWithin(const SDL_Rect& ink);
    bool copyRectangle(SDL_Texture* texture, SDL_BlendMode mode, const std::array<SDL_Vertex, 4>& quad);

    SDL_Renderer* m_renderer;
    SdlRenderer::FrameStats& m_stats;
    bool m_software = false;
    SDL_Texture* m_texture = nullptr;
    SDL_BlendMode m_blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace engine
