#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "classic_data/world/KMLocation.h"
#include "engine/scene/Component.h"
#include "scene/towns/BuildingSummary.h"
#include "scene/towns/RMBLayout.h"
#include "world/streaming/IBuildingDirectory.h"
#include "time/BuildingKey.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace km {

// The table of a town's buildings by building key, on the town's location
// object, filled from its town blocks when the town is laid out. Door
// activation, shops, guild halls, house sales, the text macros and the
// discoveries look buildings up here. Lists come in the order the buildings
// were added: row by row of blocks, record by record.
class BuildingDirectory : public Component, public IBuildingDirectory
{
public:
    // The building keys, also reachable through the directory.
    static constexpr int32_t buildingKey0 = BuildingKey::buildingKey0;
    static int32_t MakeBuildingKey(uint8_t layoutX, uint8_t layoutY, uint8_t recordIndex)
    {
        return BuildingKey::MakeBuildingKey(layoutX, layoutY, recordIndex);
    }
    static void ReverseBuildingKey(int32_t key, int32_t& layoutX, int32_t& layoutY, int32_t& recordIndex)
    {
        BuildingKey::ReverseBuildingKey(key, layoutX, layoutY, recordIndex);
    }

    // Fills the directory from the town's blocks and hands those blocks
    // back. Throws std::runtime_error (leaving the old table whole) when a
    // block cannot be read or two buildings share a key.
    void SetLocation(const KMLocation& location, RMBLayout::LocationBlocks& blocksOut);
    void SetLocation(const KMLocation& location);

    int32_t BuildingCount() const { return static_cast<int32_t>(buildings.size()); }
    // Every building of the town in block order.
    const std::vector<BuildingSummary>& Buildings() const { return buildings; }
    uint32_t LocationID() const { return locationId; }
    int32_t MapID() const override { return mapId; }
    const KMLocation& LocationData() const override { return locationData; }

    // False and a cleared summary for a key the town does not have.
    bool GetBuildingSummary(int32_t key, BuildingSummary& buildingSummary) const;
    bool GetBuildingSummary(int32_t buildingKey, Building& building) const override;
    std::vector<BuildingSummary> GetBuildingsOfType(KMLocation::BuildingTypes type) const;
    std::vector<BuildingSummary> GetBuildingsOfFaction(int32_t factionId) const;
    // Every house for sale, then up to (buildings / 10, at most 20) minus
    // their number of the town's houses (types 17-20) that no active quest
    // uses, picked by the engine generator seeded with this directory and
    // the month; the generator's state is restored afterwards.
    std::vector<BuildingSummary> GetHousesForSale() const;

    // Makes the streaming world's seams find the directory of the player's
    // location and name buildings through the building-name rule.
    static void RegisterWithWorld();

private:
    uint32_t locationId = 0;
    int32_t mapId = 0;
    KMLocation locationData;
    // The buildings in insertion order, and their index by key.
    std::vector<BuildingSummary> buildings;
    std::unordered_map<int32_t, size_t> buildingDict;
};

} // namespace km
