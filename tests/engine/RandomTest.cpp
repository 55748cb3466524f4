/*
 * Checks that drawing random numbers can be repeated: seeding, saving and restoring state, and
 * drawing on other threads. The static Random functions act on a state that belongs to the calling
 * thread, while a RandomSequence object carries its own, and both expose it as a RandomState that
 * can move from one to the other. The tests record some draws, put the state back by seed or by
 * value, and expect the same draws again, with jobs and threads running in between in some cases.
 */
#include "engine/Random.h"
#include "engine/jobs/Jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace km {
namespace {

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
        // The integer range leaves out its upper bound, so only -3 to 2 can come up, and 2000
        // draws are expected to hit all six. The float range is allowed to return its upper bound,
        // hence ASSERT_LE below.
        const int32_t value = Random::Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        seen.insert(value);
        const float f = Random::Range(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
    }
    EXPECT_EQ(seen.size(), 6u);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The widest range spans 2^32 - 1 values, more than an int32_t can hold, and must still
    // exclude the upper bound.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(RandomTest, WorkerThreadsHaveTheirOwnState)
{
    Random::Reset();
    const uint32_t mainFirst = Random::NextUInt32();
    uint32_t a = 0, b = 0;
    // Joining before the next thread starts keeps the order in which the threads are seeded fixed,
    // and makes it sound to read a and b afterwards.
    std::thread([&] { a = Random::NextUInt32(); }).join();
    std::thread([&] { b = Random::NextUInt32(); }).join();
    EXPECT_NE(a, b); // each thread is seeded from the global generator in turn
    Random::Reset();
    EXPECT_EQ(Random::NextUInt32(), mainFirst);
}

TEST(RandomTest, RestoredStateRepeatsItsDraws)
{
    Random::InitState(99);
    // One draw moves the state away from the fresh seed, so the saved state is one from
    // mid-sequence.
    Random::Range(0, 10);
    const RandomState saved = Random::State();
    std::vector<int32_t> first;
    for (int32_t i = 0; i < 10; ++i)
        first.push_back(Random::Range(0, 1000000));
    const RandomState afterFirst = Random::State();
    Random::SetState(saved);
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(Random::Range(0, 1000000), first[static_cast<size_t>(i)]);
    EXPECT_EQ(Random::State(), afterFirst);

    // A zero state (never produced by the generator) still draws.
    Random::SetState({});
    EXPECT_NE(Random::NextUInt32() | Random::NextUInt32(), 0u);
}

TEST(RandomTest, ASequenceOfItsOwnDrawsWhatASeededThreadDraws)
{
    // Made on a worker, it repeats the main thread's draws after the seed,
    // and its state carries them on.
    std::vector<float> drawn;
    RandomState after;
    Jobs::Schedule([&] {
        RandomSequence sequence(417);
        for (int32_t i = 0; i < 50; ++i)
            drawn.push_back(i % 2 ? sequence.value() : static_cast<float>(sequence.Range(1, 32)));
        after = sequence.State();
    }).Complete();
    Random::InitState(417);
    // Integer and float draws alternate in the same order as in the job, because each draw depends
    // on the state the previous one left.
    for (int32_t i = 0; i < 50; ++i)
        EXPECT_EQ(i % 2 ? Random::value() : static_cast<float>(Random::Range(1, 32)), drawn[static_cast<size_t>(i)]);
    EXPECT_EQ(Random::State(), after);
    const uint32_t next = Random::NextUInt32();
    Random::SetState(after);
    EXPECT_EQ(Random::NextUInt32(), next);
    EXPECT_EQ(RandomSequence(5).Range(3, 3), 3) << "an empty range draws nothing";
}

// Jobs draw meanwhile, and the main thread runs some of them while it waits:
// its own sequence stays the same whatever the number of workers.
TEST(RandomTest, MainThreadSequenceDoesNotDependOnWorkers)
{
    const int32_t previous = Jobs::WorkerCount();
    std::vector<std::vector<uint32_t>> sequences;
    for (int32_t workers : {1, 8})
    {
        Jobs::SetWorkerCount(workers);
        Random::InitState(2024);
        std::vector<uint32_t> sequence;
        std::atomic<uint32_t> sink{0};
        // The sum is atomic because batches of 64 run on several threads at once. The lambda
        // refers to it, so the handle must be completed before the loop body ends.
        JobHandle drawing = Jobs::ScheduleParallelFor(20000, 64, [&](int32_t) { sink += Random::NextUInt32(); });
        for (int32_t i = 0; i < 5; ++i)
            sequence.push_back(Random::NextUInt32());
        drawing.Complete();
        for (int32_t i = 0; i < 5; ++i)
            sequence.push_back(Random::NextUInt32());
        sequences.push_back(sequence);
    }
    // The worker count outlives this test, so the earlier value is put back.
    Jobs::SetWorkerCount(previous);
    EXPECT_EQ(sequences[0], sequences[1]);
}

} // namespace
} // namespace km
