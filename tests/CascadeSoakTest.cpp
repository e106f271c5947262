// Long runs of random legal swaps on every kind of board: whatever the cascade, powers
// and obstacles do, the board arrays stay consistent and nothing crashes.
#include "BoardFixture.h"
#include "cascade/SpawnController.h"
#include "cascade/StarMove.h"
#include "cascade/Ulti.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/ui/RectTransform.h"

#include <map>
#include <set>

namespace gt::test {
namespace {

class CascadeSoakTest : public BoardTest {
protected:
    static Vec2 ScreenOf(Vec2 p) { return Camera::Main()->WorldToScreenPoint({p.x, p.y, 0}).xy(); }

    // A swap the rule accepts: the first of a few random tries that lines something up.
    static bool PickSwap(Vec2* from, Vec2* to) {
        static const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (int attempt = 0; attempt < 200; ++attempt) {
            const int x = Random::Range(0, 7), y = Random::Range(0, 9);
            const auto& d = dirs[Random::Range(0, 4)];
            JewelObj* a = JewelAt(x, y);
            JewelObj* b = OnBoard(x + d[0], y + d[1]) ? JewelAt(x + d[0], y + d[1]) : nullptr;
            if (!a || !b || a->isMove || b->isMove) continue;
            const Vec2 pa = a->jewel.JewelPosition, pb = b->jewel.JewelPosition;
            const int ta = a->jewel.JewelType, tb = b->jewel.JewelType;
            const bool multi = ta == Jewel::kMultiColor || tb == Jewel::kMultiColor;
            const size_t la =
                Ulti::ListPlus(a->GetCollumn(pb, ta, nullptr), a->GetRow(pb, ta, nullptr), a)
                    .size();
            const size_t lb =
                Ulti::ListPlus(b->GetCollumn(pa, tb, nullptr), b->GetRow(pa, tb, nullptr), b)
                    .size();
            if (la >= 3 || lb >= 3 || multi) {
                *from = pa;
                *to = pb;
                return true;
            }
        }
        return false;
    }

    // Fails on the first frame where a jewel in the arrays does not record its cell.
    static bool BoardConsistent(std::string* why) {
        for (int x = 0; x < 7; ++x) {
            for (int y = 0; y < 9; ++y) {
                JewelObj* j = JewelAt(x, y);
                if (!j) continue;
                const bool ok = j->jewel.JewelPosition == Vec2{float(x), float(y)} &&
                                !j->IsDestroying() &&
                                Spawner().JewelGrib[x][y].Get() == &j->Owner() &&
                                Grid().GribCellObj[x][y].Get() != nullptr;
                if (!ok) {
                    *why = "jewel at " + std::to_string(x) + "," + std::to_string(y);
                    return false;
                }
            }
        }
        return true;
    }
    static StarMove* StarOnItsWay() {
        return Spawner().StarEffect ? Spawner().StarEffect->GetComponent<StarMove>() : nullptr;
    }
};

TEST_F(CascadeSoakTest, TenThousandFramesOfRandomSwapsOnEveryKindOfBoard) {
    // Plain, layered, holes and a lock, locks and ice, everything at once, classic.
    for (int level : {1, 10, 17, 34, 301, 601, 0}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Random::Seed(4242 + static_cast<uint64_t>(level));
        Play(level);
        Game().HideFirstLevelPopup();  // level 1 and classic stage 1 open with the panel
        int swaps = 0;
        Vec2 from, to;
        std::string why;
        for (int frame = 0; frame < 10000; ++frame) {
            // The star's instruction is closed as a player would; a level that has ended
            // takes no more swaps.
            if (StarMove* star = StarOnItsWay(); star && star->Instruction->ActiveSelf())
                star->closeInstruction();
            if (frame % 45 == 0 && Game().GameState == Timer::PLAYING && PickSwap(&from, &to)) {
                // Press, drag a frame later, release a frame after that: a finger's swipe.
                const int64_t next = Time::FrameCount() + 1;
                input.AddScripted(next, {InputEvent::Kind::Down, ScreenOf(from)});
                input.AddScripted(next + 1, {InputEvent::Kind::Move, ScreenOf(to)});
                input.AddScripted(next + 2, {InputEvent::Kind::Up, ScreenOf(to)});
                ++swaps;
            }
            Step();
            ASSERT_TRUE(BoardConsistent(&why)) << why << " on frame " << frame;
        }
        // A board left without a move waits for the reshuffle, which comes with the hints.
        EXPECT_TRUE(swaps > 20 || Game().GameState == Timer::WIN) << swaps << " swaps";
        // Each swap that went through scored at least three jewels; a few come too late
        // (the level's time runs out before the 10,000 frames end).
        if (level > 0) {
            EXPECT_GT(PLayerInfo::Info->Score, 30 * swaps / 2);
        } else {
            EXPECT_GT(PLayerInfo::MapPlayer->Level, 1);  // classic stages cleared on the way
        }
    }
}

// A player who also keeps a jewel selected through cascades, taps its neighbour later,
// presses back and the pause and clock controls at random moments, and lets the clock
// run out. After every frame: the board arrays hold each jewel at its cell, nothing on
// its way out or falling is selected, a frame that began with the board blocked swapped
// nothing, and once the level has its result no jewel is created or starts being
// destroyed.
class RestlessSoakTest : public CascadeSoakTest {
protected:
    RandomStream finger{77};                // the player's own whims, apart from the game's draws
    std::map<const JewelObj*, Vec2> cells;  // where each jewel stood at the frame's start
    std::set<const JewelObj*> atResult;     // the board when the level got its result

