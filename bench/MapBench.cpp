// The map scene: making its 720 level buttons (insmap and SetMapInfo for each, as its
// entry sequence does in one frame), and drawing one map frame in software at the
// 480 x 800 reference with every button in the scene, standing still (only the star
// marker bobs) or scrolling (the camera moves every frame, so nothing can be reused).
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include "meta/CameraMovement.h"
#include "meta/DataLoader.h"
#include "meta/PlayerUtils.h"
#include "platform/Engine.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "scenes/Scenes.h"

namespace gt {
namespace {

// A map scene after its entry sequence, with its pop-up closed.
void OpenMap(Engine& engine) {
    RegisterScenes();
    CameraMovement::StarPointMoveIndex = -1;
    SceneManager::LoadScene("MapScene");
    engine.RunFrames(40);
    if (CameraMovement::mcamera) CameraMovement::mcamera->UnfreezeMap();
    engine.RunFrames(2);
}

void BM_MapButtons(benchmark::State& state) {
    Engine engine(QuietHeadless());
    OpenMap(engine);
    DataLoader* loader = DataLoader::Data;
    for (auto _ : state) {
        state.PauseTiming();
        Destroy(loader->mapParent.Get());
        engine.Step();  // the old buttons go
        loader->mapParent = CreateObject("MapParent");
        state.ResumeTiming();
        loader->BuildButtons();
    }
    state.SetLabel("insmap and SetMapInfo for all 720 levels");
}
BENCHMARK(BM_MapButtons)->Unit(benchmark::kMillisecond);

void BM_MapFrameSoftware(benchmark::State& state) {
    const bool scrolling = state.range(0) == 1;
    Engine engine(QuietHeadless());
    OpenMap(engine);
    CameraMovement* cam = CameraMovement::mcamera;
    auto renderer = SdlRenderer::Offscreen(480, 800);
    renderer->Render(engine.GetScene());
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (scrolling) {
            // Down the map and back, about a screen a second.
            Vec2 at = cam->container->AnchoredPosition();
            at.y = cam->OffsetFor(-2.0f - 6.0f * static_cast<float>(frame % 120) / 120);
            cam->container->SetAnchoredPosition(at);
        }
        engine.Step();
        ++frame;
        state.ResumeTiming();
        renderer->Render(engine.GetScene());
    }
    state.SetLabel(scrolling ? "scrolling, 720 buttons in the scene"
                             : "standing, 720 buttons in the scene");
}
BENCHMARK(BM_MapFrameSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gt
