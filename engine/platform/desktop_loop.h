#pragma once

namespace engine {

class Runner;

/// The desktop's loop over WindowFrames: frames until they stop, paced to the director's animation
/// interval where vsync does not pace (Xvfb, some drivers), asleep while the app is in the
/// background. 0 when the loop ran; 1 when the runner has no window to run it in.
int runDesktopLoop(Runner& runner);

} // namespace engine
