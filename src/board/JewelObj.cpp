/*
 * Carries a jewel from landing through matching to its removal. A jewel at rest scans its own
 * lines; if they hold three or more jewels, the member with the largest match is picked and its
 * list goes to GameController. Destruction empties the jewel's array slots first, then a routine
 * hits the cell, fires any power, shows the crash and reports score and combo. JewelPosition ties
 * these steps together, because it names the slot the jewel holds wherever its scene object is
 * drawn. Clips play on the first child, so they do not disturb the drops and glides that move the
 * owner.
 */
#include "board/JewelObj.h"

#include <algorithm>
#include <string_view>

#include "board/BoardTypes.h"
#include "board/GameController.h"
#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "board/SceneBoard.h"
#include "cascade/SpawnController.h"
#include "cascade/Supporter.h"
#include "cascade/Ulti.h"
#include "platform/anim/Animation.h"
#include "platform/core/Wired.h"
#include "platform/input/Collider2D.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "play/EffectSpawner.h"

namespace gt {
namespace {
void ShowHintGlow(SceneObject& picture, bool show) {
    if (SceneObject* glow = picture.FindChild(JewelObj::kHintGlow)) glow->SetActive(show);
}

// Plays a clip on the picture, the first child. The Animation is enabled first because stopping a
// hint leaves it disabled.
void PlayOnChild(JewelObj& j, const char* clip) {
    SceneObject* child = j.Owner().Child(0);
    // A hidden picture (the star before its effect arrives) has nothing to show.
    if (!child || !child->ActiveInHierarchy()) return;
    if (auto* anim = child->GetComponent<Animation>()) {
        // Another clip cutting a hint short (the end of the level greying the board) leaves
        // no glow behind; every clip starts from its own first pose.
        ShowHintGlow(*child, std::string_view(clip) == "Suggesttion");
        anim->SetEnabled(true);
        anim->Play(clip);
    }
}
}  // namespace

// Without a first child, render stays null, so users of it must test it.
void JewelObj::Awake() {
    if (SceneObject* child = Owner().Child(0)) render = child->GetComponent<SpriteRenderer>();
}

// LineRun only counts the run; the loop then collects that many jewels, starting one step away, so
// the jewel at Pos itself is not in the result. The jewel's own cell is passed along as a stop:
// when a swap is tried out, this jewel must not count as its own neighbour at the place it would
// leave.
JewelList JewelObj::Scan(Vec2 Pos, int type, int dx, int dy) const {
    const int px = BoardX(Pos), py = BoardY(Pos);
    const int n = BoardRules::LineRun(SceneBoard(), type, px, py, dx, dy,
                                      BoardX(jewel.JewelPosition), BoardY(jewel.JewelPosition));
    JewelList run;
    for (int i = 1; i <= n; ++i) run.push_back(JewelSpawner::JewelAt(px + i * dx, py + i * dy));
    return run;
}

JewelList JewelObj::GetLeft(Vec2 Pos, int type) const {
    return Scan(Pos, type, -1, 0);
}
JewelList JewelObj::GetRight(Vec2 Pos, int type) const {
    return Scan(Pos, type, 1, 0);
}
JewelList JewelObj::GetTop(Vec2 Pos, int type) const {
    return Scan(Pos, type, 0, 1);
}
JewelList JewelObj::GetBot(Vec2 Pos, int type) const {
    return Scan(Pos, type, 0, -1);
}

// Two neighbours plus the jewel at Pos make a line of three, and they may lie on both sides: one
// left and one right pass, one left and none right give an empty list.
JewelList JewelObj::GetRow(Vec2 Pos, int type, JewelObj* bonus) const {
    JewelList l = GetLeft(Pos, type), r = GetRight(Pos, type);
    if (l.size() + r.size() < 2) return {};
    return Ulti::ListPlus(l, r, bonus);
}

JewelList JewelObj::GetCollumn(Vec2 Pos, int type, JewelObj* bonus) const {
    JewelList t = GetTop(Pos, type), b = GetBot(Pos, type);
    if (t.size() + b.size() < 2) return {};
    return Ulti::ListPlus(t, b, bonus);
}

// The row and column are fetched without a bonus so that this jewel, which stands in both, is
// added just once. A row with two neighbours and a column with two give 2 + 2 + 1 = 5.
JewelList JewelObj::getList() {
    const Vec2 at = jewel.JewelPosition;
    const int type = jewel.JewelType;
    return Ulti::ListPlus(GetRow(at, type, nullptr), GetCollumn(at, type, nullptr), this);
}

int JewelObj::getListcount() {
    return static_cast<int>(getList().size());
}

// The star forms no matches; its landing triggers the win check instead. For other jewels, Checked
// is set after the match is processed, and ChooseMatch then no longer rescans this one.
void JewelObj::RuleChecker() {
    if (jewel.JewelType == Jewel::kStar) {
        if (GameController* game = Wired(GameController::action, "GameController::action"))
            game->WinChecker();
        return;
    }
    JewelList list = getList();
    if (list.size() >= 3) {
        listProcess(list);
        Checked = true;
    }
}

// A jewel already checked counts as the size of the given list instead of being scanned again. The
// strict comparison keeps the earliest jewel on a tie: counts of 3, 5, 5 choose the second. An
// empty list gives null.
JewelObj* JewelObj::ChooseMatch(const JewelList& list) {
    int best = -1;
    JewelObj* chosen = nullptr;
    for (JewelObj* j : list) {
        const int count = j->Checked ? static_cast<int>(list.size()) : j->getListcount();
        if (count > best) {
            best = count;
            chosen = j;
        }
    }
    return chosen;
}

// The chosen jewel's list is processed, not the one passed in. If a row of three is found from its
// end and its middle jewel also heads a column of two more, the middle one's list of five is
// taken.
void JewelObj::listProcess(const JewelList& list) {
    JewelObj* chosen = ChooseMatch(list);
    GameController* game = Wired(GameController::action, "GameController::action");
    if (!chosen || !game) return;
    game->JewelProcess(chosen->getList(), &Owner());
}

void JewelObj::Destroy() {
    if (destroying_) return;
    destroying_ = true;
    if (GameController* game = GameController::action) game->LetGoOf(this);
    // The slots are freed before the routine starts its wait. The routine does not clear them
    // again, so a jewel that takes the slot meanwhile is not wiped out.
    RemoveFromList(BoardX(jewel.JewelPosition), BoardY(jewel.JewelPosition));
    StartRoutine(DestroyRoutine());
}

void JewelObj::ReGroup(Vec2 pos) {
    if (destroying_) return;
    destroying_ = true;
    if (GameController* game = GameController::action) game->LetGoOf(this);
    StartRoutine(ReGroupRoutine(pos));
}

// Clears the slot without checking who holds it, so the jewel must still own (x, y) when this is
// called. Touch goes off even when the position is off the board.
void JewelObj::RemoveFromList(int x, int y) {
    if (JewelSpawner* s = Wired(JewelSpawner::spawn, "JewelSpawner::spawn"); s && OnBoard(x, y)) {
        s->JewelGribScript[x][y] = nullptr;
        s->JewelGrib[x][y] = nullptr;
    }
    if (auto* touch = GetComponent<Collider2D>()) touch->SetEnabled(false);
}

Routine JewelObj::ReGroupRoutine(Vec2 pos) {
    RemoveFromList(BoardX(jewel.JewelPosition), BoardY(jewel.JewelPosition));
    co_await WaitSeconds(0.185f);
    Ulti::MoveTo(&Owner(), pos, 0.2f);
    // The routine is started directly because Destroy would return at once, destroying_ being set
    // already. Its 0.2 s wait matches the glide's 0.2 s, so the crash comes at the gathering
    // point, about 0.385 s after the gather began.
    StartRoutine(DestroyRoutine());
}

Routine JewelObj::DestroyRoutine() {
    const int x = BoardX(jewel.JewelPosition), y = BoardY(jewel.JewelPosition);
    // The cell and the obstacles around it are hit before the wait, while the power and the crash
    // come after it.
    if (CellObj* c = GribManager::CellAt(x, y)) c->CelltypeProcess();
    if (GameController* game = Wired(GameController::action, "GameController::action"))
        game->CellRemoveEffect(x, y);
    co_await WaitSeconds(0.2f);
    if (jewel.JewelPower > 0) PowerProcess(jewel.JewelPower);
    if (GameController* game = GameController::action; game && game->drop) {
        // Each removal sets the drop delay back to its full value.
        game->drop->DELAY = GameController::DROP_DELAY;
    }
    JewelCrash();
    co_await EndOfFrame();
    if (EffectSpawner* fx = Wired(EffectSpawner::effect, "EffectSpawner::effect"))
        fx->ScoreInc(Owner().Position());
    co_await EndOfFrame();
    if (EffectSpawner* fx = EffectSpawner::effect) fx->ContinueCombo();
    co_await EndOfFrame();
    if (Supporter* finder = Wired(Supporter::sp, "Supporter::sp")) finder->RefreshTime();
    StopAllRoutines();
    // The qualifier is needed: inside this class a plain Destroy names the member, which would
    // return at once here.
    gt::Destroy(&Owner());
}

// The effect is picked by the jewel's board cell but placed where the jewel is drawn, which
// differs after a gather.
void JewelObj::JewelCrash() {
    EffectSpawner* effects = EffectSpawner::effect;
    const int x = BoardX(jewel.JewelPosition), y = BoardY(jewel.JewelPosition);
    SceneObject* crash = effects && OnBoard(x, y) ? effects->JewelCrashArray[x][y].Get() : nullptr;
    if (!crash) return;
    const Vec3 at = Owner().Position();
    crash->SetPosition({at.x, at.y, -0.2f});
    crash->SetActive(false);  // off and on again: the effect plays from its start
    crash->SetActive(true);
}

// The comparison is exact, so even a tiny leftover offset counts as motion. Whatever moves a jewel
// must end precisely on JewelPosition.
bool JewelObj::InMotion() const {
    const Vec3 at = Owner().LocalPosition();
    return isMove || at.x != jewel.JewelPosition.x || at.y != jewel.JewelPosition.y;
}

void JewelObj::PowerProcess(int power) {
    GameController* game = GameController::action;
    EffectSpawner* effects = EffectSpawner::effect;
    // A jewel whose destruction began before the result crashes, but fires nothing.
    if (!game || !game->BoardMayChange()) return;
    // The power acts from the jewel's board cell, while its effect is shown at the drawn position;
    // after a gather these are two different places.
    const int x = BoardX(jewel.JewelPosition), y = BoardY(jewel.JewelPosition);
    const Vec3 at = Owner().Position();
    switch (power) {
        case GameController::BOOM:
            game->PBoom(x, y);
            if (effects) effects->boom(at);
            break;
        case GameController::ROW_LIGHTING:
            if (effects) effects->FireArrow(at, false);
            game->PDestroyRow(x, y);
            break;
        case GameController::COLLUMN_LIGHTING:
            if (effects) effects->FireArrow(at, true);
            game->PDestroyCollumn(x, y);
            break;
        case GameController::TIME:
            game->PBonusTime();
            break;
        default:
            break;
    }
}

// Looks down the column for the lowest reachable empty row, moves the array entry there at once
// and lets the picture follow. From row 5, with row 4 empty, 3 a hole, 2 empty and 1 taken, land
// becomes 4 and then 2. A taken row does not end the search, so lower jewels in the column must
// have settled first.
void JewelObj::getNewPosition() {
    JewelSpawner* s = Wired(JewelSpawner::spawn, "JewelSpawner::spawn");
    GribManager* grid = Wired(GribManager::cell, "GribManager::cell");
    if (!s || !grid) return;
    const int x = BoardX(jewel.JewelPosition), y = BoardY(jewel.JewelPosition);
    int land = y;
    for (int r = y - 1; r >= 0; --r) {
        if (grid->Map[x][r] == 0) continue;                     // jewels fall through holes
        if (GribManager::EffectAt(x, r) == Cell::kLock) break;  // nor through a lock
        if (!s->JewelGribScript[x][r]) land = r;
    }
    // The old slot is cleared before the new one is written. When the jewel stays put both are the
    // same slot, and the reverse order would erase it.
    s->JewelGrib[x][y] = nullptr;
    s->JewelGribScript[x][y] = nullptr;
    jewel.JewelPosition = {static_cast<float>(x), static_cast<float>(land)};
    s->JewelGrib[x][land] = &Owner();
    s->JewelGribScript[x][land] = this;
    if (land != y) {
        StartRoutine(Ulti::IEDrop(&Owner(), jewel.JewelPosition, GameController::DROP_SPEED));
    }
    ResetRenderer();
}

void JewelObj::Bounce() {
    GameController* game = GameController::action;
    if (!game || game->GameState != LevelPhase::PLAYING ||
        (Supporter::sp && Supporter::sp->isNomove))
        return;
    PlayOnChild(*this, "bounce");
}

void JewelObj::ResetRenderer() {
    if (SceneObject* child = Owner().Child(0)) {
        child->SetLocalPosition({0, 0, 0});
        child->SetLocalRotation(0);
    }
}

// Only a shared column gives a vertical nudge; any other pair is treated as side by side, so the
// two jewels are expected to be direct neighbours.
void JewelObj::SetBackAnimation(SceneObject* Obj) {
    if (!Obj || (Supporter::sp && Supporter::sp->isNomove)) return;
    const JewelObj* other = Obj->GetComponent<JewelObj>();
    if (!other) return;
    const Vec2 me = jewel.JewelPosition, them = other->jewel.JewelPosition;
    const char* clip = me.x == them.x ? (them.y > me.y ? "MoveBack_Up" : "MoveBack_Down")
                                      : (them.x > me.x ? "MoveBack_Right" : "MoveBack_Left");
    PlayOnChild(*this, clip);
}

void JewelObj::JewelSuggesttion() {
    PlayOnChild(*this, "Suggesttion");
}

// Does nothing unless the hint itself is playing, so another clip such as a bounce is not cut off.
// The size is restored separately because ResetRenderer covers only place and turn.
void JewelObj::JewelStopSuggesttion() {
    SceneObject* child = Owner().Child(0);
    auto* anim = child ? child->GetComponent<Animation>() : nullptr;
    if (!anim || !anim->IsPlaying("Suggesttion")) return;
    anim->Stop();
    anim->SetEnabled(false);
    ShowHintGlow(*child, false);
    ResetRenderer();
    child->SetLocalScale({1, 1, 1});
}

// Brings up the picture of a freshly filled jewel, which is created at zero scale.
void JewelObj::JewelEnable() {
    PlayOnChild(*this, "Enable");
}
void JewelObj::JewelDisable() {
    PlayOnChild(*this, "Disable");
}

}  // namespace gt
