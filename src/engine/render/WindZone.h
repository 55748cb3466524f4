#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace km {

// Wind for the scene's foliage and particles. Kept as settings: nothing in
// the renderer moves with it yet.
class WindZone final : public Component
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
};

} // namespace km
