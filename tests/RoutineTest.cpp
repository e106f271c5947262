// Routines and delayed calls: exact waits, time scale, stopping, and the frame order.
#include "EngineFixture.h"
#include "platform/core/Time.h"
#include "platform/routine/RoutineScheduler.h"

namespace gt::test {
namespace {

using Journal = std::vector<std::string>;

// The result is written only after the wait ends, so a caller that presets -1 can tell a routine
// that never resumed from one that did. The pointer is kept in the routine's frame, so its target
// must outlive the routine.
Routine Wait(float seconds, int64_t* doneFrame) {
    co_await WaitSeconds(seconds);
    *doneFrame = Time::FrameCount();
}

class RoutineTest : public EngineTest {
protected:
    Probe* host = scene.CreateObject("Host")->AddComponent<Probe>();
};

TEST_F(RoutineTest, WaitSecondsEndsOnTheExactFrame) {
    struct Case {
        float seconds;
        int64_t frames;
    };
    // Seconds become frames at 60 a second: 0.2 s is 12 frames, not 13 through float rounding. A
    // wait shorter than a frame, even zero, still costs one.
    for (Case c : {Case{0.2f, 12}, Case{0.5f, 30}, Case{1.5f, 90}, Case{0.0f, 1}, Case{0.01f, 1}}) {
        int64_t done = -1;
        const int64_t start = Time::FrameCount();
        host->StartRoutine(Wait(c.seconds, &done));
        // The two spare frames let a late wait show up as a wrong number instead of -1.
        Step(static_cast<int>(c.frames) + 2);
        EXPECT_EQ(done - start, c.frames) << c.seconds << " s";
    }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotFrameWaits) {
    int64_t secondsDone = -1, realDone = -1;
    int frames = 0;
    host->StartRoutine(Wait(0.1f, &secondsDone));  // 6 frames
    // The lambda takes its pointer as an argument because arguments are copied into the routine's
    // frame. A capture would stay in the lambda temporary, which is gone by the time the wait
    // ends.
    host->StartRoutine([](int64_t* done) -> Routine {
        co_await WaitSecondsRealtime(0.1f);
        *done = Time::FrameCount();
    }(&realDone));
    host->StartRoutine([](int* count) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++*count;
        }
    }(&frames));
    // The scaled wait gains nothing in these 20 frames, then needs its full 6, so it ends on frame
    // 26. The figures are absolute frame numbers and rely on the count starting at 0.
    Time::SetTimeScale(0);
    Step(20);
    EXPECT_EQ(secondsDone, -1);
    EXPECT_EQ(realDone, 6);
    EXPECT_EQ(frames, 20);
    Time::SetTimeScale(1);
    Step(6);
    EXPECT_EQ(secondsDone, 26);
}

TEST_F(RoutineTest, RoutineRunsAtOnceUpToItsFirstWait) {
    Journal& j = journal;
    host->StartRoutine([](Journal* jj) -> Routine {
        jj->push_back("before");
        co_await NextFrame();
        jj->push_back("after");
    }(&j));
    // Checked before any Step, so the first entry can only come from StartRoutine itself.
    EXPECT_EQ(j, Journal{"before"});
    Step();
    EXPECT_EQ(j, (Journal{"before", "after"}));
}

TEST_F(RoutineTest, PhaseOrderWithinOneFrame) {
    Journal& j = journal;
    host->journal = &j;
    host->tag = "host";
    // Everything is started from the Start hook, so all three kinds of wait begin in the same
    // frame, ahead of its updates.
    host->onStart = [&](Probe& p) {
        p.StartRoutine([](Journal* jj) -> Routine {
            for (int i = 0; i < 2; ++i) {
                co_await NextFrame();
                jj->push_back("routine");
            }
        }(&j));
        // An end-of-frame wait begun during Start ends in that same frame, while NextFrame and the
        // one-frame Invoke hold until the second. Hence two end-of-frame entries but one of each
        // of the others.
        p.StartRoutine([](Journal* jj) -> Routine {
            for (int i = 0; i < 2; ++i) {
                co_await EndOfFrame();
                jj->push_back("end-of-frame");
            }
        }(&j));
        p.Invoke([&j] { j.push_back("invoke"); }, 1 / 60.f);
    };
    Step(2);
    EXPECT_EQ(j, (Journal{"host:start", "host:update", "end-of-frame", "host:update", "routine",
                          "invoke", "end-of-frame"}));
}

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
    int64_t inner = -1, outer = -1;
    host->StartRoutine([](Probe* h, int64_t* in, int64_t* out) -> Routine {
        // Awaiting the handle suspends the outer routine until the inner one has finished, here
        // after 30 frames.
        co_await h->StartRoutine(Wait(0.5f, in));
        *out = Time::FrameCount();
    }(host, &inner, &outer));
    Step(40);
    EXPECT_EQ(inner, 30);
    EXPECT_EQ(outer, 31);  // resumed in the frame after the one it waited for ended
}

