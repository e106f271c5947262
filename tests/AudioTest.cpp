// Sound: what sources ask the mixer for, how mute, pause and destruction silence them,
// channel sharing, clip loading, and the SDL backend on the dummy audio driver.
#include <SDL.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"

namespace gt::test {
namespace {

// A quiet sine of the given length, faded at both ends.
std::vector<int16_t> Tone(double seconds, int rate = 22050, int channels = 1) {
    // The cast drops a partial frame; 0.1 s at 22050 Hz gives 2205 frames.
    const int frames = static_cast<int>(seconds * rate);
    std::vector<int16_t> pcm;
    pcm.reserve(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        // The smallest of the three values wins: a ramp up over the first 200 frames, full level,
        // then a ramp down that reaches 0 on the last frame. At i = 100 the fade is 0.5, so the
        // peak there is 1500 instead of 3000.
        const double fade = std::min({1.0, i / 200.0, (frames - 1 - i) / 200.0});
        const auto s =
            static_cast<int16_t>(3000 * fade * std::sin(i * 2 * std::numbers::pi * 440 / rate));
        // Channels are interleaved and carry the same sample, so a stereo tone has twice the
        // values but the same length in seconds.
        for (int c = 0; c < channels; ++c) pcm.push_back(s);
    }
    return pcm;
}

// The rate and channel count given here must match the defaults of Tone, or the clip's length
// would no longer equal the seconds asked for.
AudioClipPtr ToneClip(const std::string& name, double seconds) {
    return AudioClip::FromSamples(name, Tone(seconds), 22050, 1);
}

// Base for the mixer tests, with clips built in memory so that no sound file is needed. Lengths
// matter in frames: Step advances 60 frames to the second, and tests count on the exact frame at
// which a clip runs out.
class AudioTest : public EngineTest {
protected:
    // Looked up each time: the SDL tests swap the engine's Mix().
    Mixer& Mix() { return engine.GetMixer(); }
    // 120 frames, short enough for the longer Step calls below to run past its end, so only
    // looping keeps it alive.
    AudioClipPtr music = ToneClip("Theme", 2.0);
    AudioClipPtr pop = ToneClip("Pop", 0.1);      // 6 frames
    AudioClipPtr chime = ToneClip("Chime", 0.5);  // 30 frames