    bool Chance(int oneIn) { return finger.Range(0, oneIn) == 0; }
    void TapWidget(const char* name) {
        SceneObject* widget = FindObject(name);
        if (!widget) return;
        const Rect r = widget->GetComponent<RectTransform>()->ScreenRect();
        const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        input.AddScripted(Time::FrameCount() + 1, {InputEvent::Kind::Down, centre});
        input.AddScripted(Time::FrameCount() + 2, {InputEvent::Kind::Up, centre});
    }
    void TapCell(int x, int y) {
        input.AddScripted(Time::FrameCount() + 1,
                          {InputEvent::Kind::Down, ScreenOf(Vec2{float(x), float(y)})});
        input.AddScripted(Time::FrameCount() + 2,
                          {InputEvent::Kind::Up, ScreenOf(Vec2{float(x), float(y)})});
    }
    void Whim() {
        if (Chance(40) && PickSwap(&from_, &to_)) {
            const int64_t next = Time::FrameCount() + 1;
            input.AddScripted(next, {InputEvent::Kind::Down, ScreenOf(from_)});
            input.AddScripted(next + 1, {InputEvent::Kind::Move, ScreenOf(to_)});
            input.AddScripted(next + 2, {InputEvent::Kind::Up, ScreenOf(to_)});
        } else if (Chance(60)) {
            TapCell(finger.Range(0, 7), finger.Range(0, 9));  // a selection, or its neighbour later
        } else if (Chance(300)) {
            input.PushBack();
        } else if (Chance(400)) {
            TapWidget("Pause");
        } else if (Chance(300)) {
            TapWidget("ExtraTime");
        } else if (Chance(250)) {
            TapWidget("Resume");
        }
    }
    void Remember() {
        cells.clear();
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 9; ++y)
                if (const JewelObj* j = JewelAt(x, y)) cells[j] = j->jewel.JewelPosition;
    }
    // A jewel that changed its cell other than by falling straight down was swapped.
    std::string SwappedWhileBlocked() const {
        for (int x = 0; x < 7; ++x) {
            for (int y = 0; y < 9; ++y) {
                const JewelObj* j = JewelAt(x, y);
                auto was = j ? cells.find(j) : cells.end();
                if (was == cells.end()) continue;
                if (was->second.x != float(x) || was->second.y < float(y)) {
                    return "jewel moved to " + std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        return "";
    }
    std::string ChangedAfterResult() {
        for (int x = 0; x < 7; ++x) {
            for (int y = 0; y < 9; ++y) {
                const JewelObj* j = JewelAt(x, y);
                if (j && !atResult.count(j))
                    return "a jewel created at " + std::to_string(x) + "," + std::to_string(y);
            }
        }
        for (const JewelObj* j : atResult) {
            bool there = false;
            for (int x = 0; x < 7 && !there; ++x)
                for (int y = 0; y < 9 && !there; ++y) there = JewelAt(x, y) == j;
            if (!there) return "a jewel destroyed after the result";
        }
        return "";
    }

private:
    Vec2 from_, to_;
};

TEST_F(RestlessSoakTest, RestlessPlayerKeepsTheBoardWhole) {
    // Plain, locks and holes, a boss level, layers and ice, classic; three rounds each.
    int paused = 0, offered = 0, selected = 0, results = 0;
    for (int level : {4, 17, 2, 301, 0}) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE("level " + std::to_string(level) + " round " + std::to_string(round));
            Random::Seed(9000 + static_cast<uint64_t>(10 * level + round));
            Play(level);
            // The clock runs out at a moment of its own, in the middle of a cascade.
            const int timeUpAfter = finger.Range(300, 2400);
            bool resulted = false;
            std::string why;
            for (int frame = 0; frame < 3000; ++frame) {
                paused += Game().GameState == Timer::PAUSE;
                offered += Timer::timer->watchAdUI->ActiveSelf();
                selected += Game().Pointer ? 1 : 0;
                if (frame > timeUpAfter && Game().drop->Enabled() &&
                    Game().GameState == Timer::PLAYING) {
                    Timer::timer->GameTime = 0;
                }
                if (!resulted) Whim();
                const bool blocked = !Game().GameState.BoardTakesInput();
                Remember();
                const Ref<GameController> before = &Game();
                Step();
                // A restart from the pause panel, or classic's next stage, ends the round.
                if (!before || before.Get() != &Game()) break;
                ASSERT_TRUE(BoardConsistent(&why)) << why << " on frame " << frame;
                if (const JewelObj* picked =
                        Game().Pointer ? Game().Pointer->GetComponent<JewelObj>() : nullptr) {
                    ASSERT_FALSE(picked->IsDestroying() || picked->isMove) << "frame " << frame;
                }
                ASSERT_EQ(Timer::timer->NoSelect->ActiveSelf(),
                          !Game().GameState.BoardTakesInput());
                if (blocked) {
                    ASSERT_EQ(SwappedWhileBlocked(), "") << "frame " << frame;
                }
                if (!Game().GameState.HasResult()) continue;
                if (resulted) {
                    ASSERT_EQ(ChangedAfterResult(), "") << "frame " << frame;
                    continue;
                }
                // The board as the result left it (the win takes the star in that frame).
                resulted = true;
                ++results;
                atResult.clear();
                for (int x = 0; x < 7; ++x)
                    for (int y = 0; y < 9; ++y)
                        if (JewelAt(x, y)) atResult.insert(JewelAt(x, y));
            }
        }
    }
    // The player did get into the moments between.
    EXPECT_GT(paused, 0);
    EXPECT_GT(offered, 0);
    EXPECT_GT(selected, 0);
    EXPECT_GE(results, 6);
}

}  // namespace
}  // namespace gt::test
