#pragma once
// What the game's scene benchmarks run on: a headless engine, quiet, with a fixed seed.
#include "platform/Engine.h"

namespace gt {

inline EngineConfig QuietHeadless() {
    EngineConfig config;
    config.headless = true;
    config.quiet = true;
    config.seed = 1;
    return config;
}

}  // namespace gt
