/*
 * Drives one light in two independent ways from Update: a routine walks its range up and down, and
 * a switch follows the world clock. Start finds the light both work on, so without one neither has
 * any effect. OnDisable drops the routine and its half-finished step, and the next Update after
 * enabling starts a new one.
 */
#include "scene/KorvanmereLight.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Random.h"
#include "engine/render/Light.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/SceneObject.h"
#include "time/WorldTime.h"

#include <algorithm>
#include <cmath>

namespace km {

// Members missing from the list take their defaults, so the copy has restartAnims set and finds
// its own light in Start. A new setting must be added here, or copies silently fall back to its
// default.
KorvanmereLight::KorvanmereLight(const KorvanmereLight& other)
    : Component(other), Animate(other.Animate), InteriorLight(other.InteriorLight), Variance(other.Variance),
      Speed(other.Speed), FramesPerSecond(other.FramesPerSecond)
{
}

void KorvanmereLight::Start()
{
    light = GetComponent<km::Light>();
    if (light && InteriorLight && !KorvanmereCore::Settings().InteriorLightShadows())
        light->SetShadows(LightShadows::None);
}

void KorvanmereLight::Update()
{
    if (restartAnims)
    {
        if (light && Animate)
            flicker = StartRoutine(AnimateLight());
        // Cleared even when no routine was started: Animate turned on later takes effect only
        // after the component has been disabled and enabled again.
        restartAnims = false;
    }
    SwitchWithStreetLights();
}

void KorvanmereLight::OnDisable()
{
    // Enabled again, the flicker starts afresh from the range of that moment.
    StopRoutine(flicker);
    flicker = {};
    stepping = false;
    restartAnims = true;
}

Routine KorvanmereLight::AnimateLight()
{
    if (km::Light* first = light.Get())
        startRange = first->range();
    for (;;)
    {
        // Fetched anew on each step, because the light may be destroyed during the wait.
        km::Light* target = light.Get();
        if (!target)
            co_return;
        // A rate of 0 or below (or none at all) would wait forever: it ends
        // the flicker as turning Animate off does.
        if (!Animate || !(FramesPerSecond > 0.0f) || !std::isfinite(FramesPerSecond))
        {
            target->SetRange(startRange);
            co_return;
        }
        if (stepping)
        {
            float range = target->range();
            if (targetRange <= range)
            {
                range -= Speed;
                if (range <= targetRange)
                    stepping = false;
            }
            else
            {
                range += Speed;
                if (range >= targetRange)
                    stepping = false;
            }
            // A range below 0 means nothing to the renderer.
            target->SetRange(std::max(range, 0.0f));
        }
        else
        {
            // With a start of 12, Variance 1 and Speed 0.4, a target of 11.3 is reached through
            // 11.6 and 11.2, so the last step may overshoot by less than Speed. Choosing the
            // target takes up one wait without moving the range.
            targetRange = std::max(Random::Range(startRange - Variance, startRange), 0.0f);
            stepping = true;
        }
        co_await WaitForSeconds(1.0f / FramesPerSecond);
    }
}

bool KorvanmereLight::ReadyCheck()
{
    if (!kmCore)
    {
        kmCore = KorvanmereCore::Instance();
        // The opposite of the present state, so the first check applies it.
        lastCityLightsFlag = !kmCore->WorldTime().Now().IsCityLightsOn();
    }
    if (!kmCore->IsReady())
    {
        KorvanmereCore::LogMessage(notReadyMessage);
        return false;
    }
    return static_cast<bool>(light);
}

void KorvanmereLight::SwitchWithStreetLights()
{
    if (!ReadyCheck() || !kmCore->Option_AutomateCityLights || InteriorLight)
        return;
    const bool on = kmCore->WorldTime().Now().IsCityLightsOn();
    // Acts on a change only, so between changes a light switched by other code keeps its state.
    if (on != lastCityLightsFlag)
    {
        light->SetEnabled(on);
        lastCityLightsFlag = on;
    }
}

} // namespace km
