#pragma once
// Linearly filtered copies of texture rectangles at the size they are drawn, made by SDL's
// own stretch (so they hold exactly the pixels SDL's software renderer would stretch into
// its scratch surface) and kept while they are drawn: a board of still cells and gems is
// stretched once instead of every frame. Copies of a Texture that is gone, or unused for
// a while, are dropped at the next sweep.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

namespace gt {

class Texture;

class StretchCache {
public:
    StretchCache() = default;
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;
    ~StretchCache();

    // The `src` pixels of `pixels` (level `level` of `owner`) stretched to w × h; null when
    // SDL cannot make it (the caller then leaves the picture to SDL). A one-colour `src`
    // gives a surface of pitch 0: its single row stands for every row.
    SDL_Surface* Get(const std::shared_ptr<Texture>& owner, int level, SDL_Surface& pixels,
                     const SDL_Rect& src, int w, int h, int64_t frame);
    // Drops copies whose texture is gone or that were not drawn for a while, and the
    // least recently drawn ones past the budget.
    void Sweep(int64_t frame);
    // The pixels the copies may hold together. Past it the copies drawn in one frame only
    // (an animation's sizes) go, those drawn longest ago first; copies drawn in more
    // frames go the same way past four budgets. Those drawn in the current frame always
    // stay (a frame that needs more is still stretched once, not again for every picture).
    void SetBudget(int64_t pixels) { budget_ = pixels; }
    // The budget for a target of w × h pixels: 1 MB of copies at 480 × 800, by area.
    static int64_t BudgetFor(int w, int h);
    size_t Size() const { return entries_.size(); }
    int64_t Pixels() const { return pixelCount_; }

private:
    struct Key {
        uint64_t texture;
        int level, x, y, w, h, outW, outH;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::weak_ptr<Texture> owner;
        SDL_Surface* pixels = nullptr;
        int64_t lastUse = 0;
        int64_t made = 0;
    };
    void DropUnusedSince(int64_t frame);
    // Drops the least recently drawn copies not drawn in `frame` (only those drawn in a
    // single frame, with `oneFrameOnly`) until at most `keep` pixels are held.
    void DropOldest(int64_t frame, int64_t keep, bool oneFrameOnly);
    void DropPassingSizes(const Key& key, int64_t frame);
    // Forgets one copy: its pixels and its place among its source's sizes.
    void Forget(const Key& key, const Entry& e);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    // The sizes held of each source rectangle (a key with the size left zero): a new size
    // looks only at its own picture's, not at every copy held.
    std::unordered_map<Key, std::vector<std::pair<int, int>>, KeyHash> sizes_;
    int64_t pixelCount_ = 0;
    int64_t budget_ = BudgetFor(480, 800);
};

}  // namespace gt
