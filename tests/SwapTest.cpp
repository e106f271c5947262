// Touch selection and the swap rule, driven with the pointer like a finger.
#include "BoardFixture.h"
#include "cascade/SpawnController.h"
#include "platform/anim/Animation.h"
#include "platform/input/Collider2D.h"
#include "platform/render/Camera.h"

namespace gt::test {
namespace {

class SwapTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        WriteLevel("4", LevelTextOf(kFullBoard));
        Play(4);
        Paint(kCalm);
    }
    void Press(int x, int y) {
        input.PushDown(ScreenOf(x, y));
        Step();
    }
    void DragTo(int x, int y) {
        input.PushMove(ScreenOf(x, y));
        Step();
    }
    void Release(int x, int y) {
        input.PushUp(ScreenOf(x, y));
        Step();
    }
    static bool Nudging(JewelObj* j) {
        auto* anim = j->Owner().Child(0)->GetComponent<Animation>();
        return anim->IsPlaying("MoveBack_Up") || anim->IsPlaying("MoveBack_Down") ||
               anim->IsPlaying("MoveBack_Left") || anim->IsPlaying("MoveBack_Right");
    }
    // Every jewel in the arrays records the cell it sits in.
    static void ExpectArraysConsistent() {
        for (int x = 0; x < 7; ++x) {
            for (int y = 0; y < 9; ++y) {
                JewelObj* j = JewelAt(x, y);
                if (!j) continue;
                EXPECT_EQ(j->jewel.JewelPosition, (Vec2{float(x), float(y)}));
                EXPECT_EQ(Spawner().JewelGrib[x][y].Get(), &j->Owner());
            }
        }
    }
};

TEST_F(SwapTest, RefusedSwapNudgesBothJewelsAndChangesNothing) {
    JewelObj* a = JewelAt(2, 4);
    JewelObj* b = JewelAt(3, 4);
    Press(2, 4);
    DragTo(3, 4);
    EXPECT_TRUE(Nudging(a));
    EXPECT_TRUE(Nudging(b));
    EXPECT_TRUE(a->Owner().Child(0)->GetComponent<Animation>()->IsPlaying("MoveBack_Right"));
    EXPECT_TRUE(b->Owner().Child(0)->GetComponent<Animation>()->IsPlaying("MoveBack_Left"));
    EXPECT_EQ(JewelAt(2, 4), a);
    EXPECT_EQ(JewelAt(3, 4), b);
    EXPECT_EQ(Game().Pointer.Get(), nullptr);
    EXPECT_FALSE(Game().Selector->ActiveSelf());
    Step(20);
    EXPECT_EQ(a->Owner().Child(0)->LocalPosition(), (Vec3{0, 0, 0}));  // back in place
}

TEST_F(SwapTest, SwapIsAcceptedWhenOnlyThePartnerFormsALine) {
    Paint({"ABCDEFA", "CDEFABC", "EFABCDE", "ABCDEFA", "CFFAFBC", "EFABCDE", "ABCDEFA", "CDEFABC",
           "EFABCDE"});
    // Row y = 4 is C F F A F B C: F at (4, 4) moving left onto (3, 4) makes F F F.
    JewelObj* mover = JewelAt(3, 4);  // A, forms nothing at (4, 4)
    JewelObj* partner = JewelAt(4, 4);
    Press(3, 4);
    DragTo(4, 4);
    Game().drop->SetEnabled(false);  // watch the swap, not the cascade after it
    EXPECT_EQ(JewelAt(4, 4), mover);
    EXPECT_EQ(partner->jewel.JewelPosition, (Vec2{3, 4}));
    EXPECT_TRUE(partner->IsDestroying());  // its line F F F is resolved at once
    EXPECT_EQ(JewelAt(3, 4), nullptr);
    EXPECT_FALSE(Nudging(mover));
    ExpectArraysConsistent();
    Step(11);
    EXPECT_NE(mover->Owner().LocalPosition(), (Vec3{4, 4, 0}));  // still gliding
    Step(2);
    EXPECT_EQ(mover->Owner().LocalPosition(), (Vec3{4, 4, 0}));  // 0.2 s, exactly there
    EXPECT_EQ(partner->Owner().LocalPosition(), (Vec3{3, 4, 0}));
    EXPECT_FALSE(mover->Owner().GetComponent<Animation>()->Enabled());
}

