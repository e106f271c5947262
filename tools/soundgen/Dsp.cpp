/*
 * Synthesises, filters and measures takes of samples. The sine sources add into a buffer the
 * caller owns, the filters rewrite one in place, and NoiseBurst joins both ideas by shaping a
 * private take before mixing it in. Curves are evaluated sample by sample, with time counted from
 * the start of the partial or burst. The loudness measures filter a copy and reduce it to window
 * powers. No state outlives a call except the noise state held by the caller, so equal seeds and
 * arguments give equal samples.
 */
#include "Dsp.h"

#include <algorithm>
#include <vector>

namespace gt::soundgen {

// The state must not be 0: the shifts would leave it at 0 and every sample would be -1. The
// divisor is half of the largest 32-bit value, which spreads the state over -1 to 1.
float Noise(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state / 2147483647.5 - 1.0);
}

double Uniform(uint32_t& state, double lo, double hi) {
    return lo + (hi - lo) * (0.5 + 0.5 * Noise(state));
}

// x climbs from 0 to 1 at peakAt and falls back to 0 at length; the squared sine rounds off both
// ends and the top. With peakAt 0.1 and length 0.7, t = 0.05 and t = 0.4 both give x = 0.5 and so
// a value of 0.5.
double Swell(double t, double peakAt, double length) {
    if (t <= 0 || t >= length) return 0;
    const double x = t < peakAt ? t / peakAt : 1 - (t - peakAt) / (length - peakAt);
    const double s = std::sin(0.5 * std::numbers::pi * x);
    return s * s;
}

namespace {

enum class Band { Low, High, Pass };

// Topology-preserving state-variable filter: stays stable while the cutoff sweeps.
void Filter(SampleBuffer& buffer, const Curve& cutoffHz, double q, Band band) {
    const double rate = buffer.SampleRate();
    const double k = 1.0 / q;
    double ic1 = 0, ic2 = 0;
    for (size_t i = 0; i < buffer.Size(); ++i) {
        // The tangent below runs off to infinity at half the rate, so the cutoff is held under it;
        // the floor keeps g above zero. A curve that asks for less than 10 Hz gets 10 Hz.
        const double fc = std::clamp(cutoffHz(buffer.TimeOf(i)), 10.0, 0.45 * rate);
        const double g = std::tan(std::numbers::pi * fc / rate);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v0 = buffer[i];
        const double v3 = v0 - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        // The two integrator memories move on only after v1 and v2 have been worked out from their
        // old values.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        double out = v2;
        if (band == Band::High) out = v0 - k * v1 - v2;
        // The band output is not scaled by k, so its gain at the cutoff is q: a higher q is louder
        // there as well as narrower.
        if (band == Band::Pass) out = v1;
        buffer[i] = static_cast<float>(out);
    }
}

}  // namespace

void LowPass(SampleBuffer& buffer, const Curve& cutoffHz, double q) {
    Filter(buffer, cutoffHz, q, Band::Low);
}
void HighPass(SampleBuffer& buffer, const Curve& cutoffHz, double q) {
    Filter(buffer, cutoffHz, q, Band::High);
}
void BandPass(SampleBuffer& buffer, const Curve& cutoffHz, double q) {
    Filter(buffer, cutoffHz, q, Band::Pass);
}

SampleBuffer NoiseTake(int sampleRate, double seconds, uint32_t seed) {
    SampleBuffer take(sampleRate, seconds);
    // Zero would lock the generator, so seed 0 gives the same take as seed 1.
    uint32_t state = seed ? seed : 1;
    for (size_t i = 0; i < take.Size(); ++i) take[i] = Noise(state);
    return take;
}

void NoiseBurst(SampleBuffer& buffer, double start, double seconds, uint32_t seed, NoiseShape shape,
                const Curve& cutoffHz, double q, const Curve& amplitude) {
    // The noise gets its own buffer so that the filter cannot touch what is already in the target.
    // The envelope comes after the filter, which keeps a sharp attack from being smeared.
    SampleBuffer n = NoiseTake(buffer.SampleRate(), seconds, seed);
    if (shape == NoiseShape::Low) LowPass(n, cutoffHz, q);
    if (shape == NoiseShape::High) HighPass(n, cutoffHz, q);
    if (shape == NoiseShape::Band) BandPass(n, cutoffHz, q);
    for (size_t i = 0; i < n.Size(); ++i) n[i] *= static_cast<float>(amplitude(n.TimeOf(i)));
    buffer.Mix(n, start);
}

