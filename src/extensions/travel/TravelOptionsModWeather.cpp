/*
 * Silences weather, sounds and grass for a journey and brings them back afterwards. Each of the
 * three has an option, and both methods act only where that option is off, so an allowed effect is
 * left alone. The player's components are looked up at each call, and those not found are skipped.
 * The saved riding volume is the one value carried from the first method to the second.
 */
#include "extensions/travel/TravelOptionsMod.h"
#include "extensions/travel/TravelPeers.h"

#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "player/activation/PlayerActivate.h"
#include "player/footsteps/PlayerFootsteps.h"
#include "player/transport/TransportManager.h"
// PlayerWeather holds a handle of the tracker, which must be complete first.
#include "world/streaming/PlayerGPS.h"
#include "world/environment/weather/PlayerWeather.h"

namespace km {
namespace {

PlayerWeather* Weather()
{
    if (!GameManager::HasInstance())
        return nullptr;
    SceneObject* player = GameManager::Instance()->PlayerObject();
    return player ? player->GetComponentInChildren<PlayerWeather>(true) : nullptr;
}

// Searches upwards from the activation component's object, because the footsteps component is
// looked for among its parents.
PlayerFootsteps* Footsteps()
{
    PlayerActivate* activate = GameManager::HasInstance() ? GameManager::Instance()->PlayerActivate() : nullptr;
    return activate ? activate->sceneObject().GetComponentInParent<PlayerFootsteps>() : nullptr;
}

TransportManager* Transport()
{
    return GameManager::HasInstance() ? GameManager::Instance()->TransportManager() : nullptr;
}

// A handle that no longer leads to an object is passed over, so callers need no test.
void SetParticlesActive(Handle<SceneObject>& particles, bool active)
{
    if (SceneObject* object = particles.Get())
        object->SetActive(active);
}

} // namespace

void TravelOptionsMod::SendGrassToggle(bool on) const
{
    TravelPeers::ToggleGrass(on);
}

void TravelOptionsMod::DisableWeatherAndSound()
{
    if (!enableWeather)
        if (PlayerWeather* weather = Weather())
        {
            SetParticlesActive(weather->RainParticles, false);
            SetParticlesActive(weather->SnowParticles, false);
            // Switched off along with the particles; EnableWeatherAndSound has to undo both.
            weather->SetEnabled(false);
        }
    if (!enableSounds)
    {
        if (PlayerFootsteps* footsteps = Footsteps())
            footsteps->SetEnabled(false);
        if (TransportManager* transport = Transport())
        {
            // A second start while silenced must not save the silence as the
            // user's volume.
            if (!ridingVolumeSaved)
            {
                ridingVolume = transport->RidingVolumeScale;
                ridingVolumeSaved = true;
            }
            transport->RidingVolumeScale = 0.0f;
        }
    }
    if (!enableGrellwick)
        SendGrassToggle(false);
}

void TravelOptionsMod::EnableWeatherAndSound()
{
    if (!enableWeather)
        if (PlayerWeather* weather = Weather())
        {
            weather->SetEnabled(true);
            // The particles are chosen by the weather as it is now, not as it was at the start: if
            // rain has turned to snow on the way, only the snow comes back.
            const WeatherType type = weather->WeatherType;
            SetParticlesActive(weather->RainParticles, type == WeatherType::Rain || type == WeatherType::Thunder);
            SetParticlesActive(weather->SnowParticles, type == WeatherType::Snow);
        }
    if (!enableSounds)
    {
        if (PlayerFootsteps* footsteps = Footsteps())
            footsteps->SetEnabled(true);
        if (TransportManager* transport = Transport())
        {
            // With a volume of 0.6, the first start saves 0.6 and a repeated start keeps it, so
            // 0.6 returns here. If nothing was saved, the default is used. Clearing the flag lets
            // the next journey save a volume the player has changed since.
            transport->RidingVolumeScale = ridingVolumeSaved ? ridingVolume : DefaultRidingVolume;
            ridingVolumeSaved = false;
        }
    }
    if (!enableGrellwick)
        SendGrassToggle(true);
}

} // namespace km
