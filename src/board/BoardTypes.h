#pragma once
// The board's shape and the 7 x 9 arrays every board-wide structure uses, indexed
// [x][y]: column x from 0 (left) to 6 (right), row y from 0 (bottom) to 8 (top).
#include <array>

#include "platform/core/Math.h"

namespace gt {

inline constexpr int kBoardColumns = 7;
inline constexpr int kBoardRows = 9;

template <class T>
using BoardArray = std::array<std::array<T, kBoardRows>, kBoardColumns>;

inline bool OnBoard(int x, int y) {
    return x >= 0 && x < kBoardColumns && y >= 0 && y < kBoardRows;
}

// Board positions travel as float pairs holding whole numbers; indexing truncates.
inline int BoardX(Vec2 p) {
    return static_cast<int>(p.x);
}
inline int BoardY(Vec2 p) {
    return static_cast<int>(p.y);
}

}  // namespace gt
