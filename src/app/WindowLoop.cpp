#include "app/WindowLoop.h"

#include "app/StepClock.h"

#include <SDL.h>

#include <cstdio>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"

namespace gt {
namespace {
constexpr int kMaxCatchUpSteps = 5;
}  // namespace

WindowLoop::WindowLoop(Engine& engine, int64_t frames, bool replaying, std::string frameTimesPath)
    : engine_(engine),
      framesLeft_(frames),
      replaying_(replaying),
      frameTimesPath_(std::move(frameTimesPath)) {}

void WindowLoop::Run() {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    StepClock clock(freq, SDL_GetPerformanceCounter(), Time::kStepsPerSecond, kMaxCatchUpSteps);
    SDL_Event e;
    while (!engine_.QuitRequested() && framesLeft_ != 0) {
        if (hidden_) {
            // Nothing is seen: no steps, no drawing, until the window comes back.
            if (SDL_WaitEvent(&e)) Handle(e);
            clock = StepClock(freq, SDL_GetPerformanceCounter(), Time::kStepsPerSecond,
                              kMaxCatchUpSteps);
            continue;
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        // A wake may run a few steps at once; any event wakes the loop at once.
        const int batch = cadence_.StepsPerWake(Time::FrameCount(), Time::TimeScale() == 0);
        const uint64_t due = clock.Next() + clock.StepTicks() * static_cast<uint64_t>(batch - 1);
        if (now < due) {
            // Rounded up: one wake a frame, a fraction of a millisecond late at most.
            const uint64_t waitMs = ((due - now) * 1000 + freq - 1) / freq;
            if (SDL_WaitEventTimeout(&e, static_cast<int>(waitMs))) {
                Handle(e);
            } else {
                // The wait read the display's queue as it ended and found it empty.
                waitedOut_ = true;
            }
            continue;
        }
        // The first frame goes to the screen before the window's opening events are read:
        // they ask for nothing it would not show anyway (an expose draws the next in full).
        // A wake that the wait's timeout ended has just found no event: the queue is not
        // read again before the steps (an event that came since is read at the next wake).
        if (drawnYet_ && !waitedOut_) {
            while (SDL_PollEvent(&e)) Handle(e);
        }
        waitedOut_ = false;
        drawnYet_ = true;
        if (hidden_ || engine_.QuitRequested()) continue;
        // Every step that is due runs; only the last is drawn.
        const int steps = clock.Due(now);
        for (int i = 1; i <= steps && framesLeft_ != 0; ++i) {
            clock.Took();
            StepOnce(cadence_.ViewOf(i, steps), freq);
        }
        clock.ResyncIfBehind(now);
    }
    WriteFrameTimes();
    const KeyValueStore& store = engine_.Store();
    Log::Infof("Store: %lld commits, the longest %.2f ms", static_cast<long long>(store.Commits()),
               store.LongestCommitMs());
}

void WindowLoop::StepOnce(Engine::View view, uint64_t freq) {
    const uint64_t start = SDL_GetPerformanceCounter();
    engine_.Step(view);
    if (framesLeft_ > 0) --framesLeft_;
    const Renderer* r = engine_.GetRenderer();
    cadence_.Stepped(view, Time::FrameCount(), !r || r->LastFrameChanged());
    if (frameTimesPath_.empty()) return;
    const double toMs = 1000.0 / static_cast<double>(freq);
    if (frameTimes_.empty()) firstStep_ = start;
    const char how = view == Engine::View::Draw ? 'D' : view == Engine::View::Look ? 'L' : 'S';
    frameTimes_.push_back({static_cast<double>(start - firstStep_) * toMs,
                           static_cast<double>(SDL_GetPerformanceCounter() - start) * toMs, how});
}

void WindowLoop::Handle(const SDL_Event& e) {
    cadence_.Woken();
    switch (e.type) {
        case SDL_QUIT:
            engine_.RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine_.SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine_.SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(e);
            break;
        default:
            if (!replaying_) engine_.GetInput().HandleSdlEvent(e);
            break;
    }
}

void WindowLoop::HandleWindow(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine_.SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine_.SetPaused(false);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Screen::SetWindowSize(e.window.data1, e.window.data2);
            [[fallthrough]];
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
            hidden_ = false;
            if (Renderer* r = engine_.GetRenderer()) r->Invalidate();
            break;
        default:
            break;
    }
}

void WindowLoop::WriteFrameTimes() const {
    if (frameTimesPath_.empty()) return;
    FILE* f = std::fopen(frameTimesPath_.c_str(), "w");
    if (!f) return;
    for (const FrameTime& t : frameTimes_)
        std::fprintf(f, "%.3f %.4f %c\n", t.startMs, t.busyMs, t.view);
    std::fclose(f);
}

}  // namespace gt
