/*
 * Draws random integers from one generator per thread, so threads share no state once theirs
 * exists. A thread's first draw seeds its generator from a global, clock-seeded one, under a mutex
 * because several threads may get there at once.
 */
#include "terrain/JobRand.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace km {

namespace {

struct SharedSeeds
{
    std::mutex lock;
    std::mt19937 Global{static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
};

SharedSeeds& Shared()
{
    static SharedSeeds shared;
    return shared;
}

// Needs min < max, so callers handle equal bounds themselves: Next(5, 5) returns 5 without
// drawing.
int32_t Draw(int32_t min, int32_t max)
{
    // [min, max), drawn as the inclusive [min, max - 1].
    std::uniform_int_distribution<int64_t> range(min, static_cast<int64_t>(max) - 1);
    return static_cast<int32_t>(range(JobRand::GetLocalRandom()));
}

} // namespace

std::mt19937& JobRand::GetLocalRandom()
{
    thread_local std::unique_ptr<std::mt19937> local;
    if (!local)
    {
        uint32_t seed;
        {
            SharedSeeds& shared = Shared();
            std::lock_guard<std::mutex> guard(shared.lock);
            seed = shared.Global();
        }
        local = std::make_unique<std::mt19937>(seed);
    }
    return *local;
}

int32_t JobRand::Next()
{
    // The upper bound is excluded, so the largest result is 0x7FFFFFFE.
    return Draw(0, 0x7FFFFFFF);
}

int32_t JobRand::Next(int32_t max)
{
    if (max < 0)
        throw std::out_of_range("JobRand.Next: max must not be negative");
    return max == 0 ? 0 : Draw(0, max);
}

int32_t JobRand::Next(int32_t min, int32_t max)
{
    if (min > max)
        throw std::out_of_range("JobRand.Next: min must not be greater than max");
    return min == max ? min : Draw(min, max);
}

} // namespace km
