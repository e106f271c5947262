// Milliseconds per frame of the software renderer (screenshots, the frame benchmark) at
// the 480 × 800 reference: 200 sprites and 20 texts, with nothing changing, the texts all
// changing every frame (a ticking score rasterises anew each time), or the first-drawn
// sprite moving so that every item is drawn again; each through the renderer's own blits
// and through SDL alone. Then the window's path over the same scene, and over a board
// standing idle and in play, with and without its still layer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SoftwareBlit.h"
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

// A board as the window shows it at 480 x 800: an opaque backdrop, 8 x 8 cells with a
// border strip on two sides each, a jewel on every cell, a header character that turns a
// little every frame, and a score. Idle: two hinted jewels wobble and the character moves.
// Play: besides, three columns of jewels fall, the score ticks, and every 30 frames a
// layered cell goes (a cell below the still layer's split changes).
struct Board {
    std::vector<SceneObject*> jewels;  // by column, then row
    std::vector<SpriteRenderer*> cells;
    SceneObject* character = nullptr;
    UIText* score = nullptr;
};

SpriteRef OpaqueBackdrop() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 80, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 80; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 48; ++x) {
            row[4 * x] = static_cast<Uint8>(20 + x), row[4 * x + 1] = static_cast<Uint8>(40 + y);
            row[4 * x + 2] = static_cast<Uint8>(90 + x / 2), row[4 * x + 3] = 255;
        }
    }
    return Sprites::Make("bench/backdrop", s, 8);
}

Board BuildBoard(Scene& scene) {
    Board b;
    SceneObject* cam = scene.CreateObject("Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;
    auto sprite = [&](const SpriteRef& s, Vec3 at, Vec2 scale, Color tint) {
        SceneObject* obj = scene.CreateObject("Sprite");
        obj->SetLocalPosition(at);
        obj->SetLocalScale({scale.x, scale.y, 1});
        auto* r = obj->AddComponent<SpriteRenderer>();
        r->sprite = s;
        r->color = tint;
        return r;
    };
    sprite(OpaqueBackdrop(), {0, 0, 5}, {1, 1}, Color::RGB(255, 255, 255));
    const SpriteRef cell = Sprites::Get("builtin/roundrect");
    const SpriteRef white = Sprites::Get("builtin/white");
    const SpriteRef gem = Sprites::Get("builtin/circle");
    constexpr float kStep = 0.7f;
    auto at = [&](int c, int r) { return Vec2{(c - 3.5f) * kStep, (r - 3.5f) * kStep - 0.5f}; };
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) {
            const Vec2 p = at(c, r);
            b.cells.push_back(sprite(cell, {p.x, p.y, 4}, {1.1f, 1.1f},
                                     Color(0.3f, 0.35f, 0.6f, (c + r) % 2 ? 0.8f : 0.6f)));
        }
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) {
            const Vec2 p = at(c, r);
            sprite(white, {p.x + kStep / 2, p.y, 3}, {0.4f, 11}, Color(1, 1, 1, 0.3f));
            sprite(white, {p.x, p.y + kStep / 2, 3}, {11, 0.4f}, Color(1, 1, 1, 0.3f));
        }
    const Color colours[] = {Color::RGB(230, 60, 60), Color::RGB(60, 200, 90),
                             Color::RGB(70, 110, 240), Color::RGB(240, 210, 60)};
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) {
            const Vec2 p = at(c, r);
            b.jewels.push_back(
                &sprite(gem, {p.x, p.y, 1}, {0.55f, 0.55f}, colours[(c * 3 + r) % 4])->Owner());
        }
    b.character = &sprite(cell, {-1.8f, 4.0f, 0}, {2, 2.4f}, Color::RGB(250, 170, 90))->Owner();
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* text = scene.CreateObject("Score", canvas);
    auto* rt = text->AddComponent<RectTransform>();
    rt->size = {200, 40};
    rt->anchor = {0, 0};
    text->SetLocalPosition({360, 760, 0});
    b.score = text->AddComponent<UIText>();
    b.score->fontSize = 26;
    b.score->text = "Score 0";
    return b;
}

enum BoardCase { kIdle, kPlay };

