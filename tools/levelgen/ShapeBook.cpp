/*
 * Chooses the outline of a board as a grid of cells and holes. Pick rolls once between notches cut
 * at random, scattered single holes and the drawn table; a drawn shape becomes a mask, is tried in
 * its four flips, filtered by hole count and then picked by weight. The random makers start from a
 * full mask and take cells away through Cut, with Holes telling them when to stop. The caller's
 * LevelRng is the state carried from one call to the next, so the order and number of draws decide
 * what follows.
 */
#include "ShapeBook.h"

#include <algorithm>
#include <vector>

namespace gt {
namespace {

constexpr int kW = LevelText::kColumns;
constexpr int kH = LevelText::kRows;

// Every entry needs kH strings of at least kW characters, because FromDrawing indexes them without
// checking lengths or null rows.
struct Drawing {
    const char* name;
    const char* rows[kH];  // top row first, '#' a cell, '.' a hole
};

// clang-format off
const Drawing kDrawings[] = {
    {"octagon",   {".#####.", "#######", "#######", "#######", "#######",
                   "#######", "#######", "#######", ".#####."}},
    {"gem",       {"..###..", ".#####.", "#######", "#######", "#######",
                   "#######", "#######", ".#####.", "..###.."}},
    {"diamond",   {"...#...", "..###..", ".#####.", "#######", "#######",
                   "#######", ".#####.", "..###..", "...#..."}},
    {"hourglass", {"#######", "#######", ".#####.", "..###..", "..###..",
                   "..###..", ".#####.", "#######", "#######"}},
    {"waist",     {"#######", ".#####.", "..###..", "...#...", "..###..",
                   ".#####.", "#######", "#######", "#######"}},
    {"frame",     {"#######", "#######", "##...##", "##...##", "##...##",
                   "##...##", "##...##", "#######", "#######"}},
    {"lattice",   {"#######", "##.#.##", "#######", "#######", "##.#.##",
                   "#######", "#######", "##.#.##", "#######"}},
    {"towers",    {"#######", "#######", "#######", "###.###", "###.###",
                   "###.###", "###.###", "###.###", "###.###"}},
    {"pillars",   {"#######", "#######", "##.#.##", "##.#.##", "##.#.##",
                   "##.#.##", "##.#.##", "##.#.##", "##.#.##"}},
    {"arch",      {"#######", "#######", "#######", "##...##", "##...##",
                   "##...##", "##...##", "##...##", "##...##"}},
    {"cup",       {"##...##", "##...##", "##...##", "#######", "#######",
                   "#######", "#######", "#######", "#######"}},
    {"letter-h",  {"##...##", "##...##", "##...##", "#######", "#######",
                   "#######", "##...##", "##...##", "##...##"}},
    {"plus",      {"..###..", "..###..", "#######", "#######", "#######",
                   "#######", "#######", "..###..", "..###.."}},
    {"pyramid",   {"...#...", "..###..", "..###..", ".#####.", ".#####.",
                   "#######", "#######", "#######", "#######"}},
    {"cross",     {"###.###", "###.###", ".#####.", "..###..", "..###..",
                   "..###..", ".#####.", "###.###", "###.###"}},
    {"stairs",    {"####...", "####...", "#######", "#######", "#######",
                   "#######", "#######", "...####", "...####"}},
    {"letter-t",  {"#######", "#######", "#######", "..###..", "..###..",
                   "..###..", "..###..", "..###..", "..###.."}},
    {"corner",    {"###....", "###....", "###....", "#######", "#######",
                   "#######", "#######", "#######", "#######"}},
    {"heart",     {".##.##.", "#######", "#######", "#######", "#######",
                   ".#####.", "..###..", "..###..", "...#..."}},
    {"arrow",     {"..###..", "..###..", "..###..", "..###..", "#######",
                   "#######", ".#####.", "..###..", "...#..."}},
    {"bowtie",    {"#.....#", "##...##", "###.###", "#######", "#######",
                   "#######", "###.###", "##...##", "#.....#"}},
    {"moat",      {"#######", "#.###.#", "#.###.#", "#.###.#", "#.###.#",
                   "#.###.#", "#.###.#", "#.###.#", "#######"}},
    {"castle",    {"#.#.#.#", "#######", "#######", "#######", "#######",
                   "#######", "#######", "#######", "#######"}},
    {"zigzag",    {"###....", "####...", ".####..", "..####.", "...####",
                   "..####.", ".####..", "####...", "###...."}},
    {"ring",      {"#######", "#######", "##...##", "##.#.##", "##.#.##",
                   "##.#.##", "##...##", "#######", "#######"}},
};
// clang-format on

using Mask = ShapeBook::Mask;

Mask FromDrawing(const Drawing& d) {
    Mask m{};
    for (int line = 0; line < kH; ++line) {
        for (int x = 0; x < kW; ++x) m[x][kH - 1 - line] = d.rows[line][x] == '#';
    }
    return m;
}

// The mask is stored column by column, so a left-right flip only reorders whole columns: with 7 of
// them, column 0 takes column 6 and column 3 stays put.
Mask Mirrored(const Mask& m) {
    Mask out{};
    for (int x = 0; x < kW; ++x) out[x] = m[kW - 1 - x];
    return out;
}

Mask UpsideDown(const Mask& m) {
    Mask out{};
    for (int x = 0; x < kW; ++x) {
        for (int y = 0; y < kH; ++y) out[x][y] = m[x][kH - 1 - y];
    }
    return out;
}

// Mask m{} starts out all false, which means all holes, so each column has to be filled.
Mask AllCells() {
    Mask m{};
    for (auto& column : m) column.fill(true);
    return m;
}

// Clears a w by h block whose lowest, leftmost cell is (x0, y0). Cells off the board are skipped
// before anything is written, and the mirrored column is in range whenever x is. Cells that are
// already holes, or the middle column mirrored onto itself, add nothing new, so the hole count can
// grow by less than the block's size.
void Cut(Mask& m, int x0, int y0, int w, int h, bool mirror) {
    for (int x = x0; x < x0 + w; ++x) {
        for (int y = y0; y < y0 + h; ++y) {
            if (x < 0 || x >= kW || y < 0 || y >= kH) continue;
            m[x][y] = false;
            if (mirror) m[kW - 1 - x][y] = false;
        }
    }
}

// A bite out of a corner or an edge.
void CutNotch(LevelRng& rng, Mask& m, bool mirror) {
    switch (rng.Below(4)) {
        case 0: {  // a corner
            // One draw per statement: argument order is up to the compiler, the files not.
            const int w = rng.Range(1, 2);
            const int h = rng.Range(1, 2);
            // The block is pushed flush against the side: w = 2 on 7 columns starts at x = 0 or x
            // = 5 and so covers the outermost column either way.
            const int x = rng.Percent(50) ? 0 : kW - w;
            const int y = rng.Percent(50) ? 0 : kH - h;
            Cut(m, x, y, w, h, mirror);
            break;
        }
        case 1: {  // the left or right edge
            const int h = rng.Range(1, 3);
            const int w = rng.Range(1, 2);
            const int x = rng.Percent(50) ? 0 : kW - w;
            // Keeps the bite off the corner rows: with h = 3 on 9 rows, y is at most 5, so the
            // bite reaches row 7 and row 8 stays whole.
            const int y = rng.Range(1, kH - 1 - h);
            Cut(m, x, y, w, h, mirror);
            break;
        }
        case 2: {  // the top edge
            const int w = rng.Range(1, 3);
            // Here a draw may sit in the argument list because it is the only one in the call.
            // Mirrored, a bite of three at x = 0 also takes columns 4 to 6 and leaves just the
            // middle cell of the row.
            Cut(m, rng.Range(0, kW - w), kH - 1, w, 1, mirror);
            break;
        }
        default: {  // the bottom edge
            const int w = rng.Range(1, 3);
            Cut(m, rng.Range(0, kW - w), 0, w, 1, mirror);
            break;
        }
    }
}

ShapeBook::Shape Notched(LevelRng& rng, int targetHoles) {
    ShapeBook::Shape s{"notched", AllCells()};
    // Decided once for the whole shape: the full board is symmetric, and it stays so only if every
    // notch is mirrored.
    const bool mirror = rng.Percent(60);
    // targetHoles is where cutting stops, not an exact count, since a notch removes several cells
    // at once. The guard ends the loop when notches keep landing on old holes, in which case fewer
    // holes come back.
    for (int guard = 0; guard < 40 && ShapeBook::Holes(s.cells) < targetHoles; ++guard) {
        CutNotch(rng, s.cells, mirror);
    }
    return s;
}

// Single holes inside the board, none touching another, so every jewel still has lines.
ShapeBook::Shape Scattered(LevelRng& rng, int targetHoles) {
    ShapeBook::Shape s{"scattered", AllCells()};
    const bool mirror = rng.Percent(70);
    for (int guard = 0; guard < 200 && ShapeBook::Holes(s.cells) < targetHoles; ++guard) {
        // Staying one cell inside the border keeps every x + dx and y + dy below on the board, for
        // the mirrored column too.
        const int x = rng.Range(1, kW - 2);
        const int y = rng.Range(1, kH - 2);
        bool clear = true;
        // A spot is taken only if its whole 3 by 3 surroundings are still cells, and those of its
        // twin when mirroring. The twin itself needs no test against the new hole: on 7 columns
        // the two are an even distance apart, such as x = 2 and x = 4, so a column always remains
        // between them.
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) clear = clear && s.cells[x + dx][y + dy];
            if (mirror) {
                for (int dy = -1; dy <= 1; ++dy) clear = clear && s.cells[kW - 1 - x + dx][y + dy];
            }
        }
        if (clear) Cut(s.cells, x, y, 1, 1, mirror);
    }
    return s;
}

}  // namespace

