/*
 * Passes the roll to the odds of the given season, which are compiled on their own first roll.
 */
#include "world/environment/weather/WeatherClimate.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace km {

WeatherType WeatherClimate::GetWeather(KorvanmereDateTime::Seasons season)
{
    using Seasons = KorvanmereDateTime::Seasons;
    // Without a default label, a compiler can warn when a new season has no case.
    switch (season)
    {
    case Seasons::Winter: return Winter.GetWeather();
    case Seasons::Spring: return Spring.GetWeather();
    case Seasons::Summer: return Summer.GetWeather();
    case Seasons::Fall: return Fall.GetWeather();
    }
    Log::Warning(fmt::format("Unknown season! {0}", static_cast<int32_t>(season)));
    return WeatherType::Sunny;
}

} // namespace km
