/*
 * Checks two implementations of sound output: one that records what is played and one that plays
 * through SDL_mixer. The recorder is tested by itself, while the mixer tests use a fixture with a
 * generated silent WAV file and a log sink, and ask SDL_mixer directly how many channels play and
 * how loud. SDL's audio state belongs to the whole process, so each mixer test needs it closed at
 * the start. The last test runs without a usable device and expects the same calls to be accepted.
 */
#include "engine/audio/mixer_audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/asset_paths.h"
#include "engine/base/log.h"
#include "test_support.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::AssetPaths;
using engine::MixerAudio;
using engine::RecordingAudio;

TEST(RecordingAudio, recordsEachPlayWithTheVolumeOfThatMoment) {
    RecordingAudio audio;
    std::vector<std::string> heard;
    audio.setPlayListener([&](const std::string& file) { heard.push_back(file); });

    audio.playEffect("a.mp3");
    audio.setEffectsVolume(0.25f);
    audio.playEffect("b.mp3");
    audio.playEffect("a.mp3");
    // Set after the last play, this must not reach back into the records: the third one still says
    // 0.25.
    audio.setEffectsVolume(0);

    ASSERT_EQ(audio.played().size(), 3u);
    EXPECT_EQ(audio.played()[0].file, "a.mp3");
    EXPECT_FLOAT_EQ(audio.played()[0].effectsVolume, 1.0f);
    EXPECT_EQ(audio.played()[1].file, "b.mp3");
    EXPECT_FLOAT_EQ(audio.played()[1].effectsVolume, 0.25f);
    EXPECT_FLOAT_EQ(audio.played()[2].effectsVolume, 0.25f);
    EXPECT_EQ(heard, (std::vector<std::string>{"a.mp3", "b.mp3", "a.mp3"}));

    audio.clear();
    EXPECT_TRUE(audio.played().empty());
}

TEST(RecordingAudio, withoutRecordsItStillTellsTheListenerButKeepsNothing) {
    // A long windowed run without sound must not hoard every effect it played.
    RecordingAudio audio;
    // Turns off the stored list alone; the listener is a separate path and still hears both plays.
    audio.setKeepRecords(false);
    std::vector<std::string> heard;
    audio.setPlayListener([&](const std::string& file) { heard.push_back(file); });
    audio.setEffectsVolume(0.5f);
    audio.playEffect("a.mp3");
    audio.playEffect("b.mp3");
    EXPECT_TRUE(audio.played().empty());
    EXPECT_EQ(heard, (std::vector<std::string>{"a.mp3", "b.mp3"}));
}

TEST(RecordingAudio, tracksPauseOfMusicAndEffectsSeparately) {
    RecordingAudio audio;
    audio.pauseMusic();
    EXPECT_TRUE(audio.musicPaused());
    EXPECT_FALSE(audio.effectsPaused());
    audio.pauseAllEffects();
    audio.resumeMusic();
    EXPECT_FALSE(audio.musicPaused());
    EXPECT_TRUE(audio.effectsPaused());
    audio.resumeAllEffects();
    EXPECT_FALSE(audio.effectsPaused());
}

// Five seconds of 8 kHz mono silence: long enough that nothing ends while a case runs.
void writeSilentWav(const fs::path& path, std::uint32_t samples = 5 * 8000) {
    // WAV numbers are stored with the low byte first whatever the machine's own order: 8000 is
    // 0x1F40 and becomes 40 1F 00 00.
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v & 0xff), char(v >> 8)}; };
    // The size after "RIFF" counts what follows it, which is 36 header bytes plus the samples:
    // 40036 for the default 40000. The sample rate and the bytes per second are both 8000, as a
    // sample is one byte on one channel. Unsigned 8-bit silence is 128, not 0.
    std::string wav = "RIFF" + u32(36 + samples) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
                      u32(8000) + u16(1) + u16(8) + "data" + u32(samples) + std::string(samples, char(128));
    std::ofstream(path, std::ios::binary) << wav;
}

// Gives each mixer test a folder with ding.wav, search paths that lead to it, and the log lines
// written from then on. TearDown also runs after a skipped SetUp, when `dir` is still empty and
// `sink` is still -1.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests count the channels of the whole process and open the device themselves, so
        // audio opened elsewhere would spoil the results.
        if (SDL_WasInit(SDL_INIT_AUDIO))
            GTEST_SKIP() << "audio already initialised in this process";
        dir = fs::temp_directory_path() / ("mixer_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        writeSilentWav(dir / "ding.wav");
        assets.setSearchDirs({dir.string()});
        sink = engine::addLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        engine::removeLogSink(sink);
        // With an error code remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    AssetPaths assets;
    std::vector<std::string> logLines;
    int sink = -1;
};

