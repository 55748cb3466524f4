#pragma once

#include "engine/math/Color.h"

#include <cstdint>

namespace km {

// How fog thickens with the distance d from the camera.
enum class FogMode
{
    Linear = 1,             // (end - d) / (end - start) of the surface shows
    Exponential = 2,        // e^(-density d)
    ExponentialSquared = 3, // e^(-(density d)^2)
};

// Light and fog of the whole scene: the ambient colour every surface gets,
// and distance fog blended over everything drawn.
class SceneLighting
{
public:
    static const Color& ambientLight();
    static void SetAmbientLight(const Color& color);

    static bool fog();
    static void SetFog(bool on);
    static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    static float fogDensity();
    static void SetFogDensity(float density);
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);
    static const Color& fogColor();
    static void SetFogColor(const Color& color);

    static void Reset();
};

} // namespace km
