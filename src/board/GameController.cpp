/*
 * Runs a level on the board: it starts the level, turns touches into swaps or booster uses,
 * resolves the lines they make and decides when the star or the boss brings a win. A swap goes
 * from JewelSelecter through RuleChecker and JewelProcess to ListProcess, which destroys or merges
 * the jewels and then starts the drop. GameState gates this path, with covers that block touches
 * and BoardMayChange that stops late effects. Work that waits is done in routines, which look up
 * the shared objects again after the wait. Both board arrays of JewelSpawner must agree with the
 * jewels' own positions.
 */
#include "board/GameController.h"

#include <algorithm>

#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "cascade/BoosterInstruction.h"
#include "cascade/SpawnController.h"
#include "cascade/StarMove.h"
#include "cascade/Supporter.h"
#include "cascade/Ulti.h"
#include "meta/MusicController.h"
#include "meta/PLayerInfo.h"
#include "meta/SoundController.h"
#include "monetization/AdController.h"
#include "monetization/NativeShare.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Application.h"
#include "platform/input/Collider2D.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ui/Slider.h"
#include "platform/render/ui/UIText.h"
#include "platform/res/Settings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/Prefs.h"
#include "play/EffectSpawner.h"
#include "play/Timer.h"

namespace gt {
namespace {
constexpr const char* kStorePath = "/store/apps/details?id=";

std::string StoreWebAddress() {
    return Settings::Get("store_web_url", "https://play.google.com");
}

}  // namespace

void GameController::Awake() {
    action = this;
    // The run-long music and sound players go back to where they stand in a scene.
    if (MusicController::Music) MusicController::Music->resetPosition();
    if (SoundController::Sound) SoundController::Sound->resetPosition();
    isWin = false;
    Sharelink = StoreWebAddress() + kStorePath;
}

void GameController::OnDestroy() {
    // Another controller may already have put itself in action; its pointer must survive this
    // one's end.
    if (action == this) action = nullptr;
}

void GameController::Start() {
    StartRoutine(StartSequence());
}

std::string GameController::BoardName() {
    if (PLayerInfo::IsArcade() && PLayerInfo::MapPlayer) return PLayerInfo::MapPlayer->Name;
    return "classic";
}

Routine GameController::StartSequence() {
    GribManager* grid = GribManager::cell;
    if (grid) grid->StartRoutine(grid->GribMapCreate(BoardName()));
    // The reader runs before the build's first wait, so a bad file is known already.
    if (!grid || grid->LoadFailed()) {
        ShowLoadError();
        co_return;
    }
    // The reader has decided whether this is a boss level: the top of the screen follows.
    if (EffectSpawner::effect) EffectSpawner::effect->CharacterSetup();
    // The shared objects below are fetched after this wait, not before, since a pointer kept
    // across it could outlive its object.
    co_await WaitSeconds(1.5f);

    EffectSpawner* effects = EffectSpawner::effect;
    Timer* timer = Timer::timer;
    if (effects) effects->StartRoutine(effects->ComboTick());
    // Without a MapPlayer the level counts as 0 and takes the branch without an introduction.
    const int level = PLayerInfo::MapPlayer ? PLayerInfo::MapPlayer->Level : 0;
    if (level == 1 || level == 2) {
        GameState.Cover(BoardCover::InfoPanel);
        if (level == 1) SetActive(FirstLevelPopup, true);
        if (level == 2 && effects) effects->ShowBossLevelInfo();
        if (timer) timer->CanvasUp();
    } else {
        GameState.Uncover(BoardCover::Starting);
        // Called with no popup showing, for the rest of its work: it resets the canvas and hands
        // out waiting boosters. On level 1 this comes when the popup is closed.
        HideFirstLevelPopup();
    }
    if (timer) timer->TimeTick(true);

    // A pause that came during the start stands: the level starts paused, and
    // resuming starts it.
    GameState.StartPlay();

    SetShareTexts();

    // An offer left open when the last level ended must not hold this level's clock.
    if (AdController* ads = AdController::controller) {
        ads->ShowAdmobBanner();
        ads->isRewardAd = false;
    }
}

void GameController::SetShareTexts() {
    const std::string product = Application::ProductName();
    subject = product;
    shareText = "Play with me with new free game " + product;
    Sharelink = StoreWebAddress() + kStorePath + Application::Identifier();
    gameLink = "Download the game on play store at  " + Sharelink;
    shareTextsSet_ = true;
}

void GameController::onShareTouched() {
    // Pressed while the level is still starting, the defaults would send a link without
    // the game's identifier: the texts the start would give them are set first.
    if (!shareTextsSet_) SetShareTexts();
    NativeShare::ShareInvitation(shareText, gameLink, subject);
}

void GameController::ShowLoadError() {
    Log::Errorf("Level '%s' could not be loaded", BoardName().c_str());
    SetActive(LoadErrorPanel, true);
    // StartSequence ends right after this, so StartPlay is not reached, and the back key has no
    // branch that lifts this cover.
    GameState.Cover(BoardCover::LoadError);
}

void GameController::Update() {
    // Touches go first, so they are judged by the covers as they stood before a back press in the
    // same frame opens or closes something.
    JewelSelecter();
    backpress();
}

namespace {
bool IsJewel(const SceneObject* obj) {
    return obj && obj->Name().find("Jewel") != std::string::npos;
}
JewelObj* JewelOf(SceneObject* obj) {
    return obj ? obj->GetComponent<JewelObj>() : nullptr;
}
}  // namespace

void GameController::LetGoOf(const JewelObj* jewel) {
    // The selection is dropped only if it is this very jewel; a selection on another one stays.
    if (!jewel || Pointer.Get() != &jewel->Owner()) return;
    Pointer = nullptr;
    SetActive(Selector, false);
}

void GameController::JewelSelecter() {
    // Whatever covers the board, the player's touches do not reach it; a release still
    // ends the press.
    if (!GameState.BoardTakesInput()) {
        if (Input::PointerUp()) ishold = false;
        return;
    }
    if (Input::PointerDown()) {
        ishold = true;
        // A jewel chosen by an earlier press is kept, which lets two taps swap as well as a drag.
        // Tap A and release: Pointer stays A. Tap its neighbour B: Pointer is still A, Selected
        // becomes B, and the pair goes to RuleChecker in that same frame.
        if (!Pointer) Pointer = JewelTouchChecker(Input::PointerPosition());
        if (Supporter::sp) Supporter::sp->StopSuggestionAnim();
        // False from a booster press means the target was refused: the rest of this frame's
        // selection is skipped and the booster stays in use for another try.
        if (currentBooster == BoosterType::Raw && !RawBoosterPress()) return;
        if (currentBooster == BoosterType::MultiColor && !MultiColorBoosterPress()) return;
        // The touch test returns whatever collider it hits. Anything but a jewel is dropped here,
        // or it would be kept as the first choice of the next press.
        if (Pointer && !IsJewel(Pointer.Get())) Pointer = nullptr;
    }
    // The press frame itself selects and swaps too: on a slow phone a quick tap is a
    // press in one frame and a release in the next, and would otherwise never be held.
    if (Input::PointerHeld() && ishold && Pointer) {
        EnableSelector(Pointer->Position());
        Selected = JewelTouchChecker(Input::PointerPosition());
        SceneObject* selected = Selected.Get();
        if (selected && selected != Pointer.Get() && IsJewel(selected)) {
            if (DistanceChecker(Pointer.Get(), selected)) {
                RuleChecker(Pointer.Get(), selected);
                // With Pointer empty, the rest of this drag does nothing: one press makes at most
                // one swap attempt, whether it was accepted or not.
                Pointer = nullptr;
                Selected = nullptr;
                if (Selector) Selector->SetActive(false);
            } else {
                // Too far for a swap, so the jewel under the finger becomes the new starting
                // point, and the drag can go on from there.
                Pointer = selected;
                Selected = nullptr;
                EnableSelector(Pointer->Position());
            }
        }
    } else if (Input::PointerUp()) {
        ishold = false;
    }
}

SceneObject* GameController::JewelTouchChecker(Vec2 screenPoint) const {
    const Camera* cam = Camera::Main();
    if (!cam) return nullptr;
    const Vec3 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    Collider2D* hit = Physics2D::OverlapPoint(world.xy());
    return hit ? &hit->Owner() : nullptr;
}

void GameController::EnableSelector(Vec3 position) {
    if (!Selector) return;
    // Only x and y follow the jewel; the selector keeps its own depth.
    Selector->SetPosition({position.x, position.y, Selector->Position().z});
    Selector->SetActive(true);
}

bool GameController::DistanceChecker(SceneObject* obj1, SceneObject* obj2) {
    const JewelObj* a = JewelOf(obj1);
    const JewelObj* b = JewelOf(obj2);
    // Measured in board cells, not on the screen: a side neighbour is at 1, a diagonal one at
    // about 1.41 and is turned down. It also holds while a jewel's picture is away from its cell.
    return a && b && Vec2::Distance(a->jewel.JewelPosition, b->jewel.JewelPosition) <= 1.0f;
}

void GameController::RuleChecker(SceneObject* obj1, SceneObject* obj2) {
    JewelObj* j1 = JewelOf(obj1);
    JewelObj* j2 = JewelOf(obj2);
    if (!j1 || !j2) return;
    // A jewel on its way out or on the move is not where the board holds it: no swap.
    for (const JewelObj* j : {j1, j2}) {
        if (j->IsDestroying() || j->InMotion()) return;
    }
    const Vec2 p1 = j1->jewel.JewelPosition, p2 = j2->jewel.JewelPosition;
    const int t1 = j1->jewel.JewelType, t2 = j2->jewel.JewelType;
    // Both lists are gathered before anything moves: list1 is what the first jewel would line up
    // at the second one's place, list2 the reverse. A list includes its own jewel, hence the limit
    // of 3 below.
    JewelList list1 =
        Ulti::ListPlus(j1->GetCollumn(p2, t1, nullptr), j1->GetRow(p2, t1, nullptr), j1);
    JewelList list2 =
        Ulti::ListPlus(j2->GetCollumn(p1, t2, nullptr), j2->GetRow(p1, t2, nullptr), j2);
    const bool star = t1 == Jewel::kStar || t2 == Jewel::kStar;
    const bool multi = t1 == Jewel::kMultiColor || t2 == Jewel::kMultiColor;
    // A multicolour jewel needs no line, but with the star it is refused whatever the lists hold.
    // Otherwise one list of three is enough for the swap.
    const bool refused = (star && multi) || (list1.size() < 3 && list2.size() < 3 && !multi);
    if (refused) {
        j1->SetBackAnimation(obj2);
        j2->SetBackAnimation(obj1);
        return;
    }
    // Both places are read before either move starts, so the second jewel is sent to where the
    // first one was, not to where it is going.
    const Vec3 at1 = obj1->LocalPosition(), at2 = obj2->LocalPosition();
    Ulti::MoveTo(obj1, at2.xy(), 0.2f);
    Ulti::MoveTo(obj2, at1.xy(), 0.2f);
    // The board changes hands at once, while the pictures still travel for 0.2 s. It has to come
    // before JewelProcess, because ListProcess takes the place for a new jewel from the moved
    // jewel's JewelPosition.
    SwapJewelPosition(obj1, obj2);
    JewelProcess(list1, list2, obj1, obj2);
}

void GameController::SwapJewelPosition(SceneObject* jewel1, SceneObject* jewel2) {
    JewelObj* a = JewelOf(jewel1);
    JewelObj* b = JewelOf(jewel2);
    JewelSpawner* s = JewelSpawner::spawn;
    if (!a || !b || !s) return;
    // The positions are exchanged first and the arrays then written from them. With A at (2, 3)
    // and B at (3, 3), A is entered at [3][3] and B at [2][3], in both arrays, so no stale entry
    // is left behind.
    std::swap(a->jewel.JewelPosition, b->jewel.JewelPosition);
    for (JewelObj* j : {a, b}) {
        const int x = BoardX(j->jewel.JewelPosition), y = BoardY(j->jewel.JewelPosition);
        s->JewelGrib[x][y] = &j->Owner();
        s->JewelGribScript[x][y] = j;
    }
    // A swap can carry the star down to its goal, so the win is tested here, before the lines of
    // the swap are resolved.
    if (a->jewel.JewelType == Jewel::kStar || b->jewel.JewelType == Jewel::kStar) WinChecker();
}

void GameController::backpress() {
    // The timer check also covers BackClosesPanel, which uses Timer::timer without testing it.
    if (!Input::BackPressed() || !Timer::timer) return;
    // One press does one thing: closing a panel must not also pause or resume the level. In phases
    // other than PLAYING and PAUSE the key does nothing more.
    if (BackClosesPanel()) return;
    if (GameState == LevelPhase::PLAYING) {
        Timer::timer->Pause();
    } else if (GameState == LevelPhase::PAUSE) {
        Timer::timer->Resume();
    }
}

bool GameController::BackClosesPanel() {
    // The topmost panel first: the star's instruction can come over the offer.
    if (GameState.IsCovered(BoardCover::StarInstruction)) {
        StarMove* star = JewelSpawner::spawn && JewelSpawner::spawn->StarEffect
                             ? JewelSpawner::spawn->StarEffect->GetComponent<StarMove>()
                             : nullptr;
        if (star) star->closeInstruction();
        // The press counts as used even when no StarMove was found; otherwise it would go on to a
        // panel beneath or to the pause.
        return true;
    }
    if (GameState.IsCovered(BoardCover::WatchVideo)) {
        Timer::timer->HideWatchVid();
        return true;
    }
    if (GameState.IsCovered(BoardCover::InfoPanel)) {
        if (FirstLevelPopup && FirstLevelPopup->ActiveSelf()) {
            HideFirstLevelPopup();
        } else if (EffectSpawner::effect) {
            EffectSpawner::effect->HideBossLevelInfo();
        }
        return true;
    }
    return false;
}

namespace {
void ShowArrow(const Ref<SceneObject>& button) {
    if (SceneObject* arrow = BoosterInstruction::ArrowOf(button)) arrow->SetActive(true);
}
}  // namespace

void GameController::ShowMultiBoosterArrow() {
    ShowArrow(MultiColorBoosterButton);
}
void GameController::ShowRawBoosterArrow() {
    ShowArrow(RawDestroyBoosterButton);
}

BoosterInstruction* GameController::Instruction() const {
    return boosterInstruction ? boosterInstruction->GetComponent<BoosterInstruction>() : nullptr;
}

void GameController::CheckBoosterReward() {
    // A stored 0 is a reward waiting to be given. If both boosters wait, the multicolour one is
    // put in use first; EnableRawBooster then returns early, and isRawAvailable stays true for a
    // later call.
    if (Prefs::GetInt("MultiBooster") == 0) {
        isMultiColorAvailable = true;
        EnableMultiColor();
    }
    if (Prefs::GetInt("RawBooster") == 0) {
        isRawAvailable = true;
        EnableRawBooster();
    }
    if (Prefs::GetInt("ExtraTime") == 0) {
        // More time takes a booster out of use; a booster the player earned for this
        // level stays in use, with its panel, after the time is added.
        const BoosterType granted = currentBooster;
        if (Timer::timer) Timer::timer->AddTime(5);
        currentBooster = granted;
        // Marked as used up here, so the next call does not add the time again.
        Prefs::SetInt("ExtraTime", 1);
    }
}

void GameController::EnableMultiColor() {
    EnableBooster(isMultiColorAvailable, BoosterType::MultiColor, 1);
}

void GameController::EnableRawBooster() {
    EnableBooster(isRawAvailable, BoosterType::Raw, 2);
}

void GameController::EnableBooster(bool& available, BoosterType type, int rewardNumber) {
    // One booster at a time. This test comes before the availability test, so a second booster is
    // neither spent nor offered for a video while one is in use.
    if (currentBooster != BoosterType::None) return;
    if (!available) {
        if (Timer::timer) Timer::timer->ShowWatchVideoPopup(rewardNumber);
        return;
    }
    // The flag belongs to the caller and is spent on being put in use, not when a jewel is hit.
    available = false;
    currentBooster = type;
    if (BoosterInstruction* panel = Instruction()) panel->ShowInstrucion();
}

void GameController::EnableExtraTimeBooster() {
    if (currentBooster == BoosterType::None && Timer::timer) Timer::timer->ShowWatchVideoPopup(0);
}

bool GameController::RefusedTarget(const JewelObj& jewel, BoosterType booster) {
    const int type = jewel.jewel.JewelType;
    if (type == Jewel::kMultiColor || type == Jewel::kStar) return true;
    // The row booster alone also turns down a jewel that already carries ROW_LIGHTING; the
    // multicolour booster accepts it.
    return booster == BoosterType::Raw && jewel.jewel.JewelPower == ROW_LIGHTING;
}

// Destroys the touched jewel's row. True lets JewelSelecter carry on, either because no jewel was
// hit, with the booster still in use, or because the booster was spent.
bool GameController::RawBoosterPress() {
    if (!Pointer) {
        Log::Info("Point is null");
        return true;
    }
    EnableSelector(Pointer->Position());
    // The target is what lies under the finger now. Pointer may still be a jewel from an earlier
    // press, so it cannot stand in for it.
    Selected = JewelTouchChecker(Input::PointerPosition());
    JewelObj* jewel = IsJewel(Selected.Get()) ? JewelOf(Selected.Get()) : nullptr;
    if (!jewel) return true;
    if (BoosterInstruction* panel = Instruction()) panel->HideInstruction();
    if (RefusedTarget(*jewel, BoosterType::Raw)) {
        Log::Info("Already has multicolor candy - ");
        return false;
    }
    const Vec2 at = jewel->jewel.JewelPosition;
    PDestroyRow(BoardX(at), BoardY(at));
    // PDestroyRow leaves out the cell it is given, so the touched jewel is destroyed separately.
    jewel->Destroy();
    currentBooster = BoosterType::None;
    // Emptied so that the held branch, which runs in this same frame, does not treat the booster's
    // target as the start of a swap.
    Pointer = nullptr;
    Selected = nullptr;
    return true;
}

bool GameController::MultiColorBoosterPress() {
    Log::Info("Inside booster ");
    // Ends the hold before the target is known, so this press cannot turn into a drag and a swap,
    // even when it hits nothing or the target is refused.
    ishold = false;
    if (Pointer) {
        EnableSelector(Pointer->Position());
        Selected = JewelTouchChecker(Input::PointerPosition());
        JewelObj* jewel = IsJewel(Selected.Get()) ? JewelOf(Selected.Get()) : nullptr;
        if (jewel) {
            if (BoosterInstruction* panel = Instruction()) panel->HideInstruction();
            if (RefusedTarget(*jewel, BoosterType::MultiColor)) {
                Log::Info("Already has multicolor candy - ");
                return false;
            }
            Log::Info("jewel 1 name " +
                      (jewel->render ? jewel->render->Owner().Name() : std::string()));
            // The jewel is not changed in place: it leaves through ReGroup, and a multicolour one
            // is spawned on its cell 0.4 s later.
            MultiColorBoosterReGroup(jewel, Jewel::kMultiColor, MAGIC, jewel->jewel.JewelPosition);
            Pointer = nullptr;
            Selected = nullptr;
            currentBooster = BoosterType::None;
        }
    }
    Log::Info("Point is null");
    return true;
}

void GameController::MultiColorBoosterReGroup(JewelObj* item, int type, int power, Vec2 pos) {
    if (!item) return;
    if (SoundController::Sound) SoundController::Sound->JewelCrash();
    if (EffectSpawner::effect) EffectSpawner::effect->glass();
    item->ReGroup(pos);
    StartRoutine(SpawnJewelPower(type, power, pos));
}

void GameController::SetLevelParams(int bNumber, int bossPower, int timer) {
    if (EffectSpawner::effect) EffectSpawner::effect->bossNumber = bNumber;
    // bossHealth stays at the full amount as the mark to reach, while healthOnText counts down
    // from it. The slider's maximum must be the same number, because ReduceHealth compares the two
    // for the win.
    bossHealth = bossPower;
    healthOnText = bossPower;
    if (healthSlider) healthSlider->maxValue = static_cast<float>(bossPower);
    if (healthBarText) healthBarText->text = std::to_string(healthOnText);
    if (Timer::timer) Timer::timer->GameTime = timer;
}

void GameController::HideFirstLevelPopup() {
    SetActive(FirstLevelPopup, false);
    GameState.Uncover(BoardCover::InfoPanel);
    if (Timer::timer) Timer::timer->ResetCanvas();
    CheckBoosterReward();
}

void GameController::WinChecker() {
    // A level already lost stays lost, with its star where it stands.
    if (isBossLevel || !JewelStar || (Timer::timer && Timer::timer->HasResult())) return;
    const int sx = static_cast<int>(JewelStar->jewel.JewelPosition.x);
    const int sy = static_cast<int>(JewelStar->jewel.JewelPosition.y);
    int lowest = 0;
    for (int y = 0; y < kBoardRows; ++y) {
        // The goal is the lowest cell that exists in the star's column, not row 0: with holes at
        // rows 0 and 1, the star wins at row 2.
        if (GribManager::CellAt(sx, y)) {
            lowest = y;
            break;
        }
    }
    if (sy != lowest) return;
    if (Timer::timer) Timer::timer->Win();
    gt::Destroy(&JewelStar->Owner());
}

void GameController::ShowStar() {
    std::vector<Vec2> top;
    // The loop ends after the first row from the top that has a cell, and the star gets a random
    // cell of that row. If row 8 is all holes and row 7 has cells at columns 2 and 4, it starts at
    // (2, 7) or (4, 7).
    for (int y = kBoardRows - 1; y >= 0 && top.empty(); --y) {
        for (int x = 0; x < kBoardColumns; ++x) {
            if (GribManager::CellAt(x, y))
                top.push_back({static_cast<float>(x), static_cast<float>(y)});
        }
    }
    if (!top.empty() && JewelSpawner::spawn) {
        JewelSpawner::spawn->SpawnStar(
            top[static_cast<size_t>(Random::Range(0, static_cast<int>(top.size())))]);
    }
    if (SoundController::Sound) SoundController::Sound->StarIn();
}

void GameController::AddBonusPower() {
    // Cells are drawn at random and may repeat, so a crowded board can use up the 62 tries without
    // a bonus. The limit keeps the search from running on when no jewel qualifies.
    for (int attempt = 0; attempt < 62; ++attempt) {
        const int x = Random::Range(0, kBoardColumns);
        const int y = Random::Range(0, kBoardRows);
        JewelObj* j = JewelSpawner::JewelAt(x, y);
        if (!j || j->jewel.JewelType == Jewel::kMultiColor || j->jewel.JewelPower != 0 ||
            GribManager::EffectAt(x, y) != 0) {
            continue;
        }
        // An even choice: 0 gives the row power, 1 the column power.
        j->jewel.JewelPower = Random::Range(0, 2) == 0 ? ROW_LIGHTING : COLLUMN_LIGHTING;
        if (EffectSpawner::effect)
            EffectSpawner::effect->ThunderRow(&j->Owner(), j->jewel.JewelPower);
        return;
    }
}

// --- match resolution --------------------------------------------------------------------

void GameController::JewelProcess(const JewelList& list1, const JewelList& list2, SceneObject* obj1,
                                  SceneObject* obj2) {
    Ref<JewelObj> j1 = JewelOf(obj1);
    Ref<JewelObj> j2 = JewelOf(obj2);
    // Tested once, before either half, so both sides of an accepted swap are resolved together.
    if (!j1 || !j2 || !BoardMayChange()) return;
    if (list1.size() >= 3) {
        // The mover is passed as the last object because ListProcess places a new jewel at that
        // one. After the swap its position is the cell it was moved to.
        ListProcess(list1, obj2, obj1, j1->jewel.JewelType);
    } else if (j1->jewel.JewelType == Jewel::kMultiColor) {
        j2->Destroy();
        // The partner's type chooses what the blast clears. The two halves are independent: an
        // ordinary jewel can complete its own line while the multicolour one it was swapped with
        // still sets off its blast.
        PDestroyType(j2->jewel.JewelType, obj2->Position());
        j1->Destroy();
    }
    if (list2.size() >= 3) {
        ListProcess(list2, obj1, obj2, j2->jewel.JewelType);
    } else if (j2->jewel.JewelType == Jewel::kMultiColor) {
        j1->Destroy();
        PDestroyType(j1->jewel.JewelType, obj1->Position());
        j2->Destroy();
    }
}

void GameController::JewelProcess(const JewelList& list1, SceneObject* obj1) {
    JewelObj* j1 = JewelOf(obj1);
    if (!BoardMayChange()) return;  // a jewel landing after the result lines up nothing
    // There is no second jewel here, so ListProcess falls back on the landed one for the place.
    if (list1.size() >= 3 && j1) ListProcess(list1, obj1, nullptr, j1->jewel.JewelType);
}

void GameController::ListProcess(const JewelList& list, SceneObject* obj, SceneObject* obj1,
                                 int type) {
    JewelObj* placing = JewelOf(obj1 ? obj1 : obj);
    if (!placing) return;
    JewelScript = placing;
    const Vec2 pos = placing->jewel.JewelPosition;
    EffectSpawner* effects = EffectSpawner::effect;
    const size_t n = list.size();
    if (n < 3) return;
    // The length decides the reward: 3 are destroyed, 4 merge into a BOOM jewel of the same type,
    // and 5 or more into a multicolour one. The extra strikes grow with it: none, one, two.
    if (n == 3) {
        DestroyJewel(list);
    } else if (n == 4) {
        ReGroup(list, type, BOOM, pos);
        DestroyRandom();
    } else {
        Log::Info("multi Color Booster created ");
        ReGroup(list, Jewel::kMultiColor, MAGIC, pos);
        DestroyRandom();
        DestroyRandom();
    }
    // Counted once for the line, however long it is; a swap that completes two lines comes through
    // here twice.
    if (effects) effects->ComBoInc();
    dropjewel();
}

void GameController::DestroyJewel(const JewelList& list) {
    if (SoundController::Sound) SoundController::Sound->JewelCrash();
    if (EffectSpawner::effect) EffectSpawner::effect->glass();
    // A destruction can set off others (freed jewels line up at once): hold the list by Ref.
    std::vector<Ref<JewelObj>> jewels(list.begin(), list.end());
    for (auto& j : jewels) {
        if (j) j->Destroy();
    }
}

void GameController::ReGroup(const JewelList& list, int type, int power, Vec2 pos) {
    if (SoundController::Sound) SoundController::Sound->JewelCrash();
    if (EffectSpawner::effect) EffectSpawner::effect->glass();
    std::vector<Ref<JewelObj>> jewels(list.begin(), list.end());
    for (auto& j : jewels) {
        if (j) j->ReGroup(pos);
    }
    // The new jewel is ordered by type, power and place as plain values, so it does not depend on
    // the merged jewels still existing.
    StartRoutine(SpawnJewelPower(type, power, pos));
}

Routine GameController::SpawnJewelPower(int type, int power, Vec2 pos) {
    co_await WaitSeconds(0.4f);
    JewelSpawner* s = JewelSpawner::spawn;
    // The level may have ended during the wait; then the merged jewels are gone and no new one
    // appears.
    if (!s || !BoardMayChange()) co_return;
    // Held by Ref because the new jewel can be destroyed during the next wait. Its collider is
    // switched on only after that, if it is still there.
    Ref<SceneObject> made = s->SpawnJewelPower(type, power, {pos.x, pos.y, 0});
    co_await WaitSeconds(0.2f);
    if (made) {
        if (auto* touch = made->GetComponent<Collider2D>()) touch->SetEnabled(true);
    }
}

void GameController::dropjewel() {
    if (!drop) return;
    // Puts the full delay back whenever it is called, so the several calls that one match can make
    // set the same state and do no harm.
    drop->DELAY = DROP_DELAY;
    drop->SetEnabled(true);
}

// --- powers ----------------------------------------------------------------------------

namespace {
bool IsStar(const JewelObj* j) {
    return j && j->jewel.JewelType == Jewel::kStar;
}
}  // namespace

void GameController::PBoom(int x, int y) {
    dropjewel();
    for (int i = x - 1; i <= x + 1; ++i) {
        for (int j = y - 1; j <= y + 1; ++j) {
            if (i == x && j == y) continue;
            // At an edge this asks for places off the board, such as column -1 for x = 0, and
            // relies on JewelAt giving none there. The jewel is looked up just before its turn,
            // since an earlier Destroy can have changed the board.
            JewelObj* jewel = JewelSpawner::JewelAt(i, j);
            if (jewel && !IsStar(jewel)) jewel->Destroy();
        }
    }
}

namespace {
// A row or column power: obstacles on the line break and free their jewels; every other
// jewel on it but the star is destroyed.
void DestroyLine(int fromX, int fromY, int dx, int dy, int skipX, int skipY) {
    // The line is read in full before anything breaks, because a freed or destroyed jewel can set
    // off changes further along it. The Refs then drop whatever has gone in the meantime. Holes do
    // not stop the walk, and the cell of the power itself is left out.
    std::vector<Ref<CellObj>> cells;
    std::vector<Ref<JewelObj>> jewels;
    for (int x = fromX, y = fromY; OnBoard(x, y); x += dx, y += dy) {
        if (x == skipX && y == skipY) continue;
        CellObj* c = GribManager::CellAt(x, y);
        const bool obstacle = c && c->cell.CellEffect > 0;
        if (obstacle) cells.push_back(c);
        JewelObj* j = JewelSpawner::JewelAt(x, y);
        if (j && !IsStar(j) && !obstacle) jewels.push_back(j);
    }
    // Obstacles go first. A jewel that stood under one is not in the second list, so this strike
    // frees it without destroying it.
    for (auto& c : cells) {
        if (c) c->RemoveEffect();
    }
    for (auto& j : jewels) {
        if (j) j->Destroy();
    }
}
}  // namespace

void GameController::PDestroyRow(int x, int y) {
    dropjewel();
    if (SoundController::Sound) SoundController::Sound->Fire();
    DestroyLine(0, y, 1, 0, x, y);
}

void GameController::PDestroyCollumn(int x, int y) {
    dropjewel();
    if (SoundController::Sound) SoundController::Sound->Fire();
    DestroyLine(x, 0, 0, 1, x, y);
}

void GameController::PDestroyType(int type, Vec3 pos) {
    StartRoutine(DestroyType(type, pos));
}

Routine GameController::DestroyType(int type, Vec3 pos) {
    // A routine of its own, so the caller goes on without waiting for the blast to end.
    if (!BoardMayChange()) co_return;
    // The blast's own cover only: whatever else came meanwhile (a pause, a result) keeps
    // the board blocked when it goes.
    GameState.Cover(BoardCover::ColourBlast);
    dropjewel();
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            JewelObj* j = JewelSpawner::JewelAt(x, y);
            // The star needs no exception here: RuleChecker refuses to swap it with a multicolour
            // jewel, so a swap does not pass its type.
            if (!j || j->jewel.JewelType != type) continue;
            if (EffectSpawner::effect) EffectSpawner::effect->MGE(pos, j->Owner().Position());
            j->Destroy();
        }
    }
    // The cover stays for 0.2 s after the jewels are struck, keeping touches off the board for
    // that time.
    co_await WaitSeconds(0.2f);
    GameState.Uncover(BoardCover::ColourBlast);
}

