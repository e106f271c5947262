#pragma once
// The synthesis toolkit the recipes share: deterministic noise, envelopes, pitch and
// filters whose cutoff may move over the length of a sound.
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "SampleBuffer.h"

namespace gt::soundgen {

constexpr double kTau = 2 * std::numbers::pi;

// xorshift32 white noise in [-1, 1]; each sound owns its state, so seeds fix the result.
float Noise(uint32_t& state);
// Uniform in [lo, hi) from the same generator.
double Uniform(uint32_t& state, double lo, double hi);

// Equal temperament: MIDI 69 is A4 at 440 Hz.
inline double MidiHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

inline double Decay(double t, double tau) {
    return t < 0 ? 0 : std::exp(-t / tau);
}
// A straight rise over `attack`, then an exponential fall.
inline double AttackDecay(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Exponential glide from `from` to `to` Hz over `seconds`, then holding `to`.
inline double Glide(double t, double from, double to, double seconds) {
    if (t >= seconds) return to;
    return from * std::pow(to / from, t / seconds);
}
// sin² bump: 0 at 0 and at `length`, 1 at `peakAt`.
double Swell(double t, double peakAt, double length);
inline double SoftClip(double x, double drive) {
    return std::tanh(drive * x) / std::tanh(drive);
}

using Curve = std::function<double(double t)>;  // seconds -> value

// State-variable filters, in place. q 0.707 is flat; higher rings at the cutoff.
void LowPass(SampleBuffer& buffer, const Curve& cutoffHz, double q = 0.707);
void HighPass(SampleBuffer& buffer, const Curve& cutoffHz, double q = 0.707);
void BandPass(SampleBuffer& buffer, const Curve& cutoffHz, double q = 1.0);

// A take of `seconds` filled with noise, for the filters to shape.
SampleBuffer NoiseTake(int sampleRate, double seconds, uint32_t seed);

inline Curve Const(double v) {
    return [v](double) { return v; };
}

// Noise through a filter and an envelope, mixed into `buffer` at `start`.
enum class NoiseShape { Low, High, Band };
void NoiseBurst(SampleBuffer& buffer, double start, double seconds, uint32_t seed, NoiseShape shape,
                const Curve& cutoffHz, double q, const Curve& amplitude);

// Adds a sine partial: amplitude envelope and frequency as curves over the take's time.
void AddPartial(SampleBuffer& buffer, double start, double seconds, const Curve& hz,
                const Curve& amplitude);

// A struck sine of fixed pitch at `start`: a straight attack, an exponential decay and,
// from `off` seconds on, a raised-cosine release of `release` seconds. It stops once the
// decay is inaudible (-80 dB). Recurrences instead of per-sample exp and sin keep the
// hundreds of notes of the music fast even in a debug build.
void AddStruckSine(SampleBuffer& buffer, double start, double hz, double level, double attack,
                   double tau, double off = 1e9, double release = 0);

// How loud a take is heard, in dB of full scale: the RMS of 100 ms windows after a
// high-pass at 150 Hz (the ear hears little of a sound's deep body, so a boom must not
// count as loud as its energy). The loudest window for an effect, which is heard as a
// moment; the power mean over the whole take for music, which is heard as a bed.
double LoudestDb(const SampleBuffer& take);
double MeanLoudnessDb(const SampleBuffer& take);
double PeakDb(const SampleBuffer& take);

}  // namespace gt::soundgen
