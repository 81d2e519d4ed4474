#include "engine/director/director.h"
#include "engine/render/extent.h"
#include "engine/render/gpu_images.h"
#include "engine/render/quad_batch.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/scene.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};

// The part of a w x h frame that a radial wipe from 12 o'clock has swept between two angles
// (radians, 0 <= from <= to <= a full turn): the centre, then where the rays at those angles and at
// the corners between them leave the frame; triangles from the centre to each next point fill it.
std::vector<SDL_FPoint> radialFan(float w, float h, float from, float to, bool clockwise) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float hw = w / 2, hh = h / 2;
    const float side = clockwise ? 1.f : -1.f;
    const auto edgePoint = [&](float angle) {
        const float dx = side * std::sin(angle), dy = -std::cos(angle);
        const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : INFINITY;
        const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : INFINITY;
        const float t = std::min(tx, ty);
        return SDL_FPoint{hw + dx * t, hh + dy * t};
    };
    const float corner = std::atan2(hw, hh); // the first corner's angle from 12 o'clock
    std::vector<SDL_FPoint> points{{hw, hh}, edgePoint(from)};
    for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
        if (a > from && a < to)
            points.push_back(edgePoint(a));
    points.push_back(edgePoint(to));
    return points;
}

// The pixels that a fan's triangles can touch, with a pixel to spare, within a w x h frame.
SDL_Rect pixelBounds(const std::vector<SDL_FPoint>& points, int w, int h) {
    Extent e;
    for (const SDL_FPoint& p : points)
        e.add(p.x, p.y);
    const int x0 = std::max(0, int(std::floor(e.left)) - 1), y0 = std::max(0, int(std::floor(e.top)) - 1);
    const int x1 = std::min(w, int(std::ceil(e.right)) + 1), y1 = std::min(h, int(std::ceil(e.bottom)) + 1);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

// The scene that fills the frame is drawn straight into it; the other one, where it shows, is drawn
// clipped to its rectangle (the progress kinds) or, where it is blended, into a frame of its own
// first. Each transition frame thus costs about what a plain frame costs, plus the blended part.
void SdlRenderer::drawTransition(const TransitionState& state, const Transform& designToPixels) {
    const float p = std::clamp(state.progress(), 0.f, 1.f);
    const TransitionKind kind = state.transition.kind;
    SDL_SetRenderTarget(m_renderer, m_frame);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);

    // A centred rectangle `fraction` of the frame in each direction, on a black ground, showing `scene`.
    const auto drawCentred = [&](Scene* scene, float fraction) {
        const int w = int(std::lround(static_cast<float>(m_width) * fraction));
        const int h = int(std::lround(static_cast<float>(m_height) * fraction));
        const SDL_Rect r{(m_width - w) / 2, (m_height - h) / 2, w, h};
        if (r.w <= 0 || r.h <= 0)
            return;
        SDL_RenderSetClipRect(m_renderer, &r);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(m_renderer, &r);
        drawScene(scene, designToPixels);
        SDL_RenderSetClipRect(m_renderer, nullptr);
    };
    // Nothing of the incoming scene shows at the very start, so its images have a frame to decode.
    const bool incomingShows = p > 0;

    switch (kind) {
    case TransitionKind::Fade: {
        // Out to black over the first half, in from black over the second: one scene at a time,
        // so the incoming one need not be ready before half way.
        drawKeepingStill(p < 0.5f ? state.outgoing : state.incoming, designToPixels, nullptr);
        const auto k = uint8_t(std::lround(255 * std::abs(1 - 2 * p)));
        if (k < 255) {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, uint8_t(255 - k));
            SDL_RenderFillRect(m_renderer, nullptr);
        }
        break;
    }
    case TransitionKind::ProgressInOut:
        drawKeepingStill(state.outgoing, designToPixels, nullptr);
        if (incomingShows)
            drawCentred(state.incoming, p);
        break;
    case TransitionKind::ProgressOutIn:
        if (incomingShows)
            drawKeepingStill(state.incoming, designToPixels, nullptr);
        drawCentred(state.outgoing, 1 - p);
        break;
    case TransitionKind::CrossFade:
    case TransitionKind::RadialClockwise:
    case TransitionKind::RadialCounterClockwise: {
        // A radial wipe shows each scene on its own side of the sweep only, so each is drawn within
        // the rectangle round that side (the fan overwrites what the outgoing one drew beyond it).
        const bool radial = kind != TransitionKind::CrossFade;
        const bool clockwise = kind == TransitionKind::RadialClockwise;
        const float sweep = p * 2 * std::numbers::pi_v<float>;
        const std::vector<SDL_FPoint> swept = radialFan(float(m_width), float(m_height), 0, sweep, clockwise);
        const SDL_Rect outgoingSide = pixelBounds(
            radialFan(float(m_width), float(m_height), sweep, 2 * std::numbers::pi_v<float>, clockwise),
            m_width, m_height);
        drawKeepingStill(state.outgoing, designToPixels, radial && incomingShows ? &outgoingSide : nullptr);
        if (!incomingShows)
            break;
        const SDL_Rect whole{0, 0, m_width, m_height};
        SDL_Texture* in = drawIncoming(state.incoming, designToPixels,
                                       radial ? pixelBounds(swept, m_width, m_height) : whole);
        if (!in)
            break;
        if (kind == TransitionKind::CrossFade) {
            SDL_SetTextureBlendMode(in, SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(in, uint8_t(std::lround(255 * p)));
            SDL_RenderCopy(m_renderer, in, nullptr, nullptr);
            SDL_SetTextureAlphaMod(in, 255);
        } else {
            SDL_SetTextureBlendMode(in, SDL_BLENDMODE_NONE);
            drawRadial(in, p, swept);
        }
        break;
    }
    }
}

// The incoming picture inside `fan`, the part of the frame swept by `progress` of a full turn.
void SdlRenderer::drawRadial(SDL_Texture* incoming, float progress, const std::vector<SDL_FPoint>& fan) {
    if (progress <= 0)
        return;
    if (progress >= 1) {
        SDL_RenderCopy(m_renderer, incoming, nullptr, nullptr);
        return;
    }
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const SDL_FPoint& p : fan) {
        vertices.push_back(
            {p, kWhite, {p.x / static_cast<float>(m_width), p.y / static_cast<float>(m_height)}});
        if (vertices.size() > 2)
            indices.insert(indices.end(), {0, int(vertices.size()) - 2, int(vertices.size()) - 1});
    }
    SDL_RenderGeometry(m_renderer, incoming, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
    ++m_stats.drawCalls;
}

} // namespace engine
