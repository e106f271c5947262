#include "play/AutoPlayer.h"

#include "cascade/StarMove.h"

#include "board/GameController.h"
#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "cascade/SpawnController.h"
#include "cascade/Ulti.h"
#include "platform/core/Time.h"
#include "platform/input/Collider2D.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "play/EffectSpawner.h"
#include "play/Timer.h"

namespace gt {
namespace {
// A player looks at a settled board for a moment before moving: 0.5 to 1.2 s; a casual
// player looks longer, 1.0 to 2.5 s.
constexpr float kThinkMin = 0.5f;
constexpr float kThinkMax = 1.2f;
constexpr float kCasualThinkMin = 1.0f;
constexpr float kCasualThinkMax = 2.5f;

bool Active(const Ref<SceneObject>& obj) {
    return obj && obj->ActiveInHierarchy();
}

// What a swap of a with b lines up, as the swap rule sees it; a multicolour jewel counts
// as the best line there is.
int SwapValue(JewelObj* a, JewelObj* b) {
    const int ta = a->jewel.JewelType, tb = b->jewel.JewelType;
    if (ta == Jewel::kStar || tb == Jewel::kStar) {
        if (ta == Jewel::kMultiColor || tb == Jewel::kMultiColor) return 0;
    } else if (ta == Jewel::kMultiColor || tb == Jewel::kMultiColor) {
        return 7;
    }
    const Vec2 pa = a->jewel.JewelPosition, pb = b->jewel.JewelPosition;
    const size_t la =
        Ulti::ListPlus(a->GetCollumn(pb, ta, nullptr), a->GetRow(pb, ta, nullptr), a).size();
    const size_t lb =
        Ulti::ListPlus(b->GetCollumn(pa, tb, nullptr), b->GetRow(pa, tb, nullptr), b).size();
    const size_t best = std::max(la, lb);
    return best >= 3 ? static_cast<int>(best) : 0;
}
}  // namespace

RandomStream& AutoPlayer::Rng() {
    static RandomStream rng;
    return rng;
}

bool AutoPlayer::ParseSkill(const std::string& name, Skill* skill) {
    if (name == "careful")
        *skill = Skill::Careful;
    else if (name == "casual")
        *skill = Skill::Casual;
    else
        return false;
    return true;
}

AutoPlayer* AutoPlayer::Attach(Skill skill) {
    // Derived from the run's seed, yet not the same sequence as the game's own draws.
    Rng().Seed(Random::CurrentSeed() ^ 0x9e3779b97f4a7c15ULL);
    SceneObject* obj = CreateObject("AutoPlayer");
    DontDestroyOnLoad(obj);
    auto* bot = obj->AddComponent<AutoPlayer>();
    bot->skill_ = skill;
    return bot;
}

bool AutoPlayer::BoardSettled() {
    GameController* game = GameController::action;
    JewelSpawner* s = JewelSpawner::spawn;
    if (!game || !s || !game->GameState.BoardTakesInput() || !GribManager::cell) return false;
    if (game->drop && game->drop->Enabled()) return false;
    int inArrays = 0;
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            const JewelObj* j = s->JewelGribScript[x][y].Get();
            if (!j) continue;
            if (j->isMove) return false;
            const auto* touch = j->GetComponent<Collider2D>();
            if (touch && !touch->Enabled()) return false;  // a new power jewel, not yet touchable
            ++inArrays;
        }
    }
    // Jewels still on their way out are children of the layer but no longer in the arrays.
    return !s->JewelParent || s->JewelParent->ChildCount() == inArrays;
}

namespace {
struct LineSwap {
    int value = 0;  // the longest line it makes (7 for a multicolour jewel)
    Vec2 from, to;
    bool starDown = false;  // it clears a jewel under the star, or moves the star down
};

// The cells a swap of a with b clears by lining up jewels, as the swap rule sees it:
// each jewel's line at the other's cell, that cell included.
void AddClearedCells(JewelObj* mover, Vec2 at, std::vector<Vec2>* cells) {
    const int type = mover->jewel.JewelType;
    const JewelList line = Ulti::ListPlus(mover->GetCollumn(at, type, nullptr),
                                          mover->GetRow(at, type, nullptr), mover);
    if (line.size() < 3) return;
    for (const JewelObj* j : line) cells->push_back(j == mover ? at : j->jewel.JewelPosition);
}

bool BringsStarDown(JewelObj* a, JewelObj* b, const JewelObj* star) {
    if (!star) return false;
    const Vec2 s = star->jewel.JewelPosition;
    const Vec2 pa = a->jewel.JewelPosition, pb = b->jewel.JewelPosition;
    if (a == star) return pb.y < pa.y;  // the swap only stands if it lines something up
    if (b == star) return pa.y < pb.y;
    std::vector<Vec2> cleared;
    AddClearedCells(a, pb, &cleared);
    AddClearedCells(b, pa, &cleared);
    for (const Vec2& c : cleared) {
        if (c.x == s.x && c.y < s.y) return true;
    }
    return false;
}

// Every swap of two free jewels that lines something up, with what it lines up.
std::vector<LineSwap> LineSwaps() {
    std::vector<LineSwap> swaps;
    JewelSpawner* s = JewelSpawner::spawn;
    if (!s) return swaps;
    const JewelObj* star = nullptr;
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            const JewelObj* j = s->JewelGribScript[x][y].Get();
            if (j && j->jewel.JewelType == Jewel::kStar) star = j;
        }
    }
    static const int kAround[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            JewelObj* a = s->JewelGribScript[x][y].Get();
            if (!a || GribManager::EffectAt(x, y) != 0) continue;
            for (const auto& d : kAround) {
                const int nx = x + d[0], ny = y + d[1];
                if (!GribManager::CellAt(nx, ny) || GribManager::EffectAt(nx, ny) != 0) continue;
                JewelObj* b = s->JewelGribScript[nx][ny].Get();
                const int value = b ? SwapValue(a, b) : 0;
                if (value > 0) {
                    swaps.push_back({value, a->jewel.JewelPosition, b->jewel.JewelPosition,
                                     BringsStarDown(a, b, star)});
                }
            }
        }
    }
    return swaps;
}
}  // namespace

