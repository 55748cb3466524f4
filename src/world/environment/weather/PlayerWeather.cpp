/*
 * Shows rain or snow to suit the current weather and hides both indoors. Update compares weather,
 * place and climate with the values last applied and calls Apply when one differs, so other code
 * changes the weather by writing the public field alone.
 */
#include "world/environment/weather/PlayerWeather.h"

#include "core/game/GameServices.h"
#include "engine/scene/SceneObject.h"
#include "world/streaming/PlayerGPS.h"

namespace km {

namespace {

void SetActive(const Handle<SceneObject>& object, bool active)
{
    if (SceneObject* o = object.Get())
        o->SetActive(active);
}

} // namespace

PlayerWeather::PlayerWeather() : ClimateWeathers(climateGroupCount, static_cast<uint8_t>(km::WeatherType::Sunny)) {}

void PlayerWeather::Start()
{
    if (!playerGps)
        playerGps = GetComponent<km::PlayerGPS>();
    // The remembered values begin as Sunny, outdoors and no climate. A first frame that matches
    // them returns early from Update, so both effects must already be off here.
    SetActive(RainParticles, false);
    SetActive(SnowParticles, false);
}

void PlayerWeather::Update()
{
    const bool inside = GameServices::Place().inside;
    const KMLocation::ClimateBaseType climate =
        playerGps ? playerGps->ClimateSettings().ClimateType : KMLocation::ClimateBaseType::None;
    if (WeatherType == lastAppliedWeatherType && inside == lastInsideFlag && climate == lastClimateBaseType)
        return;
    // Stored before Apply runs, because Apply reads the inside flag from here.
    lastAppliedWeatherType = WeatherType;
    lastInsideFlag = inside;
    lastClimateBaseType = climate;
    Apply();
}

void PlayerWeather::Apply()
{
    if (lastInsideFlag)
    {
        SetActive(RainParticles, false);
        SetActive(SnowParticles, false);
        return;
    }
    const bool rain = WeatherType == km::WeatherType::Rain || WeatherType == km::WeatherType::Thunder;
    const bool snow = WeatherType == km::WeatherType::Snow;
    SetActive(RainParticles, rain);
    SetActive(SnowParticles, snow);
}

} // namespace km
