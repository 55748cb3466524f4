#pragma once

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace km {

class KorvanmereCore;
class Light;

// Turns the exterior's directional sun (the light on this component's
// object) with the time of day: up from the horizon at 06:00 through the
// zenith at 12:00 to the other horizon at 18:00, switched off at night. Its
// intensity, and that of the companion lights it manages, is the base
// intensity x the daylight curve x the weather's ScaleFactor.
class SunlightManager : public Component
{
public:
    static constexpr float defaultScaleFactor = 1.0f;
    static constexpr float defaultShadowStrength = 1.0f;

    // Yaw of the sun in degrees.
    float Angle = -90.0f;
    // Intensity factor and shadow strength; the weather sets them.
    float ScaleFactor = defaultScaleFactor;
    float ShadowStrength = defaultShadowStrength;
    // A second light that follows LocalPlayer; may be absent.
    Handle<Light> IndirectLight;
    Handle<SceneObject> LocalPlayer;
    // Daylight intensity by the day's progress (0 at 06:00, 1 at 18:00).
    Curve LightCurve;
    // Lights switched and scaled with the sun; entries may be absent.
    std::vector<Handle<Light>> OtherLights;

    SunlightManager();

    // The last daylight scale: the curve's value, times ScaleFactor by day.
    float DaylightScale() const { return daylightScale; }
    // Stores the current intensities of the managed lights as their bases.
    void SaveLightIntensity();
    // Sets every managed light to its base x `scale`, with the shadow strength.
    void SetLightIntensity(float scale, float shadowStrength);

protected:
    void Start() override;
    void Update() override;

private:
    void SetLightsEnabled(bool enabled);

    Handle<Light> myLight;
    float keyLightIntensity = 0.0f;
    float indirectLightIntensity = 0.0f;
    std::vector<float> otherLightsIntensity;
    float daylightScale = 0.0f;
    Handle<KorvanmereCore> kmCore;
    bool notReadyLogged = false;
};

} // namespace km
