// Long runs of random legal swaps on every kind of board: whatever the cascade, powers
// and obstacles do, the board arrays stay consistent and nothing crashes.
#include "BoardFixture.h"
#include "cascade/StarMove.h"
#include "cascade/Ulti.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"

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
            const size_t la = Ulti::ListPlus(a->GetCollumn(pb, ta, nullptr), a->GetRow(pb, ta, nullptr), a).size();
            const size_t lb = Ulti::ListPlus(b->GetCollumn(pa, tb, nullptr), b->GetRow(pa, tb, nullptr), b).size();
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
                const bool ok = j->jewel.JewelPosition == Vec2{float(x), float(y)} && !j->IsDestroying() &&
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
            if (StarMove* star = StarOnItsWay(); star && star->Instruction->ActiveSelf()) star->closeInstruction();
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

}  // namespace
}  // namespace gt::test
