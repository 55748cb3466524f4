#pragma once

#include "scene/doors/StaticDoor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace km {

// The saved player position, as far as a respawn reads it: the world
// coordinates, whether the player was in a dungeon or a building with the
// building's street doors, and the terrain sampler active when it was
// saved (a changed one moves an outdoor position to a start marker).
struct PlayerPositionData_v1
{
    int32_t worldPosX = 0;
    int32_t worldPosZ = 0;
    bool insideDungeon = false;
    bool insideBuilding = false;
    std::vector<StaticDoor> exteriorDoors;
    std::string terrainSamplerName;
    int32_t terrainSamplerVersion = 0;
};

} // namespace km
