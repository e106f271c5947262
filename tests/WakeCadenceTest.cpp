// The window loop's cadence: a wake a step while the screen changes at 60 Hz, two steps a
// wake (the first looked at, not drawn) while only ambient motion poses on every other
// step, a second's worth on a still paused screen, and back to a wake a step the moment a step
// left undrawn would have changed the screen or an event comes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/WakeCadence.h"

namespace gt {
namespace {

using View = Engine::View;

// Runs the cadence as the loop does, every wake on time, over `frames` steps; `changes`
// says whether the screen changes on a frame. Returns a letter per step: D drawn at a wake
// of its own, L looked at and P drawn at a pair's wake, S skipped.
std::string Wakes(WakeCadence& cadence, int64_t& frame, int frames,
                  const std::function<bool(int64_t)>& changes, bool timeStopped = false) {
    std::string steps;
    while (static_cast<int>(steps.size()) < frames) {
        const int batch = cadence.StepsPerWake(frame, timeStopped);
        const View undrawn = cadence.Undrawn(batch);
        for (int i = 1; i <= batch; ++i) {
            const View view = i == batch ? View::Draw : undrawn;
            ++frame;
            cadence.Stepped(view, frame, changes(frame));
            steps += view == View::Look ? 'L' : view == View::Skip ? 'S' : batch == 2 ? 'P' : 'D';
        }
    }
    return steps;
}

bool Ambient(int64_t frame) {
    return frame % 2 == 0;
}

TEST(WakeCadenceTest, AmbientMotionAloneWakesTheLoopEveryOtherStep) {
    WakeCadence cadence;
    int64_t frame = 0;
    // Frames 1 and 3 are drawn unchanged at wakes of their own; from frame 5 on, steps pair
    // up, each odd step looked at and each even one, which poses the ambient motion, drawn.
    EXPECT_EQ(Wakes(cadence, frame, 12, Ambient), "DDDDLPLPLPLP");
    EXPECT_TRUE(cadence.Paired());
}

TEST(WakeCadenceTest, WhatTheLoopWouldHaveMissedEndsThePairs) {
    struct Case {
        const char* what;
        std::function<bool(int64_t)> changes;
        const char* steps;
    } cases[] = {
        {"a change on a looked-at step: the next wake is a step's own",
         [](int64_t f) { return Ambient(f) || f == 9; }, "DDDDLPLPLPDDDDLP"},
        {"motion at 60 Hz never pairs", [](int64_t) { return true; }, "DDDDDDDDDDDDDDDD"},
        {"a still screen pairs too (nothing would be missed)", [](int64_t) { return false; },
         "DDDDLPLPLPLPLPLP"},
    };
    for (const Case& c : cases) {
        WakeCadence cadence;
        int64_t frame = 0;
        EXPECT_EQ(Wakes(cadence, frame, 16, c.changes), c.steps) << c.what;
    }
}

TEST(WakeCadenceTest, AnEventWakesTheNextStepOnTime) {
    WakeCadence cadence;
    int64_t frame = 0;
    Wakes(cadence, frame, 8, Ambient);
    ASSERT_TRUE(cadence.Paired());
    cadence.Woken();
    EXPECT_EQ(cadence.StepsPerWake(frame, false), 1);
    EXPECT_EQ(Wakes(cadence, frame, 8, Ambient), "DDDDLPLP");
}

TEST(WakeCadenceTest, APairIsAlwaysTheStepBeforeAnAmbientPoseAndThePose) {
    WakeCadence cadence;
    int64_t frame = 0;
    Wakes(cadence, frame, 8, Ambient);
    ASSERT_TRUE(cadence.Paired());
    EXPECT_EQ(cadence.StepsPerWake(frame, false), 2) << "after an even frame";
    EXPECT_EQ(cadence.StepsPerWake(frame + 1, false), 1) << "after an odd one";
    // A wake that runs more than its pair (a stall) does not look at each step it skips.
    EXPECT_EQ(cadence.Undrawn(2), View::Look);
    EXPECT_EQ(cadence.Undrawn(4), View::Skip);
}

TEST(WakeCadenceTest, OnlyAStillPausedScreenWakesOnceASecond) {
    const auto still = [](int64_t) { return false; };
    WakeCadence paused;
    int64_t frame = 0;
    constexpr int kBatch = WakeCadence::kStillBatch;
    const std::string steps =
        Wakes(paused, frame, WakeCadence::kStillFrames + 2 * kBatch, still, true);
    EXPECT_EQ(steps.substr(WakeCadence::kStillFrames, kBatch), std::string(kBatch - 1, 'S') + "D")
        << "after half a second unchanged, a second's steps a wake, the last drawn";
    EXPECT_LE(paused.StepsPerWake(frame, false), 2) << "with time running, two at most";
    paused.Woken();
    EXPECT_EQ(paused.StepsPerWake(frame, true), 1) << "an event ends the stillness";
}

}  // namespace
}  // namespace gt
