// The discoveries of the position tracker: locations visited or learned
// about, and the named buildings in them.
#include "world/streaming/PlayerGPS.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/ContentServices.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "world/streaming/IBuildingDirectory.h"
#include "time/BuildingKey.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace km {

namespace {

// Buildings of these guilds are never forgotten.
constexpr int32_t thievesGuildFactionId = 42;
constexpr int32_t darkBrotherhoodFactionId = 108;

// PruneUnnamedResidences finds its entries by this text, so it must stay the name that
// GetBuildingBaseRecord gives to a residence.
std::string ResidenceText()
{
    return ContentServices::LocalizedText("residence");
}

} // namespace

// A building of these four types gets the plain residence name, is passed over by
// RefreshBuildingNamesInCurrentLocation and satisfies onlyIfResidence in UndiscoverBuilding.
// Another type is treated as a named building.
bool PlayerGPS::IsResidence(KMLocation::BuildingTypes buildingType)
{
    using Types = KMLocation::BuildingTypes;
    return buildingType == Types::House1 || buildingType == Types::House2 || buildingType == Types::House3 ||
           buildingType == Types::House4;
}

// The result is the key of discoveredLocations. It comes from longitude and latitude, so two
// records on the same map pixel share one entry.
int32_t PlayerGPS::MapPixelIDOf(const KMLocation& location)
{
    return MapsFile::GetMapPixelIDFromLongitudeLatitude(location.MapTableData.Longitude,
                                                        location.MapTableData.Latitude);
}

PlayerGPS::DiscoveredLocation PlayerGPS::MakeDiscoveredLocation(const KMLocation& location)
{
    DiscoveredLocation discovered;
    discovered.mapID = location.MapTableData.MapId;
    discovered.mapPixelID = MapPixelIDOf(location);
    discovered.regionName = location.RegionName;
    discovered.locationName = location.Name;
    return discovered;
}

bool PlayerGPS::HasDiscoveredLocation(int32_t mapPixelID) const
{
    return discoveredLocations.contains(mapPixelID);
}

// May be called again for a known location: try_emplace leaves an existing entry alone, and with
// it the buildings recorded there. Assigning instead would wipe them.
void PlayerGPS::DiscoverCurrentLocation()
{
    if (!currentLocation.Loaded)
        return;
    const DiscoveredLocation discovered = MakeDiscoveredLocation(currentLocation);
    discoveredLocations.try_emplace(discovered.mapPixelID, discovered);
}

// Throws std::runtime_error when the content is not ready, there is no reader, or the reader
// cannot find the names. A location already known keeps its entry.
void PlayerGPS::DiscoverLocation(const std::string& regionName, const std::string& locationName)
{
    KMLocation location;
    IContentReader* reader = ReadyCheck() ? kmCore->ContentReader() : nullptr;
    if (!reader || !reader->GetLocation(regionName, locationName, location))
        throw std::runtime_error(fmt::format("Error finding location {0} : {1}", regionName, locationName));
    const DiscoveredLocation discovered = MakeDiscoveredLocation(location);
    discoveredLocations.try_emplace(discovered.mapPixelID, discovered);
}

// Picks among the current region's locations that neither the map table nor discoveredLocations
// marks as known. With none left, or no reader, a default KMLocation comes back and nothing is
// recorded.
KMLocation PlayerGPS::DiscoverRandomLocation()
{
    std::vector<int32_t> candidates;
    // The smaller count bounds the loop, so a LocationCount of 12 with a table of 10 entries
    // visits indices 0 to 9 and never reads past the end.
    const size_t count = std::min<size_t>(currentRegion.LocationCount, currentRegion.MapTable.size());
    for (size_t i = 0; i < count; ++i)
    {
        const KMRegion::RegionMapTable& entry = currentRegion.MapTable[i];
        // The low 20 bits of MapId are the key to compare; with the higher bits left in, the
        // lookup would miss. For example, 0x00312345 is looked up as 0x12345.
        if (!entry.Discovered && !HasDiscoveredLocation(entry.MapId & 0x000FFFFF))
            candidates.push_back(static_cast<int32_t>(i));
    }
    IContentReader* reader = ReadyCheck() ? kmCore->ContentReader() : nullptr;
    if (candidates.empty() || !reader)
        return KMLocation();

    // The draw chooses a position in candidates, and the value there is the index in the region.
    // With candidates 3, 7 and 9, a draw of 1 reads location 7.
    const int32_t pick = candidates[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(candidates.size())))];
    KMLocation location = reader->MapFileReader().GetLocation(CurrentRegionIndex(), pick);
    // The record just read is stored as it is: looking it up again by the
    // tracker's region name would fail over the ocean, where that name is
    // not the region's.
    if (location.Loaded)
    {
        const DiscoveredLocation discovered = MakeDiscoveredLocation(location);
        discoveredLocations.try_emplace(discovered.mapPixelID, discovered);
    }
    return location;
}

