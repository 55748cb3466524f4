/*
 * Blends the scene's fog into water fog by how deep the camera is in a thin band at the water
 * surface. oldFogT remembers the last depth, which tells UpdateFog when the current fog is still
 * the scene's own and may be saved.
 */
#include "world/environment/UnderwaterFog.h"

#include "engine/render/Camera.h"

#include <algorithm>

namespace km {

UnderwaterFog::UnderwaterFog() : mainCamera(Camera::main()) { SaveSceneFog(); }

void UnderwaterFog::SaveSceneFog()
{
    originalFogMode = SceneLighting::fogMode();
    originalFogDensity = SceneLighting::fogDensity();
    originalFogStartDistance = SceneLighting::fogStartDistance();
    originalFogEndDistance = SceneLighting::fogEndDistance();
    originalFogColor = SceneLighting::fogColor();
}

void UnderwaterFog::UpdateFog(float waterLevel)
{
    if (!mainCamera)
        mainCamera = Camera::main();
    const Camera* camera = mainCamera.Get();
    if (!camera)
        return;

    // Higher levels lie lower: level 100 gives a surface of -2.12 and a bottom of -2.14. A camera
    // at y -2.43 counts as -2.13, halfway, so t is 0.5.
    const float surface = waterLevel * -0.025f + 0.38f;
    const float bottom = surface - 0.02f;
    const float y = camera->transform().position().y + 1.25f - 0.95f;
    // 1 with the (adjusted) camera at or below the bottom of the band, 0 at or above its surface.
    const float band = surface - bottom;
    const float t = band > 0.0f ? 1.0f - (std::clamp(y, bottom, surface) - bottom) / band : 0.0f;

    // Saving has to come before the fog is changed below, and only after a dry call; otherwise the
    // water fog would be stored as the original.
    if (oldFogT == 0.0f)
        SaveSceneFog();
    oldFogT = t;

    if (t > 0.0f)
    {
        SceneLighting::SetFogMode(FogMode::Exponential);
        SceneLighting::SetFogDensity(fogDensityMin + std::clamp(t, 0.0f, 1.0f) * (fogDensityMax - fogDensityMin));
        SceneLighting::SetFogColor(waterFogColor);
    }
    else
    {
        SceneLighting::SetFogMode(originalFogMode);
        SceneLighting::SetFogDensity(originalFogDensity);
        SceneLighting::SetFogStartDistance(originalFogStartDistance);
        SceneLighting::SetFogEndDistance(originalFogEndDistance);
        SceneLighting::SetFogColor(originalFogColor);
    }
}

} // namespace km
