/*
 * Rolls percentages from one replaceable random source, which Draw looks up on every call, so a
 * new source takes effect at the next roll.
 */
#include "core/utility/Dice100.h"

#include <random>

namespace km {

namespace {

// The default general source until the engine's generator takes its place.
int32_t DefaultDraw(int32_t minInclusive, int32_t maxExclusive)
{
    static std::mt19937 generator{std::random_device{}()};
    // The distribution includes both of its bounds, hence the minus one; maxExclusive must be
    // greater than minInclusive.
    std::uniform_int_distribution<int32_t> distribution(minInclusive, maxExclusive - 1);
    return distribution(generator);
}

Dice100::Source& CurrentSource()
{
    static Dice100::Source source;
    return source;
}

} // namespace

int32_t Dice100::Draw(int32_t minInclusive, int32_t maxExclusive)
{
    const Source& source = CurrentSource();
    return source ? source(minInclusive, maxExclusive) : DefaultDraw(minInclusive, maxExclusive);
}

int32_t Dice100::Roll() { return Draw(1, 101); }

// With a chance of 30 the draws 0 to 29 succeed, 30 out of 100; 0 never succeeds and 100 always
// does.
bool Dice100::SuccessRoll(int32_t chanceSuccess) { return Draw(0, 100) < chanceSuccess; }

bool Dice100::FailedRoll(int32_t chanceSuccess) { return Draw(0, 100) >= chanceSuccess; }

void Dice100::SetSource(Source source) { CurrentSource() = std::move(source); }

} // namespace km
