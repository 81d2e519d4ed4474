#include "app/audio_messages.h"

#include "engine/base/log.h"

#ifdef PIZZA_HAVE_ALSA
#include <alsa/asoundlib.h>
#include <cstdarg>
#include <cstdio>
#endif

namespace desktop {

#ifdef PIZZA_HAVE_ALSA
namespace {

// ALSA's own line, as it would have printed it.
__attribute__((format(printf, 5, 6))) void toLog(const char* file, int line, const char* function, int error,
                                                 const char* format, ...) {
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    engine::log("ALSA lib %s:%d:(%s) %s%s%s", file, line, function, message, error ? ": " : "",
                error ? snd_strerror(error) : "");
}

} // namespace
#endif

void routeAudioMessagesToLog() {
#ifdef PIZZA_HAVE_ALSA
    // SDL opens ALSA at run time; it is the same library, so its messages come here too.
    snd_lib_error_set_handler(toLog);
#endif
}

} // namespace desktop
