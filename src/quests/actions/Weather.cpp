/*
 * Reads one weather word from a quest line and answers, at each check, whether that weather holds.
 * CheckTrigger joins two static steps: Current copies the weather manager's flags and fog
 * densities into a Conditions, and Holds judges that copy without touching the manager. In Holds,
 * snow outranks thunder and thunder outranks rain.
 */
#include "quests/actions/Weather.h"

#include "core/game/GameManager.h"
#include "quests/actions/ActionLine.h"
#include "world/environment/weather/WeatherManager.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace km {

namespace {

// The order must follow the numbers of WeatherType, because Configure casts the index: "fog"
// stands at 3, which is WeatherType::Fog.
constexpr std::array<std::string_view, 7> typeNames = {"sunny", "cloudy", "overcast", "fog", "rain", "thunder", "snow"};

} // namespace

bool Weather::Configure(const std::string& source, const TextRegex& match)
{
    // The pattern admits only the seven lower-case names.
    const std::string name = ActionLine::Group(match, source, "weather");
    for (size_t i = 0; i < typeNames.size(); ++i)
        if (typeNames[i] == name)
            weather = static_cast<WeatherType>(i);
    return true;
}

Weather::Conditions Weather::Current()
{
    Conditions now;
    WeatherManager* manager = GameManager::HasInstance() ? GameManager::Instance()->WeatherManager() : nullptr;
    // The defaults have every flag false and all densities 0, so Sunny holds here (0 == 0).
    if (!manager)
        return now;
    now.raining = manager->IsRaining();
    now.overcast = manager->IsOvercast();
    now.storming = manager->IsStorming();
    now.snowing = manager->IsSnowing();
    now.fogDensity = manager->CurrentOutdoorFogSettings().density;
    now.sunnyFogDensity = manager->SunnyFogSettings.density;
    now.heavyFogDensity = manager->HeavyFogSettings.density;
    return now;
}

bool Weather::Holds(WeatherType weather, const Conditions& now)
{
    switch (weather)
    {
    case WeatherType::Sunny:
        // The density must equal the sunny setting exactly; with all flags clear and another
        // density, no kind holds.
        return !now.raining && !now.overcast && !now.storming && !now.snowing &&
               now.fogDensity == now.sunnyFogDensity;
    case WeatherType::Cloudy:
        return false;
    case WeatherType::Overcast:
        return now.overcast && now.fogDensity != now.heavyFogDensity && !now.raining && !now.storming &&
               !now.snowing;
    case WeatherType::Fog:
        // Fog and Overcast share the overcast flag and differ by density. Rain is not excluded
        // here, so rain under heavy fog can satisfy both Fog and Rain.
        return now.overcast && now.fogDensity == now.heavyFogDensity && !now.storming && !now.snowing;
    case WeatherType::Rain:
        return now.raining && !now.storming && !now.snowing;
    case WeatherType::Thunder:
        return now.storming && !now.snowing;
    case WeatherType::Snow:
        return now.snowing;
    }
    // Every listed kind returns above, so only a number outside the enum gets here.
    throw std::runtime_error("Weather: unexpected weather type");
}

bool Weather::CheckTrigger(Task& /*caller*/)
{
    return Holds(weather, Current());
}

} // namespace km
