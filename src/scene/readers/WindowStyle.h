#pragma once

#include <cstdint>

namespace km {

// How exterior windows glow: not at all, by day, by night, in fog, or in
// the custom colour.
enum class WindowStyle : int32_t
{
    Disabled = 0,
    Day = 1,
    Night = 2,
    Fog = 3,
    Custom = 4,
};

} // namespace km
