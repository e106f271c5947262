#pragma once
// Where the graphics under an object may draw: the union of rectangles in the object's
// local space (a board's cells, a window pane). Every world graphic of the object's
// subtree, the object's own included, draws only inside it, and so does every UI graphic
// under a masked widget (a widget's mask without rectangles is its laid-out rectangle). A
// mask inside another draws inside both; a canvas under a masked object draws on its own,
// unmasked. What the mask hides is not drawn at all, and what it lets through is drawn
// exactly as without it: a stretched picture is stretched whole and then cut, so no pixel
// inside changes with the mask's edge. The mask follows its object's position and scale;
// a turned mask covers the box around its turned shape. A mask that `unmasks` instead lets
// its subtree draw free of every mask around it.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace gt {

// A rectangle by its edges (y up), so that pieces that meet share one coordinate exactly,
// however they are mapped.
struct MaskEdges {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return !(x1 > x0 && y1 > y0); }
    constexpr bool operator==(const MaskEdges&) const = default;
};

class Mask : public Behaviour {
public:
    const Mask* AsMask() const override { return this; }

    // Draws this subtree as if no mask were above it (its own rectangles are unused): a
    // hint's halo round a jewel that rests at the board's edge may spill over the frame.
    bool Unmasks() const { return unmasks_; }
    void SetUnmasks(bool on);

    // The shape: any rectangles in local units, overlapping or apart. Empty rectangles
    // add nothing; a mask of none hides everything (a widget's: see above).
    void SetRects(const std::vector<Rect>& rects);
    void SetRect(Rect r) { SetRects(std::vector<Rect>{r}); }
    // The same by edges: shapes whose rectangles meet should be given so, since
    // x + w need not land exactly on the neighbour's x.
    void SetRects(const std::vector<MaskEdges>& rects);
    // Rectangles that do not overlap and cover exactly the union: rows of runs, where
    // rows whose runs agree are merged down into one.
    const std::vector<MaskEdges>& Pieces() const { return pieces_; }

    // Non-overlapping rectangles covering the union of `rects`, as Pieces() holds them.
    static std::vector<MaskEdges> Disjoint(const std::vector<MaskEdges>& rects);

private:
    // The shape is part of what the draw list keeps between frames: a change stamps the
    // owner like any change to its subtree.
    void Changed();

    std::vector<MaskEdges> pieces_;
    bool unmasks_ = false;
};

}  // namespace gt
