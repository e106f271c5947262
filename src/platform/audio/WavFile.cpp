/*
 * Writes and parses WAV headers byte by byte in little-endian order, whatever order the machine
 * itself uses. Encode puts a fixed 44-byte header in front of the samples. ReadHeader walks the
 * chunks, needs the format before the data, and stops at the data chunk without touching its
 * samples; ReadInfo is the same walk with the whole file at hand.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace gt {
namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

// The caller makes sure that four bytes exist from `at` on. The top byte is widened to unsigned
// first, since shifting it by 24 as an int could run into the sign bit.
uint32_t GetU32(std::span<const uint8_t> b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t GetU16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
bool TagAt(std::span<const uint8_t> b, size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::vector<uint8_t> WavFile::Encode(std::span<const int16_t> samples, int sampleRate,
                                     int channels) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint16_t blockAlign = static_cast<uint16_t>(channels * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, static_cast<uint16_t>(channels));
    PutU32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second: 44,100 Hz in stereo has a blockAlign of 4 and gives 176,400.
    PutU32(out, static_cast<uint32_t>(sampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

std::optional<WavInfo> WavFile::ReadInfo(std::span<const uint8_t> bytes) {
    return ReadHeader(bytes, bytes.size());
}

std::optional<WavInfo> WavFile::ReadHeader(std::span<const uint8_t> bytes, size_t fileSize) {
    if (bytes.size() < 12 || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) return {};
    WavInfo info;
    uint16_t blockAlign = 0;
    bool haveFormat = false;
    // Chunks are walked rather than assumed at fixed offsets: editors add LIST and fact chunks.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = GetU32(bytes, at + 4);
        const size_t body = at + 8;
        if (TagAt(bytes, at, "fmt ")) {
            // Only the first 16 bytes of the format are read, so longer variants of the chunk pass
            // too.
            if (size < 16 || body + 16 > bytes.size()) return {};
            const uint16_t format = GetU16(bytes, body);
            if (format != kFormatPcm && format != kFormatFloat && format != kFormatExtensible) {
                return {};
            }
            info.channels = GetU16(bytes, body + 2);
            info.sampleRate = static_cast<int>(GetU32(bytes, body + 4));
            blockAlign = GetU16(bytes, body + 12);
            info.bitsPerSample = GetU16(bytes, body + 14);
            // The blockAlign test also keeps the division in the data branch from dividing by
            // zero.
            haveFormat = info.channels > 0 && info.sampleRate > 0 && blockAlign > 0;
        } else if (TagAt(bytes, at, "data")) {
            if (!haveFormat) return {};
            // A truncated file still plays what it holds.
            const size_t available = std::min<size_t>(size, fileSize - std::min(fileSize, body));
            // A partial frame at the end is dropped. With the body at 44, a stated size of 1,000
            // and a fileSize of 444, 400 bytes are available; at a blockAlign of 4 that is 100
            // frames.
            info.frames = static_cast<int64_t>(available / blockAlign);
            info.dataOffset = body;
            return info;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    // No data chunk header was reached. A head cut too short ends here as well, when the chunks
    // before the data are longer than it.
    return {};
}

}  // namespace gt
