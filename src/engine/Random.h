#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace km {

// The whole state of the engine generator on one thread, for Random::State
// and Random::SetState.
struct RandomState
{
    uint32_t x = 0, y = 0, z = 0, w = 0;
    bool operator==(const RandomState&) const = default;
};

// The engine's seedable random generator. Each thread draws from its own
// state, and a job draws from a state of its own even when the main thread
// runs it; a state is seeded on first use from a global generator under a
// lock. So a fixed seed gives the same main-thread sequence on every run,
// whatever the number of workers and whatever jobs draw meanwhile.
// Not the classic game's generator.
class Random
{
public:
    // Reseeds the global generator and the calling thread's state; other
    // threads reseed on their next draw.
    static void InitState(int32_t seed);

    // The calling thread's state, and putting it back: the draws after
    // SetState(s) repeat the draws that followed State() == s. Used to make
    // seeded draws without disturbing the sequence around them.
    static RandomState State();
    static void SetState(const RandomState& state);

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

// A generator of its own that gives the engine generator's numbers: seeded
// with s it draws what the calling thread draws after Random::InitState(s),
// and its State() is what Random::SetState takes to go on from there. For
// seeded draws on a worker that must repeat the main thread's.
class RandomSequence
{
public:
    explicit RandomSequence(int32_t seed);

    RandomState State() const { return state_; }
    uint32_t NextUInt32();
    // As Random::Range and Random::value.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    float value();

private:
    RandomState state_;
};

} // namespace km
