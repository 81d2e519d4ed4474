#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/base/usable_cpus.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

uint32_t bigEndian16(const uint8_t* p) {
    return (uint32_t(p[0]) << 8) | p[1];
}
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Through SDL's file functions, which on Android also read the assets packed in the app.
class File {
public:
    explicit File(const std::string& path) : m_file(SDL_RWFromFile(path.c_str(), "rb")) {}
    ~File() {
        if (m_file)
            SDL_RWclose(m_file);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    bool ok() const { return m_file != nullptr; }
    bool read(uint8_t* out, size_t n) { return SDL_RWread(m_file, out, 1, n) == n; }
    bool skip(long n) { return SDL_RWseek(m_file, n, RW_SEEK_CUR) >= 0; }
    /// The last `n` bytes of the file.
    bool readEnd(uint8_t* out, size_t n) {
        return SDL_RWseek(m_file, -Sint64(n), RW_SEEK_END) >= 0 && read(out, n);
    }

private:
    SDL_RWops* m_file;
};

enum class Format { Png, Jpeg, Bmp, Other };

// The size lives in the first chunk, which must be IHDR.
std::optional<Size> pngSize(File& f) {
    std::array<uint8_t, 16> rest{}; // the 8 signature bytes are already read
    if (!f.read(rest.data(), rest.size()))
        return std::nullopt;
    if (bigEndian32(&rest[0]) != 13 || std::memcmp(&rest[4], "IHDR", 4) != 0)
        return std::nullopt;
    const uint32_t w = bigEndian32(&rest[8]), h = bigEndian32(&rest[12]);
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff)
        return std::nullopt;
    return Size(float(w), float(h));
}

// Walks the marker segments up to the first start-of-frame (any coding process).
std::optional<Size> jpegSize(File& f) {
    for (int segments = 0; segments < 1000; ++segments) {
        uint8_t marker[2];
        if (!f.read(marker, 1) || marker[0] != 0xFF)
            return std::nullopt;
        do { // fill bytes
            if (!f.read(&marker[1], 1))
                return std::nullopt;
        } while (marker[1] == 0xFF);
        const uint8_t m = marker[1];
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7))
            continue; // no payload
        if (m == 0xD9 || m == 0xDA)
            return std::nullopt; // end of image or scan data before any frame header
        uint8_t lengthBytes[2];
        if (!f.read(lengthBytes, 2))
            return std::nullopt;
        const uint32_t length = bigEndian16(lengthBytes);
        if (length < 2)
            return std::nullopt;
        const bool startOfFrame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (startOfFrame) {
            uint8_t header[5];
            if (length < 7 || !f.read(header, 5))
                return std::nullopt;
            const uint32_t h = bigEndian16(&header[1]), w = bigEndian16(&header[3]);
            if (w == 0 || h == 0)
                return std::nullopt;
            return Size(float(w), float(h));
        }
        if (!f.skip(long(length) - 2))
            return std::nullopt;
    }
    return std::nullopt;
}

// After "BM": the file header, then the info header whose size says its kind (12: the old kind,
// 16-bit sides; else 32-bit sides, a negative height meaning top-down rows).
std::optional<Size> bmpSize(File& f) {
    std::array<uint8_t, 24> rest{};
    if (!f.read(rest.data(), rest.size()))
        return std::nullopt;
    const auto little = [&rest](size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | rest[at + size_t(i)];
        return v;
    };
    const uint32_t kind = little(12, 4);
    int64_t w = 0, h = 0;
    if (kind == 12) {
        w = little(16, 2), h = little(18, 2);
    } else if (kind >= 40) {
        w = int32_t(little(16, 4)), h = int32_t(little(20, 4));
    }
    h = h < 0 ? -h : h;
    if (w <= 0 || h <= 0)
        return std::nullopt;
    return Size(float(w), float(h));
}

// A file cut short still has its header, and decoders draw what they got
// without complaint: a whole PNG ends with its IEND chunk, a JPEG with EOI.
bool endsWhole(File& f, Format format) {
    static constexpr uint8_t kIend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    uint8_t end[12];
    if (format == Format::Png)
        return f.readEnd(end, 12) && std::memcmp(end, kIend, 12) == 0;
    if (format == Format::Bmp)
        return true; // no end marker; the decoder refuses one cut short
    return f.readEnd(end, 2) && end[0] == 0xFF && end[1] == 0xD9;
}

