#pragma once

#include "classic_data/tables/MobileTypes.h"
#include "classic_data/world/KMLocation.h"
#include "classic_data/world/KMRegion.h"

#include <array>
#include <cstdint>
#include <optional>

namespace km {

// One classic random-encounter table: twenty enemy ids, weakest first, of
// which the player's level picks a window.
struct RandomEncounterTable
{
    // The dungeon type of tables 0 to 17; Crypt (0) for every other table.
    // The choice indexes the tables by position and never reads it.
    KMRegion::DungeonTypes DungeonType = KMRegion::DungeonTypes::Crypt;
    std::array<MobileTypes, 20> Enemies{};
};

// The 45 classic random-encounter tables and the pick of an enemy for the
// place of the player: in a dungeon by its type (0 to 18), under water
// (19), in a building by its type (39 to 44), outdoors by climate, day or
// night and whether the player is inside a town's rectangle (20 to 37).
// Table 38 is never chosen. The tables are fixed on first use and
// read-only afterwards. Main thread only (the draws use the engine's
// uniform generator).
class RandomEncounters
{
public:
    static constexpr int32_t TableCount = 45;
    static constexpr int32_t UnderWaterTable = 19;
    // The world map climates that have encounter tables: Desert 224 to
    // HauntedWoodlands 232.
    static constexpr int32_t FirstClimate = 224;
    static constexpr int32_t LastClimate = 232;

    // Where the player is, as the choice reads it.
    struct Place
    {
        bool insideDungeon = false;
        KMRegion::DungeonTypes dungeonType = KMRegion::DungeonTypes::NoDungeon;
        bool insideBuilding = false;
        KMLocation::BuildingTypes buildingType = KMLocation::BuildingTypes::None;
        int32_t climate = 0;       // the world map climate of the player's map pixel
        bool inLocationRect = false; // inside a town's rectangle
        bool day = true;           // the world clock's day test
        int32_t playerLevel = 1;
    };

    // The indices of the entries a choice draws from, both inclusive.
    struct LevelWindow
    {
        int32_t lower = 0;
        int32_t upper = 0;
        bool operator==(const LevelWindow&) const = default;
    };

    static const std::array<RandomEncounterTable, TableCount>& EncounterTables();
    // The table of an index; none outside 0 to 44.
    static const RandomEncounterTable* GetEncounterTable(int32_t index);

    // The table for the place, or none when there is to be no encounter
    // (outdoors over a climate without tables, or in a town by day).
    static std::optional<int32_t> TableIndexFor(const Place& place, bool chooseUnderWaterEnemy);
    // The window for the level and a percentile roll (1 to 100) in a table
    // of `entries` entries.
    static LevelWindow WindowFor(int32_t playerLevel, int32_t roll, int32_t entries = 20);

    // An enemy for the player's current place (its enter/exit component,
    // position tracker, world clock and level), or None when there is to be
    // no encounter or the player has no enter/exit component or tracker.
    static MobileTypes ChooseRandomEnemy(bool chooseUnderWaterEnemy);
    // The same for a given place.
    static MobileTypes ChooseRandomEnemy(const Place& place, bool chooseUnderWaterEnemy);
    // The player's current place; none without the player's enter/exit
    // component or position tracker.
    static std::optional<Place> CurrentPlace();
};

} // namespace km
