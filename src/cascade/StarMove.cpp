/*
 * Flies the star effect to the star jewel and later runs the instruction panel. Flight sets the
 * stages by time, while Update moves the object towards the target in X and Y, where -1 means that
 * an axis has nothing to do. The animation event takes a separate path through showingInstruction,
 * and closeInstruction undoes the pause made there.
 */
#include "cascade/StarMove.h"

#include <cmath>

#include "board/GameController.h"
#include "board/JewelSpawner.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Wired.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "play/Timer.h"

namespace gt {

void StarMove::Start() {
    StartRoutine(Flight());
}

// Sets the origin as target at once, lets Update follow the star's slot after 1 s, and ends the
// effect 0.75 s after that, wherever it has got to.
Routine StarMove::Flight() {
    X = 0;
    Y = 0;
    co_await WaitSeconds(1);
    actived = true;
    co_await WaitSeconds(0.75f);
    if (SceneObject* star = Owner().GetScene().Find("JewelStar")) {
        if (SceneObject* picture = star->Child(0)) picture->SetActive(true);
    }
    Destroy(&Owner());
}

void StarMove::Update() {
    // The target is renewed each frame here, so a star that falls meanwhile is followed. If the
    // star or the jewel in its slot is missing, the previous target stays.
    if (actived) {
        const GameController* game = GameController::action;
        const JewelObj* star = game ? game->JewelStar.Get() : nullptr;
        if (star) {
            const Vec2 at = star->jewel.JewelPosition;
            if (const JewelObj* j =
                    JewelSpawner::JewelAt(static_cast<int>(at.x), static_cast<int>(at.y))) {
                const Vec3 p = j->Owner().Position();
                X = p.x;
                Y = p.y;
            }
        }
    }
    const Vec3 local = Owner().LocalPosition();
    if (X != -1 && X != local.x) MoveToX(X);
    if (Y != -1 && Y != local.y) MoveToY(Y);
}

namespace {
// One frame's step of `at` towards `to` at `speed`; snaps within reach and then clears
// the axis's target.
void StepTowards(float& at, float to, float speed, float& target) {
    // At 60 frames a second a step is 0.1 sideways and about 0.13 vertically, less than kSnap, so
    // the star lands without swinging back and forth around the target.
    if (std::fabs(to - at) > StarMove::kSnap) {
        at += (to > at ? 1 : -1) * speed * Time::SmoothDeltaTime();
    } else {
        at = to;
        target = -1;
    }
}
}  // namespace

void StarMove::MoveToX(float x) {
    Vec3 p = Owner().LocalPosition();
    StepTowards(p.x, x, kSpeedX, X);
    Owner().SetLocalPosition(p);
}

void StarMove::MoveToY(float y) {
    Vec3 p = Owner().LocalPosition();
    StepTowards(p.y, y, kSpeedY, Y);
    Owner().SetLocalPosition(p);
}

void StarMove::OnAnimationEvent(const std::string& name) {
    if (name == "FinishAnim") FinishAnim();
}

void StarMove::FinishAnim() {
    StartRoutine(showingInstruction());
}

Routine StarMove::showingInstruction() {
    Log::Info("showingInstruction");
    co_await EndOfFrame();
    GameController* game = Wired(GameController::action, "GameController::action");
    // If the state refuses to pause, the panel stays closed and time keeps running.
    if (!game || !game->GameState.Pause()) co_return;
    game->GameState.Cover(BoardCover::StarInstruction);
    Log::Info("showingInstruction after after");
    SetActive(Instruction, true);
    Time::SetTimeScale(0);
}

void StarMove::closeInstruction() {
    GameController* game = GameController::action;
    // The cover marks an open panel, so a second close has no effect.
    if (!game || !game->GameState.IsCovered(BoardCover::StarInstruction)) return;
    game->GameState.Uncover(BoardCover::StarInstruction);
    SetActive(Instruction, false);
    if (game->GameState.Resume()) Time::SetTimeScale(1);
}

}  // namespace gt
