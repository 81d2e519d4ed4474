#include "engine/render/gpu_images.h"

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <algorithm>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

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

namespace {

std::size_t rgbaBytes(const SDL_Surface* s) {
    return std::size_t(s->w) * std::size_t(s->h) * 4;
}

struct Coverage {
    bool opaque = false;
    GpuImages::Box ink; ///< the pixels that are not fully clear
};

// The cache's pixels are all RGBA32 (TextureCache::pixels), so alpha is each pixel's fourth byte.
// The layout is not read from the surface's SDL_PixelFormat: SDL hands one out to every decoding
// thread under a spin lock of its own, which the thread sanitizer cannot see.
Coverage coverageOf(const SDL_Surface* s) {
    constexpr int alpha = 3;
    bool opaque = true;
    int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t a = row[4 * x + alpha];
            opaque = opaque && a == 255;
            if (a != 0) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    }
    return {opaque,
            maxX < 0 ? GpuImages::Box{} : GpuImages::Box{minX, minY, maxX - minX + 1, maxY - minY + 1}};
}

} // namespace

GpuImages::GpuImages(SDL_Renderer* renderer, TextureCache& textures, SdlRenderer::FrameStats& stats)
    : m_renderer(renderer), m_textures(textures), m_stats(stats) {
    m_listenerId = m_textures.addEvictionListener([this](const std::string& name) { destroy(name); });
}

GpuImages::~GpuImages() {
    m_textures.removeEvictionListener(m_listenerId);
    for (auto& [name, image] : m_gpu)
        SDL_DestroyTexture(image.texture);
}

void GpuImages::startFrame(uint64_t number) {
    m_frame = number;
    // Done fading; or never shown since (its scene went), long enough to come in whole.
    std::erase_if(m_late, [number](const auto& late) {
        const Late& l = late.second;
        return l.shown ? number - l.shown >= kFadeFrames : number - l.missed > 600;
    });
}

bool GpuImages::waits() const {
    return waitForImages && m_textures.decoding() == TextureCache::Decoding::Workers;
}

// Called for each image as it is drawn, so it also stamps the image with this frame.
SDL_Texture* GpuImages::texture(const std::string& name) {
    SDL_Texture* t = nullptr;
    if (auto it = m_gpu.find(name); it != m_gpu.end()) {
        if (it->second.lastDrawn != m_frame)
            m_stats.shownImageBytes += it->second.bytes;
        it->second.lastDrawn = m_frame;
        t = it->second.texture;
    } else {
        const bool wait = waits();
        SDL_Surface* pixels = wait ? m_textures.pixels(name) : m_textures.pixelsIfReady(name);
        const bool overUploads = !wait && pixels && m_stats.uploads > 0 &&
                                 m_stats.uploadBytes + rgbaBytes(pixels) > kUploadBytesPerFrame;
        if (!wait && (overUploads || (!pixels && m_textures.isDecoding(name)))) {
            m_late[name] = Late{m_frame, 0};
            ++m_stats.imagesLate;
            return nullptr;
        }
        t = pixels ? upload(name, pixels) : nullptr;
        if (t)
            m_stats.shownImageBytes += m_gpu[name].bytes;
    }
    if (auto late = m_late.find(name); t && late != m_late.end() && late->second.shown == 0)
        late->second.shown = m_frame;
    return t;
}

bool GpuImages::isOpaque(const std::string& name) const {
    const auto it = m_gpu.find(name);
    return it != m_gpu.end() && it->second.opaque;
}

GpuImages::Box GpuImages::ink(const std::string& name) const {
    const auto it = m_gpu.find(name);
    return it != m_gpu.end() ? it->second.ink : Box{};
}

bool GpuImages::isLate(const std::string& name) const {
    const auto late = m_late.find(name);
    return late != m_late.end() && late->second.shown == 0;
}

uint8_t GpuImages::fadeIn(const std::string& name) const {
    const auto late = m_late.find(name);
    if (waitForImages || late == m_late.end() || late->second.shown == 0)
        return 255;
    const uint64_t frames = m_frame - late->second.shown + 1;
    return frames >= kFadeFrames ? 255 : uint8_t(255 * frames / kFadeFrames);
}

void GpuImages::wantSoon(const std::string& name) {
    if (auto it = m_gpu.find(name); it != m_gpu.end()) {
        it->second.lastWanted = m_frame;
        return;
    }
    m_wanted[name] = m_frame;
    m_textures.prefetch(name);
}

