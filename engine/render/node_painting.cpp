#include "engine/render/extent.h"
#include "engine/render/gpu_images.h"
#include "engine/render/quad_batch.h"
#include "engine/render/scene_images.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

uint8_t toByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

SDL_FPoint toPoint(Vec2 v) {
    return {v.x, v.y};
}

} // namespace

void SdlRenderer::drawScene(Scene* scene, const Transform& designToPixels) {
    if (scene) {
        ++m_stats.scenesDrawn;
        drawNode(scene, designToPixels);
    }
    flush();
}

void SdlRenderer::drawNode(Node* node, const Transform& parentToPixels) {
    if (!node->isVisible())
        return;
    const Transform toPixels = parentToPixels * node->nodeToParentTransform();
    if (node->getChildren().empty()) {
        drawSelf(node, toPixels);
        return;
    }
    const std::vector<Node*> children = node->childrenInDrawOrder();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child)
        drawNode(*child, toPixels);
    drawSelf(node, toPixels);
    for (; child != children.end(); ++child)
        drawNode(*child, toPixels);
}

void SdlRenderer::drawSelf(Node* node, const Transform& toPixels) {
    if (auto* colour = dynamic_cast<ColorLayer*>(node))
        drawColorLayer(*colour, toPixels);
    else if (auto* particles = dynamic_cast<ParticleSystem*>(node))
        drawParticles(*particles, toPixels);
    else if (const NodeImages images = imagesOf(*node); images.any())
        drawImage(node, *images.shown, toPixels);
}

void SdlRenderer::drawImage(Node* node, const std::string& image, const Transform& toPixels) {
    const Size size = node->getContentSize();
    const uint8_t opacity = node->getOpacity();
    if (opacity == 0 || size.width <= 0 || size.height <= 0 || image.empty())
        return;
    if (!boxInView(toPixels, size, 0, m_width, m_height))
        return; // not loaded either until it comes into view
    SDL_Texture* tex = m_images->texture(image);
    if (!tex)
        return;
    const uint8_t fade = m_images->fadeIn(image);
    if (fade < 255)
        ++m_stats.imagesFading;
    // Texture v runs down the image; node y runs up.
    float u0 = 0, u1 = 1;
    if (node->isFlippedX())
        std::swap(u0, u1);
    const SDL_Color c{255, 255, 255, uint8_t((unsigned(opacity) * fade + 127) / 255)};
    const std::array<SDL_Vertex, 4> quad{{
        {toPoint(toPixels.apply(Vec2(0, 0))), c, {u0, 1}},
        {toPoint(toPixels.apply(Vec2(size.width, 0))), c, {u1, 1}},
        {toPoint(toPixels.apply(Vec2(size.width, size.height))), c, {u1, 0}},
        {toPoint(toPixels.apply(Vec2(0, size.height))), c, {u0, 0}},
    }};
    if (m_batch->software()) {
        m_batch->add(tex, SDL_BLENDMODE_BLEND, quad);
        return;
    }
    // An opaque image at full opacity replaces what lies below it, so blending it changes no pixel
    // and costs a software GL a fifth more filling.
    if (c.a == 255 && m_images->isOpaque(image)) {
        m_batch->add(tex, SDL_BLENDMODE_NONE, quad);
        return;
    }
    m_batch->add(tex, SDL_BLENDMODE_BLEND, quad, inkInOutput(image, tex, node->isFlippedX(), size, toPixels));
}

// Where blending an image can change the frame: its pixels that are not fully clear, one pixel
// wider on each side (linear sampling reads the neighbours), as output pixels with one to spare.
// Outside, every sample is fully clear and blends to the pixel that was there. w 0: the image's
// clear border is too thin to be worth drawing on its own.
SDL_Rect SdlRenderer::inkInOutput(const std::string& image, SDL_Texture* tex, bool flippedX, Size size,
                                  const Transform& toPixels) const {
    int w = 0, h = 0;
    GpuImages::Box ink = m_images->ink(image);
    if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0 || ink.w <= 0 ||
        ink.w * ink.h * 4 > w * h * 3)
        return {};
    if (flippedX)
        ink.x = w - (ink.x + ink.w);
    const float x0 = float(std::max(0, ink.x - 1)), x1 = float(std::min(w, ink.x + ink.w + 1));
    const float y0 = float(std::max(0, ink.y - 1)), y1 = float(std::min(h, ink.y + ink.h + 1));
    // Image pixels to the node's content (its y runs up), then to the output.
    const float sx = size.width / float(w), sy = size.height / float(h);
    Extent e;
    for (const float x : {x0, x1})
        for (const float y : {y0, y1}) {
            const Vec2 p = toPixels.apply(Vec2(x * sx, size.height - y * sy));
            e.add(p.x, p.y);
        }
    const int left = std::max(0, int(std::floor(e.left)) - 1), top = std::max(0, int(std::floor(e.top)) - 1);
    const int right = std::min(m_width, int(std::ceil(e.right)) + 1);
    const int bottom = std::min(m_height, int(std::ceil(e.bottom)) + 1);
    if (right <= left || bottom <= top)
        return {0, 0, 1, 1}; // nothing of it shows: a pixel it leaves as it was
    return {left, top, right - left, bottom - top};
}