    AudioSource* MakeSource(const std::string& name) {
        return scene.CreateObject(name)->AddComponent<AudioSource>();
    }
    AudioSource* MakeMusic() {
        AudioSource* s = MakeSource("MusicController");
        s->SetClip(music);
        s->SetLoop(true);
        s->Play();
        return s;
    }
    // Matches by object name, so sources under test need distinct names. Paused and muted voices
    // are counted as well, since they stay in the mixer's list.
    int VoicesOf(const std::string& source) {
        int n = 0;
        for (const VoiceInfo& v : engine.GetMixer().Voices()) n += v.source == source;
        return n;
    }
};

TEST_F(AudioTest, HeadlessEngineRecordsEveryRequestInOrder) {
    EXPECT_STREQ(Mix().BackendName(), "null");
    EXPECT_EQ(Mixer::Current(), &Mix());
    AudioSource* musicSource = MakeMusic();
    AudioSource* sfx = MakeSource("SoundController");
    Step(3);
    sfx->PlayOneShot(pop);
    sfx->PlayOneShot(chime, 0.5f);
    Step(2);
    // Turning the loop off before Play is what makes the fourth request a Once instead of a second
    // Loop.
    musicSource->SetLoop(false);
    musicSource->Play();

    const auto& h = Mix().History();
    ASSERT_EQ(h.size(), 4u);
    struct Expect {
        const char* clip;
        const char* source;
        PlayKind kind;
        int64_t frame;
        float volume;
    };
    // The frame column follows the Step calls: the music starts at 0, both effects at 3 after
    // Step(3), and the restart at 3 + 2 = 5.
    const Expect expected[] = {{"Theme", "MusicController", PlayKind::Loop, 0, 1.f},
                               {"Pop", "SoundController", PlayKind::OneShot, 3, 1.f},
                               {"Chime", "SoundController", PlayKind::OneShot, 3, 0.5f},
                               {"Theme", "MusicController", PlayKind::Once, 5, 1.f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h[i].order, i);
        EXPECT_EQ(h[i].clip, expected[i].clip);
        EXPECT_EQ(h[i].source, expected[i].source);
        EXPECT_EQ(h[i].kind, expected[i].kind);
        EXPECT_EQ(h[i].frame, expected[i].frame);
        EXPECT_FLOAT_EQ(h[i].volume, expected[i].volume);
        EXPECT_TRUE(h[i].Audible());
    }
    // Play restarts the main sound rather than layering a second copy.
    EXPECT_EQ(VoicesOf("MusicController"), 1);
}

TEST_F(AudioTest, MutedOneShotsAreRecordedAsMutedAndStartNothing) {
    AudioSource* sfx = MakeSource("SoundController");
    sfx->PlayOneShot(pop);
    sfx->SetMute(true);
    sfx->PlayOneShot(pop);
    sfx->PlayOneShot(chime);
    // Muted requests still enter the history, so three calls give three entries: Pop audible, Pop
    // muted, Chime muted. That is why Pop counts once by default and twice when muted requests are
    // included.
    ASSERT_EQ(Mix().History().size(), 3u);
    EXPECT_TRUE(Mix().History()[0].Audible());
    EXPECT_TRUE(Mix().History()[1].muted);
    EXPECT_FALSE(Mix().History()[2].Audible());
    EXPECT_EQ(Mix().CountPlayed("Pop"), 1);
    EXPECT_EQ(Mix().CountPlayed("Pop", /*audibleOnly=*/false), 2);
    // The one shot that did start was silenced on the spot, not allowed to ring out.
    ASSERT_EQ(VoicesOf("SoundController"), 1);
    // Muting sets the running voice to zero volume but does not remove it, so it is still there to
    // be inspected.
    EXPECT_EQ(Mix().Voices()[0].volume, 0.f);
}

TEST_F(AudioTest, MutedMusicKeepsItsPlaceAndComesBackAtItsVolume) {
    AudioSource* m = MakeMusic();
    m->SetVolume(0.6f);
    Step(10);
    // The id is kept because a restarted sound could look the same in volume and count; only an
    // unchanged id shows that the voice ran on.
    const VoiceId voice = Mix().Voices().at(0).id;
    m->SetMute(true);
    EXPECT_EQ(Mix().Voices().at(0).volume, 0.f);
    EXPECT_TRUE(m->IsPlaying());
    // Longer than the 120 frames of the clip, so the loop has to wrap around while muted.
    Step(200);
    m->SetMute(false);
    ASSERT_EQ(Mix().Voices().size(), 1u);
    EXPECT_EQ(Mix().Voices()[0].id, voice);  // same voice: not restarted from the top
    EXPECT_FLOAT_EQ(Mix().Voices()[0].volume, 0.6f);
    // Muting and unmuting act on the existing voice and add no request to the history.
    EXPECT_EQ(Mix().History().size(), 1u);

    // Music started while muted is running silently, ready to be unmuted.
    AudioSource* other = MakeSource("Other");
    other->SetMute(true);
    other->SetClip(music);
    other->SetLoop(true);
    // Unlike a muted one-shot, which starts nothing, Play on a muted source does create a voice.
    other->Play();
    EXPECT_TRUE(Mix().History().back().muted);
    EXPECT_EQ(VoicesOf("Other"), 1);
}

TEST_F(AudioTest, OneShotsLastTheirClipWhileLoopsRunOn) {
    AudioSource* m = MakeMusic();
    AudioSource* sfx = MakeSource("SoundController");
    sfx->PlayOneShot(pop);
    // Pop lasts 6 frames, so it must still sound after 5 and be over after one more.
    Step(5);
    EXPECT_TRUE(sfx->IsPlaying());
    Step(1);
    EXPECT_FALSE(sfx->IsPlaying());
    // More than eight times the length of the theme, which a sound without looping could not
    // outlast.
    Step(1000);
    EXPECT_TRUE(m->IsPlaying());
}

// Pausing a source and suspending the whole mixer both stop the clock of a sound.
TEST_F(AudioTest, PauseAndSuspendHoldAOneShotsPlace) {
    struct Case {
        const char* name;
        // The flag selects the direction: true begins the hold and false ends it, so both ways of
        // holding run through the same steps.
        std::function<void(AudioSource&, Mixer&, bool)> hold;
    };
    const Case cases[] = {
        {"pause", [](AudioSource& s, Mixer&, bool on) { on ? s.Pause() : s.UnPause(); }},
        {"suspend", [](AudioSource&, Mixer& m, bool on) { m.SetSuspended(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh source named after the case keeps its voice count apart from that of the
        // previous case.
        AudioSource* sfx = MakeSource(c.name);
        sfx->PlayOneShot(chime);  // 30 frames
        Step(10);
        c.hold(*sfx, Mix(), true);
        Step(100);
        ASSERT_EQ(VoicesOf(c.name), 1);
        c.hold(*sfx, Mix(), false);
        // Only frames outside the hold count towards the 30 of the chime: 10 before and 19 after
        // make 29, so it still plays, and the next Step ends it. Had the 100 held frames counted,
        // it would have been gone long before.
        Step(19);
        EXPECT_TRUE(sfx->IsPlaying());
        Step(1);
        EXPECT_FALSE(sfx->IsPlaying());
    }
}

TEST_F(AudioTest, PausedSourceIsNotPlayingButKeepsItsSounds) {
    AudioSource* m = MakeMusic();
    m->Pause();
    EXPECT_FALSE(m->IsPlaying());
    // IsPlaying turns false on a pause, yet the voice stays listed with its paused flag set, which
    // is what lets UnPause carry on with it.
    ASSERT_EQ(Mix().Voices().size(), 1u);
    EXPECT_TRUE(Mix().Voices()[0].paused);
    m->UnPause();
    EXPECT_TRUE(m->IsPlaying());
}

// However a source goes away, nothing it started may keep sounding.
TEST_F(AudioTest, StoppingDisablingOrDestroyingASourceSilencesItsSounds) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> end;
    };
    const Case cases[] = {
        {"stop", [](AudioSource& s) { s.Stop(); }},
        {"disable", [](AudioSource& s) { s.SetEnabled(false); }},
        {"deactivate", [](AudioSource& s) { s.Owner().SetActive(false); }},
        {"destroy object", [](AudioSource& s) { Destroy(&s.Owner()); }},
        {"destroy component", [](AudioSource& s) { Destroy(&s); }},
    };
    // Runs through all the cases to show that ending one source leaves the sounds of another
    // alone.
    AudioSource* bystander = MakeMusic();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* s = MakeSource(c.name);
        s->SetClip(music);
        s->SetLoop(true);
        s->Play();
        // A looping main sound and a one-shot are running together, so each ending has to silence
        // both kinds.
        s->PlayOneShot(chime);
        ASSERT_EQ(VoicesOf(c.name), 2);
        c.end(*s);
        // One frame lets an ending that is carried out during the frame take effect. It is far too
        // short for the 30-frame chime to finish by itself, so a count of zero must come from the
        // ending.
        Step();
        EXPECT_EQ(VoicesOf(c.name), 0);
    }
    EXPECT_TRUE(bystander->IsPlaying());
}

TEST_F(AudioTest, DisabledSourceRefusesToPlayWithALogLine) {
    LogCapture log;
    AudioSource* s = MakeSource("Asleep");
    s->SetClip(pop);
    s->SetEnabled(false);
    s->Play();
    s->PlayOneShot(pop);
    // A disabled source differs from a muted one: its requests never reach the mixer, so not even
    // the history shows them. The log line naming the object is the only trace.
    EXPECT_TRUE(Mix().History().empty());
    EXPECT_TRUE(log.Contains("Asleep"));
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenATemplateWakesAndOnEachEnable) {
    AudioClipPtr clip = music;
    // The clip is captured by value, so the setup function holds its own reference whenever the
    // template runs it.
    Template t("Jukebox", [clip](SceneObject& root) {
        auto* s = root.AddComponent<AudioSource>();
        s->SetClip(clip);
        s->SetLoop(true);
        s->SetPlayOnAwake(true);
    });
    SceneObject* box = t.Instantiate();
    EXPECT_EQ(VoicesOf("Jukebox"), 1);
    box->SetActive(false);
    EXPECT_EQ(VoicesOf("Jukebox"), 0);
    box->SetActive(true);
    EXPECT_EQ(VoicesOf("Jukebox"), 1);
    // One start from Instantiate and one from the reactivation. The voice count alone would miss a
    // double start, because Play replaces the main sound instead of adding to it.
    EXPECT_EQ(Mix().CountPlayed("Theme"), 2);
}

// A burst of effects shares the channels; the oldest one-shot gives way, never the music.
TEST_F(AudioTest, FullChannelsGiveUpTheOldestOneShotNotTheMusic) {
    AudioSource* m = MakeMusic();
    AudioSource* sfx = MakeSource("SoundController");
    const int shots = Mixer::kChannels + 4;
    // No Step runs in between and each shot lasts a second, so none ends by itself; a shot can
    // only vanish by giving up its channel.
    for (int i = 0; i < shots; ++i) sfx->PlayOneShot(ToneClip("Shot" + std::to_string(i), 1.0));
    const auto voices = Mix().Voices();
    ASSERT_EQ(voices.size(), static_cast<size_t>(Mixer::kChannels));
    EXPECT_TRUE(m->IsPlaying());
    // Voices are listed oldest first, and the music was started before any shot.
    EXPECT_EQ(voices[0].clip, "Theme");
    // The survivors are the newest shots, each on its own channel.
    std::vector<bool> channelUsed(Mixer::kChannels);
    for (size_t i = 1; i < voices.size(); ++i) {
        // The index works out as 4 + i: the music keeps one channel, so of kChannels + 4 shots the
        // first five, Shot0 to Shot4, are dropped and voice 1 is Shot5.
        EXPECT_EQ(voices[i].clip, "Shot" + std::to_string(shots - Mixer::kChannels + i));
    }
    for (const VoiceInfo& v : voices) {
        // Must stop the test at once, as a negative channel would index outside the vector below.
        ASSERT_GE(v.channel, 0);
        EXPECT_FALSE(channelUsed[v.channel]) << "channel " << v.channel << " used twice";
        channelUsed[v.channel] = true;
    }
}

TEST_F(AudioTest, MissingClipLogsOncePerNameAndStillShowsInTheHistory) {
    // Forgets earlier lookups, so that the first Get here is the one that fails and logs.
    AudioClips::Clear();
    LogCapture log;
    AudioClipPtr first = AudioClips::Get("NoSuchSound");
    AudioClipPtr again = AudioClips::Get("NoSuchSound");
    // The failed lookup is remembered: the second Get returns the same silent clip, which is why
    // only one error line appears.
    EXPECT_EQ(first, again);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsSilent());
    int errors = 0;
    for (const std::string& line : log.Lines())
        errors += line.find("NoSuchSound") != std::string::npos;
    EXPECT_EQ(errors, 1);

