#pragma once

#include <cstdint>
#include <string>

namespace km {

// The weathers of the exterior world; stored in saves as their number.
enum class WeatherType : int32_t
{
    Sunny = 0,
    None = 0,
    Cloudy = 1,
    Overcast = 2,
    Fog = 3,
    Rain = 4,
    Rain_Normal = 4,
    Thunder = 5,
    Snow = 6,
    Snow_Normal = 6,
};

// The weather's name ("Sunny", "Rain"...); the number for a value outside the list.
inline std::string WeatherTypeName(WeatherType weather)
{
    switch (weather)
    {
    case WeatherType::Sunny:
        return "Sunny";
    case WeatherType::Cloudy:
        return "Cloudy";
    case WeatherType::Overcast:
        return "Overcast";
    case WeatherType::Fog:
        return "Fog";
    case WeatherType::Rain:
        return "Rain";
    case WeatherType::Thunder:
        return "Thunder";
    case WeatherType::Snow:
        return "Snow";
    }
    return std::to_string(static_cast<int32_t>(weather));
}

} // namespace km
