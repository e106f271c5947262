#pragma once
// The game's sounds by name, loaded once and shared: Get("JewelCrash") reads
// Sounds/JewelCrash.wav (or .ogg) through Resources. A missing clip logs one error line
// per name and is answered with a silent clip of that name.
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace gt {

class AudioClips {
public:
    static AudioClipPtr Get(std::string_view name);
    // Forgets every cached clip (tests that change the resource roots).
    static void Clear();
};

}  // namespace gt