    AudioSource* sfx = MakeSource("SoundController");
    sfx->PlayOneShot("NoSuchSound");
    // The request is recorded under the missing name, but a silent clip gets no voice, so the
    // source does not count as playing.
    ASSERT_EQ(Mix().History().size(), 1u);
    EXPECT_EQ(Mix().History()[0].clip, "NoSuchSound");
    EXPECT_EQ(Mix().Voices().size(), 0u);
    EXPECT_FALSE(sfx->IsPlaying());
}

TEST(AudioClipTest, LengthComesFromTheFileAndBadDataPlaysSilent) {
    const std::vector<uint8_t> mono = WavFile::Encode(Tone(0.5), 22050, 1);
    // Mono 16-bit sound at 22050 Hz takes 44100 bytes a second, so the 11025 bytes kept after the
    // 44-byte header last 0.25 s, even though the header still announces 0.5 s.
    std::vector<uint8_t> truncated(mono.begin(), mono.begin() + 44 + 22050 / 2);  // 0.25 s of data
    std::vector<uint8_t> noData(mono.begin(), mono.begin() + 36);  // header cut before "data"
    noData[4] = 28;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool silent;
        double length;
    };
    const Case cases[] = {
        {"mono", mono, false, 0.5},
        {"stereo 44.1 kHz", WavFile::Encode(Tone(1.0, 44100, 2), 44100, 2), false, 1.0},
        {"truncated", truncated, false, 0.25},
        {"no data chunk", noData, true, 0},
        {"not a sound file", std::vector<uint8_t>(64, 'x'), true, 0},
        {"empty", {}, true, 0},
    };
    // Quiet mode does not keep lines from LogCapture, which still has to see one for each silent
    // clip.
    Log::SetQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        AudioClipPtr clip = AudioClip::FromFileData(c.name, c.bytes);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(clip->IsSilent(), c.silent);
        EXPECT_NEAR(clip->Length(), c.length, 1e-3);
        // Unusable data logs exactly one line. The truncated file logs none, since it still plays
        // what it has.
        EXPECT_EQ(log.Lines().size(), c.silent ? 1u : 0u);
    }
    // The setting is global and would otherwise carry over into later tests.
    Log::SetQuiet(false);
}