bool AutoPlayer::PickMove(Vec2* from, Vec2* to) {
    int best = 0;
    for (const LineSwap& swap : LineSwaps()) {
        if (swap.value <= best) continue;  // the first in board order on a tie
        best = swap.value;
        *from = swap.from;
        *to = swap.to;
    }
    return best > 0;
}

bool AutoPlayer::PickAnyMove(Vec2* from, Vec2* to) {
    std::vector<LineSwap> swaps = LineSwaps();
    if (swaps.empty()) return false;
    // The star is the level's goal, and the game says so when it appears: even a player
    // who does not search the board for long lines goes for the moves that bring it down.
    std::vector<LineSwap> down;
    for (const LineSwap& swap : swaps) {
        if (swap.starDown) down.push_back(swap);
    }
    if (!down.empty()) swaps.swap(down);
    const LineSwap& pick =
        swaps[static_cast<size_t>(Rng().Range(0, static_cast<int>(swaps.size())))];
    *from = pick.from;
    *to = pick.to;
    return true;
}

void AutoPlayer::Swipe(Vec2 from, Vec2 to) {
    const Camera* cam = Camera::Main();
    Input* input = Input::Current();
    if (!cam || !input) return;
    const Vec2 a = cam->WorldToScreenPoint({from.x, from.y, 0}).xy();
    const Vec2 b = cam->WorldToScreenPoint({to.x, to.y, 0}).xy();
    const int64_t now = Time::FrameCount();
    // Press, slide over two frames, lift: how a thumb swipes a jewel.
    input->AddScripted(now + 1, {InputEvent::Kind::Down, a});
    input->AddScripted(now + 2, {InputEvent::Kind::Move, Vec2::Lerp(a, b, 0.5f)});
    input->AddScripted(now + 3, {InputEvent::Kind::Move, b});
    input->AddScripted(now + 4, {InputEvent::Kind::Up, b});
    ++movesMade;
}

void AutoPlayer::Tap(const SceneObject& widget) {
    Input* input = Input::Current();
    const auto* rect = widget.GetComponent<RectTransform>();
    if (!input || !rect) return;
    const Rect r = rect->ScreenRect();
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    const int64_t now = Time::FrameCount();
    input->AddScripted(now + 1, {InputEvent::Kind::Down, centre});
    input->AddScripted(now + 2, {InputEvent::Kind::Up, centre});
}

void AutoPlayer::Update() {
    GameController* game = GameController::action;
    if (!game) return;
    // A tap or swipe is still being played out: let it land before looking again.
    if (Time::FrameCount() <= busyUntil_) return;
    // Information panels are closed with their own button, as a player would.
    const JewelSpawner* spawner = JewelSpawner::spawn;
    const StarMove* star =
        spawner && spawner->StarEffect ? spawner->StarEffect->GetComponent<StarMove>() : nullptr;
    for (const Ref<SceneObject>& panel :
         {game->FirstLevelPopup,
          EffectSpawner::effect ? EffectSpawner::effect->BossLevelPopup : Ref<SceneObject>(),
          star ? star->Instruction : Ref<SceneObject>()}) {
        if (!Active(panel)) continue;
        if (auto* ok = panel->GetComponentInChildren<Button>(); ok && ok->IsActiveAndEnabled()) {
            Tap(ok->Owner());
            busyUntil_ = Time::FrameCount() + 3;
        }
        return;
    }
    if (!BoardSettled()) {
        readyAt_ = -1;
        return;
    }
    if (readyAt_ < 0) {
        const bool casual = skill_ == Skill::Casual;
        readyAt_ = Time::FrameCount() +
                   Time::StepsFor(casual ? Rng().Range(kCasualThinkMin, kCasualThinkMax)
                                         : Rng().Range(kThinkMin, kThinkMax));
        return;
    }
    if (Time::FrameCount() < readyAt_) return;
    readyAt_ = -1;
    Vec2 from, to;
    if (skill_ == Skill::Casual ? PickAnyMove(&from, &to) : PickMove(&from, &to)) {
        Swipe(from, to);
        busyUntil_ = Time::FrameCount() + 5;
    }
}

}  // namespace gt
