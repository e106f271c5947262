// The two music loops, composed as note tables: a marimba melody over a bass line, soft
// chord plucks and light percussion. Every note is released before the loop's end, so
// the last sample flows into the first without a click or a cut-off tail.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Recipe.h"
#include "platform/audio/Mixer.h"

namespace gt::soundgen {
namespace {

constexpr int kRate = Mixer::kSampleRate;  // the device's rate: nothing resampled in play
constexpr int kStepsPerBar = 8;            // eighth notes
constexpr double kRelease = 0.08;

enum class Style { Home, Play };

struct Song {
    double bpm;
    Style style;
    const char* chords;               // one per bar
    std::vector<const char*> melody;  // per bar, one token per eighth: a note ("Bb4"),
                                      // "-" holding it, or "." for a rest
};

struct Note {
    int step;
    int length;  // in steps
    int midi;
};

struct Chord {
    int root;  // pitch class, C = 0
    bool minor;
};

int ParsePitch(const std::string& token) {
    static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') {
        throw std::runtime_error("bad note '" + token + "'");
    }
    int pc = kLetter[token[0] - 'A'];
    size_t at = 1;
    if (token[at] == '#')
        ++pc, ++at;
    else if (token[at] == 'b')
        --pc, ++at;
    if (at >= token.size() || !std::isdigit(static_cast<unsigned char>(token[at]))) {
        throw std::runtime_error("bad note '" + token + "'");
    }
    return 12 * (token[at] - '0' + 1) + pc;
}

std::vector<Note> ParseMelody(const std::vector<const char*>& bars) {
    std::vector<Note> notes;
    bool holding = false;  // a held note carries on across the bar line
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        std::istringstream in(bars[bar]);
        const std::vector<std::string> tokens{std::istream_iterator<std::string>(in), {}};
        if (tokens.size() != kStepsPerBar) {
            throw std::runtime_error("melody bar " + std::to_string(bar + 1) + " is not " +
                                     std::to_string(kStepsPerBar) + " eighths long");
        }
        for (int i = 0; i < kStepsPerBar; ++i) {
            const std::string& token = tokens[i];
            if (token == "-") {
                if (!holding) throw std::runtime_error("'-' with no note to hold");
                ++notes.back().length;
            } else if (token == ".") {
                holding = false;
            } else {
                notes.push_back({static_cast<int>(bar) * kStepsPerBar + i, 1, ParsePitch(token)});
                holding = true;
            }
        }
    }
    return notes;
}

std::vector<Chord> ParseChords(const std::string& text) {
    std::vector<Chord> chords;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const bool minor = token.size() > 1 && token.back() == 'm';
        std::string root = token.substr(0, minor ? token.size() - 1 : token.size());
        chords.push_back({ParsePitch(root + "4") % 12, minor});
    }
    return chords;
}

// Puts a pitch class into [low, low + 12).
int InRange(int pc, int low) {
    return low + ((pc - low) % 12 + 12) % 12;
}

class Arranger {
public:
    explicit Arranger(const Song& song)
        : step_(60.0 / song.bpm / 2),
          chords_(ParseChords(song.chords)),
          bars_(static_cast<int>(chords_.size())),
          loop_(step_ * kStepsPerBar * bars_),
          out_(kRate, loop_) {}

    double Step() const { return step_; }
    int Bars() const { return bars_; }
    const Chord& ChordAt(int bar) const { return chords_[bar]; }
    SampleBuffer& Out() { return out_; }

    // A tone of weighted partials (ratio, level, decay) held for `steps`, clipped so that
    // its release ends before the loop does.
    struct Partial {
        double ratio, level, tau;
    };
    void Tone(double stepAt, double steps, int midi, double gain,
              std::initializer_list<Partial> partials, double attack = 0.003) {
        const double at = stepAt * step_;
        const double off = std::min(steps * step_, loop_ - at - kRelease);
        if (off <= 0) return;
        const double hz = MidiHz(midi);
        for (const Partial& p : partials) {
            AddStruckSine(out_, at, hz * p.ratio, gain * p.level, attack, p.tau, off, kRelease);
        }
    }

