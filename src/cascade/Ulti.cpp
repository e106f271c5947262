#include "cascade/Ulti.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {
void Glide(SceneObject* obj, Vec3 from, Vec3 to, float duration) {
    Tween::CancelAll(obj);
    obj->SetLocalPosition(from);
    if (auto* anim = obj->GetComponent<Animation>()) anim->SetEnabled(true);
    Ref<SceneObject> ref = obj;
    auto land = [ref, to] {
        if (!ref) return;
        ref->SetLocalPosition(to);
        if (auto* anim = ref->GetComponent<Animation>()) anim->SetEnabled(false);
    };
    if (duration <= 0) {
        land();
        return;
    }
    Tween::Move(obj, to, duration).SetEase(Ease::Linear).OnComplete(land);
}
}  // namespace

void Ulti::MoveTo(SceneObject* obj, Vec2 NewPos, float duration) {
    if (!obj) return;
    obj->SetActive(true);
    const Vec3 from = obj->LocalPosition();
    Glide(obj, from, {NewPos.x, NewPos.y, from.z}, duration);
}

void Ulti::MoveTo(SceneObject* obj, Vec2 NewPos, float duration, float z) {
    if (!obj) return;
    const Vec3 from = obj->LocalPosition();
    Glide(obj, {from.x, from.y, z}, {NewPos.x, NewPos.y, z}, duration);
}

void Ulti::MoveTo(SceneObject* obj, Vec2 startpos, Vec2 NewPos, float duration, float z) {
    if (!obj) return;
    Glide(obj, {startpos.x, startpos.y, z}, {NewPos.x, NewPos.y, z}, duration);
}

std::vector<JewelObj*> Ulti::ListPlus(const std::vector<JewelObj*>& l1,
                                      const std::vector<JewelObj*>& l2, JewelObj* bonus) {
    std::vector<JewelObj*> out(l1.rbegin(), l1.rend());
    if (bonus) out.push_back(bonus);
    out.insert(out.end(), l2.begin(), l2.end());
    return out;
}

}  // namespace gt
