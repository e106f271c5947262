// Milliseconds per frame of the software renderer (screenshots, the frame benchmark) at
// the 480 × 800 reference: 200 sprites and 20 texts, with nothing changing, the texts all
// changing every frame (a ticking score rasterises anew each time), or the first-drawn
// sprite moving so that every item is drawn again; each through the renderer's own blits
// and through SDL alone. Then the window's path over the same scene.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UIText.h"
#include "platform/scene/Scene.h"

namespace gt {
namespace {

std::vector<UIText*> BuildScene(Scene& scene) {
    SceneObject* cam = scene.CreateObject("Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;
    for (int i = 0; i < 200; ++i) {
        SceneObject* obj = scene.CreateObject("Gem");
        obj->SetLocalPosition({Random::Range(-2.5f, 2.5f), Random::Range(-4.5f, 4.5f), 0});
        obj->SetLocalScale({0.6f, 0.6f, 1});
        if (i % 10 == 0) obj->SetLocalRotation(Random::Range(0.f, 360.f));
        auto* r = obj->AddComponent<SpriteRenderer>();
        r->sprite = Sprites::Get("gem" + std::to_string(i % 7));
    }
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    std::vector<UIText*> texts;
    for (int i = 0; i < 20; ++i) {
        SceneObject* obj = scene.CreateObject("Text", canvas);
        auto* rt = obj->AddComponent<RectTransform>();
        rt->size = {220, 36};
        rt->anchor = {0, 0};
        obj->SetLocalPosition(
            {120.f + 240.f * static_cast<float>(i % 2), 40.f + 38.f * static_cast<float>(i / 2)});
        auto* t = obj->AddComponent<UIText>();
        t->fontSize = 24;
        t->bold = i % 3 == 0;
        t->text = "Score " + std::to_string(1000 * i);
        texts.push_back(t);
    }
    return texts;
}

enum Change { kNothing, kTexts, kEverything };

void BM_SoftwareFrame(benchmark::State& state) {
    const auto change = static_cast<Change>(state.range(0));
    const auto blits = state.range(1) == 0 ? SdlRenderer::Blits::Own : SdlRenderer::Blits::SdlOnly;
    EngineConfig config;
    config.quiet = true;
    Engine engine(config);
    std::vector<UIText*> texts = BuildScene(engine.GetScene());
    SceneObject* first = engine.GetScene().Find("Gem");
    const Vec3 firstAt = first->LocalPosition();
    auto renderer = SdlRenderer::Offscreen(480, 800, blits);
    renderer->Render(engine.GetScene());  // uploads and rasterises once
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        if (change == kTexts) {
            for (size_t i = 0; i < texts.size(); ++i)
                texts[i]->text = "Score " + std::to_string(frame * 20 + static_cast<int>(i));
        } else if (change == kEverything) {
            first->SetLocalPosition(firstAt + Vec3{0.01f * static_cast<float>(frame % 2), 0, 0});
        }
        renderer->Render(engine.GetScene());
    }
    const char* what[] = {"nothing changes", "texts change every frame", "everything is redrawn"};
    state.SetLabel(std::string(what[change]) +
                   (blits == SdlRenderer::Blits::Own ? ", own blits" : ", SDL only"));
}
BENCHMARK(BM_SoftwareFrame)
    ->ArgsProduct({{kNothing, kTexts, kEverything}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The window's path beside it: the own renderer into a surface in the layout of a 24-bit
// X11 window, keeping its picture and redrawing only the damage, over the same scene; a
// gem pulsing in size stands for the hint.
enum WindowChange { kStill, kPulse, kAllTexts, kFirstMoves };

void BM_WindowFrame(benchmark::State& state) {
    const auto change = static_cast<WindowChange>(state.range(0));
    EngineConfig config;
    config.quiet = true;
    Engine engine(config);
    std::vector<UIText*> texts = BuildScene(engine.GetScene());
    SceneObject* first = engine.GetScene().Find("Gem");
    const Vec3 firstAt = first->LocalPosition();
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGB888);
    auto renderer = SdlRenderer::OnSurface(window);
    renderer->Render(engine.GetScene());
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        if (change == kPulse) {
            const float s = 0.6f + 0.05f * static_cast<float>(frame % 8);
            first->SetLocalScale({s, s, 1});
        } else if (change == kAllTexts) {
            for (size_t i = 0; i < texts.size(); ++i)
                texts[i]->text = "Score " + std::to_string(frame * 20 + static_cast<int>(i));
        } else if (change == kFirstMoves) {
            first->SetLocalPosition(firstAt + Vec3{0.01f * static_cast<float>(frame % 2), 0, 0});
        }
        renderer->Render(engine.GetScene());
    }
    const char* what[] = {"nothing changes", "one gem pulses", "texts change every frame",
                          "the first-drawn sprite moves"};
    state.SetLabel(std::string(what[change]) + ", window surface with damage tracking");
    renderer.reset();
    SDL_FreeSurface(window);
}
BENCHMARK(BM_WindowFrame)->DenseRange(kStill, kFirstMoves)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gt