// Points into discoveredLocations, so writes through it change the stored record, and it must not
// be kept across a clear or restore. Null means that no location is loaded or that it is not
// discovered yet.
PlayerGPS::DiscoveredLocation* PlayerGPS::CurrentDiscoveredLocation()
{
    if (!currentLocation.Loaded)
        return nullptr;
    const auto it = discoveredLocations.find(MapPixelIDOf(currentLocation));
    return it == discoveredLocations.end() ? nullptr : &it->second;
}

const PlayerGPS::DiscoveredLocation* PlayerGPS::CurrentDiscoveredLocation() const
{
    return const_cast<PlayerGPS*>(this)->CurrentDiscoveredLocation();
}

// Builds a new record from the building directory and stores nothing; that is left to
// DiscoverBuilding. The result is empty without a directory or when the directory does not know
// the key.
std::optional<PlayerGPS::DiscoveredBuilding> PlayerGPS::GetBuildingBaseRecord(int32_t buildingKey)
{
    const IBuildingDirectory* directory = StreamingWorldServices::CurrentBuildingDirectory();
    if (!directory)
        return std::nullopt;
    IBuildingDirectory::Building summary;
    if (!directory->GetBuildingSummary(buildingKey, summary))
    {
        Log::Warning(fmt::format("Unable to find expected building key {0} in {1}.{2}", buildingKey,
                                 currentLocation.RegionName, currentLocation.Name));
        int32_t layoutX = 0;
        int32_t layoutY = 0;
        int32_t recordIndex = 0;
        BuildingKey::ReverseBuildingKey(buildingKey, layoutX, layoutY, recordIndex);
        Log::Warning(fmt::format("LayoutX={0}, LayoutY={1}, RecordIndex={2}", layoutX, layoutY, recordIndex));
        return std::nullopt;
    }

    DiscoveredBuilding building;
    building.buildingKey = buildingKey;
    // A building that is no residence needs the GetBuildingName hook for its name. While the hook
    // is unset, displayName keeps its default and the other fields are still filled in.
    if (IsResidence(summary.BuildingType))
    {
        building.displayName = ResidenceText();
    }
    else if (StreamingWorldServices::GetBuildingName)
    {
        const KMLocation& location = directory->LocationData();
        std::string classicRegion;
        if (IContentReader* reader = kmCore ? kmCore->ContentReader() : nullptr)
            classicRegion = reader->MapFileReader().GetRegionName(location.RegionIndex);
        building.displayName = StreamingWorldServices::GetBuildingName(
            summary.NameSeed, summary.BuildingType, summary.FactionId, location.Name,
            ContentServices::LocalizedRegionName(location.RegionIndex, classicRegion));
    }
    building.factionID = summary.FactionId;
    building.quality = summary.Quality;
    building.buildingType = summary.BuildingType;
    return building;
}

