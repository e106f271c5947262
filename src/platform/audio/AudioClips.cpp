#include "platform/audio/AudioClips.h"

#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/res/Resources.h"

namespace gt {
namespace {

std::map<std::string, AudioClipPtr, std::less<>>& Cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> cache;
    return cache;
}

AudioClipPtr Load(const std::string& name) {
    for (const char* ext : {".wav", ".ogg"}) {
        auto path = Resources::FindFile("Sounds/" + name + ext);
        if (!path) continue;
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
