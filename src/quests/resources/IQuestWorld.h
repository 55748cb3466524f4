#pragma once

#include "classic_data/images/KMPosition.h"
#include "classic_data/character/Races.h"
#include "classic_data/world/FactionFile.h"
#include "classic_data/world/KMLocation.h"
#include "core/content/NameHelper.h"
#include "scene/QuestServices.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace km {

// What the quest resources ask of the world when they are declared: where a
// location lies, how long the journey there takes, and the player's region
// (its prices and its name bank). The game's answers read the content root,
// the travel map and the player's position; tests set one held in memory.
// Main thread only.
class IQuestWorld
{
public:
    // A location as the site search reads it.
    struct Location
    {
        int32_t mapId = 0;
        int32_t locationId = 0;
        int32_t regionIndex = 0;
        std::string regionName;
        std::string locationName;
        bool hasDungeon = false;
    };
    // A location's entry in its region's map table, read without loading it.
    struct MapEntry
    {
        int32_t locationType = 0;
        int32_t dungeonType = 255;
        int32_t mapId = 0;
    };
    // A building of a town, with its display name and the quest markers of its interior.
    struct Building
    {
        int32_t buildingKey = 0;
        KMLocation::BuildingTypes buildingType = KMLocation::BuildingTypes::None;
        int32_t factionId = 0;
        std::string name;
        std::vector<QuestMarker> markers;
    };
    enum class PlayerContexts
    {
        None,
        Exterior,
        Interior,
        Dungeon,
    };

    virtual ~IQuestWorld() = default;

    // --- the player's region and its locations ---
    virtual int32_t CurrentRegionIndex() = 0;
    virtual std::string RegionName(int32_t regionIndex) = 0;
    virtual int32_t LocationCount(int32_t regionIndex) = 0;
    virtual MapEntry GetMapEntry(int32_t regionIndex, int32_t locationIndex) = 0;
    // False when the location cannot be loaded.
    virtual bool GetLocation(int32_t regionIndex, int32_t locationIndex, Location& location) = 0;
    // The location of a location id; false for none.
    virtual bool GetQuestLocation(int32_t locationId, Location& location) = 0;
    // The player's current location and its index; false in the wilderness.
    virtual bool CurrentLocation(Location& location, int32_t& locationIndex) = 0;
    // The town's buildings, block by block in row order, records in order.
    virtual std::vector<Building> Buildings(const Location& location) = 0;
    // The quest markers of the location's dungeon blocks, in block order.
    virtual std::vector<QuestMarker> DungeonMarkers(const Location& location) = 0;
    // The building of a fixed place: the town's building of that location
    // id with its key and markers; false for none.
    virtual bool FixedBuilding(const Location& town, int32_t buildingLocationId, Building& building) = 0;
    virtual bool IsHouseOwned(int32_t buildingKey) = 0;

    // --- where the player is ---
    virtual PlayerContexts PlayerContext() = 0;
    virtual bool IsPlayerInLocationRect() = 0;
    // The key of the first exterior door of the building the player is in; none without doors.
    virtual std::optional<int32_t> EnteredBuildingKey() = 0;
    // The building the player is in (type and faction); false outside.
    virtual bool EnteredBuilding(Building& building) = 0;

    // The map pixel of the location's exterior; false when there is no such location.
    virtual bool LocationMapPixel(const std::string& regionName, const std::string& locationName,
                                  KMPosition& pixel) = 0;
    // Minutes of a cautious journey from the player to the pixel, camping
    // out, by cart, without ship or horse.
    virtual int32_t TravelMinutes(KMPosition pixel) = 0;
    // The price adjustment of the player's current region (1000 = none).
    virtual int32_t CurrentRegionPriceAdjustment() = 0;
    virtual NameHelper::BankTypes CurrentNameBank() = 0;

    // --- factions, for the quest people ---
    // The faction of one kind for the player's region; throws when the
    // region has not exactly one.
    enum class RegionFactions
    {
        People,
        Court,
        Province,
        VampireClan,
    };
    virtual int32_t CurrentRegionFaction(RegionFactions kind) = 0;
    // The race of the player's region, as a race number.
    virtual Races CurrentRegionRace() = 0;
    // The player's copy of a faction record; false when the table lacks it.
    virtual bool GetFactionData(int32_t factionId, FactionFile::FactionData& data) = 0;
    virtual std::vector<FactionFile::FactionData> FindFactions(int32_t type) = 0;
    // The clan of the player's own vampirism; none without it.
    virtual std::optional<int32_t> PlayerVampireClan() = 0;

    // --- for the quest actions ---
    // Outside, within the rectangle of a town-like location (the notices
    // of rewards wait for one). By default: outside in a location's rectangle.
    virtual bool IsPlayerInTown()
    {
        Location location;
        int32_t index = 0;
        return PlayerContext() == PlayerContexts::Exterior && IsPlayerInLocationRect() &&
               CurrentLocation(location, index);
    }

    // The world the resources ask: the one set, else the game's own.
    static IQuestWorld& Current();
    // nullptr goes back to the game's own.
    static void SetCurrent(IQuestWorld* world);
};

} // namespace km
