#pragma once

namespace km {

class KorvanmereCore;

// The templates that scene building copies, one builder per template,
// registered by name with the engine's Templates: the town and dungeon
// block roots, the city, dungeon and interior lights, the dungeon and
// interior doors, enemies, townspeople, loot containers and dungeon water.
struct SceneTemplates
{
    static constexpr const char* CityBlock = "CityBlockTemplate";
    static constexpr const char* DungeonBlock = "DungeonBlockTemplate";
    static constexpr const char* CityLight = "CityLightTemplate";
    static constexpr const char* DungeonLight = "DungeonLightTemplate";
    static constexpr const char* InteriorLight = "InteriorLightTemplate";
    static constexpr const char* DungeonDoor = "DungeonDoorTemplate";
    static constexpr const char* InteriorDoor = "InteriorDoorTemplate";
    static constexpr const char* Enemy = "EnemyTemplate";
    static constexpr const char* MobileNPC = "MobileNPCTemplate";
    static constexpr const char* LootContainer = "LootContainerTemplate";
    static constexpr const char* DungeonWater = "DungeonWaterTemplate";

    // Registers every builder (again, replacing what was there).
    static void Register();
    // Names the templates in the content root's options.
    static void AssignTo(KorvanmereCore& core);
};

} // namespace km
