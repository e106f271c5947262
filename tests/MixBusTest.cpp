// The own mixing without a device: sounds summed into a buffer with their volumes, muted
// ones silent, one-shots ending, music streamed from its file, looping, and the output
// limited instead of clipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Limiter.h"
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

// Quiet blocks skip the gain computer; what leaves must be exactly what the full path
// gives, frame for frame, whatever the block sizes, around the knee and across the release.
TEST(LimiterTest, TheQuietShortcutGivesExactlyTheFullPath) {
    struct Case {
        const char* name;
        std::vector<int32_t> (*signal)();
        bool reachesKnee;   // somewhere: then not all of it passes the shortcut
        double quietShare;  // of its frames, at least this many pass the shortcut
    };
    static const auto music = [] {  // two tones and a little noise, peaks about -8 dBFS
        std::vector<int32_t> s;
        uint32_t seed = 12345;
        for (int i = 0; i < 3 * kRate; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const double t = static_cast<double>(i) / kRate;
            const double v = 9000 * std::sin(2 * 3.14159265 * 220 * t) +
                             4000 * std::sin(2 * 3.14159265 * 331 * t) +
                             static_cast<double>(seed >> 22) - 512;
            s.push_back(static_cast<int32_t>(v));
            s.push_back(static_cast<int32_t>(-0.8 * v));
        }
        return s;
    };
    const Case cases[] = {
        {"quiet music", +[] { return music(); }, false, 0.99},
        {"bursts over the music",
         +[] {
             std::vector<int32_t> s = music();
             // The gain is back at rest about 1.7 s after the last of them.
             for (size_t at : {size_t(4000), size_t(9000), size_t(10000)}) {
                 for (size_t i = 0; i < 3000; ++i) s[2 * at + i] *= 5;  // about +6 dBFS
             }
             s[2 * 15000] = INT32_MIN;  // the most negative sum there is
             s[2 * 15001 + 1] = INT32_MAX;
             return s;
         },
         true, 0.25},
        {"levels a step apart through the knee's edge",
         +[] {
             std::vector<int32_t> s;
             for (int level = 20600; level <= 20760; ++level) {
                 for (int i = 0; i < 300; ++i) s.push_back(i % 2 ? level : -level), s.push_back(0);
             }
             return s;
         },
         true, 0.1},
    };
    const int blocks[] = {1024, 37, 1, 64, 63, 2000, 1024, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int32_t> in = c.signal();
        Limiter shortcut(kRate), full(kRate);
        std::vector<int16_t> a(in.size()), b(in.size());
        int64_t passed = 0;
        size_t at = 0;
        for (size_t k = 0; at < in.size() / 2; ++k) {
            const int n =
                std::min<int>(blocks[k % std::size(blocks)], static_cast<int>(in.size() / 2 - at));
            shortcut.Process(in.data() + 2 * at, a.data() + 2 * at, n);
            full.ProcessEveryFrame(in.data() + 2 * at, b.data() + 2 * at, n);
            passed += shortcut.PassedFrames();
            ASSERT_EQ(shortcut.Gain(), full.Gain()) << "block at frame " << at;
            ASSERT_EQ(shortcut.Idle(), full.Idle());
            at += static_cast<size_t>(n);
        }
        for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "sample " << i;
        EXPECT_EQ(shortcut.LimitedFrames(), full.LimitedFrames());
        const auto frames = static_cast<double>(in.size() / 2);
        EXPECT_GE(static_cast<double>(passed), c.quietShare * frames) << "the shortcut ran";
        if (c.reachesKnee) EXPECT_LT(static_cast<double>(passed), frames);
    }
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

// The stream takes the file a large chunk at a time (not one read a callback) and hands
// out every frame in order across chunk edges and the loop point, mono on both sides.
TEST(MixBusTest, MusicIsReadFromItsFileInLargeChunks) {
    const auto dir = std::filesystem::temp_directory_path() / "gleamtide-chunks";
    std::filesystem::create_directories(dir);
    constexpr int kFrames = 40000;  // 2.4 stereo chunks, 1.2 mono ones
    auto sample = [](int frame, int side) {
        return static_cast<int16_t>(side == 0 ? frame % 30011 : -(frame % 29989));
    };
    for (int channels : {2, 1}) {
        SCOPED_TRACE(channels);
        std::vector<int16_t> data;
        for (int f = 0; f < kFrames; ++f) {
            for (int c = 0; c < channels; ++c) data.push_back(sample(f, c));
        }
        const auto path = (dir / ("music" + std::to_string(channels) + ".wav")).string();
        const auto bytes = WavFile::Encode(data, kRate, channels);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        auto stream = WavStream::Open(path, kRate, nullptr);
        ASSERT_NE(stream, nullptr);
        std::vector<int16_t> out(2 * 1024);
        int callbacks = 0;
        for (int at = 0; at < 2 * kFrames + 500; at += 1024, ++callbacks) {
            ASSERT_EQ(stream->Read(out.data(), 1024, true), 1024);
            for (int i = 0; i < 1024; ++i) {
                const int frame = (at + i) % kFrames;
                ASSERT_EQ(out[2 * i], sample(frame, 0)) << "frame " << at + i;
                ASSERT_EQ(out[2 * i + 1], sample(frame, channels == 2 ? 1 : 0));
            }
        }
        const int64_t perPass =
            (int64_t{kFrames} * 2 * channels + WavStream::kChunkBytes - 1) / WavStream::kChunkBytes;
        EXPECT_LE(stream->FileReads(), 3 * perPass) << "over " << callbacks << " callbacks";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gt::test
