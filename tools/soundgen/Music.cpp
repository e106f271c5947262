// The three music loops, composed as note tables: a marimba melody over a bass line, soft
// chord plucks, pads and light percussion. Each song is a few sections (a theme, a second
// theme, a bridge) played in a form of five to seven parts, each part arranged in its own
// way (sparse, full, lifted an octave, a quiet break), with a fill at the end of each part,
// so that a track of a minute and a half sounds like a piece, not a bar on repeat. What
// still rings at the loop's end is folded onto its start, so the loop is seamless.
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

// How a part is arranged: a Break has no drums and a pad under a soft lead, a Verse the
// lead and a light groove, Full everything, and Lift doubles the lead an octave up with an
// arpeggio over it.
enum class Variant { Break, Verse, Full, Lift };

struct Section {
    const char* chords;               // one per bar
    std::vector<const char*> melody;  // per bar, one token per eighth: a note ("Bb4"),
                                      // "-" holding it, or "." for a rest
};

struct Part {
    int section;
    Variant variant;
};

struct Song {
    double bpm;
    Style style;
    std::vector<Section> sections;
    std::vector<Part> form;  // played in order, then from the top again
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

// Where an instrument stands: the lead, bass and drums in the middle, the chords a little
// to the left, bells, arpeggios and hats a little to the right, and the pad's two detuned
// voices one on each side.
enum Place { kCentre, kLeft, kRight, kWideLeft, kWideRight, kPlaces };

class Arranger {
public:
    Arranger(double bpm, int bars) : step_(60.0 / bpm / 2), loop_(step_ * kStepsPerBar * bars) {
        for (int i = 0; i < kPlaces; ++i) places_.emplace_back(kRate, loop_ + kTail);
    }

    double Step() const { return step_; }
    double Loop() const { return loop_; }

    // A tone of weighted partials (ratio, level, decay) held for `steps`.
    struct Partial {
        double ratio, level, tau;
    };
    void Tone(Place place, double stepAt, double steps, int midi, double gain,
              std::initializer_list<Partial> partials, double attack = 0.003,
              double release = kRelease) {
        const double hz = MidiHz(midi);
        for (const Partial& p : partials) {
            AddStruckSine(places_[place], stepAt * step_, hz * p.ratio, gain * p.level, attack,
                          p.tau, steps * step_, release);
        }
    }

    // A struck bar: low notes ring longer, the bright partials die almost at once.
    void Marimba(double stepAt, double steps, int midi, double gain) {
        const double ring = std::clamp(0.55 * std::sqrt(523.0 / MidiHz(midi)), 0.25, 0.9);
        Tone(kCentre, stepAt, steps, midi, gain,
             {{1, 1, ring}, {3.93, 0.2, 0.07}, {9.8, 0.06, 0.02}}, 0.0015);
    }
    // A glassy bell for the lifted lead: inharmonic, long.
    void Bell(double stepAt, double steps, int midi, double gain) {
        Tone(kRight, stepAt, steps, midi, gain, {{1, 1, 0.8}, {2.76, 0.35, 0.3}, {5.4, 0.12, 0.12}},
             0.001);
    }
    void Bass(double stepAt, double steps, int midi, double gain) {
        Tone(kCentre, stepAt, steps, midi, gain, {{1, 1, 0.5}, {2, 0.3, 0.3}, {3, 0.12, 0.2}},
             0.006);
    }
    void Pluck(double stepAt, double steps, int midi, double gain, Place place = kLeft) {
        Tone(place, stepAt, steps, midi, gain, {{1, 1, 0.2}, {2, 0.25, 0.1}}, 0.004);
    }
    // A soft square for the chiptune colour: odd harmonics only.
    void Chip(double stepAt, double steps, int midi, double gain, Place place = kLeft) {
        Tone(place, stepAt, steps, midi, gain,
             {{1, 1, 0.14}, {3, 0.33, 0.1}, {5, 0.2, 0.08}, {7, 0.14, 0.06}}, 0.003);
    }
    // A held chord swelling in: two slightly detuned voices per tone, one on each side,
    // beating slowly; it lets go over 0.4 s, into the next bar's swell.
    void Pad(double stepAt, double steps, const std::vector<int>& tones, double gain) {
        for (int t : tones) {
            Tone(kWideLeft, stepAt, steps, t, gain, {{1, 1, 4}, {2, 0.15, 2}}, 0.35, 0.4);
            Tone(kWideRight, stepAt, steps, t, gain, {{1.004, 0.9, 4}, {2.006, 0.15, 2}}, 0.35,
                 0.4);
        }
    }
    void Kick(double stepAt, double gain) {
        AddPartial(
            places_[kCentre], stepAt * step_, 0.6, [](double t) { return Glide(t, 160, 48, 0.07); },
            [gain](double t) { return gain * AttackDecay(t, 0.002, 0.1); });
    }
    void Hat(double stepAt, double gain, uint32_t seed, double tau = 0.016) {
        NoiseBurst(places_[kRight], stepAt * step_, 6 * tau, seed, NoiseShape::High, Const(6500),
                   0.707, [gain, tau](double t) { return gain * AttackDecay(t, 0.001, tau); });
    }
    void Snare(double stepAt, double gain, uint32_t seed) {
        NoiseBurst(places_[kCentre], stepAt * step_, 0.3, seed, NoiseShape::Band, Const(2600), 0.8,
                   [gain](double t) { return gain * AttackDecay(t, 0.001, 0.05); });
        AddPartial(places_[kCentre], stepAt * step_, 0.2, Const(190),
                   [gain](double t) { return 0.6 * gain * AttackDecay(t, 0.001, 0.04); });
    }

