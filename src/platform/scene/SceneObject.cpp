/*
 * Keeps the object tree and what follows from it: transforms, active flags and change stamps.
 * World values are computed by walking up the parents at each call, while the active flag is
 * pushed down to the children when a switch or a move changes it. Edits that change activity first
 * update links and flags here, then tell the Scene, so that Activate and Deactivate start from the
 * finished state.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/scene/Scene.h"

namespace gt {

// Scales first, then rotates, then moves. With 90 degrees and scale (2, 1), a is about 0, b 2, c
// -1 and d 0, so the point (1, 0) lands at (0, 2) plus the position.
Transform2D Transform2D::Make(Vec3 position, float rotationDeg, Vec3 scale) {
    Transform2D t;
    const float r = rotationDeg * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    t.a = cs * scale.x;
    t.b = sn * scale.x;
    t.c = -sn * scale.y;
    t.d = cs * scale.y;
    t.tx = position.x;
    t.ty = position.y;
    t.tz = position.z;
    t.sz = scale.z;
    return t;
}

// The product applies `l` first and then this one, so a parent goes on the left and its child on
// the right.
Transform2D Transform2D::operator*(const Transform2D& l) const {
    Transform2D t;
    t.a = a * l.a + c * l.b;
    t.b = b * l.a + d * l.b;
    t.c = a * l.c + c * l.d;
    t.d = b * l.c + d * l.d;
    t.tx = a * l.tx + c * l.ty + tx;
    t.ty = b * l.tx + d * l.ty + ty;
    t.tz = sz * l.tz + tz;
    t.sz = sz * l.sz;
    return t;
}

// All four corners are needed: under rotation or a negative scale any of them can become the
// extreme one.
Rect Transform2D::Bounds(const Rect& r) const {
    const Vec3 c[4] = {Apply({r.x, r.y}), Apply({r.x + r.w, r.y}), Apply({r.x, r.y + r.h}),
                       Apply({r.x + r.w, r.y + r.h})};
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec3 Transform2D::ApplyInverse(Vec3 p) const {
    const float det = a * d - b * c;
    const float x = p.x - tx, y = p.y - ty;
    Vec3 out;
    if (std::fabs(det) < 1e-12f) return out;  // a zero scale has no inverse
    out.x = (d * x - c * y) / det;
    out.y = (-b * x + a * y) / det;
    out.z = sz != 0 ? (p.z - tz) / sz : 0;
    return out;
}

uint64_t SceneObject::lastStamp_ = 0;

// The whole chain up to the root shares one stamp, taken from a counter common to all objects.
// Siblings and children keep theirs, so their subtrees still count as unchanged.
void SceneObject::NoteChange() {
    const uint64_t stamp = ++lastStamp_;
    for (SceneObject* o = this; o; o = o->parent_) o->changeStamp_ = stamp;
}

const Transform2D& SceneObject::LocalTransform() const {
    if (localDirty_) {
        local_ = Transform2D::Make(localPosition_, localRotation_, localScale_);
        localDirty_ = false;
    }
    return local_;
}

SceneObject::SceneObject(Scene& scene, std::string name, uint64_t creationIndex)
    : scene_(&scene), name_(std::move(name)), creationIndex_(creationIndex) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes the first child with a matching name at each step and never goes back: for "A/B" with two
// children named A, only the first is searched for B. An empty path gives null, not this object.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* c : node->children_) {
            if (c->name_ == part) {
                next = c;
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(node == this ? nullptr : node);
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->Roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The range is that of the list without this object. Moving A to 2 in [A, B, C] leaves [B, C]
    // and inserts at the end, giving [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    NoteChange();
}

void SceneObject::SetAsLastSibling() {
    // Far beyond any real child count; the clamp turns it into the last place.
    SetSiblingIndex(1 << 30);
}

// An object counts as a child of itself, which is how SetParent also refuses to put an object
// under itself.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* p = this; p; p = p->parent_) {
        if (p == ancestor) return true;
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    assert(!(parent && parent->IsChildOf(this)) && "SetParent would make a cycle");
    // With asserts compiled out, a cycle is refused quietly here; otherwise the walks over parents
    // would never end.
    if (parent && parent->IsChildOf(this)) return;
    // Has to be read while the old parent is still linked.
    Vec3 world = Position();
    const bool wasActive = activeInHierarchy_;
    NoteChange();  // the old parents lose a child
    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        scene_->RemoveRoot(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        scene_->AddRoot(this);
    }
    // Only the position is kept; local rotation and scale stay as they are and so may look
    // different under the new parent.
    if (keepWorldPosition) SetPosition(world);
    NoteChange();  // the new ones gain it
    const bool nowActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (nowActive != wasActive) {
        RefreshActiveInHierarchy(!parent_ || parent_->activeInHierarchy_);
        if (nowActive) {
            scene_->Activate(this);
        } else {
            scene_->Deactivate(this);
        }
    }
}

// Visits the whole subtree, because a child's flag depends on every parent above it. Each real
// flip raises activity_, which tells the scene that its list of awake behaviours no longer holds.
void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool active = parentActive && activeSelf_;
    if (active != activeInHierarchy_) ++scene_->activity_;
    activeInHierarchy_ = active;
    for (SceneObject* c : children_) c->RefreshActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy_;
    activeSelf_ = active;
    NoteChange();
    if (!parentActive) return;  // nothing changes in the hierarchy yet
    RefreshActiveInHierarchy(parentActive);
    if (active) {
        scene_->Activate(this);
    } else {
        scene_->Deactivate(this);
    }
}

Transform2D SceneObject::WorldTransform() const {
    const Transform2D& local = LocalTransform();
    return parent_ ? parent_->WorldTransform() * local : local;
}

// Goes through the parent's transform only, since an object's own rotation and scale do not move
// its origin.
Vec3 SceneObject::Position() const {
    return parent_ ? parent_->WorldTransform().Apply(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(Vec3 world) {
    // Under a parent whose scale flattens the plane, ApplyInverse cannot solve for the position
    // and returns a default Vec3.
    localPosition_ = parent_ ? parent_->WorldTransform().ApplyInverse(world) : world;
    TransformChanged();
}

// A plain sum that is not wrapped: 270 under a parent at 180 gives 450.
float SceneObject::Rotation() const {
    return localRotation_ + (parent_ ? parent_->Rotation() : 0.f);
}

Vec3 SceneObject::LossyScale() const {
    return parent_ ? Vec3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void SceneObject::AttachComponent(std::unique_ptr<Behaviour> b) {
    Behaviour* raw = b.get();
    raw->owner_ = this;
    // Bits are only added here, so a set bit means a search is worthwhile, not that such a
    // component is still present.
    componentKinds_ |= (raw->AsGraphic() ? kGraphic : 0) | (raw->AsCanvas() ? kCanvas : 0) |
                       (raw->AsMask() ? kMask : 0) |
                       (raw->AsPointerHandler() ? kPointerHandler : 0);
    components_.push_back(std::move(b));
    NoteChange();
    // Comes last, so the scene is told of a behaviour that already has its owner and its place in
    // components_.
    scene_->RegisterBehaviour(raw);
}

}  // namespace gt
