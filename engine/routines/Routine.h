#pragma once
// Routine: a multi-frame behaviour written as a C++20 coroutine.
//
//   Engine::Routine Blink() {
//       co_await Engine::WaitForSeconds(0.25f);
//       co_await Engine::NextFrame();
//       co_await OtherRoutine();          // runs inside this one, at once, until it ends
//   }
//
// A Routine value owns its coroutine frame until it is started (RoutineScheduler::Start) or awaited by
// another routine. It starts suspended; starting runs it at once up to its first wait.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

class RoutineTask;

// What an awaiter asks the scheduler to wait for. It lives in the awaiter, which stays in the waiting
// frame until the frame is resumed, so the scheduler reads it there instead of copying it.
struct RoutineWait {
    enum class Kind : unsigned char { None, Frame, ScaledTime, RealTime, Predicate };
    Kind kind = Kind::None;
    double seconds = 0;           // ScaledTime / RealTime: how long, from the moment the wait starts
    std::function<bool()> ready;  // Predicate: resume once it returns true
};

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        // Set by the awaiter this frame is suspended in; None before each resume (a routine awaited in
        // its place, or a bare suspend, resumes at once). `wait` points into that awaiter.
        RoutineWait::Kind waitKind = RoutineWait::Kind::None;
        const RoutineWait* wait = nullptr;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }

    // co_await another routine: it joins the awaiting task and runs at once.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Awaitables. Each sets the waiting frame's condition; the scheduler resumes it when the condition holds.
namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = wait.kind;
        h.promise().wait = &wait;
    }
    void await_resume() const noexcept {}
};
// A next-frame wait carries nothing but its kind: the most common wait is one store.
struct FrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitKind = RoutineWait::Kind::Frame; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume on the next frame.
inline detail::FrameAwaiter NextFrame() { return {}; }
// Resume after this many seconds of scaled game time.
detail::WaitAwaiter WaitForSeconds(float seconds);
// Resume after this many seconds of real time, whatever the time scale.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resume on the first check where the predicate holds: checked at once, then once every frame.
// Time waits always last at least until the next frame, so a zero wait cannot spin.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);

}  // namespace Engine
