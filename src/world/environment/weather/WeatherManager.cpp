/*
 * Chooses the weather and carries it to the sky, fog, sunlight, ambient sound and the player's
 * weather component. A weather comes from a load, from a roll for the player's climate or from the
 * stored climate weathers, and SetWeather turns it into flags, sky style and fog. While the player
 * is outdoors, Update reads those flags each frame to set sound and light. World initialisation
 * only requests a weather from the stored climate weathers, and Update applies it once the
 * position tracker is ready.
 */
#include "world/environment/weather/WeatherManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/WindZone.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "world/environment/EnvironmentServices.h"
#include "world/environment/SunlightManager.h"
#include "world/environment/ambient/AmbientEffectsPlayer.h"
#include "world/environment/sky/KorvanmereSky.h"
#include "world/environment/weather/PlayerWeather.h"
#include "world/environment/weather/WeatherTable.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorldServices.h"
#include "time/WorldTime.h"

#include <fmt/format.h>

#include <cmath>

namespace km {

namespace {

// Dereferences the core instance, so the core must exist before any roll or outdoor frame.
KorvanmereDateTime& Now() { return KorvanmereCore::Instance()->WorldTime().Now(); }

} // namespace

WeatherManager::WeatherManager() = default;
WeatherManager::~WeatherManager() = default;

Event<WeatherType>& WeatherManager::OnWeatherChange()
{
    // One event for the whole program, made on first use and shared by all managers.
    static Event<WeatherType> event;
    return event;
}

bool WeatherManager::IsSnowFreeClimate(int32_t climateIndex)
{
    return climateIndex == 224 || climateIndex == 225 || climateIndex == 227 || climateIndex == 229;
}

int32_t WeatherManager::ClimateSlot(int32_t climate)
{
    // The bounds keep the subtraction within the ten entries for 223 to 232; climate 226, for
    // example, reads entry 3. Callers must check for -1 before indexing with the result.
    if (climate < 223 || climate > 232)
        return -1;
    return climateIndices[static_cast<size_t>(climate - 223)];
}

// ------------------------------------------------------------------ lifecycle

void WeatherManager::Awake()
{
    connections.push_back(StreamingWorldServices::OnInitWorld().Add([this] { OnInitWorld(); }));
    connections.push_back(EnvironmentServices::OnLoad().Add([this](WeatherType saved) { OnLoad(saved); }));
    connections.push_back(EnvironmentServices::OnRespawnerComplete().Add([this] { OnRespawnerComplete(); }));
    // The settings are read when the event fires, so a change to them shows at the next entry.
    connections.push_back(
        EnvironmentServices::OnTransitionInterior().Add([this] { fog.EnterIndoors(InteriorFogSettings); }));
    connections.push_back(
        EnvironmentServices::OnTransitionDungeonInterior().Add([this] { fog.EnterIndoors(DungeonFogSettings); }));
    // Buildings and dungeons share one way out, because the fog object itself remembers what to
    // restore outdoors.
    connections.push_back(EnvironmentServices::OnTransitionExterior().Add([this] { fog.ExitToExterior(); }));
    connections.push_back(EnvironmentServices::OnTransitionDungeonExterior().Add([this] { fog.ExitToExterior(); }));
}

void WeatherManager::Start()
{
    kmCore = KorvanmereCore::Instance();
    // Loads the table at start, so that a first roll later need not read it.
    Table();
    if (Camera* camera = Camera::main())
        if (auto* layer = camera->GetComponent<PostProcessLayer>())
        {
            // Set before ClearOvercast below, whose SetFog passes the skybox choice on to this
            // layer. Without a camera or layer the handle stays as it was and only the scene fog
            // is driven.
            fog.postProcessLayer = layer;
            layer->fog.excludeSkybox = true;
        }
    // Injected trees and particles sway in a light, pulsing breeze.
    if (KorvanmereCore::Settings().AssetInjection())
    {
        auto* wind = sceneObject().AddComponent<WindZone>();
        wind->mode = WindZone::Mode::Directional;
        wind->windMain = 0.2f;
        wind->windTurbulence = 0.1f;
        wind->windPulseMagnitude = 1.0f;
        wind->windPulseFrequency = 0.25f;
    }
    ClearOvercast();
}

// The handlers capture this, so none of them may outlive the manager.
void WeatherManager::OnDestroy() { connections.clear(); }

WeatherTable* WeatherManager::Table()
{
    // Read once: a table that cannot be read is said once, and every roll is Sunny.
    if (!tableRead)
    {
        tableRead = true;
        weatherTable = WeatherTable::ParseJsonTable();
    }
    return weatherTable.get();
}

// ------------------------------------------------------------------ weather

WeatherType WeatherManager::CurrentWeather() const
{
    // The player's field wins over lastWeather, so a value written straight to the component
    // counts as current. The manager's own copy serves while there is no component.
    if (const km::PlayerWeather* player = PlayerWeather.Get())
        return player->WeatherType;
    return lastWeather;
}

km::PlayerGPS* WeatherManager::Tracker() const
{
    // Prefers the tracker the player's weather already holds and searches the scene otherwise. The
    // result can still be null, which callers check.
    if (const km::PlayerWeather* player = PlayerWeather.Get())
        if (km::PlayerGPS* gps = player->PlayerGps())
            return gps;
    return SceneObject::FindObjectOfType<km::PlayerGPS>();
}

WeatherType WeatherManager::RollWeather(int32_t climate)
{
    // Only draws a weather for the present season; nothing changes until the caller applies or
    // stores it.
    return WeatherTable::RollWeather(Table(), climate, Now().SeasonValue());
}

void WeatherManager::SetWeather(WeatherType next)
{
    Log::Message("Next weather change: " + WeatherTypeName(next));
    // The Start methods raise flags without lowering others, so the old ones are cleared first.
    // Otherwise rain after thunder would still count as a storm.
    isRaining = false;
    isStorming = false;
    isSnowing = false;
    // SetOvercast does not touch the sky style, so without this reset an overcast day after rain
    // would keep the rainy sky.
    ClearOvercast();
    switch (next)
    {
    case WeatherType::Sunny:
        break;
    case WeatherType::Cloudy:
        SetFog(SunnyFogSettings, false);
        break;
    case WeatherType::Overcast:
        SetOvercast();
        break;
    case WeatherType::Fog:
        // The sky keeps the rain style and the overcast, without rain.
        SetRainOvercast();
        SetFog(HeavyFogSettings, false);
        break;
    case WeatherType::Rain:
        StartRaining();
        break;
    case WeatherType::Thunder:
        StartStorming();
        break;
    case WeatherType::Snow:
        StartSnowing();
        break;
    }
    // Raised before the new value is stored, so a handler should take the weather from its
    // argument and not from CurrentWeather.
    OnWeatherChange().Raise(next);
    lastWeather = next;
    if (km::PlayerWeather* player = PlayerWeather.Get())
        player->WeatherType = next;
}

void WeatherManager::SetClimateWeathers()
{
    km::PlayerWeather* player = PlayerWeather.Get();
    if (!player)
        return;
    // The save import can replace the vector with one of another length, so the size is restored
    // before slots are written by index.
    player->ClimateWeathers.resize(km::PlayerWeather::climateGroupCount);
    // One climate stands for each group, and its roll is shared by every climate that maps to the
    // slot. The current weather stays as it is.
    for (size_t slot = 0; slot < slotClimates.size(); ++slot)
        player->ClimateWeathers[slot] = static_cast<uint8_t>(RollWeather(slotClimates[slot]));
}

void WeatherManager::SetWeatherFromWeatherClimateArray()
{
    km::PlayerWeather* player = PlayerWeather.Get();
    km::PlayerGPS* gps = Tracker();
    if (!player || !gps)
        return;
    const int32_t climate = gps->ClimateSettings().WorldClimate;
    const int32_t slot = ClimateSlot(climate);
    // Covers both a climate outside the table and a stored list too short for the slot; either way
    // the current weather is kept.
    if (slot < 0 || static_cast<size_t>(slot) >= player->ClimateWeathers.size())
    {
        Log::Warning(fmt::format("Unknown climate! {0}", climate));
        return;
    }
    const auto weather = static_cast<WeatherType>(player->ClimateWeathers[static_cast<size_t>(slot)]);
    if (weather != player->WeatherType)
        SetWeather(weather);
}

void WeatherManager::PollWeatherChanges(bool forceUpdate)
{
    // Each call adds one frame's time, so the interval is right only when this is called once a
    // frame.
    _pollTimer += Time::deltaTime();
    if (_pollTimer < _pollWeatherInSeconds && !forceUpdate)
        return;
    // Reset before the tracker check, so a poll that finds no tracker waits a full interval again.
    // A forced poll restarts the interval too.
    _pollTimer = 0.0f;
    km::PlayerGPS* gps = Tracker();
    if (!gps)
        return;
    const WeatherType next = RollWeather(gps->ClimateSettings().WorldClimate);
    // An unchanged roll is dropped, which avoids a needless event and a new toss between the two
    // rainy or snowy skies.
    if (next != CurrentWeather())
        SetWeather(next);
}

// ------------------------------------------------------------------ flags and fog

void WeatherManager::SetFog(const FogSettings& fogSettings, bool isInteriorOrDungeonFog)
{
    fog.SetFog(fogSettings, isInteriorOrDungeonFog);
}

void WeatherManager::ClearOvercast()
{
    if (km::KorvanmereSky* sky = KorvanmereSky.Get())
        sky->WeatherStyle = WeatherStyle::Normal;
    isOvercast = false;
    // Passed as outdoor fog, so it also becomes the fog restored on the next exit, even when this
    // runs while the player is inside.
    SetFog(SunnyFogSettings, false);
}

void WeatherManager::ClearAllWeather()
{
    isRaining = false;
    isStorming = false;
    isSnowing = false;
    ClearOvercast();
}

void WeatherManager::StopRaining()
{
    // Lowers the flags only: the rainy sky, its fog and the overcast flag remain until
    // ClearOvercast.
    isRaining = false;
    isStorming = false;
}

void WeatherManager::StopSnowing() { isSnowing = false; }

void WeatherManager::SetOvercast()
{
    SetFog(OvercastFogSettings, false);
    isOvercast = true;
}

void WeatherManager::SetRainOvercast()
{
    SetPrecipitationOvercast(WeatherStyle::Rain1, WeatherStyle::Rain2, RainyFogSettings);
}

void WeatherManager::SetSnowOvercast()
{
    SetPrecipitationOvercast(WeatherStyle::Snow1, WeatherStyle::Snow2, SnowyFogSettings);
}

// Shared by rain, snow and the Fog weather, which raise their own precipitation flags, if any,
// afterwards. A random value above 0.5 gives the first style, 0.5 or less the second. Each call
// tosses again, and without a sky no random number is drawn.
void WeatherManager::SetPrecipitationOvercast(WeatherStyle first, WeatherStyle second, const FogSettings& fogSettings)
{
    // Either of the weather's two skies, by a toss.
    if (km::KorvanmereSky* sky = KorvanmereSky.Get())
        sky->WeatherStyle = Random::value() > 0.5f ? first : second;
    SetFog(fogSettings, false);
    isOvercast = true;
}

void WeatherManager::StartRaining()
{
    SetRainOvercast();
    isRaining = true;
}

void WeatherManager::StartStorming()
{
    SetRainOvercast();
    // Both flags are needed, since sound and sunlight treat a storm as rain with isStorming added.
    isRaining = true;
    isStorming = true;
}

void WeatherManager::StartSnowing()
{
    SetSnowOvercast();
    isSnowing = true;
}

// ------------------------------------------------------------------ each frame

void WeatherManager::Update()
{
    // Indoors the light and sound are left alone, and a pending weather request waits until the
    // player is outside.
    if (GameServices::Place().inside)
        return;
    ApplyAmbientPreset();
    ApplySunlight();
    if (updateWeatherFromClimateArray)
        if (km::PlayerGPS* gps = Tracker(); gps && gps->ReadyCheck())
        {
            SetWeatherFromWeatherClimateArray();
            // Cleared after one attempt, even if the climate was unknown, so the warning is not
            // repeated every frame.
            updateWeatherFromClimateArray = false;
        }
}

void WeatherManager::ApplyAmbientPreset()
{
    km::AmbientEffectsPlayer* effects = WeatherEffects.Get();
    if (!effects)
        return;
    using Presets = km::AmbientEffectsPlayer::AmbientSoundPresets;
    KorvanmereDateTime& now = Now();
    // The storm test must precede the rain test, which a storm also passes. Snow and overcast have
    // no branch here, so their sound follows the time of day.
    if (isRaining && isStorming)
        effects->Presets = Presets::Storm;
    else if (isRaining)
        effects->Presets = Presets::Rain;
    else if (now.IsDay())
        effects->Presets = Presets::SunnyDay;
    else if (now.IsNight())
        effects->Presets = Presets::ClearNight;
    else
        effects->Presets = Presets::None;
}

void WeatherManager::ApplySunlight()
{
    // Recomputed from 1 each frame and then assigned, so the factors do not build up.
    float scale = 1.0f;
    float strength = 1.0f;
    if (Now().SeasonValue() == KorvanmereDateTime::Seasons::Winter)
    {
        scale = WinterSunlightScale;
        strength = WinterShadowStrength;
    }
    // Weather replaces the winter values instead of multiplying them, and the first match wins:
    // rain also sets isOvercast, yet takes the rain values. The fog factor below does multiply: a
    // density of 0.01 gives exp(-0.5), so shadows keep about 61% of their strength.
    if (isRaining && isStorming)
    {
        scale = StormSunlightScale;
        strength = StormShadowStrength;
    }
    else if (isRaining)
    {
        scale = RainSunlightScale;
        strength = RainShadowStrength;
    }
    else if (isSnowing)
    {
        scale = SnowSunlightScale;
        strength = SnowShadowStrength;
    }
    else if (isOvercast)
    {
        scale = OvercastSunlightScale;
        strength = OvercastShadowStrength;
    }
    // Thick fog softens the shadows further.
    strength *= std::exp(-50.0f * CurrentOutdoorFogSettings().density);
    if (km::SunlightManager* sun = SunlightManager.Get())
    {
        sun->ScaleFactor = scale;
        sun->ShadowStrength = strength;
    }
}

// ------------------------------------------------------------------ events

void WeatherManager::OnInitWorld()
{
    // The first initialisation after a load keeps the loaded weather; the
    // ones after it roll the day's weather again.
    if (startedFromLoadedSaveGame)
    {
        // Also cancels a request left from before the load, which would otherwise replace the
        // saved weather.
        updateWeatherFromClimateArray = false;
        startedFromLoadedSaveGame = false;
        return;
    }
    isRaining = false;
    isStorming = false;
    isSnowing = false;
    ClearOvercast();
    // The choice needs the player's climate, so it is left to Update, which waits for the tracker
    // to be ready.
    updateWeatherFromClimateArray = true;
}

void WeatherManager::OnLoad(WeatherType savedWeather)
{
    // The weather goes first, so that its outdoor fog is remembered for the exit and the indoor
    // fog is then laid over it. In the other order the outdoor distances and density would replace
    // the indoor ones.
    SetWeather(savedWeather);
    const PlayerPlace place = GameServices::Place();
    if (place.insideBuilding)
        fog.EnterIndoors(InteriorFogSettings);
    else if (place.insideDungeon || place.insideCastle)
        fog.EnterIndoors(DungeonFogSettings);
    // Tells the next OnInitWorld to keep this weather; that call uses the flag up.
    startedFromLoadedSaveGame = true;
}

void WeatherManager::OnRespawnerComplete()
{
    km::PlayerGPS* gps = Tracker();
    if (!gps)
        return;
    const KMLocation::ClimateBaseType climate = gps->ClimateSettings().ClimateType;
    // Compares the base climate, so moving between climates of the same base type causes no new
    // roll.
    if (climate == lastRespawnClimate)
        return;
    // Forced, so a change of climate does not wait for the polling interval. The climate is
    // recorded only here, after the tracker was found, so a respawn without one leaves the change
    // to be noticed later.
    PollWeatherChanges(true);
    lastRespawnClimate = climate;
}

} // namespace km
