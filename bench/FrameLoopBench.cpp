// Frames per second of the headless frame loop under a typical object load.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Scene.h"

namespace gt {
namespace {

// Wanders a little every frame: enough work to keep Update honest.
class Drifter : public Behaviour {
public:
    float phase = 0;
    void Update() override {
        phase += Time::DeltaTime();
        Vec3 p = Owner().LocalPosition();
        // Adds a hundredth of the fractional part of phase: at 2.75 the cast leaves 2, so x moves
        // by 0.0075.
        p.x += 0.01f * (phase - static_cast<float>(static_cast<int>(phase)));
        Owner().SetLocalPosition(p);
    }
};

// Loops without an end of its own and uses obj after every wait, so obj must outlive it; the
// benchmark starts it on a component of that same object. Random waits spread the wake-ups over
// different frames.
Routine Pulse(SceneObject* obj) {
    for (;;) {
        co_await WaitSeconds(Random::Range(0.05f, 0.5f));
        obj->SetLocalScale({Random::Range(0.9f, 1.1f), 1, 1});
        co_await NextFrame();
    }
}

void BM_HeadlessFrame(benchmark::State& state) {
    EngineConfig config;
    config.quiet = true;
    Engine engine(config);
    Scene& scene = engine.GetScene();
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        SceneObject* obj = scene.CreateObject("Drifter");
        auto* d = obj->AddComponent<Drifter>();
        d->StartRoutine(Pulse(obj));
    }
    engine.Step();
    for (auto _ : state) engine.Step();
    // kIsRate divides the count by the measured time: 5000 iterations in 2 seconds give 2500.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gt
