/*
 * Runs routines under a hand-driven clock and checks in which frame each step happens. A coroutine
 * marks its Host, which stores the current frame count, so one list of numbers shows when it
 * started, resumed and stopped. The tests go from single waits over nesting, stopping and faults
 * to delayed calls, hand-stepped routines, jobs and load requests. A routine started outside a
 * frame runs at once up to its first wait, which is why many lists begin with 0.
 */
#include "EngineTestBase.h"

#include "engine/LoadRequest.h"
#include "engine/jobs/Jobs.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "fixtures/LogCapture.h"

#include <atomic>
#include <stdexcept>
#include <thread>

namespace km {
namespace {

using RoutineTest = EngineTest;
using Frames = std::vector<int32_t>;

// Records the frame count at each step of a routine, the message of an
// exception it caught and the guards its frames destroyed.
struct Host : Component
{
    Frames steps;
    std::string caught;
    int32_t guardsDestroyed = 0;
    void Mark() { steps.push_back(Time::frameCount()); }
};

// Marks before and after one wait, so the two numbers give the frames in which it began and ended.
// A kind outside 0 to 3 would wait for nothing and mark twice in the same frame.
Routine Waits(Host* host, int32_t kind)
{
    host->Mark();
    switch (kind)
    {
    case 0: co_await NextFrame(); break;
    case 1: co_await WaitForSeconds(0.5f); break;
    case 2: co_await WaitForSecondsRealtime(0.5f); break;
    case 3: co_await WaitForEndOfFrame(); break;
    }
    host->Mark();
}

// Starts the routine from inside a frame, which the end-of-frame case needs in order to resume in
// the frame it began. The starter owns the routine, while the marks go to the host.
struct Starter : Component
{
    int32_t kind = 0;
    Host* host = nullptr;
    void Update() override
    {
        if (Time::frameCount() == 2)
            StartRoutine(Waits(host, kind));
    }
};

TEST_F(RoutineTest, EachWaitResumesOnTheRightFrame)
{
    struct Case
    {
        int32_t kind;
        float timeScale;
        Frames expected;
    };
    // Started during Update of frame 2, frames of 0.25 s.
    const Case cases[] = {
        {0, 1.0f, {2, 3}},    // next frame
        {1, 1.0f, {2, 4}},    // 0.5 s scaled: frame 4
        {1, 0.5f, {2, 6}},    // half speed: twice as many frames
        {2, 0.5f, {2, 4}},    // real time ignores the time scale
        {3, 1.0f, {2, 2}},    // end of the same frame
    };
    for (const Case& c : cases)
    {
        // Puts the frame count back to the start and removes the previous host and starter, as the
        // expected lists count from a fresh engine. The time scale follows the reset so that every
        // case runs at its own.
        Engine::Reset();
        Time::SetTimeScale(c.timeScale);
        SceneObject* o = SceneObject::Create("o");
        auto* host = o->AddComponent<Host>();
        auto* starter = o->AddComponent<Starter>();
        starter->kind = c.kind;
        starter->host = host;
        // Eight frames reach past the latest expected step, in frame 6, so an extra or late mark
        // would show.
        Engine::RunFrames(8, 0.25f);
        EXPECT_EQ(host->steps, c.expected) << "wait kind " << c.kind << " scale " << c.timeScale;
    }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsOnly)
{
    auto* host = SceneObject::Create("o")->AddComponent<Host>();
    Time::SetTimeScale(0.0f);
    // Both routines mark the same host at frame 0, which gives the two zeros in the list below.
    host->StartRoutine(Waits(host, 1));
    host->StartRoutine(Waits(host, 2));
    Engine::RunFrames(10, 0.25f);
    EXPECT_EQ(host->steps, (Frames{0, 0, 2})); // only the real-time wait ended (at 0.5 s)
}

// The flag is read through a pointer on every check, so a later write by the test is seen. The
// pointed-to bool has to outlive the routine.
Routine UntilFlag(Host* host, const bool* flag)
{
    co_await WaitUntil([flag] { return *flag; });
    host->Mark();
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame)
{
    bool flag = false;
    auto* host = SceneObject::Create("o")->AddComponent<Host>();
    host->StartRoutine(UntilFlag(host, &flag));
    Engine::RunFrames(3, 0.1f);
    EXPECT_TRUE(host->steps.empty());
    // Set between frames 3 and 4, so the first check that can see it is in frame 4.
    flag = true;
    Engine::RunFrame(0.1f);
    EXPECT_EQ(host->steps, Frames{4});
}

Routine Inner(Host* host)
{
    host->Mark();
    co_await NextFrame();
    host->Mark();
}

// Awaiting another routine runs it inside this one. The mark after it shares a frame with the last
// mark of Inner, since the return costs no frame of its own.
Routine Outer(Host* host)
{
    co_await Inner(host);
    host->Mark();
    co_await NextFrame();
    host->Mark();
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsCaller)
{
    auto* host = SceneObject::Create("o")->AddComponent<Host>();
    host->StartRoutine(Outer(host));
    Engine::RunFrames(3, 0.1f);
    // Frame 0 (started outside a frame), inner ends in frame 1, outer goes on at once.
    EXPECT_EQ(host->steps, (Frames{0, 1, 1, 2}));
}

// Does not end by itself, so it stops when it is stopped, or when its owner is deactivated or
// destroyed.
Routine Forever(Host* host)
{
    for (;;)
    {
        host->Mark();
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, DestroyingTheOwnerMidFrameStopsItsRoutines)
{
    SceneObject* o = SceneObject::Create("o");
    auto* host = o->AddComponent<Host>();
    host->StartRoutine(Forever(host));
    // Destroys its target in Update, in the middle of a frame, before routines are resumed.
    struct Killer : Component
    {
        Handle<SceneObject> target;
        void Update() override
        {
            if (Time::frameCount() == 2)
                Object::Destroy(target.Get());
        }
    };
    SceneObject::Create("killer")->AddComponent<Killer>()->target = o;
    Frames seen;
    // The host's memory goes at the end of frame 2; watch its steps until then.
    struct Watcher : Component
    {
        // The handle turns false once the host is gone, which keeps LateUpdate from reading freed
        // memory. The copy in seen lies outside the component and keeps the last list.
        Handle<Host> host;
        Frames* seen;
        void LateUpdate() override
        {
            if (host)
                *seen = host->steps;
        }
    };
    auto* watcher = SceneObject::Create("watcher")->AddComponent<Watcher>();
    watcher->host = host;
    watcher->seen = &seen;
    Engine::RunFrames(4, 0.1f);
    // Ran at start (frame 0) and in frame 1; destroyed in Update of frame 2, before the routine pass.
    EXPECT_EQ(seen, (Frames{0, 1}));
    // The routine must leave the scheduler as well, not merely fall silent.
    EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

TEST_F(RoutineTest, StopRoutineAndDeactivationStopIt)
{
    SceneObject* o = SceneObject::Create("o");
    auto* host = o->AddComponent<Host>();
    const RunningRoutine first = host->StartRoutine(Forever(host));
    Engine::RunFrame(0.1f);
    // Stopped after its step in frame 1, so frame 2 adds nothing.
    host->StopRoutine(first);
    Engine::RunFrame(0.1f);
    EXPECT_EQ(host->steps, (Frames{0, 1}));

    // The new routine marks at once, with the frame count still at 2. Deactivating the object then
    // ends it before frame 3.
    host->StartRoutine(Forever(host));
    o->SetActive(false);
    Engine::RunFrame(0.1f);
    EXPECT_EQ(host->steps, (Frames{0, 1, 2}));
    EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);

    fixtures::LogCapture capture;
    // Starting on an inactive object gives a RunningRoutine that tests false, and an error is
    // logged instead of an exception thrown.
    EXPECT_FALSE(host->StartRoutine(Forever(host)));
    EXPECT_TRUE(capture.Contains(LogType::Error, "inactive"));
}

Routine StopsItself(Host* host)
{
    host->Mark();
    co_await NextFrame();
    // A coroutine that is running cannot be destroyed from within itself, since it has to be
    // suspended first. The scheduler therefore lets it go on to its next wait, and the mark in
    // frame 1 still happens.
    host->StopAllRoutines();
    host->Mark(); // runs: stopping takes effect at the next wait
    co_await NextFrame();
    host->Mark();
}

Routine Throws(Host* host)
{
    co_await NextFrame();
    host->Mark();
    throw std::runtime_error("routine fault");
}

TEST_F(RoutineTest, SelfStopAndExceptionsEndOnlyThatRoutine)
{
    // Set up before any routine starts, so that the message of the later fault is caught.
    fixtures::LogCapture capture;
    auto* host = SceneObject::Create("o")->AddComponent<Host>();
    host->StartRoutine(StopsItself(host));
    Engine::RunFrames(3, 0.1f);
    EXPECT_EQ(host->steps, (Frames{0, 1})); // the last step never runs

    host->steps.clear();
    host->StartRoutine(Throws(host));
    host->StartRoutine(Forever(host));
    Engine::RunFrames(2, 0.1f);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "routine fault"));
    // Two routines share the host and one throws in its second step. The remaining one shows that
    // the fault neither escaped from RunFrames nor took its neighbour along.
    EXPECT_EQ(RoutineScheduler::Get().Count(), 1u);
}

TEST_F(RoutineTest, InvokeAndInvokeRepeating)
{
    auto* host = SceneObject::Create("o")->AddComponent<Host>();
    int32_t once = 0, repeated = 0;
    host->Invoke([&] { ++once; }, 0.5f);
    // The first number is the delay and the second the interval. The fifth call would be due at
    // 2.25, after the last frame at 2.0.
    host->InvokeRepeating([&] { ++repeated; }, 0.25f, 0.5f);
    Engine::RunFrames(8, 0.25f); // time 0.25 .. 2.0
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 4); // at 0.25, 0.75, 1.25, 1.75
}

