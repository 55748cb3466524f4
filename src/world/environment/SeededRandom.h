#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>
#include <random>

namespace km {

// A random generator of one component's own (the sky's stars, the ambient
// sounds' intervals and places), so that its draws neither disturb nor
// depend on the game's shared generators. The same seed gives the same
// sequence on every run.
class SeededRandom
{
public:
    explicit SeededRandom(uint32_t seed = 0) : engine(seed) {}

    void Seed(uint32_t seed) { engine.seed(seed); }

    // Uniform in [0, 1).
    float NextFloat();
    // Uniform in [min, max].
    float Range(float min, float max);
    // Uniform in [min, maxExclusive); min when the range is empty.
    int32_t Range(int32_t min, int32_t maxExclusive);
    // A uniform direction of length 1.
    Vector3 OnUnitSphere();

private:
    std::mt19937 engine;
};

} // namespace km
