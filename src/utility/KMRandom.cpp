/*
 * Advances one shared state, so each draw anywhere shifts all later ones. The ranged draws go
 * through FromWidth, which takes exactly one value from rand.
 */
#include "utility/KMRandom.h"

namespace km {

uint32_t KMRandom::Seed() { return static_cast<uint32_t>(next); }

void KMRandom::SetSeed(uint32_t seed) { next = seed; }

// The cast stops sign extension into the upper half: -1 becomes 4294967295.
void KMRandom::srand(int32_t seed) { next = static_cast<uint32_t>(seed); }

void KMRandom::srand(uint32_t seed) { next = seed; }

uint32_t KMRandom::rand()
{
    // From state 1 the new state is 1103527590, which gives 16838. Only bits 16 to 30 are
    // returned, so the state's upper 32 bits never affect a result.
    next = next * 1103515245u + 12345u;
    return static_cast<uint32_t>(next >> 16) & 0x7FFFu;
}

int32_t KMRandom::FromWidth(int32_t min, uint32_t width)
{
    // Drawn before the zero test, so an empty range still advances the sequence.
    const int32_t drawn = static_cast<int32_t>(rand());
    const int32_t w = static_cast<int32_t>(width);
    if (w == 0)
        return min;
    // The drawn value is never negative, so the remainder is not either.
    const int32_t remainder = drawn % w;
    return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(remainder));
}

int32_t KMRandom::random_range(int32_t min, int32_t max)
{
    return FromWidth(min, static_cast<uint32_t>(max) - static_cast<uint32_t>(min));
}

int32_t KMRandom::random_range_inclusive(int32_t min, int32_t max)
{
    return FromWidth(min, static_cast<uint32_t>(max) - static_cast<uint32_t>(min) + 1u);
}

int32_t KMRandom::random_range(int32_t max) { return FromWidth(0, static_cast<uint32_t>(max)); }

void KMRandom::SaveSeed() { savedNext = next; }

void KMRandom::RestoreSeed() { next = savedNext; }

void KMRandom::Reset()
{
    next = 1;
    savedNext = 0;
}

} // namespace km
