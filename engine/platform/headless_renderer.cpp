/*
 * Puts off making an offscreen SDL renderer until pixels are needed, then passes drawing,
 * screenshots and pictures on to it. Those requests go through renderer(), which tries to create
 * it once and remembers a failure; after that, frames are skipped and the others answer false or
 * empty.
 */
#include "engine/platform/headless_renderer.h"

#include "engine/render/sdl_renderer.h"

#include <SDL.h>

namespace engine {

HeadlessRenderer::HeadlessRenderer(Director& director, TextureCache& textures, Options options)
    : m_director(director), m_textures(textures), m_options(options) {}

// Defined here because destroying the unique_ptr needs the full SdlRenderer type, which the header
// only declares.
HeadlessRenderer::~HeadlessRenderer() = default;

SdlRenderer* HeadlessRenderer::renderer() {
    // m_failed keeps a failed creation from being tried again on the next request.
    if (!m_renderer && !m_failed) {
        // Headless never needs a display; an explicit SDL_VIDEODRIVER still wins.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_DEFAULT);
        const int width = static_cast<int>(m_options.frame.width);
        const int height = static_cast<int>(m_options.frame.height);
        // The first frame's images decode while the GL context is made.
        SdlRenderer::decodeAhead(m_director, m_textures, width, height);
        m_renderer = SdlRenderer::createOffscreen(width, height, m_textures);
        m_failed = !m_renderer;
        if (m_renderer && m_options.budget)
            m_renderer->setMemoryBudget(*m_options.budget);
    }
    return m_renderer.get();
}

void HeadlessRenderer::drawFrame(Director& director) {
    // Tested before renderer() is called, so a run that draws only on request makes no GL context
    // here.
    if (m_options.drawEveryFrame)
        if (SdlRenderer* r = renderer())
            r->drawFrame(director);
}

bool HeadlessRenderer::screenshot(const std::string& path) {
    SdlRenderer* r = renderer();
    if (!r)
        return false;
    r->drawFrame(m_director);
    return r->screenshot(path);
}

void HeadlessRenderer::releaseUnused() {
    if (m_renderer)
        m_renderer->releaseUnused();
}

std::vector<uint8_t> HeadlessRenderer::drawPicture(const std::vector<Node*>& nodes) {
    SdlRenderer* r = renderer();
    return r ? r->drawPicture(nodes) : std::vector<uint8_t>();
}

} // namespace engine
