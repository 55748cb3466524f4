/*
 * Applies fog to the scene and to the post-processing layer, and tracks whether the indoor black
 * is showing. Entering saves the outdoor colour, and leaving reapplies the remembered outdoor
 * settings with that colour.
 */
#include "world/environment/weather/WeatherFog.h"

#include "engine/render/PostProcessLayer.h"

namespace km {

WeatherFog::WeatherFog() : previousOutdoorFogColor(SceneLighting::fogColor()) {}

void WeatherFog::SetFog(const FogSettings& settings, bool isInteriorOrDungeonFog)
{
    // An outdoor fog leaves the colour alone, so a black indoor colour stays
    // marked as such until the player leaves.
    if (isInteriorOrDungeonFog)
    {
        SceneLighting::SetFogColor(Color::black());
        indoorFog = true;
    }
    else
        currentOutdoorFogSettings = settings;

    SceneLighting::SetFogMode(settings.fogMode);
    SceneLighting::SetFogDensity(settings.density);
    SceneLighting::SetFogStartDistance(settings.startDistance);
    SceneLighting::SetFogEndDistance(settings.endDistance);
    if (PostProcessLayer* layer = postProcessLayer.Get())
        layer->fog.excludeSkybox = settings.excludeSkybox;
}

void WeatherFog::EnterIndoors(const FogSettings& indoorFog)
{
    // Moving from one interior to another must not save the black. The parameter hides the field
    // indoorFog here, hence the call to IsIndoorFog.
    if (!IsIndoorFog())
        previousOutdoorFogColor = SceneLighting::fogColor();
    SetFog(indoorFog, true);
}

void WeatherFog::ExitToExterior()
{
    // An outdoor SetFog leaves the colour black, so the saved colour has to be restored
    // separately.
    SetFog(currentOutdoorFogSettings, false);
    SceneLighting::SetFogColor(previousOutdoorFogColor);
    indoorFog = false;
}

} // namespace km
