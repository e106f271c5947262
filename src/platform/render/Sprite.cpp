#include "platform/render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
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

// The box of pixels with any alpha, padded for the linear filter, in the picture's pixels.
Rect VisibleBounds(const SDL_Surface* s) {
    Rect bounds{0, 0, static_cast<float>(s->w), static_cast<float>(s->h)};
    if (s->format->format != Texture::kFormat || SDL_MUSTLOCK(s)) return bounds;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    // Each row is searched from both ends only as far as the first visible pixel: an
    // opaque picture costs two reads a row.
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        int left = 0;
        while (left < s->w && row[left * 4 + 3] == 0) ++left;
        if (left == s->w) continue;
        int right = s->w - 1;
        while (row[right * 4 + 3] == 0) --right;
        x0 = std::min(x0, left), x1 = std::max(x1, right);
        y0 = std::min(y0, y), y1 = y;
    }
    if (x1 < 0) return {};  // nothing visible at all
    // Two pixels of margin keep the linear filter's edge exactly as without the cut.
    constexpr int kPad = 2;
    x0 = std::max(0, x0 - kPad), y0 = std::max(0, y0 - kPad);
    x1 = std::min(s->w - 1, x1 + kPad), y1 = std::min(s->h - 1, y1 + kPad);
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}
}  // namespace

Texture::Texture(std::string path) : path_(std::move(path)), id_(NextTextureId()) {}

Texture::Texture(SDL_Surface* owned) : surface_(ToPixelFormat(owned)), id_(NextTextureId()) {
    if (!surface_) failed_ = true;
}

Texture::~Texture() {
    Settle();
    for (SDL_Surface* s : levels_) SDL_FreeSurface(s);
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::Take(SDL_Surface* decoded) const {
    surface_ = decoded;
    if (decoded && !boundsKnown_) {
        bounds_ = VisibleBounds(decoded);
        boundsKnown_ = true;
    }
}

void Texture::Prefetch() const {
    if (decoding_.joinable() || surface_ || failed_ || path_.empty() || !levels_.empty()) return;
    ReadSize();  // known before the thread starts, so reading the size never waits for it
    decoding_ = std::thread([this] {
        decoded_ = ToPixelFormat(PngFile::Load(path_));
        if (decoded_) decodedBounds_ = VisibleBounds(decoded_);
    });
}

void Texture::CancelPrefetch() const {
    if (!decoding_.joinable()) return;
    decoding_.join();
    if (decoded_) SDL_FreeSurface(decoded_);
    decoded_ = nullptr;
}

void Texture::Settle() const {
    if (!decoding_.joinable()) return;
    decoding_.join();
    if (!decoded_) return;  // Surface() tries again and logs why
    surface_ = decoded_;
    decoded_ = nullptr;
    if (!boundsKnown_) bounds_ = decodedBounds_, boundsKnown_ = true;
}

SDL_Surface* Texture::Surface() const {
    Settle();
    if (surface_ || failed_) return surface_;
    std::string why;
    Take(ToPixelFormat(PngFile::Load(path_, &why)));
    if (!surface_) {
        failed_ = true;
        Log::Errorf("Image %s could not be loaded: %s", path_.c_str(), why.c_str());
    }
    return surface_;
}

const Rect& Texture::ContentBounds() const {
    Settle();
    if (boundsKnown_) return bounds_;
    // Decoding the file finds them; pixels handed over ready are looked at here.
    SDL_Surface* s = Surface();
    if (!boundsKnown_) {
        bounds_ = s ? VisibleBounds(s)
                    : Rect{0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
        boundsKnown_ = true;
    }
    return bounds_;
}

void Texture::WillDraw(int level) const {
    if (level <= 0) {
        wantsFullSize_ = true;
    } else {
        wantedLevel_ = std::max(wantedLevel_, level);
    }
}

int Texture::LevelFor(float pixelsPerTexel, int levels) {
    if (!(pixelsPerTexel < 1) || pixelsPerTexel <= 0) return 0;
    const int level = static_cast<int>(std::floor(std::log2(1 / pixelsPerTexel)));
    return std::clamp(level, 0, levels - 1);
}

void Texture::LoadAll(const std::vector<const Texture*>& textures) {
    std::vector<const Texture*> pending, prefetched;
    for (const Texture* t : textures) {
        // One decoding already is waited for once the others are done.
        if (t->decoding_.joinable()) {
            prefetched.push_back(t);
            continue;
        }
        if (!t->surface_ && !t->failed_ && !t->path_.empty() && t->levels_.empty() &&
            std::find(pending.begin(), pending.end(), t) == pending.end())
            pending.push_back(t);
    }
    if (pending.size() < 2) {  // drawing loads a lone one as before
        for (const Texture* t : prefetched) t->Settle();
        return;
    }
    // The largest first: a full-screen background takes as long as all the rest together,
    // and the frame waits for the last picture, so it must not be started last.
    std::stable_sort(pending.begin(), pending.end(), [](const Texture* a, const Texture* b) {
        return int64_t{a->Width()} * a->Height() > int64_t{b->Width()} * b->Height();
    });
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < pending.size(); i = next++) {
            const Texture* t = pending[i];
            t->Take(ToPixelFormat(PngFile::Load(t->path_)));
            if (!t->surface_ || t->wantsFullSize_ || t->wantedLevel_ <= 0) continue;
            // Drawn only smaller: its levels now, and the full size goes before the next
            // picture is decoded on this thread.
            t->MakeLevels(t->wantedLevel_);
            t->DropFullSizeIfUnused();
        }
    };
    const size_t helpers = std::min<size_t>(3, pending.size() - 1);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (const Texture* t : prefetched) t->Settle();
    for (const Texture* t : pending) {
        if (!t->surface_ && t->levels_.empty()) t->Surface();  // failures are logged here, once
    }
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

void Texture::MakeLevels(int level) const {
    Settle();
    level = std::min(level, LevelCount() - 1);
    while (static_cast<int>(levels_.size()) < level) {
        SDL_Surface* from = levels_.empty() ? Surface() : levels_.back();
        SDL_Surface* half = from ? HalfSize(from) : nullptr;
        if (!half) return;
        levels_.push_back(half);
    }
}

void Texture::DropFullSizeIfUnused() const {
    Settle();
    if (!surface_ || path_.empty() || fullSizeDrawn_ || wantsFullSize_ || levels_.empty()) return;
    ReadSize();  // the size stays known without the pixels
    ContentBounds();
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

SDL_Surface* Texture::Level(int level) const {
    Settle();
    if (level >= LevelCount()) level = LevelCount() - 1;
    if (level <= 0) {
        fullSizeDrawn_ = true;
        return Surface();
    }
    MakeLevels(level);
    if (static_cast<int>(levels_.size()) < level)  // a level could not be made
        return levels_.empty() ? Surface() : levels_.back();
    DropFullSizeIfUnused();
    return levels_[static_cast<size_t>(level - 1)];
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
