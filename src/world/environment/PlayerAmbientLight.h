#pragma once

#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace km {

class SunlightManager;

// The scene's ambient light for the place the player is in: the exterior
// by daylight, a building interior by day or night, a dungeon, a castle or
// a special area. A routine picks the target colour three times a second;
// each frame a differing colour is taken at once, except in a dungeon,
// where it fades over FadeDuration seconds in steps of FadeStep seconds.
// A component of the player object.
class PlayerAmbientLight : public Component
{
public:
    // How often the target colour is chosen, in seconds.
    static constexpr float targetInterval = 1.0f / 3.0f;

    Color ExteriorNoonAmbientLight{0.9f, 0.9f, 0.9f, 1.0f};
    Color ExteriorNightAmbientLight{0.25f, 0.25f, 0.25f, 1.0f};
    Color InteriorAmbientLight{0.18f, 0.18f, 0.18f, 1.0f};
    Color InteriorNightAmbientLight{0.2f, 0.18f, 0.2f, 1.0f};
    Color InteriorAmbientLight_AmbientOnly{0.8f, 0.8f, 0.8f, 1.0f};
    Color InteriorNightAmbientLight_AmbientOnly{0.5f, 0.5f, 0.5f, 1.0f};
    Color DungeonAmbientLight{0.12f, 0.12f, 0.12f, 1.0f};
    Color CastleAmbientLight{0.58f, 0.58f, 0.58f, 1.0f};
    Color SpecialAreaLight{0.58f, 0.58f, 0.58f, 1.0f};
    float FadeDuration = 3.0f;
    float FadeStep = 0.1f;

    // The exterior colour by the sun's daylight: from the night colour
    // (scaled by the setting NightAmbientLightScale) to the noon colour.
    // Without a sun the exterior is lit as at noon.
    Color CalcDaytimeAmbientLight() const;

    const Color& TargetAmbientLight() const { return targetAmbientLight; }
    bool FadeRunning() const { return fadeRunning; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine UpdateAmbientLight();
    Routine FadeAmbientLight();
    void ChooseTarget();

    Handle<SunlightManager> sunlightManager;
    Color targetAmbientLight;
    bool fadeRunning = false;
    bool started = false;
};

} // namespace km
