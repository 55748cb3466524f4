/*
 * Keeps the scene's ambient colour in step with the player's surroundings through one shared
 * value, targetAmbientLight. A routine rewrites that target at intervals, while Update compares it
 * with the scene and either sets it or starts a fade. While fadeRunning is true the fade alone
 * writes the scene's colour and Update stays out of its way.
 */
#include "world/environment/PlayerAmbientLight.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/SceneLighting.h"
#include "engine/routine/WaitForSeconds.h"
#include "world/environment/SunlightManager.h"
#include "time/WorldTime.h"

#include <algorithm>

namespace km {

namespace {

bool IsNight() { return KorvanmereCore::Instance()->WorldTime().Now().IsNight(); }

// Left squared to save the root: the limit of 1e-10 in Update stands for a distance of 0.00001.
float SquaredDistance(const Color& a, const Color& b)
{
    const Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}

} // namespace

void PlayerAmbientLight::Start()
{
    // OnEnable does nothing until this is set, so being enabled before Start cannot leave two
    // target routines running.
    started = true;
    StartRoutine(UpdateAmbientLight());
}

void PlayerAmbientLight::OnEnable()
{
    // The routines stop while the component is off; they start again when it comes back.
    if (started)
        StartRoutine(UpdateAmbientLight());
}

void PlayerAmbientLight::OnDisable()
{
    // A fade stopped halfway never reaches its own last line, so the flag is cleared here; left
    // set, it would make Update return early for good.
    StopAllRoutines();
    fadeRunning = false;
}

void PlayerAmbientLight::Update()
{
    if (fadeRunning || SquaredDistance(SceneLighting::ambientLight(), targetAmbientLight) < 1e-10f)
        return;
    // Both values must be positive: a zero duration would divide by zero in the fade, and a zero
    // step would never advance it.
    if (GameServices::Place().insideDungeon && FadeStep > 0.0f && FadeDuration > 0.0f)
        StartRoutine(FadeAmbientLight());
    else
        SceneLighting::SetAmbientLight(targetAmbientLight);
}

Routine PlayerAmbientLight::UpdateAmbientLight()
{
    while (true)
    {
        ChooseTarget();
        co_await WaitForSeconds(targetInterval);
    }
}

void PlayerAmbientLight::ChooseTarget()
{
    // Looked up again as long as the handle is empty, so a sun that appears later is still found.
    if (!sunlightManager)
        sunlightManager = SceneObject::FindObjectOfType<SunlightManager>();
    const PlayerPlace place = GameServices::Place();
    const SettingsManager& settings = KorvanmereCore::Settings();
    if (place.insideDungeon)
    {
        // The castle wins when both flags are set, and the brightness setting scales just the
        // plain dungeon colour.
        if (place.insideCastle)
            targetAmbientLight = CastleAmbientLight;
        else if (place.insideSpecialArea)
            targetAmbientLight = SpecialAreaLight;
        else
            targetAmbientLight = DungeonAmbientLight * settings.DungeonAmbientLightScale();
    }
    else if (place.inside)
    {
        const bool night = IsNight();
        if (settings.AmbientLitInteriors())
            targetAmbientLight = night ? InteriorNightAmbientLight_AmbientOnly : InteriorAmbientLight_AmbientOnly;
        else
            targetAmbientLight = night ? InteriorNightAmbientLight : InteriorAmbientLight;
    }
    else
        targetAmbientLight = CalcDaytimeAmbientLight();
}

Color PlayerAmbientLight::CalcDaytimeAmbientLight() const
{
    float s = 1.0f;
    if (const SunlightManager* sun = sunlightManager.Get())
        s = std::clamp(sun->DaylightScale() * sun->ScaleFactor, 0.0f, 1.0f);
    const Color night = ExteriorNightAmbientLight * KorvanmereCore::Settings().NightAmbientLightScale();
    // With a night scale of 1 and s at 0.5, each colour channel is 0.25 + 0.65 x 0.5 = 0.575.
    return night + (ExteriorNoonAmbientLight - night) * s;
}

Routine PlayerAmbientLight::FadeAmbientLight()
{
    fadeRunning = true;
    float progress = 0.0f;
    // With the defaults, 0.1 / 3 adds about 0.033 a step, so some 30 steps make up the fade.
    const float increment = FadeStep / FadeDuration;
    const Color start = SceneLighting::ambientLight();
    // The target is read at every step: one that changes meanwhile is reached by this fade.
    while (progress < 1.0f)
    {
        SceneLighting::SetAmbientLight(start + (targetAmbientLight - start) * std::clamp(progress, 0.0f, 1.0f));
        progress += increment;
        co_await WaitForSeconds(FadeStep);
    }
    // The loop ends without applying a progress of 1, so the exact target is set here.
    SceneLighting::SetAmbientLight(targetAmbientLight);
    fadeRunning = false;
}

} // namespace km