    // A struck bar: low notes ring longer, the bright partials die almost at once.
    void Marimba(double stepAt, double steps, int midi, double gain) {
        const double ring = std::clamp(0.55 * std::sqrt(523.0 / MidiHz(midi)), 0.25, 0.9);
        Tone(stepAt, steps, midi, gain, {{1, 1, ring}, {3.93, 0.2, 0.07}, {9.8, 0.06, 0.02}},
             0.0015);
    }
    void Bass(double stepAt, double steps, int midi, double gain) {
        Tone(stepAt, steps, midi, gain, {{1, 1, 0.5}, {2, 0.3, 0.3}, {3, 0.12, 0.2}}, 0.006);
    }
    void Pluck(double stepAt, double steps, int midi, double gain) {
        Tone(stepAt, steps, midi, gain, {{1, 1, 0.2}, {2, 0.25, 0.1}}, 0.004);
    }
    // A soft square for the chiptune colour: odd harmonics only.
    void Chip(double stepAt, double steps, int midi, double gain) {
        Tone(stepAt, steps, midi, gain,
             {{1, 1, 0.14}, {3, 0.33, 0.1}, {5, 0.2, 0.08}, {7, 0.14, 0.06}}, 0.003);
    }
    void Kick(double stepAt, double gain) {
        AddPartial(
            out_, stepAt * step_, 0.6, [](double t) { return Glide(t, 160, 48, 0.07); },
            [gain](double t) { return gain * AttackDecay(t, 0.002, 0.1); });
    }
    void Hat(double stepAt, double gain, uint32_t seed) {
        NoiseBurst(out_, stepAt * step_, 0.1, seed, NoiseShape::High, Const(6500), 0.707,
                   [gain](double t) { return gain * AttackDecay(t, 0.001, 0.016); });
    }
    void Snare(double stepAt, double gain, uint32_t seed) {
        NoiseBurst(out_, stepAt * step_, 0.3, seed, NoiseShape::Band, Const(2600), 0.8,
                   [gain](double t) { return gain * AttackDecay(t, 0.001, 0.05); });
        AddPartial(out_, stepAt * step_, 0.2, Const(190),
                   [gain](double t) { return 0.6 * gain * AttackDecay(t, 0.001, 0.04); });
    }

    // The chord's tones voiced around middle C.
    std::vector<int> Triad(const Chord& c) const {
        const int third = c.root + (c.minor ? 3 : 4);
        return {InRange(c.root, 55), InRange(third, 55), InRange(c.root + 7, 55)};
    }
    int BassRoot(const Chord& c) const { return InRange(c.root, 40); }

private:
    double step_;
    std::vector<Chord> chords_;
    int bars_;
    double loop_;
    SampleBuffer out_;
};

void ArrangeHome(Arranger& a, const std::vector<Note>& melody) {
    for (const Note& n : melody) a.Marimba(n.step, n.length, n.midi, 0.5);
    uint32_t seed = 1001;
    for (int bar = 0; bar < a.Bars(); ++bar) {
        const double s = bar * kStepsPerBar;
        const Chord& c = a.ChordAt(bar);
        const int root = a.BassRoot(c);
        a.Bass(s + 0, 3, root, 0.4);
        a.Bass(s + 3, 1, root + 7, 0.3);
        a.Bass(s + 4, 2, root, 0.35);
        a.Bass(s + 6, 2, root + 7, 0.3);
        for (int beat : {2, 6}) {
            for (int tone : a.Triad(c)) a.Pluck(s + beat, 1.5, tone, 0.09);
        }
        a.Kick(s + 0, 0.4);
        a.Kick(s + 4, 0.3);
        for (int k = 1; k < kStepsPerBar; k += 2) a.Hat(s + k, 0.05, seed++);
    }
}

