#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace km {

struct RoutineState;

// A routine over several frames: a coroutine that returns Routine and
// awaits NextFrame, WaitForSeconds, WaitForSecondsRealtime,
// WaitForEndOfFrame, WaitUntil / WaitWhile, or another Routine (which runs
// nested, the caller going on when it ends). Start it with
// Component::StartRoutine; it runs at once up to its first wait.
//
// A routine's parameters are copied into it; a lambda that is a routine must
// not capture anything, because the lambda object dies before the routine.
class [[nodiscard]] Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Ends a routine: hands control back to the routine awaiting it, if any.
    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() noexcept {}
    };

    // Runs a routine nested inside the routine that awaits it.
    struct NestedAwaiter
    {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type
    {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation; // the routine that awaits this one

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    // Passes on, in the routine that steps another by hand, what that one
    // waits for after its last Step().
    struct PassOnWait
    {
        const RoutineState* stepped;
        bool await_ready() const noexcept;
        void await_suspend(Handle handle) const;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept
        : handle_(std::exchange(other.handle_, {})), stepState_(std::move(other.stepState_))
    {
    }
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
            stepState_ = std::move(other.stepState_);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (handle_)
            handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Drives a routine by hand from another routine, one step per step of
    // that one: runs it up to its next wait and returns true, or returns
    // false once it has ended. An exception it throws comes out of Step()
    // as it was thrown, and the routine has ended. The driver passes the
    // waits on:
    //     while (inner.Step())
    //         co_await inner.Waiting();
    // Only for a routine that was not started with StartRoutine. Destroying
    // it early (or the routine that holds it) runs its cleanup.
    bool Step();
    PassOnWait Waiting() const { return PassOnWait{stepState_.get()}; }

    // Awaiting a routine runs it nested inside the awaiting one.
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

private:
    Handle handle_;
    std::shared_ptr<RoutineState> stepState_; // while stepped by hand
};

// Identifies a started routine, for StopRoutine.
struct RunningRoutine
{
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RunningRoutine&) const = default;
};

} // namespace km
