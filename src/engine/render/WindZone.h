#pragma once

#include "engine/scene/Component.h"

namespace km {

// Wind for the scene's foliage and particles. Kept as settings: nothing in
// the renderer moves with it yet.
class WindZone final : public Component
{
public:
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
};

} // namespace km
