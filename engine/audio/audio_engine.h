#pragma once

#include <functional>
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

    /// Called with the file of every effect the game plays, whichever backend plays it (the
    /// automation's "sound FILE" lines; the browser's page prints them too).
    using PlayListener = std::function<void(const std::string& file)>;
    void setPlayListener(PlayListener listener) { m_playListener = std::move(listener); }

protected:
    void reportPlay(const std::string& file) const {
        if (m_playListener)
            m_playListener(file);
    }

private:
    PlayListener m_playListener;
};

} // namespace engine
