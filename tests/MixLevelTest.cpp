// The mix as the player hears it: the game's own sounds summed on the bus never clip,
// however many pile up, and the limiter that sees to it leaves them loud; the music is
// long, loops without a seam and sits under the match sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "platform/audio/BusMixer.h"
#include "platform/audio/MixBus.h"
#include "platform/audio/WavFile.h"
#include "platform/res/Resources.h"
#include "play/AutoPlayer.h"

namespace gt::test {
namespace {

constexpr int kRate = Mixer::kSampleRate;
constexpr int kFramesPerStep = kRate / Time::kStepsPerSecond;  // 735

std::string SoundPath(const std::string& name) {
    auto path = Resources::FindFile("Sounds/" + name + ".wav");
    return path ? *path : std::string();
}

Pcm Generated(const std::string& name) {
    const std::string path = SoundPath(name);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    return DecodeWav(std::move(bytes), kRate);
}

double Db(double linear) {
    return 20 * std::log10(std::max(linear, 1e-9));
}

// Root mean square of interleaved samples, as a fraction of full scale.
double Rms(const int16_t* s, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / double(n)) / 32768 : 0;
}

int Peak(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    return peak;
}

// The loudest 100 ms of a sound: how loud an effect is heard.
double LoudestRms(const int16_t* s, int64_t frames) {
    const int64_t window = kRate / 10;
    double best = 0;
    for (int64_t at = 0; at + window <= std::max(frames, window); at += window / 4)
        best = std::max(best, Rms(s + 2 * at, size_t(2 * std::min(window, frames - at))));
    return best;
}

const char* const kLoudest[] = {"Boom",     "Thunder",   "BossHit", "Fire",
                                "IceCrash", "LockCrash", "Gun",     "JewelCrash"};

TEST(MixLevelTest, AHeavyCascadeOverTheMusicNeverClipsAndStaysLoud) {
    const std::string music = SoundPath("MusicBoss");
    if (music.empty()) GTEST_SKIP() << "the generated sounds are not in the build tree";
    MixBus bus(Mixer::kChannels), alone(1);
    bus.PlayMusic(WavStream::Open(music, kRate, nullptr), true, 1);
    alone.PlayMusic(WavStream::Open(music, kRate, nullptr), true, 1);
    // Sixteen of the loudest effects started within four frames, at full volume.
    std::vector<int16_t> out, solo, chunk(2 * kFramesPerStep / 4);
    for (int c = 0; c < Mixer::kChannels; ++c) {
        const Pcm pcm = Generated(kLoudest[c % std::size(kLoudest)]);
        ASSERT_GT(pcm.frames, 0) << kLoudest[c % std::size(kLoudest)];
        bus.Play(c, pcm, false, 1);
        bus.Mix(chunk.data(), kFramesPerStep / 4);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    // Four seconds on: the effects ring out (Thunder is the longest, 3 s).
    chunk.resize(2 * size_t(kRate) * 4);
    bus.Mix(chunk.data(), 4 * kRate);
    out.insert(out.end(), chunk.begin(), chunk.end());
    solo.resize(out.size());
    alone.Mix(solo.data(), int(out.size() / 2));

    EXPECT_EQ(bus.ClippedSamples(), 0);
    EXPECT_LT(Peak(out), 32767) << "nothing reaches full scale";
    EXPECT_GT(Peak(out), 16384) << "the burst still peaks within 6 dB of full scale";
    const size_t burst = size_t(kRate) / 2 * 2;  // the first half second
    EXPECT_GT(Db(Rms(out.data(), burst)), -18.0) << "the limiter does not silence the burst";
    // Once the effects have ended the music is back at its own level: the limiter let go.
    const size_t tail = out.size() - size_t(kRate) / 2 * 2;
    EXPECT_NEAR(Db(Rms(out.data() + tail, out.size() - tail)),
                Db(Rms(solo.data() + tail, out.size() - tail)), 0.5);
}

// The match sound is the sound of play: the music sits under it, so every match is heard.
TEST(MixLevelTest, TheMatchSoundStandsAboveTheMusic) {
    const Pcm match = Generated("JewelCrash");
    if (match.frames == 0) GTEST_SKIP() << "the generated sounds are not in the build tree";
    const double matchDb = Db(LoudestRms(match.samples, match.frames));
    for (const char* track : {"MusicHome", "MusicPlay", "MusicBoss"}) {
        SCOPED_TRACE(track);
        const Pcm music = Generated(track);
        ASSERT_GT(music.frames, 0);
        const double musicDb = Db(Rms(music.samples, size_t(2 * music.frames)));
        EXPECT_LT(musicDb, matchDb - 3) << "music " << musicDb << " dB, match " << matchDb;
    }
}

// Long enough not to wear thin over a level, and seamless where they start over.
TEST(MixLevelTest, EveryMusicTrackIsLongAndLoopsWithoutASeam) {
    for (const char* track : {"MusicHome", "MusicPlay", "MusicBoss"}) {
        SCOPED_TRACE(track);
        const Pcm music = Generated(track);
        if (music.frames == 0) GTEST_SKIP() << "the generated sounds are not in the build tree";
        EXPECT_GE(double(music.frames) / kRate, 90.0);
        // The step from the last frame to the first is no bigger than the track's own.
        int largest = 0;
        for (int64_t i = 2; i < 2 * music.frames; ++i)
            largest = std::max(largest, std::abs(music.samples[i] - music.samples[i - 2]));
        const int seam = std::abs(music.samples[0] - music.samples[2 * music.frames - 2]);
        EXPECT_LE(seam, largest / 4) << "largest step " << largest;
        // Nor does it fade out or fall silent before it: the music plays on into its start.
        const size_t edge = size_t(2 * kRate / 100);  // 10 ms
        const double whole = Rms(music.samples, size_t(2 * music.frames));
        EXPECT_GT(Rms(music.samples + 2 * music.frames - edge, edge), 0.1 * whole);
        EXPECT_GT(Rms(music.samples, edge), 0.1 * whole);
    }
}

// The game itself, played: the sounds of boss levels under autoplay, started by the game's
// own sound and music players, mixed as the device would hear them for 96 s.
class BossMixTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        engine.SetMixer(std::make_unique<OfflineMixer>());
    }
    OfflineMixer& Offline() { return static_cast<OfflineMixer&>(engine.GetMixer()); }
};