int ShapeBook::Holes(const Mask& cells) {
    int holes = 0;
    for (const auto& column : cells) {
        for (bool c : column) holes += c ? 0 : 1;
    }
    return holes;
}

ShapeBook::Shape ShapeBook::Full() {
    return {"full", AllCells()};
}

ShapeBook::Shape ShapeBook::Pick(LevelRng& rng, int minHoles, int maxHoles,
                                 const std::string& avoid) {
    // Rolls below 18 go to notches, 18 to 27 to scattered holes and the rest to the drawings. With
    // maxHoles below 1 neither random maker is used, whatever the roll.
    const int roll = rng.Below(100);
    // The lower bound of 1 matters when minHoles is 0: a target of 0 would return an uncut board
    // named "notched".
    if (roll < 18 && maxHoles >= 1) return Notched(rng, rng.Range(std::max(1, minHoles), maxHoles));
    if (roll < 28 && maxHoles >= 1) {
        return Scattered(rng, rng.Range(std::max(1, minHoles), std::min(maxHoles, 8)));
    }

    std::vector<Shape> fits;
    for (const Drawing& d : kDrawings) {
        // Skipping by name drops all four flips of the drawing, as they share it.
        if (avoid == d.name) continue;
        const Mask base = FromDrawing(d);
        const Mask variants[4] = {base, Mirrored(base), UpsideDown(base),
                                  UpsideDown(Mirrored(base))};
        // Flips that look the same are entered once, or symmetric drawings would get extra
        // chances: "diamond" enters once, "stairs" twice and "corner" four times.
        for (int v = 0; v < 4; ++v) {
            bool repeat = false;
            for (int u = 0; u < v; ++u) repeat = repeat || variants[u] == variants[v];
            const int holes = Holes(variants[v]);
            if (!repeat && holes >= minHoles && holes <= maxHoles) {
                fits.push_back({d.name, variants[v]});
            }
        }
    }
    // Reached when no drawing fits the range. The drawing with the fewest holes, "castle", has 3,
    // so a maxHoles of 1 or 2 ends here once the roll has passed the random makers.
    if (fits.empty()) return maxHoles >= 1 ? Notched(rng, maxHoles) : Full();
    // Shapes near the top of the range are drawn more often, so the plain outlines with few
    // holes do not crowd the middle of the map.
    int total = 0;
    // A shape at minHoles weighs 2 and one with 10 more holes weighs 7. The filter above rules out
    // negative differences, so each weight is at least 2 and total is positive.
    for (const Shape& f : fits) total += 2 + (Holes(f.cells) - minHoles) / 2;
    int pick = rng.Below(total);
    size_t chosen = 0;
    // Walks the list until pick falls inside a shape's share. With weights 2 and 5, picks 0 and 1
    // choose the first and 2 to 6 the second. The weight expression must stay the same as in the
    // total, or the walk could run past the end of fits.
    while (pick >= 2 + (Holes(fits[chosen].cells) - minHoles) / 2) {
        pick -= 2 + (Holes(fits[chosen].cells) - minHoles) / 2;
        ++chosen;
    }
    Shape s = fits[chosen];
    // Now and then a drawn shape loses a corner pair as well, so repeats look different.
    if (Holes(s.cells) + 2 <= maxHoles && rng.Percent(30)) {
        const int y = rng.Percent(50) ? 0 : kH - 1;
        // Mirroring the single cell at x = 0 takes both corners of the row, hence the room for two
        // holes asked for above. Corners that are already holes leave the shape unchanged, and the
        // name is kept either way.
        Cut(s.cells, 0, y, 1, 1, true);
    }
    return s;
}

}  // namespace gt
