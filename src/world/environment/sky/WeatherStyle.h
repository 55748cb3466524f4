#pragma once

#include <cstdint>

namespace km {

// The sky's look as the weather sets it: the season's own sky, or one of
// the two rainy and two snowy skies.
enum class WeatherStyle : int32_t
{
    Normal = 0,
    Rain1 = 4,
    Rain2 = 5,
    Snow1 = 6,
    Snow2 = 7,
};

} // namespace km