// A name passed in wins over a quest's. Without one, a building already recorded is left
// untouched, so quest names are looked up when the building is new to the record.
void PlayerGPS::DiscoverBuilding(int32_t buildingKey, const std::string& overrideName)
{
    // Has to come first, because StoreBuilding drops the record when the location has no entry.
    DiscoverCurrentLocation();
    if (!currentLocation.Loaded || (overrideName.empty() && HasDiscoveredBuilding(buildingKey)))
        return;
    std::optional<DiscoveredBuilding> building = GetBuildingBaseRecord(buildingKey);
    if (!building)
        return;

    // A rename keeps what the player set on the building.
    DiscoveredBuilding stored;
    if (GetDiscoveredBuilding(buildingKey, stored))
    {
        building->customUserDisplayName = stored.customUserDisplayName;
        building->lastLockpickAttempt = stored.lastLockpickAttempt;
    }

    const auto applyOverride = [&building](const std::string& name) {
        if (!building->isOverrideName)
            building->oldDisplayName = building->displayName;
        building->displayName = name;
        building->isOverrideName = true;
    };
    if (!overrideName.empty())
    {
        applyOverride(overrideName);
    }
    else if (StreamingWorldServices::IsBuildingQuestResource)
    {
        StreamingWorldServices::QuestBuilding quest;
        if (StreamingWorldServices::IsBuildingQuestResource(CurrentMapID(), buildingKey, quest) &&
            quest.pcLearnedAboutExistence && !quest.overrideBuildingName.empty() &&
            quest.overrideBuildingName != building->displayName)
            applyOverride(quest.overrideBuildingName);
    }
    // Giving a building its generated name back ends the override: if both names are "The Old
    // Inn", the flag is cleared and a later refresh may rename the building again.
    if (building->oldDisplayName == building->displayName)
        building->isOverrideName = false;
    StoreBuilding(*building);
}

// Replaces the whole record under its key. Setters therefore fetch a copy with
// GetDiscoveredBuilding, change one field and hand the copy back.
void PlayerGPS::StoreBuilding(const DiscoveredBuilding& building)
{
    DiscoveredLocation* location = CurrentDiscoveredLocation();
    if (!location)
        return;
    if (!location->discoveredBuildings)
        location->discoveredBuildings.emplace();
    location->discoveredBuildings->insert_or_assign(building.buildingKey, building);
}

bool PlayerGPS::HasDiscoveredBuilding(int32_t buildingKey) const
{
    const DiscoveredLocation* location = CurrentDiscoveredLocation();
    return location && location->discoveredBuildings && location->discoveredBuildings->contains(buildingKey);
}

// The output is reset first, so on false the caller holds a default record and no leftovers of an
// earlier call. On success it is a copy, whose changes are lost unless stored.
bool PlayerGPS::GetDiscoveredBuilding(int32_t buildingKey, DiscoveredBuilding& building) const
{
    building = DiscoveredBuilding();
    const DiscoveredLocation* location = CurrentDiscoveredLocation();
    if (!location || !location->discoveredBuildings)
        return false;
    const auto it = location->discoveredBuildings->find(buildingKey);
    if (it == location->discoveredBuildings->end())
        return false;
    building = it->second;
    return true;
}

// Describes a building without discovering it: an unknown one is answered from its base record,
// which is not stored.
bool PlayerGPS::GetAnyBuilding(int32_t buildingKey, DiscoveredBuilding& building)
{
    if (GetDiscoveredBuilding(buildingKey, building))
        return true;
    const std::optional<DiscoveredBuilding> base = GetBuildingBaseRecord(buildingKey);
    if (!base)
        return false;
    building = *base;
    return true;
}

void PlayerGPS::UndiscoverBuilding(int32_t buildingKey, bool onlyIfResidence, const std::string& matchName)
{
    DiscoveredBuilding building;
    if (!GetDiscoveredBuilding(buildingKey, building))
        return;
    // The record stays if a residence was asked for and this is none, if it belongs to either
    // guild, or if its display name differs from matchName. An empty matchName skips the name
    // test.
    if ((onlyIfResidence && !IsResidence(building.buildingType)) || building.factionID == thievesGuildFactionId ||
        building.factionID == darkBrotherhoodFactionId || (!matchName.empty() && matchName != building.displayName))
        return;
    // The lookup above succeeded, so the location and its building map both exist here.
    CurrentDiscoveredLocation()->discoveredBuildings->erase(buildingKey);
}

