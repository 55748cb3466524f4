/*
 * Sends every roll through one replaceable source, falling back to the engine generator when it is
 * empty.
 */
#include "utility/Dice100.h"

#include "engine/Random.h"

namespace km {

namespace {

Dice100::Source& CurrentSource()
{
    static Dice100::Source source;
    return source;
}

} // namespace

int32_t Dice100::Draw(int32_t minInclusive, int32_t maxExclusive)
{
    const Source& source = CurrentSource();
    return source ? source(minInclusive, maxExclusive) : Random::Range(minInclusive, maxExclusive);
}

int32_t Dice100::Roll() { return Draw(1, 101); }

// A chance of 30 succeeds on 0 to 29; 0 or less never succeeds, 100 or more always does.
bool Dice100::SuccessRoll(int32_t chanceSuccess) { return Draw(0, 100) < chanceSuccess; }

bool Dice100::FailedRoll(int32_t chanceSuccess) { return Draw(0, 100) >= chanceSuccess; }

void Dice100::SetSource(Source source) { CurrentSource() = std::move(source); }

} // namespace km
