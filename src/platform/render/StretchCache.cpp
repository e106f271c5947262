#include "platform/render/StretchCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/render/Sprite.h"

namespace gt {
namespace {
constexpr int64_t kKeepFrames = 120;  // a copy not drawn for this long goes at the next sweep
constexpr int64_t kPassing = 30;      // frames a new size counts as one a zoom passes through
// 1 MB of copies at the reference size: a board's cells, gems and panels take about half
// of it; what an animation asks for once is not worth more.
constexpr int64_t kBudgetAtReference = (1 << 20) / 4;
// Copies drawn in more than one frame (the board's cells, panels, a still gem) go only
// past this many budgets: the window redraws only what changed, so a still copy can go
// unused for seconds and still be on screen, and making it again costs a stretch.
constexpr int64_t kKeptBudgets = 4;
constexpr int64_t kReferenceArea = 480 * 800;

// Pixels a copy holds: a one-colour copy keeps a single row.
int64_t Stored(const SDL_Surface& s) {
    return int64_t{s.w} * (s.pitch == 0 ? 1 : s.h);
}

// The colour of `r` when all of its pixels (32-bit) are the same.
std::optional<uint32_t> Uniform(const SDL_Surface& s, const SDL_Rect& r) {
    if (s.format->BytesPerPixel != 4 || r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 ||
        r.x + r.w > s.w || r.y + r.h > s.h)
        return std::nullopt;
    const auto* first =
        static_cast<const uint8_t*>(s.pixels) + static_cast<ptrdiff_t>(r.y) * s.pitch + 4 * r.x;
    uint32_t colour;
    std::memcpy(&colour, first, 4);
    for (int y = 0; y < r.h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(first + static_cast<ptrdiff_t>(y) * s.pitch);
        for (int x = 0; x < r.w; ++x)
            if (row[x] != colour) return std::nullopt;
    }
    return colour;
}
}  // namespace

namespace {
template <class K>
K SourceOf(K k) {
    k.outW = k.outH = 0;
    return k;
}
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
    DropPassingSizes(key, frame);
    const int64_t need = int64_t{w} * h;
    if (pixelCount_ + need > budget_) DropOldest(frame, budget_ - need, true);
    if (pixelCount_ + need > kKeptBudgets * budget_)
        DropOldest(frame, kKeptBudgets * budget_ - need, false);
    SDL_Rect from = src;
    SDL_Surface* out = nullptr;
    if (const auto colour = Uniform(pixels, src)) {
        // One colour stretched is that colour everywhere: one row, read for every row
        // (a dimmer over the whole view would otherwise keep a full-screen copy).
        out = SDL_CreateRGBSurfaceWithFormat(0, w, 1, 32, pixels.format->format);
        if (!out) return nullptr;
        auto* row = static_cast<uint32_t*>(out->pixels);
        std::fill(row, row + w, *colour);
        out->h = h;
        out->pitch = 0;
    } else {
        out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, pixels.format->format);
        if (!out) return nullptr;
        if (SDL_SoftStretchLinear(&pixels, &from, out, nullptr) != 0) {
            SDL_FreeSurface(out);
            return nullptr;
        }
    }
    entries_.emplace(key, Entry{owner, out, frame, frame});
    sizes_[SourceOf(key)].emplace_back(w, h);
    pixelCount_ += Stored(*out);
    return out;
}

void StretchCache::Forget(const Key& key, const Entry& e) {
    pixelCount_ -= Stored(*e.pixels);
    SDL_FreeSurface(e.pixels);
    const auto it = sizes_.find(SourceOf(key));
    if (it == sizes_.end()) return;
    std::erase(it->second, std::pair{key.outW, key.outH});
    if (it->second.empty()) sizes_.erase(it);
}

void StretchCache::DropUnusedSince(int64_t frame) {
    std::erase_if(entries_, [&](auto& entry) {
        const Entry& e = entry.second;
        if (e.lastUse >= frame && !e.owner.expired()) return false;
        Forget(entry.first, e);
        return true;
    });
}

void StretchCache::DropOldest(int64_t frame, int64_t keep, bool oneFrameOnly) {
    if (pixelCount_ <= keep) return;  // within the budget: nothing to sort
    std::vector<std::pair<int64_t, Key>> old;
    for (const auto& [key, e] : entries_) {
        if (e.owner.expired() || (e.lastUse < frame && (!oneFrameOnly || e.lastUse == e.made)))
            old.emplace_back(e.lastUse, key);
    }
    std::sort(old.begin(), old.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [lastUse, key] : old) {
        if (pixelCount_ <= keep) break;
        const auto it = entries_.find(key);
        Forget(key, it->second);
        entries_.erase(it);
    }
}

int64_t StretchCache::BudgetFor(int w, int h) {
    const int64_t area = std::max<int64_t>(int64_t{w} * h, 1);
    return std::max<int64_t>(kBudgetAtReference * area / kReferenceArea, 1);
}

void StretchCache::DropPassingSizes(const Key& key, int64_t frame) {
    // A picture that grows or shrinks makes a new size every frame: the sizes it passed
    // through lately, not drawn in this frame, are not coming back. Sizes that stood for
    // a while (still copies of the same picture elsewhere) stay.
    const auto held = sizes_.find(SourceOf(key));
    if (held == sizes_.end()) return;
    const std::vector<std::pair<int, int>> sizes = held->second;  // Forget edits the list
    for (const auto& [w, h] : sizes) {
        Key k = key;
        k.outW = w, k.outH = h;
        const auto it = entries_.find(k);
        if (it == entries_.end()) continue;
        const Entry& e = it->second;
        if (e.lastUse >= frame || e.made < frame - kPassing) continue;
        Forget(k, e);
        entries_.erase(it);
    }
}

void StretchCache::Sweep(int64_t frame) {
    DropUnusedSince(frame - kKeepFrames);
    DropOldest(frame, budget_, true);
    DropOldest(frame, kKeptBudgets * budget_, false);
}

}  // namespace gt
