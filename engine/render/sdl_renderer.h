#pragma once

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class ColorLayer;
class Node;
class ParticleSystem;
class Scene;
class TextureCache;
struct TransitionState;

/// Draws the director's scene graph with SDL2's renderer: sprites, menu items
/// and particles as textured geometry, colour layers as rectangles, and scene
/// transitions through render targets. The design resolution is stretched
/// (exact fit) over the whole output. Prefers the GL driver, falls back to the
/// software one. GPU textures are made lazily from the TextureCache, which must
/// outlive the renderer.
class SdlRenderer final : public Renderer {
  public:
    /// Draws into (and presents) a window the caller owns and keeps alive
    /// longer than the renderer. Null, with a log line, when SDL cannot draw into it.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, TextureCache& textures,
                                                        bool vsync = false);
    /// Draws into a width × height frame that is never shown (headless runs,
    /// tests): a hidden window with GL where the video driver allows it, else a
    /// software surface. Null, with a log line, when nothing works.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height, TextureCache& textures);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// The running scene, or both scenes of a running transition.
    void drawFrame(Director& director) override;
    /// The last drawn frame as PNG.
    bool screenshot(const std::string& path) override;
    /// Frees the GPU textures and decoded pixels that the running scene does not show.
    void releaseUnused() override;

    /// Drops the GPU texture of one image (TextureCache::evict also does this).
    void evictTexture(const std::string& name);
    /// Images that have a GPU texture now.
    std::vector<std::string> textureNames() const;

    /// The last drawn frame as a new RGBA32 surface (SDL_FreeSurface it); null on failure.
    SDL_Surface* readFrame();
    /// One pixel of the last frame, in output pixels (origin top-left).
    Color4B readPixel(int x, int y);

    /// The output size in pixels.
    int outputWidth() const { return m_width; }
    int outputHeight() const { return m_height; }
    /// SDL's name of the driver in use ("opengl", "software", ...).
    std::string driverName() const;
    SDL_Renderer* sdlRenderer() const { return m_renderer; }

    struct FrameStats {
        int drawCalls = 0; ///< geometry submissions
        int quads = 0;
    };
    const FrameStats& lastFrameStats() const { return m_stats; }

  private:
    struct Batch;
    SdlRenderer(SDL_Renderer* renderer, SDL_Window* ownedWindow, SDL_Surface* ownedSurface, bool present,
                TextureCache& textures);

    void updateOutputSize();
    SDL_Texture* ensureTarget(SDL_Texture*& target);
    void drawScene(Scene* scene, const Transform& designToPixels);
    void drawNode(Node* node, const Transform& parentToPixels);
    void drawSelf(Node* node, const Transform& toPixels);
    void drawImage(Node* node, const std::string& image, const Transform& toPixels);
    void drawColorLayer(const ColorLayer& layer, const Transform& toPixels);
    void drawParticles(const ParticleSystem& system, const Transform& toPixels);
    void drawTransition(const TransitionState& state, const Transform& designToPixels);
    void drawRadial(SDL_Texture* incoming, float progress, bool clockwise);
    void flush();
    SDL_Texture* texture(const std::string& name);
    SDL_Texture* softDot();
    void collectImages(const Node* node, std::set<std::string>& names) const;

    SDL_Renderer* m_renderer = nullptr;
    SDL_Window* m_ownedWindow = nullptr;
    SDL_Surface* m_ownedSurface = nullptr;
    bool m_present = false;
    bool m_videoInited = false;
    TextureCache& m_textures;
    int m_listenerId = 0;
    int m_width = 0, m_height = 0;
    bool m_hasFrame = false;

    // Every frame is drawn into m_frame (then copied to the window, if any), so
    // the last frame can be read back after it was presented.
    SDL_Texture* m_frame = nullptr;
    SDL_Texture* m_outgoing = nullptr;
    SDL_Texture* m_incoming = nullptr;
    SDL_Texture* m_dot = nullptr;
    std::unordered_map<std::string, SDL_Texture*> m_gpu;

    FrameStats m_stats;
    std::unique_ptr<Batch> m_batch;
};

} // namespace engine
