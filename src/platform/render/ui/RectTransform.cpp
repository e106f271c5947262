#include "platform/render/ui/RectTransform.h"

#include <algorithm>

#include "platform/render/ui/Canvas.h"
#include "platform/scene/SceneObject.h"

namespace gt {

Vec2 RectTransform::AnchoredPosition() const {
    return Owner().LocalPosition().xy();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    const Vec3 old = Owner().LocalPosition();
    Owner().SetLocalPosition({p.x, p.y, old.z});
}

Rect RectTransform::LocalRect() const {
    Transform2D t;
    Rect r;
    if ((fillParent || fillWidth) && Resolve(Owner(), &t, &r)) return r;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    Transform2D t;
    Rect r;
    if (!Resolve(Owner(), &t, &r)) return {};
    return t.Bounds(r);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Transform2D t;
    Rect r;
    return Resolve(Owner(), &t, &r) && r.Contains(t.ApplyInverse(Vec3(screen)).xy());
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    Transform2D t;
    Rect r;
    if (!Resolve(Owner(), &t, &r)) return {};
    return t.ApplyInverse(Vec3(screen)).xy();
}

bool RectTransform::IsOnCanvas() const {
    Transform2D t;
    Rect r;
    return Resolve(Owner(), &t, &r);
}

void RectTransform::Place(const SceneObject& obj, const Transform2D& parentToScreen,
                          const Rect& parentRect, Transform2D* toScreen, Rect* rect) {
    const RectTransform* rt = obj.GetComponent<RectTransform>();
    const bool fill = !rt || rt->fillParent;
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    Vec2 size = fill ? Vec2{parentRect.w, parentRect.h} : rt->size;
    // A filling rectangle is anchored at its own pivot's place in the parent, so that
    // with no offset it covers the parent exactly.
    Vec2 anchor = fill ? pivot : rt->anchor;
    if (!fill && rt->fillWidth) {
        size.x = parentRect.w;
        anchor.x = pivot.x;
    }
    const Vec2 anchorPoint{parentRect.x + anchor.x * parentRect.w,
                           parentRect.y + anchor.y * parentRect.h};
    const Vec3 pos = obj.LocalPosition();
    const Vec3 scale = obj.LocalScale();
    *toScreen =
        parentToScreen * Transform2D::Make({anchorPoint.x + pos.x, anchorPoint.y + pos.y, 0},
                                           obj.LocalRotation(), {scale.x, scale.y, 1});
    *rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

bool RectTransform::Resolve(const SceneObject& obj, Transform2D* toScreen, Rect* rect) {
    // A canvas inside other UI is laid out in its parent like any widget (a layer raised
    // above the panels still moves and scales with the header it belongs to); a canvas
    // that is not covers the screen.
    Transform2D parentToScreen;
    Rect parentRect;
    if (obj.Parent() && Resolve(*obj.Parent(), &parentToScreen, &parentRect)) {
        Place(obj, parentToScreen, parentRect, toScreen, rect);
        return true;
    }
    if (obj.GetComponent<Canvas>()) {
        *toScreen = Canvas::ToScreen();
        *rect = Canvas::ReferenceRect();
        return true;
    }
    return false;
}

}  // namespace gt
