#include "engine/render/sdl_renderer.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/render/render_driver.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

/// One quad as the scene graph hands it to SDL.
struct SdlRenderer::Quad {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::array<SDL_Vertex, 4> corners;
    bool operator==(const Quad& o) const {
        return texture == o.texture && blend == o.blend &&
               std::memcmp(corners.data(), o.corners.data(), sizeof corners) == 0;
    }
};

/// The frame as it stood after the bottom quads of a transition's outgoing scene that stayed the
/// same from frame to frame (see drawOutgoing).
struct SdlRenderer::StillPicture {
    const Scene* scene = nullptr;
    std::vector<Quad> lastQuads; ///< the scene's quads in the last frame
    SDL_Texture* picture = nullptr;
    std::size_t quads = 0; ///< how many of them the picture holds; 0 for none
    SDL_Rect area{};       ///< where in the frame the picture is right
    uint64_t textureGeneration = 0;
};

/// Consecutive quads with the same texture and blend mode go to SDL in one call.
struct SdlRenderer::Batch {
    Batch(SDL_Renderer* r, FrameStats& s) : renderer(r), stats(s) {
        SDL_RendererInfo info;
        software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }

    SDL_Renderer* renderer;
    FrameStats& stats;
    QuadObserver observer;
    bool software = false;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    /// While set, quads are kept here instead of being drawn (see drawOutgoing).
    std::vector<Quad>* record = nullptr;

    void add(SDL_Texture* tex, SDL_BlendMode mode, const std::array<SDL_Vertex, 4>& quad) {
        if (record) {
            record->push_back({tex, mode, quad});
            return;
        }
        ++stats.quads;
        if (observer)
            observer(tex, mode, quad.data());
        // SDL 2.26's software geometry turns a pair of triangles that make an upright rectangle
        // into a copy and reads past the image doing so; its copy path is sound, and rotates too.
        if (software && copyRectangle(tex, mode, quad))
            return;
        if (!vertices.empty() && (texture != tex || blend != mode))
            flush();
        texture = tex;
        blend = mode;
        const int base = int(vertices.size());
        vertices.insert(vertices.end(), quad.begin(), quad.end());
        for (int i : {0, 1, 2, 0, 2, 3})
            indices.push_back(base + i);
    }

    // A rectangular quad (any turn, any flip) as one copy; false for other shapes (a skewed
    // parent), which stay geometry.
    bool copyRectangle(SDL_Texture* tex, SDL_BlendMode mode, const std::array<SDL_Vertex, 4>& quad) {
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
            SDL_SetRenderDrawBlendMode(renderer, mode);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &dst);
        } else {
            SDL_SetTextureBlendMode(tex, mode);
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            if (degrees == 0 && !mirrored)
                SDL_RenderCopyF(renderer, tex, nullptr, &dst);
            else
                SDL_RenderCopyExF(renderer, tex, nullptr, &dst, degrees, nullptr,
                                  mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
        }
        ++stats.drawCalls;
        return true;
    }

    void flush() {
        if (vertices.empty())
            return;
        // SDL takes the blend mode of the texture (or of the renderer without
        // one) when the call is queued, so setting it here is safe with batching.
        if (texture)
            SDL_SetTextureBlendMode(texture, blend);
        else
            SDL_SetRenderDrawBlendMode(renderer, blend);
        SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
        ++stats.drawCalls;
        vertices.clear();
        indices.clear();
    }
};

namespace {

// An offscreen frame is never swapped, and a GL driver may then keep queuing every frame's
// commands without running them (llvmpipe grows by a megabyte or more a frame): finish it here.
void finishOffscreenFrame(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return;
    // Looked up each time: the GL library goes away when SDL's video is shut down.
    using GlFinish = void (*)();
    if (const auto finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish")))
        finish();
}

// While a long animation streams through the budget, frame-sized buffers of different sizes
// (decoded pixels, the GL driver's texture storage) are made and freed every frame. glibc keeps
// them on its heap, where the hole of a freed texture is split by the next decode and rarely fits
// another texture: without a trim the process grows by about a frame per frame evicted, as if
// nothing were ever freed. Trimming hands the free pages back (about 0.1 ms).
void returnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// The index of the driver to ask for first among those this SDL offers; -1: none but software.
int preferredDriver() {
    std::vector<std::string> offered;
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        offered.emplace_back(SDL_GetRenderDriverInfo(i, &info) == 0 ? info.name : "");
    }
    return preferredRenderDriver(offered);
}

int softwareDriver() {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0)
            return i;
    }
    return -1;
}

