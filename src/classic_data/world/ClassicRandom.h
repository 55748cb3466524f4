#pragma once

// The world readers draw from the classic generator of the core utilities
// (one generator for the whole process). Until that library provides it,
// a generator with the same recurrence stands in.
#if __has_include("core/utility/KMRandom.h")
#include "core/utility/KMRandom.h"
#else
#include <cstdint>

namespace km {

class KMRandom
{
public:
    static void srand(int32_t seed) { next = static_cast<uint32_t>(seed); }
    static void srand(uint32_t seed) { next = seed; }
    static uint32_t rand()
    {
        next = next * 1103515245ull + 12345ull;
        return static_cast<uint32_t>((next >> 16) & 0x7FFF);
    }
    static int32_t random_range(int32_t max) { return static_cast<int32_t>(rand() % static_cast<uint32_t>(max)); }
    static int32_t random_range_inclusive(int32_t min, int32_t max)
    {
        return min + static_cast<int32_t>(static_cast<int64_t>(rand()) % (static_cast<int64_t>(max) - min + 1));
    }

private:
    static inline uint64_t next = 1;
};

} // namespace km
#endif
