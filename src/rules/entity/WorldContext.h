#pragma once

#include <cstdint>

namespace km {

// Where an entity is: outdoors, in a building or in a dungeon.
enum class WorldContext : int32_t
{
    Nothing = 0,
    Exterior = 1,
    Interior = 2,
    Dungeon = 3,
};

} // namespace km
