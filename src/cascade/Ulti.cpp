/*
 * Moves scene objects and joins match lists. The MoveTo forms differ in the start position and
 * depth they pass to Glide, which runs the tween and settles the object at the end. IEDrop instead
 * steps a falling jewel frame by frame, since landing has to trigger its bounce and line check.
 */
#include "cascade/Ulti.h"

#include "board/GameController.h"
#include "board/JewelObj.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/core/Time.h"
#include "platform/input/Collider2D.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {
void Glide(SceneObject* obj, Vec3 from, Vec3 to, float duration) {
    // Without this an earlier tween would go on pulling the object towards its old target.
    Tween::CancelAll(obj);
    obj->SetLocalPosition(from);
    if (auto* anim = obj->GetComponent<Animation>()) anim->SetEnabled(true);
    // The callback runs later, so it holds a reference it can test in case the object is gone by
    // then.
    Ref<SceneObject> ref = obj;
    auto land = [ref, to] {
        if (!ref) return;
        ref->SetLocalPosition(to);
        if (auto* anim = ref->GetComponent<Animation>()) anim->SetEnabled(false);
    };
    // A zero or negative duration lands immediately, without a tween.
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

// With l1 = {a, b}, bonus = c and l2 = {d, e} the result is {b, a, c, d, e}. Neither input list is
// changed.
std::vector<JewelObj*> Ulti::ListPlus(const std::vector<JewelObj*>& l1,
                                      const std::vector<JewelObj*>& l2, JewelObj* bonus) {
    std::vector<JewelObj*> out(l1.rbegin(), l1.rend());
    if (bonus) out.push_back(bonus);
    out.insert(out.end(), l2.begin(), l2.end());
    return out;
}

Routine Ulti::IEDrop(Ref<SceneObject> obj, Vec2 NewPos, float speed) {
    if (!obj) co_return;
    Ref<JewelObj> jewel = obj->GetComponent<JewelObj>();
    Ref<Collider2D> touch = obj->GetComponent<Collider2D>();
    if (touch) touch->SetEnabled(false);
    if (jewel) {
        jewel->isMove = true;
        if (GameController* game = GameController::action) game->LetGoOf(jewel.Get());
    }
    // The last step may overshoot: at 0.15 above the cell, a step of 0.2 leaves the jewel 0.05
    // below it. The loop then ends and the snap corrects it. A jewel already within 0.1 skips the
    // loop but still lands.
    while (obj && obj->LocalPosition().y - NewPos.y > 0.1f) {
        Vec3 p = obj->LocalPosition();
        // The smoothed duration keeps one slow frame from making a jewel jump.
        p.y -= speed * Time::SmoothDeltaTime();
        obj->SetLocalPosition(p);
        co_await NextFrame();
    }
    if (!obj) co_return;
    obj->SetLocalPosition({NewPos.x, NewPos.y, 0});
    if (jewel) {
        jewel->Bounce();
        // Runs after the snap, so the jewel rests exactly on its cell when lines are checked.
        jewel->RuleChecker();
    }
    co_await WaitSeconds(0.2f);
    // A jewel whose destruction began meanwhile stays untouchable: picked up, it could
    // be swapped back onto the board it has already left.
    if (touch && jewel && !jewel->IsDestroying()) touch->SetEnabled(true);
    // Cleared for a jewel under destruction too, although its collider stays off.
    if (jewel) jewel->isMove = false;
}

}  // namespace gt
