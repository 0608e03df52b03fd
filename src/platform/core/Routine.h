#pragma once
// Resumable routines over C++20 coroutines.
//
//     Routine Blink(Ref<Sprite> s) {
//         while (s) { s->SetVisible(!s->visible()); co_await WaitForSeconds(0.2f); }
//     }
//     handle = component->StartCoroutine(Blink(sprite));
//
// A routine runs on a host component until its first wait before StartCoroutine returns, then resumes after
// the frame's Update calls whenever its wait is over. It ends when it returns, when it is stopped by handle,
// or when its host is destroyed or its host's object is deactivated. Waits in game time (WaitForSeconds)
// stop while the time scale is 0; WaitForSecondsRealtime does not. `co_await OtherRoutine()` runs a
// sub-routine to its end and then continues.
//
// A routine must not capture `this` of anything but its host or objects it holds a Ref to: its host is the
// only object guaranteed to outlive it.

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a routine runs it as a sub-routine of the awaiting one.
    struct SubAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
        void await_resume() const noexcept {}
    };
    SubAwaiter operator co_await() && noexcept { return SubAwaiter{handle_}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Weak handle to a started routine; stays safe to hold after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<RoutineState> state_;
};

// --- Waits -------------------------------------------------------------------------------------------------

enum class WaitKind { NextFrame, GameTime, RealTime, Until };

struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
    void Suspend(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double seconds,
                 std::function<bool()> until) const;
};

// Resume on the next frame (also while the time scale is 0).
struct NextFrame : WaitAwaiterBase {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { Suspend(h, WaitKind::NextFrame, 0, {}); }
};
// Resume on the first frame at least `seconds` of game time later.
struct WaitForSeconds : WaitAwaiterBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { Suspend(h, WaitKind::GameTime, seconds, {}); }
};
// Resume on the first frame at least `seconds` of real time later.
struct WaitForSecondsRealtime : WaitAwaiterBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { Suspend(h, WaitKind::RealTime, seconds, {}); }
};
// Resume on the first frame (checked after Update) on which `condition` is true.
struct WaitUntil : WaitAwaiterBase {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { Suspend(h, WaitKind::Until, 0, condition); }
};
struct WaitWhile : WaitAwaiterBase {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        auto c = condition;
        Suspend(h, WaitKind::Until, 0, [c] { return !c(); });
    }
};

// --- Scheduler ---------------------------------------------------------------------------------------------

class RoutineScheduler {
public:
    // Starts `routine` on `host` (may be null for a routine owned by nobody: only the engine does that).
    // Runs it to its first wait before returning.
    static RoutineHandle Start(Component* host, Routine routine);
    // Resumes every routine whose wait is over. Called by the frame loop after Update.
    static void ResumeAll();
    // Ends every routine of `host` (its destruction or deactivation).
    static void StopAllOf(const Component* host);
    // Ends everything (shutdown, tests).
    static void StopAll();
    static int RunningCount();
};
