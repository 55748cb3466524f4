#pragma once

#include <cstdint>
#include <random>

namespace km {

// Random integers for jobs: every thread draws from a generator of its own,
// seeded on its first draw from one shared, time-seeded generator while
// that generator's lock is held. Any thread. The built-in terrain jobs draw
// nothing from it (their randomness is a hash of the cell index).
class JobRand
{
public:
    // A non-negative integer below 2^31 − 1.
    static int32_t Next();
    // An integer in [0, max); 0 when max is 0. Throws std::out_of_range for a
    // negative max.
    static int32_t Next(int32_t max);
    // An integer in [min, max); min when they are equal. Throws
    // std::out_of_range when min > max.
    static int32_t Next(int32_t min, int32_t max);

    // The calling thread's generator, made on first use.
    static std::mt19937& GetLocalRandom();
};

} // namespace km
