#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/LiveList.h"
#include "engine/scene/Component.h"

#include <memory>

namespace km {

// Wind for the scene's trees and particles. A zone's strength at a time is
// windMain, raised by windPulseMagnitude x windMain at the crest of a pulse
// that comes windPulseFrequency times a second, plus windTurbulence times a
// smooth gust in -1..1 that varies with time and place. A directional zone
// blows along its object's forward axis everywhere; a spherical one blows
// outwards from its object, full at the centre and fading to nothing at
// `radius`. Readers ask WindAt: the terrain bends its trees with it (by
// each prototype's bendFactor) and particle systems with external forces
// are pushed by it. Main thread only.
class WindZone final : public Component, public LiveList<WindZone>
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<WindZone>(*this); }

    enum class Mode
    {
        Directional, // along the object's forward axis everywhere
        Spherical,   // outwards from the object within its radius
    };

    Mode mode = Mode::Directional;
    float radius = 20.0f;
    float windMain = 1.0f;
    float windTurbulence = 1.0f;
    float windPulseMagnitude = 0.5f;
    float windPulseFrequency = 0.01f;

    // This zone's strength at `time` seconds at a world point (before the
    // spherical fall-off).
    float StrengthAt(const Vector3& position, float time) const;
    // This zone's wind at a world point: direction times strength; zero
    // outside a spherical zone's radius.
    Vector3 WindOf(const Vector3& position, float time) const;
    // The sum of the wind of every enabled zone on an active object.
    static Vector3 WindAt(const Vector3& position, float time);
    // True when some enabled zone on an active object blows.
    static bool AnyBlowing();
};

} // namespace km
