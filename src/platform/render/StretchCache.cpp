#include "platform/render/StretchCache.h"

#include <SDL.h>

#include "platform/render/Sprite.h"

namespace gt {
namespace {
constexpr int64_t kKeepFrames = 120;  // a copy not drawn for this long goes at the next sweep
// About 16 MB of copies; past it, everything not drawn in this frame goes at once (a
// zooming sprite makes a new size every frame, and those are not worth keeping).
constexpr int64_t kMaxPixels = 4 << 20;
}  // namespace

size_t StretchCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.texture * 0x9E3779B97F4A7C15ULL;
    for (int v : {k.level, k.x, k.y, k.w, k.h, k.outW, k.outH})
        h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ULL;
    return static_cast<size_t>(h ^ (h >> 29));
}

StretchCache::~StretchCache() {
    for (auto& [key, e] : entries_) SDL_FreeSurface(e.pixels);
}

SDL_Surface* StretchCache::Get(const std::shared_ptr<Texture>& owner, int level,
                               SDL_Surface& pixels, const SDL_Rect& src, int w, int h,
                               int64_t frame) {
    const Key key{owner->Id(), level, src.x, src.y, src.w, src.h, w, h};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = frame;
        return it->second.pixels;
    }
    if (pixelCount_ + int64_t{w} * h > kMaxPixels) DropUnusedSince(frame);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, pixels.format->format);
    if (!out) return nullptr;
    SDL_Rect from = src;
    if (SDL_SoftStretchLinear(&pixels, &from, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    entries_.emplace(key, Entry{owner, out, frame});
    pixelCount_ += int64_t{w} * h;
    return out;
}

void StretchCache::DropUnusedSince(int64_t frame) {
    std::erase_if(entries_, [&](auto& entry) {
        const Entry& e = entry.second;
        if (e.lastUse >= frame && !e.owner.expired()) return false;
        pixelCount_ -= int64_t{e.pixels->w} * e.pixels->h;
        SDL_FreeSurface(e.pixels);
        return true;
    });
}

void StretchCache::Sweep(int64_t frame) {
    DropUnusedSince(frame - kKeepFrames);
}

}  // namespace gt
