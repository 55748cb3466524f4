#pragma once

#include "engine/math/Color.h"
#include "engine/render/SceneLighting.h"
#include "engine/scene/Handle.h"

namespace km {

class Camera;

// Turns the scene fog into water fog while the main camera is below the
// water level of a dungeon block, and gives the scene back the fog it had
// when the camera went under. Owned by the player's enter/exit component,
// which calls UpdateFog each frame while the player is inside a dungeon.
class UnderwaterFog
{
public:
    // Saves the current scene fog.
    UnderwaterFog();

    // `waterLevel` is the block's water height in classic units.
    void UpdateFog(float waterLevel);

    const Color& WaterFogColor() const { return waterFogColor; }
    void SetWaterFogColor(const Color& color) { waterFogColor = color; }
    // The automap's colour of water.
    const Color& WaterMapColor() const { return waterMapColor; }
    void SetWaterMapColor(const Color& color) { waterMapColor = color; }

    float fogDensityMin = 0.0f;
    float fogDensityMax = 0.25f;

private:
    void SaveSceneFog();

    Handle<Camera> mainCamera;
    Color waterFogColor{14.0f / 255.0f, 25.0f / 255.0f, 21.0f / 255.0f, 1.0f};
    Color waterMapColor{0.1f, 0.3f, 0.25f, 0.4f};
    FogMode originalFogMode = FogMode::Linear;
    float originalFogDensity = 0.0f;
    float originalFogStartDistance = 0.0f;
    float originalFogEndDistance = 0.0f;
    Color originalFogColor;
    float oldFogT = 0.0f;
};

} // namespace km
