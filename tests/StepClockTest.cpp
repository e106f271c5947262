// The window loop's step deadlines: exact over a second whatever the counter's rate, a few
// steps of catch-up after a hitch, and a fresh start after a long stall.
#include <gtest/gtest.h>

#include "app/StepClock.h"

namespace gt {
namespace {

TEST(StepClockTest, DeadlinesComeFromTheStepNumber) {
    // 1,000 ticks a second: a step is 16.67 ticks, which adding a truncated 16 would turn
    // into 960 ticks for 60 steps.
    StepClock clock(1000, 5000);
    EXPECT_EQ(clock.Due(4999), 0);
    EXPECT_EQ(clock.Due(5000), 1);
    for (int i = 0; i < 60; ++i) clock.Took();
    EXPECT_EQ(clock.Next(), 6000u) << "60 steps take exactly one second";
    for (int i = 0; i < 3; ++i) clock.Took();
    EXPECT_EQ(clock.Next(), 6050u);
}

TEST(StepClockTest, AHitchCatchesUpAndAStallStartsAgain) {
    StepClock clock(600, 0);  // 10 ticks a step
    clock.Took();
    EXPECT_EQ(clock.Due(35), 3) << "three steps behind: all three run, the last drawn";
    for (int i = 0; i < 3; ++i) clock.Took();
    clock.ResyncIfBehind(35);
    EXPECT_EQ(clock.Next(), 40u) << "caught up: the clock keeps its count";

    EXPECT_EQ(clock.Due(100000), 5) << "a long stall runs only the catch-up limit";
    for (int i = 0; i < 5; ++i) clock.Took();
    clock.ResyncIfBehind(100000);
    EXPECT_EQ(clock.Next(), 100010u) << "and starts again one step after now";
}

}  // namespace
}  // namespace gt
