// The own mixing without a device: sounds summed into a buffer with their volumes, muted
// ones silent, one-shots ending, music streamed from its file, looping, and the output
// limited instead of clipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/audio/MixBus.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/WavFile.h"

namespace gt::test {
namespace {

constexpr int kRate = Mixer::kSampleRate;

// A stereo clip of `frames` frames whose left sample is `left` and right `right` throughout.
std::shared_ptr<const std::vector<uint8_t>> Flat(int frames, int16_t left, int16_t right,
                                                 int rate = kRate) {
    std::vector<int16_t> s;
    for (int i = 0; i < frames; ++i) s.push_back(left), s.push_back(right);
    return std::make_shared<const std::vector<uint8_t>>(WavFile::Encode(s, rate, 2));
}

// The next `frames` frames as heard: what the bus mixed MixBus::kLatency frames earlier.
// The first call after a Play starts the sound at the output's frame 0.
std::vector<int16_t> MixFrames(MixBus& bus, int frames, bool first = false) {
    if (first) {
        std::vector<int16_t> lead(2 * MixBus::kLatency);
        bus.Mix(lead.data(), MixBus::kLatency);
    }
    std::vector<int16_t> out(static_cast<size_t>(2 * frames), 12345);
    bus.Mix(out.data(), frames);
    return out;
}

TEST(MixBusTest, ClipsAddUpWithTheirVolumesExactlyBelowTheLimitersKnee) {
    MixBus bus(4);
    bus.Play(0, DecodeWav(Flat(100, 1000, -2000), kRate), false, 1);
    bus.Play(1, DecodeWav(Flat(100, 3000, 500), kRate), false, 0.5f);
    std::vector<int16_t> out(2 * MixBus::kLatency, 12345);
    bus.Mix(out.data(), MixBus::kLatency);
    EXPECT_EQ(out, std::vector<int16_t>(2 * MixBus::kLatency, 0)) << "the look-ahead leads in";
    out = MixFrames(bus, 10);
    EXPECT_EQ(out[0], 1000 + 1500);
    EXPECT_EQ(out[1], -2000 + 250);
    EXPECT_EQ(out[19], -2000 + 250);
}

// Sums far past full scale come out below it, smoothly and at once, and the gain comes
// back once they stop; nothing under the knee is touched.
TEST(MixBusTest, LoudSumsAreTurnedDownNotClipped) {
    MixBus bus(4);
    bus.Play(0, DecodeWav(Flat(4410, 2000, -2000), kRate), false, 1);
    std::vector<int16_t> out = MixFrames(bus, 441, true);
    EXPECT_EQ(out[2 * 440], 2000);
    // Three sounds near full scale on top: an overshoot of about 12 dB.
    for (int c = 1; c < 4; ++c) bus.Play(c, DecodeWav(Flat(4410, 31000, -32000), kRate), false, 1);
    out = MixFrames(bus, 4410 - 441);
    const int ceiling = static_cast<int>(32768 * std::pow(10.0, Limiter::kCeilingDb / 20)) + 1;
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LE(peak, ceiling);
    EXPECT_GT(peak, ceiling - 200) << "turned down to the ceiling, not below it";
    EXPECT_EQ(bus.ClippedSamples(), 0);
    // The gain falls over the look-ahead, before the loud frames arrive: the quiet frames
    // just before them glide down instead of jumping.
    const int onset = MixBus::kLatency;  // the loud sounds started with this mix
    EXPECT_GT(out[0], 1950);
    for (int i = 1; i < onset; ++i) {
        EXPECT_LE(out[2 * i], out[2 * i - 2]);
        EXPECT_LT(out[2 * i - 2] - out[2 * i], 2000 / 32) << "frame " << i;
    }
    EXPECT_LT(out[2 * onset - 2], 2000 * Limiter::TargetGain(98000 / 32768.0) * 1.05);
    // Once the loud sounds have ended the quiet one comes back to unity within the release.
    bus.Play(0, DecodeWav(Flat(2 * kRate, 2000, -2000), kRate), false, 1);
    out = MixFrames(bus, 2 * kRate);
    const int end = 4914 - 4410;  // where the loud ones ended, in this mix
    EXPECT_LT(out[2 * (end + 1000)], 1500) << "still on its way back";
    EXPECT_EQ(out[2 * (2 * kRate - 100)], 2000) << "then back at unity";
    // The curve itself: nothing above the ceiling at any level, unity under the knee.
    for (double level : {0.7, 0.9, 1.5, 4.0, 16.0}) {
        EXPECT_LE(level * Limiter::TargetGain(level),
                  std::pow(10.0, Limiter::kCeilingDb / 20) + 1e-9);
    }
    EXPECT_EQ(Limiter::TargetGain(0.5), 1.0);
}

TEST(MixBusTest, MutedPausedAndEndedSoundsAreSilent) {
    MixBus bus(2);
    std::vector<int16_t> heard;
    auto mix = [&](int frames) {
        std::vector<int16_t> out(static_cast<size_t>(2 * frames), 12345);
        bus.Mix(out.data(), frames);
        heard.insert(heard.end(), out.begin(), out.end());
    };
    bus.Play(0, DecodeWav(Flat(50, 4000, 4000), kRate), false, 1);
    bus.SetVolume(0, 0);
    mix(8);
    bus.SetVolume(0, 1);
    bus.SetPaused(0, true);
    mix(8);
    EXPECT_TRUE(bus.Playing(0)) << "a paused sound keeps its place";
    bus.SetPaused(0, false);
    mix(50 + MixBus::kLatency);
    EXPECT_FALSE(bus.Playing(0));
    // Heard kLatency frames after they were mixed: muted frames pass, paused ones wait, so
    // 42 of the 50 are heard, from frame 16 on.
    const auto at = [&](int frame) {
        return heard[static_cast<size_t>(2 * (frame + MixBus::kLatency))];
    };
    for (int frame = 0; frame < 16; ++frame) EXPECT_EQ(at(frame), 0) << "frame " << frame;
    EXPECT_EQ(at(16), 4000) << "unpaused where it was";
    EXPECT_EQ(at(57), 4000) << "the last of its 50 frames";
    EXPECT_EQ(at(58), 0) << "then it has ended";
}

TEST(MixBusTest, OtherFormatsAreConvertedOnceToStereoAtTheOutputRate) {
    std::vector<int16_t> mono(2205, 0);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<int16_t>(i);
    auto file = std::make_shared<const std::vector<uint8_t>>(WavFile::Encode(mono, 22050, 1));
    const Pcm pcm = DecodeWav(file, kRate);
    ASSERT_EQ(pcm.frames, 4410);
    EXPECT_EQ(pcm.samples[2 * 100], 50) << "halfway frames fall on the source";
    EXPECT_EQ(pcm.samples[2 * 101], 51) << "between them: the mean, rounded";
    EXPECT_EQ(pcm.samples[2 * 101 + 1], 51) << "mono plays on both sides";
    const auto stereo = Flat(10, 1, 2);
    EXPECT_EQ(DecodeWav(stereo, kRate).keep.get(), stereo.get())
        << "a clip in the output format plays from its own bytes";
    EXPECT_EQ(DecodeWav(std::make_shared<const std::vector<uint8_t>>(64, 'x'), kRate).frames, 0);
}

TEST(MixBusTest, MusicStreamsFromItsFileAndLoops) {
    const auto dir = std::filesystem::temp_directory_path() / "gleamtide-mixbus";
    std::filesystem::create_directories(dir);
    std::vector<int16_t> ramp;
    for (int i = 0; i < 3000; ++i) ramp.push_back(static_cast<int16_t>(i)), ramp.push_back(-i);
    const auto path = (dir / "ramp.wav").string();
    {
        const auto bytes = WavFile::Encode(ramp, kRate, 2);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    MixBus bus(1);
    bus.PlayMusic(WavStream::Open(path, kRate, nullptr), true, 1);
    ASSERT_TRUE(bus.MusicPlaying());
    const std::vector<int16_t> out = MixFrames(bus, 7000, true);  // past its end twice
    for (int frame : {0, 2999, 3000, 5999, 6000, 6999}) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(out[static_cast<size_t>(2 * frame)], frame % 3000);
        EXPECT_EQ(out[static_cast<size_t>(2 * frame + 1)], -(frame % 3000));
    }
    EXPECT_TRUE(bus.MusicPlaying());
    // Once through: it ends, and silence follows.
    bus.PlayMusic(WavStream::Open(path, kRate, nullptr), false, 0.5f);
    MixFrames(bus, MixBus::kLatency);  // what was left of the loop
    const std::vector<int16_t> once = MixFrames(bus, 3500);
    EXPECT_EQ(once[2 * 2000], 1000);
    EXPECT_EQ(once[2 * 3200], 0);
    EXPECT_FALSE(bus.MusicPlaying());
    // A file in another format is refused with the reason, not played wrongly.
    const auto slow = (dir / "slow.wav").string();
    {
        const auto bytes = WavFile::Encode(ramp, 22050, 2);
        std::ofstream(slow, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::string why;
    EXPECT_EQ(WavStream::Open(slow, kRate, &why), nullptr);
    EXPECT_FALSE(why.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gt::test