SDL_Renderer* createPreferringGl(SDL_Window* window, bool vsync) {
    const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // Whoever names a driver (SDL_RENDER_DRIVER) gets it; SDL reads that hint only for index -1.
    if (const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER); named && *named) {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags))
            return r;
        log("renderer: the %s driver SDL_RENDER_DRIVER names does not work here: %s", named, SDL_GetError());
    }
    const int gpu = preferredDriver();
    if (gpu >= 0)
        if (SDL_Renderer* r = SDL_CreateRenderer(window, gpu, flags | SDL_RENDERER_ACCELERATED))
            return r;
    const int software = softwareDriver();
    return software >= 0 ? SDL_CreateRenderer(window, software, flags) : nullptr;
}

uint8_t toByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

SDL_FPoint toPoint(Vec2 v) {
    return {v.x, v.y};
}

constexpr SDL_Color kWhite{255, 255, 255, 255};

// Exact fit: design points (origin bottom-left, y up) onto output pixels (origin top-left).
Transform designToOutput(const Director& director, int width, int height) {
    Size design{float(width), float(height)};
    if (const View* view = director.getOpenGLView()) {
        const Size d = view->designSize();
        if (d.width > 0 && d.height > 0)
            design = d;
    }
    Transform toPixels;
    toPixels.a = float(width) / design.width;
    toPixels.d = -float(height) / design.height;
    toPixels.ty = float(height);
    return toPixels;
}

