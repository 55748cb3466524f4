/*
 * Computes wind by adding up zones: WindAt sums WindOf over the live zones, and WindOf multiplies
 * a direction by StrengthAt, which mixes a steady part, a pulse and a gust.
 */
#include "engine/render/WindZone.h"

#include "engine/scene/SceneObject.h"

#include <cmath>
#include <numbers>

namespace km {

namespace {

// How fast a gust changes, per second, and how much it changes over a unit
// of distance, so that neighbouring trees do not sway in step.
constexpr float GustRateA = 1.3f;
constexpr float GustRateB = 0.9f;
constexpr float GustSpread = 0.05f;

bool Blows(const WindZone& zone) { return zone.isActiveAndEnabled(); }

} // namespace

float WindZone::StrengthAt(const Vector3& position, float time) const
{
    const float phase = 2.0f * std::numbers::pi_v<float> * windPulseFrequency * time;
    // The pulse goes from 0 to 1 and back once per cycle: at frequency 0.01 it is 0 at time 0 and
    // 1 at 50 seconds.
    const float pulse = 0.5f * (1.0f - std::cos(phase));
    const float gust =
        std::sin(GustRateA * time + GustSpread * position.x) * std::cos(GustRateB * time + GustSpread * position.z);
    return windMain * (1.0f + windPulseMagnitude * pulse) + windTurbulence * gust;
}

Vector3 WindZone::WindOf(const Vector3& position, float time) const
{
    if (mode == Mode::Directional)
        return transform().forward() * StrengthAt(position, time);
    const Vector3 outwards = position - transform().position();
    const float distance = outwards.magnitude();
    // At the centre there is no direction to divide out. Elsewhere the strength falls linearly:
    // radius 20 at distance 5 leaves 1 - 5 / 20 = 0.75.
    if (radius <= 0.0f || distance >= radius || distance <= 1e-5f)
        return Vector3::zero();
    return outwards * ((1.0f - distance / radius) * StrengthAt(position, time) / distance);
}

Vector3 WindZone::WindAt(const Vector3& position, float time)
{
    Vector3 wind = Vector3::zero();
    for (WindZone* zone : All())
        if (Blows(*zone))
            wind += zone->WindOf(position, time);
    return wind;
}

bool WindZone::AnyBlowing()
{
    for (WindZone* zone : All())
        if (Blows(*zone))
            return true;
    return false;
}

} // namespace km