void GameController::PBonusTime() {
    StartRoutine(TimeInc());
}

Routine GameController::TimeInc() {
    constexpr int kMaxTime = 270;
    // One second a frame, so the clock is seen running up. From 200 it reaches 222; from 260 it
    // stops at 270 after ten steps.
    for (int i = 0; i < 22; ++i) {
        Timer* timer = Timer::timer;
        // Seconds added after the result would only inflate the win's time bonus.
        if (!timer || !BoardMayChange()) co_return;
        if (++timer->GameTime >= kMaxTime) {
            timer->GameTime = kMaxTime;
            co_return;
        }
        co_await NextFrame();
    }
}

// --- obstacles and the thunder strike ---------------------------------------------------------

void GameController::CellRemoveEffect(int x, int y) {
    // The four side neighbours, without the diagonals or the cell itself. Places off the board are
    // left to CellAt, which has to give none for them.
    const int around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& p : around) {
        if (CellObj* c = GribManager::CellAt(p[0], p[1])) c->RemoveEffect();
    }
}

std::vector<CellObj*> GameController::getListCellEffect() {
    std::vector<CellObj*> list;
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            CellObj* c = GribManager::CellAt(x, y);
            if (c && c->cell.CellEffect > 0) list.push_back(c);
        }
    }
    return list;
}

