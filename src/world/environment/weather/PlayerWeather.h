#pragma once

#include "classic_data/world/KMLocation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "world/environment/weather/WeatherType.h"

#include <cstdint>
#include <vector>

namespace km {

class PlayerGPS;

// The player's weather: the current weather (which the save stores), the
// day's weather of each of the six climate groups, and the rain and snow
// that fall around the player outdoors. A component of the player.
class PlayerWeather : public Component
{
public:
    static constexpr size_t climateGroupCount = 6;

    // The objects of the rain and snow particle systems that follow the
    // player; either may be absent.
    Handle<SceneObject> RainParticles;
    Handle<SceneObject> SnowParticles;
    // The current weather.
    km::WeatherType WeatherType = km::WeatherType::Sunny;
    // The day's weather of each climate group (WeatherManager::climateIndices),
    // one WeatherType a byte; the classic save import replaces it whole.
    std::vector<uint8_t> ClimateWeathers;

    PlayerWeather();

    // The player's position tracker, found on this object at start.
    km::PlayerGPS* PlayerGps() const { return playerGps.Get(); }
    void SetPlayerGps(km::PlayerGPS* gps) { playerGps = gps; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();

    Handle<km::PlayerGPS> playerGps;
    km::WeatherType lastAppliedWeatherType = km::WeatherType::Sunny;
    bool lastInsideFlag = false;
    KMLocation::ClimateBaseType lastClimateBaseType = KMLocation::ClimateBaseType::None;
};

} // namespace km
