/*
 * Holds one channel of float samples at a fixed rate and shapes it in place: mixing, gain, edge
 * fades, DC removal. Times in seconds become indices through one clamped lookup, so these edits
 * keep the length fixed. Levels may pass full scale while layers add up; only the PCM conversion
 * clips.
 */
#include "SampleBuffer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace gt::soundgen {

SampleBuffer::SampleBuffer(int sampleRate, double seconds)
    : rate_(sampleRate), samples_(static_cast<size_t>(std::lround(seconds * sampleRate)), 0.f) {}

size_t SampleBuffer::IndexOf(double seconds) const {
    if (seconds <= 0) return 0;
    return std::min(samples_.size(), static_cast<size_t>(std::lround(seconds * rate_)));
}

void SampleBuffer::Mix(const SampleBuffer& other, double at, float gain) {
    assert(other.rate_ == rate_ && "mix takes of the same sample rate");
    const size_t start = IndexOf(at);
    // What would run past the end is dropped. The subtraction can't wrap, since IndexOf returns at
    // most the size.
    const size_t n = std::min(other.Size(), samples_.size() - start);
    for (size_t i = 0; i < n; ++i) samples_[start + i] += gain * other.samples_[i];
}

void SampleBuffer::Scale(float gain) {
    for (float& s : samples_) s *= gain;
}

float SampleBuffer::Peak() const {
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

void SampleBuffer::Normalise(double peakDb) {
    const float peak = Peak();
    // Silence stays as it is, which also avoids dividing by zero.
    if (peak <= 0) return;
    // A peakDb of -6 scales the loudest sample to about 0.501.
    Scale(static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak));
}

void SampleBuffer::FadeEdges(double inSeconds, double outSeconds) {
    // Each fade is capped at the whole buffer; where the two overlap, their gains multiply.
    const size_t n = samples_.size();
    const size_t in = std::min(n, IndexOf(inSeconds));
    const size_t out = std::min(n, IndexOf(outSeconds));
    // The fades reach exactly 0 at the first and last sample.
    for (size_t i = 0; i < in; ++i) {
        samples_[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
    }
    for (size_t i = 0; i < out; ++i) {
        const size_t k = n - 1 - i;
        samples_[k] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / out));
    }
}

void SampleBuffer::RemoveDc() {
    // One-pole blocker at about 15 Hz: below anything the game's sounds are made of.
    const double r = 1.0 - 2 * std::numbers::pi * 15.0 / rate_;
    // Starting from zero, the first sample passes unchanged; a constant input then decays by r per
    // sample.
    double previousIn = 0, previousOut = 0;
    for (float& s : samples_) {
        const double out = s - previousIn + r * previousOut;
        previousIn = s;
        previousOut = out;
        s = static_cast<float>(out);
    }
}

bool SampleBuffer::AllFinite() const {
    return std::all_of(samples_.begin(), samples_.end(), [](float s) { return std::isfinite(s); });
}

std::vector<int16_t> SampleBuffer::ToPcm16() const {
    std::vector<int16_t> pcm(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        const float s = std::clamp(samples_[i], -1.f, 1.f);
        // Full scale maps to 32767 both ways, so -32768 is not produced.
        pcm[i] = static_cast<int16_t>(std::lround(s * 32767.f));
    }
    return pcm;
}

}  // namespace gt::soundgen
