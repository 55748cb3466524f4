#pragma once

#include <cstdint>
#include <functional>

namespace km {

// The one source of uniform integers that character creation draws from
// (the ten class questions; later the rolls and the biography pick): the
// engine generator unless a test scripts the draws. Main thread only.
class CreationRandom
{
public:
    // Returns a value in [minInclusive, maxExclusive).
    using Source = std::function<int32_t(int32_t minInclusive, int32_t maxExclusive)>;

    // A uniform integer in [minInclusive, maxExclusive); minInclusive for an
    // empty range. A scripted value outside the range is clamped into it.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Replaces the source; nullptr goes back to the engine generator.
    static void SetSource(Source source);
    // The engine generator again (used between tests).
    static void Reset();

private:
    static inline Source source;
};

} // namespace km
