#include "app/WindowLoop.h"

#include <SDL.h>

#include <cstdio>

#include "platform/Engine.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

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
    const uint64_t stepTicks = freq / 60;
    uint64_t next = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (!engine_.QuitRequested() && framesLeft_ != 0) {
        if (hidden_) {
            // Nothing is seen: no steps, no drawing, until the window comes back.
            if (SDL_WaitEvent(&e)) Handle(e);
            next = SDL_GetPerformanceCounter();
            continue;
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        if (now < next) {
            const uint64_t waitMs = (next - now) * 1000 / freq;
            if (SDL_WaitEventTimeout(&e, static_cast<int>(waitMs > 0 ? waitMs : 1))) Handle(e);
            continue;
        }
        while (SDL_PollEvent(&e)) Handle(e);
        if (hidden_ || engine_.QuitRequested()) continue;
        engine_.Step();
        if (!frameTimesPath_.empty()) {
            const double toMs = 1000.0 / static_cast<double>(freq);
            if (frameTimes_.empty()) firstStep_ = now;
            frameTimes_.push_back({static_cast<double>(now - firstStep_) * toMs,
                                   static_cast<double>(SDL_GetPerformanceCounter() - now) * toMs});
        }
        if (framesLeft_ > 0) --framesLeft_;
        next += stepTicks;
        if (now > next + stepTicks * kMaxCatchUpSteps) next = now + stepTicks;
    }
    WriteFrameTimes();
}

void WindowLoop::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: engine_.RequestQuit(); break;
        case SDL_APP_WILLENTERBACKGROUND: engine_.SetPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: engine_.SetPaused(false); break;
        case SDL_WINDOWEVENT: HandleWindow(e); break;
        default:
            if (!replaying_) engine_.GetInput().HandleSdlEvent(e);
            break;
    }
}

void WindowLoop::HandleWindow(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: engine_.SetPaused(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.SetPaused(false); break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: hidden_ = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Screen::SetWindowSize(e.window.data1, e.window.data2);
            [[fallthrough]];
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
            hidden_ = false;
            if (Renderer* r = engine_.GetRenderer()) r->Invalidate();
            break;
        default: break;
    }
}

void WindowLoop::WriteFrameTimes() const {
    if (frameTimesPath_.empty()) return;
    FILE* f = std::fopen(frameTimesPath_.c_str(), "w");
    if (!f) return;
    for (const FrameTime& t : frameTimes_) std::fprintf(f, "%.3f %.4f\n", t.startMs, t.busyMs);
    std::fclose(f);
}

}  // namespace gt
