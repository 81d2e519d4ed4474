#include "engine/render/quad_batch.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

namespace engine {

bool Quad::operator==(const Quad& o) const {
    return texture == o.texture && blend == o.blend &&
           std::memcmp(corners.data(), o.corners.data(), sizeof corners) == 0;
}

QuadBatch::QuadBatch(SDL_Renderer* renderer, SdlRenderer::FrameStats& stats)
    : m_renderer(renderer), m_stats(stats) {
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void QuadBatch::add(SDL_Texture* tex, SDL_BlendMode mode, const std::array<SDL_Vertex, 4>& quad,
                    const SDL_Rect& ink) {
    if (record) {
        record->push_back({tex, mode, quad, ink});
        return;
    }
    ++m_stats.quads;
    if (observer)
        observer(tex, mode, quad.data());
    // SDL 2.26's software geometry turns a pair of triangles that make an upright rectangle
    // into a copy and reads past the image doing so; its copy path is sound, and rotates too.
    if (m_software && copyRectangle(tex, mode, quad))
        return;
    if (!m_vertices.empty() && (m_texture != tex || m_blend != mode))
        flush();
    if (ink.w > 0)
        flush();
    m_texture = tex;
    m_blend = mode;
    const int base = int(m_vertices.size());
    m_vertices.insert(m_vertices.end(), quad.begin(), quad.end());
    for (int i : {0, 1, 2, 0, 2, 3})
        m_indices.push_back(base + i);
    if (ink.w > 0)
        drawWithin(ink);
}

// The quad just added, filling only the pixels within `ink` (and within the clip already set): a
// software GL then shades only those. The same vertices draw, so every pixel within is the same.
void QuadBatch::drawWithin(const SDL_Rect& ink) {
    SDL_Rect outer{};
    const bool clipped = SDL_RenderIsClipEnabled(m_renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(m_renderer, &outer);
    SDL_Rect within = ink;
    if (clipped && !SDL_IntersectRect(&ink, &outer, &within)) {
        m_vertices.clear();
        m_indices.clear();
        return;
    }
    SDL_RenderSetClipRect(m_renderer, &within);
    flush();
    SDL_RenderSetClipRect(m_renderer, clipped ? &outer : nullptr);
}

// A rectangular quad (any turn, any flip) as one copy; false for other shapes (a skewed
// parent), which stay geometry.
bool QuadBatch::copyRectangle(SDL_Texture* tex, SDL_BlendMode mode, const std::array<SDL_Vertex, 4>& quad) {
    // Where the image's top-left, top-right and bottom-left land (its v runs down).
    const auto at = [&quad](float u, float v) {
        for (const SDL_Vertex& corner : quad)
            if (corner.tex_coord.x == u && corner.tex_coord.y == v)
                return std::optional<SDL_FPoint>(corner.position);
        return std::optional<SDL_FPoint>();
    };
    std::optional<SDL_FPoint> origin = at(0, 0), right = at(1, 0), down = at(0, 1);
    if (!tex) // colour layers: any corner order, as long as it is a rectangle
        origin = quad[3].position, right = quad[2].position, down = quad[0].position;
    if (!origin || !right || !down)
        return false;
    const float ax = right->x - origin->x, ay = right->y - origin->y;
    const float bx = down->x - origin->x, by = down->y - origin->y;
    const float w = std::hypot(ax, ay), h = std::hypot(bx, by);
    if (w < 1e-3f || h < 1e-3f)
        return true; // nothing to see
    if (std::abs(ax * bx + ay * by) > 1e-3f * w * h)
        return false;
    flush();
    const SDL_Color c = quad[0].color;
    const SDL_FRect dst{origin->x + (ax + bx - w) / 2, origin->y + (ay + by - h) / 2, w, h};
    double degrees = std::atan2(ay, ax) * 180 / std::numbers::pi;
    if (std::abs(degrees - std::round(degrees)) < 1e-3)
        degrees = std::round(degrees);
    // The image's down axis a quarter turn anticlockwise of its right axis (y runs down): mirrored.
    const bool mirrored = ax * by - ay * bx < 0;
    if (!tex) {
        if (degrees != 0 && std::abs(degrees) != 180)
            return false;
        SDL_SetRenderDrawBlendMode(m_renderer, mode);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(m_renderer, &dst);
    } else {
        SDL_SetTextureBlendMode(tex, mode);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        if (degrees == 0 && !mirrored)
            SDL_RenderCopyF(m_renderer, tex, nullptr, &dst);
        else
            SDL_RenderCopyExF(m_renderer, tex, nullptr, &dst, degrees, nullptr,
                              mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    ++m_stats.drawCalls;
    return true;
}

void QuadBatch::flush() {
    if (m_vertices.empty())
        return;
    // SDL takes the blend mode of the texture (or of the renderer without
    // one) when the call is queued, so setting it here is safe with batching.
    if (m_texture)
        SDL_SetTextureBlendMode(m_texture, m_blend);
    else
        SDL_SetRenderDrawBlendMode(m_renderer, m_blend);
    SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
                       int(m_indices.size()));
    ++m_stats.drawCalls;
    m_vertices.clear();
    m_indices.clear();
}

} // namespace engine
