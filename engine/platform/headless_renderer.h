#pragma once

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace engine {

class SdlRenderer;
class TextureCache;

/// A headless run's renderer: the SdlRenderer (and its GL context, tens of megabytes) is made on
/// the first frame that is really drawn, so a run that takes no picture never makes one.
class HeadlessRenderer final : public Renderer {
public:
    struct Options {
        Size frame;                        ///< the offscreen frame, in pixels
        bool drawEveryFrame = true;        ///< false: draw only for a screenshot or a picture
        std::optional<std::size_t> budget; ///< unset: the renderer's default image budget
    };
    /// `director` and `textures` outlive it.
    HeadlessRenderer(Director& director, TextureCache& textures, Options options);
    ~HeadlessRenderer() override;

    void drawFrame(Director& director) override;
    /// Draws the state as it is now first: input may have changed it since the last frame.
    bool screenshot(const std::string& path) override;
    void releaseUnused() override;
    std::vector<uint8_t> drawPicture(const std::vector<Node*>& nodes) override;

    /// The renderer, made now if need be; null (and a log line, once) when none can be made.
    SdlRenderer* renderer();
    /// The renderer if one was made already.
    SdlRenderer* made() const { return m_renderer.get(); }

private:
    Director& m_director;
    TextureCache& m_textures;
    Options m_options;
    std::unique_ptr<SdlRenderer> m_renderer;
    bool m_failed = false;
};

} // namespace engine