void AddPartial(SampleBuffer& buffer, double start, double seconds, const Curve& hz,
                const Curve& amplitude) {
    const double rate = buffer.SampleRate();
    const size_t first = buffer.IndexOf(start);
    const size_t last = buffer.IndexOf(start + seconds);
    double phase = 0;
    for (size_t i = first; i < last; ++i) {
        const double t = buffer.TimeOf(i) - start;
        const double f = hz(t);
        // Partials above the band would fold back as harsh aliases; they are left out.
        if (f < 0.48 * rate) buffer[i] += static_cast<float>(amplitude(t) * std::sin(phase));
        // Phase is summed step by step instead of computed as frequency times time, so a gliding
        // pitch does not jump. It advances through muted samples too, and the wrap keeps it small
        // enough for sin to stay precise.
        phase += kTau * f / rate;
        if (phase > kTau) phase -= kTau;
    }
}

void AddStruckSine(SampleBuffer& buffer, double start, double hz, double level, double attack,
                   double tau, double off, double release) {
    const double rate = buffer.SampleRate();
    if (hz >= 0.48 * rate || level == 0) return;
    // exp(-9.2) is about 0.0001, the -80 dB point. With the default off of 1e9 this bound is the
    // one that ends the note.
    const double seconds = std::min(off + release, attack + 9.2 * tau);
    const size_t first = buffer.IndexOf(start);
    const size_t last = buffer.IndexOf(start + seconds);
    const double w = kTau * hz / rate;
    const double cw = std::cos(w), sw = std::sin(w);
    // The decay for one sample; multiplied up over tau seconds it gives 1/e.
    const double fall = std::exp(-1.0 / (tau * rate));
    double c = 1, s = 0;  // the phasor: s is the sine
    double env = 1;
    for (size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / rate;
        // env shrinks only in the second branch, so the decay starts from full level when the
        // attack ends. An attack of 0 skips the division altogether.
        double gain = t < attack ? t / attack : (env *= fall);
        if (t >= off) gain *= 0.5 + 0.5 * std::cos(std::numbers::pi * (t - off) / release);
        buffer[i] += static_cast<float>(level * gain * s);
        // The new cosine waits in nc because the sine on the next line still needs the old one.
        const double nc = c * cw - s * sw;
        s = s * cw + c * sw;
        c = nc;
        if (((i - first) & 1023) == 1023) {  // rounding would slowly grow or shrink the phasor
            const double norm = 1.0 / std::sqrt(c * c + s * s);
            c *= norm;
            s *= norm;
        }
    }
}

namespace {

// Mean squares of consecutive 100 ms windows (a quarter window apart) of the weighted take.
std::vector<double> WindowPowers(const SampleBuffer& take) {
    SampleBuffer weighted = take;
    HighPass(weighted, Const(150));
    const size_t window = static_cast<size_t>(take.SampleRate() / 10);
    const size_t hop = window / 4;
    // With running sums, a window's energy is one subtraction, however much the windows overlap.
    std::vector<double> squares(weighted.Size() + 1, 0.0);  // running sum of squares
    for (size_t i = 0; i < weighted.Size(); ++i)
        squares[i + 1] = squares[i] + double(weighted[i]) * weighted[i];
    std::vector<double> powers;
    const size_t n = weighted.Size();
    // The first window is always taken, cut to the take's length if need be. So the result is
    // never empty, which both callers rely on, and an empty take yields a single power of 0.
    for (size_t at = 0; at == 0 || at + window <= n; at += hop) {
        const size_t end = std::min(n, at + window);
        powers.push_back((squares[end] - squares[at]) / double(std::max<size_t>(1, end - at)));
        if (end == n) break;
    }
    return powers;
}

// The floor keeps log10 away from 0 and makes silence read -120 dB.
double ToDb(double power) {
    return 10 * std::log10(std::max(power, 1e-12));
}

}  // namespace

double LoudestDb(const SampleBuffer& take) {
    const auto powers = WindowPowers(take);
    return ToDb(*std::max_element(powers.begin(), powers.end()));
}

// Powers are averaged before the conversion to dB, so loud windows weigh by their energy.
double MeanLoudnessDb(const SampleBuffer& take) {
    const auto powers = WindowPowers(take);
    double sum = 0;
    for (double p : powers) sum += p;
    return ToDb(sum / double(powers.size()));
}

double PeakDb(const SampleBuffer& take) {
    return 20 * std::log10(std::max(1e-9, double(take.Peak())));
}

}  // namespace gt::soundgen
