/*
 * Moves and dims the sun and its companion lights from the world clock. Start records the
 * intensities the lights were set up with, and each Update scales those bases instead of the
 * current values, so the dimming does not build up from frame to frame. The resulting daylight
 * scale is kept for others to read, among them the player's ambient light.
 */
#include "world/environment/SunlightManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/render/Light.h"
#include "world/environment/EnvironmentCurves.h"
#include "time/WorldTime.h"

namespace km {

SunlightManager::SunlightManager() : LightCurve(EnvironmentCurves::LightCurve()) {}

void SunlightManager::Start()
{
    kmCore = KorvanmereCore::Instance();
    myLight = GetComponent<Light>();
    // Needs myLight from the line above; without it the sun's base would stay 0 and scaling would
    // leave it dark.
    SaveLightIntensity();
    if (myLight && !KorvanmereCore::Settings().ExteriorLightShadows())
        myLight->SetShadows(LightShadows::None);
}

void SunlightManager::Update()
{
    if (!myLight)
        return;
    if (!kmCore || !kmCore->IsReady())
    {
        // Said once per stretch of not being ready, not every frame.
        if (!notReadyLogged)
            Log::Message("SunlightManager: KorvanmereCore component is not ready. Have you set your Vessa2 path?");
        notReadyLogged = true;
        return;
    }
    notReadyLogged = false;

    if (Light* indirect = IndirectLight.Get())
        if (SceneObject* player = LocalPlayer.Get())
            indirect->transform().SetPosition(player->transform().position());

    KorvanmereDateTime& now = kmCore->WorldTime().Now();
    const bool night = now.IsNight();
    // The sun's own state stands for the whole group, so the lights are switched once at each
    // change and not every frame.
    if (night && myLight->enabled())
        SetLightsEnabled(false);
    else if (!night && !myLight->enabled())
        SetLightsEnabled(true);

    // Minute 360 is 06:00 and 720 minutes make the day: at 12:00 t is (720 - 360) / 720 = 0.5, a
    // pitch of 90 degrees. Before 06:00 t is negative.
    const float t = static_cast<float>(now.MinuteOfDay() - 360) / 720.0f;
    myLight->transform().SetEulerAngles(Vector3(t * 180.0f, Angle, 0.0f));

    // Stored at night as well, but then without ScaleFactor, and the intensities stay untouched
    // while the sun is off.
    daylightScale = LightCurve.Evaluate(t);
    if (myLight->enabled())
    {
        daylightScale *= ScaleFactor;
        SetLightIntensity(daylightScale, ShadowStrength);
    }
}

void SunlightManager::SaveLightIntensity()
{
    // Reads the intensities as they are now, so a call while the lights are dimmed makes the
    // dimmed values the new bases.
    if (Light* sun = myLight.Get())
        keyLightIntensity = sun->intensity();
    // Sized like OtherLights with zeros for absent entries, so that one index serves both lists.
    otherLightsIntensity.assign(OtherLights.size(), 0.0f);
    for (size_t i = 0; i < OtherLights.size(); ++i)
        if (Light* light = OtherLights[i].Get())
            otherLightsIntensity[i] = light->intensity();
    if (Light* indirect = IndirectLight.Get())
        indirectLightIntensity = indirect->intensity();
}

void SunlightManager::SetLightIntensity(float scale, float shadowStrength)
{
    if (Light* sun = myLight.Get())
    {
        sun->SetIntensity(keyLightIntensity * scale);
        sun->SetShadowStrength(shadowStrength);
    }
    // Lights added after the bases were saved keep a base of 0 until saved again.
    for (size_t i = 0; i < OtherLights.size(); ++i)
        if (Light* light = OtherLights[i].Get())
        {
            light->SetIntensity((i < otherLightsIntensity.size() ? otherLightsIntensity[i] : 0.0f) * scale);
            light->SetShadowStrength(shadowStrength);
        }
    if (Light* indirect = IndirectLight.Get())
    {
        indirect->SetIntensity(indirectLightIntensity * scale);
        indirect->SetShadowStrength(shadowStrength);
    }
}

void SunlightManager::SetLightsEnabled(bool enabled)
{
    // Used without a test: callers must have made sure of myLight, as Update does at its top.
    myLight->SetEnabled(enabled);
    for (const Handle<Light>& other : OtherLights)
        if (Light* light = other.Get())
            light->SetEnabled(enabled);
    if (Light* indirect = IndirectLight.Get())
        indirect->SetEnabled(enabled);
}

} // namespace km