// Safe on any thread: SDL_image's decoders and SDL's surface conversion keep no shared state
// once the image libraries are loaded (the cache loads them before starting workers).
SDL_Surface* decodeFile(const std::string& path) {
    SDL_Surface* decoded = IMG_Load(path.c_str());
    SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(decoded);
    return rgba;
}

// Decoding ahead is background work: where cores are few, the frame being drawn (and the GL
// driver's threads drawing it) comes first, and the decoder takes the time between frames.
void yieldToTheFrame() {
#ifdef __linux__
    const id_t self = id_t(gettid());
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, self);
    if (errno == 0)
        setpriority(PRIO_PROCESS, self, std::min(19, now + 10));
#endif
}

} // namespace

/// Decoding threads: jobs in, surfaces (null for a failure) out, both under one lock.
struct TextureCache::Workers {
    std::mutex mutex;
    std::condition_variable wake, finished;
    std::deque<std::pair<uint64_t, std::string>> queue; // job, path
    std::map<uint64_t, SDL_Surface*> done;
    bool stop = false;
    std::vector<std::thread> threads;

    // One core stays with the render thread; a few decoders are enough to stay ahead.
    explicit Workers(Decoding decoding) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        if (decoding == Decoding::BetweenFrames)
            return; // the render thread decodes, in decodeQueued()
        const unsigned count = std::clamp(usableCpus() - 1, 1u, 4u);
        for (unsigned i = 0; i < count; ++i)
            threads.emplace_back([this] { run(); });
    }
    // Without threads: the queue's first images, for about `seconds` (at least one).
    void decodeQueued(double seconds) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const auto limit = Uint64(seconds * double(SDL_GetPerformanceFrequency()));
        while (!queue.empty()) {
            auto [job, path] = std::move(queue.front());
            queue.pop_front();
            done.emplace(job, decodeFile(path));
            if (SDL_GetPerformanceCounter() - start >= limit)
                break;
        }
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        for (std::thread& t : threads)
            t.join();
        for (auto& [job, surface] : done)
            SDL_FreeSurface(surface);
    }
    void run() {
        yieldToTheFrame();
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !queue.empty(); });
            if (stop)
                return;
            auto [job, path] = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            SDL_Surface* rgba = decodeFile(path);
            lock.lock();
            done.emplace(job, rgba);
            finished.notify_all();
        }
    }
};

