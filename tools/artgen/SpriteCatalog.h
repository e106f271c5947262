#pragma once
// The list of every sprite artgen draws, and the writer that paints them in parallel and
// saves NAME.png plus the NAME.txt sidecar (ppu, pivot, nine-slice border) the engine reads.
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

struct SpriteMeta {
    float ppu = 128;       // pixels per world unit
    V2 pivot{0.5f, 0.5f};  // 0..1 of the image, measured from its lower-left corner
    bool sliced = false;   // writes a `border` line when set
    int left = 0, bottom = 0, right = 0, top = 0;  // nine-slice borders in pixels

    // Board art: one board cell is 128 px.
    static SpriteMeta Board() { return {}; }
    // Screen art drawn 1:1 on the 480 × 800 reference screen, where a cell is 60 px.
    static SpriteMeta Screen() { return SpriteMeta{60}; }
    SpriteMeta Pivot(float x, float y) const {
        SpriteMeta m = *this;
        m.pivot = {x, y};
        return m;
    }
    SpriteMeta Border(int l, int b, int r, int t) const {
        SpriteMeta m = *this;
        m.sliced = true;
        m.left = l, m.bottom = b, m.right = r, m.top = t;
        return m;
    }
};

class SpriteCatalog {
public:
    struct Entry {
        std::string name;
        SpriteMeta meta;
        std::function<Canvas()> draw;
    };

    // Names must be unique; a duplicate is a programming error and aborts.
    void Add(std::string name, SpriteMeta meta, std::function<Canvas()> draw);
    const std::vector<Entry>& Entries() const { return entries_; }

    // Paints and writes the sprites whose name contains `filter` (all when empty).
    // Prints each failure to stderr and returns false if any sprite could not be written.
    bool WriteAll(const std::string& dir, const std::string& filter, int threads) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace artgen
