#pragma once

namespace desktop {

/// Keeps the audio library's own messages (ALSA's "ALSA lib ..." lines, ten of them on a machine
/// without a sound card) off the terminal: they go to the debug log instead, which --log shows.
/// Call it before the audio device is opened.
void routeAudioMessagesToLog();

} // namespace desktop
