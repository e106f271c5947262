// Hints when the player hesitates, and the reshuffle of a board left without moves.
#include "BoardFixture.h"
#include "cascade/SpawnController.h"
#include "platform/anim/Animation.h"
#include "platform/render/Camera.h"

namespace gt::test {
namespace {

class HintTest : public BoardTest {
protected:
    static bool Hinting(const Ref<JewelObj>& j) {
        return j && j->Owner().Child(0)->GetComponent<Animation>()->IsPlaying("Suggesttion");
    }
    // The glow behind a hinted jewel, which must not outlive the hint.
    static bool Glowing(const Ref<JewelObj>& j) {
        const SceneObject* glow = j ? j->Owner().Child(0)->FindChild(JewelObj::kHintGlow) : nullptr;
        return glow && glow->ActiveSelf();
    }
    static bool AnyHint() {
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 9; ++y)
                if (Hinting(JewelAt(x, y))) return true;
        return false;
    }
};

TEST_F(HintTest, FirstHintAfterThreeSecondsThenTwoAndAHalfAfterTheLastDestroyedJewel) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    Play(4, 177);
    EXPECT_FALSE(AnyHint());
    Step(5);  // 3.0 s of play since the scene started
    EXPECT_TRUE(AnyHint());
    EXPECT_TRUE(Hinting(Supporter::sp->AvaiableObj[0]));
    EXPECT_TRUE(Hinting(Supporter::sp->AvaiableObj[1]));
    const Ref<JewelObj> hinted = Supporter::sp->AvaiableObj[0];
    EXPECT_TRUE(Glowing(hinted));
    // The pulse is decoration, posed at the ambient rate; the landing squash is play.
    const auto* anim = hinted->Owner().Child(0)->GetComponent<Animation>();
    EXPECT_EQ(anim->GetClip("Suggesttion")->SampleRate(), AnimationClip::Builder::kAmbientRate);
    EXPECT_EQ(anim->GetClip("bounce")->SampleRate(), 0);

    // A press stops the hint, puts its jewels back at rest and takes their glow away; a
    // destroyed jewel puts the next one off.
    Step(20);  // mid-pulse
    input.PushDown(ScreenOf(0, 0));
    Step();
    EXPECT_FALSE(AnyHint());
    EXPECT_FALSE(Glowing(hinted));
    EXPECT_EQ(hinted->Owner().Child(0)->LocalScale().x, 1);
    input.PushUp(ScreenOf(0, 0));
    Game().drop->SetEnabled(false);
    JewelAt(6, 8)->Destroy();
    Step(15);  // its destruction ends 0.2 s and three frames later: the 2.5 s start there
    Game().drop->SetEnabled(false);
    Step(147);
    EXPECT_FALSE(AnyHint());
    Step(4);
    EXPECT_TRUE(AnyHint());
}

TEST_F(HintTest, NoHintWhilePausedOrWithoutMoves) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    Play(4, 100);
    Game().GameState.Pause();
    Step(300);
    EXPECT_FALSE(AnyHint());
    Game().GameState.Resume();
    Paint(kCalm);
    Supporter::sp->HasMove();  // finds none: the timer stands still
    Step(300);
    EXPECT_FALSE(AnyHint());
}

TEST_F(HintTest, BoardWithoutMovesIsReshuffledAroundTheStar) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    Play(4, 100);
    Paint(kCalm);
    JewelObj* star = JewelAt(3, 4);
    star->jewel.JewelType = Jewel::kStar;
    Game().JewelStar = star;
    Game().drop->Spawn();  // a refill pass with nothing left to fill ends in the check
    Step(29);
    EXPECT_FALSE(Timer::timer->Nomove->ActiveSelf());
    Step(1);  // 0.5 s after the refill
    EXPECT_TRUE(Timer::timer->Nomove->ActiveSelf());
    EXPECT_TRUE(Timer::timer->NoSelect->ActiveSelf());
    EXPECT_TRUE(JewelAt(0, 0)->Owner().Child(0)->GetComponent<Animation>()->IsPlaying("Disable"));
    Step(42);  // 0.7 s later the new board stands, with a move
    EXPECT_TRUE(Supporter::sp->HasMove());
    EXPECT_EQ(JewelAt(3, 4), star);
    Step(44);
    EXPECT_TRUE(Timer::timer->Nomove->ActiveSelf());
    Step(1);  // and 0.75 s after that the sign and the cover go
    EXPECT_FALSE(Timer::timer->Nomove->ActiveSelf());
    EXPECT_FALSE(Timer::timer->NoSelect->ActiveSelf());
}

TEST_F(HintTest, ReshuffledJewelsFlyToTheirNewCellsWhileTheBoardRefusesTouches) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    Play(4, 100);
    Paint(kCalm);
    Game().drop->Spawn();
    Step(30 + 42);  // the check, then the announcement: the new board is in the arrays
    auto away = [] {
        int n = 0;
        for (int x = 0; x < 7; ++x) {
            for (int y = 0; y < 9; ++y) {
                const Vec3 at = JewelAt(x, y)->Owner().LocalPosition();
                n += at.x != float(x) || at.y != float(y);
            }
        }
        return n;
    };
    EXPECT_GT(away(), 40);  // most jewels set off from another cell

    // Mid-flight a drag from where a jewel is drawn selects and swaps nothing.
    Step(10);
    EXPECT_GT(away(), 40);
    BoardArray<JewelObj*> board{};
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 9; ++y) board[x][y] = JewelAt(x, y);
    const Vec3 drawn = JewelAt(3, 4)->Owner().Position();
    input.PushDown(Camera::Main()->WorldToScreenPoint(drawn).xy());
    Step();
    input.PushMove(ScreenOf(4, 4));
    Step();
    input.PushUp(ScreenOf(4, 4));
    Step();
    EXPECT_EQ(Game().Pointer.Get(), nullptr);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 9; ++y) EXPECT_EQ(JewelAt(x, y), board[x][y]) << x << "," << y;

    // By the end of the flight every jewel stands on its cell at full size and colour.
    Step(static_cast<int>(JewelSpawner::SHUFFLE_TIME * 60) - 13);
    EXPECT_EQ(away(), 0);
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 9; ++y) {
            const JewelObj* j = JewelAt(x, y);
            EXPECT_EQ(j->Owner().Child(0)->LocalScale().x, 1) << x << "," << y;
            EXPECT_EQ(j->render->color, Color::White()) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace gt::test
