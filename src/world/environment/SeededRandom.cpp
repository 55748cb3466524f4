#include "world/environment/SeededRandom.h"

#include <cmath>

namespace km {

namespace {

constexpr float twoPi = 6.28318530717958647692f;

} // namespace

float SeededRandom::NextFloat()
{
    // The top 24 bits: every value a float can hold exactly, never 1.
    return static_cast<float>(engine() >> 8) * (1.0f / 16777216.0f);
}

float SeededRandom::Range(float min, float max)
{
    const float unit = static_cast<float>(engine()) * (1.0f / 4294967295.0f);
    return min + (max - min) * unit;
}

int32_t SeededRandom::Range(int32_t min, int32_t maxExclusive)
{
    if (maxExclusive <= min)
        return min;
    const uint64_t width = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>((static_cast<uint64_t>(engine()) * width) >> 32));
}

Vector3 SeededRandom::OnUnitSphere()
{
    // Uniform height and angle give a uniform point on the sphere.
    const float z = Range(-1.0f, 1.0f);
    const float angle = NextFloat() * twoPi;
    const float radius = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

} // namespace km
