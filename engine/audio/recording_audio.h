#pragma once

#include "engine/audio/audio_engine.h"

#include <vector>

namespace engine {

class AssetPaths;

/// Test and headless backend: records what would have been heard.
class RecordingAudio final : public AudioEngine {
public:
    struct Played {
        std::string file;
        float effectsVolume;
    };

    void playEffect(const std::string& file) override;
    void setEffectsVolume(float v) override { m_effects = v; }
    float effectsVolume() const override { return m_effects; }
    void setMusicVolume(float v) override { m_music = v; }
    float musicVolume() const override { return m_music; }
    void pauseMusic() override { m_musicPaused = true; }
    void resumeMusic() override { m_musicPaused = false; }
    void pauseAllEffects() override { m_effectsPaused = true; }
    void resumeAllEffects() override { m_effectsPaused = false; }

    const std::vector<Played>& played() const { return m_played; }
    /// Off: played() stays empty (the play listener still hears every effect).
    void setKeepRecords(bool keep) { m_keepRecords = keep; }
    void clear() { m_played.clear(); }
    bool musicPaused() const { return m_musicPaused; }
    bool effectsPaused() const { return m_effectsPaused; }
    /// With asset paths set, an effect whose file is missing or empty logs
    /// "missing sound: NAME" once, as the real backend does (it is still recorded).
    void setAssetPaths(const AssetPaths* paths) { m_paths = paths; }

private:
    std::vector<Played> m_played;
    float m_effects = 1, m_music = 1;
    bool m_musicPaused = false, m_effectsPaused = false;
    bool m_keepRecords = true;
    const AssetPaths* m_paths = nullptr;
};

} // namespace engine
