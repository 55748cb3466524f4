#pragma once

#include <cstdint>

namespace km {

// What a click in the world does: steal, grab, ask about (info) or talk to
// what it hits. The HUD shows the current mode; player activation keeps it.
enum class PlayerActivateModes : int32_t
{
    Steal = 0,
    Grab = 1,
    Info = 2,
    Talk = 3,
};

} // namespace km