TEST_F(BossMixTest, NinetySixSecondsOfBossLevelsNeverClip) {
    if (SoundPath("MusicBoss").empty())
        GTEST_SKIP() << "the generated sounds are not in the build tree";
    AutoPlayer* player = AutoPlayer::Attach();
    std::vector<int16_t> chunk(2 * kFramesPerStep);
    double sum = 0;
    int64_t samples = 0;
    int steps = 0, levels = 0;
    for (int level = 3; steps < 96 * Time::kStepsPerSecond; level += 3, ++levels) {
        Play(level, 1);
        for (int i = 0; i < 150 * Time::kStepsPerSecond && steps < 96 * Time::kStepsPerSecond;
             ++i, ++steps) {
            Step();
            Offline().Render(chunk.data(), kFramesPerStep);
            for (int16_t s : chunk) sum += double(s) * s;
            samples += int64_t(chunk.size());
            if (GameController::action && GameController::action->GameState.HasResult()) break;
        }
    }
    const int played = engine.GetMixer().CountPlayed("JewelCrash");
    std::printf(
        "boss levels: %d, %d steps, %d match sounds, %lld clipped samples, %.1f%% of the time "
        "limited, %.1f dBFS rms\n",
        levels, steps, played, static_cast<long long>(Offline().Bus().ClippedSamples()),
        100.0 * double(Offline().Bus().LimitedFrames()) / double(samples / 2),
        Db(std::sqrt(sum / double(samples)) / 32768));
    EXPECT_GT(player->movesMade, 20);
    EXPECT_EQ(Offline().Bus().ClippedSamples(), 0);
}

}  // namespace
}  // namespace gt::test
