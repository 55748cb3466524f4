#pragma once

#include <cstdint>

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

} // namespace km
