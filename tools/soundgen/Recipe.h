#pragma once
// A named sound and the code that makes it; main writes each to NAME.wav.
#include <functional>
#include <string>
#include <vector>

#include "SampleBuffer.h"

namespace gt::soundgen {

// A sound's takes: one, played on both sides (the effects), or a left and a right (music).
using Take = std::vector<SampleBuffer>;

struct Recipe {
    std::string name;
    std::function<Take()> make;
};

// Short effects at the mixer's rate (Effects.cpp).
std::vector<Recipe> EffectRecipes();
// Music loops at the mixer's rate (Music.cpp).
std::vector<Recipe> MusicRecipes();

}  // namespace gt::soundgen
