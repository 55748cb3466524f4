/*
 * Covers routines that are stepped by another routine, and waits on jobs and load requests.
 * Operation yields its waits to Driver, which passes them on to the scheduler, and a Host
 * component records the frame of each step, a caught message and the number of guards destroyed.
 * The tests advance frames by hand, so the recorded frame numbers are exact.
 */
#include "EngineTestBase.h"

#include "engine/LoadRequest.h"
#include "engine/jobs/Jobs.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <atomic>
#include <stdexcept>
#include <thread>

namespace km {
namespace {

using RoutineStepAndWaitTest = EngineTest;
using Frames = std::vector<int32_t>;

struct Host : Component
{
    Frames steps;
    std::string caught;
    int32_t guardsDestroyed = 0;
    void Mark() { steps.push_back(Time::frameCount()); }
};

// Counts the destruction of the coroutine frame it lives in. The anonymous namespace keeps it and
// Host apart from the types of the same name in RoutineTest.cpp.
struct Guard
{
    Host* host;
    ~Guard() { ++host->guardsDestroyed; }
};

// Copies in steps: a frame, half a second, then possibly a fault.
Routine Operation(Host* host, bool fail)
{
    Guard guard{host};
    host->Mark();
    co_await NextFrame();
    host->Mark();
    co_await WaitForSeconds(0.5f);
    host->Mark();
    if (fail)
        throw std::runtime_error("Cannot copy Saves: disk full");
    co_await NextFrame();
    host->Mark();
}

// Steps the operation by hand and catches its fault, as a wizard does.
Routine Driver(Host* host, bool fail)
{
    // The operation is a local of this coroutine, so destroying the driver destroys it too. That
    // is how its guard runs when the driver is stopped early.
    Routine operation = Operation(host, fail);
    try
    {
        // Step runs the operation up to its next wait and returns false at its end. Handing on
        // Waiting makes the driver sleep exactly as long as the operation would, and a fault comes
        // out of Step inside the try block.
        while (operation.Step())
            co_await operation.Waiting();
    }
    catch (const std::exception& e)
    {
        host->caught = e.what();
    }
    host->Mark();
}

TEST_F(RoutineStepAndWaitTest, SteppedRoutineWaitsAsItWouldAloneAndRethrows)
{
    // Frames of 0.25 s from frame 1: the half second ends in frame 3.
    auto* alone = SceneObject::Create("alone")->AddComponent<Host>();
    alone->StartRoutine(Operation(alone, false));
    auto* driven = SceneObject::Create("driven")->AddComponent<Host>();
    driven->StartRoutine(Driver(driven, false));
    auto* failing = SceneObject::Create("failing")->AddComponent<Host>();
    failing->StartRoutine(Driver(failing, true));
    Engine::RunFrames(6, 0.25f);

    EXPECT_EQ(alone->steps, (Frames{0, 1, 3, 4}));
    EXPECT_EQ(driven->steps, (Frames{0, 1, 3, 4, 4})); // the driver goes on in the same step
    EXPECT_EQ(driven->caught, "");
    // The fault follows the third mark in frame 3, and the driver catches it and marks in that
    // same frame.
    EXPECT_EQ(failing->steps, (Frames{0, 1, 3, 3}));
    EXPECT_EQ(failing->caught, "Cannot copy Saves: disk full");
    // One, not two: unwinding destroys the guard, and the later end of the operation object does
    // not do it again.
    EXPECT_EQ(failing->guardsDestroyed, 1);
}

TEST_F(RoutineStepAndWaitTest, StoppingTheDriverEarlyRunsTheSteppedCleanupOnce)
{
    auto* host = SceneObject::Create("o")->AddComponent<Host>();
    const RunningRoutine running = host->StartRoutine(Driver(host, false));
    Engine::RunFrames(2, 0.25f);
    EXPECT_EQ(host->guardsDestroyed, 0);
    // After frame 2 the operation is in its half-second wait. Stopping destroys both coroutine
    // frames at once, without waiting for another frame.
    host->StopRoutine(running);
    EXPECT_EQ(host->guardsDestroyed, 1);
    Engine::RunFrames(4, 0.25f);
    EXPECT_EQ(host->guardsDestroyed, 1);
    EXPECT_EQ(host->steps, (Frames{0, 1}));
}

Routine AwaitJob(Host* host, JobHandle job)
{
    try
    {
        co_await WaitJob(job);
    }
    catch (const std::exception& e)
    {
        host->caught = e.what();
    }
    host->Mark();
}

TEST_F(RoutineStepAndWaitTest, WaitJobResumesInTheFirstFrameAfterTheJobAndRethrows)
{
    std::atomic<bool> release{false};
    // The worker blocks while the flag is false and holds it by reference, so the job must end
    // before this test returns.
    JobHandle held = Jobs::Schedule([&] { release.wait(false); });
    auto* host = SceneObject::Create("o")->AddComponent<Host>();
    host->StartRoutine(AwaitJob(host, held));
    Engine::RunFrames(3, 0.1f);
    EXPECT_TRUE(host->steps.empty());
    release = true;
    release.notify_all();
    // Spins until the job is seen as complete, so the next frame is surely the first one after it.
    while (!held.IsCompleted())
        std::this_thread::yield();
    Engine::RunFrame(0.1f);
    EXPECT_EQ(host->steps, (Frames{4}));

    auto* done = SceneObject::Create("done")->AddComponent<Host>();
    JobHandle finished = Jobs::Schedule([] {});
    finished.Complete();
    done->StartRoutine(AwaitJob(done, finished));
    EXPECT_EQ(done->steps, (Frames{4})); // a completed job does not wait at all

    auto* failing = SceneObject::Create("failing")->AddComponent<Host>();
    JobHandle broken = Jobs::Schedule([] { throw std::runtime_error("sampler failed"); });
    failing->StartRoutine(AwaitJob(failing, broken));
    // Lets the job run and fail before the frame. Its exception surfaces at the routine's
    // co_await.
    Jobs::CompleteAll();
    Engine::RunFrame(0.1f);
    EXPECT_EQ(failing->caught, "sampler failed");
}

// The request is taken by value, so the coroutine frame holds its own share across the wait.
Routine AwaitLoad(Host* host, std::shared_ptr<const LoadRequest> request)
{
    co_await WaitLoad(request);
    host->Mark();
}

TEST_F(RoutineStepAndWaitTest, WaitLoadEndsWhenTheRequestIsDoneOrFailed)
{
    auto loading = std::make_shared<LoadRequest>();
    auto failing = std::make_shared<LoadRequest>();
    auto* a = SceneObject::Create("a")->AddComponent<Host>();
    auto* b = SceneObject::Create("b")->AddComponent<Host>();
    a->StartRoutine(AwaitLoad(a, loading));
    b->StartRoutine(AwaitLoad(b, failing));
    loading->SetProgress(0.4f);
    Engine::RunFrames(2, 0.1f);
    EXPECT_TRUE(a->steps.empty());
    EXPECT_FLOAT_EQ(loading->progress(), 0.4f);

    loading->Finish();
    failing->Fail("package is damaged");
    // The progress stays at 0 after the failure, whereas Finish lifts the other request from 0.4
    // to 1. A failure ends the wait without throwing, so both routines mark in frame 3.
    failing->SetProgress(0.9f); // ignored once ended
    Engine::RunFrame(0.1f);
    EXPECT_EQ(a->steps, (Frames{3}));
    EXPECT_EQ(b->steps, (Frames{3}));
    EXPECT_EQ(loading->state(), LoadRequest::State::Done);
    EXPECT_FLOAT_EQ(loading->progress(), 1.0f);
    EXPECT_EQ(failing->state(), LoadRequest::State::Failed);
    EXPECT_EQ(failing->error(), "package is damaged");
    EXPECT_FLOAT_EQ(failing->progress(), 0.0f);
}

} // namespace
} // namespace km
