#include "engine/audio/recording_audio.h"

namespace engine {

void RecordingAudio::playEffect(const std::string& file) {
    // The volume is taken now: a later volume change must not rewrite what was heard.
    m_played.push_back({file, m_effects});
    if (m_listener)
        m_listener(m_played.back());
}

} // namespace engine
