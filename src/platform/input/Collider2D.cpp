/*
 * Finds the colliders under a world point and ranks them by what is drawn in front. Colliders join
 * a shared list in OnEnable and leave it in OnDisable; both queries scan that list, test each
 * shape in its object's local space and rank the hits with InFront. The list holds raw pointers,
 * so a collider has to leave it before it is destroyed.
 */
#include "platform/input/Collider2D.h"

#include <algorithm>

#include "platform/render/Graphic.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {
std::vector<Collider2D*>& EnabledColliders() {
    static std::vector<Collider2D*> list;
    return list;
}

int SortOrderOf(const SceneObject& o) {
    int order = 0;
    bool any = false;
    for (const auto& c : o.Components()) {
        if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
            // The first graphic sets the order outright, so a lone -3 stays -3 instead of losing
            // to the starting 0, which stands for an object without graphics.
            order = any ? std::max(order, g->sortingOrder) : g->sortingOrder;
            any = true;
        }
    }
    return order;
}

// True when a is drawn in front of b.
bool InFront(const Collider2D* a, const Collider2D* b) {
    const SceneObject& oa = a->Owner();
    const SceneObject& ob = b->Owner();
    const int sa = SortOrderOf(oa), sb = SortOrderOf(ob);
    if (sa != sb) return sa > sb;
    const float za = oa.Position().z, zb = ob.Position().z;
    if (za != zb) return za < zb;
    return oa.CreationIndex() > ob.CreationIndex();
}
}  // namespace

void Collider2D::OnEnable() {
    EnabledColliders().push_back(this);
}
void Collider2D::OnDisable() {
    std::erase(EnabledColliders(), this);
}

bool Collider2D::ContainsWorldPoint(Vec2 world) const {
    // Undoing the object's transform lets ContainsLocal test a plain upright shape even when the
    // object is turned or scaled. The offset comes off afterwards because it is in local units.
    const Vec3 local = Owner().WorldTransform().ApplyInverse(Vec3(world));
    return ContainsLocal(local.xy() - offset);
}

bool BoxCollider2D::ContainsLocal(Vec2 p) const {
    return p.x >= -size.x / 2 && p.x <= size.x / 2 && p.y >= -size.y / 2 && p.y <= size.y / 2;
}

bool CircleCollider2D::ContainsLocal(Vec2 p) const {
    return p.x * p.x + p.y * p.y <= radius * radius;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : EnabledColliders()) {
        if (c->IsActiveAndEnabled() && c->ContainsWorldPoint(world)) hits.push_back(c);
    }
    std::sort(hits.begin(), hits.end(), InFront);
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
    Collider2D* best = nullptr;
    for (Collider2D* c : EnabledColliders()) {
        if (!c->IsActiveAndEnabled() || !c->ContainsWorldPoint(world)) continue;
        if (!best || InFront(c, best)) best = c;
    }
    return best;
}

}  // namespace gt
