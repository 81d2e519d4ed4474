#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <array>

namespace engine {

// A software GL builds its pipeline for a drawing state (blend mode, sampling, what is drawn into)
// the first time the state is used: about 10 ms each on llvmpipe, in whatever frame of play first
// needs it. The first frame waits for its images anyway, so each state the renderer draws with is
// used there once, on a few pixels that the frame then clears.
void SdlRenderer::warmUp(SDL_Texture* frame) {
    SDL_Texture* dot = softDot(); // linear sampling, as every image
    // Nearest sampling, as the copies of the frame and of its pictures.
    SDL_Texture* picture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 3, 3);
    constexpr SDL_Color kSeen{255, 255, 255, 200};
    const std::array<SDL_Vertex, 4> corners{{
        {{0, 0}, kSeen, {0, 0}},
        {{2, 0}, kSeen, {1, 0}},
        {{2, 2}, kSeen, {1, 1}},
        {{0, 2}, kSeen, {0, 1}},
    }};
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    const SDL_Rect clip{0, 0, 2, 2};
    const SDL_FRect spot{0, 0, 2, 2};
    SDL_SetRenderTarget(m_renderer, frame);
    for (const bool clipped : {false, true}) {
        SDL_RenderSetClipRect(m_renderer, clipped ? &clip : nullptr);
        for (const SDL_BlendMode blend : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD}) {
            SDL_SetRenderDrawBlendMode(m_renderer, blend);
            SDL_SetRenderDrawColor(m_renderer, 255, 255, 255, 200);
            SDL_RenderFillRectF(m_renderer, &spot);
            SDL_RenderGeometry(m_renderer, nullptr, corners.data(), 4, indices.data(), 6);
            for (SDL_Texture* texture : {dot, picture}) {
                if (!texture)
                    continue;
                SDL_SetTextureBlendMode(texture, blend);
                SDL_SetTextureAlphaMod(texture, 200);
                SDL_RenderCopyF(m_renderer, texture, nullptr, &spot);
                SDL_RenderCopyExF(m_renderer, texture, nullptr, &spot, 90, nullptr, SDL_FLIP_VERTICAL);
                SDL_RenderGeometry(m_renderer, texture, corners.data(), 4, indices.data(), 6);
                SDL_SetTextureAlphaMod(texture, 255);
            }
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderFlush(m_renderer);
    if (picture)
        SDL_DestroyTexture(picture);
}

} // namespace engine