    // The chord's tones voiced around middle C.
    static std::vector<int> Triad(const Chord& c, int low = 55) {
        const int third = c.root + (c.minor ? 3 : 4);
        return {InRange(c.root, low), InRange(third, low), InRange(c.root + 7, low)};
    }
    static int BassRoot(const Chord& c) { return InRange(c.root, 40); }

    // The left and right sides, each place panned at equal power; what rang past the
    // loop's end is heard at its start when it loops.
    Take Folded() const {
        static constexpr float kNear = 0.972f, kFar = 0.233f, kMiddle = 0.707f;
        Take sides{SampleBuffer(kRate, loop_), SampleBuffer(kRate, loop_)};
        const size_t n = sides[0].Size();
        for (size_t i = 0; i < places_[0].Size(); ++i) {
            const float centre = kMiddle * places_[kCentre][i];
            const float left = places_[kLeft][i], right = places_[kRight][i];
            sides[0][i % n] += centre + kNear * left + kFar * right + places_[kWideLeft][i];
            sides[1][i % n] += centre + kFar * left + kNear * right + places_[kWideRight][i];
        }
        return sides;
    }

private:
    static constexpr double kTail = 2.0;  // longer than any note's ring
    double step_;
    double loop_;
    std::vector<SampleBuffer> places_;
};

// One part: `melody` and `chords` of its section, starting at bar `first` of the song.
struct PartContext {
    Arranger& a;
    const std::vector<Note>& melody;
    const std::vector<Chord>& chords;
    int first;
    Variant variant;
    uint32_t& seed;
    int Bars() const { return static_cast<int>(chords.size()); }
    double At(int bar) const { return (first + bar) * kStepsPerBar; }
};

// The last bar of a part leads into the next: a run of snares (or, in the home track,
// plucked chord tones climbing) over its second half.
void Fill(PartContext& p, Style style) {
    const int bar = p.Bars() - 1;
    const double s = p.At(bar);
    if (style == Style::Home) {
        const std::vector<int> t = Arranger::Triad(p.chords[bar], 67);
        for (int i = 0; i < 4; ++i) p.a.Pluck(s + 4 + i, 1, t[i % 3] + (i / 3) * 12, 0.08);
        return;
    }
    for (int i = 0; i < 4; ++i) p.a.Snare(s + 4 + i, 0.06 + 0.03 * i, p.seed++);
}

void ArrangeHome(PartContext& p) {
    const Variant v = p.variant;
    const double offset = p.first * kStepsPerBar;
    for (const Note& n : p.melody) {
        const double at = offset + n.step;
        if (v == Variant::Break) {
            p.a.Pluck(at, n.length, n.midi, 0.4);
            p.a.Bell(at, std::min(n.length, 2), n.midi + 12, 0.08);
            continue;
        }
        p.a.Marimba(at, n.length, n.midi, 0.5);
        if (v == Variant::Lift) p.a.Bell(at, std::min(n.length, 2), n.midi + 12, 0.12);
    }
    for (int bar = 0; bar < p.Bars(); ++bar) {
        const double s = p.At(bar);
        const Chord& c = p.chords[static_cast<size_t>(bar)];
        const int root = Arranger::BassRoot(c);
        if (v == Variant::Break) {
            p.a.Pad(s, 8, Arranger::Triad(c), 0.07);
            p.a.Bass(s, 7, root, 0.35);
            for (int beat : {2, 6}) {
                for (int tone : Arranger::Triad(c, 67)) p.a.Pluck(s + beat, 1.5, tone, 0.05);
            }
            continue;
        }
        // The bass walks differently on every other bar.
        if (bar % 2 == 0) {
            p.a.Bass(s + 0, 3, root, 0.4);
            p.a.Bass(s + 3, 1, root + 7, 0.3);
            p.a.Bass(s + 4, 2, root, 0.35);
            p.a.Bass(s + 6, 2, root + 7, 0.3);
        } else {
            p.a.Bass(s + 0, 2, root, 0.4);
            p.a.Bass(s + 2, 2, root + 4 - c.minor, 0.3);
            p.a.Bass(s + 4, 2, root + 7, 0.35);
            p.a.Bass(s + 6, 2, root + 12, 0.3);
        }
        for (int beat : {2, 6}) {
            for (int tone : Arranger::Triad(c)) p.a.Pluck(s + beat, 1.5, tone, 0.09);
        }
        if (v != Variant::Verse) p.a.Pad(s, 8, Arranger::Triad(c, 60), 0.025);
        if (v == Variant::Lift) {
            const std::vector<int> t = Arranger::Triad(c, 72);
            for (int k = 0; k < kStepsPerBar; ++k) p.a.Pluck(s + k, 1, t[k % 3], 0.035, kRight);
        }
        p.a.Kick(s + 0, 0.4);
        p.a.Kick(s + 4, 0.3);
        for (int k = 1; k < kStepsPerBar; k += 2) p.a.Hat(s + k, 0.05, p.seed++);
        if (v != Variant::Verse) p.a.Hat(s + 4, 0.03, p.seed++, 0.05);  // a soft open hat
    }
    if (v != Variant::Break) Fill(p, Style::Home);
}

void ArrangePlay(PartContext& p) {
    const Variant v = p.variant;
    const double offset = p.first * kStepsPerBar;
    for (const Note& n : p.melody) {
        const double at = offset + n.step;
        if (v == Variant::Break) {
            p.a.Bell(at, n.length, n.midi, 0.22);
            continue;
        }
        p.a.Marimba(at, n.length, n.midi, 0.45);
        if (v != Variant::Verse) p.a.Chip(at, std::min(n.length, 1), n.midi + 12, 0.06, kCentre);
        if (v == Variant::Lift) p.a.Bell(at, std::min(n.length, 2), n.midi + 12, 0.1);
    }
    for (int bar = 0; bar < p.Bars(); ++bar) {
        const double s = p.At(bar);
        const Chord& c = p.chords[static_cast<size_t>(bar)];
        const int root = Arranger::BassRoot(c);
        if (v == Variant::Break) {
            p.a.Pad(s, 8, Arranger::Triad(c), 0.05);
            p.a.Bass(s, 3, root, 0.3);
            p.a.Bass(s + 4, 3, root + 7, 0.25);
            for (int k = 2; k < kStepsPerBar; k += 4) p.a.Hat(s + k, 0.03, p.seed++);
            // The break's last bar builds back up on the kick.
            if (bar == p.Bars() - 1) {
                for (int k = 0; k < kStepsPerBar; k += 2) p.a.Kick(s + k, 0.25 + 0.04 * k);
                for (int k = 4; k < kStepsPerBar; ++k)
                    p.a.Snare(s + k, 0.04 + 0.025 * (k - 4), p.seed++);
            }
            continue;
        }
        // A bouncing line: root, octave, root, fifth; every fourth bar it climbs instead.
        static constexpr int kStep[] = {0, 2, 3, 4, 6, 7};
        static constexpr int kBounce[] = {0, 12, 0, 0, 7, 12};
        static constexpr int kClimb[] = {0, 7, 12, 7, 12, 14};
        const int* interval = bar % 4 == 3 ? kClimb : kBounce;
        for (int i = 0; i < 6; ++i) p.a.Bass(s + kStep[i], 0.8, root + interval[i], 0.35);
        const int chordGain = v == Variant::Verse ? 2 : 3;
        for (int k = 1; k < kStepsPerBar; k += 2) {
            for (int tone : Arranger::Triad(c)) p.a.Chip(s + k, 0.7, tone + 12, 0.01 * chordGain);
        }
        if (v == Variant::Lift) {
            const std::vector<int> t = Arranger::Triad(c, 76);
            for (int k = 0; k < kStepsPerBar; ++k)
                p.a.Pluck(s + k, 1, t[(k * 2) % 3], 0.03, kRight);
        }
        p.a.Kick(s + 0, 0.45);
        p.a.Kick(s + 4, 0.4);
        if (v != Variant::Verse) p.a.Kick(s + 7, 0.2);
        p.a.Snare(s + 2, 0.16, p.seed++);
        p.a.Snare(s + 6, 0.16, p.seed++);
        for (int k = 0; k < kStepsPerBar; ++k) {
            if (v == Variant::Verse && k % 2 == 0) continue;
            p.a.Hat(s + k, k % 2 ? 0.06 : 0.035, p.seed++);
        }
    }
    if (v != Variant::Break) Fill(p, Style::Play);
}

Take Compose(const Song& song) {
    std::vector<std::vector<Note>> melodies;
    std::vector<std::vector<Chord>> chords;
    for (const Section& section : song.sections) {
        chords.push_back(ParseChords(section.chords));
        if (section.melody.size() != chords.back().size()) {
            throw std::runtime_error("a section's melody and chords differ in length");
        }
        melodies.push_back(ParseMelody(section.melody));
    }
    int bars = 0;
    for (const Part& part : song.form) bars += static_cast<int>(chords.at(part.section).size());
    Arranger a(song.bpm, bars);
    uint32_t seed = song.style == Style::Home ? 1001 : 2001;
    int first = 0;
    for (const Part& part : song.form) {
        PartContext p{a, melodies[part.section], chords[part.section], first, part.variant, seed};
        if (song.style == Style::Home) {
            ArrangeHome(p);
        } else {
            ArrangePlay(p);
        }
        first += p.Bars();
    }
    return a.Folded();
}

// The map and menus: unhurried, F major. 40 bars, 100 s.
const Song kHome{96,
                 Style::Home,
                 {
                     {"F Dm Bb C F Am Bb C",
                      {
                          "F5 - E5 F5 C5 - A4 .",
                          "D5 - C5 D5 F5 - A5 .",
                          "G5 - F5 G5 D5 - Bb4 .",
                          "C5 D5 E5 F5 G5 - - .",
                          "A5 - G5 A5 F5 - C5 .",
                          "E5 - D5 E5 C5 - A4 .",
                          "D5 - Bb4 D5 F5 - D5 .",
                          "E5 - C5 E5 G5 - . .",
                      }},
                     {"Bb C Am Dm Gm C F F",
                      {
                          "D5 - F5 - Bb5 - A5 G5",
                          "E5 - G5 - C6 - Bb5 A5",
                          "A5 - E5 - C5 - E5 A5",
                          "F5 - - D5 A4 - D5 F5",
                          "G5 - Bb5 - D5 - G5 A5",
                          "Bb5 - A5 G5 E5 - C5 E5",
                          "F5 - C5 F5 A5 - G5 F5",
                          "F5 - - - C5 . . .",
                      }},
                     {"Dm Bb F C Dm Bb Gm C",
                      {
                          "A4 - D5 - F5 - E5 D5",
                          "D5 - - - Bb4 - . .",
                          "C5 - F5 - A5 - G5 F5",
                          "E5 - - - G5 - . .",
                          "F5 - A5 - D6 - C6 A5",
                          "Bb5 - - - F5 - . .",
                          "G5 - Bb5 - A5 - G5 F5",
                          "E5 - G5 - C6 - - .",
                      }},
                 },
                 {{0, Variant::Verse},
                  {0, Variant::Full},
                  {1, Variant::Verse},
                  {2, Variant::Break},
                  {0, Variant::Lift}}};

// The board: brighter and quicker, C major, every section ending on G so it falls into the
// next. 48 bars, 96 s.
const Song kPlay{120,
                 Style::Play,
                 {
                     {"C G Am F C G F G Am F C G",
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
                      }},
                     {"F G Em Am Dm G C G",
                      {
                          "A5 - C6 - A5 G5 F5 .",
                          "G5 - B5 - D6 - B5 .",
                          "G5 - E5 G5 B5 - G5 E5",
                          "A5 - - E5 C5 - E5 .",
                          "F5 - A5 - D6 - C6 A5",
                          "B5 - G5 - D5 - G5 B5",
                          "C6 - G5 E5 C5 - E5 G5",
                          "D6 - B5 - G5 - . .",
                      }},
                     {"Am F C G Am F Dm G",
                      {
                          "E5 - - - A5 - - .",
                          "F5 - - - C5 - - .",
                          "G5 - - - E5 - - .",
                          "D5 - - - G5 - - .",
                          "E5 - A5 - C6 - B5 A5",
                          "C6 - - - A5 - F5 .",
                          "D5 - F5 - A5 - G5 F5",
                          "D5 - G5 - B5 - D6 .",
                      }},
                 },
                 {{0, Variant::Verse},
                  {1, Variant::Full},
                  {0, Variant::Full},
                  {2, Variant::Break},
                  {1, Variant::Lift}}};

