/*
 * Answers the quest resources' questions about the world from maps, a vector and plain fields that
 * a test fills before it starts a quest. The Add functions put data in and the overrides look it
 * up, while the public fields can be changed directly at any point. The vector of locations ties
 * most of this together: a location's place in it is the index the region queries use, and its map
 * id is what Find matches on. The travel data is kept apart from that vector, so adding a town
 * does not make it reachable by name, and the reverse holds too.
 */
#pragma once

#include "quests/resources/IQuestWorld.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace km::fixtures {

// A world held in memory for the quest resources: locations by "region/
// location" at map pixels, a fixed journey in minutes per location, the
// player's region with its towns and dungeons, and where the player stands.
// Installs itself while it lives.
class MemoryQuestWorld : public IQuestWorld
{
public:
    // The raw pointer handed over here is why copying is deleted. Keep one instance alive at a
    // time: the destructor sets the current world to null whichever object was installed last.
    MemoryQuestWorld() { IQuestWorld::SetCurrent(this); }
    ~MemoryQuestWorld() override { IQuestWorld::SetCurrent(nullptr); }
    MemoryQuestWorld(const MemoryQuestWorld&) = delete;
    MemoryQuestWorld& operator=(const MemoryQuestWorld&) = delete;

    // The name leads to the pixel and the pixel to the minutes, so two locations on one pixel
    // share a single travel time, the one added last. Adding the same name again moves it.
    void AddLocation(const std::string& region, const std::string& location, KMPosition pixel, int32_t minutes)
    {
        pixels[region + "/" + location] = pixel;
        minutesTo[{pixel.X, pixel.Y}] = minutes;
    }

    // On a miss the caller's pixel is left as it was, so the return value has to be checked first.
    bool LocationMapPixel(const std::string& regionName, const std::string& locationName, KMPosition& pixel) override
    {
        const auto it = pixels.find(regionName + "/" + locationName);
        if (it == pixels.end())
            return false;
        pixel = it->second;
        return true;
    }
    // A pixel that was not added takes 0 minutes, because operator[] creates the entry.
    int32_t TravelMinutes(KMPosition pixel) override { return minutesTo[{pixel.X, pixel.Y}]; }
    int32_t CurrentRegionPriceAdjustment() override { return priceAdjustment; }
    NameHelper::BankTypes CurrentNameBank() override { return NameHelper::BankTypes::Imperial; }

    // --- the region's locations ---
    struct Entry
    {
        // Find compares the mapId in here, so give each location its own; with a repeated id the
        // first one added is found.
        Location location;
        MapEntry entry;
        std::vector<Building> buildings;
        std::vector<QuestMarker> dungeonMarkers;
        // Fixed buildings by their location id.
        std::map<int32_t, Building> fixedBuildings;
    };

    // Only x tells markers apart; the numbered positions below let a test see which marker was
    // chosen.
    static QuestMarker Marker(QuestMarker::MarkerTypes type, float x = 0.0f)
    {
        QuestMarker marker;
        marker.markerType = type;
        marker.flatPosition = Vector3(x, 0.0f, 0.0f);
        return marker;
    }
    // A building with `spawns` spawn and `items` item markers.
    static Building MakeBuilding(int32_t key, KMLocation::BuildingTypes type, int32_t spawns = 1, int32_t items = 1,
                                 int32_t factionId = 0)
    {
        Building building;
        building.buildingKey = key;
        building.buildingType = type;
        building.factionId = factionId;
        building.name = "Building " + std::to_string(key);
        // Spawn markers come first, at x = 0, 1 and so on, then the item markers start again from
        // 0. With 2 spawns and 1 item the list is spawn 0, spawn 1, item 0.
        for (int32_t i = 0; i < spawns; ++i)
            building.markers.push_back(Marker(QuestMarker::MarkerTypes::QuestSpawn, static_cast<float>(i)));
        for (int32_t i = 0; i < items; ++i)
            building.markers.push_back(Marker(QuestMarker::MarkerTypes::QuestItem, static_cast<float>(i)));
        return building;
    }
    // The returned reference points into the vector, so the next AddTown or AddDungeon can leave
    // it dangling. Finish with one entry, such as filling its fixedBuildings, before adding
    // another.
    Entry& AddTown(const std::string& name, int32_t mapId, std::vector<Building> buildings, int32_t locationId = 0)
    {
        Entry& entry = locations.emplace_back();
        // These values are matched to fields by position, so a reordered Location would change
        // their meaning. The last one is false for a town and true for a dungeon.
        entry.location = {mapId, locationId, 0, "Korvanmere", name, false};
        // The map id is stored here as well as in the location and the two must agree. The 255
        // sits where AddDungeon puts its dungeon type.
        entry.entry = {0, 255, mapId};
        entry.buildings = std::move(buildings);
        return entry;
    }
    // A dungeon location (location type 7) of a dungeon type, with spawn markers.
    Entry& AddDungeon(const std::string& name, int32_t mapId, int32_t dungeonType, int32_t spawns = 2,
                      int32_t locationId = 0)
    {
        Entry& entry = locations.emplace_back();
        entry.location = {mapId, locationId, 0, "Korvanmere", name, true};
        entry.entry = {7, dungeonType, mapId};
        for (int32_t i = 0; i < spawns; ++i)
            entry.dungeonMarkers.push_back(Marker(QuestMarker::MarkerTypes::QuestSpawn, static_cast<float>(i)));
        return entry;
    }

