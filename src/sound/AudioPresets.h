#pragma once

#include <cstdint>

namespace km {

// How a placed sound source plays its sound.
enum class AudioPresets : int32_t
{
    None = 0,                     // leaves the source as it is
    OnDemand = 1,                 // plays when asked
    LoopOnAwake = 2,              // loops from the start
    LoopOnDemand = 3,             // loops when asked
    LoopIfPlayerNear = 4,         // loops while the player is within reach
    PlayRandomlyIfPlayerNear = 5, // now and then while the player is within reach
};

} // namespace km
