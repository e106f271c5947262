/*
 * Keeps coroutine routines and delayed calls in one id-ordered list and advances both in two
 * phases per frame. Start takes over a coroutine frame and runs it to its first wait. The
 * await_suspend functions write the wait into the coroutine's promise, WaitIsOver reads it back
 * during RunUpdatePhase, and RunEndOfFramePhase handles the end-of-frame waits. Stopping marks an
 * entry dead through Kill, and Compact erases dead entries between passes, so references and
 * indices hold while user code runs. An entry with a coroutine handle is a routine, and a live one
 * without is a delayed call.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Behaviour.h"

namespace gt {

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Seconds;
    // The wait is stored as a start and a length in steps: 0.2 seconds begun at game step 100
    // lasts 12 steps and is over at 112.
    p.waitFrom = Time::GameSteps();
    p.waitSteps = Time::StepsFor(seconds);
    p.waitFrame = Time::FrameCount();
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::RealSeconds;
    // Counts frames instead of game steps, so a time scale of 0 does not hold it up.
    p.waitFrom = static_cast<double>(Time::FrameCount());
    p.waitSteps = Time::StepsFor(seconds);
    p.waitFrame = Time::FrameCount();
}

bool RoutineHandle::IsRunning() const {
    RoutineScheduler* s = RoutineScheduler::Current();
    // With no scheduler alive this is false, so awaiting the handle continues at once instead of
    // suspending.
    return s && id_ != 0 && s->IsRunning(id_);
}

RoutineScheduler::RoutineScheduler() {
    assert(!current_ && "only one RoutineScheduler (one Engine) may exist at a time");
    current_ = this;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
    if (current_ == this) current_ = nullptr;
}

// The returned handle is empty when nothing was started. A routine that finishes before its first
// wait still yields its id, which then reads as not running.
RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner || !owner->Owner().ActiveInHierarchy()) {
        Log::Warnf("Routine not started: '%s' is inactive",
                   owner ? owner->Owner().Name().c_str() : "(no owner)");
        // The coroutine is created suspended, so destroying it here means none of its body has
        // run. Release gave up ownership, which is why it must be freed by hand.
        h.destroy();
        return {};
    }
    Entry e;
    e.id = nextId_++;
    e.owner = owner;
    e.handle = h;
    entries_.push_back(std::move(e));
    Entry& added = entries_.back();
    uint64_t id = added.id;
    Resume(added);  // runs at once up to the first wait
    return RoutineHandle(id);
}

uint64_t RoutineScheduler::Invoke(Behaviour* owner, std::function<void()> fn, float seconds,
                                  float repeatSeconds) {
    // Unlike Start, this does not ask whether the owner is active; delayed calls also outlast a
    // deactivation.
    if (!owner || !fn) return 0;
    Entry e;
    e.id = nextId_++;
    e.owner = owner;
    e.call = std::move(fn);
    e.callDueSteps = Time::GameSteps() + static_cast<double>(Time::StepsFor(seconds));
    e.callFromFrame = Time::FrameCount();
    e.repeatSteps = static_cast<double>(Time::StepsFor(repeatSeconds));
    entries_.push_back(std::move(e));
    return entries_.back().id;
}

// Runs the coroutine to its next wait or its end, then settles what happened meanwhile. The id is
// on resumeStack_ during the run so that Kill does not free a frame that is still executing.
void RoutineScheduler::Resume(Entry& e) {
    resumeStack_.push_back(e.id);
    e.handle.resume();
    resumeStack_.pop_back();
    // `e` stays valid: entries live in a deque that is only compacted between passes.
    auto& promise = e.handle.promise();
    if (e.dead) {
        e.handle.destroy();
        e.handle = {};
        return;
    }
    if (e.handle.done()) {
        // Copied first, because Kill frees the frame that holds the promise. The exception then
        // reaches whoever called Start or the frame phase.
        std::exception_ptr error = promise.error;
        Kill(e);
        if (error) std::rethrow_exception(error);
        return;
    }
    e.suspendedInPass = pass_;
}

bool RoutineScheduler::WaitIsOver(const Entry& e) const {
    const auto& p = e.handle.promise();
    const int64_t frame = Time::FrameCount();
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return frame > p.waitFrame;
        case WaitKind::Seconds:
            return frame > p.waitFrame &&
                   Time::GameSteps() - p.waitFrom >= static_cast<double>(p.waitSteps) - 1e-9;
        case WaitKind::RealSeconds:
            return frame > p.waitFrame &&
                   static_cast<double>(frame) - p.waitFrom >= static_cast<double>(p.waitSteps);
        case WaitKind::Routine:
            // A waiter later in the list than the routine it awaits resumes in the same pass in
            // which that one ends; an earlier one has already been visited and resumes in the next
            // update pass.
            return e.suspendedInPass < pass_ && !IsRunning(p.waitRoutine);
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::RunUpdatePhase() {
    ++pass_;
    walking_ = true;
    // Entries started during the pass are appended and wait for the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.dead) continue;
        if (e.handle) {
            if (e.handle.promise().wait != WaitKind::EndOfFrame && WaitIsOver(e)) Resume(e);
            continue;
        }
        if (Time::FrameCount() > e.callFromFrame && Time::GameSteps() >= e.callDueSteps - 1e-9) {
            std::function<void()> call = e.call;  // the call may cancel itself
            if (e.repeatSteps > 0) {
                // Counted from the previous due step, not from now, so lateness does not add up:
                // due at 130 with a repeat of 30 but run at 131, it is next due at 160. A repeat
                // that rounds to 0 steps runs once.
                e.callDueSteps += e.repeatSteps;
                e.callFromFrame = Time::FrameCount();
            } else {
                // Rescheduling or killing comes before the call, so a cancel made inside it acts
                // on the final state, and a one-shot no longer counts as pending.
                Kill(entries_[i]);
            }
            call();
        }
    }
    walking_ = false;
    Compact();
}

void RoutineScheduler::RunEndOfFramePhase() {
    ++pass_;
    walking_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.dead || !e.handle) continue;
        // The pass check makes a routine that awaits the end of frame again from here wait for the
        // next frame's phase, while one that suspended in this frame's update pass resumes now.
        if (e.handle.promise().wait == WaitKind::EndOfFrame && e.suspendedInPass < pass_) Resume(e);
    }
    walking_ = false;
    Compact();
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    e.call = nullptr;
    ++deadCount_;
    // A routine stopped while it runs (it deactivated its own object, say) is freed
    // when it next suspends, by Resume.
    if (e.handle && !IsResuming(e.id)) {
        e.handle.destroy();
        e.handle = {};
    }
}

bool RoutineScheduler::IsResuming(uint64_t id) const {
    return std::find(resumeStack_.begin(), resumeStack_.end(), id) != resumeStack_.end();
}

void RoutineScheduler::Compact() {
    // Erasing waits until 64 entries are dead, which spares most passes the cost. Erasing keeps
    // the order that Find relies on.
    if (walking_ || deadCount_ < 64) return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.handle; });
    deadCount_ = 0;
    for (const auto& e : entries_) deadCount_ += e.dead;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    // Ids grow with the position in the list, so a binary search finds them.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, uint64_t v) { return e.id < v; });
    return (it != entries_.end() && it->id == id) ? &*it : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    const Entry* e = Find(id);
    return e && !e->dead;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // Ids start at 1, so an empty handle finds nothing. Delayed calls share the id range and are
    // left alone here.
    if (Entry* e = Find(handle.Id()); e && e->handle) Kill(*e);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (auto& e : entries_) {
        if (!e.dead && e.owner == owner && e.handle) Kill(e);
    }
}

void RoutineScheduler::CancelInvokes(const Behaviour* owner) {
    for (auto& e : entries_) {
        if (!e.dead && e.owner == owner && !e.handle) Kill(e);
    }
}

// Entries hold the owner as a plain pointer compared by address, so this must run before that
// address can be reused.
void RoutineScheduler::ForgetOwner(const Behaviour* owner) {
    for (auto& e : entries_) {
        if (!e.dead && e.owner == owner) Kill(e);
    }
}

bool RoutineScheduler::HasInvokes(const Behaviour* owner) const {
    return std::any_of(entries_.begin(), entries_.end(), [owner](const Entry& e) {
        return !e.dead && !e.handle && e.owner == owner;
    });
}

int RoutineScheduler::ActiveCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace gt
