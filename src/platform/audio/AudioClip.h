#pragma once
// A sound by name: the encoded file (WAV or Ogg Vorbis) as it was read, decoded by the
// mixer that plays it, or, for a long sound (music), only the path of its file, which the
// mixer streams while it plays. A silent clip (a missing or unreadable file) keeps its
// name and has no data, so callers go on and the mixer's history still shows what was
// asked for.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace gt {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
    struct Token {};

public:
    // Bytes of a WAV or Ogg file; unusable bytes give a silent clip and one error line.
    static AudioClipPtr FromFileData(std::string name, std::vector<uint8_t> data);
    // Interleaved 16-bit samples, e.g. a tone made by a test.
    static AudioClipPtr FromSamples(std::string name, std::span<const int16_t> samples,
                                    int sampleRate, int channels);
    static AudioClipPtr Silent(std::string name);
    // A sound played from its file as it goes, `seconds` long.
    static AudioClipPtr Streamed(std::string name, std::string path, double seconds);
    // A short sound whose file is read when it is first played (Data), `seconds` long:
    // effects a level never plays cost neither memory nor loading time.
    static AudioClipPtr OnDemand(std::string name, std::string path, double seconds);

    const std::string& Name() const { return name_; }
    // The file's bytes (read now for an OnDemand clip; empty if that read fails).
    const std::vector<uint8_t>& Data() const;
    bool IsSilent() const { return data_.empty() && path_.empty() && file_.empty(); }
    bool IsStreamed() const { return !path_.empty(); }
    const std::string& StreamPath() const { return path_; }
    // Seconds of sound; 0 for a silent clip.
    double Length() const { return length_; }
    // Unique for the life of the process, unlike addresses; mixers key decoded data by it.
    uint64_t Id() const { return id_; }

    AudioClip(Token, std::string name, std::vector<uint8_t> data, double length);

private:
    std::string name_;
    mutable std::vector<uint8_t> data_;
    std::string path_;
    std::string file_;  // an OnDemand clip's file
    mutable std::once_flag read_;
    double length_;
    uint64_t id_;
};

}  // namespace gt