void SdlRenderer::drawColorLayer(const ColorLayer& layer, const Transform& toPixels) {
    const Size size = layer.getContentSize();
    const Color4B colour = layer.getColor();
    const uint8_t alpha = uint8_t((unsigned(colour.a) * layer.getOpacity() + 127) / 255);
    if (alpha == 0 || size.width <= 0 || size.height <= 0)
        return;
    const SDL_Color c{colour.r, colour.g, colour.b, alpha};
    const std::array<SDL_Vertex, 4> quad{{
        {toPoint(toPixels.apply(Vec2(0, 0))), c, {0, 0}},
        {toPoint(toPixels.apply(Vec2(size.width, 0))), c, {0, 0}},
        {toPoint(toPixels.apply(Vec2(size.width, size.height))), c, {0, 0}},
        {toPoint(toPixels.apply(Vec2(0, size.height))), c, {0, 0}},
    }};
    m_batch->add(nullptr, SDL_BLENDMODE_BLEND, quad);
}

void SdlRenderer::drawParticles(const ParticleSystem& system, const Transform& toPixels) {
    const auto& particles = system.particles();
    if (particles.empty() || system.getOpacity() == 0)
        return;
    const ParticleDefinition& def = system.definition();
    SDL_Texture* tex = def.textureFile.empty() ? nullptr : m_images->texture(def.textureFile);
    if (!tex && !def.textureFile.empty() && m_images->isLate(def.textureFile))
        return; // not the soft dot that stands in for a missing image: the image comes
    const uint8_t fade = tex ? m_images->fadeIn(def.textureFile) : 255;
    if (fade < 255)
        ++m_stats.imagesFading;
    if (!tex)
        tex = softDot();
    const SDL_BlendMode blend = def.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    const float opacity = system.getOpacity() / 255.f * (fade / 255.f);
    constexpr float kRadians = std::numbers::pi_v<float> / 180;
    for (const Particle& p : particles) {
        if (p.size <= 0)
            continue;
        const SDL_Color c{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                          toByte(p.color.a * opacity)};
        if (c.a == 0)
            continue;
        // Clockwise spin, like node rotation.
        const float half = p.size / 2;
        const float cs = std::cos(p.rotation * kRadians) * half, sn = std::sin(p.rotation * kRadians) * half;
        const Vec2 right(cs, -sn), up(sn, cs);
        const Vec2 centre = p.position;
        const std::array<SDL_Vertex, 4> quad{{
            {toPoint(toPixels.apply(centre - right - up)), c, {0, 1}},
            {toPoint(toPixels.apply(centre + right - up)), c, {1, 1}},
            {toPoint(toPixels.apply(centre + right + up)), c, {1, 0}},
            {toPoint(toPixels.apply(centre - right + up)), c, {0, 0}},
        }};
        m_batch->add(tex, blend, quad);
    }
}

void SdlRenderer::flush() {
    m_batch->flush();
}

// White, fading out towards the rim: particles without an image of their own.
SDL_Texture* SdlRenderer::softDot() {
    if (m_dot)
        return m_dot;
    constexpr int kSize = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return nullptr;
    for (int y = 0; y < kSize; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            const float r = std::min(1.f, std::sqrt(dx * dx + dy * dy));
            const float a = 1 - r * r * (3 - 2 * r); // smoothstep falloff
            row[4 * x + 0] = row[4 * x + 1] = row[4 * x + 2] = 255;
            row[4 * x + 3] = toByte(a);
        }
    }
    m_dot = SDL_CreateTextureFromSurface(m_renderer, s);
    SDL_FreeSurface(s);
    if (m_dot)
        SDL_SetTextureScaleMode(m_dot, SDL_ScaleModeLinear);
    return m_dot;
}

} // namespace engine
