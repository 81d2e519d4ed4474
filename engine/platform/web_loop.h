#pragma once

namespace engine {

class Runner;

/// The browser's loop over WindowFrames: one frame per animation frame of the page, through
/// emscripten's main loop, so that the page stays responsive between frames (nothing here ever
/// waits). It returns at once and the frames go on after the caller returns to the browser;
/// `runner` must outlive them. When the frames stop (the game ended), `onStopped` is called once.
void runWebLoop(Runner& runner, void (*onStopped)());
/// The running web loop's game seconds per wall second (WindowFrames::setClockRate).
void setWebClockRate(double rate);

} // namespace engine
