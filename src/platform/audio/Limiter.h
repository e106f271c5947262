#pragma once
// The mix's output stage: a stereo-linked look-ahead peak limiter with a soft knee. Below
// the knee a sample passes unchanged (only delayed); above it the gain comes down, over
// the look-ahead, just far enough that no output sample exceeds the ceiling, and goes back
// up slowly, so a loud burst is turned down instead of clipped and the music under it
// does not flutter. Cheap enough for the audio callback: a few multiplies a frame, and a
// logarithm only for frames above the knee.
#include <array>
#include <cstdint>

namespace gt {

class Limiter {
public:
    // Frames of look-ahead: the gain reaches its target over this many frames (1.5 ms).
    static constexpr int kLookAhead = 64;
    // How much later a sample leaves than it came in.
    static constexpr int kLatency = kLookAhead - 1;
    // Nothing leaves louder than the ceiling (-1 dBFS). The knee is centred on it and 6 dB
    // wide: levels up to -4 dBFS pass untouched, and from +2 dBFS on all leave at -1 dBFS.
    static constexpr double kCeilingDb = -1.0;
    static constexpr double kKneeDb = 6.0;
    static constexpr double kReleaseSeconds = 0.15;

    explicit Limiter(int sampleRate);

    // `frames` interleaved stereo frames of the summed mix (any size) to 16-bit output.
    void Process(const int32_t* in, int16_t* out, int frames);
    // The same without the shortcut for quiet blocks: every frame through the gain
    // computer. Process must give exactly this; tests compare the two.
    void ProcessEveryFrame(const int32_t* in, int16_t* out, int frames);
    // Nothing is left in the delay and the gain is back at 1: silence in, silence out.
    bool Idle() const { return tail_ == 0 && gain_ == 1.0; }
    // The gain applied to the frame last written (1 when not limiting).
    double Gain() const { return lastGain_; }
    // Frames the last Process passed straight through (delayed, unchanged) because the
    // gain was at rest and nothing in them came near the knee; for tests.
    int64_t PassedFrames() const { return passed_; }
    // Frames so far that left turned down by more than 0.1 dB.
    int64_t LimitedFrames() const { return limited_; }
    // The gain a frame of peak `level` (1 = full scale) needs to leave at the curve's level.
    static double TargetGain(double level);

private:
    // The gain is 1 and every frame in the look-ahead needed 1: a quiet block would
    // leave every stage as it is.
    bool AtRest() const;
    // Every sample of the block is at or below the knee (as the full path reads it).
    bool Quiet(const int32_t* in, int frames) const;
    void PassThrough(const int32_t* in, int16_t* out, int frames);

    std::array<double, kLookAhead> target_;  // the needed gain of the last frames
    std::array<double, kLookAhead> smooth_;  // the released gain of the last frames
    std::array<float, 2 * kLookAhead> delay_;
    int at_ = 0;
    int sinceLimited_ = kLookAhead;  // frames since one needed less than unity gain
    double hold_ = 1.0;
    double gain_ = 1.0;  // released gain
    double sum_ = kLookAhead;
    double release_;
    double lastGain_ = 1.0;
    int tail_ = 0;
    int64_t limited_ = 0;  // frames until a sound that came in has left the delay
    int64_t passed_ = 0;
};

}  // namespace gt
