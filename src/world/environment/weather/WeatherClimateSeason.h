#pragma once

#include "utility/Tuple.h"
#include "world/environment/weather/WeatherType.h"

#include <string>
#include <vector>

namespace km {

// The weather odds of one climate in one season: seven percentages meant to
// add up to 100, compiled on the first roll into a list walked in the order
// Sunny, Cloudy, Overcast, Fog, Rain, Snow, Thunder.
class WeatherClimateSeason
{
public:
    // One weather with its percentage.
    class WeatherChance : public Tuple<WeatherType, float>
    {
    public:
        using Tuple::Tuple;
        WeatherType Type() const { return First; }
        float Chance() const { return Second; }
    };

    float Sunny = 0.0f;
    float Cloudy = 0.0f;
    float Overcast = 0.0f;
    float Fog = 0.0f;
    float Rain = 0.0f;
    float Snow = 0.0f;
    float Thunder = 0.0f;
    // Which climate and season this is ("Woodlands Winter"), for the warnings.
    std::string Name;

    // Checks and compiles the odds, once: percentages that do not add up
    // to 100 (within 0.1) are scaled to 100 with a warning; a negative or
    // non-finite percentage, or a total of 0, makes the season Sunny 100
    // with a warning.
    void CompileOdds();
    // Rolls a weather: a uniform draw in [0, 100] through PickWeather.
    WeatherType GetWeather();
    // The weather of a draw `roll` in [0, 100]: the first entry after
    // whose chance the remaining roll is at or below 0 (so a roll of 0
    // gives Sunny, even at a chance of 0).
    WeatherType PickWeather(float roll);

    const std::vector<WeatherChance>& Odds() const { return odds; }
    bool Compiled() const { return compiled; }

    // "Sunny {0}; Cloudy {1}; Overcast {2}; Fog: {3}; Rain {4}; Thunder {5}; Snow {6}".
    std::string ToString() const;

private:
    void Validate();

    std::vector<WeatherChance> odds;
    bool compiled = false;
};

} // namespace km
