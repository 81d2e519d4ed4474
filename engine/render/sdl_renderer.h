#pragma once

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_FPoint;

namespace engine {

class ColorLayer;
class GpuImages;
class Node;
class ParticleSystem;
class QuadBatch;
struct Quad;
class Scene;
struct StillPicture;
class TextureCache;
struct TransitionState;

/// Draws the director's scene graph with SDL2's renderer: sprites, menu items
/// and particles as textured geometry, colour layers as rectangles, and scene
/// transitions drawn straight into the frame (clipped, or through one render
/// target where two scenes blend). The bottom of the scene drawn straight into
/// the frame that stood still since the last frame is copied in from a picture
/// of it when it fills the frame twice over. The design resolution is stretched
/// (exact fit) over the whole output. Prefers the GL driver, falls back to the
/// software one. GPU textures are made lazily from the TextureCache, which must
/// outlive the renderer. Images wholly outside the output are neither drawn nor
/// loaded; those of the scenes about to be drawn (and within one screen of the
/// output) are handed to the cache's decoding workers ahead of the frame that
/// needs them, so the render thread only uploads.
///
/// Image memory is held to a budget: every image is stamped with the frame it
/// was last drawn in, and at the end of a frame that leaves the GPU textures and
/// the cache's decoded pixels over the budget, the least recently drawn images
/// that this frame did not draw give their memory back (decoded pixels first,
/// then GPU textures, then the pixels decoded ahead for what this frame saw
/// coming) until the total is within it. An image that went is
/// decoded again when it is next drawn; its size stays known throughout. What
/// one frame draws is never taken, so a single frame may go over the budget.
class SdlRenderer final : public Renderer {
public:
    /// Draws into (and presents) a window the caller owns and keeps alive
    /// longer than the renderer. Null, with a log line, when SDL cannot draw into it.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, TextureCache& textures,
                                                        bool vsync = false);
    /// The SDL_WindowFlags a window needs for createForWindow to draw into it as it is: SDL makes a
    /// window without SDL_WINDOW_OPENGL a second time for a GL driver. Needs SDL's video started.
    static std::uint32_t windowFlags();
    enum class Backend {
        Preferred, ///< GL where the video driver allows it, else software
        Software,  ///< always SDL's software renderer (machines without GL, comparisons)
    };
    /// Draws into a width × height frame that is never shown (headless runs,
    /// tests): a hidden window with GL where the video driver allows it, else a
    /// software surface. Null, with a log line, when nothing works.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height, TextureCache& textures,
                                                        Backend backend = Backend::Preferred);
    /// Hands the images that the director's scenes show in a width × height output to the
    /// cache's decoding workers: a program can start this before its renderer exists (making a
    /// GL context takes a while).
    static void decodeAhead(const Director& director, TextureCache& textures, int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// The running scene, or both scenes of a running transition.
    void drawFrame(Director& director) override;
    /// The last drawn frame as PNG.
    bool screenshot(const std::string& path) override;
    /// Frees the GPU textures and decoded pixels that the running scene does not show.
    void releaseUnused() override;
    /// Pictures are at most kMaxPicture pixels a side.
    std::vector<uint8_t> drawPicture(const std::vector<Node*>& nodes) override;
    static constexpr int kMaxPicture = 4096;

    /// The default image budget. A scene's own images take 5 to 13 MiB (a 1024 × 768
    /// background alone is 3 MiB); 24 MiB leaves room beside them for a dozen or more
    /// 480 × 460 animation frames and the map's tiles on either side of the one shown.
    /// Longer animations stream through it: their next frames decode on the workers
    /// ahead of the frame that shows them, so replaying one costs no hitch, only
    /// decoding time off the render thread. It keeps a play's peak memory within a
    /// quarter of the largest scene's images plus the program itself.
    static constexpr std::size_t kDefaultMemoryBudget = std::size_t(24) << 20;
    void setMemoryBudget(std::size_t bytes);
    std::size_t memoryBudget() const;
    /// Bytes of the GPU textures made from images (not the renderer's own frame targets).
    std::size_t textureBytes() const;
    /// What the budget limits: textureBytes() plus the cache's decoded pixels.
    std::size_t imageBytes() const;
    /// Whether a frame waits for the images it shows that are still being decoded. A window's
    /// renderer does not (its frames are seen as they come): such an image is left out of the frame
    /// and fades in over the frames after it comes, and so is one that would take the frame's
    /// uploads past about a full-screen image; but its first frame, a screenshot and a picture wait.
    /// An offscreen renderer waits, so its frames are the same in every run.
    void setWaitForImages(bool wait) { m_waitForImages = wait; }
    /// A still picture grows over more of the scene only this many frames after it was made.
    static constexpr uint64_t kStillSteadyFrames = 120;
    /// Frames drawn so far; the first frame drawn is number 1.
    uint64_t frameNumber() const { return m_frameNumber; }
    /// The frame in which an image with a GPU texture was last drawn; 0 without a texture.
    uint64_t lastDrawn(const std::string& name) const;

    /// Drops the GPU texture of one image (TextureCache::evict also does this).
    void evictTexture(const std::string& name);
    /// Images that have a GPU texture now.
    std::vector<std::string> textureNames() const;

    /// The last drawn frame as a new RGBA32 surface (SDL_FreeSurface it); null on failure.
    SDL_Surface* readFrame();
    /// One pixel of the last frame, in output pixels (origin top-left).
    Color4B readPixel(int x, int y);

    /// Keeps the picture's shape in a window of any shape: the frame becomes the largest
    /// rectangle of `picture`'s proportions centred in the window, and the rest is painted `bars`.
    /// Without it the frame fills the window (stretched).
    void setLetterbox(Size picture, Color4B bars);

    /// The frame's size in pixels (the whole output unless letterboxed).
    int outputWidth() const { return m_width; }
    int outputHeight() const { return m_height; }
    /// SDL's name of the driver in use ("opengl", "software", ...).
    std::string driverName() const;
    SDL_Renderer* sdlRenderer() const { return m_renderer; }

    struct FrameStats {
        int drawCalls = 0; ///< geometry submissions
        int quads = 0;
        int scenesDrawn = 0; ///< two in most frames of a transition
        int uploads = 0;     ///< images turned into GPU textures
        std::size_t uploadBytes = 0;
        int decodesHere = 0;          ///< images this thread decoded itself: nothing had asked for them ahead
        int decodeWaits = 0;          ///< images this thread waited for while a worker decoded them
        int imagesLate = 0;           ///< images left out, not decoded yet (see setWaitForImages)
        int imagesFading = 0;         ///< images drawn fading in, having come late
        int stillPicturesMade = 0;    ///< still pictures made or grown (each costs a copy of the frame)
        int stillPicturesPatched = 0; ///< still pictures drawn again where what they hold changed
        double framesDrawn = 0; ///< frames' worth of pixels the quads drawn straight into the frame fill
        std::size_t shownImageBytes = 0; ///< the images drawn, at 4 bytes a pixel each
        double drawMs = 0;               ///< wall time of drawFrame, uploads and waits included
    };
    const FrameStats& lastFrameStats() const { return m_stats; }

    /// While set, called with every quad drawn, as the renderer hands it to SDL: its texture (null
    /// for a colour layer), SDL_BlendMode and four vertices (benchmarks replay a frame's quads
    /// through plain SDL calls), so every quad is drawn then, none from a still picture. An empty
    /// function stops it.
    using QuadObserver = std::function<void(SDL_Texture* texture, int blendMode, const SDL_Vertex* corners)>;
    void observeQuads(QuadObserver observer);

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Window* ownedWindow, SDL_Surface* ownedSurface, bool present,
                TextureCache& textures);

    // The frame (sdl_renderer.cpp).
    void updateOutputSize();
    SDL_Texture* ensureTarget(SDL_Texture*& target);
    void warmUp(SDL_Texture* frame); // (warm_up.cpp)
    void prefetch(const Node* node, const Transform& parentToPixels);
    /// A render target's pixels as a new RGBA32 surface; null (and a log line) on failure.
    SDL_Surface* readTarget(SDL_Texture* target, int width, int height);
    // The scene graph as quads (node_painting.cpp).
    void drawScene(Scene* scene, const Transform& designToPixels);
    void drawNode(Node* node, const Transform& parentToPixels);
    void drawSelf(Node* node, const Transform& toPixels);
    void drawImage(Node* node, const std::string& image, const Transform& toPixels);
    SDL_Rect inkInOutput(const std::string& image, SDL_Texture* tex, bool flippedX, Size size,
                         const Transform& toPixels) const;
    void drawColorLayer(const ColorLayer& layer, const Transform& toPixels);
    void drawParticles(const ParticleSystem& system, const Transform& toPixels);
    SDL_Texture* softDot();
    void flush();
    // Two scenes in one frame (transition_painting.cpp).
    void drawTransition(const TransitionState& state, const Transform& designToPixels);
    // What stands still, from a picture (still_picture.cpp).
    void drawKeepingStill(Scene* scene, const Transform& designToPixels, const SDL_Rect* clip);
    bool patchStill(const std::vector<Quad>& quads, size_t& same);
    SDL_Texture* drawIncoming(Scene* scene, const Transform& designToPixels, const SDL_Rect& side);
    void drawRadial(SDL_Texture* incoming, float progress, const std::vector<SDL_FPoint>& fan);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Window* m_ownedWindow = nullptr;
    SDL_Surface* m_ownedSurface = nullptr;
    bool m_present = false;
    bool m_videoInited = false;
    TextureCache& m_textures;
    int m_width = 0, m_height = 0;
    int m_frameX = 0, m_frameY = 0; ///< where the frame sits in the window (letterboxed)
    std::optional<std::pair<Size, Color4B>> m_letterbox;
    bool m_hasFrame = false;
    bool m_waitForImages = true;
    bool m_drawingWhole = false; ///< a frame for a screenshot: it waits for every image

    // Every frame is drawn into m_frame (then copied to the window, if any), so
    // the last frame can be read back after it was presented.
    SDL_Texture* m_frame = nullptr;
    SDL_Texture* m_dot = nullptr;
    std::unique_ptr<StillPicture> m_still;    ///< the still bottom of the scene drawn straight into the frame
    std::unique_ptr<StillPicture> m_incoming; ///< a blending transition's incoming scene
    uint64_t m_frameNumber = 0;

    FrameStats m_stats;
    std::unique_ptr<QuadBatch> m_batch;
    std::unique_ptr<GpuImages> m_images;
};

} // namespace engine