void BM_WindowBoard(benchmark::State& state) {
    const auto what = static_cast<BoardCase>(state.range(0));
    const bool still = state.range(1) != 0;
    EngineConfig config;
    config.quiet = true;
    Engine engine(config);
    Board b = BuildBoard(engine.GetScene());
    std::vector<Vec3> home;
    for (SceneObject* j : b.jewels) home.push_back(j->LocalPosition());
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGB888);
    auto renderer = SdlRenderer::OnSurface(window);
    renderer->UseStillLayer(still);
    int frame = 0;
    auto step = [&] {
        ++frame;
        const float wobble = 1 + 0.08f * std::sin(static_cast<float>(frame) * 0.4f);
        b.jewels[27]->SetLocalScale({0.55f * wobble, 0.55f * wobble, 1});
        b.jewels[35]->SetLocalScale({0.55f * wobble, 0.55f * wobble, 1});
        b.character->SetLocalRotation(4 * std::sin(static_cast<float>(frame) * 0.1f));
        if (what == kPlay) {
            for (int c : {1, 4, 6})
                for (int r = 0; r < 8; ++r) {
                    const size_t i = static_cast<size_t>(c * 8 + r);
                    const float fall = 0.7f * static_cast<float>((frame + r * 3) % 20) / 20;
                    b.jewels[i]->SetLocalPosition(home[i] + Vec3{0, 0.7f - fall, 0});
                }
            if (frame % 6 == 0) b.score->text = "Score " + std::to_string(frame * 10);
            if (frame % 30 == 0) {
                SpriteRenderer* cell = b.cells[static_cast<size_t>(frame / 30 % 64)];
                cell->color = cell->color.WithAlpha(cell->color.a > 0.5f ? 0.3f : 0.8f);
            }
        }
        engine.RunFrames(1);
        renderer->Render(engine.GetScene());
    };
    for (int k = 0; k < 120; ++k) step();  // the still layer settles
    for (auto _ : state) step();
    state.SetLabel(
        std::string(what == kIdle ? "idle board, hint and character" : "play") +
        (still ? ", window path with the still layer" : ", window path, no still layer"));
    renderer.reset();
    SDL_FreeSurface(window);
}
BENCHMARK(BM_WindowBoard)->ArgsProduct({{kIdle, kPlay}, {1, 0}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gt

namespace gt {
namespace {

// A turned picture alone, as the header character's parts and the play effects are drawn
// every frame: a 74 x 53 part with see-through margins and soft edges, premultiplied,
// turned through a loop of 50 poses (a little scaled, and faded in the second case) onto
// a 24-bit window's surface. Portable: the same without SIMD; cold: with the caches
// flushed before each draw, as a frame finds them after drawing everything else.
enum TurnedCase { kTurned, kTurnedFaded, kTurnedPortable, kTurnedCold };

void BM_TurnedPicture(benchmark::State& state) {
    const auto what = static_cast<TurnedCase>(state.range(0));
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, 74, 53, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < part->h; ++y) {
        auto* row = static_cast<Uint8*>(part->pixels) + y * part->pitch;
        for (int x = 0; x < part->w; ++x) {
            const float dx = (x - 37) / 30.f, dy = (y - 26) / 20.f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const int a = r >= 1 ? 0 : r > 0.8f ? static_cast<int>(255 * (1 - r) / 0.2f) : 255;
            row[4 * x] = static_cast<Uint8>(40 + x), row[4 * x + 1] = static_cast<Uint8>(90 + y);
            row[4 * x + 2] = 200, row[4 * x + 3] = static_cast<Uint8>(a);
        }
    }
    SDL_Surface* texels = SoftwareBlit::Premultiplied(*part);
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 30, 60, 120));
    const SDL_Rect from{0, 0, part->w, part->h};
    const SDL_Rect clip{0, 0, window->w, window->h};
    const BlitStyle style{255, 255, 255, static_cast<uint8_t>(what == kTurnedFaded ? 170 : 255)};
    std::vector<uint8_t> other(static_cast<size_t>(6) << 20, 1);
    int frame = 0;
    for (auto _ : state) {
        if (what == kTurnedCold) {
            state.PauseTiming();
            for (size_t i = 0; i < other.size(); i += 64)
                other[i] = static_cast<uint8_t>(other[i] + 1);
            state.ResumeTiming();
        }
        const double turn = 0.3 * std::sin(0.1256 * (frame++ % 50)), k = 1.2;
        SoftwareBlit::Affine m;
        m.a = k * std::cos(turn), m.b = -k * std::sin(turn), m.c = 200.3;
        m.d = k * std::sin(turn), m.e = k * std::cos(turn), m.f = 120.6;
        if (what == kTurnedPortable) {
            SoftwareBlit::DrawMappedPortable(*texels, from, *window, m, clip, style);
        } else {
            SoftwareBlit::DrawMapped(*texels, from, *window, m, clip, style);
        }
    }
    const char* label[] = {"turned part", "turned part, faded", "turned part, portable loop",
                           "turned part, cold"};
    state.SetLabel(label[what]);
    SDL_FreeSurface(window);
    SDL_FreeSurface(texels);
    SDL_FreeSurface(part);
}
BENCHMARK(BM_TurnedPicture)->DenseRange(kTurned, kTurnedCold)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gt
