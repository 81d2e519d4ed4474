#include "engine/render/gpu_images.h"

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <algorithm>
#include <climits>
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

// Adds rows [from, to) of the image to what `c` has seen of it.
// The cache's pixels are all RGBA32 (TextureCache::pixels), so alpha is each pixel's fourth byte.
// The layout is not read from the surface's SDL_PixelFormat: SDL hands one out to every decoding
// thread under a spin lock of its own, which the thread sanitizer cannot see.
} // namespace

void GpuImages::scanRows(const SDL_Surface* s, int from, int to, Coverage& c) {
    constexpr int alpha = 3;
    for (int y = from; y < to; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t a = row[4 * x + alpha];
            c.opaque = c.opaque && a == 255;
            if (a != 0) {
                c.minX = std::min(c.minX, x), c.maxX = std::max(c.maxX, x);
                c.minY = std::min(c.minY, y), c.maxY = std::max(c.maxY, y);
            }
        }
    }
}

GpuImages::GpuImages(SDL_Renderer* renderer, TextureCache& textures, SdlRenderer::FrameStats& stats)
    : m_renderer(renderer), m_textures(textures), m_stats(stats) {
    // Bands of rows go up as they are only where SDL keeps the cache's layout as it is, as it does
    // for a whole image; elsewhere an image goes up whole, converted.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            m_rowsByBand = m_rowsByBand || info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32;
    m_listenerId = m_textures.addEvictionListener([this](const std::string& name) { destroy(name); });
}

GpuImages::~GpuImages() {
    m_textures.removeEvictionListener(m_listenerId);
    dropPartial();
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
    if (m_partial && m_partial->name == name)
        return uploadRows(pixels, pixels->h);
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, pixels);
    if (!t) {
        log("renderer: cannot upload %s: %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    Coverage coverage;
    scanRows(pixels, 0, pixels->h, coverage);
    ++m_stats.uploads;
    m_stats.uploadBytes += rgbaBytes(pixels);
    m_textureBytes += rgbaBytes(pixels);
    return uploaded(name, t, coverage.opaque, coverage.ink());
}

SDL_Texture* GpuImages::uploaded(const std::string& name, SDL_Texture* t, bool opaque, Box ink) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    m_gpu.emplace(name, Image{t, std::size_t(w) * std::size_t(h) * 4, m_frame, 0, opaque, ink});
    m_wanted.erase(name);
    // The GPU copy is enough from now on.
    m_textures.releasePixels(name);
    return t;
}

// The image going to the GPU a band of rows at a time continues with `rows` more (at least one):
// the texture once it has all of them, else null.
SDL_Texture* GpuImages::uploadRows(SDL_Surface* pixels, int rows) {
    Partial& p = *m_partial;
    const int from = p.rows, to = std::min(pixels->h, from + std::max(1, rows));
    const SDL_Rect band{0, from, pixels->w, to - from};
    if (SDL_UpdateTexture(p.texture, &band,
                          static_cast<const uint8_t*>(pixels->pixels) + from * pixels->pitch,
                          pixels->pitch) != 0) {
        log("renderer: cannot upload %s: %s", p.name.c_str(), SDL_GetError());
        dropPartial();
        return nullptr;
    }
    scanRows(pixels, from, to, p.coverage);
    p.rows = to;
    ++m_stats.uploads;
    m_stats.uploadBytes += std::size_t(band.w) * std::size_t(band.h) * 4;
    if (to < pixels->h)
        return nullptr;
    const Partial done = std::move(p);
    m_partial.reset();
    return uploaded(done.name, done.texture, done.coverage.opaque, done.coverage.ink());
}

void GpuImages::dropPartial() {
    if (!m_partial)
        return;
    SDL_DestroyTexture(m_partial->texture);
    m_textureBytes -= m_partial->bytes;
    m_partial.reset();
}

// The images decoded ahead go to the GPU now, so that the frame that first shows a scene does not
// upload all of it at once; and a band of rows at a time (kAheadBytesPerFrame a frame, less in a
// frame that drew more than a frame's worth of its scene), so that no frame uploads a whole large
// image ahead of need.
void GpuImages::uploadAhead() {
    // What the workers decoded since the frame last asked for pixels: an animation's next frames
    // come in here, not only when the frame that shows them needs them.
    m_textures.collectFinished();
    // A frame that had to upload or wait for images itself was heavy already, and so is one that
    // drew two scenes or drew its still picture (a copy of the frame, or a part of it, more): the
    // next one does it.
    if (m_stats.uploads > 0 || m_stats.decodeWaits > 0 || m_stats.scenesDrawn > 1 ||
        m_stats.stillPicturesMade > 0 || m_stats.stillPicturesPatched > 0)
        return;
    // A frame that drew much of its scene straight in has less time to spare.
    std::size_t left = std::size_t(double(kAheadBytesPerFrame * std::size_t(m_textures.imageSet())) /
                                   std::max(1.0, m_stats.framesDrawn));
    while (left > 0) {
        if (!m_partial && !startPartial())
            return;
        // Its pixels may have gone to keep within the budget: it starts again when next wanted.
        SDL_Surface* pixels =
            m_textures.hasPixels(m_partial->name) ? m_textures.pixels(m_partial->name) : nullptr;
        if (!pixels) {
            dropPartial();
            continue;
        }
        const std::size_t row = std::size_t(pixels->w) * 4;
        const int rows = int(std::min<std::size_t>(left / row, std::size_t(pixels->h - m_partial->rows)));
        if (rows <= 0)
            return;
        uploadRows(pixels, rows);
        left -= std::size_t(rows) * row;
    }
}

// The next image decoded ahead (by name, so runs repeat) gets its texture, still empty; false for none.
bool GpuImages::startPartial() {
    std::vector<std::string> ready;
    for (const auto& [name, frame] : m_wanted)
        if (frame == m_frame && m_textures.hasPixels(name))
            ready.push_back(name);
    if (ready.empty())
        return false;
    const std::string& name = *std::min_element(ready.begin(), ready.end());
    SDL_Surface* pixels = m_textures.pixels(name);
    if (!pixels)
        return false;
    SDL_Texture* t = nullptr;
    if (m_rowsByBand)
        t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels->w,
                              pixels->h);
    if (!t) { // whole, as SDL converts it
        upload(name, pixels);
        return false;
    }
    m_partial = Partial{name, t, rgbaBytes(pixels), 0, {}};
    m_textureBytes += m_partial->bytes;
    return true;
}

void GpuImages::destroy(const std::string& name) {
    if (m_partial && m_partial->name == name)
        dropPartial();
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
    if (m_partial && !used.count(m_partial->name))
        dropPartial();
    m_textures.releasePixelsExcept(used);
}

} // namespace engine
