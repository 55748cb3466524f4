/*
 * Runs coroutines across frames by recording, for each started routine, what it waits for and
 * which nested coroutine to resume next. An awaiter's await_suspend writes the wait into the
 * shared RoutineState through BeginWait; the frame pass or end-of-frame pass later finds the wait
 * over and calls Resume, which continues the leaf. Nested routines share their parent's state and
 * pass control on directly through their awaiters. Finished or stopped routines are destroyed by
 * Retire, but their entries stay in the list until no pass is walking it. Routine::Step drives a
 * routine in the same way without the scheduler's list.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/Guarded.h"
#include "engine/Log.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace km {

namespace {

// Scaled and real times are compared with a little slack so that a wait that
// ends exactly on a frame boundary is not put off by rounding.
constexpr double TimeSlack = 1e-7;

// The state is set by Start, by Step, or by NestedAwaiter for a nested routine; it is null if the
// coroutine was resumed in some other way.
RoutineState& StateOf(Routine::Handle handle)
{
    RoutineState* state = handle.promise().state;
    if (!state)
        throw std::logic_error("A routine waited without being started by StartRoutine");
    return *state;
}

void LogRoutineException(const std::exception_ptr& exception)
{
    CallGuarded([&] { std::rethrow_exception(exception); });
}

} // namespace

// Clears the old condition, so awaiters must set `until` and `condition` after this call. The
// frame recorded here keeps the frame pass from ending a wait in the frame in which it began, even
// a wait of 0 seconds.
void RoutineState::BeginWait(std::coroutine_handle<> handle, RoutineWait kind)
{
    leaf = handle;
    wait = kind;
    frame = Time::frameCount();
    waitedInEndOfFrame = RoutineScheduler::Get().inEndOfFramePass();
    condition = {};
}

// --- promise and awaiters -----------------------------------------------------

void Routine::promise_type::unhandled_exception()
{
    // The exception is stored instead of leaving resume(), so the coroutine still reaches its
    // final suspend point; Resume or Step deals with it afterwards. The first one stored is kept.
    if (state && !state->exception)
        state->exception = std::current_exception();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept
{
    promise_type& promise = handle.promise();
    RoutineState* state = promise.state;
    // A nested routine hands control back to the one awaiting it, unless an
    // exception ends the whole routine.
    if (promise.continuation && state && !state->exception)
    {
        // The parent becomes the leaf again before it runs on, so that its next wait is resumed in
        // the right place.
        state->leaf = promise.continuation;
        return promise.continuation;
    }
    // Reached when the root ends or an exception is pending. In the second case the awaiting
    // routines are not resumed, so a try block around their co_await does not see the exception.
    if (state)
        state->finished = true;
    // Control returns to the resume() call in Resume or Step.
    return std::noop_coroutine();
}

// The child takes over the parent's state, so its waits are recorded for the whole routine.
// Returning its handle starts it at once, within the same step.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept
{
    RoutineState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    if (state)
    {
        state->leaf = child;
        state->wait = RoutineWait::None;
    }
    return child;
}

bool Routine::Step()
{
    if (!handle_ || handle_.done())
        return false;
    // The first step creates a state that is not in the scheduler's list, so neither pass resumes
    // this routine.
    if (!stepState_)
    {
        stepState_ = std::make_shared<RoutineState>();
        stepState_->root = handle_;
        stepState_->leaf = handle_;
        handle_.promise().state = stepState_.get();
    }
    RoutineState& state = *stepState_;
    // Needed besides done(): after an exception in a nested routine the outer coroutine is still
    // suspended in its co_await and does not count as done.
    if (state.finished)
        return false;
    state.wait = RoutineWait::None;
    state.running = true;
    state.leaf.resume();
    state.running = false;
    // Taking the exception out and marking the end first makes the next Step() return false
    // instead of throwing again.
    if (auto exception = std::exchange(state.exception, nullptr))
    {
        state.finished = true;
        std::rethrow_exception(exception);
    }
    return !state.finished;
}

// With no wait recorded there is nothing to pass on, and the driving routine goes straight on.
bool Routine::PassOnWait::await_ready() const noexcept { return !stepped || stepped->wait == RoutineWait::None; }

void Routine::PassOnWait::await_suspend(Routine::Handle handle) const
{
    RoutineState& state = StateOf(handle);
    state.BeginWait(handle, stepped->wait);
    // The stepped routine began its wait in this same step, so its end time
    // holds as it is.
    state.until = stepped->until;
    state.condition = stepped->condition;
}

void NextFrame::await_suspend(Routine::Handle handle) const { StateOf(handle).BeginWait(handle, RoutineWait::NextFrame); }

void WaitForSeconds::await_suspend(Routine::Handle handle) const
{
    RoutineState& state = StateOf(handle);
    state.BeginWait(handle, RoutineWait::Seconds);
    // Stored as a point on the scaled clock: 1.5 seconds awaited at time 10 end at 11.5.
    state.until = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const
{
    RoutineState& state = StateOf(handle);
    state.BeginWait(handle, RoutineWait::SecondsRealtime);
    state.until = Time::realtimeSinceStartupAsDouble() + seconds;
}

void WaitForEndOfFrame::await_suspend(Routine::Handle handle) const
{
    StateOf(handle).BeginWait(handle, RoutineWait::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle handle) const
{
    RoutineState& state = StateOf(handle);
    state.BeginWait(handle, RoutineWait::Until);
    state.condition = condition;
}

void WaitJob::await_suspend(Routine::Handle handle) const
{
    RoutineState& state = StateOf(handle);
    state.BeginWait(handle, RoutineWait::Until);
    // The condition holds its own copy of the job handle. Once it reports completion, the routine
    // is resumed and await_resume calls Complete().
    state.condition = [job = job] { return job.IsCompleted(); };
}

void WaitLoad::await_suspend(Routine::Handle handle) const
{
    RoutineState& state = StateOf(handle);
    state.BeginWait(handle, RoutineWait::Until);
    // The request is not null here, because await_ready lets a null request go on without
    // suspending.
    state.condition = [request = request] { return request->isDone(); };
}

void WaitWhile::await_suspend(Routine::Handle handle) const
{
    RoutineState& state = StateOf(handle);
    state.BeginWait(handle, RoutineWait::While);
    state.condition = condition;
}

// --- scheduler ----------------------------------------------------------------

// Keeps the list of routines from being compacted while someone walks it;
// the outermost guard compacts when it ends.
struct RoutineScheduler::PassGuard
{
    RoutineScheduler& scheduler;
    explicit PassGuard(RoutineScheduler& s) : scheduler(s) { ++scheduler.passDepth_; }
    ~PassGuard()
    {
        // A Start from within a frame pass raises the depth from 1 to 2; its guard brings it back
        // to 1 and removes nothing, so the pass's indices stay valid. The pass's own guard reaches
        // 0 and compacts.
        if (--scheduler.passDepth_ == 0)
            scheduler.Compact();
    }
};

RoutineScheduler& RoutineScheduler::Get()
{
    static RoutineScheduler scheduler;
    return scheduler;
}

RunningRoutine RoutineScheduler::Start(Component* owner, Routine routine)
{
    Routine::Handle root = routine.Release();
    if (!root)
        return {};
    auto state = std::make_unique<RoutineState>();
    // Ids begin at 1, which leaves 0 for the empty RunningRoutine that is returned when there is
    // no coroutine.
    state->id = ++nextId_;
    state->owner = owner;
    state->root = root;
    state->leaf = root;
    state->frame = Time::frameCount();
    root.promise().state = state.get();
    RoutineState& started = *state;
    const RunningRoutine result{started.id};
    // The entry goes into the list before the first step, so the routine can already be found and
    // stopped while it runs. The state lives on the heap, so `started` survives the vector growing
    // when the routine starts others.
    states_.push_back(std::move(state));
    PassGuard guard(*this);
    Resume(started);
    return result;
}

void RoutineScheduler::Resume(RoutineState& state)
{
    state.wait = RoutineWait::None;
    state.running = true;
    state.leaf.resume();
    state.running = false;
    if (state.exception)
    {
        LogRoutineException(state.exception);
        state.exception = nullptr;
        state.finished = true;
    }
    // A routine that was stopped during its own step could not be destroyed then; it is retired
    // here, now that it is suspended.
    if (state.finished || state.stopped)
        Retire(state);
}

void RoutineScheduler::Retire(RoutineState& state)
{
    if (state.running || !state.root)
        return; // destroyed once its current step returns
    state.stopped = true;
    // Clearing root first means that a Stop or StopAll called by destructors in the frame passes
    // over this entry. It also marks the entry for Compact.
    Routine::Handle root = std::exchange(state.root, {});
    // Destroying the outer frame destroys the nested ones it holds.
    CallGuarded([&] { root.destroy(); });
}

void RoutineScheduler::Stop(RunningRoutine routine)
{
    PassGuard guard(*this);
    // By index: destroying a routine may start others.
    for (size_t i = 0; i < states_.size(); ++i)
    {
        RoutineState& state = *states_[i];
        if (state.id == routine.id && state.root)
        {
            // If the routine is stopping itself, Retire returns early and this flag makes Resume
            // finish the job.
            state.stopped = true;
            Retire(state);
        }
    }
}

void RoutineScheduler::StopAll(const Component* owner)
{
    PassGuard guard(*this);
    for (size_t i = 0; i < states_.size(); ++i)
    {
        RoutineState& state = *states_[i];
        if (state.owner == owner && state.root)
        {
            state.stopped = true;
            Retire(state);
        }
    }
}

bool RoutineScheduler::IsRunning(RunningRoutine routine) const
{
    return std::any_of(states_.begin(), states_.end(), [&](const auto& state) {
        // A routine stopped in the middle of its step still has its root, so both are checked.
        return state->id == routine.id && state->root && !state->stopped;
    });
}

size_t RoutineScheduler::Count() const
{
    return static_cast<size_t>(std::count_if(states_.begin(), states_.end(),
                                             [](const auto& state) { return state->root && !state->stopped; }));
}

void RoutineScheduler::RunFramePass()
{
    const int32_t frame = Time::frameCount();
    PassGuard guard(*this);
    // Routines started during the pass lie beyond this count; they have already had their first
    // step in Start.
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i)
    {
        RoutineState& state = *states_[i];
        if (!state.root || state.stopped || state.running || state.frame >= frame)
            continue;
        bool ready = false;
        switch (state.wait)
        {
        case RoutineWait::NextFrame: ready = true; break;
        // The slack lets a wait until 2.0 end at 1.99999995, while 1.9999 is still too early.
        case RoutineWait::Seconds: ready = Time::timeAsDouble() + TimeSlack >= state.until; break;
        case RoutineWait::SecondsRealtime:
            ready = Time::realtimeSinceStartupAsDouble() + TimeSlack >= state.until;
            break;
        case RoutineWait::Until:
        case RoutineWait::While:
        {
            bool holds = false;
            // An empty condition counts as false: Until then keeps waiting, and While ends in this
            // pass. If the call is reported as failed, the routine is ended without being resumed.
            if (!CallGuarded([&] { holds = state.condition && state.condition(); }))
            {
                state.stopped = true;
                Retire(state);
                continue;
            }
            ready = state.wait == RoutineWait::Until ? holds : !holds;
            break;
        }
        case RoutineWait::EndOfFrame:
        case RoutineWait::None: break;
        }
        if (ready)
            Resume(state);
    }
}

void RoutineScheduler::RunEndOfFramePass()
{
    const int32_t frame = Time::frameCount();
    // Set before any routine is resumed, because BeginWait copies it to tell waits begun in this
    // pass from earlier ones. A wait begun in frame 10's routine pass ends at the end of frame 10;
    // one begun in this pass ends at the end of frame 11.
    inEndOfFramePass_ = true;
    PassGuard guard(*this);
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i)
    {
        RoutineState& state = *states_[i];
        if (!state.root || state.stopped || state.running || state.wait != RoutineWait::EndOfFrame)
            continue;
        // A wait begun in this pass ends at the end of the next frame.
        if (state.waitedInEndOfFrame && state.frame >= frame)
            continue;
        Resume(state);
    }
    inEndOfFramePass_ = false;
}

void RoutineScheduler::Compact()
{
    std::erase_if(states_, [](const auto& state) { return !state->root; });
}

void RoutineScheduler::Reset()
{
    for (size_t i = 0; i < states_.size(); ++i)
    {
        RoutineState& state = *states_[i];
        // Retire leaves a routine marked as running alone, so the mark is removed first. nextId_
        // is not reset, so a RunningRoutine from before does not match a later routine.
        state.running = false;
        state.stopped = true;
        Retire(state);
    }
    states_.clear();
    inEndOfFramePass_ = false;
    passDepth_ = 0;
}

} // namespace km
