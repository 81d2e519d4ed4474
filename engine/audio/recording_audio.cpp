#include "engine/audio/recording_audio.h"

#include "engine/base/asset_paths.h"
#include "engine/base/log.h"

#include <filesystem>

namespace engine {

void RecordingAudio::playEffect(const std::string& file) {
    if (m_paths && m_paths->firstReport("sound " + file)) {
        const auto path = m_paths->resolve(file);
        std::error_code error;
        if (!path || std::filesystem::file_size(*path, error) == 0 || error)
            log("missing sound: %s", file.c_str());
    }
    // The volume is taken now: a later volume change must not rewrite what was heard.
    const Played played{file, m_effects};
    if (m_keepRecords)
        m_played.push_back(played);
    reportPlay(file);
}

} // namespace engine
