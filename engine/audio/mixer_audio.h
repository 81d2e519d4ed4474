#pragma once

#include "engine/audio/audio_engine.h"

#include <memory>

namespace engine {

class AssetPaths;

/// SDL_mixer backend. Decoded effects are cached by name. When no audio device
/// can be opened it logs one line and carries on silently.
class MixerAudio final : public AudioEngine {
public:
    explicit MixerAudio(const AssetPaths& assets);
    ~MixerAudio() override;
    bool isOpen() const;

    void playEffect(const std::string& file) override;
    void setEffectsVolume(float v) override;
    float effectsVolume() const override;
    void setMusicVolume(float v) override;
    float musicVolume() const override;
    void pauseMusic() override;
    void resumeMusic() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