SDL_Texture* GpuImages::upload(const std::string& name, SDL_Surface* pixels) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, pixels);
    if (!t) {
        log("renderer: cannot upload %s: %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const std::size_t bytes = rgbaBytes(pixels);
    const Coverage coverage = coverageOf(pixels);
    m_gpu.emplace(name, Image{t, bytes, m_frame, 0, coverage.opaque, coverage.ink});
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
void GpuImages::uploadAhead() {
    constexpr int kPerFrame = 2;
    // What the workers decoded since the frame last asked for pixels: an animation's next frames
    // come in here, not only when the frame that shows them needs them.
    m_textures.collectFinished();
    // A frame that had to upload or wait for images itself was heavy already, and so is one that
    // drew two scenes or drew its still picture (a copy of the frame, or a part of it, more): the
    // next one does it.
    if (m_stats.uploads > 0 || m_stats.decodeWaits > 0 || m_stats.scenesDrawn > 1 ||
        m_stats.stillPicturesMade > 0 || m_stats.stillPicturesPatched > 0)
        return;
    std::vector<std::string> ready;
    for (const auto& [name, frame] : m_wanted)
        if (frame == m_frame && m_textures.hasPixels(name))
            ready.push_back(name);
    std::sort(ready.begin(), ready.end()); // repeatable
    std::size_t bytes = 0;
    for (size_t i = 0; i < ready.size() && i < size_t(kPerFrame); ++i) {
        SDL_Surface* pixels = m_textures.pixels(ready[i]);
        if (!pixels)
            continue;
        bytes += rgbaBytes(pixels);
        if (i > 0 && bytes > kUploadBytesPerFrame)
            break; // two large images go in two frames
        upload(ready[i], pixels);
    }
}

void GpuImages::destroy(const std::string& name) {
    if (auto it = m_gpu.find(name); it != m_gpu.end()) {
        if (onDestroy)
            onDestroy(it->second.texture);
        SDL_DestroyTexture(it->second.texture);
        m_textureBytes -= it->second.bytes;
        m_gpu.erase(it);
    }
}

std::size_t GpuImages::imageBytes() const {
    return m_textureBytes + m_textures.pixelBytes();
}

uint64_t GpuImages::lastDrawn(const std::string& name) const {
    const auto it = m_gpu.find(name);
    return it != m_gpu.end() ? it->second.lastDrawn : 0;
}

void GpuImages::keepWithinBudget() {
    // The budget is for the design-size set. The 2x set's images hold four times the pixels, but
    // three times the budget still holds its largest scene (52 MiB) with room beside it, and a
    // fourth time would only keep older images while the program's own share stays as it was.
    const std::size_t limit = m_textures.imageSet() == 1 ? budget : 3 * budget;
    if (imageBytes() <= limit)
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
        if (wanted != m_wanted.end() && wanted->second == m_frame)
            ahead.emplace_back(drawn, name);
        else if (drawn < m_frame)
            pixels.emplace_back(std::max(drawn, wanted != m_wanted.end() ? wanted->second : 0), name);
    }
    byAge(pixels);
    const auto release = [this, limit](const std::vector<Candidate>& list) {
        for (const auto& [drawn, name] : list) {
            if (imageBytes() <= limit)
                break;
            m_textures.releasePixels(name);
        }
    };
    release(pixels);

    // Likewise the textures uploaded ahead: dropping one that is about to show only means
    // decoding and uploading it again, in the frame that shows it.
    std::vector<Candidate> textures, texturesAhead;
    for (const auto& [name, image] : m_gpu)
        if (image.lastDrawn < m_frame)
            (image.lastWanted == m_frame ? texturesAhead : textures).emplace_back(image.lastDrawn, name);
    byAge(textures);
    byAge(texturesAhead);
    const auto drop = [this, limit](const std::vector<Candidate>& list) {
        for (const auto& [drawn, name] : list) {
            if (imageBytes() <= limit)
                break;
            destroy(name);
        }
    };
    drop(textures);
    release(ahead);
    drop(texturesAhead);
    if (imageBytes() < before)
        returnFreedMemory();
}

std::vector<std::string> GpuImages::names() const {
    std::vector<std::string> names;
    for (const auto& [name, image] : m_gpu)
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void GpuImages::releaseExcept(const std::set<std::string>& used) {
    std::vector<std::string> unused;
    for (const auto& [name, image] : m_gpu)
        if (!used.count(name))
            unused.push_back(name);
    for (const std::string& name : unused)
        destroy(name);
    m_textures.releasePixelsExcept(used);
}

} // namespace engine
