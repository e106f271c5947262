#pragma once
// Which parts of a picture kept from the last frame the new frame changes. Items are known
// by their hashes (equal hashes draw equal pixels in the same place, as the window's
// skipping of still frames relies on). An item that appears, disappears or moves in the
// drawing order damages its box in the frame it was and the one it is in; everything else
// stands. Damage is gathered on a grid of tiles and handed out as a few rectangles, so a
// wobbling hint or a ticking clock redraws a little of the screen and a still one nothing.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace gt {

class DamageTracker {
public:
    static constexpr int kTile = 16;         // pixels a side
    static constexpr size_t kMaxRects = 24;  // past this, the closest ones are merged
    // Past this many, rectangles are first merged per band of kBand rows (pairing them
    // all up would cost more than drawing the extra pixels).
    static constexpr size_t kMaxPairedRects = 64;
    static constexpr int kBand = 64;

    // Starts a frame of `items` over `base` (target size, clear colour). Returns, for each
    // item, whether its box is already known from the last frame; Bounds() holds those,
    // and the caller fills in the others before Damage().
    const std::vector<bool>& Match(uint64_t base, const std::vector<uint64_t>& items);
    std::vector<SDL_Rect>& Bounds() { return bounds_; }
    // An item whose pictures leave most of its box untouched (a frame round the board) is
    // damage only where they are: `pieces`, inside its box. Set with its box, after Match.
    void SetPieces(size_t item, const std::vector<SDL_Rect>& pieces);
    // The pieces of an item (set with SetPieces, or kept with its box from the last
    // frame); empty when its box is all of it.
    std::span<const SDL_Rect> PiecesOf(size_t item) const {
        const Span sp = spans_[item];
        return {pieces_.data() + sp.first, sp.count};
    }
    // The rectangles inside `whole` to draw again: all of it after Invalidate, a change of
    // base or a first frame, none when nothing changed. Tiles that lie wholly inside one
    // of `drawn` (drawn already by other means) are left out.
    const std::vector<SDL_Rect>& Damage(const SDL_Rect& whole,
                                        const std::vector<SDL_Rect>& drawn = {});
    // Whether Match found last frame's items to compare with (a valid picture, the same
    // base).
    bool Matched() const { return matched_; }
    // For each item, the place of the equal item of the last frame it was found as, -1 for
    // a new one. Found under the same base even when the picture was lost (the items are
    // what they were; only the pixels must be drawn again).
    const std::vector<int>& LastIndex() const { return lastIndex_; }
    // The picture was lost or drawn wrong: the next frame is drawn in full.
    void Invalidate() { valid_ = false; }
    // The frame was drawn as Damage() asked (after Invalidate: in full) and can be built on.
    void Validate() { valid_ = true; }

private:
    struct Span {
        uint32_t first = 0, count = 0;  // into pieces_ (or lastPieces_); none: the box
    };
    void Keep(size_t item, size_t last);  // item takes last frame's item `last`'s shape
    void MarkItem(const SDL_Rect& box, Span span, const std::vector<SDL_Rect>& pieces,
                  const SDL_Rect& whole);
    void Mark(const SDL_Rect& box, const SDL_Rect& whole);
    void Unmark(const SDL_Rect& box, const SDL_Rect& whole);
    void Collect(const SDL_Rect& whole);
    void Reduce();

    std::vector<uint64_t> lastItems_;
    std::vector<SDL_Rect> lastBounds_;
    std::vector<uint64_t> items_;
    std::vector<SDL_Rect> bounds_;
    std::vector<Span> spans_, lastSpans_;
    std::vector<SDL_Rect> pieces_, lastPieces_;
    std::vector<bool> known_;
    std::vector<bool> lastUsed_;  // last frame's items found again in this one
    std::vector<std::pair<uint64_t, int>> lastByHash_;
    uint64_t base_ = 0, lastBase_ = 0;
    bool valid_ = false;
    bool matched_ = false;
    std::vector<int> lastIndex_;
    std::vector<int> reorderedItems_;
    std::vector<uint8_t> tiles_;
    int columns_ = 0, rows_ = 0;
    std::vector<SDL_Rect> rects_;
};

}  // namespace gt
