#pragma once

#include <cstdint>

namespace km {

// Where the streaming world puts the player once the tiles of a teleport
// or a new world stand.
enum class RepositionMethods : int32_t
{
    None = 0,
    Origin = 1,
    Offset = 2,
    DungeonEntrance = 3,
    RandomStartMarker = 4,
    DirectionFromStartMarker = 5,
};

} // namespace km