void ArrangePlay(Arranger& a, const std::vector<Note>& melody) {
    for (const Note& n : melody) {
        a.Marimba(n.step, n.length, n.midi, 0.45);
        a.Chip(n.step, std::min(n.length, 1), n.midi + 12, 0.06);
    }
    uint32_t seed = 2001;
    for (int bar = 0; bar < a.Bars(); ++bar) {
        const double s = bar * kStepsPerBar;
        const Chord& c = a.ChordAt(bar);
        const int root = a.BassRoot(c);
        // A bouncing line: root, octave, root, fifth.
        static constexpr int kStep[] = {0, 2, 3, 4, 6, 7};
        static constexpr int kInterval[] = {0, 12, 0, 0, 7, 12};
        for (int i = 0; i < 6; ++i) a.Bass(s + kStep[i], 0.8, root + kInterval[i], 0.35);
        for (int k = 1; k < kStepsPerBar; k += 2) {
            for (int tone : a.Triad(c)) a.Chip(s + k, 0.7, tone + 12, 0.03);
        }
        a.Kick(s + 0, 0.45);
        a.Kick(s + 4, 0.4);
        a.Snare(s + 2, 0.16, seed++);
        a.Snare(s + 6, 0.16, seed++);
        for (int k = 0; k < kStepsPerBar; ++k) a.Hat(s + k, k % 2 ? 0.06 : 0.035, seed++);
    }
}

SampleBuffer Compose(const Song& song) {
    Arranger a(song);
    if (static_cast<int>(song.melody.size()) != a.Bars()) {
        throw std::runtime_error("the melody and the chords differ in length");
    }
    const std::vector<Note> melody = ParseMelody(song.melody);
    if (song.style == Style::Home) {
        ArrangeHome(a, melody);
    } else {
        ArrangePlay(a, melody);
    }
    return std::move(a.Out());
}

// The map and menus: unhurried, F major.
const Song kHome{96,
                 Style::Home,
                 "F Dm Bb C F Am Bb C",
                 {
                     "F5 - E5 F5 C5 - A4 .",
                     "D5 - C5 D5 F5 - A5 .",
                     "G5 - F5 G5 D5 - Bb4 .",
                     "C5 D5 E5 F5 G5 - - .",
                     "A5 - G5 A5 F5 - C5 .",
                     "E5 - D5 E5 C5 - A4 .",
                     "D5 - Bb4 D5 F5 - D5 .",
                     "E5 - C5 E5 G5 - . .",
                 }};

// The board: brighter and quicker, C major, ending on G so it falls back into the top.
const Song kPlay{120,
                 Style::Play,
                 "C G Am F C G F G Am F C G",
                 {
                     "C5 E5 G5 E5 C6 - G5 .",
                     "B4 D5 G5 D5 B5 - G5 .",
                     "A4 C5 E5 C5 A5 - E5 .",
                     "F5 E5 D5 C5 A4 - C5 .",
                     "E5 - G5 E5 C6 - B5 C6",
                     "D6 - B5 G5 D5 - G5 .",
                     "A5 - F5 A5 C6 - A5 F5",
                     "G5 - . D5 G5 A5 B5 .",
                     "C6 - B5 A5 E5 - A5 .",
                     "A5 - G5 F5 C5 - F5 .",
                     "G5 - E5 G5 C6 - E6 D6",
                     "D6 C6 B5 A5 G5 - . .",
                 }};

// A boss fight: the play arrangement over a driving A minor loop.
const Song kBoss{138,
                 Style::Play,
                 "Am F G Em Am F E E",
                 {
                     "A4 C5 E5 A5 E5 - C5 .",
                     "F5 - A5 F5 C5 - A4 .",
                     "G4 B4 D5 G5 D5 - B4 .",
                     "E5 - G5 E5 B4 - E5 .",
                     "A5 - G5 E5 A5 - C6 .",
                     "A5 F5 C5 F5 A5 - F5 .",
                     "G#5 - E5 B4 G#5 - B5 .",
                     "B5 A5 G#5 E5 B4 - . .",
                 }};

}  // namespace

std::vector<Recipe> MusicRecipes() {
    return {
        {"MusicHome", [] { return Compose(kHome); }},
        {"MusicPlay", [] { return Compose(kPlay); }},
        {"MusicBoss", [] { return Compose(kBoss); }},
    };
}

}  // namespace gt::soundgen
