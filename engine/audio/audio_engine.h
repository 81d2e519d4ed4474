#pragma once

#include <string>

namespace engine {

/// Sound effects and background music. Effects play once, at pitch 1, pan 0, gain 1.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    virtual void playEffect(const std::string& file) = 0;
    virtual void setEffectsVolume(float volume) = 0; ///< 0..1
    virtual float effectsVolume() const = 0;
    virtual void setMusicVolume(float volume) = 0; ///< 0..1
    virtual float musicVolume() const = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

} // namespace engine
