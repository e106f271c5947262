// The window loop's cadence: a wake a step while the screen changes at 60 Hz, a wake a pose
// (the step before it looked at, not drawn) while only ambient motion poses on every third
// step, a second's worth on a still paused screen, and back to a wake a step the moment a
// step left undrawn would have changed the screen or an event comes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/WakeCadence.h"
#include "platform/anim/AnimationClip.h"

namespace gt {
namespace {

using View = Engine::View;
constexpr int kStride = AnimationClip::Builder::kAmbientStride;

// Runs the cadence as the loop does, every wake on time, over `frames` steps; `changes`
// says whether the screen changes on a frame. Returns a letter per step: D drawn at a wake
// of its own or of a paused second, S skipped, L looked at and P drawn at a pose's wake.
std::string Wakes(WakeCadence& cadence, int64_t& frame, int frames,
                  const std::function<bool(int64_t)>& changes, bool timeStopped = false) {
    std::string steps;
    while (static_cast<int>(steps.size()) < frames) {
        const int batch = cadence.StepsPerWake(frame, timeStopped);
        for (int i = 1; i <= batch; ++i) {
            const View view = cadence.ViewOf(i, batch);
            ++frame;
            cadence.Stepped(view, frame, changes(frame));
            steps += view == View::Look              ? 'L'
                     : view == View::Skip            ? 'S'
                     : batch == 1 || batch > kStride ? 'D'
                                                     : 'P';
        }
    }
    return steps;
}

bool Ambient(int64_t frame) {
    return frame % kStride == 0;
}

TEST(WakeCadenceTest, AmbientMotionAloneWakesTheLoopOnceAPose) {
    ASSERT_EQ(kStride, 3) << "the letters below are written for a pose every third step";
    WakeCadence cadence;
    int64_t frame = 0;
    // Frames 1 and 2 are drawn unchanged at wakes of their own, and so is the pose of frame
    // 3; from frame 4 on, each wake runs up to the next pose: skipped, looked at, drawn.
    EXPECT_EQ(Wakes(cadence, frame, 12, Ambient), "DDDSLPSLPSLP");
    EXPECT_TRUE(cadence.Ambient());
}

TEST(WakeCadenceTest, WhatTheLoopWouldHaveMissedEndsTheWakesAPose) {
    struct Case {
        const char* what;
        std::function<bool(int64_t)> changes;
        const char* steps;
    } cases[] = {
        {"a change on a looked-at step: the next wake is a step's own",
         [](int64_t f) { return Ambient(f) || f == 8; }, "DDDSLPSLPDDDSLPSLP"},
        {"a change on a skipped step that lasts is seen on the look",
         [](int64_t f) { return Ambient(f) || f >= 7; }, "DDDSLPSLPDDDDDDDDD"},
        {"motion at 60 Hz never waits for a pose", [](int64_t) { return true; },
         "DDDDDDDDDDDDDDDDDD"},
        {"a still screen waits too (nothing would be missed)", [](int64_t) { return false; },
         "DDDSLPSLPSLPSLPSLP"},
    };
    for (const Case& c : cases) {
        WakeCadence cadence;
        int64_t frame = 0;
        EXPECT_EQ(Wakes(cadence, frame, 18, c.changes), c.steps) << c.what;
    }
}

TEST(WakeCadenceTest, AnEventWakesTheNextStepOnTime) {
    WakeCadence cadence;
    int64_t frame = 0;
    Wakes(cadence, frame, 9, Ambient);
    ASSERT_TRUE(cadence.Ambient());
    cadence.Woken();
    EXPECT_EQ(cadence.StepsPerWake(frame, false), 1);
    EXPECT_EQ(Wakes(cadence, frame, 9, Ambient), "DDDSLPSLP");
}

TEST(WakeCadenceTest, AWakeAlwaysEndsOnAnAmbientPose) {
    WakeCadence cadence;
    int64_t frame = 0;
    Wakes(cadence, frame, 9, Ambient);
    ASSERT_TRUE(cadence.Ambient());
    for (int64_t last = frame; last < frame + kStride; ++last) {
        const int steps = cadence.StepsPerWake(last, false);
        EXPECT_TRUE(Ambient(last + steps)) << "after frame " << last;
        EXPECT_LE(steps, kStride);
    }
    // A wake that runs more than a pose's steps (a stall) looks at none of those it skips.
    EXPECT_EQ(cadence.ViewOf(kStride - 1, kStride), View::Look);
    EXPECT_EQ(cadence.ViewOf(kStride, kStride), View::Draw);
    for (int step = 1; step < 5; ++step) EXPECT_EQ(cadence.ViewOf(step, 5), View::Skip);
}

TEST(WakeCadenceTest, OnlyAStillPausedScreenWakesOnceASecond) {
    const auto still = [](int64_t) { return false; };
    WakeCadence paused;
    int64_t frame = 0;
    constexpr int kBatch = WakeCadence::kStillBatch;
    std::string steps = Wakes(paused, frame, 3 * kBatch, still, true);
    // The wakes a pose count towards stillness by their drawn and looked-at steps.
    const size_t second = steps.find(std::string(kBatch - 1, 'S') + "D");
    ASSERT_NE(second, std::string::npos) << steps;
    EXPECT_GE(second, static_cast<size_t>(WakeCadence::kStillFrames))
        << "half a second unchanged comes first";
    EXPECT_LE(paused.StepsPerWake(frame, false), kStride) << "with time running, a pose at most";
    paused.Woken();
    EXPECT_EQ(paused.StepsPerWake(frame, true), 1) << "an event ends the stillness";
}

}  // namespace
}  // namespace gt
