#include "engine/base/log.h"
#include "engine/render/gpu_images.h"
#include "engine/render/png_file.h"
#include "engine/render/quad_batch.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace engine {

namespace {

/// Straight alpha from the premultiplied colours that blending onto a transparent target leaves,
/// and the smallest rectangle holding every pixel that is not fully transparent (w 0 when none).
SDL_Rect unpremultiplyAndFindInk(SDL_Surface* s) {
    int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            uint8_t* px = row + 4 * x;
            const unsigned a = px[3];
            if (a == 0)
                continue;
            for (int c = 0; c < 3; ++c)
                px[c] = uint8_t(std::min(255u, (px[c] * 255u + a / 2) / a));
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    return maxX < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

} // namespace

std::vector<uint8_t> SdlRenderer::drawPicture(const std::vector<Node*>& nodes) {
    // The nodes' boxes together, in whole points of their parent's space.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const Node* node : nodes) {
        if (!node || !node->isVisible())
            continue;
        const Rect box = node->getBoundingBox();
        minX = any ? std::min(minX, box.minX()) : box.minX();
        minY = any ? std::min(minY, box.minY()) : box.minY();
        maxX = any ? std::max(maxX, box.maxX()) : box.maxX();
        maxY = any ? std::max(maxY, box.maxY()) : box.maxY();
        any = true;
    }
    const float left = std::floor(minX), top = std::ceil(maxY);
    constexpr int k = kPicturePixelsPerPoint;
    const int width = k * int(std::ceil(maxX) - left), height = k * int(top - std::floor(minY));
    if (!any || width <= 0 || height <= 0 || width > kMaxPicture || height > kMaxPicture) {
        log("picture: nothing to draw (%d x %d)", any ? width : 0, any ? height : 0);
        return {};
    }
    SDL_Texture* target =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        log("picture: cannot create a %dx%d render target: %s", width, height, SDL_GetError());
        return {};
    }
    flush();
    // The images come from the 2x set: a cache and GPU copies of their own when the screen uses the
    // design-size set, so that the frames around the picture keep theirs. Nothing is left out as
    // out of view: the view is the picture while it is drawn.
    std::unique_ptr<TextureCache> sharpCache;
    std::unique_ptr<GpuImages> sharpImages;
    if (m_textures.imageSet() != k) {
        sharpCache = std::make_unique<TextureCache>(m_textures.paths());
        sharpCache->useImageSet(k);
        sharpImages = std::make_unique<GpuImages>(m_renderer, *sharpCache, m_stats);
        std::swap(m_images, sharpImages);
    }
    const bool waited = std::exchange(m_images->waitForImages, true); // a picture is kept whole
    const int viewWidth = std::exchange(m_width, width), viewHeight = std::exchange(m_height, height);
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, target);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    // Parent points (y up) to picture pixels (y down), the box's top-left corner at the origin.
    Transform toPixels;
    toPixels.a = float(k);
    toPixels.d = -float(k);
    toPixels.tx = -left * float(k);
    toPixels.ty = top * float(k);
    for (Node* node : nodes)
        if (node)
            drawNode(node, toPixels);
    flush();
    SDL_RenderFlush(m_renderer);
    SDL_SetRenderTarget(m_renderer, previous);
    m_width = viewWidth;
    m_height = viewHeight;
    m_images->waitForImages = waited;
    if (sharpImages)
        std::swap(m_images, sharpImages);
    SDL_Surface* drawn = readTarget(target, width, height);
    SDL_DestroyTexture(target);
    if (!drawn)
        return {};

    const SDL_Rect ink = unpremultiplyAndFindInk(drawn);
    std::vector<uint8_t> png;
    if (ink.w == 0) {
        log("picture: nothing visible to draw");
    } else {
        SDL_Surface* cropped = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<uint8_t*>(drawn->pixels) + ink.y * drawn->pitch + 4 * ink.x, ink.w, ink.h, 32,
            drawn->pitch, SDL_PIXELFORMAT_RGBA32);
        if (!cropped || !encodePng(cropped, png))
            log("picture: cannot encode it: %s", SDL_GetError());
        SDL_FreeSurface(cropped);
    }
    SDL_FreeSurface(drawn);
    return png;
}

} // namespace engine