// Whether a box drawn through `toPixels` reaches into the width × height output grown by `margin`
// output sizes on each side.
/// The upright rectangle round some points, in output pixels (y down).
struct Extent {
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    void add(float x, float y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    /// Its area within a width x height frame.
    float areaWithin(int width, int height) const {
        return std::max(0.f, std::min(right, float(width)) - std::max(left, 0.f)) *
               std::max(0.f, std::min(bottom, float(height)) - std::max(top, 0.f));
    }
};

bool boxInView(const Transform& toPixels, Size box, float margin, int width, int height) {
    Extent e;
    for (const Vec2 corner :
         {Vec2(0, 0), Vec2(box.width, 0), Vec2(box.width, box.height), Vec2(0, box.height)}) {
        const Vec2 p = toPixels.apply(corner);
        e.add(p.x, p.y);
    }
    const float mx = margin * float(width), my = margin * float(height);
    return e.right > -mx && e.left < float(width) + mx && e.bottom > -my && e.top < float(height) + my;
}

// Every image that the visible nodes under `node` show or are about to show (an animation's next
// frames), where the node is within one output size of the view.
void forEachImageSoon(const Node* node, const Transform& parentToPixels, int width, int height,
                      const std::function<void(const std::string&)>& want) {
    if (!node->isVisible())
        return;
    const Transform toPixels = parentToPixels * node->nodeToParentTransform();
    std::string image;
    const std::vector<std::string>* upcoming = nullptr;
    bool anywhere = false; // particles fly beyond their node's box
    if (auto* sprite = dynamic_cast<const Sprite*>(node)) {
        if (sprite->hasImage())
            image = sprite->getTexture();
        upcoming = &sprite->upcomingImages();
    } else if (auto* item = dynamic_cast<const MenuItemImage*>(node)) {
        image = item->currentImage();
    } else if (auto* particles = dynamic_cast<const ParticleSystem*>(node)) {
        image = particles->definition().textureFile;
        anywhere = true;
    }
    if (!image.empty() && (anywhere || boxInView(toPixels, node->getContentSize(), 1, width, height))) {
        want(image);
        if (upcoming)
            for (const std::string& next : *upcoming)
                want(next);
    }
    for (const Node* child : node->getChildren())
        forEachImageSoon(child, toPixels, width, height, want);
}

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

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Window* ownedWindow, SDL_Surface* ownedSurface,
                         bool present, TextureCache& textures)
    : m_renderer(renderer), m_ownedWindow(ownedWindow), m_ownedSurface(ownedSurface), m_present(present),
      m_textures(textures), m_still(std::make_unique<StillPicture>()),
      m_batch(std::make_unique<Batch>(renderer, m_stats)) {
    m_listenerId = m_textures.addEvictionListener([this](const std::string& name) { evictTexture(name); });
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, TextureCache& textures,
                                                          bool vsync) {
    SDL_Renderer* r = window ? createPreferringGl(window, vsync) : nullptr;
    if (!r) {
        log("renderer: cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer(r, nullptr, nullptr, true, textures));
    renderer->updateOutputSize();
    return renderer;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height, TextureCache& textures,
                                                          Backend backend) {
    if (width <= 0 || height <= 0) {
        log("renderer: bad offscreen size %dx%d", width, height);
        return nullptr;
    }
    SDL_Renderer* r = nullptr;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    const bool videoInited = backend == Backend::Preferred && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (videoInited) {
        const int gpu = preferredDriver();
        if (gpu >= 0)
            window =
                SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (window)
            r = SDL_CreateRenderer(window, gpu, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!r && window) {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
    }
    if (!r) {
        // No GL here (dummy video driver, no display): draw in memory.
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    if (!r) {
        log("renderer: cannot create an offscreen frame: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        if (videoInited)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer(r, window, surface, false, textures));
    renderer->m_videoInited = videoInited;
    renderer->m_width = width;
    renderer->m_height = height;
    return renderer;
}

SdlRenderer::~SdlRenderer() {
    m_textures.removeEvictionListener(m_listenerId);
    for (auto& [name, image] : m_gpu)
        SDL_DestroyTexture(image.texture);
    dropStillPicture();
    for (SDL_Texture* t : {m_frame, m_incoming, m_dot})
        if (t)
            SDL_DestroyTexture(t);
    SDL_DestroyRenderer(m_renderer);
    if (m_ownedWindow)
        SDL_DestroyWindow(m_ownedWindow);
    SDL_FreeSurface(m_ownedSurface);
    if (m_videoInited)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlRenderer::driverName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(m_renderer, &info) == 0 ? info.name : "";
}

// ---- frame -------------------------------------------------------------------------------------

void SdlRenderer::setLetterbox(Size picture, Color4B bars) {
    m_letterbox = {picture, bars};
    updateOutputSize();
}

void SdlRenderer::updateOutputSize() {
    if (!m_present)
        return; // offscreen frames keep the size they were made with
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return;
    m_frameX = m_frameY = 0;
    if (m_letterbox) {
        const Rect inside = fitInside(m_letterbox->first, {float(w), float(h)});
        m_frameX = int(std::lround(inside.minX()));
        m_frameY = int(std::lround(inside.minY()));
        w = std::max(1, int(std::lround(inside.size.width)));
        h = std::max(1, int(std::lround(inside.size.height)));
    }
    if (w == m_width && h == m_height)
        return;
    m_width = w;
    m_height = h;
    dropStillPicture();
    for (SDL_Texture** t : {&m_frame, &m_incoming}) {
        if (*t)
            SDL_DestroyTexture(*t);
        *t = nullptr;
    }
}

SDL_Texture* SdlRenderer::ensureTarget(SDL_Texture*& target) {
    if (!target) {
        target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, m_width,
                                   m_height);
        if (!target)
            log("renderer: cannot create a %dx%d render target: %s", m_width, m_height, SDL_GetError());
    }
    return target;
}

void SdlRenderer::drawFrame(Director& director) {
    const Uint64 started = SDL_GetPerformanceCounter();
    updateOutputSize();
    m_stats = {};
    ++m_frameNumber;
    SDL_Texture* frame = ensureTarget(m_frame);
    if (!frame)
        return;

    const Transform toPixels = designToOutput(director, m_width, m_height);

    // Whatever may be drawn soon starts decoding now, on the workers; those of this
    // frame are then waited for one by one while the rest keep decoding.
    const TextureCache::DecodeCounts before = m_textures.decodeCounts();
    if (const TransitionState* t = director.transition()) {
        for (const Scene* s : {t->incoming, t->outgoing})
            if (s)
                prefetch(s, toPixels);
    } else if (const Scene* running = director.getRunningScene()) {
        prefetch(running, toPixels);
    }

    if (const TransitionState* t = director.transition()) {
        drawTransition(*t, toPixels);
    } else {
        if (m_still->scene)
            dropStillPicture();
        SDL_SetRenderTarget(m_renderer, frame);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        drawScene(director.getRunningScene(), toPixels);
    }
    m_hasFrame = true;
    const TextureCache::DecodeCounts& after = m_textures.decodeCounts();
    m_stats.decodesHere = int(after.onCaller - before.onCaller);
    m_stats.decodeWaits = int(after.waited - before.waited);

    if (m_present) {
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        if (m_letterbox) {
            const Color4B bars = m_letterbox->second;
            SDL_SetRenderDrawColor(m_renderer, bars.r, bars.g, bars.b, 255);
            SDL_RenderClear(m_renderer);
        }
        const SDL_Rect place{m_frameX, m_frameY, m_width, m_height};
        SDL_RenderCopy(m_renderer, frame, nullptr, m_letterbox ? &place : nullptr);
        SDL_RenderPresent(m_renderer);
    } else {
        // Nothing to show: just make sure the frame's commands have run.
        SDL_RenderFlush(m_renderer);
        finishOffscreenFrame(m_renderer);
    }
    uploadAhead();
    keepWithinBudget();
    m_stats.drawMs =
        double(SDL_GetPerformanceCounter() - started) * 1000 / double(SDL_GetPerformanceFrequency());
}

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
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (sprite->hasImage())
            drawImage(node, sprite->getTexture(), toPixels);
    } else if (auto* item = dynamic_cast<MenuItemImage*>(node)) {
        drawImage(node, item->currentImage(), toPixels);
    } else if (auto* colour = dynamic_cast<ColorLayer*>(node)) {
        drawColorLayer(*colour, toPixels);
    } else if (auto* particles = dynamic_cast<ParticleSystem*>(node)) {
        drawParticles(*particles, toPixels);
    }
}

bool SdlRenderer::inView(const Transform& toPixels, Size size, float margin) const {
    return boxInView(toPixels, size, margin, m_width, m_height);
}

void SdlRenderer::prefetch(const Node* node, const Transform& parentToPixels) {
    forEachImageSoon(node, parentToPixels, m_width, m_height,
                     [this](const std::string& image) { wantSoon(image); });
}

void SdlRenderer::decodeAhead(const Director& director, TextureCache& textures, int width, int height) {
    const Transform toPixels = designToOutput(director, width, height);
    const auto want = [&textures](const std::string& image) { textures.prefetch(image); };
    if (const TransitionState* t = director.transition()) {
        for (const Scene* s : {t->incoming, t->outgoing})
            if (s)
                forEachImageSoon(s, toPixels, width, height, want);
    } else if (const Scene* running = director.getRunningScene()) {
        forEachImageSoon(running, toPixels, width, height, want);
    }
}

void SdlRenderer::wantSoon(const std::string& image) {
    if (auto it = m_gpu.find(image); it != m_gpu.end()) {
        it->second.lastWanted = m_frameNumber;
        return;
    }
    m_wanted[image] = m_frameNumber;
    m_textures.prefetch(image);
}

void SdlRenderer::drawImage(Node* node, const std::string& image, const Transform& toPixels) {
    const Size size = node->getContentSize();
    const uint8_t opacity = node->getOpacity();
    if (opacity == 0 || size.width <= 0 || size.height <= 0 || image.empty())
        return;
    if (!inView(toPixels, size, 0))
        return; // not loaded either until it comes into view
    SDL_Texture* tex = texture(image);
    if (!tex)
        return;
    // Texture v runs down the image; node y runs up.
    float u0 = 0, u1 = 1;
    if (node->isFlippedX())
        std::swap(u0, u1);
    const SDL_Color c{255, 255, 255, opacity};
    const std::array<SDL_Vertex, 4> quad{{
        {toPoint(toPixels.apply(Vec2(0, 0))), c, {u0, 1}},
        {toPoint(toPixels.apply(Vec2(size.width, 0))), c, {u1, 1}},
        {toPoint(toPixels.apply(Vec2(size.width, size.height))), c, {u1, 0}},
        {toPoint(toPixels.apply(Vec2(0, size.height))), c, {u0, 0}},
    }};
    m_batch->add(tex, SDL_BLENDMODE_BLEND, quad);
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
    SDL_Texture* tex = def.textureFile.empty() ? nullptr : texture(def.textureFile);
    if (!tex)
        tex = softDot();
    const SDL_BlendMode blend = def.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    const float opacity = system.getOpacity() / 255.f;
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

// ---- transitions -------------------------------------------------------------------------------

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
        const int w = int(std::lround(m_width * fraction)), h = int(std::lround(m_height * fraction));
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
        drawScene(p < 0.5f ? state.outgoing : state.incoming, designToPixels);
        const auto k = uint8_t(std::lround(255 * std::abs(1 - 2 * p)));
        if (k < 255) {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, uint8_t(255 - k));
            SDL_RenderFillRect(m_renderer, nullptr);
        }
        break;
    }
    case TransitionKind::ProgressInOut:
        drawOutgoing(state.outgoing, designToPixels, nullptr);
        if (incomingShows)
            drawCentred(state.incoming, p);
        break;
    case TransitionKind::ProgressOutIn:
        if (incomingShows)
            drawScene(state.incoming, designToPixels);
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
        drawOutgoing(state.outgoing, designToPixels, radial && incomingShows ? &outgoingSide : nullptr);
        if (!incomingShows)
            break;
        SDL_Texture* in = ensureTarget(m_incoming);
        if (!in)
            break;
        SDL_SetRenderTarget(m_renderer, in);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        if (radial) {
            const SDL_Rect incomingSide = pixelBounds(swept, m_width, m_height);
            SDL_RenderSetClipRect(m_renderer, &incomingSide);
        }
        drawScene(state.incoming, designToPixels);
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetRenderTarget(m_renderer, m_frame);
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

// Drawing two scenes a frame, a transition would cost twice a plain frame. The outgoing scene
// mostly stands still under what moves on it (a pressed button, particles), so the frame as it
// stands after the quads at the bottom that stay the same from frame to frame is kept as a
// picture and copied in, and only the quads above them are drawn again: the same pixels, for
// a fraction of the filling. Called on the freshly cleared frame, with a clip that may only
// shrink while the picture is used.
void SdlRenderer::drawOutgoing(Scene* scene, const Transform& designToPixels, const SDL_Rect* clip) {
    if (!scene)
        return;
    ++m_stats.scenesDrawn;
    std::vector<Quad> quads;
    m_batch->record = &quads;
    drawNode(scene, designToPixels);
    m_batch->record = nullptr;

    StillPicture& still = *m_still;
    size_t same = 0;
    if (still.scene == scene && still.textureGeneration == m_textureGeneration)
        while (same < quads.size() && same < still.lastQuads.size() && quads[same] == still.lastQuads[same])
            ++same;
    const SDL_Rect whole{0, 0, m_width, m_height};
    const SDL_Rect area = clip ? *clip : whole;
    const auto within = [](const SDL_Rect& a, const SDL_Rect& b) {
        return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
    };
    // Keeping a picture costs a copy of the frame, so only a bottom that fills it twice over pays.
    const auto worthKeeping = [&] {
        double filled = 0;
        for (size_t i = 0; i < same; ++i) {
            Extent e;
            for (const SDL_Vertex& v : quads[i].corners)
                e.add(v.position.x, v.position.y);
            filled += e.areaWithin(m_width, m_height);
        }
        return filled >= 2.0 * m_width * m_height;
    };
    size_t from = 0;
    const auto drawUpTo = [&](size_t end) {
        for (; from < end; ++from)
            m_batch->add(quads[from].texture, quads[from].blend, quads[from].corners);
        flush();
    };
    if (clip)
        SDL_RenderSetClipRect(m_renderer, clip);
    if (still.picture && still.quads > 0 && still.quads <= same && within(area, still.area)) {
        SDL_SetTextureBlendMode(still.picture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(m_renderer, still.picture, nullptr, nullptr);
        ++m_stats.drawCalls;
        from = still.quads;
    } else if (same > 0 && worthKeeping() && ensureTarget(still.picture)) {
        drawUpTo(same);
        SDL_SetRenderTarget(m_renderer, still.picture); // which also drops the clip
        SDL_SetTextureBlendMode(m_frame, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(m_renderer, m_frame, nullptr, nullptr);
        SDL_SetRenderTarget(m_renderer, m_frame);
        if (clip)
            SDL_RenderSetClipRect(m_renderer, clip);
        still.quads = same;
        still.area = area;
    } else {
        still.quads = 0;
    }
    drawUpTo(quads.size());
    SDL_RenderSetClipRect(m_renderer, nullptr);
    still.scene = scene;
    still.lastQuads = std::move(quads);
    still.textureGeneration = m_textureGeneration;
}

void SdlRenderer::dropStillPicture() {
    if (m_still->picture)
        SDL_DestroyTexture(m_still->picture);
    *m_still = {};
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
        vertices.push_back({p, kWhite, {p.x / m_width, p.y / m_height}});
        if (vertices.size() > 2)
            indices.insert(indices.end(), {0, int(vertices.size()) - 2, int(vertices.size()) - 1});
    }
    SDL_RenderGeometry(m_renderer, incoming, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
    ++m_stats.drawCalls;
}

// ---- textures ----------------------------------------------------------------------------------

// Called for each image as it is drawn, so it also stamps the image with this frame.
SDL_Texture* SdlRenderer::texture(const std::string& name) {
    if (auto it = m_gpu.find(name); it != m_gpu.end()) {
        if (it->second.lastDrawn != m_frameNumber)
            m_stats.shownImageBytes += it->second.bytes;
        it->second.lastDrawn = m_frameNumber;
        return it->second.texture;
    }
    SDL_Surface* pixels = m_textures.pixels(name);
    SDL_Texture* t = pixels ? upload(name, pixels) : nullptr;
    if (t)
        m_stats.shownImageBytes += m_gpu[name].bytes;
    return t;
}

SDL_Texture* SdlRenderer::upload(const std::string& name, SDL_Surface* pixels) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, pixels);
    if (!t) {
        log("renderer: cannot upload %s: %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const std::size_t bytes = std::size_t(pixels->w) * std::size_t(pixels->h) * 4; // RGBA
    m_gpu.emplace(name, GpuImage{t, bytes, m_frameNumber});
    m_wanted.erase(name);
    m_textureBytes += bytes;
    ++m_stats.uploads;
    m_stats.uploadBytes += bytes;
    // The GPU copy is enough from now on.
    m_textures.releasePixels(name);
    return t;
}

// A few of the images decoded ahead go to the GPU now, so that the frame that first shows a
// scene does not upload all of it at once.
void SdlRenderer::uploadAhead() {
    constexpr int kPerFrame = 2;
    constexpr std::size_t kBytesPerFrame = std::size_t(3) << 20; // about one full-screen image
    // What the workers decoded since the frame last asked for pixels: an animation's next frames
    // come in here, not only when the frame that shows them needs them.
    m_textures.collectFinished();
    // A frame that had to upload or wait for images itself was heavy already, and so is one that
    // drew two scenes: the next one does it.
    if (m_stats.uploads > 0 || m_stats.decodeWaits > 0 || m_stats.scenesDrawn > 1)
        return;
    std::vector<std::string> ready;
    for (const auto& [name, frame] : m_wanted)
        if (frame == m_frameNumber && m_textures.hasPixels(name))
            ready.push_back(name);
    std::sort(ready.begin(), ready.end()); // repeatable
    std::size_t bytes = 0;
    for (size_t i = 0; i < ready.size() && i < size_t(kPerFrame); ++i) {
        SDL_Surface* pixels = m_textures.pixels(ready[i]);
        if (!pixels)
            continue;
        bytes += std::size_t(pixels->w) * std::size_t(pixels->h) * 4;
        if (i > 0 && bytes > kBytesPerFrame)
            break; // two large images go in two frames
        upload(ready[i], pixels);
    }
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
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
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

void SdlRenderer::evictTexture(const std::string& name) {
    destroyTexture(name);
}

void SdlRenderer::destroyTexture(const std::string& name) {
    if (auto it = m_gpu.find(name); it != m_gpu.end()) {
        ++m_textureGeneration; // a later texture may get the same address
        SDL_DestroyTexture(it->second.texture);
        m_textureBytes -= it->second.bytes;
        m_gpu.erase(it);
    }
}

std::size_t SdlRenderer::imageBytes() const {
    return m_textureBytes + m_textures.pixelBytes();
}

void SdlRenderer::observeQuads(QuadObserver observer) {
    m_batch->observer = std::move(observer);
}

uint64_t SdlRenderer::lastDrawn(const std::string& name) const {
    const auto it = m_gpu.find(name);
    return it != m_gpu.end() ? it->second.lastDrawn : 0;
}

void SdlRenderer::keepWithinBudget() {
    if (imageBytes() <= m_budget)
        return;
    // Oldest first; names break ties so that runs are repeatable.
    using Candidate = std::pair<uint64_t, std::string>;
    const auto byAge = [](std::vector<Candidate>& list) { std::sort(list.begin(), list.end()); };
    const std::size_t before = imageBytes();

    // Decoded pixels first: a GPU copy, where there is one, still draws without them.
    // Those decoded ahead for what this frame saw coming go last.
    std::vector<Candidate> pixels, ahead;
    for (const std::string& name : m_textures.namesWithPixels()) {
        const uint64_t drawn = lastDrawn(name);
        const auto wanted = m_wanted.find(name);
        if (wanted != m_wanted.end() && wanted->second == m_frameNumber)
            ahead.emplace_back(drawn, name);
        else if (drawn < m_frameNumber)
            pixels.emplace_back(std::max(drawn, wanted != m_wanted.end() ? wanted->second : 0), name);
    }
    byAge(pixels);
    const auto release = [this](const std::vector<Candidate>& list) {
        for (const auto& [drawn, name] : list) {
            if (imageBytes() <= m_budget)
                break;
            m_textures.releasePixels(name);
        }
    };
    release(pixels);

    // Likewise the textures uploaded ahead: dropping one that is about to show only means
    // decoding and uploading it again, in the frame that shows it.
    std::vector<Candidate> textures, texturesAhead;
    for (const auto& [name, image] : m_gpu)
        if (image.lastDrawn < m_frameNumber)
            (image.lastWanted == m_frameNumber ? texturesAhead : textures)
                .emplace_back(image.lastDrawn, name);
    byAge(textures);
    byAge(texturesAhead);
    const auto destroy = [this](const std::vector<Candidate>& list) {
        for (const auto& [drawn, name] : list) {
            if (imageBytes() <= m_budget)
                break;
            destroyTexture(name);
        }
    };
    destroy(textures);
    release(ahead);
    destroy(texturesAhead);
    if (imageBytes() < before)
        returnFreedMemory();
}

std::vector<std::string> SdlRenderer::textureNames() const {
    std::vector<std::string> names;
    for (const auto& [name, image] : m_gpu)
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void SdlRenderer::collectImages(const Node* node, std::set<std::string>& names) const {
    if (auto* sprite = dynamic_cast<const Sprite*>(node)) {
        if (sprite->hasImage())
            names.insert(sprite->getTexture());
    } else if (auto* item = dynamic_cast<const MenuItemImage*>(node)) {
        names.insert(item->currentImage());
    } else if (auto* particles = dynamic_cast<const ParticleSystem*>(node)) {
        names.insert(particles->definition().textureFile);
    }
    for (const Node* child : node->getChildren())
        collectImages(child, names);
}

void SdlRenderer::releaseUnused() {
    const Director& director = Director::instance();
    std::set<std::string> used;
    if (const Scene* running = director.getRunningScene())
        collectImages(running, used);
    if (const TransitionState* t = director.transition()) {
        for (const Scene* s : {t->outgoing, t->incoming})
            if (s)
                collectImages(s, used);
    }
    std::vector<std::string> unused;
    for (const auto& [name, image] : m_gpu)
        if (!used.count(name))
            unused.push_back(name);
    for (const std::string& name : unused)
        destroyTexture(name);
    m_textures.releasePixelsExcept(used);
    // A blending transition draws its incoming scene into a frame of its own; none runs now.
    if (!director.transition() && m_incoming) {
        SDL_DestroyTexture(m_incoming);
        m_incoming = nullptr;
    }
    returnFreedMemory();
}

// ---- reading the frame back --------------------------------------------------------------------

SDL_Surface* SdlRenderer::readTarget(SDL_Texture* target, int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, target);
    const int rc = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
    SDL_SetRenderTarget(m_renderer, previous);
    if (rc != 0) {
        log("renderer: cannot read back a %dx%d picture: %s", width, height, SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

SDL_Surface* SdlRenderer::readFrame() {
    return m_frame ? readTarget(m_frame, m_width, m_height) : nullptr;
}

Color4B SdlRenderer::readPixel(int x, int y) {
    Color4B c{0, 0, 0, 0};
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || !m_frame)
        return c;
    const SDL_Rect r{x, y, 1, 1};
    uint8_t px[4] = {0, 0, 0, 0};
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, m_frame);
    if (SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_RGBA32, px, 4) == 0)
        c = {px[0], px[1], px[2], px[3]};
    SDL_SetRenderTarget(m_renderer, previous);
    return c;
}

namespace {

/// Encodes `s` as a PNG in memory, then writes it to `path` in one go, checking every step: a full
/// disk fails the write (the encoder alone does not notice it) and leaves no cut file. False, with
/// SDL's error set, on failure.
bool writePng(SDL_Surface* s, const std::string& path) {
    std::vector<uint8_t> png;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink)
        return false;
    sink->type = SDL_RWOPS_UNKNOWN;
    sink->hidden.unknown.data1 = &png;
    sink->size = [](SDL_RWops* rw) -> Sint64 {
        return Sint64(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
    };
    sink->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
        const Sint64 end = Sint64(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
        return offset == 0 && whence != RW_SEEK_SET
                   ? end
                   : SDL_SetError("a PNG in memory is written straight through");
    };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size * count);
        return count;
    };
    sink->close = [](SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    };
    if (IMG_SavePNG_RW(s, sink, 1) != 0)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return SDL_SetError("%s", std::strerror(errno)) == 0;
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        SDL_SetError("%s", std::strerror(errno));
        std::remove(path.c_str());
    }
    return ok;
}

} // namespace

bool SdlRenderer::screenshot(const std::string& path) {
    if (!m_hasFrame)
        drawFrame(Director::instance());
    SDL_Surface* s = readFrame();
    if (!s) {
        log("screenshot: no frame to write to %s", path.c_str());
        return false;
    }
    // The picture is opaque whatever alpha the blending left behind.
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            row[4 * x + 3] = 255;
    }
    const bool ok = writePng(s, path);
    if (!ok)
        log("screenshot: cannot write %s: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// ---- pictures of a few nodes -------------------------------------------------------------------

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

bool SdlRenderer::savePicture(const std::vector<Node*>& nodes, const std::string& path) {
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
    const int width = int(std::ceil(maxX) - left), height = int(top - std::floor(minY));
    if (!any || width <= 0 || height <= 0 || width > kMaxPicture || height > kMaxPicture) {
        log("picture: nothing to draw into %s (%d x %d)", path.c_str(), any ? width : 0, any ? height : 0);
        return false;
    }
    SDL_Texture* target =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        log("picture: cannot create a %dx%d render target: %s", width, height, SDL_GetError());
        return false;
    }
    flush();
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, target);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    // Parent points (y up) to picture pixels (y down), the box's top-left corner at the origin.
    Transform toPixels;
    toPixels.d = -1;
    toPixels.tx = -left;
    toPixels.ty = top;
    for (Node* node : nodes)
        if (node)
            drawNode(node, toPixels);
    flush();
    SDL_RenderFlush(m_renderer);
    SDL_SetRenderTarget(m_renderer, previous);
    SDL_Surface* drawn = readTarget(target, width, height);
    SDL_DestroyTexture(target);
    if (!drawn)
        return false;

    const SDL_Rect ink = unpremultiplyAndFindInk(drawn);
    bool ok = false;
    if (ink.w == 0) {
        log("picture: nothing visible to write to %s", path.c_str());
    } else {
        SDL_Surface* cropped = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<uint8_t*>(drawn->pixels) + ink.y * drawn->pitch + 4 * ink.x, ink.w, ink.h, 32,
            drawn->pitch, SDL_PIXELFORMAT_RGBA32);
        ok = cropped && writePng(cropped, path);
        if (!ok)
            log("picture: cannot write %s: %s", path.c_str(), SDL_GetError());
        SDL_FreeSurface(cropped);
    }
    SDL_FreeSurface(drawn);
    return ok;
}

} // namespace engine
