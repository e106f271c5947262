// The effects: each is a few partials, noise bursts and filter sweeps. Levels inside a
// recipe only balance its layers; main sets each sound's level in the mix.
#include <cmath>
#include <functional>

#include "Dsp.h"
#include "Recipe.h"
#include "platform/audio/Mixer.h"

namespace gt::soundgen {
namespace {

constexpr int kRate = Mixer::kSampleRate;  // the device's rate: nothing resampled in play

// Glockenspiel-like strike: a struck bar's partials are inharmonic (about 1, 2.76, 5.4,
// 8.9 times the fundamental), and the high ones die first.
void Bell(SampleBuffer& b, double start, double hz, double gain, double tau) {
    // The three tables are read by the same index: ratio to the fundamental, level and share of
    // tau. With tau 0.35 the partials decay over 0.35, 0.175, 0.098 and about 0.053 seconds.
    // AddStruckSine leaves out partials too high for the sample rate, so very high notes have
    // fewer of them.
    static constexpr double kRatio[] = {1.0, 2.76, 5.40, 8.93};
    static constexpr double kLevel[] = {1.0, 0.45, 0.22, 0.1};
    static constexpr double kLife[] = {1.0, 0.5, 0.28, 0.15};
    for (int p = 0; p < 4; ++p) {
        AddStruckSine(b, start, hz * kRatio[p], gain * kLevel[p], 0.0015, tau * kLife[p]);
    }
}

SampleBuffer JewelCrash() {
    SampleBuffer b(kRate, 0.45);
    // The pop: a sine that drops an octave in a few milliseconds.
    AddPartial(
        b, 0, 0.2, [](double t) { return Glide(t, 1500, 750, 0.025); },
        [](double t) { return 0.8 * AttackDecay(t, 0.001, 0.018); });
    // The glass: a high, quickly fading struck partial set.
    Bell(b, 0.004, 2093, 0.5, 0.09);
    // A second bell a fifth higher (3136 is about 1.5 times 2093), 8 ms later and at half the
    // gain, so the glass splinters instead of ringing as one note.
    Bell(b, 0.012, 3136, 0.25, 0.06);
    // The 4 ms decay has fallen to about 0.000004 when the burst ends at 50 ms, so the cut makes
    // no click of its own.
    NoiseBurst(b, 0, 0.05, 11, NoiseShape::High, Const(3500), 0.707,
               [](double t) { return 0.35 * Decay(t, 0.004); });
    return b;
}

SampleBuffer Fire() {
    SampleBuffer b(kRate, 0.8);
    NoiseBurst(
        b, 0, 0.8, 21, NoiseShape::Band,
        [](double t) {
            // The two glides meet at 4200 Hz, so the sweep turns round without a jump. The second
            // is given t - 0.35 because Glide counts from its own start, and it arrives at 1200 Hz
            // just as the sound ends at 0.8 seconds.
            return t < 0.35 ? Glide(t, 350, 4200, 0.35) : Glide(t - 0.35, 4200, 1200, 0.45);
        },
        1.3, [](double t) { return Swell(t, 0.16, 0.8); });
    NoiseBurst(b, 0, 0.8, 22, NoiseShape::Low, Const(220), 0.707,
               [](double t) { return 1.2 * Swell(t, 0.1, 0.7); });
    // Crackle: sparse sparks riding on the whoosh.
    SampleBuffer sparks(kRate, 0.8);
    uint32_t seed = 23;
    // Each sample draws once to decide on a spark, and only a spark draws again for its sign.
    // Changing the threshold therefore shifts every later spark too. At 44100 samples a second,
    // 0.0009 would come to some 32 sparks in 0.8 seconds.
    for (size_t i = 0; i < sparks.Size(); ++i) {
        if (Uniform(seed, 0, 1) < 0.0009) sparks[i] = Noise(seed) > 0 ? 1.f : -1.f;
    }
    // Turns the lone full-scale samples into short bright ticks. The swell is applied afterwards,
    // so it fades the filtered ticks, tails included.
    HighPass(sparks, Const(2500));
    for (size_t i = 0; i < sparks.Size(); ++i) {
        sparks[i] *= static_cast<float>(0.6 * Swell(sparks.TimeOf(i), 0.2, 0.75));
    }
    b.Mix(sparks, 0);
    return b;
}

SampleBuffer Gun() {
    SampleBuffer b(kRate, 0.32);
    // A soft square (odd harmonics) diving in pitch, with a little wobble for bite.
    for (int h = 1; h <= 7; h += 2) {
        AddPartial(
            b, 0, 0.32,
            [h](double t) {
                // h multiplies the glide and the wobble together, which keeps the harmonics locked
                // at 1, 3, 5 and 7 times one moving pitch. Their levels fall as 1/h, the series of
                // a square wave.
                return h * Glide(t, 1900, 140, 0.26) * (1 + 0.03 * std::sin(kTau * 38 * t));
            },
            [h](double t) { return AttackDecay(t, 0.002, 0.075) / h; });
    }
    // Filters all that is in the buffer so far. The noise click is added after it and so stays
    // bright.
    LowPass(b, [](double t) { return Glide(t, 7000, 1400, 0.25); });
    NoiseBurst(b, 0, 0.03, 31, NoiseShape::High, Const(5000), 0.707,
               [](double t) { return 0.3 * Decay(t, 0.004); });
    return b;
}

SampleBuffer Boom() {
    SampleBuffer b(kRate, 1.3);
    AddPartial(
        b, 0, 1.3, [](double t) { return Glide(t, 115, 36, 0.32); },
        [](double t) { return AttackDecay(t, 0.003, 0.36); });
    NoiseBurst(
        b, 0, 1.3, 41, NoiseShape::Low, [](double t) { return Glide(t, 3200, 160, 0.55); }, 0.8,
        [](double t) { return 0.8 * AttackDecay(t, 0.002, 0.25); });
    NoiseBurst(b, 0, 0.08, 42, NoiseShape::High, Const(1200), 0.707,
               [](double t) { return 0.6 * Decay(t, 0.01); });
    // Comes last because the saturation has to act on the sum of the layers. It lifts quiet parts
    // and bounds loud ones: 0.5 becomes about 0.72, 1 stays 1, and no input can pass about 1.08.
    for (size_t i = 0; i < b.Size(); ++i) b[i] = static_cast<float>(SoftClip(b[i], 1.6));
    return b;
}

SampleBuffer IceCrash() {
    SampleBuffer b(kRate, 0.7);
    uint32_t seed = 51;
    // Shards: many tiny high rings, most of them right at the break.
    for (int i = 0; i < 28; ++i) {
        // The draws share one seed and stand in separate statements, so their order is fixed.
        // Adding or moving one changes every shard after it.
        const double u = Uniform(seed, 0, 1);
        // Squaring u crowds the shards toward the start: the half with u below 0.5 fall within the
        // first 0.045 of 0.18 seconds.
        const double at = 0.18 * u * u;
        const double hz = Uniform(seed, 2400, 7200);
        const double tau = Uniform(seed, 0.015, 0.07);
        const double level = Uniform(seed, 0.25, 0.7);
        AddStruckSine(b, at, hz, level, 0.0008, tau);
    }
    NoiseBurst(b, 0, 0.5, 52, NoiseShape::High, Const(4000), 0.707,
               [](double t) { return 0.7 * AttackDecay(t, 0.001, 0.06); });
    NoiseBurst(b, 0, 0.2, 53, NoiseShape::Band, Const(1600), 1.5,
               [](double t) { return 0.8 * Decay(t, 0.025); });
    return b;
}

// One metal strike: frequency modulation at an irrational ratio gives the clangy spectrum.
void Clank(SampleBuffer& b, double start, double hz, double gain) {
    const double rate = b.SampleRate();
    const size_t first = b.IndexOf(start);
    double carrier = 0, modulator = 0;
    // Runs to the end of the buffer and has no length of its own; the 0.16 second decay is what
    // ends the strike.
    for (size_t i = first; i < b.Size(); ++i) {
        const double t = b.TimeOf(i) - start;
        // The modulation index starts at 4.3 and settles at 0.8, so the strike opens harsh and
        // soon turns into a purer ring.
        const double index = 0.8 + 3.5 * Decay(t, 0.05);
        const double s = std::sin(carrier + index * std::sin(modulator));
        b[i] += static_cast<float>(gain * AttackDecay(t, 0.001, 0.16) * s);
        // Both phases are summed per sample and start at 0 for each strike, so the sine begins at
        // zero and the onset has no step.
        carrier += kTau * hz / rate;
        modulator += kTau * hz * 1.414 / rate;
    }
}

SampleBuffer LockCrash() {
    SampleBuffer b(kRate, 0.8);
    Clank(b, 0, 520, 0.7);
    Clank(b, 0.065, 470, 0.35);  // the shackle rattling back
    // These two ring steadily over the clanks. They lie about 2.65 and 4.26 times above the 520 Hz
    // strike, off its harmonics, so they are heard as metal and not as a chord.
    AddPartial(b, 0, 0.8, Const(1380), [](double t) { return 0.25 * AttackDecay(t, 0.001, 0.22); });
    AddPartial(b, 0, 0.8, Const(2215), [](double t) { return 0.15 * AttackDecay(t, 0.001, 0.14); });
    NoiseBurst(b, 0, 0.05, 61, NoiseShape::Band, Const(2600), 1.2,
               [](double t) { return 0.8 * Decay(t, 0.005); });
    // Applied after every layer, the latch noise included, so the whole lock is dulled alike.
    LowPass(b, Const(7000));
    return b;
}

SampleBuffer Click() {
    SampleBuffer b(kRate, 0.08);
    // With a decay of 12 ms the envelope is near 0.0014 at the 80 ms end, low enough to stop there
    // without a release.
    AddPartial(
        b, 0, 0.08, [](double t) { return Glide(t, 1500, 1150, 0.02); },
        [](double t) { return AttackDecay(t, 0.0008, 0.012); });
    NoiseBurst(b, 0, 0.02, 71, NoiseShape::High, Const(2000), 0.707,
               [](double t) { return 0.25 * Decay(t, 0.002); });
    return b;
}

SampleBuffer Swap() {
    SampleBuffer b(kRate, 0.28);
    // The band sweeps upward while the swell rises and falls, which gives the sense of something
    // passing. The swell is back at 0 exactly where the buffer ends.
    NoiseBurst(
        b, 0, 0.28, 81, NoiseShape::Band, [](double t) { return Glide(t, 700, 2600, 0.26); }, 2.0,
        [](double t) { return Swell(t, 0.11, 0.28); });
    // At 0.08 this sine only hints at a rising pitch under the noise.
    AddPartial(
        b, 0, 0.28, [](double t) { return Glide(t, 500, 900, 0.25); },
        [](double t) { return 0.08 * Swell(t, 0.1, 0.28); });
    return b;
}

SampleBuffer MoveBack() {
    SampleBuffer b(kRate, 0.42);
    // Two soft descending boops, with a touch of second harmonic for a woody body.
    struct Boop {
        double at, from, to;
    };
    // The second boop starts at 0.11 and lasts 0.3 seconds, ending at 0.41 within the 0.42 of the
    // buffer; a later start needs a longer buffer.
    for (Boop p : {Boop{0, 392, 330}, Boop{0.11, 294, 247}}) {
        for (int h = 1; h <= 2; ++h) {
            const double level = h == 1 ? 0.8 : 0.15;
            AddPartial(
                b, p.at, 0.3, [p, h](double t) { return h * Glide(t, p.from, p.to, 0.08); },
                [level](double t) { return level * AttackDecay(t, 0.004, 0.06); });
        }
    }
    LowPass(b, Const(2200));
    return b;
}

SampleBuffer Win() {
    SampleBuffer b(kRate, 2.4);
    static constexpr int kArpeggio[] = {72, 76, 79, 84, 88, 91, 96};  // C major, C5 to C7
    double at = 0;
    for (int note : kArpeggio) {
        Bell(b, at, MidiHz(note), 0.5, 0.35);
        // The seven notes start from 0 to 0.51 seconds. The chord at 0.68 falls two steps after
        // the last one, a short breath that stays on the same beat, so a new step here means a new
        // chord time as well.
        at += 0.085;
    }
    // The landing chord shimmers: a slow tremolo on long bell tones.
    for (int note : {72, 76, 79, 84}) {
        const double hz = MidiHz(note);
        // 0.68 plus 1.72 is the full 2.4 seconds. The tremolo moves the level between 0.7 and 1
        // times its envelope six times a second.
        AddPartial(b, 0.68, 1.72, Const(hz), [](double t) {
            return 0.22 * AttackDecay(t, 0.01, 0.4) * (0.85 + 0.15 * std::sin(kTau * 6 * t));
        });
        Bell(b, 0.68, hz, 0.2, 0.6);
    }
    return b;
}

SampleBuffer Lose() {
    SampleBuffer b(kRate, 1.75);
    // "Wah, wah, wah, waaah": falling semitones, the last one sagging further.
    static constexpr int kNotes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        // Notes start 0.34 seconds apart and the first three last 0.32, which leaves a gap of 20
        // ms between them.
        const double at = 0.34 * i;
        const double length = i < 3 ? 0.32 : 0.75;
        const double hz = MidiHz(kNotes[i]);
        const bool last = i == 3;
        // Odd harmonics at 1/h² make a triangle-like tone, softer than the 1/h of Gun.
        for (int h = 1; h <= 5; h += 2) {
            AddPartial(
                b, at, length,
                [hz, h, last](double t) {
                    // Sliding to 0.94 of the pitch is a drop of slightly more than a semitone, so
                    // the last note carries on the fall of the three before it. Only this note has
                    // the 5 Hz vibrato.
                    const double sag = last ? Glide(t, 1.0, 0.94, 0.7) : 1.0;
                    return h * hz * sag * (1 + (last ? 0.012 * std::sin(kTau * 5 * t) : 0));
                },
                [h, length](double t) { return Swell(t, 0.03, length) / (h * h); });
        }
    }
    LowPass(b, Const(1800));
    return b;
}

SampleBuffer Star() {
    SampleBuffer b(kRate, 0.9);
    static constexpr int kPentatonic[] = {96, 98, 100, 103, 105, 108};  // C7 upwards
    uint32_t seed = 121;
    for (int i = 0; i < 14; ++i) {
        // The jitter of up to 20 ms is smaller than the 35 ms step, so the notes keep their order
        // while sounding uneven. The time is drawn before the note; swapping the two draws would
        // give another melody.
        const double at = 0.035 * i + Uniform(seed, 0, 0.02);
        const int note = kPentatonic[static_cast<int>(Uniform(seed, 0, 6))];
        // Gain falls in a line from 0.5 for the first note to about 0.14 for the fourteenth, so
        // the sparkle thins out without stopping dead.
        Bell(b, at, MidiHz(note), 0.5 * (1 - i / 18.0), 0.12);
    }
    AddPartial(
        b, 0, 0.7, [](double t) { return Glide(t, 1000, 3000, 0.6); },
        [](double t) { return 0.08 * Swell(t, 0.2, 0.7); });
    return b;
}

SampleBuffer TimeBonus() {
    SampleBuffer b(kRate, 0.65);
    // A 3 ms tick marks the moment; the two bells, a fifth apart, follow once it has died.
    NoiseBurst(b, 0, 0.03, 131, NoiseShape::Band, Const(3500), 2.0,
               [](double t) { return 0.9 * Decay(t, 0.003); });
    Bell(b, 0.03, MidiHz(93), 0.6, 0.25);    // A6
    Bell(b, 0.075, MidiHz(100), 0.4, 0.25);  // E7
    return b;
}

SampleBuffer Combo() {
    SampleBuffer b(kRate, 0.75);
    static constexpr int kRise[] = {79, 84, 88, 91};  // G5 C6 E6 G6
    // The first three notes decay fast enough to make way for the next, and the last rings more
    // than twice as long to close the run.
    for (int i = 0; i < 4; ++i) Bell(b, 0.065 * i, MidiHz(kRise[i]), 0.5, i < 3 ? 0.15 : 0.35);
    return b;
}

SampleBuffer BossHit() {
    SampleBuffer b(kRate, 0.8);
    AddPartial(
        b, 0, 0.8, [](double t) { return Glide(t, 170, 55, 0.15); },
        [](double t) { return AttackDecay(t, 0.002, 0.17); });
    NoiseBurst(b, 0, 0.4, 141, NoiseShape::Low, Const(2600), 0.9,
               [](double t) { return 0.8 * AttackDecay(t, 0.001, 0.07); });
    AddPartial(b, 0, 0.3, Const(830), [](double t) { return 0.25 * AttackDecay(t, 0.001, 0.045); });
    // Driven harder than Boom: 0.5 comes out at about 0.86 here, so the layers fuse into one dense
    // thump.
    for (size_t i = 0; i < b.Size(); ++i) b[i] = static_cast<float>(SoftClip(b[i], 2.5));
    return b;
}

SampleBuffer Thunder() {
    SampleBuffer b(kRate, 3.0);
    // Brown noise (integrated white) for the rumble, flickering as the sound rolls away.
    SampleBuffer rumble(kRate, 3.0);
    uint32_t seed = 151;
    double level = 0;
    for (size_t i = 0; i < rumble.Size(); ++i) {
        // A leaky sum: keeping 0.995 of the level each sample stops the random walk from drifting
        // away. With noise within -1 to 1 the level cannot pass 10, and typically it stays near
        // 0.3.
        level = 0.995 * level + 0.05 * Noise(seed);
        rumble[i] = static_cast<float>(level);
    }
    LowPass(rumble, [](double t) { return Glide(t, 380, 110, 1.8); });
    SampleBuffer flicker = NoiseTake(kRate, 3.0, 152);
    // Low-passed noise serves as a slow random gain, not as sound. Its scale is set on the next
    // line, before the loop uses its size.
    LowPass(flicker, Const(6));
    flicker.Normalise(0);
    for (size_t i = 0; i < rumble.Size(); ++i) {
        const double t = rumble.TimeOf(i);
        // The absolute value makes swings to either side raise the level, and 0.45 is the floor,
        // so the rumble flickers but does not drop out.
        const double roll = 0.45 + 0.8 * std::fabs(flicker[i]);
        rumble[i] *= static_cast<float>(AttackDecay(t, 0.06, 0.85) * roll);
    }
    b.Mix(rumble, 0, 6.f);
    // Two cracks from one burst: Decay is 0 for negative time, so the second stays silent until
    // 0.09 seconds, when the first has dropped to about 0.09.
    NoiseBurst(b, 0, 0.7, 153, NoiseShape::High, Const(1500), 0.707,
               [](double t) { return 0.9 * Decay(t, 0.04) + 0.5 * Decay(t - 0.09, 0.05); });
    return b;
}

// An effect is one take, heard the same on both sides.
std::function<Take()> Mono(SampleBuffer (*make)()) {
    // Holds only the function pointer; the sound is synthesised when the recipe is called, and
    // afresh on each call.
    return [make] { return Take{make()}; };
}

}  // namespace

// Building this list renders nothing, so it is cheap even when only some of the effects are
// wanted.
std::vector<Recipe> EffectRecipes() {
    return {
        {"JewelCrash", Mono(JewelCrash)},
        {"Fire", Mono(Fire)},
        {"Gun", Mono(Gun)},
        {"Boom", Mono(Boom)},
        {"IceCrash", Mono(IceCrash)},
        {"LockCrash", Mono(LockCrash)},
        {"Click", Mono(Click)},
        {"Swap", Mono(Swap)},
        {"MoveBack", Mono(MoveBack)},
        {"Win", Mono(Win)},
        {"Lose", Mono(Lose)},
        {"Star", Mono(Star)},
        {"TimeBonus", Mono(TimeBonus)},
        {"Combo", Mono(Combo)},
        {"BossHit", Mono(BossHit)},
        {"Thunder", Mono(Thunder)},
    };
}

}  // namespace gt::soundgen
