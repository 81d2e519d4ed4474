/*
 * Owns an SDL renderer, for a window or offscreen, and draws each frame into a texture of its own,
 * m_frame, which is then copied to the window and can be read back later for screenshots and
 * single pixels. drawFrame settles the output size, resets the counters, asks for the images
 * needed soon, draws the scene or transition, and only then presents or finishes the frame. The
 * quad batch and the image store share m_stats with it. A change of output size drops m_frame and
 * both still pictures, and the next frame makes its target anew.
 */
#include "engine/render/sdl_renderer.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/gpu_images.h"
#include "engine/render/png_file.h"
#include "engine/render/quad_batch.h"
#include "engine/render/render_driver.h"
#include "engine/render/scene_images.h"
#include "engine/render/still_picture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace engine {

namespace {

// An offscreen frame is never swapped, and a GL driver may then keep queuing every frame's
// commands without running them (llvmpipe grows by a megabyte or more a frame): finish it here.
void finishOffscreenFrame(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Six characters match both the desktop "opengl" driver and the "opengles" ones; other drivers
    // have no glFinish to call.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return;
    // Looked up each time: the GL library goes away when SDL's video is shut down.
    using GlFinish = void (*)();
    if (const auto finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish")))
        finish();
}

// The index of the driver to ask for first among those this SDL offers; -1: none but software.
int preferredDriver() {
    std::vector<std::string> offered;
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        // A driver that cannot be queried still takes a place, as an empty name, so that positions
        // in `offered` stay equal to SDL's driver indices.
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

// Tries the driver named by the hint, then the preferred GL one, then software. Each failure falls
// through to the next, and null comes back only when the last also fails or is not offered.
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

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Window* ownedWindow, SDL_Surface* ownedSurface,
                         bool present, TextureCache& textures)
    : m_renderer(renderer), m_ownedWindow(ownedWindow), m_ownedSurface(ownedSurface), m_present(present),
      m_textures(textures), m_still(std::make_unique<StillPicture>()),
      m_incoming(std::make_unique<StillPicture>()), m_batch(std::make_unique<QuadBatch>(renderer, m_stats)),
      m_images(std::make_unique<GpuImages>(renderer, textures, m_stats)) {
    // Both still pictures are told of each destroyed texture so that neither goes on using a dead
    // pointer. The callback captures `this` and reaches into them, so they must outlive m_images'
    // textures; the destructor keeps to that.
    m_images->onDestroy = [this](const SDL_Texture* texture) {
        m_still->forget(texture);
        m_incoming->forget(texture);
    };
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, TextureCache& textures,
                                                          bool vsync) {
    SDL_Renderer* r = window ? createPreferringGl(window, vsync) : nullptr;
    if (!r) {
        log("renderer: cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer(r, nullptr, nullptr, true, textures));
    // A window keeps its pace instead of stopping for images; drawFrame still waits on the very
    // first frame and while a screenshot is drawn whole.
    renderer->m_waitForImages = false;
    renderer->updateOutputSize();
    return renderer;
}

// To be asked before the window is made: SDL's GL renderers recreate a window that lacks the
// OpenGL flag. The name comes from the hint if it is set, otherwise from the preferred driver;
// with neither, no flag is returned.
std::uint32_t SdlRenderer::windowFlags() {
    // The driver createPreferringGl asks for first.
    std::string driver;
    if (const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER); named && *named) {
        driver = named;
    } else if (const int gpu = preferredDriver(); gpu >= 0) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(gpu, &info) == 0)
            driver = info.name;
    }
    return driver.starts_with("opengl") ? SDL_WINDOW_OPENGL : 0; // opengl, opengles, opengles2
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
    // Remembered because SDL counts subsystem starts: one that succeeded needs exactly one quit,
    // done below on failure or else by the destructor.
    const bool videoInited = backend == Backend::Preferred && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (videoInited) {
        const int gpu = preferredDriver();
        if (gpu >= 0)
            window =
                SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (window)
            r = SDL_CreateRenderer(window, gpu, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        // The software renderer draws into a surface, so a window whose GL renderer failed has no
        // further use. This also leaves `window` null on the failure path below.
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
        // The surface may be null here, which SDL_FreeSurface accepts.
        SDL_FreeSurface(surface);
        if (videoInited)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer(r, window, surface, false, textures));
    renderer->m_videoInited = videoInited;
    // Set directly, because updateOutputSize does nothing for a renderer that does not present.
    renderer->m_width = width;
    renderer->m_height = height;
    return renderer;
}

SdlRenderer::~SdlRenderer() {
    m_images.reset(); // before the SDL renderer that made its textures
    m_still->clear();
    m_incoming->clear();
    // Textures belong to the SDL renderer that made them, so they go before it; the renderer in
    // turn goes before the window or surface it draws into, and video shuts down last.
    for (SDL_Texture* t : {m_frame, m_dot})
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
    // The offsets are worked out before the size comparison, so a picture that moves without
    // changing size still lands in its new place.
    m_frameX = m_frameY = 0;
    if (m_letterbox) {
        const Rect inside = fitInside(m_letterbox->first, {float(w), float(h)});
        m_frameX = int(std::lround(inside.minX()));
        m_frameY = int(std::lround(inside.minY()));
        // A very thin fit could round to 0, and a render target needs at least one pixel each way.
        w = std::max(1, int(std::lround(inside.size.width)));
        h = std::max(1, int(std::lround(inside.size.height)));
    }
    if (w == m_width && h == m_height)
        return;
    m_width = w;
    m_height = h;
    // These were made for the old size. Setting m_frame to null afterwards is what makes
    // ensureTarget create a new one.
    m_still->clear();
    m_incoming->clear();
    if (m_frame)
        SDL_DestroyTexture(m_frame);
    m_frame = nullptr;
}

// Creates the texture in the caller's own pointer on first use and reuses it afterwards. An
// existing target is not checked for size, so whoever changes m_width or m_height must destroy it
// and null the pointer.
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
    // Assigned in place, since the batch and the image store were given this same object to count
    // into.
    m_stats = {};
    ++m_frameNumber;
    m_images->startFrame(m_frameNumber);
    m_images->waitForImages = m_waitForImages || m_drawingWhole || m_frameNumber == 1;
    SDL_Texture* frame = ensureTarget(m_frame);
    // Without a target nothing is drawn or presented, and m_hasFrame keeps its earlier value.
    if (!frame)
        return;
    if (m_frameNumber == 1)
        warmUp(frame);

    const Transform toPixels = designToOutput(director, m_width, m_height);
    // d is negative because y flips, hence the minus. The smaller scale decides: 480x320 design
    // points on a 960x960 output give 2 and 3, so 2 is passed.
    m_textures.chooseImageSet(std::min(toPixels.a, -toPixels.d));

    // Whatever may be drawn soon starts decoding now, on the workers; those of this
    // frame are then waited for one by one while the rest keep decoding.
    const TextureCache::DecodeCounts before = m_textures.decodeCounts();
    if (const TransitionState* t = director.transition()) {
        // The incoming scene is asked for first, then the outgoing one; either may be null.
        for (const Scene* s : {t->incoming, t->outgoing})
            if (s)
                prefetch(s, toPixels);
    } else if (const Scene* running = director.getRunningScene()) {
        prefetch(running, toPixels);
    }

    if (const TransitionState* t = director.transition()) {
        drawTransition(*t, toPixels);
    } else {
        SDL_SetRenderTarget(m_renderer, frame);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        drawKeepingStill(director.getRunningScene(), toPixels, nullptr);
    }
    m_hasFrame = true;
    const TextureCache::DecodeCounts& after = m_textures.decodeCounts();
    m_stats.decodesHere = int(after.onCaller - before.onCaller);
    m_stats.decodeWaits = int(after.waited - before.waited);

    if (m_present) {
        // A null target means the window itself, so from here on drawing goes to its back buffer.
        SDL_SetRenderTarget(m_renderer, nullptr);
        // The finished frame replaces what is in the window; blending would let leftover alpha in
        // it mix with the pixels below.
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        if (m_letterbox) {
            const Color4B bars = m_letterbox->second;
            SDL_SetRenderDrawColor(m_renderer, bars.r, bars.g, bars.b, 255);
            // Cleared every frame, because SDL does not promise what the back buffer holds after a
            // present.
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
    // This upkeep comes after presenting, so it does not hold back the frame just shown, but its
    // time still counts in drawMs.
    m_images->uploadAhead();
    m_images->keepWithinBudget();
    m_stats.drawMs =
        double(SDL_GetPerformanceCounter() - started) * 1000 / double(SDL_GetPerformanceFrequency());
}

void SdlRenderer::prefetch(const Node* node, const Transform& parentToPixels) {
    forEachImageSoon(*node, parentToPixels, m_width, m_height,
                     [this](const std::string& image) { m_images->wantSoon(image); });
}

// Makes the same walk as drawFrame's prefetch but asks the texture cache directly, so decoding can
// start before any renderer exists. The width and height should be those of the coming output,
// since they decide which nodes count as near the view.
void SdlRenderer::decodeAhead(const Director& director, TextureCache& textures, int width, int height) {
    const Transform toPixels = designToOutput(director, width, height);
    const auto want = [&textures](const std::string& image) { textures.prefetch(image); };
    if (const TransitionState* t = director.transition()) {
        for (const Scene* s : {t->incoming, t->outgoing})
            if (s)
                forEachImageSoon(*s, toPixels, width, height, want);
    } else if (const Scene* running = director.getRunningScene()) {
        forEachImageSoon(*running, toPixels, width, height, want);
    }
}

// ---- images -------------------------------------------------------------------------------------

void SdlRenderer::evictTexture(const std::string& name) {
    m_images->destroy(name);
}

void SdlRenderer::setMemoryBudget(std::size_t bytes) {
    m_images->budget = bytes;
}

std::size_t SdlRenderer::memoryBudget() const {
    return m_images->budget;
}

std::size_t SdlRenderer::textureBytes() const {
    return m_images->textureBytes();
}

std::size_t SdlRenderer::imageBytes() const {
    return m_images->imageBytes();
}

uint64_t SdlRenderer::lastDrawn(const std::string& name) const {
    return m_images->lastDrawn(name);
}

std::vector<std::string> SdlRenderer::textureNames() const {
    return m_images->names();
}

// Replaces any earlier observer. It sees quads as they are drawn; those being recorded leave
// QuadBatch::add before reaching it.
void SdlRenderer::observeQuads(QuadObserver observer) {
    m_batch->observer = std::move(observer);
}

void SdlRenderer::releaseUnused() {
    // Gathers the names from the running scene and from both sides of a transition before
    // releasing anything, so an image shared between scenes survives as long as one of them shows
    // it.
    const Director& director = Director::instance();
    std::set<std::string> used;
    if (const Scene* running = director.getRunningScene())
        collectImages(*running, used);
    if (const TransitionState* t = director.transition()) {
        for (const Scene* s : {t->outgoing, t->incoming})
            if (s)
                collectImages(*s, used);
    }
    m_images->releaseExcept(used);
    // A blending transition draws its incoming scene into a frame of its own; none runs now.
    if (!director.transition())
        m_incoming->clear();
    returnFreedMemory();
}

// ---- reading the frame back --------------------------------------------------------------------

SDL_Surface* SdlRenderer::readTarget(SDL_Texture* target, int width, int height) {
    // The caller owns the returned surface and must free it. Width and height have to be the
    // target's own, because the null rectangle below reads the whole target into a buffer of this
    // size.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return nullptr;
    // Reading works on the current target, so the previous one is put back whether or not the read
    // succeeds.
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
    // Coordinates are frame pixels from the top left, without the letterbox offset. Outside the
    // frame, before one exists or when the read fails, the result is transparent black.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || !m_frame)
        return c;
    const SDL_Rect r{x, y, 1, 1};
    uint8_t px[4] = {0, 0, 0, 0};
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, m_frame);
    // The pitch of 4 is one row of a single RGBA pixel.
    if (SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_RGBA32, px, 4) == 0)
        c = {px[0], px[1], px[2], px[3]};
    SDL_SetRenderTarget(m_renderer, previous);
    return c;
}

bool SdlRenderer::screenshot(const std::string& path) {
    // The scene as it stands, every image in whole.
    if (!m_hasFrame || m_stats.imagesLate > 0 || m_stats.imagesFading > 0) {
        // Makes drawFrame wait for images. The flag is dropped straight after, so later frames
        // keep the renderer's usual policy. In a window this extra frame is also presented.
        m_drawingWhole = true;
        drawFrame(Director::instance());
        m_drawingWhole = false;
    }
    SDL_Surface* s = readFrame();
    if (!s) {
        log("screenshot: no frame to write to %s", path.c_str());
        return false;
    }
    // The picture is opaque whatever alpha the blending left behind.
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        // RGBA32 names the byte order in memory, so alpha is the fourth byte on any machine; rows
        // are stepped by pitch because they may be padded.
        for (int x = 0; x < s->w; ++x)
            row[4 * x + 3] = 255;
    }
    const bool ok = writePng(s, path);
    if (!ok)
        log("screenshot: cannot write %s: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

} // namespace engine
