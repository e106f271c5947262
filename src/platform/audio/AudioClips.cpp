#include "platform/audio/AudioClips.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"

#include "platform/core/Log.h"
#include "platform/res/Resources.h"

namespace gt {
namespace {

std::map<std::string, AudioClipPtr, std::less<>>& Cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> cache;
    return cache;
}

// Sounds longer than this (the music) are streamed from their files: a whole track in
// memory is megabytes, and only one plays at a time.
constexpr double kStreamSeconds = 8;

// A WAV file known from its first bytes alone: long ones stream, short ones are read
// when first played. Null when the header does not tell (the whole file is read then).
AudioClipPtr FromHeader(const std::string& name, const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const auto size = static_cast<size_t>(in.tellg());
    std::vector<uint8_t> head(std::min<size_t>(size, 4096));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    const auto info = WavFile::ReadHeader(head, size);
    if (!info || info->frames <= 0) return nullptr;
    if (info->Seconds() > kStreamSeconds) return AudioClip::Streamed(name, path, info->Seconds());
    return AudioClip::OnDemand(name, path, info->Seconds());
}

AudioClipPtr Load(const std::string& name) {
    for (const char* ext : {".wav", ".ogg"}) {
        auto path = Resources::FindFile("Sounds/" + name + ext);
        if (!path) continue;
        if (AudioClipPtr known = FromHeader(name, *path)) return known;
        auto bytes = Resources::ReadFile(*path);
        if (!bytes) {
            Log::Errorf("Audio clip '%s' could not be read from %s; it plays silent", name.c_str(),
                        path->c_str());
            return AudioClip::Silent(name);
        }
        return AudioClip::FromFileData(name, std::vector<uint8_t>(bytes->begin(), bytes->end()));
    }
    Log::Errorf("Missing audio clip '%s' (looked for Sounds/%s.wav and .ogg); it plays silent",
                name.c_str(), name.c_str());
    return AudioClip::Silent(name);
}

}  // namespace

AudioClipPtr AudioClips::Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string key(name);
    AudioClipPtr clip = Load(key);
    cache.emplace(std::move(key), clip);
    return clip;
}

void AudioClips::Clear() {
    Cache().clear();
}

}  // namespace gt
