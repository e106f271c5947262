#pragma once
// Everything one frame draws, in order: the world graphics under active objects seen
// through the main camera (sort order, then depth with more negative z nearer and
// drawn later, then creation order of the object, then component order), then the
// graphics of each enabled canvas (lower sortOrder first, in hierarchy order within a
// canvas: parents before children, later siblings on top). A canvas nested in another
// one is a canvas of its own, ordered by its own sortOrder. Items under a Mask carry it
// (Masks(): its pieces in screen points). The lists are kept between frames so a steady
// scene builds without allocating.
//
// The world is walked root by root, and a root whose subtree kept its change stamp
// (SceneObject::ChangeStamp) under an unchanged camera is not walked again: its items, the
// masks entered under it and the canvases found under it are taken from the last build
// (sort orders read afresh, as they are plain fields; a mask's shape stamps its owner).
// Canvases are laid out every build (their layout is plain fields).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Mask.h"
#include "platform/render/Painter.h"

namespace gt {

class Canvas;
class Graphic;
class Scene;
class SceneObject;

struct DrawItem {
    const Graphic* graphic = nullptr;
    PaintContext ctx;
    int clip = -1;  // index into DrawList::Clips(), -1: unclipped
    int mask = -1;  // index into DrawList::Masks(), -1: unmasked
    // World order.
    int sortingOrder = 0;
    float z = 0;
    uint64_t creation = 0;
    int component = 0;
};

// A mask as this frame draws it: pieces [first, first + count) of DrawList::MaskPieces(),
// in screen points (y up), already inside every mask around it.
struct DrawMask {
    size_t first = 0, count = 0;
    MaskEdges bounds;   // around all the pieces (empty when there are none)
    uint64_t hash = 0;  // of the pieces, for the items' hashes
};

class DrawList {
public:
    enum class Mode {
        Draw,     // world and canvases, with pressed looks
        HitTest,  // canvases only, laid out as they are (no pressed looks)
    };

    void Build(const Scene& scene, Mode mode = Mode::Draw);

    const std::vector<DrawItem>& Items() const { return items_; }
    size_t WorldCount() const { return worldCount_; }
    // Clip rectangles in screen points (y up), each already inside its outer clip.
    const std::vector<Rect>& Clips() const { return clips_; }
    const std::vector<DrawMask>& Masks() const { return masks_; }
    const std::vector<MaskEdges>& MaskPieces() const { return maskPieces_; }
    // Roots of the world walked again and taken from the last build, in the last Build.
    size_t WalkedRoots() const { return walkedRoots_; }
    size_t KeptRoots() const { return keptRoots_; }

private:
    struct CanvasEntry {
        SceneObject* object;
        int sortOrder;
        int index;  // order met in the hierarchy
    };
    // What one root of the world gave in the last build: its items and canvases, as
    // ranges of the unsorted lists.
    struct RootRecord {
        const SceneObject* root = nullptr;
        uint64_t stamp = 0;
        size_t itemsBegin = 0, itemsEnd = 0;
        size_t canvasesBegin = 0, canvasesEnd = 0;
        size_t masksBegin = 0, masksEnd = 0;  // masks entered under it
    };
    // Takes a root's items, masks and canvases from the last build.
    void KeepRoot(const RootRecord& was);
    void BuildWorld(const Scene& scene, bool world);
    // The walk's items into items_, in draw order.
    void SortWorld();
    void AddCanvas(SceneObject& obj, const Canvas& canvas);
    void FindNestedCanvases(SceneObject& obj);
    void WalkWorld(SceneObject& obj, const Transform2D& parent, bool world, int mask);
    void WalkUi(SceneObject& obj, Transform2D toScreen, const Rect& rect, Color tint, int clip,
                int mask);
    // Enters `pieces` (local, mapped to screen points by `toScreen`) cut by mask `outer`.
    int AddMask(const MaskEdges* pieces, size_t count, const Transform2D& toScreen, int outer);

    std::vector<DrawItem> items_;
    // The world's items and canvases in walk order, this build's and the last one's.
    std::vector<DrawItem> walk_, lastWalk_;
    std::vector<uint32_t> order_;  // the last sorted order, as indices into the walk
    std::vector<CanvasEntry> walkCanvases_, lastWalkCanvases_;
    std::vector<DrawMask> lastWorldMasks_;  // the world's masks and pieces, last build
    std::vector<MaskEdges> lastWorldPieces_;
    std::vector<RootRecord> roots_, lastRoots_;                 // in the scene's order of roots
    std::unordered_map<const SceneObject*, size_t> rootIndex_;  // into lastRoots_, when moved
    Transform2D lastCamera_;
    bool lastValid_ = false;
    size_t walkedRoots_ = 0, keptRoots_ = 0;
    std::vector<Rect> clips_;
    std::vector<DrawMask> masks_;
    std::vector<MaskEdges> maskPieces_;
    std::vector<CanvasEntry> canvases_;
    size_t worldCount_ = 0;
    Transform2D camera_;
    Mode mode_ = Mode::Draw;
};

}  // namespace gt
