/*
 * Creates clips and settles where each one's sound comes from: bytes in data_, a file to stream in
 * path_, or a file to read later in file_. FromFileData finds the length without decoding the
 * sound and falls back to Silent when it cannot. Data fills data_ for the deferred case, on the
 * first call that needs it.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>

#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/res/Resources.h"

namespace gt {
namespace {

// Atomic so that clips made on different threads still get distinct ids.
std::atomic<uint64_t> gNextClipId{1};

// Goes from the highest byte down: 44 AC 00 00 gives 0xAC44, or 44100. The caller must make sure
// that all the bytes lie inside the span.
uint64_t GetLE(std::span<const uint8_t> b, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// Length of an Ogg Vorbis stream without decoding it: the granule position of the last
// page counts the samples, and the identification header gives the rate.
std::optional<double> OggLength(std::span<const uint8_t> b) {
    static constexpr uint8_t kVorbisId[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    uint32_t rate = 0;
    const size_t headerWindow = std::min<size_t>(b.size(), 256);
    // A match needs 16 bytes: the 7-byte id, 5 bytes to skip, and the 4-byte rate at offset 12.
    // The loop bound keeps that read inside the window.
    for (size_t i = 0; i + sizeof kVorbisId + 9 <= headerWindow; ++i) {
        if (std::memcmp(b.data() + i, kVorbisId, sizeof kVorbisId) == 0) {
            rate = static_cast<uint32_t>(GetLE(b, i + 12, 4));
            break;
        }
    }
    // The size check also keeps the unsigned subtraction below from wrapping round.
    if (rate == 0 || b.size() < 14) return {};
    // Searching backwards makes the first match the last page. Starting 14 bytes from the end
    // leaves room for the 8-byte position at offset 6; 88200 samples at 44100 Hz give 2 seconds.
    for (size_t i = b.size() - 14; i > 0; --i) {
        if (std::memcmp(b.data() + i, "OggS", 4) == 0) {
            return static_cast<double>(GetLE(b, i + 6, 8)) / rate;
        }
    }
    return {};
}

bool IsOgg(std::span<const uint8_t> b) {
    return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0;
}

}  // namespace

AudioClip::AudioClip(Token, std::string name, std::vector<uint8_t> data, double length)
    : name_(std::move(name)), data_(std::move(data)), length_(length), id_(gNextClipId++) {}

AudioClipPtr AudioClip::FromFileData(std::string name, std::vector<uint8_t> data) {
    std::optional<double> length;
    if (IsOgg(data)) {
        length = OggLength(data);
    } else if (auto info = WavFile::ReadInfo(data)) {
        length = info->Seconds();
    }
    if (!length) {
        Log::Errorf("Audio clip '%s' is not a readable WAV or Ogg Vorbis file; it plays silent",
                    name.c_str());
        return Silent(std::move(name));
    }
    return std::make_shared<const AudioClip>(Token{}, std::move(name), std::move(data), *length);
}

// Wraps the samples as a WAV in memory, so they take the same path as a file that was read.
AudioClipPtr AudioClip::FromSamples(std::string name, std::span<const int16_t> samples,
                                    int sampleRate, int channels) {
    return FromFileData(std::move(name), WavFile::Encode(samples, sampleRate, channels));
}

// The clip is made non-const so that its path can be set before it is handed out as const. The
// length is the caller's word; the file is not opened here.
AudioClipPtr AudioClip::Streamed(std::string name, std::string path, double seconds) {
    auto clip =
        std::make_shared<AudioClip>(Token{}, std::move(name), std::vector<uint8_t>{}, seconds);
    clip->path_ = std::move(path);
    return clip;
}

// Uses file_ and not path_, so IsStreamed stays false and the bytes are fetched through Data.
AudioClipPtr AudioClip::OnDemand(std::string name, std::string path, double seconds) {
    auto clip =
        std::make_shared<AudioClip>(Token{}, std::move(name), std::vector<uint8_t>{}, seconds);
    clip->file_ = std::move(path);
    return clip;
}

const std::vector<uint8_t>& AudioClip::Data() const {
    if (!file_.empty()) {
        // Callers on other threads wait here until the first read is done. A failed read counts as
        // done too, so it is logged once and not tried again.
        std::call_once(read_, [this] {
            if (auto bytes = Resources::ReadFile(file_)) {
                data_.assign(bytes->begin(), bytes->end());
            } else {
                Log::Errorf("Audio clip '%s' could not be read from %s; it plays silent",
                            name_.c_str(), file_.c_str());
            }
        });
    }
    return data_;
}

AudioClipPtr AudioClip::Silent(std::string name) {
    return std::make_shared<const AudioClip>(Token{}, std::move(name), std::vector<uint8_t>{}, 0.0);
}

}  // namespace gt
