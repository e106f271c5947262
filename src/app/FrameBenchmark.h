#pragma once
#include <cstdint>

namespace gt {
class Engine;
// Steps the running engine `frames` times, timing each frame's game logic and, apart
// from it, a software rendering of the frame at 480 x 800; prints the medians, the
// 99th percentiles and the headless frames per second.
void RunFrameBenchmark(Engine& engine, int64_t frames, const char* what);
}  // namespace gt
