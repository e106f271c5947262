// An idle arcade level as the window meets it, step by step: the logic of one step, and the
// look the frame loop takes at a step it leaves undrawn (the draw list built and hashed and
// compared with the screen). On an idle board every step costs at least the first; a step
// between two ambient poses costs both, a drawn one the look and the drawing (the pose).
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <SDL.h>

#include <memory>

#include "meta/PLayerInfo.h"
#include "platform/Engine.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Time.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/SceneManager.h"
#include "scenes/Scenes.h"

namespace gt {
namespace {
// 50 s of the level's 150: the clock runs on an idle board, and a run past time-up would
// measure the time-up panel instead.
constexpr int kSteps = 3000;

// Level 34 after its opening, the board standing and nobody touching it.
void OpenLevel(Engine& engine) {
    RegisterScenes();
    PLayerInfo::MODE = PLayerInfo::ARCADE;
    PLayerInfo::MapPlayer = PLayerInfo::ArcadeRecord(34);
    Time::SetTimeScale(1);
    SceneManager::LoadScene("PlayScene");
    engine.RunFrames(240);
}

void BM_IdleLevelStep(benchmark::State& state) {
    Engine engine(QuietHeadless());
    OpenLevel(engine);
    for (auto _ : state) engine.Step(Engine::View::Skip);
    state.SetLabel("level 34, idle: one step's logic");
}
BENCHMARK(BM_IdleLevelStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

// The level as above, drawn by the window's path into a surface of the window's format.
struct IdleWindow {
    Engine engine{QuietHeadless()};
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGB888);
    std::unique_ptr<SdlRenderer> renderer;

    IdleWindow() {
        OpenLevel(engine);
        renderer = SdlRenderer::OnSurface(window);
    }
    ~IdleWindow() {
        renderer.reset();
        SDL_FreeSurface(window);
    }
    // `steps` untimed steps of the game before each timed call of `timed`.
    template <class F>
    void Measure(benchmark::State& state, int steps, F timed) {
        for (auto _ : state) {
            state.PauseTiming();
            for (int k = 0; k < steps; ++k) engine.Step(Engine::View::Skip);
            state.ResumeTiming();
            timed();
        }
    }
};

void BM_IdleLevelLook(benchmark::State& state) {
    IdleWindow w;
    w.renderer->Render(w.engine.GetScene());
    w.Measure(state, 1, [&] { w.renderer->Look(w.engine.GetScene()); });
    state.SetLabel("level 34, idle: the draw list built, hashed and compared");
}
BENCHMARK(BM_IdleLevelLook)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void BM_IdleLevelPose(benchmark::State& state) {
    IdleWindow w;
    for (int k = 0; k < 120; ++k) {  // the still layer settles
        w.engine.Step(Engine::View::Skip);
        w.renderer->Render(w.engine.GetScene());
    }
    w.Measure(state, AnimationClip::Builder::kAmbientStride,
              [&] { w.renderer->Render(w.engine.GetScene()); });
    state.SetLabel("level 34, idle: one ambient pose drawn into the window's format");
}
BENCHMARK(BM_IdleLevelPose)
    ->Iterations(kSteps / AnimationClip::Builder::kAmbientStride)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gt
