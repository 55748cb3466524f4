#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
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

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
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

    // Awaiting a routine runs it nested inside the awaiting one.
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

private:
    Handle handle_;
};

// Identifies a started routine, for StopRoutine.
struct RunningRoutine
{
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RunningRoutine&) const = default;
};

} // namespace km
