/*
 * Switches the player's torch on and off each frame and sets its brightness. By setting, the torch
 * either follows the place and hour or burns an equipped item, whose condition drops at intervals
 * until it is used up. Start must find the light first, because Update scales the intensity
 * recorded there.
 */
#include "world/environment/EnablePlayerTorch.h"

#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/Random.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"
#include "world/environment/EnvironmentServices.h"
#include "world/environment/ILightSourceItem.h"
#include "time/WorldTime.h"

#include <cmath>

namespace km {

namespace {

// Where the light of an item hangs, in world coordinates.
const Vector3 itemLightPosition{-0.3f, 1.2f, 0.2f};

std::string ReplaceAll(std::string text, std::string_view what, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

void EnablePlayerTorch::Start()
{
    kmCore = KorvanmereCore::Instance();
    SceneObject* torch = PlayerTorch.Get();
    Light* light = torch ? torch->GetComponent<Light>() : nullptr;
    if (!light)
        return;
    torchLight = light;
    // Update multiplies this starting value instead of the light's current one, so the factors do
    // not build up from frame to frame.
    torchIntensity = light->intensity();
    const SettingsManager& settings = KorvanmereCore::Settings();
    if (settings.PlayerTorchFromItems())
    {
        light->SetShadows(settings.EnableSpellShadows() ? LightShadows::Soft : LightShadows::None);
        light->transform().SetPosition(itemLightPosition);
    }
}

void EnablePlayerTorch::Update()
{
    SceneObject* torch = PlayerTorch.Get();
    if (!kmCore || !kmCore->IsReady() || !torch || GameManager::IsGamePaused())
        return;

    const SettingsManager& settings = KorvanmereCore::Settings();
    float intensityFactor = defaultTorchIntensity;
    bool torchOn = false;
    if (!settings.PlayerTorchFromItems())
    {
        const PlayerPlace place = GameServices::Place();
        // Indoors the torch is lit only in dungeons, outdoors only while the city lights are on.
        torchOn = place.inside ? place.insideDungeon : kmCore->WorldTime().Now().IsCityLightsOn();
    }
    else if (const std::shared_ptr<ILightSourceItem> item = EnvironmentServices::LightSource())
    {
        tickTimeBuffer += Time::deltaTime();
        if (Light* light = torchLight.Get())
            light->SetRange(static_cast<float>(item->capacityOrTarget()));
        // Burning comes first, so the guttering test below sees the condition already lowered.
        torchOn = BurnLightSource(*item);

        if (item->currentCondition() < 3)
        {
            // Nearly spent: the flame gutters.
            intensityFactor = 0.85f + 0.2f * std::cos(guttering);
            guttering += Random::Range(-0.02f, 0.06f);
        }
        else
        {
            intensityFactor = itemBasedTorchIntensity;
            guttering = 0.0f;
        }
    }

    if (Light* light = torchLight.Get())
        light->SetIntensity(intensityFactor * torchIntensity * settings.PlayerTorchLightScale());
    torch->SetActive(torchOn);
}

bool EnablePlayerTorch::BurnLightSource(ILightSourceItem& item)
{
    // At most one point of condition goes per interval: the buffer restarts at zero, so a long
    // frame still costs one.
    if (tickTimeBuffer <= tickTimeInterval)
        return true;
    tickTimeBuffer = 0.0f;
    if (item.currentCondition() > 0)
        item.SetCurrentCondition(item.currentCondition() - 1);
    // A condition below 0 (damaged item data) counts as spent too.
    if (item.currentCondition() > 0)
        return true;
    // Only an item that is still the equipped light source is used up.
    const std::shared_ptr<ILightSourceItem> equipped = EnvironmentServices::LightSource();
    if (!equipped || equipped->UID() != item.UID())
        return true;
    UseUp(item);
    return false;
}

void EnablePlayerTorch::UseUp(ILightSourceItem& item)
{
    if (GameServices::AddHUDText)
        GameServices::AddHUDText(ReplaceAll(ContentServices::LocalizedText("lightDies"), "%it", item.ItemName()));
    if (EnvironmentServices::ClearPlayerLightSource)
        EnvironmentServices::ClearPlayerLightSource();
    // A spent lantern stays with the player; other light sources are removed. Update's shared
    // pointer keeps the item alive, as its condition is read again afterwards.
    if (!item.IsLantern() && EnvironmentServices::RemovePlayerItem)
        EnvironmentServices::RemovePlayerItem(item);
}

} // namespace km
