#include "world/environment/EnvironmentCurves.h"

namespace km {

Curve EnvironmentCurves::SkyCurve() { return Curve::Linear(0.0f, 0.0f, 1.0f, 63.0f / 64.0f); }

Curve EnvironmentCurves::LightCurve()
{
    // Flat tangents: the light eases in after dawn and out before dusk.
    return Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.2f, 1.0f, 0.0f, 0.0f}, {0.8f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

} // namespace km
