/*
 * Turns seven editable percentages into a list of chances and picks a weather by subtracting them
 * in turn from a roll. Every pick goes through CompileOdds, which validates and builds the list
 * once.
 */
#include "world/environment/weather/WeatherClimateSeason.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace km {

void WeatherClimateSeason::CompileOdds()
{
    // After the first compile, changes to the percentage fields no longer affect the rolls.
    if (compiled)
        return;
    // Must come before the list is built, since it corrects the fields that are copied into it.
    Validate();
    odds = {
        WeatherChance(WeatherType::Sunny, Sunny),       WeatherChance(WeatherType::Cloudy, Cloudy),
        WeatherChance(WeatherType::Overcast, Overcast), WeatherChance(WeatherType::Fog, Fog),
        WeatherChance(WeatherType::Rain, Rain),         WeatherChance(WeatherType::Snow, Snow),
        WeatherChance(WeatherType::Thunder, Thunder),
    };
    compiled = true;
}

void WeatherClimateSeason::Validate()
{
    const std::array<float*, 7> chances{&Sunny, &Cloudy, &Overcast, &Fog, &Rain, &Snow, &Thunder};
    float sum = 0.0f;
    bool valid = true;
    for (const float* chance : chances)
    {
        valid = valid && std::isfinite(*chance) && *chance >= 0.0f;
        sum += *chance;
    }
    // Scaling such odds would make every chance NaN and fail every roll.
    if (!valid || !std::isfinite(sum) || sum <= 0.0f)
    {
        // Logged before the fields are overwritten, so the message shows the rejected values.
        Log::Warning(fmt::format("Weather chances of {0} are negative, not finite or all 0 ({1}); the season counts "
                                 "as Sunny 100%.",
                                 Name.empty() ? "a season" : Name, ToString()));
        for (float* chance : chances)
            *chance = 0.0f;
        Sunny = 100.0f;
        return;
    }
    if (std::fabs(sum - 100.0f) >= 0.1f)
    {
        Log::Warning("Total probability of the weather chances didn't add to 100%! Normalizing values.");
        // Sunny 60 and Rain 20 add up to 80, so the scale is 1.25 and they become 75 and 25.
        const float scale = 100.0f / sum;
        for (float* chance : chances)
            *chance *= scale;
    }
}

WeatherType WeatherClimateSeason::GetWeather() { return PickWeather(Random::Range(0.0f, 100.0f)); }

WeatherType WeatherClimateSeason::PickWeather(float roll)
{
    CompileOdds();
    for (const WeatherChance& chance : odds)
    {
        // With Sunny 60 and Rain 40, a roll of 75 drops to 15 after Sunny, stays there through the
        // zero chances and reaches -25 at Rain, which is picked.
        roll -= chance.Chance();
        if (roll <= 0.0f)
            return chance.Type();
    }
    Log::Warning(fmt::format("Couldn't find a cumulative probability?! {0}", roll));
    return WeatherType::Sunny;
}

std::string WeatherClimateSeason::ToString() const
{
    return fmt::format("Sunny {0}; Cloudy {1}; Overcast {2}; Fog: {3}; Rain {4}; Thunder {5}; Snow {6}", Sunny, Cloudy,
                       Overcast, Fog, Rain, Thunder, Snow);
}

} // namespace km
