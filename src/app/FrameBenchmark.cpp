/*
 * Runs the engine flat out, with no pacing, and splits each pass at four clock readings into game
 * logic, an offscreen draw and a draw onto a surface. Both renderers draw the scene that the same
 * step left. The samples stay in memory and are sorted and printed only after the loop, so that
 * work is in none of the timings.
 */
#include "app/FrameBenchmark.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

#include "platform/Engine.h"
#include "platform/device/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/Scene.h"
#include "play/AutoPlayer.h"

namespace gt {
namespace {
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes a copy, so sorting leaves the caller's samples in frame order.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank, rounded by the added 0.5: for 6000 samples and p = 0.99, 5939.01 + 0.5 is cut
    // to index 5939.
    const auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}
}  // namespace

void RunFrameBenchmark(Engine& engine, int64_t frames, const char* what) {
    std::vector<double> logic, render, window;
    logic.reserve(static_cast<size_t>(frames));
    render.reserve(static_cast<size_t>(frames));
    window.reserve(static_cast<size_t>(frames));
    auto offscreen = CreateSoftwareRenderer(Screen::kReferenceWidth, Screen::kReferenceHeight);
    // The window's path: a surface in a 24-bit X11 window's layout, drawn only where the
    // frame changed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, Screen::kReferenceWidth, Screen::kReferenceHeight, 32, SDL_PIXELFORMAT_RGB888);
    auto onSurface = SdlRenderer::OnSurface(surface);
    for (int64_t i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        engine.Step();
        const auto t1 = Clock::now();
        offscreen->Render(engine.GetScene());
        const auto t2 = Clock::now();
        onSurface->Render(engine.GetScene());
        const auto t3 = Clock::now();
        logic.push_back(Ms(t1 - t0));
        render.push_back(Ms(t2 - t1));
        window.push_back(Ms(t3 - t2));
    }
    // The renderer goes first, while the surface it draws on still exists.
    onSurface.reset();
    SDL_FreeSurface(surface);
    const double logicTotal = std::accumulate(logic.begin(), logic.end(), 0.0);
    // Without such an object or component, 0 moves are printed.
    const AutoPlayer* player =
        engine.GetScene().Find("AutoPlayer")
            ? engine.GetScene().Find("AutoPlayer")->GetComponent<AutoPlayer>()
            : nullptr;
    std::printf("frame benchmark: %s, %lld frames, %d moves played\n", what,
                static_cast<long long>(frames), player ? player->movesMade : 0);
    std::printf("  game logic:    median %.4f ms, 99th percentile %.4f ms\n",
                Percentile(logic, 0.5), Percentile(logic, 0.99));
    std::printf("  software draw: median %.4f ms, 99th percentile %.4f ms (480 x 800)\n",
                Percentile(render, 0.5), Percentile(render, 0.99));
    std::printf("  window draw:   median %.4f ms, 99th percentile %.4f ms (damage only)\n",
                Percentile(window, 0.5), Percentile(window, 0.99));
    // Both draws are left out of this rate: 6000 frames with 3000 ms of logic give 2000 a second.
    std::printf("  headless:      %.0f frames per second\n",
                logicTotal > 0 ? 1000.0 * static_cast<double>(frames) / logicTotal : 0.0);
}

}  // namespace gt