// A boss fight: the play arrangement, driving, in A minor, every section ending on E.
// 56 bars, 97 s.
const Song kBoss{138,
                 Style::Play,
                 {
                     {"Am F G Em Am F E E",
                      {
                          "A4 C5 E5 A5 E5 - C5 .",
                          "F5 - A5 F5 C5 - A4 .",
                          "G4 B4 D5 G5 D5 - B4 .",
                          "E5 - G5 E5 B4 - E5 .",
                          "A5 - G5 E5 A5 - C6 .",
                          "A5 F5 C5 F5 A5 - F5 .",
                          "G#5 - E5 B4 G#5 - B5 .",
                          "B5 A5 G#5 E5 B4 - . .",
                      }},
                     {"Dm Am E Am Dm Am F E",
                      {
                          "D5 F5 A5 D6 A5 - F5 .",
                          "E5 A5 C6 E6 C6 - A5 .",
                          "B4 E5 G#5 B5 G#5 - E5 .",
                          "A5 - C6 A5 E5 - A5 .",
                          "F5 - A5 F5 D6 - C6 A5",
                          "C6 - B5 A5 E5 - A5 C6",
                          "A5 - F5 A5 C6 - A5 F5",
                          "G#5 - B5 - E6 - . .",
                      }},
                     {"F G Em Am F G E E",
                      {
                          "A4 - - - C5 - - .",
                          "B4 - - - D5 - - .",
                          "G4 - - - B4 - - .",
                          "A4 - - - E5 - - .",
                          "F5 - A5 - C6 - A5 F5",
                          "G5 - B5 - D6 - B5 G5",
                          "G#5 - B5 - E6 - D6 B5",
                          "G#5 - E5 - B4 - . .",
                      }},
                 },
                 {{0, Variant::Verse},
                  {0, Variant::Full},
                  {1, Variant::Full},
                  {2, Variant::Break},
                  {0, Variant::Lift},
                  {1, Variant::Lift},
                  {2, Variant::Full}}};

}  // namespace

std::vector<Recipe> MusicRecipes() {
    return {
        {"MusicHome", [] { return Compose(kHome); }},
        {"MusicPlay", [] { return Compose(kPlay); }},
        {"MusicBoss", [] { return Compose(kBoss); }},
    };
}

}  // namespace gt::soundgen
