#pragma once

#include "engine/math/Vector3.h"
#include "player/transitions/WorldContext.h"
#include "scene/DiscoveredBuilding.h"
#include "scene/doors/StaticDoor.h"
#include "world/environment/weather/WeatherType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace km {

// Whether dungeons were made smaller when a position was saved.
enum class QuestSmallerDungeonsState : int32_t
{
    NotSet = 0,
    Disabled = 1,
    Enabled = 2,
};

// The saved player position: the scene position with the world's offset
// and the player's world context, the facing and crouch, the world
// coordinates, whether the player was in a dungeon or a building with the
// building's street doors, and the terrain sampler active when it was
// saved (a changed one moves an outdoor position to a start marker).
struct PlayerPositionData_v1
{
    static constexpr const char* Version = "v1";
    Vector3 position;
    Vector3 worldCompensation;
    WorldContext worldContext = WorldContext::Nothing;
    int32_t floatingOriginVersion = 0;
    float yaw = 0.0f;
    float pitch = 0.0f;
    bool isCrouching = false;
    int32_t worldPosX = 0;
    int32_t worldPosZ = 0;
    bool insideDungeon = false;
    bool insideBuilding = false;
    bool insideOpenShop = false;
    bool insideTavern = false;
    bool insideResidence = false;
    bool playerTeleportedIntoDungeon = false;
    std::string terrainSamplerName;
    int32_t terrainSamplerVersion = 0;
    QuestSmallerDungeonsState smallerDungeonsState = QuestSmallerDungeonsState::NotSet;
    std::vector<StaticDoor> exteriorDoors;
    std::optional<DiscoveredBuilding> buildingDiscoveryData;
    // The player's weather when saved; a load sets it again.
    WeatherType weather = WeatherType::Sunny;
};

} // namespace km