std::vector<CellObj*> GameController::getListNotEmpty() {
    std::vector<CellObj*> list;
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            CellObj* c = GribManager::CellAt(x, y);
            // A cell without a jewel is left out because destroynotempty strikes by destroying the
            // jewel on the cell.
            if (c && c->cell.CellType > 1 && JewelSpawner::JewelAt(x, y)) list.push_back(c);
        }
    }
    return list;
}

void GameController::destroynotempty() {
    std::vector<CellObj*> list = getListNotEmpty();
    if (list.empty()) return;
    CellObj* c = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    const Vec2 p = c->cell.CellPosition;
    if (JewelObj* j = JewelSpawner::JewelAt(BoardX(p), BoardY(p))) {
        j->Destroy();
        if (EffectSpawner::effect) EffectSpawner::effect->Thunder(c->Owner().Position());
    }
}

void GameController::DestroyRandom() {
    if (!BoardMayChange()) return;
    // The drop is started before the mode is looked at, so outside arcade play this is all the
    // call does.
    dropjewel();
    if (!PLayerInfo::IsArcade()) return;
    EffectSpawner* effects = EffectSpawner::effect;
    // The target follows the level's progress: with the star out, a jewel beneath it; before that,
    // a random obstacle; and once no obstacle is left, a jewel on a cell that still has layers to
    // clear.
    if (isStar) {
        if (isBossLevel) {
            Log::Info("Boss level");
            return;
        }
        if (!JewelStar) return;  // nothing stands under a star that is gone
        const Vec2 p = posUnderStar();
        JewelObj* j = JewelSpawner::JewelAt(BoardX(p), BoardY(p));
        // posUnderStar answers with the star's own place when nothing lies beneath it, and this
        // test keeps the star from being struck then.
        if (j && j != JewelStar.Get()) {
            j->Destroy();
            if (CellObj* c = GribManager::CellAt(BoardX(p), BoardY(p)); c && effects)
                effects->Thunder(c->Owner().Position());
        }
        return;
    }
    std::vector<CellObj*> list = getListCellEffect();
    if (list.empty()) {
        destroynotempty();
        return;
    }
    CellObj* c = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    // Breaking the obstacle wakes its jewel and may set off more, so the cell is tested again
    // before its position is used for the thunder.
    Ref<CellObj> keep = c;
    c->RemoveEffect();
    if (keep && effects) effects->Thunder(keep->Owner().Position());
}

