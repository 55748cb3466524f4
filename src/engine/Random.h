#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace km {

// The engine's seedable random generator. Each thread draws from its own
// state; a thread's state is seeded on first use from a global generator
// under a lock, so a fixed seed gives the same main-thread sequence on every
// run. Not the classic game's generator.
class Random
{
public:
    // Reseeds the global generator and the calling thread's state; other
    // threads reseed on their next draw.
    static void InitState(int32_t seed);

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive
    // when the range is empty.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float value();
    static uint32_t NextUInt32();

    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();

    // Back to the fixed start-up seed (used between tests).
    static void Reset();
};

} // namespace km
