#include "engine/audio/mixer_audio.h"

#include "engine/base/asset_paths.h"
#include "engine/base/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChunkFrames = 1024;
constexpr int kInitialChannels = 16;
// Channels grow on demand so that a burst of effects never drops one; the cap
// bounds the mixing cost.
constexpr int kMaxChannels = 64;

int toMixerVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

} // namespace

struct MixerAudio::Impl {
    explicit Impl(const AssetPaths& a) : assets(a) {}

    const AssetPaths& assets;
    bool subsystem = false;
    bool open = false;
    int channels = 0;
    float effects = 1, music = 1;
    // Decoded effects by name; null marks a name already reported missing.
    std::map<std::string, Mix_Chunk*> chunks;
    std::set<std::string> reported;

    void reportMissing(const std::string& name) {
        if (reported.insert(name).second)
            log("missing sound: %s", name.c_str());
    }

    Mix_Chunk* chunk(const std::string& name) {
        if (auto it = chunks.find(name); it != chunks.end())
            return it->second;
        Mix_Chunk* decoded = nullptr;
        if (auto path = assets.resolve(name))
            decoded = Mix_LoadWAV(path->c_str());
        if (!decoded)
            reportMissing(name);
        chunks[name] = decoded;
        return decoded;
    }

    void allocate(int count) {
        channels = Mix_AllocateChannels(count);
        // New channels start at full volume; the effects volume covers all of them.
        Mix_Volume(-1, toMixerVolume(effects));
    }
};

MixerAudio::MixerAudio(const AssetPaths& assets) : m_impl(std::make_unique<Impl>(assets)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("sound off: no audio device (%s)", SDL_GetError());
        return;
    }
    m_impl->subsystem = true;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        log("sound off: no audio device (%s)", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_impl->subsystem = false;
        return;
    }
    m_impl->open = true;
    m_impl->allocate(kInitialChannels);
    Mix_VolumeMusic(toMixerVolume(m_impl->music));
}

MixerAudio::~MixerAudio() {
    if (m_impl->open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, chunk] : m_impl->chunks)
            if (chunk)
                Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (m_impl->subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::isOpen() const {
    return m_impl->open;
}

void MixerAudio::playEffect(const std::string& file) {
    // What the game played, heard or not (no device, a missing file), as the recording backend says.
    reportPlay(file);
    if (!m_impl->open) {
        // Without a device nothing is decoded, but a missing file is still worth a line.
        if (!m_impl->assets.resolve(file))
            m_impl->reportMissing(file);
        return;
    }
    Mix_Chunk* chunk = m_impl->chunk(file);
    if (!chunk)
        return;
    if (Mix_PlayChannel(-1, chunk, 0) < 0 && m_impl->channels < kMaxChannels) {
        m_impl->allocate(std::min(kMaxChannels, m_impl->channels * 2));
        Mix_PlayChannel(-1, chunk, 0);
    }
}

void MixerAudio::setEffectsVolume(float v) {
    m_impl->effects = std::clamp(v, 0.f, 1.f);
    if (m_impl->open)
        Mix_Volume(-1, toMixerVolume(m_impl->effects));
}

float MixerAudio::effectsVolume() const {
    return m_impl->effects;
}

void MixerAudio::setMusicVolume(float v) {
    m_impl->music = std::clamp(v, 0.f, 1.f);
    if (m_impl->open)
        Mix_VolumeMusic(toMixerVolume(m_impl->music));
}

float MixerAudio::musicVolume() const {
    return m_impl->music;
}

void MixerAudio::pauseMusic() {
    if (m_impl->open)
        Mix_PauseMusic();
}

void MixerAudio::resumeMusic() {
    if (m_impl->open)
        Mix_ResumeMusic();
}

void MixerAudio::pauseAllEffects() {
    if (m_impl->open)
        Mix_Pause(-1);
}

void MixerAudio::resumeAllEffects() {
    if (m_impl->open)
        Mix_Resume(-1);
}

} // namespace engine
