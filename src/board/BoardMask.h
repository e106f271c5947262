#pragma once
// The jewels' mask: they show over the board's cells only, never over the sky above the
// board, over a hole or over the frame. New jewels start above the board and fall in
// through its top edge (and, on a shaped board, through holes), so without it they would
// slide across the header and the frame; with it they come out from under the frame.
#include <vector>

#include "board/BoardTypes.h"
#include "platform/render/Mask.h"

namespace gt {

class BoardMask : public Mask {
public:
    // How far the frame's band reaches into the cells along the board's edge, in cells:
    // jewels stay out of it, so the frame always reads as drawn over them.
    float frameInset = 0;

    // Off until the board has its shape: a mask without one would hide every jewel.
    void Awake() override { SetEnabled(false); }
    // Takes the shape of `map` (cell codes, 0 a hole) and switches the mask on.
    void Fit(const BoardArray<int>& map);

    // The area of the cells of `map` at one unit a cell, centred on whole numbers, less a
    // band of `inset` along every edge between a cell and a hole or the board's outside,
    // and round every corner of a hole.
    static std::vector<MaskEdges> CellArea(const BoardArray<int>& map, float inset);
};

}  // namespace gt
