/*
 * Turns a scene into one flat list in painting order: the world's graphics, sorted, then each
 * canvas's graphics in tree order. Build() has the roots walked for world graphics and canvases,
 * sorts the former, and then walks the canvases straight into the same list. Items name their mask
 * and clip by index, so those lists only grow once a build has cleared them. Records of the last
 * build let a root with an unchanged stamp, seen through an unchanged camera, be copied instead of
 * walked.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <span>
#include <utility>

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphic.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/PointerHandler.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UIGraphic.h"
#include "platform/scene/Scene.h"

namespace gt {
namespace {
// Ties fall through to creation order and then the component's place, so graphics at the same
// depth do not flicker between two orders.
bool DrawnBefore(const DrawItem& x, const DrawItem& y) {
    if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
    if (x.z != y.z) return x.z > y.z;  // farther first
    if (x.creation != y.creation) return x.creation < y.creation;
    return x.component < y.component;
}

Rect ScreenBounds(const Transform2D& t, const Rect& r) {
    return t.Bounds(r);
}

// Boxes that miss each other give a zero size, never a negative one: x 0 to 10 and x 20 to 30 give
// x 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The kind flags spare the component scan on objects without a mask. A removed or disabled mask is
// passed over and the search goes on.
const Mask* MaskOn(const SceneObject& obj) {
    if (!(obj.ComponentKinds() & SceneObject::kMask)) return nullptr;
    for (const auto& c : obj.Components()) {
        if (const Mask* mask = c->AsMask(); mask && !c->IsRemoved() && c->Enabled()) return mask;
    }
    return nullptr;
}

// Unlike MaskOn, this returns a disabled canvas as well: WalkWorld must still stop at it, or its
// subtree would be walked as world objects.
const Canvas* CanvasOn(const SceneObject& obj) {
    if (!(obj.ComponentKinds() & SceneObject::kCanvas)) return nullptr;
    for (const auto& c : obj.Components()) {
        if (const Canvas* canvas = c->AsCanvas(); canvas && !c->IsRemoved()) return canvas;
    }
    return nullptr;
}

// World units to screen points for the camera (which does not rotate). Its view fills
// the game view: a fixed aspect other than the view's stretches the picture sideways.
Transform2D CameraTransform(const Camera& cam) {
    const Vec3 c = cam.Owner().Position();
    const Vec2 view = cam.ViewSize();
    // A screen 400 points wide over a view of 5 units gives kx = 80. A camera at x 2 then gets tx
    // = 200 - 160 = 40, so world x 2 lands on 200, the middle.
    const float kx = static_cast<float>(Screen::Width()) / view.x;
    const float ky = static_cast<float>(Screen::Height()) / view.y;
    Transform2D t;
    t.a = kx;
    t.d = ky;
    t.tx = static_cast<float>(Screen::Width()) / 2 - c.x * kx;
    t.ty = static_cast<float>(Screen::Height()) / 2 - c.y * ky;
    return t;
}
}  // namespace

void DrawList::Build(const Scene& scene, Mode mode) {
    mode_ = mode;
    items_.clear();
    clips_.clear();
    masks_.clear();
    maskPieces_.clear();
    canvases_.clear();
    const Camera* cam = mode == Mode::Draw ? Camera::Main() : nullptr;
    if (cam) camera_ = CameraTransform(*cam);
    BuildWorld(scene, cam != nullptr);
    SortWorld();
    // Items below this index are the world's; WalkUi appends the canvases' after them.
    worldCount_ = items_.size();
    // Sorted as a copy, because the root records hold ranges into walkCanvases_ that the next
    // build reads in walk order.
    canvases_ = walkCanvases_;

    // Canvases of equal sortOrder fall back to their place in the walk, since std::sort alone may
    // swap equals.
    std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.index < b.index;
    });
    for (const CanvasEntry& c : canvases_) {
        Transform2D toScreen = Canvas::ToScreen();
        Rect rect = Canvas::ReferenceRect();
        RectTransform::Resolve(*c.object, &toScreen, &rect);
        // Each canvas starts with no clip, no mask (-1 for both) and a white tint, even one nested
        // under an object that clips or tints.
        WalkUi(*c.object, toScreen, rect, Color::White(), -1, -1);
    }
}

void DrawList::SortWorld() {
    // A frame's walk mostly meets the graphics of the last one in the same places, moved
    // but not reordered: the last order is tried first and kept when it still holds. Items
    // have one order only (no two share an object and a component), so an order that holds
    // is the sorted one.
    const auto gather = [this] {
        items_.clear();
        for (uint32_t i : order_) items_.push_back(walk_[i]);
    };
    // With the count unchanged, order_ is still a permutation of walk_'s indices, so gathering
    // stays in range; one pass then tells whether the order holds.
    if (order_.size() == walk_.size()) {
        gather();
        if (std::is_sorted(items_.begin(), items_.end(), DrawnBefore)) return;
    }
    order_.resize(walk_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    std::sort(order_.begin(), order_.end(),
              [this](uint32_t a, uint32_t b) { return DrawnBefore(walk_[a], walk_[b]); });
    gather();
}

// Fills walk_ root by root and records the range each one filled, which is what the next build
// copies from. Kept items and masks have the camera already multiplied in, so a changed camera
// transform makes every root walk again.
void DrawList::BuildWorld(const Scene& scene, bool world) {
    walkedRoots_ = keptRoots_ = 0;
    // Only drawing through the camera keeps roots (hit tests walk for canvases alone).
    const bool keep =
        world && lastValid_ && std::memcmp(&camera_, &lastCamera_, sizeof camera_) == 0;
    // The last build's lists move aside to be read while the new ones fill. Masks are not swapped,
    // as Build() has already cleared them; their copies are taken at the end of this method.
    std::swap(walk_, lastWalk_);
    std::swap(walkCanvases_, lastWalkCanvases_);
    std::swap(roots_, lastRoots_);
    walk_.clear();
    walkCanvases_.clear();
    roots_.clear();
    // The roots are mostly the last build's in the same order: a root's record is then
    // the one in its place, and only a changed list is looked up by root.
    const std::vector<SceneObject*>& now = scene.Roots();
    const bool sameRoots =
        keep && now.size() == lastRoots_.size() &&
        std::equal(now.begin(), now.end(), lastRoots_.begin(),
                   [](const SceneObject* r, const RootRecord& was) { return r == was.root; });
    rootIndex_.clear();
    // Left empty when nothing may be kept, so that the lookups below fail and each root is walked.
    if (keep && !sameRoots) {
        for (size_t i = 0; i < lastRoots_.size(); ++i) rootIndex_.emplace(lastRoots_[i].root, i);
    }
    for (size_t n = 0; n < now.size(); ++n) {
        SceneObject* root = now[n];
        RootRecord record;
        record.root = root;
        record.stamp = root->ChangeStamp();
        record.itemsBegin = walk_.size();
        record.canvasesBegin = walkCanvases_.size();
        record.masksBegin = masks_.size();
        const RootRecord* last = nullptr;
        if (sameRoots) {
            last = &lastRoots_[n];
        } else if (const auto at = rootIndex_.find(root); at != rootIndex_.end()) {
            last = &lastRoots_[at->second];
        }
        if (last && last->stamp == record.stamp) {
            KeepRoot(*last);
            ++keptRoots_;
        } else {
            // An inactive root adds nothing but still gets its record, with empty ranges, which
            // keeps roots_ in step with the scene's list for the next comparison by place.
            if (root->ActiveInHierarchy()) WalkWorld(*root, Transform2D{}, world, -1);
            ++walkedRoots_;
        }
        record.itemsEnd = walk_.size();
        record.canvasesEnd = walkCanvases_.size();
        record.masksEnd = masks_.size();
        roots_.push_back(record);
    }
    // The canvases' masks come after the world's: only the world's are kept.
    lastWorldMasks_.assign(masks_.begin(), masks_.end());
    lastWorldPieces_.assign(maskPieces_.begin(), maskPieces_.end());
    lastCamera_ = camera_;
    // A build without the world leaves no items to keep, so the drawing build after it walks in
    // full.
    lastValid_ = world;
}

void DrawList::KeepRoot(const RootRecord& was) {
    // A root's masks nest only inside each other, so they move as one block: indices
    // shift by where the block now starts, and so do their pieces.
    const int maskShift = static_cast<int>(masks_.size()) - static_cast<int>(was.masksBegin);
    for (size_t m = was.masksBegin; m < was.masksEnd; ++m) {
        // The pieces are already in screen points and cut by the outer mask, so count, bounds and
        // hash carry over and only first changes.
        DrawMask mask = lastWorldMasks_[m];
        const size_t first = maskPieces_.size();
        maskPieces_.insert(
            maskPieces_.end(), lastWorldPieces_.begin() + static_cast<ptrdiff_t>(mask.first),
            lastWorldPieces_.begin() + static_cast<ptrdiff_t>(mask.first + mask.count));
        mask.first = first;
        masks_.push_back(mask);
    }
    for (size_t i = was.itemsBegin; i < was.itemsEnd; ++i) {
        DrawItem item = lastWalk_[i];
        // Read again from the graphic, so a new sortingOrder takes effect even under an unchanged
        // stamp. The canvases' sortOrder below is treated alike.
        item.sortingOrder = item.graphic->sortingOrder;
        // A block that began at mask 5 and now begins at 3 shifts by -2, so mask 6 becomes 4,
        // while -1 stays no mask.
        if (item.mask >= 0) item.mask += maskShift;
        walk_.push_back(item);
    }
    for (size_t i = was.canvasesBegin; i < was.canvasesEnd; ++i) {
        CanvasEntry entry = lastWalkCanvases_[i];
        const Canvas* canvas = CanvasOn(*entry.object);
        if (!canvas) continue;  // cannot happen unmarked; a missing one draws nothing
        entry.sortOrder = canvas->sortOrder;
        // Numbered anew, since the roots before this one may now hold more or fewer canvases.
        entry.index = static_cast<int>(walkCanvases_.size());
        walkCanvases_.push_back(entry);
    }
}

void DrawList::AddCanvas(SceneObject& obj, const Canvas& canvas) {
    // A disabled canvas hides its subtree, nested canvases included.
    if (!canvas.Enabled()) return;
    // Listed before its nested canvases are looked for, so at equal sortOrder the outer one draws
    // first.
    walkCanvases_.push_back({&obj, canvas.sortOrder, static_cast<int>(walkCanvases_.size())});
    FindNestedCanvases(obj);
}

void DrawList::FindNestedCanvases(SceneObject& obj) {
    for (SceneObject* child : obj.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        if (const Canvas* nested = CanvasOn(*child)) {
            // AddCanvas carries the search on below the nested canvas itself, so this loop must
            // not descend there too, or canvases would be listed twice.
            AddCanvas(*child, *nested);
        } else {
            FindNestedCanvases(*child);
        }
    }
}

// Appends a mask made of the given pieces in screen points, cut by the outer mask if there is one,
// and returns its index. A mask left without pieces still gets an index and is not the same as -1:
// masks nested in it come out empty too.
int DrawList::AddMask(const MaskEdges* pieces, size_t count, const Transform2D& t, int outer) {
    DrawMask m;
    m.first = maskPieces_.size();
    const auto add = [&](MaskEdges e) {
        if (outer < 0) {
            if (!e.Empty()) maskPieces_.push_back(e);
            return;
        }
        const DrawMask& o = masks_[static_cast<size_t>(outer)];
        for (size_t k = o.first; k < o.first + o.count; ++k) {
            const MaskEdges& q = maskPieces_[k];
            // Each piece meets each outer piece, so two pieces under an outer mask of three can
            // leave up to six. The cut is a value of its own because push_back may move the
            // storage q refers to.
            const MaskEdges cut{std::max(e.x0, q.x0), std::max(e.y0, q.y0), std::min(e.x1, q.x1),
                                std::min(e.y1, q.y1)};
            if (!cut.Empty()) maskPieces_.push_back(cut);
        }
    };
    if (t.b == 0 && t.c == 0) {
        // Each edge mapped on its own, so pieces that met still meet.
        for (const MaskEdges& p : std::span(pieces, count)) {
            float x0 = t.a * p.x0 + t.tx, x1 = t.a * p.x1 + t.tx;
            float y0 = t.d * p.y0 + t.ty, y1 = t.d * p.y1 + t.ty;
            // A mirroring scale turns the edges round: with a = -1 and tx = 0, edges 2 and 5
            // become -2 and -5.
            if (x1 < x0) std::swap(x0, x1);
            if (y1 < y0) std::swap(y0, y1);
            add({x0, y0, x1, y1});
        }
    } else if (count > 0) {
        // Turned: the box around the turned shape.
        MaskEdges box{1e30f, 1e30f, -1e30f, -1e30f};
        // The box can cover more than the shape does: a square of side 10 turned by 45 degrees
        // gets one about 14.1 a side.
        for (const MaskEdges& p : std::span(pieces, count)) {
            const Rect r = t.Bounds({p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0});
            box = {std::min(box.x0, r.x), std::min(box.y0, r.y), std::max(box.x1, r.x + r.w),
                   std::max(box.y1, r.y + r.h)};
        }
        add(box);
    }
    m.count = maskPieces_.size() - m.first;
    DrawHash h;
    // Starting from the first piece keeps the bounds to the pieces' own extent.
    if (m.count > 0) m.bounds = maskPieces_[m.first];
    for (size_t k = m.first; k < m.first + m.count; ++k) {
        const MaskEdges& e = maskPieces_[k];
        m.bounds = {std::min(m.bounds.x0, e.x0), std::min(m.bounds.y0, e.y0),
                    std::max(m.bounds.x1, e.x1), std::max(m.bounds.y1, e.y1)};
        h.Add(e);
    }
    // The hash covers the pieces and their count but not first, so a mask that merely sits
    // elsewhere in the list hashes the same.
    m.hash = h.Add(m.count).value;
    masks_.push_back(m);
    return static_cast<int>(masks_.size()) - 1;
}

void DrawList::WalkWorld(SceneObject& obj, const Transform2D& parent, bool world, int mask) {
    if (const Canvas* canvas = CanvasOn(obj)) {
        AddCanvas(obj, *canvas);  // UI, drawn after the world
        return;
    }
    const auto& components = obj.Components();
    // Without a camera (or for hit tests) the walk only looks for canvases.
    Transform2D self;
    // Kept in world units for the children and for the depth in item.z; the camera is multiplied
    // in only for what is stored.
    if (world) self = parent * obj.LocalTransform();
    if (world) {
        // mask is this call's own copy, so the change reaches the object's graphics and
        // descendants but not its siblings. An unmasking one lifts all the outer masks at once.
        if (const Mask* m = MaskOn(obj))
            mask = m->Unmasks()
                       ? -1
                       : AddMask(m->Pieces().data(), m->Pieces().size(), camera_ * self, mask);
        const size_t graphics =
            obj.ComponentKinds() & SceneObject::kGraphic ? components.size() : 0;
        for (size_t i = 0; i < graphics; ++i) {
            const Graphic* g = components[i]->AsGraphic();
            if (!g || g->IsRemoved() || !g->Enabled() || g->IsUi()) continue;
            DrawItem item;
            item.graphic = g;
            item.ctx.toScreen = camera_ * self;
            item.sortingOrder = g->sortingOrder;
            item.z = self.tz;
            item.creation = obj.CreationIndex();
            item.component = static_cast<int>(i);
            item.mask = mask;
            walk_.push_back(item);
        }
    }
    for (SceneObject* child : obj.Children()) {
        if (child->ActiveInHierarchy()) WalkWorld(*child, self, world, mask);
    }
}

// Appends in painting order, an object before its children, and nothing sorts these items
// afterwards. The transform, tint, clip and mask are passed by value, so changes made here hold
// for this subtree alone.
void DrawList::WalkUi(SceneObject& obj, Transform2D toScreen, const Rect& rect, Color tint,
                      int clip, int mask) {
    const auto& components = obj.Components();
    bool clips = false;
    const bool handlers = obj.ComponentKinds() & SceneObject::kPointerHandler;
    for (size_t i = 0; handlers && i < components.size(); ++i) {
        const Behaviour& c = *components[i];
        const PointerHandler* h = c.AsPointerHandler();
        if (!h || c.IsRemoved() || !c.Enabled()) continue;
        // Press effects belong to drawing only: a hit test works with the unscaled shape, so a
        // button does not shrink away from the pointer. The scale comes before masks, clips and
        // children are placed, so they shrink along.
        if (mode_ == Mode::Draw) {
            const float s = h->PressScale();
            if (s != 1) toScreen = toScreen * Transform2D::Make({}, 0, {s, s, 1});
            tint = tint * h->PressTint();
        }
        clips |= h->ClipsChildren();
    }
    if (const Mask* m = MaskOn(obj)) {
        // A UI mask without pieces masks to the object's rectangle, whereas in the world it would
        // come out empty.
        const MaskEdges own{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
        const auto& pieces = m->Pieces();
        mask = m->Unmasks()     ? -1
               : pieces.empty() ? AddMask(&own, 1, toScreen, mask)
                                : AddMask(pieces.data(), pieces.size(), toScreen, mask);
    }
    for (size_t i = 0; obj.ComponentKinds() & SceneObject::kGraphic && i < components.size(); ++i) {
        // UI graphics are the graphics that say so (a cast per component per frame costs).
        const Graphic* g = components[i]->AsGraphic();
        if (!g || !g->IsUi() || g->IsRemoved() || !g->Enabled()) continue;
        DrawItem item;
        item.graphic = g;
        item.ctx = {toScreen, rect, tint};
        item.clip = clip;
        item.mask = mask;
        items_.push_back(item);
    }
    // The clip changes after the object's own items were added, so it holds for the children only;
    // the mask above already applied to the object itself.
    if (clips) {
        Rect r = ScreenBounds(toScreen, rect);
        // Cutting by the outer clip here means an item needs just one index, however deep the
        // nesting.
        if (clip >= 0) r = Intersect(clips_[static_cast<size_t>(clip)], r);
        clips_.push_back(r);
        clip = static_cast<int>(clips_.size()) - 1;
    }
    for (SceneObject* child : obj.Children()) {
        // A disabled nested canvas is passed over here as well and was not listed by AddCanvas, so
        // its subtree stays hidden.
        if (!child->ActiveInHierarchy() || CanvasOn(*child))
            continue;  // a nested canvas draws on its own
        Transform2D childToScreen;
        Rect childRect;
        RectTransform::Place(*child, toScreen, rect, &childToScreen, &childRect);
        WalkUi(*child, childToScreen, childRect, tint, clip, mask);
    }
}

}  // namespace gt
