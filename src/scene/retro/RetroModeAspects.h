#pragma once

#include <cstdint>

namespace km {

// The values of the setting RetroModeAspectCorrection: the shape the retro
// picture is shown in, with bars beside or above and below it.
enum class RetroModeAspects : int32_t
{
    Off = 0,
    FourThree = 1,
    SixteenTen = 2,
};

} // namespace km
