#pragma once
// Frame time as game code reads it. The engine advances in fixed steps of 1/60 s;
// game time is an exact count of scaled steps, so timed waits end on exact frames.
#include <cstdint>

namespace gt {

class Time {
public:
    static constexpr int kStepsPerSecond = 60;
    static constexpr float kStep = 1.0f / kStepsPerSecond;

    static float DeltaTime() { return kStep * timeScale_; }
    static float UnscaledDeltaTime() { return kStep; }
    // A fixed step never jitters, so the smoothed duration is the step itself.
    static float SmoothDeltaTime() { return DeltaTime(); }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Seconds of game time since the engine started (scaled).
    static float GameTime() { return static_cast<float>(gameSteps_ / kStepsPerSecond); }
    static float UnscaledTime() { return static_cast<float>(frameCount_) / kStepsPerSecond; }
    // Scaled steps so far: whole numbers while the scale is 0 or 1.
    static double GameSteps() { return gameSteps_; }
    static int64_t FrameCount() { return frameCount_; }
    // Steps a wait of `seconds` lasts: 0.2 s is exactly 12.
    static int64_t StepsFor(float seconds);

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame();
    // A frame of the app paused under a full-screen ad: game time stands still.
    static void BeginFrozenFrame() { ++frameCount_; }
    static inline float timeScale_ = 1.0f;
    static inline double gameSteps_ = 0;
    static inline int64_t frameCount_ = 0;
};

}  // namespace gt