TEST_F(MixerAudioTest, playsEffectsOnFreeChannelsFromTheCache) {
    MixerAudio audio(assets);
    ASSERT_TRUE(audio.isOpen()) << (logLines.empty() ? "" : logLines[0]);
    EXPECT_TRUE(logLines.empty());

    audio.playEffect("ding.wav");
    // Channel -1 asks about all channels together. The sound lasts five seconds, so it is still
    // playing when it is counted.
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Decoded once: the second play needs no file.
    fs::remove(dir / "ding.wav");
    audio.playEffect("ding.wav");
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_TRUE(logLines.empty());

    audio.pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(MixerAudioTest, aBurstOfEffectsGetsMoreChannels) {
    MixerAudio audio(assets);
    ASSERT_TRUE(audio.isOpen());
    // Twenty sounds at once are more than SDL_mixer's default of 8 channels, so channels must be
    // added and no play may be dropped.
    for (int i = 0; i < 20; ++i)
        audio.playEffect("ding.wav");
    EXPECT_EQ(Mix_Playing(-1), 20);
}

TEST_F(MixerAudioTest, effectsVolumeCoversPlayingAndLaterEffects) {
    MixerAudio audio(assets);
    ASSERT_TRUE(audio.isOpen());
    audio.playEffect("ding.wav");
    // Set while the first sound is playing, so the volume has to be applied to its channel and not
    // just kept for later plays.
    audio.setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
    // A volume of -1 reads the value without changing it; half of 128 is 64.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    for (int i = 0; i < 20; ++i)
        audio.playEffect("ding.wav");
    // Every channel, including those added for the burst, plays at half volume.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2) << channel;

    audio.setEffectsVolume(7); // out of range: clamped
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
}

TEST_F(MixerAudioTest, musicVolumeAndPause) {
    MixerAudio audio(assets);
    ASSERT_TRUE(audio.isOpen());
    audio.setMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    audio.setMusicVolume(0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    // With no music playing these are harmless.
    audio.pauseMusic();
    audio.resumeMusic();
}

TEST_F(MixerAudioTest, theListenerHearsEveryPlayAsTheGameAskedIt) {
    std::vector<std::string> heard;
    MixerAudio audio(assets);
    ASSERT_TRUE(audio.isOpen());
    // The listener is told of the request, before or apart from any success: silent and missing
    // sounds count like the audible one.
    audio.setPlayListener([&](const std::string& file) { heard.push_back(file); });
    audio.playEffect("ding.wav");
    audio.setEffectsVolume(0); // silent, but played all the same
    audio.playEffect("ding.wav");
    audio.playEffect("nowhere.mp3"); // missing: the game still played it
    EXPECT_EQ(heard, (std::vector<std::string>{"ding.wav", "ding.wav", "nowhere.mp3"}));
}

TEST_F(MixerAudioTest, aMissingOrBrokenSoundIsReportedOnce) {
    // This file exists but cannot be decoded, and it is expected to give the same message as a
    // file that is not there.
    std::ofstream(dir / "broken.mp3") << "not a sound at all";
    MixerAudio audio(assets);
    ASSERT_TRUE(audio.isOpen());
    // Six plays in three rounds may leave just two lines, one for each name, so a failure has to
    // be remembered by file.
    for (int i = 0; i < 3; ++i) {
        audio.playEffect("nowhere.mp3");
        audio.playEffect("broken.mp3");
    }
    EXPECT_EQ(logLines,
              (std::vector<std::string>{"missing sound: nowhere.mp3", "missing sound: broken.mp3"}));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

using engine::test::ScopedEnv;

TEST_F(MixerAudioTest, withoutADeviceItLogsOneLineAndStaysSilent) {
    // SDL reads this variable when audio is initialised, so it must be set before the MixerAudio
    // is made.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    MixerAudio audio(assets);
    EXPECT_FALSE(audio.isOpen());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("sound off"), std::string::npos) << logLines[0];

    std::vector<std::string> heard;
    audio.setPlayListener([&](const std::string& file) { heard.push_back(file); });
    audio.playEffect("ding.wav");
    EXPECT_EQ(heard, (std::vector<std::string>{"ding.wav"})) << "what the game played, heard or not";
    audio.setEffectsVolume(0.5f);
    audio.setMusicVolume(0.5f);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    // The volume is kept although there is no device to apply it to.
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
    EXPECT_EQ(logLines.size(), 1u);
    // A failed start must leave SDL audio closed; otherwise SetUp would skip the mixer tests that
    // follow in this process.
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));

    // A missing file is still worth its line, sound or not.
    audio.playEffect("nowhere.mp3");
    audio.playEffect("nowhere.mp3");
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[1], "missing sound: nowhere.mp3");
}

} // namespace
