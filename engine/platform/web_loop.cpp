#include "engine/platform/web_loop.h"

#include "engine/platform/window_frames.h"

#include <emscripten.h>
#include <memory>

namespace engine {

namespace {

struct WebLoop {
    WindowFrames frames;
    void (*onStopped)();
};

void frame(void* arg) {
    auto* loop = static_cast<WebLoop*>(arg);
    // Paused (a hidden page): the browser sends no animation frames anyway, so nothing to wait for.
    if (loop->frames.runFrame() == WindowFrames::Result::Stopped) {
        emscripten_cancel_main_loop();
        if (loop->onStopped)
            loop->onStopped();
    }
}

// Lives as long as the page: the browser calls frame() after runWebLoop returns.
std::unique_ptr<WebLoop> loop;

} // namespace

void runWebLoop(Runner& runner, void (*onStopped)()) {
    loop = std::make_unique<WebLoop>(WebLoop{WindowFrames(runner), onStopped});
    // 0 fps: the browser's animation frames pace it; no simulated infinite loop, so the caller returns.
    emscripten_set_main_loop_arg(frame, loop.get(), 0, 0);
}

void setWebClockRate(double rate) {
    if (loop)
        loop->frames.setClockRate(rate);
}

} // namespace engine
