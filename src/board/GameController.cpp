#include "board/GameController.h"

#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "cascade/Supporter.h"
#include "cascade/Ulti.h"
#include "platform/input/Collider2D.h"
#include "platform/render/Camera.h"
#include "meta/PLayerInfo.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/res/Settings.h"
#include "platform/scene/SceneObject.h"
#include "play/EffectSpawner.h"
#include "play/Timer.h"

namespace gt {
namespace {
constexpr const char* kStorePath = "/store/apps/details?id=";

std::string StoreWebAddress() { return Settings::Get("store_web_url", "https://play.google.com"); }

void SetActive(const Ref<SceneObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}
}  // namespace

void GameController::Awake() {
    action = this;
    isWin = false;
    Sharelink = StoreWebAddress() + kStorePath;
}

void GameController::OnDestroy() {
    if (action == this) action = nullptr;
}

void GameController::Start() { StartRoutine(StartSequence()); }

std::string GameController::BoardName() {
    if (PLayerInfo::MODE == 1 && PLayerInfo::MapPlayer) return PLayerInfo::MapPlayer->Name;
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
    co_await WaitSeconds(1.5f);

    EffectSpawner* effects = EffectSpawner::effect;
    Timer* timer = Timer::timer;
    const int level = PLayerInfo::MapPlayer ? PLayerInfo::MapPlayer->Level : 0;
    if (level == 1 || level == 2) {
        if (effects) effects->isInfoShowing = true;
        if (level == 1) SetActive(FirstLevelPopup, true);
        if (timer) SetActive(timer->NoSelect, true);
    } else {
        if (timer) SetActive(timer->NoSelect, false);
        HideFirstLevelPopup();
    }

    GameState = 0;

    const std::string product = Application::ProductName();
    subject = product;
    shareText = "Play with me with new free game " + product;
    Sharelink = StoreWebAddress() + kStorePath + Application::Identifier();
    gameLink = "Download the game on play store at  " + Sharelink;
}

void GameController::ShowLoadError() {
    Log::Errorf("Level '%s' could not be loaded", BoardName().c_str());
    SetActive(LoadErrorPanel, true);
    if (Timer::timer) SetActive(Timer::timer->NoSelect, true);
}

void GameController::Update() {
    JewelSelecter();
    backpress();
}

namespace {
bool IsJewel(const SceneObject* obj) { return obj && obj->Name().find("Jewel") != std::string::npos; }
JewelObj* JewelOf(SceneObject* obj) { return obj ? obj->GetComponent<JewelObj>() : nullptr; }
}  // namespace

void GameController::JewelSelecter() {
    if (Input::PointerDown()) {
        ishold = true;
        if (!Pointer) Pointer = JewelTouchChecker(Input::PointerPosition());
        if (Supporter::sp) Supporter::sp->StopSuggestionAnim();
        // FIXME: the multicolour and row-destroyer boosters take the press here once the
        // boosters are built.
        if (Pointer && !IsJewel(Pointer.Get())) Pointer = nullptr;
    } else if (Input::PointerHeld() && ishold && Pointer) {
        EnableSelector(Pointer->Position());
        Selected = JewelTouchChecker(Input::PointerPosition());
        SceneObject* selected = Selected.Get();
        if (selected && selected != Pointer.Get() && IsJewel(selected)) {
            if (DistanceChecker(Pointer.Get(), selected)) {
                RuleChecker(Pointer.Get(), selected);
                Pointer = nullptr;
                Selected = nullptr;
                if (Selector) Selector->SetActive(false);
            } else {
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
    Selector->SetPosition({position.x, position.y, Selector->Position().z});
    Selector->SetActive(true);
}

bool GameController::DistanceChecker(SceneObject* obj1, SceneObject* obj2) {
    const JewelObj* a = JewelOf(obj1);
    const JewelObj* b = JewelOf(obj2);
    return a && b && Vec2::Distance(a->jewel.JewelPosition, b->jewel.JewelPosition) <= 1.0f;
}

void GameController::RuleChecker(SceneObject* obj1, SceneObject* obj2) {
    JewelObj* j1 = JewelOf(obj1);
    JewelObj* j2 = JewelOf(obj2);
    if (!j1 || !j2) return;
    const Vec2 p1 = j1->jewel.JewelPosition, p2 = j2->jewel.JewelPosition;
    const int t1 = j1->jewel.JewelType, t2 = j2->jewel.JewelType;
    JewelList list1 = Ulti::ListPlus(j1->GetCollumn(p2, t1, nullptr), j1->GetRow(p2, t1, nullptr), j1);
    JewelList list2 = Ulti::ListPlus(j2->GetCollumn(p1, t2, nullptr), j2->GetRow(p1, t2, nullptr), j2);
    const bool star = t1 == Jewel::kStar || t2 == Jewel::kStar;
    const bool multi = t1 == Jewel::kMultiColor || t2 == Jewel::kMultiColor;
    const bool refused = (star && multi) || (list1.size() < 3 && list2.size() < 3 && !multi);
    if (refused) {
        j1->SetBackAnimation(obj2);
        j2->SetBackAnimation(obj1);
        return;
    }
    const Vec3 at1 = obj1->LocalPosition(), at2 = obj2->LocalPosition();
    Ulti::MoveTo(obj1, at2.xy(), 0.2f);
    Ulti::MoveTo(obj2, at1.xy(), 0.2f);
    SwapJewelPosition(obj1, obj2);
    JewelProcess(list1, list2, obj1, obj2);
}

void GameController::SwapJewelPosition(SceneObject* jewel1, SceneObject* jewel2) {
    JewelObj* a = JewelOf(jewel1);
    JewelObj* b = JewelOf(jewel2);
    JewelSpawner* s = JewelSpawner::spawn;
    if (!a || !b || !s) return;
    std::swap(a->jewel.JewelPosition, b->jewel.JewelPosition);
    for (JewelObj* j : {a, b}) {
        const int x = BoardX(j->jewel.JewelPosition), y = BoardY(j->jewel.JewelPosition);
        s->JewelGrib[x][y] = &j->Owner();
        s->JewelGribScript[x][y] = j;
    }
    if (a->jewel.JewelType == Jewel::kStar || b->jewel.JewelType == Jewel::kStar) WinChecker();
}

void GameController::backpress() {
    if (!Input::BackPressed() || !Timer::timer) return;
    if (GameState == 0) {
        Timer::timer->Pause();
    } else if (GameState == 1) {
        Timer::timer->Resume();
    }
}

void GameController::SetLevelParams(int bNumber, int bossPower, int timer) {
    if (EffectSpawner::effect) EffectSpawner::effect->bossNumber = bNumber;
    bossHealth = bossPower;
    healthOnText = bossPower;
    if (Timer::timer) Timer::timer->GameTime = timer;
}

void GameController::HideFirstLevelPopup() {
    SetActive(FirstLevelPopup, false);
    if (Timer::timer) SetActive(Timer::timer->NoSelect, false);
    if (EffectSpawner::effect) EffectSpawner::effect->isInfoShowing = false;
}

// FIXME: match resolution comes with the swap-and-cascade work.
void GameController::JewelProcess(const JewelList&, SceneObject*) {}
void GameController::JewelProcess(const JewelList&, const JewelList&, SceneObject*, SceneObject*) {}
// FIXME: the star goal comes with the star-jewel work.
void GameController::WinChecker() {}

}  // namespace gt
