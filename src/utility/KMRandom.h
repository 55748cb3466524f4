#pragma once

#include <cstdint>

namespace km {

// The classic game's random generator: the linear congruential generator of
// the classic C library, so that everything the classic game derived from a
// seed comes out the same. One generator for the whole process; main thread
// only.
class KMRandom
{
public:
    // The low 32 bits of the state; setting makes the state the value.
    static uint32_t Seed();
    static void SetSeed(uint32_t seed);

    // Both set the state to the seed's 32 bits taken as unsigned.
    static void srand(int32_t seed);
    static void srand(uint32_t seed);

    // The next value, 0 to 32767.
    static uint32_t rand();

    // min + rand() % (max - min): [min, max) for max > min. Widths and sums
    // wrap in 32 bits; a width of zero draws and returns min.
    static int32_t random_range(int32_t min, int32_t max);
    // min + rand() % (max - min + 1): [min, max]; a width of zero returns min.
    static int32_t random_range_inclusive(int32_t min, int32_t max);
    // rand() % max: [0, max); zero returns 0.
    static int32_t random_range(int32_t max);

    // One level of saved state.
    static void SaveSeed();
    static void RestoreSeed();

    // Back to the start-up state (used between tests).
    static void Reset();

private:
    static int32_t FromWidth(int32_t min, uint32_t width);

    static inline uint64_t next = 1;
    static inline uint64_t savedNext = 0;
};

} // namespace km