// Adds one to the host's count when it goes out of scope, so a coroutine frame torn down in
// mid-wait is counted like one that ran to its end. The host must outlive the guard.
struct Guard
{
    Host* host;
    ~Guard() { ++host->guardsDestroyed; }
};

// Copies in steps: a frame, half a second, then possibly a fault.
Routine Operation(Host* host, bool fail)
{
    // Declared before the first wait, so it lives through all the suspensions of the routine.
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
    // Owned by the driver's coroutine frame: if the driver goes, the operation and its guard go
    // with it.
    Routine operation = Operation(host, fail);
    try
    {
        // Each round runs the operation to its next wait, then passes that wait to the scheduler
        // as the driver's own. Without the co_await the loop would run all steps in one frame and
        // ignore the half second.
        while (operation.Step())
            co_await operation.Waiting();
    }
    catch (const std::exception& e)
    {
        host->caught = e.what();
    }
    host->Mark();
}

TEST_F(RoutineTest, SteppedRoutineWaitsAsItWouldAloneAndRethrows)
{
    // Frames of 0.25 s from frame 1: the half second ends in frame 3.
    auto* alone = SceneObject::Create("alone")->AddComponent<Host>();
    // The undriven run is the yardstick: the driven one must mark in the same frames and add just
    // the driver's closing mark.
    alone->StartRoutine(Operation(alone, false));
    auto* driven = SceneObject::Create("driven")->AddComponent<Host>();
    driven->StartRoutine(Driver(driven, false));
    auto* failing = SceneObject::Create("failing")->AddComponent<Host>();
    failing->StartRoutine(Driver(failing, true));
    Engine::RunFrames(6, 0.25f);

    EXPECT_EQ(alone->steps, (Frames{0, 1, 3, 4}));
    EXPECT_EQ(driven->steps, (Frames{0, 1, 3, 4, 4})); // the driver goes on in the same step
    EXPECT_EQ(driven->caught, "");
    // The third and fourth entries are the operation's last mark and the driver's, both in frame
    // 3, since the catch block does not wait.
    EXPECT_EQ(failing->steps, (Frames{0, 1, 3, 3}));
    EXPECT_EQ(failing->caught, "Cannot copy Saves: disk full");
    EXPECT_EQ(failing->guardsDestroyed, 1);
}

