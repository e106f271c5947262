// The board rules have one copy: the level checker's board model fills and finds moves
// exactly as a played level does, draw for draw.
#include "BoardFixture.h"
#include "board/BoardModel.h"
#include "platform/core/Random.h"

namespace gt::test {
namespace {

TEST_F(BoardTest, TheBoardModelFillsAndFindsMovesAsAPlayedLevel) {
    const auto draw = [](int n) { return Random::Range(0, n); };
    // Plain, locks and holes, layers, locks and ice, everything, classic.
    for (int level : {4, 17, 34, 301, 601, 0}) {
        Play(level);
        const int colours = JewelSpawner::ColourCount();
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            Spawner().RemakeGrib();
            Random::Seed(seed);
            Spawner().JewelMapCreate(Grid().Map);

            BoardModel model(Grid().Map);
            Random::Seed(seed);
            do {
                model.Clear();
                model.Fill(colours, draw);
            } while (!BoardRules::FindMove(model));

            for (int x = 0; x < 7; ++x) {
                for (int y = 0; y < 9; ++y) {
                    const JewelObj* j = JewelAt(x, y);
                    ASSERT_EQ(model.jewels[x][y], j ? j->jewel.JewelType : BoardView::kNoJewel)
                        << x << "," << y;
                }
            }
            ASSERT_TRUE(Supporter::sp->HasMove());
            const BoardMove move = *BoardRules::FindMove(model);
            EXPECT_EQ(Supporter::sp->AvaiableMove[0], (Vec2{float(move.fromX), float(move.fromY)}));
            EXPECT_EQ(Supporter::sp->AvaiableMove[1], (Vec2{float(move.toX), float(move.toY)}));
        }
    }
}

}  // namespace
}  // namespace gt::test
