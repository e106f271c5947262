#pragma once
// Test pictures that make every path of the blitters show: random colours with every kind
// of alpha, and an opaque gradient.
#include <SDL.h>

#include <random>
#include <string>

#include "EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

namespace gt::test {

// Random colours with every kind of alpha (runs of clear and of opaque pixels, and all the
// values between), so that copying, blending and every rounding of a stretch show. With
// `clearMargin` they lie inside a clear margin, so that trimming shows too.
inline SpriteRef Speckled(const std::string& name, int w, int h, float ppu,
                          bool clearMargin = true) {
    std::mt19937 rng(static_cast<unsigned>(w * 131 + h));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            const bool margin = clearMargin && (x < 5 || y < 3 || x >= w - 4 || y >= h - 6);
            const unsigned kind = rng() % 3;
            for (int c = 0; c < 3; ++c) row[4 * x + c] = static_cast<Uint8>(rng());
            row[4 * x + 3] = margin      ? 0
                             : kind == 0 ? 0
                             : kind == 1 ? 255
                                         : static_cast<Uint8>(rng());
        }
    }
    return Sprites::Make(name, s, ppu);
}

inline SpriteRef Opaque(const std::string& name, int w, int h, float ppu) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            row[4 * x] = static_cast<Uint8>(x * 5), row[4 * x + 1] = static_cast<Uint8>(y * 3);
            row[4 * x + 2] = static_cast<Uint8>(x ^ y), row[4 * x + 3] = 255;
        }
    }
    return Sprites::Make(name, s, ppu);
}

// A camera of 80 pixels a unit on a 480 x 800 view, over a dark blue ground, and pictures
// placed in the world.
class PictureTest : public EngineTest {
protected:
    void SetUp() override {
        SceneObject* cam = scene.CreateObject("Camera");
        cam->SetLocalPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::RGB(10, 20, 30);
    }
    void TearDown() override { Sprites::Clear(); }

    SpriteRenderer* Sprite(SceneObject* parent, SpriteRef sprite, Vec3 at, Vec2 scale = {1, 1}) {
        SceneObject* obj = scene.CreateObject("Sprite", parent);
        obj->SetLocalPosition(at);
        obj->SetLocalScale({scale.x, scale.y, 1});
        auto* r = obj->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        return r;
    }
};

}  // namespace gt::test
