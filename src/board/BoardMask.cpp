#include "board/BoardMask.h"

namespace gt {

void BoardMask::Fit(const BoardArray<int>& map) {
    SetRects(CellArea(map, frameInset));
    SetEnabled(true);
}

std::vector<MaskEdges> BoardMask::CellArea(const BoardArray<int>& map, float inset) {
    const auto cell = [&](int x, int y) { return OnBoard(x, y) && map[x][y] != 0; };
    std::vector<MaskEdges> area;
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            if (!cell(x, y)) continue;
            // The cell in three columns and three rows: the middle always shows, a side
            // where the neighbour across it is a cell, a corner where the three cells
            // round it are (else the frame bends round a hole's corner there).
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float xs[4] = {fx - 0.5f, fx - 0.5f + inset, fx + 0.5f - inset, fx + 0.5f};
            const float ys[4] = {fy - 0.5f, fy - 0.5f + inset, fy + 0.5f - inset, fy + 0.5f};
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    const int dx = i - 1, dy = j - 1;
                    const bool shows = (dx == 0 || cell(x + dx, y)) &&
                                       (dy == 0 || cell(x, y + dy)) &&
                                       (dx == 0 || dy == 0 || cell(x + dx, y + dy));
                    if (shows) area.push_back({xs[i], ys[j], xs[i + 1], ys[j + 1]});
                }
            }
        }
    }
    return area;
}

}  // namespace gt