Vec2 GameController::posUnderStar() {
    JewelObj* star = JewelStar.Get();
    if (!star) return {};
    const Vec2 s = star->jewel.JewelPosition;
    std::vector<Vec2> below;
    // Rows strictly below the star: for a star at (3, 4) with jewels at rows 0, 1 and 3, one of
    // those three is picked at random. Empty places are passed over, so a strike is not wasted.
    for (int r = 0; r < BoardY(s); ++r) {
        if (JewelSpawner::JewelAt(BoardX(s), r)) below.push_back({s.x, static_cast<float>(r)});
    }
    if (below.empty()) return s;
    return below[static_cast<size_t>(Random::Range(0, static_cast<int>(below.size())))];
}

// --- boss damage -------------------------------------------------------------------------

void GameController::ReduceHealth(int health) {
    // The bar counts the damage dealt, up to its maximum; the text counts what is left.
    Slider* bar = healthSlider.Get();
    if (bar) bar->SetValue(bar->Value() + static_cast<float>(health));
    healthOnText = std::max(healthOnText - health, 0);
    if (healthBarText) healthBarText->text = std::to_string(healthOnText);
    // Hits still in flight after the win only move the bar and the text; after a loss the
    // boss stands undefeated, as the level stays lost.
    if (!bar || isWin || bar->Value() != static_cast<float>(bossHealth)) return;
    if (Timer::timer && Timer::timer->HasResult()) return;
    if (EffectSpawner::effect) EffectSpawner::effect->BossDieAnimation();
    if (Timer::timer) Timer::timer->Win();
}

}  // namespace gt