    int32_t CurrentRegionIndex() override { return regionIndex; }
    // The region number is ignored here and in the location queries below: there is one region,
    // whatever index is asked for.
    std::string RegionName(int32_t) override { return "Korvanmere"; }
    int32_t LocationCount(int32_t) override { return static_cast<int32_t>(locations.size()); }
    // A negative or too large index throws std::out_of_range; the cast turns -1 into a huge number
    // that at() rejects.
    MapEntry GetMapEntry(int32_t, int32_t index) override { return locations.at(static_cast<size_t>(index)).entry; }
    bool GetLocation(int32_t, int32_t index, Location& location) override
    {
        // Counted here and not in the other lookups, so the total reflects indexed reads alone.
        ++locationReads;
        location = locations.at(static_cast<size_t>(index)).location;
        return true;
    }
    bool GetQuestLocation(int32_t locationId, Location& location) override
    {
        // The first match wins. Towns and dungeons added without a location id all have 0, so a
        // search for 0 gives the earliest of them.
        for (const Entry& entry : locations)
            if (entry.location.locationId == locationId)
            {
                location = entry.location;
                return true;
            }
        return false;
    }
    bool CurrentLocation(Location& location, int32_t& index) override
    {
        if (currentIndex < 0)
            return false;
        location = locations.at(static_cast<size_t>(currentIndex)).location;
        index = currentIndex;
        return true;
    }
    // The pointer stays good until another location is added; the overrides below use it at once
    // and return copies.
    const Entry* Find(const Location& location) const
    {
        for (const Entry& entry : locations)
            if (entry.location.mapId == location.mapId)
                return &entry;
        return nullptr;
    }
    std::vector<Building> Buildings(const Location& location) override
    {
        const Entry* entry = Find(location);
        return entry ? entry->buildings : std::vector<Building>{};
    }
    std::vector<QuestMarker> DungeonMarkers(const Location& location) override
    {
        const Entry* entry = Find(location);
        return entry ? entry->dungeonMarkers : std::vector<QuestMarker>{};
    }
    // Fixed buildings have their own map and do not appear in what Buildings returns. A building
    // that should be found both ways must be added to both.
    bool FixedBuilding(const Location& town, int32_t buildingLocationId, Building& building) override
    {
        const Entry* entry = Find(town);
        if (!entry || !entry->fixedBuildings.contains(buildingLocationId))
            return false;
        building = entry->fixedBuildings.at(buildingLocationId);
        return true;
    }
    bool IsHouseOwned(int32_t buildingKey) override { return ownedHouses.contains(buildingKey); }
    PlayerContexts PlayerContext() override { return context; }
    bool IsPlayerInLocationRect() override { return inLocationRect; }
    // This does not look at the context, while EnteredBuilding does. A test that puts the player
    // indoors sets enteredKey, entered and context together.
    std::optional<int32_t> EnteredBuildingKey() override { return enteredKey; }
    bool EnteredBuilding(Building& building) override
    {
        if (context != PlayerContexts::Interior)
            return false;
        building = entered;
        return true;
    }

    // --- factions ---
    int32_t CurrentRegionFaction(RegionFactions kind) override { return regionFactions[kind]; }
    Races CurrentRegionRace() override { return regionRace; }
    bool GetFactionData(int32_t factionId, FactionFile::FactionData& data) override
    {
        const auto it = factions.find(factionId);
        if (it == factions.end())
            return false;
        data = it->second;
        return true;
    }
    // The map is ordered by id, so the matches come back in ascending id whatever the order of
    // adding.
    std::vector<FactionFile::FactionData> FindFactions(int32_t type) override
    {
        std::vector<FactionFile::FactionData> found;
        for (const auto& [id, data] : factions)
            if (data.type == type)
                found.push_back(data);
        return found;
    }
    std::optional<int32_t> PlayerVampireClan() override { return vampireClan; }
    // An id that is already there is overwritten. Fields not set here keep the defaults of
    // FactionData.
    void AddFaction(int32_t id, int32_t type, const std::string& name, int32_t race = -1)
    {
        FactionFile::FactionData data;
        data.id = id;
        data.type = type;
        data.name = name;
        data.race = race;
        factions[id] = data;
    }

    std::map<int32_t, FactionFile::FactionData> factions;
    // A kind that was not set reads as faction 0, since the lookup uses operator[].
    std::map<RegionFactions, int32_t> regionFactions;
    Races regionRace = Races::Zizaru;
    std::optional<int32_t> vampireClan;
    int32_t priceAdjustment = 1000;
    std::vector<Entry> locations;
    // The player's location index; -1 in the wilderness.
    int32_t currentIndex = -1;
    PlayerContexts context = PlayerContexts::Exterior;
    bool inLocationRect = true;
    std::optional<int32_t> enteredKey;
    Building entered;
    std::set<int32_t> ownedHouses;
    // Locations read so far (one per draw of a remote town search).
    int32_t locationReads = 0;
    // The player's region; -1 for none.
    int32_t regionIndex = 0;

private:
    std::map<std::string, KMPosition> pixels;
    std::map<std::pair<int32_t, int32_t>, int32_t> minutesTo;
};

} // namespace km::fixtures
