// The own mixing without a device: sounds summed into a buffer with their volumes, muted
// ones silent, one-shots ending and music streamed from its file, looping.
#include <gtest/gtest.h>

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

std::vector<int16_t> MixFrames(MixBus& bus, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(2 * frames), 12345);
    bus.Mix(out.data(), frames);
    return out;
}

TEST(MixBusTest, ClipsAddUpWithTheirVolumesAndClipAtFullScale) {
    MixBus bus(4);
    bus.Play(0, DecodeWav(Flat(100, 1000, -2000), kRate), false, 1);
    bus.Play(1, DecodeWav(Flat(100, 3000, 500), kRate), false, 0.5f);
    std::vector<int16_t> out = MixFrames(bus, 10);
    EXPECT_EQ(out[0], 1000 + 1500);
    EXPECT_EQ(out[1], -2000 + 250);
    bus.Play(2, DecodeWav(Flat(100, 31000, -32000), kRate), false, 1);
    out = MixFrames(bus, 10);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
}

TEST(MixBusTest, MutedPausedAndEndedSoundsAreSilent) {
    MixBus bus(2);
    bus.Play(0, DecodeWav(Flat(50, 4000, 4000), kRate), false, 1);
    bus.SetVolume(0, 0);
    EXPECT_EQ(MixFrames(bus, 8), std::vector<int16_t>(16, 0));
    bus.SetVolume(0, 1);
    bus.SetPaused(0, true);
    EXPECT_EQ(MixFrames(bus, 8), std::vector<int16_t>(16, 0));
    EXPECT_TRUE(bus.Playing(0)) << "a paused sound keeps its place";
    bus.SetPaused(0, false);
    // Muted frames pass, paused ones wait: 42 of the 50 are left.
    std::vector<int16_t> out = MixFrames(bus, 50);
    EXPECT_EQ(out[2 * 41], 4000) << "the last of its 50 frames";
    EXPECT_EQ(out[2 * 42], 0) << "then it has ended";
    EXPECT_FALSE(bus.Playing(0));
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
    const std::vector<int16_t> out = MixFrames(bus, 7000);  // past its end twice
    for (int frame : {0, 2999, 3000, 5999, 6000, 6999}) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(out[static_cast<size_t>(2 * frame)], frame % 3000);
        EXPECT_EQ(out[static_cast<size_t>(2 * frame + 1)], -(frame % 3000));
    }
    EXPECT_TRUE(bus.MusicPlaying());
    // Once through: it ends, and silence follows.
    bus.PlayMusic(WavStream::Open(path, kRate, nullptr), false, 0.5f);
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
