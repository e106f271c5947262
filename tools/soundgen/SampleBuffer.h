#pragma once
// A mono take of float samples at a fixed rate: what every generated sound is drawn
// into, mixed, filtered, normalised and finally turned into 16-bit PCM.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gt::soundgen {

class SampleBuffer {
public:
    SampleBuffer(int sampleRate, double seconds);

    int SampleRate() const { return rate_; }
    size_t Size() const { return samples_.size(); }
    double Seconds() const { return static_cast<double>(samples_.size()) / rate_; }
    double TimeOf(size_t index) const { return static_cast<double>(index) / rate_; }
    size_t IndexOf(double seconds) const;

    float& operator[](size_t i) { return samples_[i]; }
    float operator[](size_t i) const { return samples_[i]; }

    // Adds `other` starting `at` seconds in; whatever runs past the end is dropped.
    void Mix(const SampleBuffer& other, double at, float gain = 1);
    void Scale(float gain);
    float Peak() const;
    // Scales so the loudest sample sits at `peakDb` below full scale. A silent take
    // is left as it is (the caller's check reports it).
    void Normalise(double peakDb);
    // Raised-cosine fades so the sound starts and ends exactly at zero: no clicks.
    void FadeEdges(double inSeconds, double outSeconds);
    // Takes out any offset from zero (brown noise and clipped thumps drift), which would
    // otherwise waste headroom and thump when the sound starts.
    void RemoveDc();
    bool AllFinite() const;
    std::vector<int16_t> ToPcm16() const;

private:
    int rate_;
    std::vector<float> samples_;
};

}  // namespace gt::soundgen