TEST_F(SwapTest, MultiColourSwapsWithAnyNeighbourButNeverWithTheStar) {
    JewelAt(3, 4)->jewel.JewelType = Jewel::kMultiColor;
    JewelObj* multi = JewelAt(3, 4);
    JewelObj* partner = JewelAt(3, 5);
    Press(3, 4);
    DragTo(3, 5);
    EXPECT_EQ(multi->jewel.JewelPosition, (Vec2{3, 5}));  // accepted though no line forms
    EXPECT_TRUE(multi->IsDestroying());
    EXPECT_TRUE(partner->IsDestroying());
    Release(3, 5);

    Play(4);  // a fresh board for the star
    Paint(kCalm);
    JewelAt(1, 1)->jewel.JewelType = Jewel::kStar;
    JewelAt(1, 2)->jewel.JewelType = Jewel::kMultiColor;
    JewelObj* star = JewelAt(1, 1);
    Press(1, 2);
    DragTo(1, 1);
    EXPECT_EQ(JewelAt(1, 1), star);
    EXPECT_TRUE(Nudging(star));
}

TEST_F(SwapTest, DiagonalDragMovesTheSelectionAndAsksForNoSwap) {
    JewelObj* first = JewelAt(2, 2);
    JewelObj* diagonal = JewelAt(3, 3);
    Press(2, 2);
    EXPECT_EQ(Game().Pointer.Get(), &first->Owner());
    DragTo(3, 3);
    EXPECT_EQ(Game().Pointer.Get(), &diagonal->Owner());
    EXPECT_FALSE(Nudging(first));
    EXPECT_TRUE(Game().Selector->ActiveSelf());
    // The drag goes on from the new selection.
    DragTo(3, 4);
    EXPECT_TRUE(Nudging(diagonal));
}

TEST_F(SwapTest, TapThenPressTheNeighbourSwapsOnThePress) {
    JewelObj* a = JewelAt(2, 4);
    Press(2, 4);
    EXPECT_TRUE(Game().Selector->ActiveSelf());  // the marker shows in the press frame
    Step();
    Release(2, 4);
    EXPECT_EQ(Game().Pointer.Get(), &a->Owner());  // the selection stays after release
    EXPECT_TRUE(Game().Selector->ActiveSelf());
    Press(3, 4);
    EXPECT_TRUE(Nudging(a));
    Release(3, 4);
    Step(20);

    // Taps whose press and release reach one frame (a slow phone) select and swap
    // like slower ones.
    for (const Vec2 second : {Vec2{2, 3}, Vec2{2, 1}}) {
        JewelObj* first = JewelAt(2, 2);
        input.PushDown(ScreenOf(2, 2));
        input.PushUp(ScreenOf(2, 2));
        Step(2);
        EXPECT_EQ(Game().Pointer.Get(), &first->Owner());
        EXPECT_TRUE(Game().Selector->ActiveSelf());
        input.PushDown(ScreenOf(int(second.x), int(second.y)));
        input.PushUp(ScreenOf(int(second.x), int(second.y)));
        Step(2);
        EXPECT_TRUE(Nudging(first)) << "second tap at " << second.y;
        EXPECT_EQ(Game().Pointer.Get(), nullptr);
        Step(20);
    }
}

TEST_F(SwapTest, FallingDyingAndNewPowerJewelsCannotBePicked) {
    // A new power jewel is out of reach for its first 0.2 s.
    Game().StartRoutine(Game().SpawnJewelPower(0, GameController::BOOM, {5, 5}));
    Step(24);  // created at 0.4 s
    ASSERT_EQ(JewelAt(5, 5)->jewel.JewelPower, GameController::BOOM);
    Press(5, 5);
    EXPECT_EQ(Game().Pointer.Get(), nullptr);
    Release(5, 5);
    Step(12);
    Press(5, 5);
    EXPECT_EQ(Game().Pointer.Get(), &JewelAt(5, 5)->Owner());
    Release(5, 5);
    Game().Pointer = nullptr;

    // Being destroyed: out of the arrays, still on screen for a moment.
    JewelObj* dying = JewelAt(1, 1);
    dying->Destroy();
    Press(1, 1);
    EXPECT_EQ(Game().Pointer.Get(), nullptr);
    Release(1, 1);

    // Falling: the jewel above a gap comes down in the next pass.
    JewelAt(2, 3)->Destroy();
    Game().dropjewel();
    JewelObj* falling = JewelAt(2, 4);
    for (int frame = 0; frame < 90 && !falling->isMove; ++frame) Step();
    ASSERT_TRUE(falling->isMove);
    input.PushDown(Camera::Main()->WorldToScreenPoint(falling->Owner().Position()).xy());
    Step();
    EXPECT_EQ(Game().Pointer.Get(), nullptr);
}

}  // namespace
}  // namespace gt::test
