#pragma once
// The windowed main loop: one fixed engine step per 1/60 s, waiting for events in between
// (an idle window costs next to nothing), nothing at all while the window is hidden or
// minimised, and skipping ahead after a stall instead of racing to catch up. Steps that
// fall due together (after a stall, or a few at a wake, see WakeCadence) all run, and only
// the last is drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "app/WakeCadence.h"
#include "platform/Engine.h"

union SDL_Event;

namespace gt {

class WindowLoop {
public:
    // `frames` < 0 runs until quit; `replaying` ignores window input. With a path in
    // `frameTimesPath`, every step's start (since the first step) and busy time (events,
    // logic, drawing and presenting) are written there at the end, in milliseconds, one
    // step a line, with D, L or S: drawn, looked at or skipped (Engine::View).
    WindowLoop(Engine& engine, int64_t frames, bool replaying, std::string frameTimesPath);
    void Run();

private:
    void StepOnce(Engine::View view, uint64_t freq);
    void Handle(const SDL_Event& e);
    void HandleWindow(const SDL_Event& e);
    void WriteFrameTimes() const;

    Engine& engine_;
    int64_t framesLeft_;
    bool replaying_;
    bool hidden_ = false;
    bool drawnYet_ = false;   // the first step has run
    bool waitedOut_ = false;  // the last wait ended by its timeout, with no event
    WakeCadence cadence_;
    std::string frameTimesPath_;
    struct FrameTime {
        double startMs, busyMs;
        char view;  // D drawn, L looked at, S skipped
    };
    std::vector<FrameTime> frameTimes_;
    uint64_t firstStep_ = 0;
};

}  // namespace gt
