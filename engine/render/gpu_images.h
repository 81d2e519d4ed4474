#pragma once

#include "engine/render/sdl_renderer.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class TextureCache;

/// The GPU textures made from the cache's images, and the image budget they share with the
/// cache's decoded pixels (see SdlRenderer). Every image is stamped with the frame it was last
/// drawn in and with the last frame that saw it coming.
class GpuImages {
public:
    GpuImages(SDL_Renderer* renderer, TextureCache& textures, SdlRenderer::FrameStats& stats);
    ~GpuImages();
    GpuImages(const GpuImages&) = delete;
    GpuImages& operator=(const GpuImages&) = delete;

    /// Stamps what follows with frame `number`.
    void startFrame(uint64_t number);
    /// The image's texture for drawing in this frame, uploaded now if need be; null when missing,
    /// and when it comes late (see waitForImages).
    SDL_Texture* texture(const std::string& name);
    /// Whether texture() waits for an image that is not decoded yet (or decodes it itself). Without,
    /// such an image comes late: the frame goes without it and it fades in over kFadeFrames once it
    /// is there; so does one that would take a frame's uploads over kUploadBytesPerFrame. Without
    /// decoding threads nothing can wait, and what is not decoded comes late always.
    bool waitForImages = true;
    static constexpr uint64_t kFadeFrames = 8;
    /// About one full-screen image: a frame uploads more only as its first upload.
    static constexpr std::size_t kUploadBytesPerFrame = std::size_t(3) << 20;
    /// What a light frame uploads of the images decoded ahead (times the image set's scale, and
    /// divided by the frames' worth of pixels it drew straight in, when over one): a large image goes
    /// up a band of rows a frame, and whole in the frame that shows it, if that comes first.
    static constexpr std::size_t kAheadBytesPerFrame = std::size_t(1) << 20;
    /// Whether every pixel of the image (with a texture) is fully opaque: drawn at full opacity it
    /// covers what lies below exactly, so it needs no blending.
    bool isOpaque(const std::string& name) const;
    /// The smallest rectangle of the image's pixels (with a texture) holding all that are not fully
    /// clear; w 0 without a texture or when all are.
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Box ink(const std::string& name) const;
    /// Whether the image came late and this frame has yet to show it.
    bool isLate(const std::string& name) const;
    /// The opacity (of 255) that an image which came late shows with in this frame.
    uint8_t fadeIn(const std::string& name) const;
    /// An image this frame saw coming: decoded ahead on the workers, uploaded by uploadAhead().
    void wantSoon(const std::string& name);
    /// The images decoded ahead go to the GPU, in light frames only, kAheadBytesPerFrame a frame.
    void uploadAhead();
    /// At the end of a frame: gives back the memory of the least recently drawn images that this
    /// frame did not draw until the total is within the budget.
    void keepWithinBudget();
    /// Drops the textures and decoded pixels of every image not named in `used`.
    void releaseExcept(const std::set<std::string>& used);
    void destroy(const std::string& name);

    std::size_t budget = SdlRenderer::kDefaultMemoryBudget;
    std::size_t textureBytes() const { return m_textureBytes; }
    std::size_t imageBytes() const;
    uint64_t lastDrawn(const std::string& name) const;
    std::vector<std::string> names() const;
    /// Called with each texture just before it is destroyed.
    std::function<void(const SDL_Texture*)> onDestroy;

private:
    /// What a scan of an image's pixels found so far.
    struct Coverage {
        bool opaque = true;
        int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1; ///< the pixels that are not fully clear
        Box ink() const { return maxX < 0 ? Box{} : Box{minX, minY, maxX - minX + 1, maxY - minY + 1}; }
    };
    static void scanRows(const SDL_Surface* s, int from, int to, Coverage& c);
    SDL_Texture* upload(const std::string& name, SDL_Surface* pixels);
    SDL_Texture* uploaded(const std::string& name, SDL_Texture* t, bool opaque, Box ink);
    /// An image going to the GPU a band of rows a frame (see kAheadBytesPerFrame).
    struct Partial {
        std::string name;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        int rows = 0; ///< uploaded so far, from the top
        Coverage coverage;
    };
    std::optional<Partial> m_partial;
    bool m_rowsByBand = false;
    bool startPartial();
    SDL_Texture* uploadRows(SDL_Surface* pixels, int rows);
    void dropPartial();

    struct Image {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        uint64_t lastDrawn = 0;
        uint64_t lastWanted = 0; ///< the last frame that saw it coming (uploaded ahead, not yet drawn)
        bool opaque = false;
        Box ink; ///< in the image's pixels
    };
    SDL_Renderer* m_renderer;
    TextureCache& m_textures;
    SdlRenderer::FrameStats& m_stats;
    int m_listenerId = 0;
    uint64_t m_frame = 0;
    std::unordered_map<std::string, Image> m_gpu;
    std::unordered_map<std::string, uint64_t>
        m_wanted; ///< images without a texture -> frame last asked ahead
    std::size_t m_textureBytes = 0;
    struct Late {
        uint64_t missed = 0; ///< the last frame that went without it
        uint64_t shown = 0;  ///< the first frame that showed it; 0: none yet
    };
    std::unordered_map<std::string, Late> m_late;
    bool waits() const;
};

/// Hands the pages of freed images back to the system (see gpu_images.cpp).
void returnFreedMemory();

} // namespace engine
