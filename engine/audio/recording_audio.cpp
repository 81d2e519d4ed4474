#include "engine/audio/recording_audio.h"

namespace engine {

void RecordingAudio::playEffect(const std::string& file) {
    // The volume is taken now: a later volume change must not rewrite what was heard.
    const Played played{file, m_effects};
    if (m_keepRecords)
        m_played.push_back(played);
    if (m_listener)
        m_listener(played);
}

} // namespace engine
