/*
 * Copies effect templates into the scene, places them and schedules their removal, and keeps the
 * score display, combo and energy bar. ScoreInc is the centre: it turns the combo into points,
 * then in arcade mode feeds the energy counters and the boss or the character, and in classic mode
 * the timer's score bar. BonusEffect only adds to EnergyStack, which one running routine drains
 * into the bar frame by frame. ComboTick has to run alongside, because it is what ends a combo.
 * Other code reaches the controller through the static pointer set in Awake.
 */
#include "play/EffectSpawner.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "board/CellObj.h"
#include "board/GameController.h"
#include "board/GribManager.h"
#include "cascade/Ulti.h"
#include "meta/PLayerInfo.h"
#include "meta/SoundController.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Wired.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "play/Timer.h"

namespace gt {
namespace {
constexpr float kBoltDepth = -0.22f;
constexpr float kArrowDepth = -2.2f;
constexpr float kThunderDepth = -0.4f;
// Where thunder bolts start when the scene has no energy-bar marker: above the board.
constexpr Vec3 kDefaultEnergyBar{3, 10, 0};
}  // namespace

void EffectSpawner::Awake() {
    effect = this;
    PlaceStarsDestination();
}

void EffectSpawner::Start() {
    PlaceStarsDestination();
}

void EffectSpawner::OnDestroy() {
    // Another controller may have woken and taken the pointer before this one is destroyed; the
    // test keeps its registration intact.
    if (effect == this) effect = nullptr;
}

SceneObject* EffectSpawner::Spawn(int index, SceneObject* under) {
    // Covers both a bad index and a slot left unset in the scene. Callers get null in either case
    // and have to test for it before placing the copy.
    if (index < 0 || index >= static_cast<int>(EffectPrefabs.size()) || !EffectPrefabs[index]) {
        Log::Errorf("EffectSpawner: no effect template %d; the effect is skipped", index);
        return nullptr;
    }
    return EffectPrefabs[index].Instantiate(under);
}

SceneObject* EffectSpawner::JewelCash(Vec2 pos) {
    // Goes to the template list directly instead of through Spawn, so an empty list gives null
    // without an error in the log.
    if (EffectPrefabs.empty()) return nullptr;
    SceneObject* obj = EffectPrefabs[0].Instantiate(JewelCrashParent.Get());
    if (obj) obj->SetLocalPosition({pos.x, pos.y, -0.2f});
    return obj;
}

void EffectSpawner::boom(Vec3 pos) {
    if (SoundController::Sound) SoundController::Sound->Boom();
    SceneObject* obj = Spawn(kBoom, parent.Get());
    if (!obj) return;
    obj->SetPosition(pos);
    Destroy(obj, BOOM_TIME);
}

void EffectSpawner::FireArrow(Vec3 pos, bool c) {
    SceneObject* obj = Spawn(kFireArrow, parent.Get());
    if (!obj) return;
    obj->SetPosition({pos.x, pos.y, kArrowDepth});
    if (c) obj->SetLocalRotation(90);
    Destroy(obj, FILEARROW_TIME);
}

void EffectSpawner::Enchant(SceneObject* obj) {
    if (obj) Spawn(kEnchant, obj);
}

void EffectSpawner::ThunderRow(SceneObject* obj, int power) {
    if (!obj || obj->ChildCount() == 0) return;
    SceneObject* mark = Spawn(kThunderRow, obj->Child(0));
    if (mark && power == 3) mark->SetLocalRotation(90);
}

void EffectSpawner::Clock(SceneObject* obj) {
    if (obj && obj->ChildCount() > 0) Spawn(kClock, obj->Child(0));
}

// obj must not be null; both callers return first when Spawn fails. The cell object's own position
// is preferred, and the board coordinates serve when the cell is off the board, has no object, or
// there is no board manager.
void EffectSpawner::PlaceAtCell(SceneObject* obj, Vec2 cell) {
    const int x = BoardX(cell), y = BoardY(cell);
    CellObj* c = nullptr;
    if (GribManager::cell && OnBoard(x, y)) {
        c = GribManager::cell->GribCellObj[x][y].Get();
    }
    // Without a cell object the board position is the world position (the layers sit at
    // the origin), which is where the cell would have been.
    obj->SetPosition(c ? c->Owner().Position() : Vec3{cell.x, cell.y, 0});
}

void EffectSpawner::IceCrash(Vec2 pos) {
    SceneObject* obj = Spawn(kIceCrash, parent.Get());
    if (!obj) return;
    PlaceAtCell(obj, pos);
    Destroy(obj, ICECRASH_TIME);
}

void EffectSpawner::LockCrash(Vec2 pos) {
    SceneObject* obj = Spawn(kLockCrash, parent.Get());
    if (!obj) return;
    PlaceAtCell(obj, pos);
    Destroy(obj, ICECRASH_TIME);
}

SceneObject* EffectSpawner::MGE(Vec3 pos, Vec3 target) {
    return MGE(pos, target, 0);
}

SceneObject* EffectSpawner::MGE(Vec3 pos, Vec3 target, float z) {
    SceneObject* bolt = Spawn(kBolt, parent.Get());
    if (bolt) {
        // z is an offset, not a final depth: Thunder passes -0.4, so its bolts fly at -0.22 - 0.4
        // = -0.62, while the two-argument form stays at -0.22.
        const float depth = kBoltDepth + z;
        bolt->SetLocalPosition({pos.x, pos.y, depth});
        // atan2 takes y first and copes with a target straight above: a difference of (0, 5) gives
        // pi/2, which the next line turns into 90 degrees.
        const float angle = std::atan2(target.y - pos.y, target.x - pos.x);
        bolt->SetLocalRotation(angle * 180 / std::numbers::pi_v<float>);
        // The flight and the removal share THUNDER_TIME, so the bolt disappears as it arrives.
        // Change one and the bolt would either vanish on the way or rest on the target.
        Ulti::MoveTo(bolt, {target.x, target.y}, THUNDER_TIME, depth);
        Destroy(bolt, THUNDER_TIME);
    }
    // Outside the null test, so the shot is heard even when no bolt could be made.
    if (SoundController::Sound) SoundController::Sound->Gun();
    return bolt;
}

Vec3 EffectSpawner::EnergyBarPosition() const {
    return EnergyBarAnchor ? EnergyBarAnchor->Position() : kDefaultEnergyBar;
}

void EffectSpawner::Thunder(Vec3 pos) {
    MGE(EnergyBarPosition(), pos, kThunderDepth);
}

void EffectSpawner::StarWinEffect(Vec3 pos) {
    SceneObject* obj = Spawn(kStarWin, parent.Get());
    if (!obj) return;
    // Only x and y come from the caller; the template's own z is kept so that the burst stays at
    // its authored depth.
    const Vec3 own = obj->LocalPosition();
    obj->SetLocalPosition({pos.x, pos.y, own.z});
    // Built per copy: the curves start from where this burst stands.
    const float s = obj->LocalScale().x;
    // Read after the move above, so that the first keys of the position curves match where the
    // burst stands and it doesn't jump when the clip starts. The alpha curve finds the first child
    // by its name.
    const Vec3 world = obj->Position();
    const std::string picture = obj->ChildCount() > 0 ? obj->Child(0)->Name() : "";
    auto clip = AnimationClip::Builder("Startwin", STARWIN_TIME)
                    .Scale("", {{0, s}, {STARWIN_TIME, 3}})
                    .PositionX("", {{0, world.x}, {STARWIN_TIME, 0}})
                    .PositionY("", {{0, world.y}, {STARWIN_TIME, 0}})
                    .Alpha(picture, {{0, 1}, {STARWIN_TIME, 0}})
                    .Build();
    auto* anim = obj->GetComponent<Animation>();
    if (!anim) anim = obj->AddComponent<Animation>();
    anim->AddClip(clip);
    anim->Play("Startwin");
    Destroy(obj, STARWIN_TIME);
}

void EffectSpawner::glass() {
    if (!PLayerInfo::IsArcade() || !redglass) return;
    redglass->SetEnabled(true);
}

bool EffectSpawner::isInfoShowing() const {
    const GameController* game = GameController::action;
    return game && game->GameState.IsCovered(BoardCover::InfoPanel);
}

void EffectSpawner::ShowBossLevelInfo() {
    if (GameController* game = GameController::action) game->GameState.Cover(BoardCover::InfoPanel);
    if (BossLevelPopup) BossLevelPopup->SetActive(true);
    if (Timer::timer) Timer::timer->BossLevelCanvasUp();
}

void EffectSpawner::HideBossLevelInfo() {
    if (GameController* game = GameController::action)
        game->GameState.Uncover(BoardCover::InfoPanel);
    if (BossLevelPopup) BossLevelPopup->SetActive(false);
    if (Timer::timer) Timer::timer->ResetCanvas();
    // Runs after the cover is lifted, so isInfoShowing() no longer reports this panel while the
    // reward is checked.
    if (GameController* game = GameController::action) game->CheckBoosterReward();
}

void EffectSpawner::ScoreInc(Vec3 pos) {
    GameController* game = Wired(GameController::action, "GameController::action");
    PLayerInfo* info = Wired(PLayerInfo::Info, "PLayerInfo::Info");
    if (!game || !info) return;
    // The combo raises the value of each jewel: ComboCount 0 gives 10 points, 4 gives 50. The
    // count is read here but raised elsewhere, through ComBoInc.
    const int p = 10 * (ComboCount + 1);
    if (PLayerInfo::IsArcade()) {
        // Points count only while the level is being played. The energy, the hit or star and the
        // floating number below still happen for jewels destroyed outside that phase.
        if (game->GameState == Timer::PLAYING) info->Score += p;
        BonusEffect();
        if (game->isBossLevel) {
            HitBoss(pos);
        } else {
            MiniStar(pos);
            PlayersMovement();
        }
    } else if (Timer* timer = Wired(Timer::timer, "Timer::timer")) {
        const int target = timer->ClassicTarget();
        // Classic points go through the timer's score bar rather than being added to the score
        // here. Once the score has reached the target, a jewel asks for the next level instead of
        // feeding the bar.
        if (info->Score < target) {
            timer->ScoreBarProcess(p);
        } else if (game->GameState == Timer::PLAYING) {
            timer->ClassicLvUp();
        }
    }
    ScoreEff(p, pos);
    // Reads the score again after the branches, so the text shows whatever they left there, not a
    // sum worked out here.
    SetScore(info->Score);
}

Routine EffectSpawner::ComboTick() {
    // Start this once per level: a second copy would tick the same countdown twice a frame and
    // halve the combo time. The count is cleared on the pass after the countdown stops, not on the
    // pass that stops it.
    for (;;) {
        if (ComboCountdown.Running()) {
            ComboCountdown.Tick();
        } else {
            ComboCount = 0;
        }
        co_await NextFrame();
    }
}

void EffectSpawner::BonusEffect() {
    ++ThunderCount;
    ++PowerCount;
    EnergyStack += ENERGY_STEPS;
    EnergyInc();
    GameController* game = GameController::action;
    // In a boss level the 21st jewel sets off DestroyRandom and empties the bar at once. In other
    // arcade levels ThunderCount just keeps rising, and the bar wraps round by itself in
    // IEEnergyInc.
    if (ThunderCount >= 21 && game && game->isBossLevel) {
        game->DestroyRandom();
        ThunderCount = 0;
        ShowEnergy(0);
        // Dropping the pending steps also ends a running IEEnergyInc at its next check; otherwise
        // it would go on filling the bar that was just emptied.
        EnergyStack = 0;
    }
    // Counted apart from the thunder, so neither reset disturbs the other: the 32nd jewel raises
    // isAddPower in boss and ordinary arcade levels alike.
    if (PowerCount >= 32) {
        PowerCount = 0;
        if (game) game->isAddPower = true;
    }
}

void EffectSpawner::EnergyInc() {
    // One routine at a time moves the bar. Jewels scored while it runs only raise EnergyStack,
    // which lengthens the run instead of speeding it up.
    if (!isEnergyInc) StartRoutine(IEEnergyInc());
}

namespace {
// 21 jewels of 10 steps make 210 steps for a full bar.
constexpr int kEnergyFull = 21 * EffectSpawner::ENERGY_STEPS;
}  // namespace

void EffectSpawner::ShowEnergy(int steps) {
    // The fill is kept as whole steps so that the test for a full bar is exact; 105 steps show as
    // 0.5.
    energyShown_ = std::clamp(steps, 0, kEnergyFull);
    if (Energy) Energy->fillAmount = static_cast<float>(energyShown_) / kEnergyFull;
}

Routine EffectSpawner::IEEnergyInc() {
    isEnergyInc = true;
    for (bool first = true;; first = false) {
        // A full bar empties at the next step and fills again.
        if (!first && energyShown_ == kEnergyFull) ShowEnergy(0);
        // Tested after the emptying step, so a bar filled by the last pending step still empties:
        // 209 with one step left goes to 210, stays there until the next frame, drops to 0, and
        // then the loop ends.
        if (EnergyStack <= 0) break;
        ShowEnergy(energyShown_ + 1);
        --EnergyStack;
        co_await NextFrame();
    }
    isEnergyInc = false;
    EnergyStack = 0;
}

void EffectSpawner::ScoreEff(int score, Vec3 pos) {
    SceneObject* fx = Spawn(kScore, parent.Get());
    if (!fx) return;
    // Keeps the template's depth, as only x and y follow the jewel.
    fx->SetPosition({pos.x, pos.y, fx->Position().z});
    if (SceneObject* text = fx->Child(0)) {
        if (auto* t = text->GetComponent<TextMesh>()) t->text = std::to_string(score);
    }
    gt::Destroy(fx, SCORESHOW_TIME);
}

void EffectSpawner::SetScore(int s) {
    if (Score) Score->text = std::to_string(s);
}
void EffectSpawner::SetBest(int b) {
    if (best) best->text = std::to_string(b);
}
void EffectSpawner::SetLevel(int lv) {
    if (level) level->text = "Level " + std::to_string(lv);
}

}  // namespace gt
