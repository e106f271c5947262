#pragma once
// The running board as the board rules read it: the grid builder's cells and the jewel
// spawner's arrays, which already hold falling jewels at their target cells.
#include "board/BoardModel.h"

namespace gt {

class SceneBoard : public BoardView {
public:
    bool IsCell(int x, int y) const override;
    int EffectAt(int x, int y) const override;
    int TypeAt(int x, int y) const override;
};

}  // namespace gt
