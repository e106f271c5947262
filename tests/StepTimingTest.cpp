// The game's own countdowns end on exact frames, as routine waits do: a countdown of
// t seconds lasts round(t × 60) frames of play, in the order of steps the game gives it.
#include "BoardFixture.h"
#include "cascade/SpawnController.h"
#include "platform/anim/Animation.h"

namespace gt::test {
namespace {

class StepTimingTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        WriteLevel("4", LevelTextOf(kFullBoard));
    }
    static Supporter& Finder() { return *Supporter::sp; }
    static bool Hinting() {
        const JewelObj* j = Finder().AvaiableObj[0].Get();
        return j && j->Owner().Child(0)->GetComponent<Animation>()->IsPlaying("Suggesttion");
    }
    static EffectSpawner& Fx() { return *EffectSpawner::effect; }
};

TEST_F(StepTimingTest, TheHintComesInTheFrameAfterItsTimeRunsOut) {
    Play(4, 180);  // 3.0 s of play since the scene started
    EXPECT_EQ(Finder().SP_DELAY.Steps(), 0);
    EXPECT_FALSE(Hinting());
    Step();  // frame 181
    EXPECT_TRUE(Hinting());
    EXPECT_EQ(Finder().SP_DELAY.Steps(), 150);

    Finder().RefreshTime();  // a destroyed jewel puts the next hint 2.5 s off
    Step(150);
    EXPECT_EQ(Finder().SP_DELAY.Steps(), 0);
    Step();  // frame 151: the next search, and 2.5 s again
    EXPECT_EQ(Finder().SP_DELAY.Steps(), 150);
}

TEST_F(StepTimingTest, CascadeComboAndEnergyCountWholeFrames) {
    Play(4);
    Game().HideFirstLevelPopup();

    // The cascade's quiet time subtracts first and then tests: the pass starts on the
    // 30th frame after it was armed.
    Game().dropjewel();
    Step(29);
    EXPECT_TRUE(Game().drop->Enabled());
    Step();
    EXPECT_FALSE(Game().drop->Enabled());

    // A combo ends in the frame after its 2 s have run out.
    Fx().ComboCount = 3;
    Fx().ContinueCombo();
    Step(120);
    EXPECT_EQ(Fx().ComboCount, 3);
    Step();
    EXPECT_EQ(Fx().ComboCount, 0);

    // One scored jewel moves the bar by 1/21 in ten steps, the first at once; 21 jewels
    // fill it exactly.
    Fx().BonusEffect();
    EXPECT_EQ(Fx().Energy->fillAmount, 1.0f / 210);
    Step(8);
    EXPECT_EQ(Fx().Energy->fillAmount, 9.0f / 210);
    Step();
    EXPECT_EQ(Fx().Energy->fillAmount, 10.0f / 210);
    Step(2);
    for (int i = 0; i < 20; ++i) Fx().BonusEffect();
    Step(199);
    EXPECT_EQ(Fx().Energy->fillAmount, 1.0f);
    Step();
    EXPECT_EQ(Fx().Energy->fillAmount, 0.0f);  // a full bar empties at the next step
}

}  // namespace
}  // namespace gt::test
