// The computer player across the map: fifty levels of every kind played for a while,
// with the board checked after every frame.
#include "BoardFixture.h"
#include "play/AutoPlayer.h"

namespace gt::test {
namespace {

TEST_F(BoardTest, AutoplayPlaysFiftyLevelsWithTheBoardIntact) {
    AutoPlayer* player = AutoPlayer::Attach();
    std::vector<int> levels;
    for (int n = 1; n <= 720; n += 15) levels.push_back(n);  // 48 levels across the map
    levels.push_back(2);                                     // a boss level
    levels.push_back(0);                                     // and classic
    ASSERT_GE(levels.size(), 50u);
    for (int level : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        const int before = player->movesMade;
        Play(level, 1);
        for (int frame = 0; frame < 1200; ++frame) {
            Step();
            for (int x = 0; x < 7; ++x) {
                for (int y = 0; y < 9; ++y) {
                    JewelObj* j = JewelAt(x, y);
                    if (!j) continue;
                    ASSERT_EQ(j->jewel.JewelPosition, (Vec2{float(x), float(y)}))
                        << "frame " << frame;
                    ASSERT_FALSE(j->IsDestroying());
                    ASSERT_NE(Grid().GribCellObj[x][y].Get(), nullptr);
                }
            }
        }
        EXPECT_GE(player->movesMade - before, 3);
    }
}

}  // namespace
}  // namespace gt::test
