#pragma once
// The board's rules over plain values: which cells there are and what stands on them,
// the first fill, the line a jewel would form, and the move finder. The game asks them
// about its running board (through SceneBoard, over the scene's arrays) and the level
// checker about boards of its own (BoardModel), so both judge by one copy of each rule.
#include <functional>
#include <optional>

#include "board/BoardTypes.h"

namespace gt {

// What the rules read of a board.
class BoardView {
public:
    static constexpr int kNoJewel = -1;

    virtual ~BoardView() = default;
    // A cell exists at (x, y) (false off the board and on holes).
    virtual bool IsCell(int x, int y) const = 0;
    // Its obstacle (Cell::kLock, Cell::kIce), 0 for none or no cell.
    virtual int EffectAt(int x, int y) const = 0;
    // The type of the jewel standing there, kNoJewel for none.
    virtual int TypeAt(int x, int y) const = 0;

    // A cell without an obstacle: its jewel may move and be a partner.
    bool IsFree(int x, int y) const { return IsCell(x, y) && EffectAt(x, y) == 0; }
    // The highest row of column x whose cell is locked, or -1: nothing below it fills.
    int HighestLockRow(int x) const;
};

// A swap the move finder reports: the jewel that would move, and its partner.
struct BoardMove {
    int fromX = 0, fromY = 0;
    int toX = 0, toY = 0;
};

class BoardRules {
public:
    // Uniform draw in [0, n): the game passes its random source, the checker its own.
    using Draw = std::function<int(int n)>;

    // The cells the first fill (and a reshuffle) give a jewel, in their order: column by
    // column, each from its highest lock (or the bottom) up, every cell without a jewel.
    static void ForEachFillCell(const BoardView& board,
                                const std::function<void(int x, int y)>& place);
    // A colour for a new jewel at (x, y) that completes no line with the two jewels to
    // its left or the two below; colour 0 after 101 refused draws.
    static int FillColour(const BoardView& board, int x, int y, int colours, const Draw& draw);

    // How many jewels of `type` stand in a straight run from (px, py) along (dx, dy),
    // nearest first. The run stops at the row or column of the mover's own cell (ownX,
    // ownY), which its partner takes in a swap, at a cell without such a jewel and at
    // an obstacle.
    static int LineRun(const BoardView& board, int type, int px, int py, int dx, int dy, int ownX,
                       int ownY);
    // A jewel of `type` from (ownX, ownY) moved to (px, py) completes a line of three or
    // more in its column or its row there.
    static bool FormsLine(const BoardView& board, int type, int px, int py, int ownX, int ownY);

    // The neighbours of (x, y) that may take part in a move: above, below, right, left,
    // each a cell without an obstacle.
    static std::vector<std::pair<int, int>> MoveNeighbours(const BoardView& board, int x, int y);
    // The partner for a move of the jewel at (x, y), or none. A multicolour neighbour
    // is always one but for the star; a neighbour cell where the jewel would complete a
    // line is one if a jewel stands there, and when none stands there the search ends.
    static std::optional<std::pair<int, int>> Partner(const BoardView& board, int x, int y);
    // The first move in board order (columns from the left, rows from the bottom), or none.
    static std::optional<BoardMove> FindMove(const BoardView& board);
};

// A board of plain values, for the level checker and tests.
class BoardModel : public BoardView {
public:
    BoardArray<int> codes{};   // cell codes as in the level files
    BoardArray<int> jewels{};  // jewel types, kNoJewel for none

    explicit BoardModel(const BoardArray<int>& cellCodes);

    bool IsCell(int x, int y) const override { return OnBoard(x, y) && codes[x][y] >= 1; }
    int EffectAt(int x, int y) const override;
    int TypeAt(int x, int y) const override { return OnBoard(x, y) ? jewels[x][y] : kNoJewel; }

    void Clear();
    // The game's first fill: every fill cell gets a colour that completes no line.
    void Fill(int colours, const BoardRules::Draw& draw);
};

}  // namespace gt
