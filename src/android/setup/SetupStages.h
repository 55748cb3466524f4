#pragma once

#include <cstdint>

namespace km {

// The setup wizard's stages, in the order it walks them.
enum class SetupStages : int32_t
{
    None = 0,
    GameFolder = 1,
    Resolution = 2,
    Options = 3,
    LaunchGame = 4,
};

} // namespace km
