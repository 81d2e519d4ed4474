#pragma once

#include "engine/base/asset_paths.h"
#include "engine/scene/texture_source.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

/// Images by file name. Sizes come from the file headers (PNG IHDR, JPEG SOF),
/// so bounding boxes work without a GPU or a decode. Pixels are decoded on
/// worker threads for images asked for ahead (prefetch), else on demand; a
/// demand for an image that a worker is decoding waits for it. A missing or
/// undecodable file logs "missing image: NAME" once (per cache) and is treated
/// as absent: no size, no pixels, nothing drawn. Every method is called from
/// one thread (the render thread); the workers only decode.
///
/// Images come from one of two sets: the design-size files, or the same names
/// drawn at twice the size in the asset folders' "2x" subfolder. Sizes are
/// always in design pixels (a 2x file reports half its pixel size), so nodes,
/// layouts and touch areas are the same with either set.
///
/// Where threads are not to be had (a browser page that is not cross-origin isolated), images
/// asked for decode one after another on the render thread between frames instead
/// (Decoding::BetweenFrames), and pixels() never decodes or waits: an image that is not decoded
/// yet goes to the front of the queue and the frame draws without it.
class TextureCache final : public TextureSource {
public:
    enum class Decoding { Workers, BetweenFrames };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr Decoding kDefaultDecoding = Decoding::BetweenFrames;
#else
    static constexpr Decoding kDefaultDecoding = Decoding::Workers;
#endif
    /// BetweenFrames: collectFinished() decodes for at most this long (at least one image).
    static constexpr double kDecodeSliceSeconds = 0.006;

    explicit TextureCache(const AssetPaths& paths, Decoding decoding = kDefaultDecoding);
    const AssetPaths& paths() const {
        return m_paths;
    }
    ~TextureCache() override;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    std::optional<Size> imageSize(const std::string& name) override;

    /// Which set images come from: 1 (design size) or 2 (the "2x" files; an image without one
    /// comes from the design-size set). Changing it forgets every image (see evict).
    void useImageSet(int scale);
    int imageSet() const {
        return m_set;
    }
    /// The set for a picture drawn at `pixelsPerPoint` output pixels per design point: the 2x set
    /// from 1.5 on. A change logs "images: the 2x set (drawn at 2.81 times the design size)".
    void chooseImageSet(float pixelsPerPoint);
    /// From now on images come from set `scale` whatever the picture's size (chooseImageSet does
    /// nothing): where only that set is there, as in a browser page that downloaded one. A change
    /// logs "images: the 2x set (the only one here)".
    void keepImageSet(int scale);
    /// Starts decoding on a worker unless the pixels are held, being decoded or known broken.
    void prefetch(const std::string& name);
    /// Whether a worker is decoding the image now.
    bool isDecoding(const std::string& name) const;
    /// Takes in the pixels the workers have finished since the last call (hasPixels() sees only
    /// those taken in; pixels() takes them in itself). BetweenFrames, it first decodes the next
    /// images of the queue itself, for about kDecodeSliceSeconds: call it between frames.
    void collectFinished();

    /// How pixels() found what it returned, counted since the cache was made.
    /// The largest width or height of an image that is decoded (the largest texture that GPUs
    /// commonly take); a larger one is refused from its header and counts as missing.
    static constexpr int kLargestSide = 4096;

    struct DecodeCounts {
        unsigned long long onCaller = 0; ///< decoded by the caller itself (nothing asked ahead)
        unsigned long long waited = 0;   ///< the caller waited for a worker still decoding
        unsigned long long notReady = 0; ///< not decoded yet, so drawn without it
    };
    const DecodeCounts& decodeCounts() const {
        return m_counts;
    }

    /// Decoded pixels in SDL_PIXELFORMAT_RGBA32, owned by the cache until
    /// released or evicted; null when the image is missing or broken.
    SDL_Surface* pixels(const std::string& name);
    /// The pixels if they are decoded now; never decodes or waits: an image that is not decoded yet
    /// goes to the front of the queue (counted notReady) and null comes back.
    SDL_Surface* pixelsIfReady(const std::string& name);
    Decoding decoding() const {
        return m_decoding;
    }
    bool hasPixels(const std::string& name) const;
    /// Frees the decoded pixels of one image; its size stays known.
    void releasePixels(const std::string& name);
    /// Frees the decoded pixels of every image not named in `keep`.
    void releasePixelsExcept(const std::set<std::string>& keep);

    /// Forgets one image entirely (size, pixels, and through the eviction
    /// listeners every GPU texture made from it); the next use reads the file
    /// again. Long frame animations call this for frames already shown.
    void evict(const std::string& name);

    /// Called with the name of each evicted image (renderers drop their textures).
    using EvictionListener = std::function<void(const std::string& name)>;
    int addEvictionListener(EvictionListener listener);
    void removeEvictionListener(int id);

    /// Names with decoded pixels held right now (tests, memory checks).
    std::vector<std::string> namesWithPixels() const;
    /// Bytes of the decoded pixels held right now (renderers weigh them against their memory budget).
    std::size_t pixelBytes() const {
        return m_pixelBytes;
    }

private:
    struct Entry {
        std::optional<Size> size; // nullopt: missing or broken
        SDL_Surface* surface = nullptr;
        bool sizeRead = false;
        bool decodeFailed = false;
        uint64_t job = 0; // the worker job decoding it; 0 = none
        int scale = 1;    // the set its file comes from
    };
    struct Workers;
    Entry& entry(const std::string& name);
    void readSize(const std::string& name, Entry& e);
    /// The file of an image in the set in use (its scale in e.scale).
    std::optional<std::string> imagePath(const std::string& name, Entry& e) const;
    SDL_Surface* decode(const std::string& name, Entry& e);
    void adopt(const std::string& name, Entry& e, SDL_Surface* rgba);
    void collectDecoded(uint64_t waitFor);
    void moveToFront(uint64_t job);
    void reportMissing(const std::string& name);
    void freeSurface(Entry& e);

    const AssetPaths& m_paths;
    const Decoding m_decoding;
    std::map<std::string, Entry> m_entries;
    std::set<std::string> m_reported;
    std::map<int, EvictionListener> m_listeners;
    int m_nextListener = 1;
    std::size_t m_pixelBytes = 0;
    int m_set = 1;
    bool m_setKept = false;
    DecodeCounts m_counts;
    std::map<uint64_t, std::string> m_jobs; // job -> name, for jobs not yet collected
    uint64_t m_nextJob = 1;
    std::unique_ptr<Workers> m_workers; // started by the first prefetch
};

} // namespace engine