TextureCache::TextureCache(const AssetPaths& paths, Decoding decoding)
    : m_paths(paths), m_decoding(decoding) {
#ifdef __GLIBC__
    // Decoded images and the GL driver's copies of them are megabytes each and come and go all
    // play long. glibc serves them from mmap until the first one is freed, then raises its
    // threshold and keeps them on a heap that it rarely gives back (20 MiB more resident on a
    // play through the map). A fixed threshold keeps every such buffer out of the heap, so a
    // freed image is memory returned.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

TextureCache::~TextureCache() {
    m_workers.reset();
    for (auto& [name, e] : m_entries)
        freeSurface(e);
}

void TextureCache::prefetch(const std::string& name) {
    Entry& e = entry(name);
    if (e.surface || e.job || e.decodeFailed || !e.size)
        return;
    const auto path = imagePath(name, e);
    if (!path)
        return;
    if (!m_workers)
        m_workers = std::make_unique<Workers>(m_decoding);
    e.job = m_nextJob++;
    m_jobs.emplace(e.job, name);
    {
        std::lock_guard lock(m_workers->mutex);
        m_workers->queue.emplace_back(e.job, *path);
    }
    m_workers->wake.notify_one();
}

bool TextureCache::isDecoding(const std::string& name) const {
    const auto it = m_entries.find(name);
    return it != m_entries.end() && it->second.job != 0;
}

void TextureCache::collectFinished() {
    if (m_workers && m_decoding == Decoding::BetweenFrames)
        m_workers->decodeQueued(kDecodeSliceSeconds);
    collectDecoded(0);
}

// Needed now: ahead of what was queued for later frames (a scene about to come in).
void TextureCache::moveToFront(uint64_t job) {
    std::lock_guard lock(m_workers->mutex);
    auto& queue = m_workers->queue;
    const auto queued =
        std::find_if(queue.begin(), queue.end(), [&](const auto& j) { return j.first == job; });
    if (queued != queue.end() && queued != queue.begin())
        std::rotate(queue.begin(), queued, queued + 1);
}

// Takes in what the workers finished; with `waitFor`, first waits until that job is among them.
void TextureCache::collectDecoded(uint64_t waitFor) {
    if (!m_workers)
        return;
    std::map<uint64_t, SDL_Surface*> finished;
    {
        std::unique_lock lock(m_workers->mutex);
        if (waitFor)
            m_workers->finished.wait(lock, [&] { return m_workers->done.count(waitFor) != 0; });
        finished.swap(m_workers->done);
    }
    for (auto& [job, surface] : finished) {
        const auto named = m_jobs.find(job);
        const std::string name = named != m_jobs.end() ? named->second : std::string();
        if (named != m_jobs.end())
            m_jobs.erase(named);
        const auto it = m_entries.find(name);
        if (it == m_entries.end() || it->second.job != job) {
            SDL_FreeSurface(surface); // released or evicted while it was being decoded
            continue;
        }
        it->second.job = 0;
        adopt(name, it->second, surface);
    }
}

void TextureCache::freeSurface(Entry& e) {
    if (!e.surface)
        return;
    m_pixelBytes -= std::size_t(e.surface->pitch) * std::size_t(e.surface->h);
    SDL_FreeSurface(e.surface);
    e.surface = nullptr;
}

TextureCache::Entry& TextureCache::entry(const std::string& name) {
    Entry& e = m_entries[name];
    if (!e.sizeRead)
        readSize(name, e);
    return e;
}

void TextureCache::reportMissing(const std::string& name) {
    if (m_reported.insert(name).second)
        log("missing image: %s", name.c_str());
}

std::optional<std::string> TextureCache::imagePath(const std::string& name, Entry& e) const {
    if (m_set == 2) {
        if (auto path = m_paths.resolveIn("2x", name)) {
            e.scale = 2;
            return path;
        }
    }
    e.scale = 1;
    return m_paths.resolve(name);
}

void TextureCache::useImageSet(int scale) {
    scale = scale >= 2 ? 2 : 1;
    if (scale == m_set)
        return;
    m_set = scale;
    std::vector<std::string> names;
    for (const auto& [name, e] : m_entries)
        names.push_back(name);
    for (const std::string& name : names)
        evict(name);
}

void TextureCache::chooseImageSet(float pixelsPerPoint) {
    const int set = pixelsPerPoint >= 1.5f ? 2 : 1;
    if (m_setKept || set == m_set)
        return;
    log("images: the %dx set (drawn at %.2f times the design size)", set, double(pixelsPerPoint));
    useImageSet(set);
}

void TextureCache::keepImageSet(int scale) {
    scale = scale >= 2 ? 2 : 1;
    m_setKept = true;
    if (scale == m_set)
        return;
    log("images: the %dx set (the only one here)", scale);
    useImageSet(scale);
}

void TextureCache::readSize(const std::string& name, Entry& e) {
    e.sizeRead = true;
    e.size.reset();
    e.decodeFailed = false;
    const auto path = imagePath(name, e);
    if (!path) {
        reportMissing(name);
        return;
    }
    File f(*path);
    uint8_t signature[8];
    if (!f.ok() || !f.read(signature, 2)) {
        reportMissing(name);
        return;
    }
    Format format = Format::Other;
    if (signature[0] == 0x89 && signature[1] == 'P')
        format = Format::Png;
    else if (signature[0] == 0xFF && signature[1] == 0xD8)
        format = Format::Jpeg;
    else if (signature[0] == 'B' && signature[1] == 'M')
        format = Format::Bmp;

    if (format == Format::Png) {
        static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (f.read(signature + 2, 6) && std::memcmp(signature, kPng, 8) == 0)
            e.size = pngSize(f);
    } else if (format == Format::Jpeg) {
        e.size = jpegSize(f);
    } else if (format == Format::Bmp) {
        e.size = bmpSize(f);
    } else {
        // Only kinds whose size is read before decoding: the decoder of any other (GIF, TGA, ...)
        // would take whatever memory its header declares. Not an image the game reads.
        e.decodeFailed = true;
        reportMissing(name);
        return;
    }
    if (e.size && (e.size->width > kLargestSide || e.size->height > kLargestSide)) {
        // A header may declare any size; decoding it would take that much memory first.
        if (m_reported.insert(name).second)
            log("image too large: %s (%.0f x %.0f pixels; the game shows at most %d a side)", name.c_str(),
                e.size->width, e.size->height, kLargestSide);
        e.size.reset();
        e.decodeFailed = true;
        return;
    }
    if (e.size && e.scale != 1)
        *e.size = Size(e.size->width / float(e.scale), e.size->height / float(e.scale));
    if (!e.size) {
        e.decodeFailed = true;
        reportMissing(name);
    } else if (!endsWhole(f, format) && m_reported.insert(name).second) {
        // Still placed at its size, so the scene keeps its layout and touch areas.
        log("broken image: %s (cut short)", name.c_str());
    }
}

std::optional<Size> TextureCache::imageSize(const std::string& name) {
    return entry(name).size;
}

SDL_Surface* TextureCache::pixels(const std::string& name) {
    if (m_decoding == Decoding::BetweenFrames)
        return pixelsIfReady(name);
    collectDecoded(0);
    Entry& e = entry(name); // the declared size is checked before anything is decoded
    if (e.surface)
        return e.surface;
    if (e.job) {
        moveToFront(e.job);
        ++m_counts.waited;
        collectDecoded(e.job);
        return e.surface;
    }
    if (e.decodeFailed || (e.sizeRead && !e.size))
        return nullptr;
    ++m_counts.onCaller;
    return decode(name, e);
}

SDL_Surface* TextureCache::pixelsIfReady(const std::string& name) {
    collectDecoded(0);
    Entry& e = entry(name);
    if (e.surface)
        return e.surface;
    if (!e.job)
        prefetch(name);
    if (e.job) {
        moveToFront(e.job);
        ++m_counts.notReady;
    }
    return nullptr;
}

SDL_Surface* TextureCache::decode(const std::string& name, Entry& e) {
    const auto path = imagePath(name, e);
    adopt(name, e, path ? decodeFile(*path) : nullptr);
    return e.surface;
}

void TextureCache::adopt(const std::string& name, Entry& e, SDL_Surface* rgba) {
    if (!rgba) {
        e.decodeFailed = true;
        e.size.reset();
        e.sizeRead = true;
        reportMissing(name);
        return;
    }
    e.surface = rgba;
    m_pixelBytes += std::size_t(rgba->pitch) * std::size_t(rgba->h);
    e.size = Size(float(rgba->w) / float(e.scale), float(rgba->h) / float(e.scale));
    e.sizeRead = true;
}

bool TextureCache::hasPixels(const std::string& name) const {
    auto it = m_entries.find(name);
    return it != m_entries.end() && it->second.surface;
}

void TextureCache::releasePixels(const std::string& name) {
    auto it = m_entries.find(name);
    if (it != m_entries.end()) {
        freeSurface(it->second);
        it->second.job = 0; // a decode under way is dropped when it arrives
    }
}

void TextureCache::releasePixelsExcept(const std::set<std::string>& keep) {
    for (auto& [name, e] : m_entries)
        if (!keep.count(name)) {
            freeSurface(e);
            e.job = 0;
        }
}

void TextureCache::evict(const std::string& name) {
    auto it = m_entries.find(name);
    if (it != m_entries.end()) {
        freeSurface(it->second);
        m_entries.erase(it);
    }
    // Copy: a listener may remove itself.
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners)
        listener(name);
}

int TextureCache::addEvictionListener(EvictionListener listener) {
    const int id = m_nextListener++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void TextureCache::removeEvictionListener(int id) {
    m_listeners.erase(id);
}

std::vector<std::string> TextureCache::namesWithPixels() const {
    std::vector<std::string> names;
    for (const auto& [name, e] : m_entries)
        if (e.surface)
            names.push_back(name);
    return names;
}

} // namespace engine
