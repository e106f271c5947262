#include "platform/render/DamageTracker.h"

#include <algorithm>
#include <cstdint>

namespace gt {

const std::vector<bool>& DamageTracker::Match(uint64_t base, const std::vector<uint64_t>& items) {
    lastItems_.swap(items_);
    lastBounds_.swap(bounds_);
    lastSpans_.swap(spans_);
    lastPieces_.swap(pieces_);
    spans_.assign(items.size(), Span{});
    pieces_.clear();
    lastBase_ = base_;
    base_ = base;
    items_ = items;
    bounds_.assign(items.size(), SDL_Rect{0, 0, 0, 0});
    known_.assign(items.size(), false);
    lastUsed_.assign(lastItems_.size(), false);
    reorderedItems_.clear();
    lastIndex_.assign(items.size(), -1);
    matched_ = valid_ && base_ == lastBase_;
    if (base_ != lastBase_) return known_;
    // Each item takes the first unused one of the same hash; one found earlier in the
    // order than an item before it has changed places and is damage too. Along the leading
    // run that equals the last frame's, that is the item in the same place (every equal
    // hash before it is taken by then), so only the rest is looked up.
    size_t same = 0;
    while (same < items.size() && same < lastItems_.size() && items[same] == lastItems_[same]) {
        lastUsed_[same] = true;
        Keep(same, same);
        ++same;
    }
    lastByHash_.clear();
    for (size_t i = same; i < lastItems_.size(); ++i)
        lastByHash_.emplace_back(lastItems_[i], static_cast<int>(i));
    std::sort(lastByHash_.begin(), lastByHash_.end());
    int latest = static_cast<int>(same) - 1;
    for (size_t i = same; i < items.size(); ++i) {
        auto it =
            std::lower_bound(lastByHash_.begin(), lastByHash_.end(), std::make_pair(items[i], -1));
        while (it != lastByHash_.end() && it->first == items[i] && lastUsed_[it->second]) ++it;
        if (it == lastByHash_.end() || it->first != items[i]) continue;
        lastUsed_[it->second] = true;
        Keep(i, static_cast<size_t>(it->second));
        if (it->second < latest) reorderedItems_.push_back(static_cast<int>(i));
        latest = std::max(latest, it->second);
    }
    return known_;
}

void DamageTracker::Keep(size_t item, size_t last) {
    lastIndex_[item] = static_cast<int>(last);
    if (!matched_) return;  // the picture is drawn anew: every box is measured again
    known_[item] = true;
    bounds_[item] = lastBounds_[last];
    const Span was = lastSpans_[last];
    if (was.count == 0) return;
    spans_[item] = {static_cast<uint32_t>(pieces_.size()), was.count};
    pieces_.insert(pieces_.end(), lastPieces_.begin() + was.first,
                   lastPieces_.begin() + was.first + was.count);
}

void DamageTracker::SetPieces(size_t item, const std::vector<SDL_Rect>& pieces) {
    spans_[item] = {static_cast<uint32_t>(pieces_.size()), static_cast<uint32_t>(pieces.size())};
    pieces_.insert(pieces_.end(), pieces.begin(), pieces.end());
}

void DamageTracker::MarkItem(const SDL_Rect& box, Span span, const std::vector<SDL_Rect>& pieces,
                             const SDL_Rect& whole) {
    if (span.count == 0) return Mark(box, whole);
    for (uint32_t k = span.first; k < span.first + span.count; ++k) {
        SDL_Rect in;
        if (SDL_IntersectRect(&pieces[k], &box, &in)) Mark(in, whole);
    }
}

const std::vector<SDL_Rect>& DamageTracker::Damage(const SDL_Rect& whole,
                                                   const std::vector<SDL_Rect>& drawn) {
    rects_.clear();
    if (!valid_ || base_ != lastBase_) {
        if (std::none_of(drawn.begin(), drawn.end(),
                         [&](const SDL_Rect& d) { return SDL_RectEquals(&d, &whole); }))
            rects_.push_back(whole);
        return rects_;
    }
    columns_ = (whole.w + kTile - 1) / kTile;
    rows_ = (whole.h + kTile - 1) / kTile;
    tiles_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    for (size_t i = 0; i < items_.size(); ++i)
        if (!known_[i]) MarkItem(bounds_[i], spans_[i], pieces_, whole);
    for (size_t i = 0; i < lastItems_.size(); ++i)
        if (!lastUsed_[i]) MarkItem(lastBounds_[i], lastSpans_[i], lastPieces_, whole);
    for (int i : reorderedItems_) {
        const auto k = static_cast<size_t>(i);
        MarkItem(bounds_[k], spans_[k], pieces_, whole);
    }
    for (const SDL_Rect& d : drawn) Unmark(d, whole);
    Collect(whole);
    return rects_;
}

void DamageTracker::Mark(const SDL_Rect& box, const SDL_Rect& whole) {
    SDL_Rect in;
    if (!SDL_IntersectRect(&box, &whole, &in)) return;
    const int c0 = (in.x - whole.x) / kTile, c1 = (in.x - whole.x + in.w - 1) / kTile;
    const int r0 = (in.y - whole.y) / kTile, r1 = (in.y - whole.y + in.h - 1) / kTile;
    for (int r = r0; r <= r1; ++r)
        std::fill_n(tiles_.begin() + r * columns_ + c0, c1 - c0 + 1, uint8_t{1});
}

// Clears the tiles whose part inside `whole` lies wholly inside `box`.
void DamageTracker::Unmark(const SDL_Rect& box, const SDL_Rect& whole) {
    auto first = [&](int from, int origin) { return (from - origin + kTile - 1) / kTile; };
    auto covered = [&](int lo, int hi, int origin, int end, int tile) {
        return lo <= origin + tile * kTile && hi >= std::min(origin + (tile + 1) * kTile, end);
    };
    if (box.x < whole.x || box.y < whole.y) return;
    const int c0 = first(box.x, whole.x), r0 = first(box.y, whole.y);
    for (int r = r0; r < rows_; ++r) {
        if (!covered(box.y, box.y + box.h, whole.y, whole.y + whole.h, r)) break;
        for (int c = c0; c < columns_; ++c) {
            if (!covered(box.x, box.x + box.w, whole.x, whole.x + whole.w, c)) break;
            tiles_[static_cast<size_t>(r * columns_ + c)] = 0;
        }
    }
}

// Runs of damaged tiles in each row, a run with the same columns as one in the row above
// extending that rectangle downwards.
void DamageTracker::Collect(const SDL_Rect& whole) {
    std::vector<size_t> open;  // rects_ indices that reached the row above
    std::vector<size_t> next;
    for (int r = 0; r < rows_; ++r) {
        next.clear();
        for (int c = 0; c < columns_;) {
            if (!tiles_[static_cast<size_t>(r * columns_ + c)]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns_ && tiles_[static_cast<size_t>(r * columns_ + end)]) ++end;
            const SDL_Rect run{whole.x + c * kTile, whole.y + r * kTile, (end - c) * kTile, kTile};
            auto same = std::find_if(open.begin(), open.end(), [&](size_t k) {
                return rects_[k].x == run.x && rects_[k].w == run.w;
            });
            if (same != open.end()) {
                rects_[*same].h += kTile;
                next.push_back(*same);
            } else {
                rects_.push_back(run);
                next.push_back(rects_.size() - 1);
            }
            c = end;
        }
        open.swap(next);
    }
    for (SDL_Rect& rect : rects_) SDL_IntersectRect(&rect, &whole, &rect);
    Reduce();
}

namespace {
int64_t AreaOf(const SDL_Rect& r) {
    return int64_t{r.w} * r.h;
}
}  // namespace

// Past kMaxRects, the two rectangles whose box adds the least area beyond their own are
// merged, again and again: the score at the top and jewels falling at the bottom stay two
// boxes instead of one around the whole screen. Merged boxes may overlap others, which
// only draws those pixels twice, each time whole.
void DamageTracker::Reduce() {
    if (rects_.size() > kMaxPairedRects) {
        // Too many to pair up in time: one box per band of rows first.
        std::vector<SDL_Rect> bands;
        std::vector<int> bandOf;
        for (const SDL_Rect& r : rects_) {
            const int band = r.y / kBand;
            const auto at = std::find(bandOf.begin(), bandOf.end(), band);
            if (at == bandOf.end()) {
                bandOf.push_back(band);
                bands.push_back(r);
            } else {
                SDL_Rect& b = bands[static_cast<size_t>(at - bandOf.begin())];
                SDL_UnionRect(&b, &r, &b);
            }
        }
        rects_.swap(bands);
    }
    while (rects_.size() > kMaxRects) {
        size_t bestA = 0, bestB = 1;
        int64_t bestCost = INT64_MAX;
        for (size_t a = 0; a < rects_.size(); ++a) {
            for (size_t b = a + 1; b < rects_.size(); ++b) {
                SDL_Rect u;
                SDL_UnionRect(&rects_[a], &rects_[b], &u);
                const int64_t cost = AreaOf(u) - AreaOf(rects_[a]) - AreaOf(rects_[b]);
                if (cost < bestCost) bestCost = cost, bestA = a, bestB = b;
            }
        }
        SDL_UnionRect(&rects_[bestA], &rects_[bestB], &rects_[bestA]);
        rects_.erase(rects_.begin() + static_cast<ptrdiff_t>(bestB));
    }
}

}  // namespace gt
