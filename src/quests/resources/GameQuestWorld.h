/*
 * Implements the quest resources' world queries against the running game. The class holds no
 * fields, so an answer reflects the game at the moment of the call, and quest code reaches it
 * through IQuestWorld::Current() rather than by this type.
 */
#pragma once

#include "quests/resources/IQuestWorld.h"

namespace km {

// The game's world for quest resources: locations from the content root's
// world map, journeys from the travel map's calculator, the region from the
// player's entity and position.
class GameQuestWorld : public IQuestWorld
{
public:
    bool LocationMapPixel(const std::string& regionName, const std::string& locationName, KMPosition& pixel) override;
    int32_t TravelMinutes(KMPosition pixel) override;
    // Item's gold reward halves this value and adds 500, so 1000 leaves the reward as rolled and
    // 1100 raises it by a twentieth.
    int32_t CurrentRegionPriceAdjustment() override;
    NameHelper::BankTypes CurrentNameBank() override;

    int32_t CurrentRegionIndex() override;
    std::string RegionName(int32_t regionIndex) override;
    int32_t LocationCount(int32_t regionIndex) override;
    MapEntry GetMapEntry(int32_t regionIndex, int32_t locationIndex) override;
    bool GetLocation(int32_t regionIndex, int32_t locationIndex, Location& location) override;
    bool GetQuestLocation(int32_t locationId, Location& location) override;
    bool CurrentLocation(Location& location, int32_t& locationIndex) override;
    std::vector<Building> Buildings(const Location& location) override;
    std::vector<QuestMarker> DungeonMarkers(const Location& location) override;
    bool FixedBuilding(const Location& town, int32_t buildingLocationId, Building& building) override;
    bool IsHouseOwned(int32_t buildingKey) override;

    PlayerContexts PlayerContext() override;
    bool IsPlayerInLocationRect() override;
    std::optional<int32_t> EnteredBuildingKey() override;
    bool EnteredBuilding(Building& building) override;

    // Throws when the player's position is unknown, whereas CurrentRegionRace falls back to a
    // default race.
    int32_t CurrentRegionFaction(RegionFactions kind) override;
    Races CurrentRegionRace() override;
    bool GetFactionData(int32_t factionId, FactionFile::FactionData& data) override;
    std::vector<FactionFile::FactionData> FindFactions(int32_t type) override;
    std::optional<int32_t> PlayerVampireClan() override;

    // Replaces the interface's default, which accepts any location whose rectangle the player
    // stands in while outside.
    bool IsPlayerInTown() override;
};

} // namespace km
