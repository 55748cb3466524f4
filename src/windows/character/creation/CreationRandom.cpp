/*
 * Draws integers through a replaceable static function and uses the engine generator while none is
 * set.
 */
#include "windows/character/creation/CreationRandom.h"

#include "engine/Random.h"

#include <algorithm>

namespace km {

int32_t CreationRandom::Range(int32_t minInclusive, int32_t maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    if (!source)
        return Random::Range(minInclusive, maxExclusive);
    // For the range 0 to 6 a scripted 9 becomes 5.
    return std::clamp(source(minInclusive, maxExclusive), minInclusive, maxExclusive - 1);
}

void CreationRandom::SetSource(Source value) { source = std::move(value); }

void CreationRandom::Reset() { source = nullptr; }

} // namespace km