void PlayerGPS::SetDiscoveredBuildingCustomName(int32_t buildingKey, const std::string& customName)
{
    DiscoveredBuilding building;
    if (!GetDiscoveredBuilding(buildingKey, building))
        return;
    building.customUserDisplayName = customName;
    StoreBuilding(building);
}

int32_t PlayerGPS::GetLastLockpickAttempt(int32_t buildingKey) const
{
    DiscoveredBuilding building;
    return GetDiscoveredBuilding(buildingKey, building) ? building.lastLockpickAttempt : 0;
}

// Does nothing for an undiscovered building, for which GetLastLockpickAttempt then goes on
// returning 0.
void PlayerGPS::SetLastLockpickAttempt(int32_t buildingKey, int32_t skillValue)
{
    DiscoveredBuilding building;
    if (!GetDiscoveredBuilding(buildingKey, building))
        return;
    building.lastLockpickAttempt = skillValue;
    StoreBuilding(building);
}

void PlayerGPS::RefreshBuildingNamesInCurrentLocation()
{
    const IBuildingDirectory* directory = StreamingWorldServices::CurrentBuildingDirectory();
    DiscoveredLocation* discovered = CurrentDiscoveredLocation();
    if (!directory || !discovered || !discovered->discoveredBuildings || discovered->discoveredBuildings->empty() ||
        !StreamingWorldServices::GetBuildingName)
        return;

    const KMLocation& location = directory->LocationData();
    std::string classicRegion;
    if (IContentReader* reader = kmCore ? kmCore->ContentReader() : nullptr)
        classicRegion = reader->MapFileReader().GetRegionName(location.RegionIndex);
    const std::string locationName = ContentServices::LocalizedLocationName(directory->MapID(), location.Name);
    const std::string regionName = ContentServices::LocalizedRegionName(location.RegionIndex, classicRegion);

    // Changes are collected during the walk and applied after it.
    std::vector<std::pair<int32_t, std::string>> renames;
    for (const auto& [key, building] : *discovered->discoveredBuildings)
    {
        IBuildingDirectory::Building summary;
        // Residences, and names a quest or the player's rename set, stay.
        if (building.isOverrideName || !directory->GetBuildingSummary(key, summary) ||
            IsResidence(summary.BuildingType))
            continue;
        std::string name = StreamingWorldServices::GetBuildingName(summary.NameSeed, summary.BuildingType,
                                                                   summary.FactionId, locationName, regionName);
        if (name != building.displayName)
            renames.emplace_back(key, std::move(name));
    }
    for (auto& [key, name] : renames)
    {
        DiscoveredBuilding& building = discovered->discoveredBuildings->at(key);
        // Logged before the move below, which takes the text out of name.
        Log::Message(fmt::format("Renaming '{0}' to '{1}'", building.displayName, name));
        building.displayName = std::move(name);
    }
}

// Covers every location, not just the current one. A residence shown under another name, from a
// quest or a rename, does not match the text and stays.
void PlayerGPS::PruneUnnamedResidences()
{
    const std::string residence = ResidenceText();
    for (auto& [id, location] : discoveredLocations)
    {
        if (!location.discoveredBuildings)
            continue;
        std::erase_if(*location.discoveredBuildings,
                      [&residence](const auto& entry) { return entry.second.displayName == residence; });
    }
}

// Prunes the live data and returns a reference to it, so saving also removes those residences from
// the running game.
DiscoveryDictionary& PlayerGPS::GetDiscoverySaveData()
{
    PruneUnnamedResidences();
    return discoveredLocations;
}

// Replaces the current discoveries instead of merging with them. The test for 0 looks at the field
// in the record, not at the key it is filed under.
void PlayerGPS::RestoreDiscoveryData(DiscoveryDictionary data)
{
    discoveredLocations = std::move(data);
    std::erase_if(discoveredLocations, [](const auto& entry) { return entry.second.mapPixelID == 0; });
    PruneUnnamedResidences();
}

void PlayerGPS::ClearDiscoveryData()
{
    discoveredLocations.clear();
}

} // namespace km
