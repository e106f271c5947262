// Sounds stored ready to play: every generated file in the device's format, long sounds
// streamed from their files one track at a time, short ones played from their own bytes.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/WavFile.h"
#include "platform/res/Resources.h"

namespace gt::test {
namespace {

// Checks the generated sound files, the clips made from them and their playback through the SDL
// mixer. The format test reads each file directly and compares it with the clip loaded under the
// same name, so loader and header reader must agree. The header test needs no file, since it
// encodes its own samples. The stream tests put an SDL mixer into the engine for one test at a
// time and go back to the null mixer afterwards. Loaded clips are shared between tests, so they
// are cleared on both sides.
const char* const kGenerated[] = {"JewelCrash", "Fire",      "Gun",       "Boom",     "IceCrash",
                                  "LockCrash",  "Click",     "Swap",      "MoveBack", "Win",
                                  "Lose",       "Star",      "TimeBonus", "Combo",    "BossHit",
                                  "Thunder",    "MusicHome", "MusicPlay", "MusicBoss"};

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GeneratedSoundTest, EveryFileIsInTheMixersFormatAndOnlyMusicStreams) {
    AudioClips::Clear();
    for (const char* name : kGenerated) {
        SCOPED_TRACE(name);
        const auto path = Resources::FindFile(std::string("Sounds/") + name + ".wav");
        ASSERT_TRUE(path);
        const auto info = WavFile::ReadInfo(ReadAll(*path));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->sampleRate, Mixer::kSampleRate);
        EXPECT_EQ(info->channels, Mixer::kOutputChannels);
        EXPECT_EQ(info->bitsPerSample, 16);
        const AudioClipPtr clip = AudioClips::Get(name);
        // The name prefix decides which behaviour is expected: a streamed clip must hold no
        // samples yet still report the file's length.
        const bool music = std::string(name).starts_with("Music");
        EXPECT_EQ(clip->IsStreamed(), music);
        EXPECT_EQ(clip->Data().empty(), music) << "a streamed clip holds no samples";
        EXPECT_NEAR(clip->Length(), info->Seconds(), 1e-9);
    }
    AudioClips::Clear();
}

TEST(WavHeaderTest, TheFirstBytesTellTheLengthOfTheWholeFile) {
    const std::vector<int16_t> pcm(2 * 44100 * 3, 7);  // 3 s of stereo
    const auto bytes = WavFile::Encode(pcm, 44100, 2);
    // The 44-byte header plus 20 bytes of samples: the length has to come from the header and the
    // file size passed in, not from the bytes at hand.
    const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 64);
    const auto info = WavFile::ReadHeader(head, bytes.size());
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(info->Seconds(), 3.0);
    EXPECT_EQ(info->dataOffset, 44u);
    // A file cut short plays what it holds.
    const auto cut = WavFile::ReadHeader(head, 44 + 4 * 44100);
    // A 16-bit stereo frame takes 4 bytes, so 4 * 44100 bytes after the header make one second,
    // although the header still announces three.
    ASSERT_TRUE(cut);
    EXPECT_DOUBLE_EQ(cut->Seconds(), 1.0);
}

class SdlStreamTest : public EngineTest {
protected:
    void SetUp() override {
        // The hint must be set before the mixer is created, because the driver is chosen when the
        // device opens.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        engine.SetMixer(CreateSdlMixer());
        AudioClips::Clear();
    }
    void TearDown() override {
        engine.SetMixer(CreateNullMixer());
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        AudioClips::Clear();
    }
    AudioSource* Music(const char* track) {
        AudioSource* s = scene.CreateObject("MusicController")->AddComponent<AudioSource>();
        s->SetClip(AudioClips::Get(track));
        s->SetLoop(true);
        s->Play();
        return s;
    }
};

TEST_F(SdlStreamTest, ANewTrackTakesTheStreamAndEffectsPlayBesideIt) {
    ASSERT_STREQ(engine.GetMixer().BackendName(), "sdl");
    AudioSource* home = Music("MusicHome");
    EXPECT_TRUE(home->IsPlaying());
    home->Pause();
    EXPECT_FALSE(home->IsPlaying());
    // Resumed first, so that the new track is what stops it and not the earlier pause.
    home->UnPause();
    AudioSource* play = Music("MusicPlay");
    EXPECT_TRUE(play->IsPlaying());
    EXPECT_FALSE(home->IsPlaying()) << "only one track is open";
    AudioSource* sfx = scene.CreateObject("SoundController")->AddComponent<AudioSource>();
    sfx->PlayOneShot(AudioClips::Get("Click"));
    EXPECT_TRUE(sfx->IsPlaying());
    EXPECT_TRUE(play->IsPlaying());
    play->Stop();
    EXPECT_FALSE(play->IsPlaying());
    // The replaced track has left no voice behind, not even a paused one.
    ASSERT_EQ(engine.GetMixer().Voices().size(), 1u);
    EXPECT_EQ(engine.GetMixer().Voices()[0].clip, "Click");
}

}  // namespace
}  // namespace gt::test