// The desktop backend on SDL's dummy driver: opens without hardware, decodes and plays.
class SdlAudioTest : public AudioTest {
protected:
    void SetUp() override {
        // A hint loses to the environment, so an explicit SDL_AUDIODRIVER still wins.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        engine.SetMixer(CreateSdlMixer());
    }
    void TearDown() override {
        // Replacing the mixer lets go of the SDL device before the driver hint is reset.
        engine.SetMixer(CreateNullMixer());
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    Mixer& Sdl() { return engine.GetMixer(); }
};

TEST_F(SdlAudioTest, PlaysPausesAndStopsOnTheDummyDriver) {
    ASSERT_STREQ(Sdl().BackendName(), "sdl");
    EXPECT_TRUE(Sdl().IsAudible());
    EXPECT_EQ(Mixer::Current(), &Sdl());
    AudioSource* s = MakeSource("MusicController");
    // Ten seconds and looping, so the sound cannot run out while the checks are made.
    s->SetClip(ToneClip("Long", 10.0));
    s->SetLoop(true);
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    // As with the null mixer, a paused sound keeps its voice; only Stop empties the list.
    EXPECT_EQ(Sdl().Voices().size(), 1u);
    s->UnPause();
    s->SetMute(true);
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(Sdl().Voices().empty());
}

TEST_F(SdlAudioTest, SharesChannelsLikeTheNullMixer) {
    AudioSource* sfx = MakeSource("SoundController");
    AudioClipPtr longShot = ToneClip("LongShot", 10.0);
    // Three more shots than channels, each too long to finish during the loop, so the mixer has to
    // drop three to stay at its limit.
    for (int i = 0; i < Mixer::kChannels + 3; ++i) sfx->PlayOneShot(longShot);
    EXPECT_EQ(Sdl().Voices().size(), static_cast<size_t>(Mixer::kChannels));
    EXPECT_TRUE(sfx->IsPlaying());
}

TEST_F(SdlAudioTest, ASecondDeviceOwnerFallsBackToSilenceAndTheDeviceReopens) {
    LogCapture log;
    // The fixture's mixer still holds the device here, so this one cannot open it and a null mixer
    // comes back, with a single log line.
    std::unique_ptr<Mixer> second = CreateSdlMixer();
    EXPECT_STREQ(second->BackendName(), "null");
    EXPECT_FALSE(second->IsAudible());
    EXPECT_EQ(log.Lines().size(), 1u);
    second.reset();
    // Closing must hand the device back: a fresh mixer opens it again.
    engine.SetMixer(CreateNullMixer());
    // The null mixer has to go in first. The argument is evaluated before SetMixer replaces
    // anything, so creating the new SDL mixer directly would find the device still held by the old
    // one.
    engine.SetMixer(CreateSdlMixer());
    EXPECT_STREQ(Sdl().BackendName(), "sdl");
}

// Every sound the game asks for by name is generated at build time and decodes.
TEST_F(SdlAudioTest, EveryGeneratedSoundLoadsAndPlays) {
    const char* names[] = {"JewelCrash", "Fire",      "Gun",       "Boom",     "IceCrash",
                           "LockCrash",  "Click",     "Swap",      "MoveBack", "Win",
                           "Lose",       "Star",      "TimeBonus", "Combo",    "BossHit",
                           "Thunder",    "MusicHome", "MusicPlay", "MusicBoss"};
    AudioClips::Clear();
    AudioSource* sfx = MakeSource("SoundController");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = AudioClips::Get(name);
        // A missing or undecodable file gives a silent clip and not a null pointer, so this is the
        // check that catches it.
        ASSERT_FALSE(clip->IsSilent());
        EXPECT_GT(clip->Length(), 0.05);
        EXPECT_LT(clip->Length(), 200.0);
        sfx->PlayOneShot(clip);
        // The newest voice is last in the list, so this holds even once the channels are full and
        // older shots have given way.
        EXPECT_EQ(Sdl().Voices().back().clip, name);
    }
}

}  // namespace
}  // namespace gt::test