TEST_F(RoutineTest, StoppedRoutinesNeverResume) {
    int64_t a = -1, b = -1;
    RoutineHandle ha = host->StartRoutine(Wait(0.1f, &a));
    // The twin with the same wait on the same host shows that stopping by handle leaves other
    // routines alone.
    host->StartRoutine(Wait(0.1f, &b));
    EXPECT_TRUE(ha.IsRunning());
    host->StopRoutine(ha);
    EXPECT_FALSE(ha.IsRunning());
    Step(10);
    EXPECT_EQ(a, -1);
    EXPECT_NE(b, -1);
}

// Counts living instances. The copy constructor counts too, so that each destructor call is
// matched even if the local is copied.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(const Counted&) { ++alive; }
    ~Counted() { --alive; }
};

Routine HoldsLocal(int64_t* done) {
    // The local lives in the routine's frame, so the count falls only when that frame is freed.
    // The routine runs to its first wait on starting, so both locals exist before any Step.
    Counted local;
    co_await WaitSeconds(1);
    *done = 1;
}

TEST_F(RoutineTest, DestructionAndDeactivationStopRoutinesAndFreeTheirFrames) {
    int64_t done1 = -1, done2 = -1;
    SceneObject* a = scene.CreateObject("A");
    auto* pa = a->AddComponent<Probe>();
    pa->StartRoutine(HoldsLocal(&done1));
    SceneObject* b = scene.CreateObject("B");
    auto* pb = b->AddComponent<Probe>();
    pb->StartRoutine(HoldsLocal(&done2));
    EXPECT_EQ(Counted::alive, 2);
    scene.Destroy(a);
    b->SetActive(false);
    EXPECT_EQ(Counted::alive, 1);  // deactivation frees at once, destruction at removal
    Step();
    EXPECT_EQ(Counted::alive, 0);
    // Switching the object on again must not revive its routine; 120 frames are twice the
    // one-second wait.
    b->SetActive(true);
    Step(120);
    EXPECT_EQ(done1, -1);
    EXPECT_EQ(done2, -1);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
    Journal& j = journal;
    host->StartRoutine([](Probe* h, Journal* jj) -> Routine {
        co_await NextFrame();
        // Deactivation frees a suspended routine at once, but this one is executing, and freeing
        // its frame now would pull it from under the running code. The stop takes effect at the
        // next co_await.
        h->Owner().SetActive(false);
        jj->push_back("still running until it waits");
        co_await NextFrame();
        jj->push_back("never");
    }(host, &j));
    Step(5);
    EXPECT_EQ(j, Journal{"still running until it waits"});
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    host->Owner().SetActive(false);
    int64_t done = -1;
    // A zero wait would finish after one frame had it been started, so three frames are enough to
    // prove the refusal.
    RoutineHandle h = host->StartRoutine(Wait(0.f, &done));
    EXPECT_FALSE(h);
    Step(3);
    EXPECT_EQ(done, -1);
}

TEST_F(RoutineTest, DelayedCallsDieWithTheirOwnerAndCanRepeat) {
    int calls = 0, repeats = 0;
    SceneObject* a = scene.CreateObject("A");
    auto* pa = a->AddComponent<Probe>();
    pa->Invoke([&] { ++calls; }, 0.5f);
    host->InvokeRepeating([&] { ++repeats; }, 0.1f, 0.1f);
    scene.Destroy(a);
    // Frame 61 lies past the tenth repeat at 60 and before the next at 66, and well past the
    // single call's due frame 30.
    Step(61);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(repeats, 10);  // frames 6, 12, ..., 60
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking());
    Step(30);
    EXPECT_EQ(repeats, 10);
}

}  // namespace
}  // namespace gt::test
