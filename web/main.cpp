// The browser's program: the game in the page's canvas (index.html, page.js), its progress in the
// browser's storage. The page mounts the store's folder and the assets before this runs.

#include "app/desktop_parts.h"
#include "engine/director/director.h"
#include "engine/platform/automation.h"
#include "engine/platform/runner.h"
#include "engine/platform/web_loop.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "game/game.h"
#include "web/parts_wait.h"

#include <cstdio>
#include <emscripten.h>
#include <memory>
#include <set>
#include <string>

#ifndef PIZZA_PAGE_URL
#define PIZZA_PAGE_URL ""
#endif

namespace {

// The game lives as long as the page; the browser calls its frames after main returns.
std::unique_ptr<desktop::DesktopParts> parts; // the host and the grown-ups' gate; outlive the game
std::unique_ptr<engine::Runner> game;

// The game's own output lines, as the headless program prints them, go to the console (the page
// and the browser test read them there). The game asks the host for its scale level every frame
// and logs the answer: a host or log line that the frame before printed too is left out, so such a
// line shows once and again only when it changes. Scenes, sounds and keys always print.
std::set<std::string> lastFrameLines, frameLines;

void emitLine(const std::string& line) {
    if (line.rfind("host ", 0) == 0 || line.rfind("log ", 0) == 0) {
        const bool again = lastFrameLines.count(line) > 0;
        frameLines.insert(line);
        if (again)
            return;
    }
    std::printf("%s\n", line.c_str());
}

// A frame that decoded or waited for an image itself stalled the page: it is said, so that the
// browser test sees it. This frame's lines become the frame before's.
void afterFrame() {
    lastFrameLines.swap(frameLines);
    frameLines.clear();
    if (const engine::SdlRenderer* renderer = game->renderer()) {
        const engine::SdlRenderer::FrameStats& stats = renderer->lastFrameStats();
        if (stats.decodesHere + stats.decodeWaits > 0)
            std::printf("frame blocked on %d image decodes\n", stats.decodesHere + stats.decodeWaits);
    }
}

void gameEnded() {
    EM_ASM(pizzaPage.gameEnded());
}

} // namespace

// The browser test reads the store through this, as the automation's `keys` prints it.
extern "C" EMSCRIPTEN_KEEPALIVE void pizza_print_keys() {
    for (const auto& [key, value] : game->store().entries())
        std::printf("key %s %d\n", key.c_str(), value);
}

// ... and the running scene's node tree, as the automation's `tree` prints it.
extern "C" EMSCRIPTEN_KEEPALIVE void pizza_print_tree() {
    if (const engine::Scene* scene = game->director().getRunningScene())
        std::printf("%s", engine::dumpTree(*scene).c_str());
}

// The browser test plays on the game's own clock, as the headless scripts do: it waits in game
// seconds, and may run that clock faster than the wall's.
extern "C" EMSCRIPTEN_KEEPALIVE double pizza_game_time() {
    return game->director().time();
}

extern "C" EMSCRIPTEN_KEEPALIVE void pizza_set_clock_rate(double rate) {
    engine::setWebClockRate(rate);
}

int main() {
    engine::Runner::Options options = game_runner_options();
    options.headless = false;
    options.assetDirs = {"/assets"};
    options.dataDir = "/store";
    // The page downloaded one image set only (page.js chooses it from the screen).
    options.imageSet = EM_ASM_INT({ return Module.pizzaImageSet || 1; });
    options.onEvent = emitLine;
    options.afterFrame = afterFrame;
    // Each committed write goes to the browser's lasting storage at once.
    options.onStoreCommit = [] { EM_ASM(pizzaPage.storeCommitted()); };
    // Rate, Share and More open the game's page in a new tab (SDL_OpenURL), after the same
    // grown-ups' question as on the desktop; leaving asks it too, then returns to the page's start.
    desktop::DesktopParts::Options host;
    host.host.pageUrl = PIZZA_PAGE_URL;
    parts = std::make_unique<desktop::DesktopParts>(host);
    parts->attach(options);
    game = std::make_unique<engine::Runner>(options);
    if (!game->window()) {
        std::printf("the game cannot draw in this page (no WebGL or canvas?)\n");
        return 1;
    }
    std::printf("renderer %s\n", game->renderer() ? game->renderer()->driverName().c_str() : "none");
    game->launch();
    wait_for_parts();
    engine::runWebLoop(*game, &gameEnded);
    return 0;
}
