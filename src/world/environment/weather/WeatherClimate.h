#pragma once

#include "world/environment/weather/WeatherClimateSeason.h"
#include "world/environment/weather/WeatherType.h"
#include "time/KorvanmereDateTime.h"

namespace km {

// The weather odds of one climate of the weather table, season by season.
class WeatherClimate
{
public:
    WeatherClimateSeason Winter;
    WeatherClimateSeason Spring;
    WeatherClimateSeason Summer;
    WeatherClimateSeason Fall;

    // Rolls the season's weather; a season outside the four logs a warning and gives Sunny.
    WeatherType GetWeather(KorvanmereDateTime::Seasons season);
};

} // namespace km
