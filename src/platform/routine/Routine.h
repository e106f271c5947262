#pragma once
// Timed routines as C++20 coroutines. A function returning Routine is started on a
// behaviour (Behaviour::StartRoutine); it runs at once up to its first co_await and
// is then resumed by the frame loop when its wait is over:
//
//   Routine Blink(Ref<SpriteRenderer> r) {   // parameters by value: they outlive waits
//       for (int i = 0; i < 3; ++i) {
//           r->enabled = !r->enabled;
//           co_await WaitSeconds(0.2f);
//       }
//   }
//
// A routine ends when it returns, when it is stopped, or when its owner is destroyed
// or deactivated. A stopped routine never resumes; its frame (and locals) is freed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Time.h"

namespace gt {

class RoutineScheduler;

enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Routine };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double waitFrom = 0;       // game steps (or frame count) when the wait began
        int64_t waitSteps = 0;     // how many steps it lasts
        uint64_t waitRoutine = 0;  // id of the routine waited for
        int64_t waitFrame = 0;     // frame in which the wait began
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // The scheduler takes the coroutine frame over when the routine is started.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_{};
};

// Names a started routine. Awaiting it waits until that routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t Id() const { return id_; }
    bool IsRunning() const;
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Routine;
        h.promise().waitRoutine = id_;
        h.promise().waitFrame = Time::FrameCount();
    }
    void await_resume() const noexcept {}

private:
    uint64_t id_ = 0;
};

// Game-time wait: frozen while the time scale is 0. Lasts round(seconds × 60) steps and
// always at least until the next frame.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Real-time wait: runs on while the game is paused (for panels shown during a pause).
struct WaitSecondsRealtime {
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().waitFrame = Time::FrameCount();
    }
    void await_resume() const noexcept {}
};

// Resumes after the frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::EndOfFrame;
        h.promise().waitFrame = Time::FrameCount();
    }
    void await_resume() const noexcept {}
};

}  // namespace gt
