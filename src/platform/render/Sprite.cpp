#include "platform/render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/PngFile.h"

namespace gt {
namespace {
constexpr int kSmallestLevel = 4;  // no level is made narrower or shorter than this

uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

SDL_Surface* ToPixelFormat(SDL_Surface* s) {
    if (!s || s->format->format == Texture::kFormat) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, Texture::kFormat, 0);
    SDL_FreeSurface(s);
    return converted;
}

// Width and height from a PNG's header, without decoding the pixels: layout code asks
// for sprite sizes long before (or, headless, without ever) drawing them.
bool PngSize(const std::string& path, int* w, int* h) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[24];
    const bool ok = std::fread(head, 1, sizeof head, f) == sizeof head && head[1] == 'P' &&
                    head[2] == 'N' && head[3] == 'G' && head[12] == 'I' && head[13] == 'H';
    std::fclose(f);
    if (!ok) return false;
    auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    *w = be32(16);
    *h = be32(20);
    return *w > 0 && *h > 0;
}

// Half size, each pixel the alpha-weighted average of a 2×2 block, so transparent
// neighbours do not darken the edge colour (the pixels are straight alpha). The three
// colour bytes are treated alike and alpha is byte 3, as in Texture::kFormat.
SDL_Surface* HalfSize(SDL_Surface* src) {
    const int w = std::max(1, src->w / 2), h = std::max(1, src->h / 2);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, Texture::kFormat);
    if (!dst) return nullptr;
    for (int y = 0; y < h; ++y) {
        const auto* row0 = static_cast<const Uint8*>(src->pixels) + 2 * y * src->pitch;
        const auto* row1 = 2 * y + 1 < src->h ? row0 + src->pitch : row0;
        auto* out = static_cast<Uint8*>(dst->pixels) + y * dst->pitch;
        for (int x = 0; x < w; ++x) {
            const int x0 = 2 * x * 4, x1 = (2 * x + 1 < src->w ? 2 * x + 1 : 2 * x) * 4;
            const Uint8* p[4] = {row0 + x0, row0 + x1, row1 + x0, row1 + x1};
            int a = 0, r = 0, g = 0, b = 0;
            for (const Uint8* q : p) {
                a += q[3];
                r += q[0] * q[3];
                g += q[1] * q[3];
                b += q[2] * q[3];
            }
            if (a > 0) {
                out[4 * x] = static_cast<Uint8>(r / a);
                out[4 * x + 1] = static_cast<Uint8>(g / a);
                out[4 * x + 2] = static_cast<Uint8>(b / a);
            } else {  // keep the colour bleed of the source for the filter
                out[4 * x] = static_cast<Uint8>((p[0][0] + p[1][0] + p[2][0] + p[3][0]) / 4);
                out[4 * x + 1] = static_cast<Uint8>((p[0][1] + p[1][1] + p[2][1] + p[3][1]) / 4);
                out[4 * x + 2] = static_cast<Uint8>((p[0][2] + p[1][2] + p[2][2] + p[3][2]) / 4);
            }
            out[4 * x + 3] = static_cast<Uint8>((a + 2) / 4);
        }
    }
    return dst;
}
}  // namespace

Texture::Texture(std::string path) : path_(std::move(path)), id_(NextTextureId()) {}

Texture::Texture(SDL_Surface* owned) : surface_(ToPixelFormat(owned)), id_(NextTextureId()) {
    if (!surface_) failed_ = true;
}

Texture::~Texture() {
    for (SDL_Surface* s : levels_) SDL_FreeSurface(s);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Texture::Surface() const {
    if (surface_ || failed_) return surface_;
    std::string why;
    surface_ = ToPixelFormat(PngFile::Load(path_, &why));
    if (!surface_) {
        failed_ = true;
        Log::Errorf("Image %s could not be loaded: %s", path_.c_str(), why.c_str());
    }
    return surface_;
}

void Texture::LoadAll(const std::vector<const Texture*>& textures) {
    std::vector<const Texture*> pending;
    for (const Texture* t : textures) {
        if (!t->surface_ && !t->failed_ && !t->path_.empty() &&
            std::find(pending.begin(), pending.end(), t) == pending.end())
            pending.push_back(t);
    }
    if (pending.size() < 2) return;  // drawing loads a lone one as before
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < pending.size(); i = next++)
            pending[i]->surface_ = ToPixelFormat(PngFile::Load(pending[i]->path_));
    };
    const size_t helpers = std::min<size_t>(3, pending.size() - 1);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (const Texture* t : pending) t->Surface();  // failures are logged here, once
}

void Texture::ReadSize() const {
    if (width_ >= 0) return;
    if (!surface_ && !path_.empty() && PngSize(path_, &width_, &height_)) return;
    SDL_Surface* s = Surface();
    width_ = s ? s->w : 0;
    height_ = s ? s->h : 0;
}

int Texture::Width() const {
    ReadSize();
    return width_;
}

int Texture::Height() const {
    ReadSize();
    return height_;
}

int Texture::LevelCount() const {
    int n = 1;
    for (int w = Width(), h = Height(); w / 2 >= kSmallestLevel && h / 2 >= kSmallestLevel;
         w /= 2, h /= 2) {
        ++n;
    }
    return n;
}

SDL_Surface* Texture::Level(int level) const {
    if (level <= 0) return Surface();
    if (level >= LevelCount()) level = LevelCount() - 1;
    while (static_cast<int>(levels_.size()) < level) {
        SDL_Surface* from = levels_.empty() ? Surface() : levels_.back();
        SDL_Surface* half = from ? HalfSize(from) : nullptr;
        if (!half) return from;
        levels_.push_back(half);
    }
    return level == 0 ? Surface() : levels_[static_cast<size_t>(level - 1)];
}

Rect Sprite::PixelRect() const {
    if (rect.w > 0 && rect.h > 0) return rect;
    if (!texture) return {};
    return {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

Vec2 Sprite::SizeInUnits() const {
    const Rect r = PixelRect();
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {r.w / ppu, r.h / ppu};
}

}  // namespace gt
