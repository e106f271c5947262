// soundgen OUTDIR [--levels]: synthesises every sound the game plays into OUTDIR/NAME.wav,
// 16-bit PCM at the mixer's rate and channel count, so the game plays them without
// converting. --levels prints each sound's length, peak and loudness.
// Deterministic: the same code always writes the same bytes. Any failure stops the build with a
// message and a non-zero exit.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Recipe.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/WavFile.h"

namespace fs = std::filesystem;
using gt::soundgen::Recipe;
using gt::soundgen::SampleBuffer;
using gt::soundgen::Take;

namespace {

// The levels of the mix. Sounds overlap and sit on the music, so none is made as loud as
// it could be: an effect peaks at most at -6 dBFS, and one that is loud for its peak
// (a held tone, a dense crackle) is brought down until its loudest moment is no louder
// than kEffectLoudestDb. The music is set by its mean loudness, well under the match
// sound's loudest moment (about -18.6 dB), so every match is heard over it. What still
// piles up past full scale is the mixer's limiter's work.
constexpr double kEffectPeakDb = -6.0;
constexpr double kEffectLoudestDb = -16.0;
constexpr double kMusicMeanDb = -25.0;
constexpr double kMusicPeakDb = -6.0;
constexpr double kFadeIn = 0.002;
// Long sounds get a longer fade-out so a low tail is never cut mid-cycle.
double FadeOut(double seconds) {
    return std::clamp(0.1 * seconds, 0.012, 0.05);
}

bool Fail(const std::string& message) {
    std::fprintf(stderr, "soundgen: %s\n", message.c_str());
    return false;
}

// The sides heard together, for measuring a stereo take.
SampleBuffer Middle(const Take& take) {
    SampleBuffer middle = take[0];
    for (size_t c = 1; c < take.size(); ++c) middle.Mix(take[c], 0);
    middle.Scale(1.f / static_cast<float>(take.size()));
    return middle;
}

double PeakDb(const Take& take) {
    double peak = -200;
    for (const SampleBuffer& side : take) peak = std::max(peak, gt::soundgen::PeakDb(side));
    return peak;
}

void Scale(Take& take, double db) {
    for (SampleBuffer& side : take) side.Scale(static_cast<float>(std::pow(10.0, db / 20)));
}

void Level(Take& take, bool music) {
    namespace sg = gt::soundgen;
    if (music) {
        Scale(take, kMusicMeanDb - sg::MeanLoudnessDb(Middle(take)));
        if (PeakDb(take) > kMusicPeakDb) Scale(take, kMusicPeakDb - PeakDb(take));
    } else {
        Scale(take, kEffectPeakDb - PeakDb(take));
        const double over = sg::LoudestDb(Middle(take)) - kEffectLoudestDb;
        if (over > 0) Scale(take, -over);
    }
}

// Level, edges and sanity of a finished take.
bool Finish(const std::string& name, Take& take, bool music, bool report) {
    if (take.empty() || take.size() > 2) return Fail(name + " is neither mono nor stereo");
    for (SampleBuffer& side : take) {
        if (side.Size() == 0 || side.Size() != take[0].Size()) return Fail(name + " is empty");
        if (!side.AllFinite()) return Fail(name + " has samples that are not numbers");
        if (side.Peak() < 1e-4f) return Fail(name + " is silent");
        // Fades first: a fade over a sharp attack must not leave the peak short of the
        // target. A music loop has no edges: its end runs on into its start.
        side.RemoveDc();
        if (!music) side.FadeEdges(kFadeIn, FadeOut(side.Seconds()));
    }
    Level(take, music);
    if (report) {
        const SampleBuffer middle = Middle(take);
        std::printf("%-12s %6.1f s %s  peak %6.1f dBFS  loudest %6.1f dB  mean %6.1f dB\n",
                    name.c_str(), middle.Seconds(), take.size() == 2 ? "stereo" : "mono  ",
                    PeakDb(take), gt::soundgen::LoudestDb(middle),
                    gt::soundgen::MeanLoudnessDb(middle));
    }
    return true;
}

// The takes interleaved on the output's channels (a mono take on every one).
std::vector<int16_t> Interleaved(const Take& take, int channels) {
    std::vector<std::vector<int16_t>> sides;
    for (const SampleBuffer& side : take) sides.push_back(side.ToPcm16());
    std::vector<int16_t> out;
    out.reserve(sides[0].size() * static_cast<size_t>(channels));
    for (size_t i = 0; i < sides[0].size(); ++i) {
        for (int c = 0; c < channels; ++c)
            out.push_back(sides[static_cast<size_t>(c) % sides.size()][i]);
    }
    return out;
}

// Written beside the target and renamed, so a failed run never leaves half a file.
bool Write(const fs::path& path, const Take& take) {
    if (take[0].SampleRate() != gt::Mixer::kSampleRate)
        return Fail(path.filename().string() + " is not at the mixer's rate");
    constexpr int kChannels = gt::Mixer::kOutputChannels;
    const auto bytes =
        gt::WavFile::Encode(Interleaved(take, kChannels), take[0].SampleRate(), kChannels);
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return Fail("cannot open " + temp.string() + " for writing");
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) return Fail("cannot write " + temp.string());
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec)
        return Fail("cannot move " + temp.string() + " to " + path.string() + ": " + ec.message());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool report = argc == 3 && std::string(argv[2]) == "--levels";
    if (argc != 2 && !report) {
        std::fprintf(stderr, "usage: soundgen OUTDIR [--levels]\n");
        return 2;
    }
    const fs::path outDir = argv[1];
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec || !fs::is_directory(outDir)) {
        Fail("cannot create " + outDir.string() + (ec ? ": " + ec.message() : ""));
        return 1;
    }
    std::vector<Recipe> recipes = gt::soundgen::EffectRecipes();
    const size_t effects = recipes.size();
    for (Recipe& r : gt::soundgen::MusicRecipes()) recipes.push_back(std::move(r));
    double seconds = 0;
    try {
        for (size_t i = 0; i < recipes.size(); ++i) {
            const Recipe& r = recipes[i];
            Take take = r.make();
            if (!Finish(r.name, take, i >= effects, report) ||
                !Write(outDir / (r.name + ".wav"), take))
                return 1;
            seconds += take[0].Seconds();
        }
    } catch (const std::exception& e) {
        Fail(e.what());
        return 1;
    }
    std::printf("soundgen: %zu sounds, %.1f s of audio, in %s\n", recipes.size(), seconds,
                outDir.string().c_str());
    return 0;
}
