// The effects controller's share of ordinary levels: which character stands in the
// header's window, its reaction to the player's matches, and the mini stars that fly
// from every scored jewel.
#include "cascade/Ulti.h"
#include "platform/core/Log.h"
#include "platform/core/Wired.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/Prefs.h"
#include "play/EffectSpawner.h"

namespace gt {
namespace {
constexpr float kMiniStarDepth = -3.2f;
// The viewport point whose mirror image, across the view's vertical middle, the stars fly to.
constexpr Vec3 kStarsViewport{0.92f, 0.84f, 0};
}  // namespace

void EffectSpawner::PlaceStarsDestination() {
    const Camera* cam = Camera::Main();
    if (!starsDestPos || !cam) return;
    const Vec3 w = cam->ViewportToWorldPoint(kStarsViewport);
    // Mirrored across the middle of what the camera sees, which need not be world x = 0.
    const float middle = cam->ViewportToWorldPoint({0.5f, 0.5f, 0}).x;
    starsDestPos->SetPosition({2 * middle - w.x, w.y, 0});
}

void EffectSpawner::NormalPlayerSetup() {
    HideAllBossPlayer();
    SetActive(sliderObject, false);
    HideAllNormalPlayers();
    SetActive(NormalPlayersParent, true);
    const int count = static_cast<int>(NormalPlayers.size());
    if (count == 0) {
        Log::Errorf(
            "EffectSpawner: an ordinary level but no character in the scene; none is shown");
        return;
    }
    int a = Prefs::GetInt("np");
    if (a < 0 || a >= count) {
        Log::Warnf(
            "EffectSpawner: stored character %d is not one of the %d characters; "
            "character 0 is shown",
            a, count);
        a = 0;
    }
    player1Skeleton = NormalPlayers[static_cast<size_t>(a)];
    if (SkeletonAnimation* skel = player1Skeleton.Get()) {
        if (position1) skel->Owner().SetLocalPosition(position1->LocalPosition());
        p1Properties = skel->GetComponent<NormalPlayerProperties>();
    }
    if (NormalPlayerProperties* p = p1Properties.Get()) {
        p->GetOriginalScale();
        p->ShowPlayer(-1);
    }
    SetActive(staticNormal1, true);
    // Every start of an ordinary level moves the rotation on, classic and restarts included.
    Prefs::SetInt("np", a < count - 1 ? a + 1 : 0);
}

void EffectSpawner::HideAllNormalPlayers() {
    for (const Ref<SkeletonAnimation>& player : NormalPlayers) {
        if (NormalPlayerProperties* p =
                player ? player->GetComponent<NormalPlayerProperties>() : nullptr)
            p->HidePlayer();
    }
}

void EffectSpawner::PlayersMovement() {
    SkeletonAnimation* skel = player1Skeleton.Get();
    const NormalPlayerProperties* p = p1Properties.Get();
    if (!skel || !p || skel->CurrentName(0) != p->idle) return;
    skel->SetAnimation(0, p->matchMovement, false);
    Invoke([this] { Player1Idle(); }, MATCH_MOVEMENT_TIME);
}

void EffectSpawner::Player1Idle() {
    SkeletonAnimation* skel = player1Skeleton.Get();
    const NormalPlayerProperties* p = p1Properties.Get();
    if (skel && p) skel->AddAnimation(0, p->idle, true);
}

void EffectSpawner::MiniStar(Vec3 startpos) {
    const SceneObject* dest = Wired(starsDestPos.Get(), "EffectSpawner::starsDestPos");
    if (!dest) return;
    SceneObject* star = Spawn(kMiniStar, StarParents.Get());
    if (!star) return;
    const Vec3 to = dest->Position();
    Ulti::MoveTo(star, {startpos.x, startpos.y}, {to.x, to.y}, MINISTAR_FLIGHT, kMiniStarDepth);
    Destroy(star, MINISTAR_TIME);
}

}  // namespace gt
