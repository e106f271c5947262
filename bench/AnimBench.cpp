// Cost of phase 6 with a board's worth of motion: gems tweening, clips playing on UI
// objects, and skeletal characters on screen.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Scene.h"

namespace gt {
namespace {

// Only the animation system's own advance is timed, with two looping tweens on each gem; the rest
// of an engine step stays out of the figure.
void BM_LoopingTweens(benchmark::State& state) {
    EngineConfig config;
    config.quiet = true;
    Engine engine(config);
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* gem = engine.GetScene().CreateObject("Gem");
        // Targets differ in y from 0 to 8 by index. Both tweens loop, so the motion does not run
        // out during a long measurement.
        Tween::Move(gem, {1, float(i % 9), 0}, 0.3f)
            .SetEase(Ease::OutBack)
            .SetLoop(-1, LoopType::PingPong);
        Tween::Scale(gem, {1.2f, 1.2f, 1}, 0.2f).SetLoop(-1, LoopType::PingPong);
    }
    // One whole step before the clock starts keeps what the new objects do on their first frame
    // out of the timing.
    engine.Step();
    for (auto _ : state) AnimationSystem::Current()->Advance();
    // Two tweens per gem: with an argument of 63, each iteration counts 126 items.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_LoopingTweens)->Arg(63)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_ClipsAndCharacters(benchmark::State& state) {
    EngineConfig config;
    config.quiet = true;
    Engine engine(config);
    Scene& scene = engine.GetScene();
    auto pulse = AnimationClip::Builder("Pulse", 0.5f)
                     .Loop()
                     .Scale("", {{0, 1}, {0.25f, 1.1f}, {0.5f, 1}})
                     .Rotation("Glow", {{0, 0}, {0.5f, 360}})
                     .Event(0.25f, "Beat")
                     .Build();
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* obj = scene.CreateObject("Badge");
        // The child's name has to match the "Glow" path of the clip's rotation track.
        scene.CreateObject("Glow", obj);
        auto* a = obj->AddComponent<Animation>();
        a->AddClip(pulse);
        a->Play();
    }
    auto character = SkeletonData::SimpleCharacter(Color::RGB(90, 160, 230), Color::White());
    // Always four characters, so the gap between the 20 and 200 runs comes from the badges alone.
    for (int i = 0; i < 4; ++i) {
        auto* s = scene.CreateObject("Character")->AddComponent<SkeletonAnimation>();
        s->SetSkeleton(character);
        s->SetAnimation(0, "idle", true);
    }
    engine.Step();
    for (auto _ : state) AnimationSystem::Current()->Advance();
}
BENCHMARK(BM_ClipsAndCharacters)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gt
