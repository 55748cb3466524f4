#pragma once

#include "world/environment/weather/WeatherClimate.h"
#include "world/environment/weather/WeatherType.h"
#include "time/KorvanmereDateTime.h"

#include <cstdint>
#include <memory>

namespace km {

// The weather odds of the six table climates by season, read from the
// built-in JSON resource "WeatherTable": an object with the climates
// "Desert", "Mountains", "Jungle", "Swamp", "Subtropical" and "Woodlands",
// each with the seasons "Winter", "Spring", "Summer" and "Fall", each with
// the percentages "Sunny", "Cloudy", "Overcast", "Fog", "Rain", "Snow" and
// "Thunder".
class WeatherTable
{
public:
    static constexpr const char* WeatherTableFile = "WeatherTable";

    WeatherClimate Desert;
    WeatherClimate Mountains;
    WeatherClimate Jungle;
    WeatherClimate Swamp;
    WeatherClimate Subtropical;
    WeatherClimate Woodlands;

    // The table of the resource; nullptr, with an error saying why, when
    // the resource is missing or is not such a table.
    static std::unique_ptr<WeatherTable> ParseJsonTable();

    // Rolls the weather of a world-map climate (223-232) in a season: a
    // climate outside them logs a warning and gives Sunny.
    WeatherType GetWeather(int32_t climate, KorvanmereDateTime::Seasons season);
    // The same, Sunny for every roll of a missing table.
    static WeatherType RollWeather(WeatherTable* table, int32_t climate, KorvanmereDateTime::Seasons season);
};

} // namespace km
