/*
 * Checks the job scheduler and the unmanaged containers its jobs work on. Jobs are scheduled with
 * optional dependencies, combined with WhenAll and waited for with Complete, which also hands over
 * their exceptions. Gates, sleeps and held workers force the orderings that a test wants to
 * observe. Jobs capture locals of the test by reference, so a test has to complete them before
 * those locals go out of scope. The parameterised fixture sets the worker count, which is shared
 * by the whole process, and restores it afterwards.
 */
#include "engine/jobs/BoundedList.h"
#include "engine/jobs/Jobs.h"
#include "engine/jobs/NativeBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace km {
namespace {

// Holds a job back until the test opens it. The main thread helps with jobs
// while it waits in Complete(), so a test opens every gate before it
// completes anything.
struct Gate
{
    std::atomic<bool> open{false};
    // Blocks while the value is false and returns at once if the gate is already open, so opening
    // it early loses nothing.
    void Wait() { open.wait(false); }
    void Open()
    {
        // The value has to change before the notification, since a woken waiter checks it again
        // and would go back to sleep.
        open.store(true);
        open.notify_all();
    }
};

// Completes the job and returns the text of its exception. This uses up the one report a job
// gives, so a second call for the same job yields "no exception".
std::string MessageOf(JobHandle handle)
{
    try
    {
        handle.Complete();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "no exception";
}

// Every test runs on one worker and on eight.
class JobsTest : public ::testing::TestWithParam<int32_t>
{
protected:
    void SetUp() override
    {
        // Remembered before it is changed, so that TearDown can put the count back for other
        // tests.
        previous_ = Jobs::WorkerCount();
        Jobs::SetWorkerCount(GetParam());
    }
    void TearDown() override { Jobs::SetWorkerCount(previous_); }

private:
    int32_t previous_ = 1;
};

INSTANTIATE_TEST_SUITE_P(Workers, JobsTest, ::testing::Values(1, 8));

TEST_P(JobsTest, DependentJobRunsAfterItsPredecessorAndSeesItsWrites)
{
    EXPECT_EQ(Jobs::WorkerCount(), GetParam());
    Gate gate;
    NativeBuffer<int32_t> values(4096, Allocator::PerUpdate);
    JobHandle fill = Jobs::ScheduleParallelFor(values.Length(), 64, [&](int32_t i) {
        // Holding index 0 keeps its batch, and with it the whole fill job, unfinished while other
        // batches may go on.
        if (i == 0)
            gate.Wait();
        values[i] = i * 3;
    });
    int64_t sum = -1;
    JobHandle total = Jobs::Schedule(
        [&] {
            // Starts from -1 outside, so a job that never ran cannot be mistaken for an empty sum.
            sum = 0;
            for (int32_t v : values)
                sum += v;
        },
        fill);
    EXPECT_FALSE(total.IsCompleted()); // held back while its predecessor is
    gate.Open();
    total.Complete();
    EXPECT_TRUE(fill.IsCompleted());
    // Three times the sum of 0 to 4095, which is 25159680. A value not yet written would make it
    // smaller, as the buffer starts zeroed.
    EXPECT_EQ(sum, 3LL * 4095 * 4096 / 2);
}

TEST_P(JobsTest, ParallelForVisitsEveryIndexOnceInWholeBatches)
{
    // Not a multiple of 128: 507 full batches cover 64896 indices and the last one holds the
    // remaining 104.
    const int32_t count = 65000;
    std::vector<std::atomic<int32_t>> hits(count);
    std::atomic<bool> badBatch{false};
    Jobs::ScheduleBatches(count, 128, [&](int32_t begin, int32_t end) {
        // A batch must start on a multiple of 128 and be full, unless it is the one that ends at
        // the count.
        if (begin % 128 != 0 || end - begin > 128 || (end - begin < 128 && end != count))
            badBatch = true;
        for (int32_t i = begin; i < end; ++i)
            hits[static_cast<size_t>(i)]++;
    }).Complete();
    EXPECT_FALSE(badBatch);
    for (const auto& hit : hits)
        ASSERT_EQ(hit.load(), 1);

    int32_t calls = 0;
    Jobs::ScheduleParallelFor(0, 64, [&](int32_t) { ++calls; }).Complete();
    EXPECT_EQ(calls, 0);
}

TEST_P(JobsTest, WhenAllCompletesOnlyAfterEveryHandle)
{
    Gate gate;
    std::atomic<bool> finished[3] = {false, false, false};
    std::vector<JobHandle> jobs;
    // k is captured by value because the loop variable is gone or changed by the time the job
    // runs. The sleeps are 8, 4 and 0 ms, so the first job scheduled finishes last.
    for (int32_t k = 0; k < 3; ++k)
        jobs.push_back(Jobs::Schedule([&, k] {
            gate.Wait();
            // Different lengths, so that a combination that ended with the
            // first or the fastest would be caught below.
            std::this_thread::sleep_for(std::chrono::milliseconds(8 - 4 * k));
            finished[k] = true;
        }));
    JobHandle all = Jobs::WhenAll(jobs[0], jobs[1], jobs[2]);
    bool dependentSawAll = false;
    // The job records what it saw at its own start; checking the flags after Complete would not
    // show when it ran.
    JobHandle after = Jobs::Schedule([&] { dependentSawAll = finished[0] && finished[1] && finished[2]; }, all);
    EXPECT_FALSE(all.IsCompleted());
    gate.Open();
    all.Complete();
    for (const JobHandle& job : jobs)
        EXPECT_TRUE(job.IsCompleted());
    after.Complete();
    EXPECT_TRUE(dependentSawAll);
    // Empty handles count as finished, so combining them neither blocks nor throws.
    EXPECT_NO_THROW(Jobs::WhenAll({JobHandle(), JobHandle()}).Complete());
}

TEST_P(JobsTest, ExceptionReachesCompleteOfEveryDependentAndOnlyOnce)
{
    bool dependentRan = false;
    JobHandle failing = Jobs::Schedule([] { throw std::runtime_error("height buffer broken"); });
    JobHandle dependent = Jobs::Schedule([&] { dependentRan = true; }, failing);
    JobHandle further = Jobs::Schedule([] {}, dependent);
    JobHandle combined = Jobs::WhenAll(Jobs::Schedule([] {}), further);
    // Scheduled after the failure is over: it still inherits it.
    while (!failing.IsCompleted())
        std::this_thread::yield();
    // Its predecessor has already ended here, so the exception has to be kept with the job and not
    // just passed on at the moment of failure.
    JobHandle late = Jobs::Schedule([] {}, failing);

    // Each of the five handles throws on its own: completing the first does not use up the report
    // of the others.
    for (JobHandle handle : {failing, dependent, further, combined, late})
        EXPECT_EQ(MessageOf(handle), "height buffer broken");
    // A job whose predecessor failed is skipped, though its handle still completes.
    EXPECT_FALSE(dependentRan);
    EXPECT_NO_THROW(failing.Complete()); // reported once per job
    EXPECT_NO_THROW(JobHandle().Complete());
}

TEST_P(JobsTest, JobThatWaitsForAnotherJobFailsInsteadOfBlockingAWorker)
{
    JobHandle other = Jobs::Schedule([] {});
    JobHandle waiting = Jobs::Schedule([&] { other.Complete(); });
    // Nothing orders the two jobs, so the other one may or may not have finished by then. The
    // inner Complete throws in either case, and that exception arrives here as the waiting job's
    // own.
    EXPECT_THROW(waiting.Complete(), std::logic_error);
}

TEST_P(JobsTest, ParallelAppendersStopAtCapacityAndCountRefusals)
{
    // 100 * 200 = 20000 appends compete for 16250 slots, so exactly 3750 must be refused.
    constexpr int32_t capacity = 16250, jobs = 100, perJob = 200;
    BoundedList<int32_t> list(capacity, Allocator::Persistent);
    std::vector<JobHandle> handles;
    for (int32_t j = 0; j < jobs; ++j)
        handles.push_back(Jobs::Schedule([&list, j] {
            for (int32_t k = 0; k < perJob; ++k)
                list.TryAppend(j * perJob + k);
        }));
    Jobs::WhenAll(handles).Complete();

    EXPECT_EQ(list.Length(), capacity);
    EXPECT_EQ(list.RefusedCount(), jobs * perJob - capacity);
    const std::set<int32_t> distinct(list.span().begin(), list.span().end());
    // Each job appends its own range of numbers, so no value occurs twice in the input and a
    // smaller set would mean duplicated entries.
    EXPECT_EQ(static_cast<int32_t>(distinct.size()), capacity); // no slot written twice
    // A value of 20000 or more could only come from a slot that was counted but never filled by a
    // job.
    EXPECT_LT(*distinct.rbegin(), jobs * perJob);

    EXPECT_FALSE(list.TryAppend(-1));
    list.Clear();
    EXPECT_EQ(list.Length(), 0);
    // Clear also resets the refusals, which include the append refused just before it.
    EXPECT_EQ(list.RefusedCount(), 0);
    EXPECT_TRUE(list.TryAppend(7));
    EXPECT_EQ(list[0], 7);
}

TEST_P(JobsTest, ReleaseFreesABufferOnlyAfterItsDependency)
{
    // The count covers the whole process, so the test compares with this starting value instead of
    // zero.
    const int64_t before = NativeMemory::LiveAllocations(Allocator::PerUpdate);
    Gate gate;
    NativeBuffer<float> heights(1000, Allocator::PerUpdate);
    for (float& h : heights)
        h = 0.5f;
    float sum = 0.0f;
    // Captures a span and not the buffer, because the buffer object is moved from below. The span
    // still points to the same memory, which changes owner but not place.
    JobHandle reader = Jobs::Schedule([&gate, &sum, data = heights.span()] {
        gate.Wait();
        for (float h : data) // freed memory here would be an ASan report
            sum += h;
    });
    JobHandle release = Jobs::ReleaseAfter(std::move(heights), reader);
    EXPECT_FALSE(heights.IsCreated());
    // The reader is still waiting at its gate, so the memory must be alive although the local
    // buffer has given it up.
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::PerUpdate), before + 1);
    gate.Open();
    release.Complete();
    EXPECT_EQ(sum, 500.0f);
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::PerUpdate), before);

    // A failed dependency still releases.
    NativeBuffer<int32_t> other(10, Allocator::PerUpdate);
    JobHandle failing = Jobs::Schedule([] { throw std::runtime_error("no"); });
    // The release job passes on the failure, yet unlike an ordinary dependent it still does its
    // work.
    EXPECT_THROW(Jobs::ReleaseAfter(std::move(other), failing).Complete(), std::runtime_error);
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::PerUpdate), before);
}

