/*
 * Begin compares this frame's hashes with the last frame's to choose a save point, and with the
 * saved prefix to decide whether its pixels can be copied back. Save belongs after the items
 * before that point are drawn.
 */
#include "platform/render/LayerCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace gt {
namespace {
// Restoring costs a copy of the whole picture: a lone background is drawn as fast.
constexpr size_t kMinItems = 2;
}  // namespace

size_t LayerCache::Begin(uint64_t base, const std::vector<uint64_t>& items, SDL_Surface& target) {
    size_t stable = 0;
    if (base == lastBase_) {
        const size_t n = std::min(items.size(), last_.size());
        while (stable < n && items[stable] == last_[stable]) ++stable;
    }
    last_ = items;
    lastBase_ = base;

    const size_t bytes = static_cast<size_t>(target.pitch) * static_cast<size_t>(target.h);
    // Matching pitch and height make `bytes` equal the size Save stored, which the copy relies on.
    const bool holds = !pixels_.empty() && savedBase_ == base && pitch_ == target.pitch &&
                       height_ == target.h && saved_.size() <= items.size() &&
                       std::equal(saved_.begin(), saved_.end(), items.begin());
    size_t start = 0;
    if (holds) {
        std::memcpy(target.pixels, pixels_.data(), bytes);
        start = saved_.size();
    }
    // With hashes A B C D, then A B X D, stable is 2; if the saved picture shows only A, start is
    // 1 and the save point 2.
    savePoint_ = stable >= kMinItems && stable > start ? stable : kNone;
    return start;
}

void LayerCache::Save(const SDL_Surface& target) {
    if (savePoint_ == kNone) return;
    const size_t bytes = static_cast<size_t>(target.pitch) * static_cast<size_t>(target.h);
    pixels_.resize(bytes);
    std::memcpy(pixels_.data(), target.pixels, bytes);
    pitch_ = target.pitch;
    height_ = target.h;
    saved_.assign(last_.begin(), last_.begin() + static_cast<ptrdiff_t>(savePoint_));
    savedBase_ = lastBase_;
}

}  // namespace gt
