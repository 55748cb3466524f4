#pragma once

#include <cstdint>
#include <functional>

namespace km {

// Percentile dice on the engine's random generator (km::Random, not the
// classic generator), for chances that need not follow a classic seed.
// Seeding the engine generator makes the dice repeat.
class Dice100
{
public:
    // A uniform integer in [minInclusive, maxExclusive).
    using Source = std::function<int32_t(int32_t minInclusive, int32_t maxExclusive)>;

    // 1 to 100 inclusive.
    static int32_t Roll();
    // True when a draw from 0 to 99 is less than the chance.
    static bool SuccessRoll(int32_t chanceSuccess);
    // True when a draw from 0 to 99 is at least the chance.
    static bool FailedRoll(int32_t chanceSuccess);

    // Replaces the random source (tests force the edges of the range with
    // it); an empty source restores the engine generator.
    static void SetSource(Source source);

private:
    static int32_t Draw(int32_t minInclusive, int32_t maxExclusive);
};

} // namespace km
