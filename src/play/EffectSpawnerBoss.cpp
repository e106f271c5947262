// The effects controller's share of boss levels: which boss stands at the top, the hits
// that fly to it, its animations, and the cracked screen of its attack.
#include <string>

#include "board/GameController.h"
#include "cascade/Ulti.h"
#include "meta/MusicController.h"
#include "meta/SoundController.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/Prefs.h"
#include "play/EffectSpawner.h"
#include "play/Timer.h"

namespace gt {
namespace {
constexpr float kHitDepth = -2.2f;
// A hit is drawn over the jewels it crosses and over the boss it flies into; it is the
// enchant sparkle made smaller, so that a cascade's dozen hits stay readable.
constexpr int kHitSortRaise = 40;
constexpr float kHitScale = 0.6f;
constexpr float kHitRecover = 0.5f;  // from a hit's landing to the boss settling back

// Adds to each order instead of setting it, so the parts of an effect keep their order among
// themselves while the whole tree moves forward.
void RaiseSortingOrder(SceneObject& obj, int by) {
    for (SpriteRenderer* r : obj.GetComponents<SpriteRenderer>()) r->sortingOrder += by;
    for (SceneObject* child : obj.Children()) RaiseSortingOrder(*child, by);
}

// Without a game controller the level counts as not won, so the boss's animations carry on.
bool IsWon() {
    const GameController* game = GameController::action;
    return game && game->isWin;
}
}  // namespace

void EffectSpawner::CharacterSetup() {
    const GameController* game = GameController::action;
    if (game && game->isBossLevel) {
        BossSetup();
    } else {
        NormalPlayerSetup();
    }
    if (MusicController::Music) MusicController::Music->BG_play(game && game->isBossLevel);
}

void EffectSpawner::BossSetup() {
    const int count = static_cast<int>(BossPlayers.size());
    if (count == 0) {
        Log::Errorf("EffectSpawner: a boss level but no boss in the scene; none is shown");
        return;
    }
    // The stored number may come from a scene with a different count of bosses, so it is checked
    // before it is used as an index.
    int b = Prefs::GetInt("bn");
    if (b < 0 || b >= count) {
        Log::Warnf("EffectSpawner: stored boss %d is not one of the %d bosses; boss 0 is shown", b,
                   count);
        b = 0;
    }
    bossNumber = b;
    SetActive(staticNormal1, false);
    SetActive(sliderObject, true);
    HideAllNormalPlayers();
    SetActive(NormalPlayersParent, false);
    currentBossSkel = BossPlayers[static_cast<size_t>(b)];
    currentBossIdentity = currentBossSkel ? currentBossSkel->GetComponent<BossIdentity>() : nullptr;
    // Hides the chosen boss along with the others, so it has to come before ShowPlayer; the other
    // way round, the boss would be switched off again.
    HideAllBossPlayer();
    if (currentBossIdentity) currentBossIdentity->ShowPlayer();
    if (currentBossSkel) {
        // The skeleton keeps this callback, so it captures a Ref that can be tested on each call
        // instead of a bare this.
        Ref<EffectSpawner> self = this;
        currentBossSkel->OnStart([self](const TrackEntry& entry) {
            if (self) self->StartAnimation(entry);
        });
    }
    // Every start of a boss level moves the rotation on, restarts included.
    bossNumber = b < count - 1 ? b + 1 : 0;
    // With 3 bosses the stored value runs 0, 1, 2, 0. From here on bossNumber names the next boss,
    // which is what RecordBossForRestart saves; the one on screen is held by currentBossIdentity.
    Prefs::SetInt("bn", bossNumber);
}

void EffectSpawner::HideAllBossPlayer() {
    for (const Ref<SkeletonAnimation>& boss : BossPlayers) {
        if (BossIdentity* id = boss ? boss->GetComponent<BossIdentity>() : nullptr)
            id->HidePlayer();
    }
}

void EffectSpawner::RecordBossForRestart() {
    const GameController* game = GameController::action;
    if (game && game->isBossLevel) Prefs::SetInt("BN", bossNumber);
}

void EffectSpawner::HitBoss(Vec3 startPos) {
    SceneObject* hit = Spawn(kEnchant, parent.Get());
    // The damage is scheduled at the end of this method, so a hit without a sparkle takes no
    // health.
    if (!hit) return;
    RaiseSortingOrder(*hit, kHitSortRaise);
    hit->SetLocalScale({kHitScale, kHitScale, 1});
    Ulti::MoveTo(hit, {startPos.x, startPos.y}, bossHitPoint, BOSSHIT_FLIGHT, kHitDepth);
    Destroy(hit, BOSSHIT_FLIGHT);
    // The damage lands at 1.0 s while the sparkle flies for 1.2 s, so the boss reacts 0.2 s before
    // the sparkle is removed.
    Invoke([this] { HideHitEffect(); }, BOSSHIT_LAND);
}

void EffectSpawner::HideHitEffect() {
    GameController* game = GameController::action;
    if (!game) return;
    game->ReduceHealth(game->reduceHealth);
    // isWin is read after the damage is applied, so a hit that wins the level doesn't start the
    // hit animation over the defeat.
    if (!game->isWin) BossGetHitAnimation();
}

void EffectSpawner::BossGetHitAnimation() {
    if (IsWon()) return;
    SkeletonAnimation* skel = currentBossSkel.Get();
    const BossIdentity* id = currentBossIdentity.Get();
    // Only an idle boss flinches: an attack, or a flinch already playing, is not restarted by the
    // next hit of a cascade. The return to idle below is scheduled for each hit regardless.
    if (skel && id && skel->CurrentName(0) == id->bossIdle)
        skel->SetAnimation(0, id->bossHit, false);
    Invoke([this] { BossIdleMoveMent(); }, kHitRecover);
}

void EffectSpawner::BossIdleMoveMent() {
    if (IsWon()) return;
    SkeletonAnimation* skel = currentBossSkel.Get();
    const BossIdentity* id = currentBossIdentity.Get();
    // The idle loop is queued behind the running clip instead of cutting it short, and nothing is
    // queued when the boss is already idle.
    if (skel && id && skel->CurrentName(0) != id->bossIdle)
        skel->AddAnimation(0, id->bossIdle, true);
}

// Waits out the information panel and the watch-ad window, and starts only from idle. The cracked
// screen isn't started here: the skeleton's start callback reaches StartAnimation, which launches
// GlassBreak.
void EffectSpawner::BossAttackAnimation() {
    if (isInfoShowing()) return;
    const Timer* timer = Timer::timer;
    if (timer && timer->watchAdUI && timer->watchAdUI->ActiveSelf()) return;
    SkeletonAnimation* skel = currentBossSkel.Get();
    const BossIdentity* id = currentBossIdentity.Get();
    if (skel && id && skel->CurrentName(0) == id->bossIdle)
        skel->SetAnimation(0, id->bossAttack, false);
}

void EffectSpawner::BossDieAnimation() {
    const BossIdentity* id = currentBossIdentity.Get();
    // Replaces whatever is playing, with no test for idle. The loop then holds because hits and
    // the return to idle stop once the level is won, and an attack needs the idle clip to be
    // current.
    if (currentBossSkel && id) currentBossSkel->SetAnimation(0, id->bossDizzy, true);
}

void EffectSpawner::StartAnimation(const TrackEntry& trackEntry) {
    const BossIdentity* id = currentBossIdentity.Get();
    if (id && trackEntry.Name() == id->bossAttack)
        CrackEnum = StartRoutine(GlassBreak(id->BreakTime));
}

// With a BreakTime of 0.5 the screen cracks 0.5 s after the attack starts and clears at 1.3 s. The
// boss's identity is fetched again after each wait, since it may have gone in the meantime.
Routine EffectSpawner::GlassBreak(float breaktime) {
    co_await WaitSeconds(breaktime);
    if (SoundController::Sound) SoundController::Sound->GlassBreak();
    if (BossIdentity* id = currentBossIdentity.Get()) id->ShowCrackScreen();
    // The attack was set without looping, so the idle loop is queued here to follow it; until idle
    // is current again the boss can neither flinch nor attack.
    BossIdleMoveMent();
    co_await WaitSeconds(CRACK_TIME);
    if (BossIdentity* id = currentBossIdentity.Get()) id->HideCrackScreen();
}

}  // namespace gt
