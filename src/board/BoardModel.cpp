/*
 * Answers questions about a board from three reads alone, whether a cell exists, its obstacle and
 * its jewel type, so the same rules serve whatever BoardView is handed in. The fill walks the
 * cells in a fixed order and draws a colour for each, looking back at jewels placed before it. The
 * move search runs from FindMove through Partner and FormsLine to LineRun, and changes nothing on
 * the board. BoardModel holds plain arrays, which Fill writes as it goes.
 */
#include "board/BoardModel.h"

#include <algorithm>

#include "board/Cell.h"
#include "board/Jewel.h"

namespace gt {

int BoardView::HighestLockRow(int x) const {
    int row = -1;
    for (int y = 0; y < kBoardRows; ++y) {
        // Later rows overwrite earlier ones: locks at rows 2 and 5 give 5, and the fill then
        // starts at row 5 itself.
        if (IsCell(x, y) && EffectAt(x, y) == Cell::kLock) row = y;
    }
    return row;
}

void BoardRules::ForEachFillCell(const BoardView& board,
                                 const std::function<void(int x, int y)>& place) {
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = std::max(0, board.HighestLockRow(x)); y < kBoardRows; ++y) {
            if (board.IsCell(x, y) && board.TypeAt(x, y) == BoardView::kNoJewel) place(x, y);
        }
    }
}

int BoardRules::FillColour(const BoardView& board, int x, int y, int colours, const Draw& draw) {
    // Looking left and down is enough because the fill runs from the left and from the bottom. The
    // limit ends a hopeless search: with two colours, a pair of 0 to the left and a pair of 1
    // below refuse every draw.
    for (int tries = 0; tries < 101; ++tries) {
        const int t = draw(colours);
        if (x >= 2 && board.TypeAt(x - 1, y) == t && board.TypeAt(x - 2, y) == t) continue;
        if (y >= 2 && board.TypeAt(x, y - 1) == t && board.TypeAt(x, y - 2) == t) continue;
        return t;
    }
    return 0;
}

int BoardRules::LineRun(const BoardView& board, int type, int px, int py, int dx, int dy, int ownX,
                        int ownY) {
    int n = 0;
    for (int x = px + dx, y = py + dy; OnBoard(x, y); x += dx, y += dy) {
        if ((dx != 0 && x == ownX) || (dy != 0 && y == ownY)) break;
        if (board.TypeAt(x, y) != type || board.EffectAt(x, y) != 0) break;
        ++n;
    }
    return n;
}

bool BoardRules::FormsLine(const BoardView& board, int type, int px, int py, int ownX, int ownY) {
    const int column = LineRun(board, type, px, py, 0, 1, ownX, ownY) +
                       LineRun(board, type, px, py, 0, -1, ownX, ownY);
    const int row = LineRun(board, type, px, py, 1, 0, ownX, ownY) +
                    LineRun(board, type, px, py, -1, 0, ownX, ownY);
    // The runs leave out the landing cell, so two others make three. Column and row are not added
    // together: one match in each is no line.
    return column >= 2 || row >= 2;
}

std::vector<std::pair<int, int>> BoardRules::MoveNeighbours(const BoardView& board, int x, int y) {
    std::vector<std::pair<int, int>> list;
    for (const auto& [dx, dy] :
         {std::pair{0, 1}, std::pair{0, -1}, std::pair{1, 0}, std::pair{-1, 0}}) {
        if (board.IsFree(x + dx, y + dy)) list.emplace_back(x + dx, y + dy);
    }
    return list;
}

std::optional<std::pair<int, int>> BoardRules::Partner(const BoardView& board, int x, int y) {
    const int type = board.TypeAt(x, y);
    for (const auto& [px, py] : MoveNeighbours(board, x, y)) {
        const int there = board.TypeAt(px, py);
        // The swap rule refuses the star with a multicolour jewel, either way round.
        const bool starWithMulti = (type == Jewel::kStar && there == Jewel::kMultiColor) ||
                                   (type == Jewel::kMultiColor && there == Jewel::kStar);
        if (starWithMulti) continue;
        if (there == Jewel::kMultiColor) return std::pair{px, py};
        if (FormsLine(board, type, px, py, x, y)) {
            // An empty landing cell ends the whole search, even if a later neighbour would have
            // made a partner.
            if (there == BoardView::kNoJewel) return std::nullopt;
            return std::pair{px, py};
        }
    }
    return std::nullopt;
}

std::optional<BoardMove> BoardRules::FindMove(const BoardView& board) {
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            if (board.TypeAt(x, y) == BoardView::kNoJewel || !board.IsFree(x, y)) continue;
            if (const auto partner = Partner(board, x, y))
                return BoardMove{x, y, partner->first, partner->second};
        }
    }
    return std::nullopt;
}

BoardModel::BoardModel(const BoardArray<int>& cellCodes) : codes(cellCodes) {
    Clear();
}

int BoardModel::EffectAt(int x, int y) const {
    if (!IsCell(x, y)) return 0;
    const int code = codes[x][y];
    // The last digit is the obstacle from 11 up: 14 gives 4, a lock, while 4 alone gives none.
    return code < 11 ? 0 : code % 10;
}

void BoardModel::Clear() {
    for (auto& column : jewels) column.fill(kNoJewel);
}

void BoardModel::Fill(int colours, const BoardRules::Draw& draw) {
    BoardRules::ForEachFillCell(*this, [&](int x, int y) {
        // Stored at once, since the next draws compare against it. Jewels already standing stay,
        // so a fresh board needs Clear first.
        jewels[x][y] = BoardRules::FillColour(*this, x, y, colours, draw);
    });
}

}  // namespace gt
