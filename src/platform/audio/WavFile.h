#pragma once
// RIFF/WAVE as plain bytes: encoding 16-bit PCM (the sound generator and test clips use
// it) and reading the format header of any PCM or float WAV (clip lengths come from it).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gt {

struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    int64_t frames = 0;     // sample frames (one sample per channel each)
    size_t dataOffset = 0;  // where the samples start in the file
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
};

class WavFile {
public:
    // Interleaved samples (frames * channels of them) as a complete WAV file.
    static std::vector<uint8_t> Encode(std::span<const int16_t> samples, int sampleRate,
                                       int channels);
    // The format of a WAV file, or nothing when the bytes are not a usable WAV.
    static std::optional<WavInfo> ReadInfo(std::span<const uint8_t> bytes);
    // The same from the first bytes of a file of `fileSize` bytes (the samples need not
    // be there): enough to know a long sound without reading it.
    static std::optional<WavInfo> ReadHeader(std::span<const uint8_t> head, size_t fileSize);
};

}  // namespace gt
