#pragma once

#include <cstdint>

namespace km {

// What a door quad of a model leads to.
enum class DoorTypes : int32_t
{
    None = 0,
    Building = 1,
    DungeonEntrance = 2,
    DungeonExit = 3,
};

} // namespace km
