#pragma once

#include <cstdint>

namespace km {

// Where the player or an entity is: outside in the streamed world, in a
// building, in a dungeon. Nothing only before anything has been asked.
enum class WorldContext : int32_t
{
    Nothing = 0,
    Exterior = 1,
    Interior = 2,
    Dungeon = 3,
};

} // namespace km
