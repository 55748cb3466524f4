/*
 * Checks the simple job interface and the random generator. Jobs are scheduled, completed through
 * their handle and judged by what they wrote; an exception inside a job surfaces in Complete. The
 * generator is seeded and must repeat its sequence, keep to its ranges and give other threads a
 * state of their own.
 */
#include "engine/Random.h"
#include "engine/jobs/JobSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace km {
namespace {

TEST(JobSystemTest, ParallelForCoversEveryIndexOnce)
{
    // Atomic counters, since indices run on several threads and a doubled index must show up as 2.
    std::vector<std::atomic<int32_t>> hits(10000);
    JobSystem::ParallelFor(static_cast<int32_t>(hits.size()), [&](int32_t i) { hits[static_cast<size_t>(i)]++; }, 64);
    for (const auto& hit : hits)
        ASSERT_EQ(hit.load(), 1);
}

TEST(JobSystemTest, ScheduledJobCompletesAndPassesItsException)
{
    int32_t result = 0;
    JobHandle job = JobSystem::Schedule([&] { result = 42; });
    job.Complete();
    EXPECT_TRUE(job.IsCompleted());
    EXPECT_EQ(result, 42);

    JobHandle failing = JobSystem::Schedule([] { throw std::runtime_error("job fault"); });
    EXPECT_THROW(failing.Complete(), std::runtime_error);
    EXPECT_NO_THROW(failing.Complete()); // reported once
    JobHandle empty;
    EXPECT_NO_THROW(empty.Complete());
}

TEST(RandomTest, SeedGivesTheSameSequenceAndRangesHold)
{
    Random::InitState(1234);
    std::vector<int32_t> first;
    for (int32_t i = 0; i < 20; ++i)
        first.push_back(Random::Range(0, 1000));
    Random::InitState(1234);
    for (int32_t i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);

    std::set<int32_t> seen;
    for (int32_t i = 0; i < 2000; ++i)
    {
        const int32_t value = Random::Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        seen.insert(value);
        const float f = Random::Range(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        // The float range may return its upper end, whereas the integer range above excludes it.
        ASSERT_LE(f, 4.0f);
    }
    // The values -3 to 2, so both ends of the half-open range are reached.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width of this range, 2^32 - 1, does not fit a signed 32-bit integer.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(RandomTest, WorkerThreadsHaveTheirOwnState)
{
    Random::Reset();
    const uint32_t mainFirst = Random::NextUInt32();
    uint32_t a = 0, b = 0;
    // Joined at once, so the two threads take their seeds one after the other.
    std::thread([&] { a = Random::NextUInt32(); }).join();
    std::thread([&] { b = Random::NextUInt32(); }).join();
    EXPECT_NE(a, b); // each thread is seeded from the global generator in turn
    Random::Reset();
    EXPECT_EQ(Random::NextUInt32(), mainFirst);
}

} // namespace
} // namespace km
