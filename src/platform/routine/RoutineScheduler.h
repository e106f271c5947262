#pragma once
// Runs every routine and delayed call of the engine, in the order they were started.
// Owned by the Engine; behaviours reach it through StartRoutine / Invoke.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"

namespace gt {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler* Current() { return current_; }

    RoutineHandle Start(Behaviour* owner, Routine routine);
    // A call made after `seconds` of game time (at least the next frame); repeats every
    // `repeatSeconds` when that is above 0. Dies with its owner's destruction.
    uint64_t Invoke(Behaviour* owner, std::function<void()> fn, float seconds,
                    float repeatSeconds = 0);

    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);  // routines only: delayed calls live on
    void CancelInvokes(const Behaviour* owner);
    void ForgetOwner(const Behaviour* owner);  // owner is being destroyed: drop everything

    bool IsRunning(uint64_t id) const;
    bool HasInvokes(const Behaviour* owner) const;
    int ActiveCount() const;

    // Frame phases: resume the routines whose wait is over and run due calls, then,
    // after rendering, the end-of-frame routines.
    void RunUpdatePhase();
    void RunEndOfFramePhase();

private:
    struct Entry {
        uint64_t id = 0;
        Behaviour* owner = nullptr;
        Routine::Handle handle{};    // empty for a delayed call
        std::function<void()> call;  // delayed call
        double callDueSteps = 0;
        int64_t callFromFrame = 0;
        double repeatSteps = 0;
        uint64_t suspendedInPass = 0;
        bool dead = false;
    };

    void Resume(Entry& e);
    bool WaitIsOver(const Entry& e) const;
    void Kill(Entry& e);
    bool IsResuming(uint64_t id) const;
    void Compact();
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;

    std::deque<Entry> entries_;  // references stay valid while routines start others
    uint64_t nextId_ = 1;
    uint64_t pass_ = 1;
    std::vector<uint64_t> resumeStack_;  // routines being resumed now, innermost last
    bool walking_ = false;
    int deadCount_ = 0;
    static inline RoutineScheduler* current_ = nullptr;
};

}  // namespace gt
