/*
 * Narrows the choice of an enemy in stages: a snapshot of the player's surroundings selects one
 * fixed table, the player's level and a percentile roll select a stretch of it, and a second roll
 * selects one entry. CurrentPlace takes the snapshot from the live game objects, while
 * TableIndexFor works on nothing but the snapshot, so a hand-made Place gives the same choice of
 * table. When no table fits, the pick ends with MobileTypes::None before a random number is drawn.
 */
#include "creatures/encounters/RandomEncounters.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/player/PlayerEntity.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "time/WorldTime.h"
#include "world/streaming/PlayerGPS.h"

#include <algorithm>

namespace km {

namespace {

using BuildingTypes = KMLocation::BuildingTypes;
using DungeonTypes = KMRegion::DungeonTypes;

// Ids become enum values by a plain cast, without a check against MobileTypes. More than twenty
// ids do not compile, but fewer do: std::array fills the rest with 0, which would then be drawn as
// an ordinary enemy id.
RandomEncounterTable Table(int32_t dungeonType, std::array<int32_t, 20> ids)
{
    RandomEncounterTable table;
    table.DungeonType = static_cast<DungeonTypes>(dungeonType);
    for (size_t i = 0; i < ids.size(); ++i)
        table.Enemies[i] = static_cast<MobileTypes>(ids[i]);
    return table;
}

// A table's position in this list is its index, and TableIndexFor, BuildingTable and the climate
// arrays refer to it by number. Adding or moving a row shifts the later tables, so those numbers
// must move with it.
std::array<RandomEncounterTable, RandomEncounters::TableCount> MakeTables()
{
    return {{
        // 0 to 18: by dungeon type.
        Table(0, {0, 15, 3, 0, 15, 3, 19, 15, 6, 17, 18, 17, 17, 18, 18, 23, 23, 28, 30, 32}),
        Table(1, {0, 3, 7, 12, 4, 7, 15, 7, 12, 5, 16, 21, 6, 21, 24, 20, 27, 20, 21, 24}),
        Table(2, {144, 136, 0, 4, 141, 133, 3, 129, 8, 145, 144, 136, 143, 24, 141, 23, 129, 21, 144, 28}),
        Table(3, {3, 0, 134, 15, 135, 6, 133, 6, 143, 138, 37, 138, 139, 17, 133, 36, 23, 18, 17, 135}),
        Table(4, {3, 1, 132, 140, 131, 15, 13, 140, 19, 140, 21, 22, 23, 27, 29, 140, 25, 26, 34, 31}),
        Table(5, {0, 3, 4, 6, 15, 6, 133, 7, 12, 16, 138, 16, 144, 38, 36, 26, 138, 28, 133, 30}),
        Table(6, {0, 3, 4, 5, 4, 6, 7, 9, 143, 13, 14, 16, 20, 21, 18, 144, 140, 143, 34, 32}),
        Table(7, {1, 3, 128, 131, 13, 133, 10, 37, 35, 36, 10, 27, 131, 129, 29, 26, 130, 128, 25, 31}),
        Table(8, {0, 0, 3, 6, 9, 133, 15, 15, 18, 19, 23, 18, 28, 23, 28, 28, 30, 28, 30, 30}),
        Table(9, {1, 128, 131, 130, 17, 128, 131, 37, 130, 38, 35, 36, 22, 27, 131, 32, 128, 131, 32, 33}),
        Table(10, {0, 144, 3, 13, 3, 13, 15, 6, 135, 13, 20, 21, 133, 13, 136, 28, 29, 13, 29, 31}),
        Table(11, {0, 3, 144, 7, 15, 6, 12, 9, 145, 14, 17, 16, 145, 18, 23, 144, 145, 32, 33, 30}),
        Table(12, {0, 3, 3, 6, 15, 2, 142, 6, 20, 136, 13, 6, 138, 18, 19, 6, 23, 6, 139, 32}),
        Table(13, {0, 4, 5, 7, 16, 12, 20, 16, 14, 16, 24, 20, 21, 16, 27, 26, 34, 16, 24, 25}),
        Table(14, {0, 3, 8, 135, 20, 9, 145, 13, 6, 22, 131, 10, 133, 128, 145, 28, 130, 138, 33, 31}),
        Table(15, {144, 143, 0, 3, 144, 8, 136, 141, 9, 143, 141, 14, 6, 144, 28, 136, 143, 30, 131, 33}),
        Table(16, {3, 1, 5, 5, 143, 35, 13, 14, 16, 18, 20, 36, 35, 128, 36, 23, 27, 26, 31, 33}),
        Table(17, {0, 3, 6, 15, 20, 138, 20, 17, 1, 18, 20, 22, 23, 132, 20, 133, 29, 20, 27, 31}),
        Table(0, {0, 0, 3, 0, 138, 3, 15, 3, 7, 141, 7, 1, 7, 1, 17, 19, 134, 136, 0, 0}),
        // 19: under water.
        Table(0, {11, 11, 15, 11, 11, 41, 41, 11, 17, 41, 11, 38, 11, 41, 42, 41, 42, 17, 23, 18}),
        // 20 to 37: outdoors, by climate.
        Table(0, {0, 3, 138, 139, 9, 136, 14, 144, 138, 137, 136, 135, 130, 128, 144, 138, 7, 28, 20, 139}),
        Table(0, {0, 5, 5, 8, 10, 34, 13, 16, 136, 20, 21, 139, 138, 144, 24, 129, 134, 136, 139, 145}),
        Table(0, {3, 3, 5, 6, 7, 133, 139, 9, 13, 14, 19, 20, 35, 24, 36, 144, 133, 28, 145, 34}),
        Table(0, {0, 3, 136, 7, 139, 129, 9, 145, 14, 144, 128, 131, 135, 138, 140, 141, 144, 143, 136, 139}),
        Table(0, {4, 2, 136, 7, 10, 13, 12, 16, 145, 21, 140, 141, 143, 24, 36, 136, 142, 28, 145, 139}),
        Table(0, {3, 4, 2, 8, 139, 142, 9, 34, 12, 16, 18, 21, 131, 22, 130, 23, 129, 28, 142, 145}),
        Table(0, {0, 138, 0, 3, 133, 3, 13, 14, 134, 143, 136, 138, 144, 141, 139, 130, 133, 28, 144, 145}),
        Table(0, {0, 4, 5, 6, 138, 13, 136, 16, 142, 20, 144, 145, 138, 143, 142, 141, 137, 134, 128, 129}),
        Table(0, {3, 3, 5, 6, 129, 136, 9, 13, 14, 16, 18, 20, 9, 5, 23, 139, 27, 133, 144, 130}),
        Table(0, {0, 135, 138, 140, 131, 134, 136, 144, 133, 138, 137, 142, 141, 28, 143, 144, 128, 129, 139, 145}),
        Table(0, {0, 1, 4, 5, 8, 10, 34, 16, 138, 20, 144, 131, 133, 136, 145, 130, 140, 138, 143, 133}),
        Table(0, {3, 4, 5, 6, 17, 9, 14, 13, 18, 20, 144, 133, 4, 143, 139, 130, 134, 133, 32, 139}),
        Table(0, {0, 3, 135, 134, 136, 141, 9, 137, 14, 144, 130, 135, 140, 136, 133, 139, 138, 28, 145, 130}),
        Table(0, {0, 4, 2, 7, 8, 34, 12, 14, 16, 141, 21, 134, 143, 24, 130, 139, 142, 136, 145, 129}),
        Table(0, {3, 4, 6, 17, 133, 145, 9, 34, 14, 16, 142, 22, 129, 140, 134, 136, 142, 133, 145, 131}),
        Table(0, {3, 133, 135, 17, 136, 140, 14, 143, 18, 131, 144, 139, 23, 145, 130, 138, 136, 28, 143, 30}),
        Table(0, {1, 4, 2, 6, 8, 10, 34, 13, 16, 131, 21, 22, 145, 24, 36, 130, 139, 141, 142, 145}),
        Table(0, {3, 4, 6, 17, 15, 9, 34, 14, 16, 37, 18, 35, 6, 23, 25, 36, 27, 28, 30, 32}),
        // 38: never chosen.
        Table(0, {0, 0, 138, 0, 0, 3, 3, 17, 18, 0, 139, 3, 136, 0, 3, 0, 3, 0, 0, 28}),
        // 39 to 44: inside buildings.
        Table(0, {138, 144, 135, 144, 135, 134, 144, 137, 135, 136, 138, 144, 135, 133, 136, 144, 135, 138, 144, 136}),
        Table(0, {128, 1, 130, 132, 133, 129, 128, 131, 130, 132, 35, 129, 128, 131, 130, 133, 129, 128, 29, 130}),
        Table(0, {140, 140, 145, 140, 140, 140, 140, 145, 140, 140, 140, 140, 140, 145, 140, 140, 140, 140, 140, 145}),
        Table(0, {144, 141, 134, 129, 145, 144, 145, 144, 141, 134, 129, 145, 144, 145, 144, 141, 129, 145, 144, 145}),
        Table(0, {134, 144, 136, 138, 144, 129, 135, 136, 140, 128, 133, 137, 144, 134, 132, 131, 138, 28, 136, 144}),
        Table(0, {0, 0, 135, 138, 134, 140, 134, 132, 136, 140, 135, 138, 134, 136, 142, 135, 138, 134, 140, 136}),
    }};
}

// The tables of climates 224 to 232 in order: in a town at night, outside
// towns by day, outside towns by night.
constexpr std::array<int32_t, 9> inTownAtNight{20, 20, 23, 26, 32, 29, 32, 32, 35};
// For each climate the value here is one above its entry in inTownAtNight, and the one in
// outsideByNight is two above. Climates can share a set: 228, 230 and 231 all use tables 32, 33
// and 34.
constexpr std::array<int32_t, 9> outsideByDay{21, 21, 24, 27, 33, 30, 33, 33, 36};
constexpr std::array<int32_t, 9> outsideByNight{22, 22, 25, 28, 34, 31, 34, 34, 37};

// Palace and House1 share table 42. The default also takes BuildingTypes::None, so a player
// indoors without a known building type still gets a table, 39, rather than no encounter.
int32_t BuildingTable(BuildingTypes type)
{
    switch (type)
    {
    case BuildingTypes::GuildHall:
        return 40;
    case BuildingTypes::Temple:
        return 41;
    case BuildingTypes::Palace:
    case BuildingTypes::House1:
        return 42;
    case BuildingTypes::House2:
        return 43;
    case BuildingTypes::House3:
        return 44;
    default:
        // Pawn shops, weapon smiths, taverns and every other building.
        return 39;
    }
}

} // namespace

// The function-local static is built on the first call and lives until the program ends, so the
// pointers GetEncounterTable hands out stay valid.
const std::array<RandomEncounterTable, RandomEncounters::TableCount>& RandomEncounters::EncounterTables()
{
    static const std::array<RandomEncounterTable, TableCount> tables = MakeTables();
    return tables;
}

const RandomEncounterTable* RandomEncounters::GetEncounterTable(int32_t index)
{
    if (index < 0 || index >= TableCount)
        return nullptr;
    return &EncounterTables()[static_cast<size_t>(index)];
}

std::optional<int32_t> RandomEncounters::TableIndexFor(const Place& place, bool chooseUnderWaterEnemy)
{
    // The order of the tests is the priority: the under-water flag beats each kind of place, a
    // dungeon beats a building, and climate counts only when neither applies.
    if (chooseUnderWaterEnemy)
        return UnderWaterTable;
    if (place.insideDungeon)
    {
        const auto type = static_cast<int32_t>(place.dungeonType);
        // The type serves directly as the table index, so it must be in range; one outside 0 to
        // Cemetery means no encounter, not a fallback table.
        if (type < 0 || type > static_cast<int32_t>(DungeonTypes::Cemetery))
            return std::nullopt;
        return type;
    }
    if (place.insideBuilding)
        return BuildingTable(place.buildingType);
    if (place.climate < FirstClimate || place.climate > LastClimate)
        return std::nullopt;
    // Climate 227 gives position 3: table 26 in a town at night, 27 outside towns by day and 28
    // outside towns by night. The range test above keeps the position within the nine entries.
    const auto climate = static_cast<size_t>(place.climate - FirstClimate);
    if (place.inLocationRect)
    {
        if (place.day)
            return std::nullopt;
        return inTownAtNight[climate];
    }
    return place.day ? outsideByDay[climate] : outsideByNight[climate];
}

// The roll sets how wide the window is, then the corrections run in order. Level 10 gives 7 to 13
// on a roll of 50, 0 to 11 on 90 and 0 to 19 on 100.
RandomEncounters::LevelWindow RandomEncounters::WindowFor(int32_t playerLevel, int32_t roll, int32_t entries)
{
    LevelWindow window;
    if (roll <= 80)
    {
        window.lower = playerLevel - 3;
        window.upper = playerLevel + 3;
    }
    else if (roll <= 95)
    {
        window.lower = 0;
        window.upper = playerLevel + 1;
    }
    else
    {
        window.lower = 0;
        window.upper = playerLevel > 5 ? 19 : playerLevel + 2;
    }
    // Only the first branch can go below 0, at levels under 3: level 1 gives -2 to 4, which
    // becomes 0 to 5. Level 3 gives 0 to 6 and is left alone.
    if (window.lower < 0)
    {
        window.upper = 5;
        window.lower = 0;
    }
    // A window past the last entry becomes the top six, whatever its lower end was: level 17 on a
    // roll of 50 turns 14 to 20 into 14 to 19, and level 19 on a roll of 90 turns 0 to 20 into the
    // same.
    if (window.upper >= 20)
    {
        window.lower = 14;
        window.upper = 19;
    }
    // A shorter table keeps the window inside it.
    if (window.upper + 1 > entries)
    {
        // Tables of twenty never get here, as upper is at most 19 by now. Ten entries give the
        // last six, 4 to 9; with four, upper is 3 and lower is drawn from 0 to 2.
        window.upper = entries - 1;
        window.lower = entries - 1 < 5 ? Random::Range(0, std::max(entries - 1, 1)) : entries - 6;
    }
    return window;
}

MobileTypes RandomEncounters::ChooseRandomEnemy(const Place& place, bool chooseUnderWaterEnemy)
{
    const std::optional<int32_t> index = TableIndexFor(place, chooseUnderWaterEnemy);
    if (!index)
        return MobileTypes::None;
    const std::array<MobileTypes, 20>& enemies = EncounterTables()[static_cast<size_t>(*index)].Enemies;
    const LevelWindow window =
        WindowFor(place.playerLevel, Random::Range(1, 101), static_cast<int32_t>(enemies.size()));
    // Range leaves out its upper bound, hence the + 1. An id listed twice in the window is twice
    // as likely: at level 1 on a roll of 50 table 8 offers 0, 0, 3, 6, 9 and 133, so id 0 comes up
    // one time in three.
    return enemies[static_cast<size_t>(Random::Range(window.lower, window.upper + 1))];
}

std::optional<RandomEncounters::Place> RandomEncounters::CurrentPlace()
{
    if (!GameManager::HasInstance())
        return std::nullopt;
    // Looked up on the tagged player so that a player without these
    // components means no encounter rather than an error.
    const SceneObject* playerObject = SceneObject::FindWithTag("Player");
    if (!playerObject)
        return std::nullopt;
    const PlayerEnterExit* enterExit = playerObject->GetComponent<PlayerEnterExit>();
    const PlayerGPS* gps = playerObject->GetComponent<PlayerGPS>();
    if (!enterExit || !gps)
        return std::nullopt;
    Place place;
    place.insideDungeon = enterExit->IsPlayerInsideDungeon();
    if (place.insideDungeon)
        if (const KorvanmereDungeon* dungeon = enterExit->Dungeon())
            place.dungeonType = dungeon->Summary().DungeonType;
    place.insideBuilding = enterExit->IsPlayerInsideBuilding();
    place.buildingType = enterExit->BuildingType();
    place.climate = gps->CurrentClimateIndex();
    place.inLocationRect = gps->IsPlayerInLocationRect();
    // Without a core there is no clock and the place counts as day, which rules out encounters
    // outdoors in a town. In the same spirit the level stays 1 when there is no player entity.
    place.day = !KorvanmereCore::HasInstance() || KorvanmereCore::Instance()->WorldTime().Now().IsDay();
    if (const PlayerEntity* player = PlayerEntity::Current())
        place.playerLevel = player->Level();
    return place;
}

MobileTypes RandomEncounters::ChooseRandomEnemy(bool chooseUnderWaterEnemy)
{
    const std::optional<Place> place = CurrentPlace();
    if (!place)
        return MobileTypes::None;
    return ChooseRandomEnemy(*place, chooseUnderWaterEnemy);
}

} // namespace km