TEST_F(RoutineTest, StoppingTheDriverEarlyRunsTheSteppedCleanupOnce)
{
    auto* host = SceneObject::Create("o")->AddComponent<Host>();
    const RunningRoutine running = host->StartRoutine(Driver(host, false));
    Engine::RunFrames(2, 0.25f);
    EXPECT_EQ(host->guardsDestroyed, 0);
    // The count goes from 0 to 1 during this call, and the four frames after it must not raise it
    // again.
    host->StopRoutine(running);
    EXPECT_EQ(host->guardsDestroyed, 1);
    Engine::RunFrames(4, 0.25f);
    EXPECT_EQ(host->guardsDestroyed, 1);
    EXPECT_EQ(host->steps, (Frames{0, 1}));
}

Routine AwaitJob(Host* host, JobHandle job)
{
    // A fault of the job is thrown again at the co_await, on the routine's side, so an ordinary
    // catch block receives it.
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

TEST_F(RoutineTest, WaitJobResumesInTheFirstFrameAfterTheJobAndRethrows)
{
    std::atomic<bool> release{false};
    // Keeps the job unfinished for as long as the test wants: the wait returns once the flag
    // differs from false. The lambda refers to a local, so the release below must come before the
    // test ends.
    JobHandle held = Jobs::Schedule([&] { release.wait(false); });
    auto* host = SceneObject::Create("o")->AddComponent<Host>();
    host->StartRoutine(AwaitJob(host, held));
    Engine::RunFrames(3, 0.1f);
    EXPECT_TRUE(host->steps.empty());
    release = true;
    release.notify_all();
    // Waits for the worker to finish, since releasing the flag alone does not mean that the job
    // has completed by the next frame.
    while (!held.IsCompleted())
        std::this_thread::yield();
    Engine::RunFrame(0.1f);
    EXPECT_EQ(host->steps, (Frames{4}));

    auto* done = SceneObject::Create("done")->AddComponent<Host>();
    JobHandle finished = Jobs::Schedule([] {});
    // Completed before the routine starts, so the mark falls into the StartRoutine call itself,
    // while the frame count is still 4.
    finished.Complete();
    done->StartRoutine(AwaitJob(done, finished));
    EXPECT_EQ(done->steps, (Frames{4})); // a completed job does not wait at all

    auto* failing = SceneObject::Create("failing")->AddComponent<Host>();
    JobHandle broken = Jobs::Schedule([] { throw std::runtime_error("sampler failed"); });
    // The job may or may not have failed by now. Either way the catch block must get its message
    // by the end of the next frame.
    failing->StartRoutine(AwaitJob(failing, broken));
    Jobs::CompleteAll();
    Engine::RunFrame(0.1f);
    EXPECT_EQ(failing->caught, "sampler failed");
}

// Holds a share of the request in the coroutine frame and can only read it, as the pointer is to
// const.
Routine AwaitLoad(Host* host, std::shared_ptr<const LoadRequest> request)
{
    co_await WaitLoad(request);
    host->Mark();
}

TEST_F(RoutineTest, WaitLoadEndsWhenTheRequestIsDoneOrFailed)
{
    auto loading = std::make_shared<LoadRequest>();
    auto failing = std::make_shared<LoadRequest>();
    auto* a = SceneObject::Create("a")->AddComponent<Host>();
    auto* b = SceneObject::Create("b")->AddComponent<Host>();
    a->StartRoutine(AwaitLoad(a, loading));
    b->StartRoutine(AwaitLoad(b, failing));
    // Progress by itself does not end the wait: two frames pass without a mark.
    loading->SetProgress(0.4f);
    Engine::RunFrames(2, 0.1f);
    EXPECT_TRUE(a->steps.empty());
    EXPECT_FLOAT_EQ(loading->progress(), 0.4f);

    loading->Finish();
    // The routine on this request resumes like the other one, with no exception, so code that
    // waits has to look at the state or the error itself.
    failing->Fail("package is damaged");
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