TEST_P(JobsTest, HeldWorkersRunNothingUntilReleasedAndCompletingReleasesThem)
{
    std::atomic<int32_t> ran{0};
    const auto count = [&ran] { ++ran; };

    Jobs::HoldWorkers();
    JobHandle first = Jobs::Schedule(count);
    JobHandle dependent = Jobs::Schedule(count, first);
    JobHandle other = Jobs::Schedule(count);
    // Held jobs sit in no worker's queue: however long the workers are given,
    // none of them runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ran.load(), 0);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(other.IsCompleted());
    EXPECT_TRUE(Jobs::WorkersHeld());
    Jobs::ReleaseWorkers();
    EXPECT_FALSE(Jobs::WorkersHeld());
    // The first job needs no mention, since the dependent one cannot finish before it.
    Jobs::WhenAll(dependent, other).Complete();
    EXPECT_EQ(ran.load(), 3);

    // A held job that the main thread completes, and every held job at
    // CompleteAll(), runs instead of blocking it.
    Jobs::HoldWorkers();
    JobHandle completed = Jobs::Schedule(count);
    // Completing lifts the hold for good, not just for this job, so the next part has to hold the
    // workers again.
    completed.Complete();
    EXPECT_EQ(ran.load(), 4);
    EXPECT_FALSE(Jobs::WorkersHeld());
    Jobs::HoldWorkers();
    JobHandle left = Jobs::Schedule(count);
    Jobs::CompleteAll();
    EXPECT_TRUE(left.IsCompleted());
    EXPECT_EQ(ran.load(), 5);
    EXPECT_FALSE(Jobs::WorkersHeld());
}

TEST(NativeBufferTest, StartsZeroedCopiesAndMovesOwnership)
{
    NativeBuffer<int32_t> zeroed(5, Allocator::Persistent);
    for (int32_t v : zeroed)
        EXPECT_EQ(v, 0);
    const int32_t source[] = {4, 5, 6};
    NativeBuffer<int32_t> copy = NativeBuffer<int32_t>::CopyOf(source, Allocator::PerUpdate);
    ASSERT_EQ(copy.Length(), 3);
    EXPECT_EQ(copy[2], 6);
    NativeBuffer<int32_t> moved = std::move(copy);
    // Reading the moved-from buffer is intended: it must report that it owns nothing.
    EXPECT_FALSE(copy.IsCreated());
    EXPECT_EQ(moved[0], 4);
    NativeBuffer<int32_t> empty(0, Allocator::Persistent);
    // Having been created is separate from having elements, so a buffer of length 0 differs from a
    // moved-from one.
    EXPECT_TRUE(empty.IsCreated());
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_THROW(NativeBuffer<int32_t>(-1, Allocator::Persistent), std::invalid_argument);
}

} // namespace
} // namespace km
