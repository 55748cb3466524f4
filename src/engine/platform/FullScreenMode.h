#pragma once

#include <cstdint>

namespace km {

// The platform's four screen modes.
enum class FullScreenMode : int32_t
{
    ExclusiveFullScreen = 0,
    FullScreenWindow = 1,
    MaximizedWindow = 2,
    Windowed = 3,
};

} // namespace km
