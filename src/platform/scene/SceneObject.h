#pragma once
// A node of the scene: a name, an active flag, a place in the hierarchy, a local
// transform (position, rotation about the depth axis in degrees, scale) and the
// behaviours attached to it. The Scene owns every object; game code keeps Refs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Object.h"

namespace gt {

class Behaviour;
class Scene;

// 2D affine transform plus depth; what a parent chain composes to.
struct Transform2D {
    float a = 1, b = 0, c = 0, d = 1;  // x' = a*x + c*y + tx, y' = b*x + d*y + ty
    float tx = 0, ty = 0;
    float tz = 0, sz = 1;
    Vec3 Apply(Vec3 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz};
    }
    Vec3 ApplyInverse(Vec3 p) const;
    // Axis-aligned bounds of a rectangle under this transform.
    Rect Bounds(const Rect& r) const;
    Transform2D operator*(const Transform2D& local) const;
    static Transform2D Make(Vec3 position, float rotationDeg, Vec3 scale);
};

class SceneObject final : public Object {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Active flags: an object is live in the hierarchy when it and all its parents are.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy. Children keep their order; the last child is drawn on top in UI.
    SceneObject* Parent() const { return parent_; }
    void SetParent(SceneObject* parent, bool keepWorldPosition = false);
    const std::vector<SceneObject*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* Child(int index) const;
    // A descendant by slash-separated path of names ("Panel/Button"), or null.
    SceneObject* FindChild(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const SceneObject* ancestor) const;

    // Local transform.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        TransformChanged();
    }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        TransformChanged();
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        TransformChanged();
    }
    // The local transform as a matrix, made again only after the transform changed.
    const Transform2D& LocalTransform() const;
    // World transform, derived from the parents.
    Transform2D WorldTransform() const;
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    Vec3 LossyScale() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    const std::vector<std::unique_ptr<Behaviour>>& Components() const { return components_; }
    // Kinds of component it has or had (ComponentKind bits): the draw list's walk skips the
    // search of an object that never had one of the kind it looks for.
    enum ComponentKind : uint8_t { kGraphic = 1, kCanvas = 2, kMask = 4, kPointerHandler = 8 };
    uint8_t ComponentKinds() const { return componentKinds_; }

    Scene& GetScene() const { return *scene_; }
    uint64_t CreationIndex() const { return creationIndex_; }
    bool IsPersistent() const { return persistent_; }
    bool IsBeingDestroyed() const { return pendingDestroy_; }

    // Change tracking for drawing: every change to this object or anything under it that
    // the draw list's world walk reads (its transform, active flag, parent, children and
    // their order, components added, removed, enabled or disabled) gives it and each of
    // its parents a new stamp, larger than any before. An unchanged stamp means the
    // subtree walks to the same draw items, so they can be kept from the last frame.
    uint64_t ChangeStamp() const { return changeStamp_; }
    // Stamps this object and its parents (what the scene calls when it changes the
    // hierarchy itself).
    void NoteChange();

    ~SceneObject() override;

private:
    friend class Scene;
    friend class Behaviour;
    SceneObject(Scene& scene, std::string name, uint64_t creationIndex);
    void AttachComponent(std::unique_ptr<Behaviour> b);
    void RefreshActiveInHierarchy(bool parentActive);
    void TransformChanged() {
        localDirty_ = true;
        NoteChange();
    }
    static uint64_t lastStamp_;

    Scene* scene_;
    std::string name_;
    uint64_t creationIndex_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool pendingDestroy_ = false;
    uint8_t componentKinds_ = 0;
    bool removed_ = false;  // its destroy hooks have run; deleted at the end of the phase
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    mutable Transform2D local_;
    mutable bool localDirty_ = true;
    uint64_t changeStamp_ = ++lastStamp_;
    std::vector<std::unique_ptr<Behaviour>> components_;
};

}  // namespace gt

#include "platform/scene/Behaviour.h"

namespace gt {

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>, "components derive from gt::Behaviour");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsRemoved()) return t;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : children_) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsRemoved()) out.push_back(t);
    }
    return out;
}

// Switches an object that may be unset or already destroyed on or off; nothing happens
// when it is gone.
inline void SetActive(const Ref<SceneObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}

}  // namespace gt
