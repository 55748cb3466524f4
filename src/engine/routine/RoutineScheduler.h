#pragma once

#include "engine/routine/Routine.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace km {

class Component;

// What a started routine waits for.
enum class RoutineWait
{
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    EndOfFrame,
    Until,
    While,
};

// The scheduler's record of one started routine (shared by its nested routines).
struct RoutineState
{
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf; // the innermost routine, resumed next
    RoutineWait wait = RoutineWait::None;
    int32_t frame = 0;            // frame in which the wait began
    bool waitedInEndOfFrame = false;
    double until = 0.0;
    std::function<bool()> condition;
    bool finished = false;
    bool stopped = false;
    bool running = false;
    std::exception_ptr exception;

    // Called by the waits: the routine `handle` now waits for `kind`.
    void BeginWait(std::coroutine_handle<> handle, RoutineWait kind);
};

// Runs the started routines in the frame loop's routine pass and end-of-frame pass.
class RoutineScheduler
{
public:
    static RoutineScheduler& Get();

    RunningRoutine Start(Component* owner, Routine routine);
    void Stop(RunningRoutine routine);
    void StopAll(const Component* owner);
    bool IsRunning(RunningRoutine routine) const;
    size_t Count() const;

    // Resumes every routine whose wait (other than end of frame) is over.
    void RunFramePass();
    // Resumes every routine waiting for the end of the frame.
    void RunEndOfFramePass();
    bool inEndOfFramePass() const { return inEndOfFramePass_; }

    // Destroys every routine (used between tests and at shutdown).
    void Reset();

private:
    struct PassGuard;
    void Resume(RoutineState& state);
    void Retire(RoutineState& state);
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> states_;
    uint64_t nextId_ = 0;
    int32_t passDepth_ = 0;
    bool inEndOfFramePass_ = false;
};

} // namespace km
