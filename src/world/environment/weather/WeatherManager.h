#pragma once

#include "classic_data/world/KMLocation.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "world/environment/sky/WeatherStyle.h"
#include "world/environment/weather/WeatherFog.h"
#include "world/environment/weather/WeatherType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class AmbientEffectsPlayer;
class KorvanmereCore;
class KorvanmereSky;
class PlayerGPS;
class PlayerWeather;
class SunlightManager;
class WeatherTable;

// The weather of the exterior world: four flags (raining, storming,
// snowing, overcast) rolled from the weather table by climate and season,
// and applied to the sky's style, the scene fog, the sunlight and shadow
// strength and the player's ambient sound preset. The day's weather of
// each climate group is rolled into PlayerWeather::ClimateWeathers and
// applied when the player is outdoors and the position tracker is ready.
// With the setting AssetInjection on, its first frame adds a directional
// wind zone to its object (main 0.2, turbulence 0.1, pulse magnitude 1 at
// 0.25 a second), which injected trees and particles read.
// One component of the game scene, on the game manager's object.
class WeatherManager : public Component
{
public:
    using FogSettings = WeatherFog::FogSettings;
    using OnWeatherChangeHandler = Event<WeatherType>::Handler;

    // The travel map's climate groups: the ClimateWeathers slot of each world
    // climate 223-232, indexed by climate - 223.
    static constexpr std::array<uint8_t, 10> climateIndices{0, 0, 0, 1, 2, 3, 4, 5, 5, 5};
    // The climate each slot's weather is rolled for.
    static constexpr std::array<int32_t, 6> slotClimates{224, 226, 227, 228, 229, 231};

    // The player's weather, the sky, the sun and the player's ambient
    // effects; each may be absent (the steps that use it are skipped).
    Handle<km::PlayerWeather> PlayerWeather;
    Handle<km::KorvanmereSky> KorvanmereSky;
    Handle<km::SunlightManager> SunlightManager;
    Handle<km::AmbientEffectsPlayer> WeatherEffects;

    float OvercastSunlightScale = 0.65f;
    float RainSunlightScale = 0.45f;
    float StormSunlightScale = 0.25f;
    float SnowSunlightScale = 0.45f;
    float WinterSunlightScale = 0.65f;
    float OvercastShadowStrength = 0.6f;
    float RainShadowStrength = 0.4f;
    float StormShadowStrength = 0.4f;
    float SnowShadowStrength = 0.25f;
    float WinterShadowStrength = 0.8f;

    FogSettings SunnyFogSettings{FogMode::Linear, 0.0f, 0.0f, 2400.0f, true};
    FogSettings OvercastFogSettings{FogMode::Linear, 0.0f, 0.0f, 2400.0f, true};
    FogSettings RainyFogSettings{FogMode::Exponential, 0.003f, 0.0f, 0.0f, true};
    FogSettings SnowyFogSettings{FogMode::Exponential, 0.005f, 0.0f, 0.0f, true};
    FogSettings HeavyFogSettings{FogMode::Exponential, 0.05f, 0.0f, 0.0f, false};
    FogSettings InteriorFogSettings{FogMode::Exponential, 0.001f, 0.0f, 0.0f, false};
    FogSettings DungeonFogSettings{FogMode::Exponential, 0.005f, 0.0f, 0.0f, false};

    WeatherManager();
    ~WeatherManager() override;

    // Raised with the new weather by every SetWeather, also one that changes nothing.
    static Event<WeatherType>& OnWeatherChange();
    // The world climates whose ground never takes snow: 224, 225, 227 and 229.
    static bool IsSnowFreeClimate(int32_t climateIndex);
    // The ClimateWeathers slot of a world climate; -1 outside 223-232.
    static int32_t ClimateSlot(int32_t climate);

    bool IsRaining() const { return isRaining; }
    void SetIsRaining(bool value) { isRaining = value; }
    bool IsStorming() const { return isStorming; }
    void SetIsStorming(bool value) { isStorming = value; }
    bool IsSnowing() const { return isSnowing; }
    void SetIsSnowing(bool value) { isSnowing = value; }
    bool IsOvercast() const { return isOvercast; }
    void SetIsOvercast(bool value) { isOvercast = value; }
    // A pending request to apply the day's weather of the current climate.
    bool UpdateWeatherFromClimateArray() const { return updateWeatherFromClimateArray; }
    void SetUpdateWeatherFromClimateArray(bool value) { updateWeatherFromClimateArray = value; }

    // The last outdoor fog applied.
    const FogSettings& CurrentOutdoorFogSettings() const { return fog.currentOutdoorFogSettings; }
    // The scene fog colour kept while the player is inside.
    const Color& PreviousOutdoorFogColor() const { return fog.previousOutdoorFogColor; }
    // A load has set the weather, which the next world initialisation keeps.
    bool StartedFromLoadedSaveGame() const { return startedFromLoadedSaveGame; }

    // Applies a weather: logs it, clears every flag and the overcast, sets
    // the weather's flags, sky style and fog, raises OnWeatherChange and
    // stores it as the player's weather.
    void SetWeather(WeatherType next);
    // Rolls the day's weather of the six climate groups for the current season.
    void SetClimateWeathers();
    // Applies the day's weather of the tracker's climate when it differs
    // from the player's weather.
    void SetWeatherFromWeatherClimateArray();
    // Every 30 seconds of frame time, or at once when forced, rolls the
    // weather of the tracker's climate and season and applies it when it
    // differs from the player's weather.
    void PollWeatherChanges(bool forceUpdate);

    // Applies a fog: indoors with an opaque black colour, outdoors as the
    // current outdoor fog (leaving the colour to the sky).
    void SetFog(const FogSettings& fogSettings, bool isInteriorOrDungeonFog);
    void ClearOvercast();
    void ClearAllWeather();
    void StopRaining();
    void StopSnowing();
    void SetOvercast();
    void SetRainOvercast();
    void SetSnowOvercast();
    void StartRaining();
    void StartStorming();
    void StartSnowing();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The weather table, read on first use; nullptr when it cannot be read.
    WeatherTable* Table();
    // The player's weather as it stands (the last one set without a PlayerWeather).
    WeatherType CurrentWeather() const;
    // The tracker of the player's weather, else the scene's.
    km::PlayerGPS* Tracker() const;
    WeatherType RollWeather(int32_t climate);
    void SetPrecipitationOvercast(WeatherStyle first, WeatherStyle second, const FogSettings& fogSettings);
    void ApplyAmbientPreset();
    void ApplySunlight();

    void OnInitWorld();
    void OnLoad(WeatherType savedWeather);
    void OnRespawnerComplete();

    WeatherFog fog;
    bool startedFromLoadedSaveGame = false;
    Handle<KorvanmereCore> kmCore;
    float _pollTimer = 0.0f;
    float _pollWeatherInSeconds = 30.0f;
    std::unique_ptr<WeatherTable> weatherTable;
    bool tableRead = false;
    KMLocation::ClimateBaseType lastRespawnClimate = KMLocation::ClimateBaseType::None;
    bool isRaining = false;
    bool isStorming = false;
    bool isSnowing = false;
    bool isOvercast = false;
    bool updateWeatherFromClimateArray = false;
    WeatherType lastWeather = WeatherType::Sunny;
    std::vector<Connection> connections;
};

} // namespace km
