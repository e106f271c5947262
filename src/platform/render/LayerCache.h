#pragma once
// The offscreen picture as it stood after the first N draw items of an earlier frame, kept
// with those items' hashes. A frame that begins with the same N items copies the picture
// back and draws only the rest, so a board whose background, cells and frame stand still
// costs what moves on it. The saved point follows the longest run of leading items that
// did not change from one frame to the next. Exact as long as equal hashes mean equal
// drawing, which the window's skipping of unchanged frames relies on too.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace gt {

class LayerCache {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // Starts a frame of `items` (one hash per draw item) over `base` (the target's size
    // and clear colour). Copies the saved picture into `target` when it still holds, and
    // returns how many items it already shows (0: draw everything, clearing first).
    size_t Begin(uint64_t base, const std::vector<uint64_t>& items, SDL_Surface& target);
    // The item before which this frame's picture should be saved (kNone: keep the old one).
    size_t SavePoint() const { return savePoint_; }
    // Keeps `target` as the picture after the first SavePoint() items.
    void Save(const SDL_Surface& target);

private:
    std::vector<uint64_t> frame_;  // this frame's items
    std::vector<uint64_t> last_;   // the previous frame's
    uint64_t lastBase_ = 0;
    std::vector<uint64_t> saved_;  // the items the saved picture shows
    uint64_t savedBase_ = 0;
    std::vector<uint8_t> pixels_;
    int pitch_ = 0, height_ = 0;
    size_t savePoint_ = kNone;
};

}  // namespace gt
