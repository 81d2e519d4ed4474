#include "engine/render/still_picture.h"

#include "engine/render/extent.h"
#include "engine/render/gpu_images.h"
#include "engine/render/quad_batch.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/scene.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

void StillPicture::forget(const SDL_Texture* texture) {
    if (std::any_of(lastQuads.begin(), lastQuads.end(), [&](const Quad& q) { return q.texture == texture; }))
        lastQuads.clear();
}

void StillPicture::clear() {
    if (picture)
        SDL_DestroyTexture(picture);
    *this = {};
}

bool StillPicture::within(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

// Most of a scene stands still under what moves on it (a pressed button, particles, a dragged
// piece), so the frame as it stands after the quads at the bottom that stayed the same since the
// last frame is kept as a picture and copied in, and only the quads above them are drawn again:
// the same pixels, for a fraction of the filling. The picture is made once the bottom has stood
// still for a frame, and grows (from itself) when more of the scene comes to stand still, but not
// within kStillSteadyFrames of its making: what changed then (a blinking light, a pulse) changes again,
// and would unmake it each time. Called
// on the freshly cleared frame, with a clip that may only shrink while the picture is used.
void SdlRenderer::drawKeepingStill(Scene* scene, const Transform& designToPixels, const SDL_Rect* clip) {
    if (!scene)
        return;
    ++m_stats.scenesDrawn;
    std::vector<Quad> quads;
    m_batch->record = &quads;
    drawNode(scene, designToPixels);
    m_batch->record = nullptr;

    StillPicture& still = *m_still;
    size_t same = 0;
    // A replay of the frame's quads (observeQuads) needs every one of them drawn.
    if (still.scene == scene && !m_batch->observer)
        while (same < quads.size() && same < still.lastQuads.size() && quads[same] == still.lastQuads[same])
            ++same;
    const SDL_Rect whole{0, 0, m_width, m_height};
    const SDL_Rect area = clip ? *clip : whole;
    // How many frames' worth of pixels quads [from, to) fill.
    const auto framesFilled = [&](size_t from, size_t to) {
        double filled = 0;
        for (size_t i = from; i < to; ++i) {
            Extent e;
            for (const SDL_Vertex& v : quads[i].corners)
                e.add(v.position.x, v.position.y);
            filled += e.areaWithin(m_width, m_height);
        }
        return filled / (double(m_width) * double(m_height));
    };
    size_t from = 0;
    const auto drawUpTo = [&](size_t end) {
        for (; from < end; ++from)
            m_batch->add(quads[from]);
        flush();
    };
    if (!clip && patchStill(quads, same))
        while (same < quads.size() && same < still.lastQuads.size() && quads[same] == still.lastQuads[same])
            ++same;
    if (clip)
        SDL_RenderSetClipRect(m_renderer, clip);
    const bool reuse =
        still.picture && still.quads > 0 && still.quads <= same && StillPicture::within(area, still.area);
    if (reuse) {
        SDL_SetTextureBlendMode(still.picture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(m_renderer, still.picture, nullptr, nullptr);
        ++m_stats.drawCalls;
        from = still.quads;
    }
    // Keeping a picture costs a copy of the frame: making one pays for a bottom that fills the
    // frame twice over, growing one for a still part that fills it once more.
    const bool steady = !reuse || m_frameNumber - still.madeIn >= kStillSteadyFrames;
    if (steady && same > from && framesFilled(from, same) >= (reuse ? 1.0 : 2.0) &&
        ensureTarget(still.picture)) {
        ++m_stats.stillPicturesMade;
        drawUpTo(same);
        SDL_SetRenderTarget(m_renderer, still.picture); // which also drops the clip
        SDL_SetTextureBlendMode(m_frame, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(m_renderer, m_frame, nullptr, nullptr);
        SDL_SetRenderTarget(m_renderer, m_frame);
        if (clip)
            SDL_RenderSetClipRect(m_renderer, clip);
        still.quads = same;
        still.area = area;
        still.madeIn = m_frameNumber;
    } else if (!reuse) {
        still.quads = 0;
    }
    m_stats.framesDrawn += framesFilled(reuse ? still.quads : 0, quads.size());
    drawUpTo(quads.size());
    SDL_RenderSetClipRect(m_renderer, nullptr);
    still.scene = scene;
    still.lastQuads = std::move(quads);
}

namespace {

// The pixels outside which a quad changes nothing, with a pixel to spare, within a w x h frame.
SDL_Rect reach(const Quad& q, int w, int h) {
    SDL_Rect r = q.ink;
    if (r.w <= 0) {
        Extent e;
        for (const SDL_Vertex& v : q.corners)
            e.add(v.position.x, v.position.y);
        r.x = int(std::floor(e.left)) - 1, r.y = int(std::floor(e.top)) - 1;
        r.w = int(std::ceil(e.right)) + 1 - r.x, r.h = int(std::ceil(e.bottom)) + 1 - r.y;
    }
    const SDL_Rect frame{0, 0, w, h};
    SDL_Rect within{};
    return SDL_IntersectRect(&r, &frame, &within) ? within : SDL_Rect{};
}

} // namespace

// When quads that the still picture holds change (an animation's next image low in the scene), the
// picture is still right outside where they lie, before and after: only that box of it is drawn
// again, from the picture's quads as they are now, so the frame of the change copies it in as
// every other frame does instead of drawing the whole scene (and the next frame making the picture
// again). Not in two frames running: a bottom that changes every frame is drawn straight. `same`
// becomes how many quads from the bottom the picture now holds. False when it does nothing.
bool SdlRenderer::patchStill(const std::vector<Quad>& quads, size_t& same) {
    StillPicture& still = *m_still;
    const size_t held = still.quads;
    const SDL_Rect whole{0, 0, m_width, m_height};
    if (!still.picture || m_batch->observer || held <= same || quads.size() < held ||
        still.lastQuads.size() < held || !SDL_RectEquals(&still.area, &whole) ||
        still.patchedIn + 1 == m_frameNumber)
        return false;
    SDL_Rect box{};
    for (size_t i = same; i < held; ++i) {
        if (quads[i] == still.lastQuads[i])
            continue;
        for (const SDL_Rect r :
             {reach(quads[i], m_width, m_height), reach(still.lastQuads[i], m_width, m_height)})
            if (r.w > 0)
                SDL_UnionRect(&box, &r, &box);
    }
    // Drawing (nearly) the whole picture again is what making it costs; the next frame does that.
    if (box.w <= 0 || double(box.w) * box.h > 0.75 * double(m_width) * m_height)
        return false;
    ++m_stats.stillPicturesPatched;
    SDL_SetRenderTarget(m_renderer, still.picture);
    SDL_RenderSetClipRect(m_renderer, &box);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(m_renderer, &box); // as the cleared frame it was made on
    for (size_t i = 0; i < held; ++i)
        m_batch->add(quads[i]);
    flush();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderTarget(m_renderer, m_frame);
    still.patchedIn = m_frameNumber;
    same = held;
    return true;
}

// A blending transition's incoming scene is drawn into a frame of its own, clipped to `side`; when
// it stood still since the last frame, the frame of its own already shows it. Standing still, it
// is drawn whole, so that the frames after keep it however the side grows.
SDL_Texture* SdlRenderer::drawIncoming(Scene* scene, const Transform& designToPixels, const SDL_Rect& side) {
    std::vector<Quad> quads;
    if (scene) {
        ++m_stats.scenesDrawn;
        m_batch->record = &quads;
        drawNode(scene, designToPixels);
        m_batch->record = nullptr;
    }
    StillPicture& in = *m_incoming;
    const bool still = in.scene == scene && !m_batch->observer && quads == in.lastQuads;
    if (!ensureTarget(in.picture))
        return nullptr;
    if (!still || !StillPicture::within(side, in.area)) {
        const SDL_Rect whole{0, 0, m_width, m_height};
        in.area = still ? whole : side;
        SDL_SetRenderTarget(m_renderer, in.picture);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_RenderSetClipRect(m_renderer, &in.area);
        for (const Quad& q : quads)
            m_batch->add(q);
        flush();
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetRenderTarget(m_renderer, m_frame);
    }
    in.scene = scene;
    in.lastQuads = std::move(quads);
    return in.picture;
}

} // namespace engine
