/*
 * Answers the questions quest resources ask about the world, using the running game's content
 * reader, GPS and entry state. Quest code reaches it through a current-world pointer that can be
 * replaced, with the game's own world as the fallback. Locations are handed out as small records
 * of ids and names; the building and marker queries load the full location again from those names.
 * Markers are picked out of the flats in block data and scaled into scene units. When the game,
 * the reader or the location is not available, queries answer with a default, an empty result or
 * false.
 */
#include "quests/resources/GameQuestWorld.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "maps/travel/TravelTimeCalculator.h"
#include "rules/player/PlayerEntity.h"
#include "classic_data/blocks/KMBlock.h"
#include "engine/Log.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/towns/BuildingNames.h"
#include "scene/towns/BuildingSummary.h"
#include "scene/towns/RMBLayout.h"
#include "social/bank/KorvanmereBankManager.h"
#include "text/TextManager.h"
#include "world/streaming/PlayerGPS.h"

#include <algorithm>
#include <fmt/format.h>

namespace km {

namespace {

// Returns a reference to the pointer itself, so that SetCurrent can assign through it. A local
// static is set up on first use and does not depend on the order in which other globals are
// initialised.
IQuestWorld*& SetWorld()
{
    static IQuestWorld* world = nullptr;
    return world;
}

} // namespace

IQuestWorld& IQuestWorld::Current()
{
    static GameQuestWorld game;
    IQuestWorld* world = SetWorld();
    // With no replacement set, the game's world answers, so SetCurrent(nullptr) goes back to it.
    return world ? *world : game;
}

// The pointer is kept without ownership: the object must stay alive until another world, or
// nullptr, is set.
void IQuestWorld::SetCurrent(IQuestWorld* world)
{
    SetWorld() = world;
}

bool GameQuestWorld::LocationMapPixel(const std::string& regionName, const std::string& locationName,
                                      KMPosition& pixel)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    IContentReader* reader = core ? core->ContentReader() : nullptr;
    KMLocation location;
    // The reader may be absent before the core exists, and a location counts only if it is also
    // marked as loaded. On failure pixel is left as the caller passed it.
    if (!reader || !reader->GetLocation(regionName, locationName, location) || !location.Loaded)
        return false;
    const KMLocation::LocationRecordElementHeader& header = location.Exterior.RecordElement.Header;
    pixel = MapsFile::WorldCoordToMapPixel(header.X, header.Y);
    return true;
}

int32_t GameQuestWorld::TravelMinutes(KMPosition pixel)
{
    TravelTimeCalculator calculator;
    // The same travel options are passed for each quest journey, so callers choose only the
    // destination.
    return calculator.CalculateTravelTime(pixel, true, false, false, false, true);
}

int32_t GameQuestWorld::CurrentRegionPriceAdjustment()
{
    PlayerEntity* player = PlayerEntity::Current();
    if (!player || !player->HasCurrentLocation())
        return 1000;
    const int32_t region = player->CurrentRegionIndex();
    // The range is tested before the cast below, where a negative index would turn into a huge
    // one. Without a usable region the answer is 1000.
    if (region < 0 || region >= PlayerEntity::RegionCount)
        return 1000;
    return player->RegionData()[static_cast<size_t>(region)].PriceAdjustment;
}

NameHelper::BankTypes GameQuestWorld::CurrentNameBank()
{
    GameManager* manager = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    // Without a game or a GPS, names come from the Imperial bank, so a foe can still be named.
    if (const PlayerGPS* gps = manager ? manager->PlayerGPS() : nullptr)
        return gps->GetNameBankOfCurrentRegion();
    return NameHelper::BankTypes::Imperial;
}

} // namespace km

// --- sites ---

namespace km {

namespace {

IContentReader* Reader()
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    return core ? core->ContentReader() : nullptr;
}

// HasInstance is asked first, so this helper gives nullptr when there is no game; callers test for
// that before use.
PlayerGPS* GPS()
{
    return GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
}

PlayerEnterExit* EnterExit()
{
    return GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr;
}

// Keeps only ids, names and the dungeon flag. Blocks and buildings are left out, which is why Load
// reads the location again when they are needed.
IQuestWorld::Location LocationOf(const KMLocation& location)
{
    IQuestWorld::Location out;
    out.mapId = location.MapTableData.MapId;
    out.locationId = static_cast<int32_t>(location.Exterior.ExteriorData.LocationId);
    out.regionIndex = location.RegionIndex;
    out.regionName = location.RegionName;
    out.locationName = location.Name;
    out.hasDungeon = location.HasDungeon;
    return out;
}

// The KMLocation of a site's location, read again by its names.
bool Load(const IQuestWorld::Location& location, KMLocation& loaded)
{
    IContentReader* reader = Reader();
    // The region and location names are the key here, not mapId or locationId, so a record must
    // carry both names to be found again.
    return reader && reader->GetLocation(location.regionName, location.locationName, loaded) && loaded.Loaded;
}

QuestMarker MarkerOf(int32_t record, Vector3 classic)
{
    QuestMarker marker;
    // Meant for flats that passed IsMarkerFlat, which lets through only records 11 and 18: 18
    // becomes an item marker and 11 a spawn marker.
    marker.markerType = record == 18 ? QuestMarker::MarkerTypes::QuestItem : QuestMarker::MarkerTypes::QuestSpawn;
    // The vertical axis is turned over as well as scaled: (400, -80, 200) becomes (10, 2, 5).
    marker.flatPosition = Vector3(classic.x * 0.025f, -classic.y * 0.025f, classic.z * 0.025f);
    return marker;
}

bool IsMarkerFlat(int32_t archive, int32_t record)
{
    return archive == 199 && (record == 11 || record == 18);
}

std::vector<QuestMarker> InteriorMarkers(const KMBlock& block, size_t record)
{
    std::vector<QuestMarker> markers;
    // The record is the building's index in its block, the same index the callers use for the
    // summaries. One beyond the sub-records has no markers.
    if (record >= block.RmbBlock.SubRecords.size())
        return markers;
    for (const auto& flat : block.RmbBlock.SubRecords[record].Interior.BlockFlatObjectRecords)
        if (IsMarkerFlat(flat.TextureArchive, flat.TextureRecord))
            markers.push_back(MarkerOf(flat.TextureRecord, Vector3(static_cast<float>(flat.XPos),
                                                                   static_cast<float>(flat.YPos),
                                                                   static_cast<float>(flat.ZPos))));
    return markers;
}

std::string BuildingNameOf(const KMLocation& location, const BuildingSummary& summary)
{
    if (RMBLayout::IsResidence(summary.BuildingType))
    {
        KorvanmereCore* core = KorvanmereCore::Instance();
        TextManager* text = TextManager::Instance();
        const auto bank = static_cast<NameHelper::BankTypes>(MapsFile::GetNameBankOfRegion(location.RegionIndex));
        // A residence is named by drawing a surname from the region's name bank; summary.NameSeed
        // is used only for other buildings, further down. If the surname comes back empty, a male
        // first name takes its place.
        std::string surname = core ? core->NameHelper().Surname(bank) : std::string();
        if (surname.empty() && core)
            surname = core->NameHelper().FirstName(bank, Genders::Male);
        // Without a text manager the pattern is the bare placeholder, so the result is the surname
        // alone. The two characters of "%s" are replaced once, and a pattern without it is
        // returned as it stands.
        std::string pattern = text ? text->GetLocalizedText("theNamedResidence", TextCollections::Internal, false)
                                   : std::string("%s");
        if (const size_t at = pattern.find("%s"); at != std::string::npos)
            pattern.replace(at, 2, surname);
        return pattern;
    }
    return BuildingNames::GetName(summary.NameSeed, summary.BuildingType, summary.FactionId, location.Name,
                                  location.RegionName);
}

} // namespace

int32_t GameQuestWorld::CurrentRegionIndex()
{
    const PlayerGPS* gps = GPS();
    // 0 is also a valid region index, so the result alone does not tell a missing GPS from the
    // first region.
    return gps ? gps->CurrentRegionIndex() : 0;
}

std::string GameQuestWorld::RegionName(int32_t regionIndex)
{
    IContentReader* reader = Reader();
    return reader ? reader->MapFileReader().GetRegionName(regionIndex) : std::string();
}

int32_t GameQuestWorld::LocationCount(int32_t regionIndex)
{
    IContentReader* reader = Reader();
    return reader ? static_cast<int32_t>(reader->MapFileReader().GetRegion(regionIndex).LocationCount) : 0;
}

IQuestWorld::MapEntry GameQuestWorld::GetMapEntry(int32_t regionIndex, int32_t locationIndex)
{
    MapEntry entry;
    IContentReader* reader = Reader();
    if (!reader)
        return entry;
    const KMRegion region = reader->MapFileReader().GetRegion(regionIndex);
    // The negative test comes first because the cast would turn -1 into a very large index. An
    // index outside the map table gives the default entry.
    if (locationIndex < 0 || static_cast<size_t>(locationIndex) >= region.MapTable.size())
        return entry;
    const KMRegion::RegionMapTable& row = region.MapTable[static_cast<size_t>(locationIndex)];
    entry.locationType = static_cast<int32_t>(row.LocationType);
    entry.dungeonType = static_cast<int32_t>(row.DungeonType);
    entry.mapId = row.MapId;
    return entry;
}

bool GameQuestWorld::GetLocation(int32_t regionIndex, int32_t locationIndex, Location& location)
{
    IContentReader* reader = Reader();
    KMLocation loaded;
    // The reader fills a local record, and the caller's location is written only on success.
    if (!reader || !reader->GetLocation(regionIndex, locationIndex, loaded) || !loaded.Loaded)
        return false;
    location = LocationOf(loaded);
    return true;
}

bool GameQuestWorld::GetQuestLocation(int32_t locationId, Location& location)
{
    IContentReader* reader = Reader();
    KMLocation loaded;
    if (!reader || !reader->GetQuestLocation(locationId, loaded) || !loaded.Loaded)
        return false;
    location = LocationOf(loaded);
    return true;
}

bool GameQuestWorld::CurrentLocation(Location& location, int32_t& locationIndex)
{
    const PlayerGPS* gps = GPS();
    if (!gps || !gps->HasCurrentLocation())
        return false;
    // Both results are written together after the last check, so on false neither the location nor
    // its index has changed.
    const KMLocation current = gps->CurrentLocation();
    if (!current.Loaded)
        return false;
    location = LocationOf(current);
    locationIndex = gps->CurrentLocationIndex();
    return true;
}

std::vector<IQuestWorld::Building> GameQuestWorld::Buildings(const Location& location)
{
    std::vector<Building> buildings;
    KMLocation loaded;
    if (!Load(location, loaded))
        return buildings;
    RMBLayout::LocationBlocks blocks;
    try
    {
        // An exception from reading the blocks is logged and gives an empty list, so one
        // unreadable location does not stop the caller.
        blocks = RMBLayout::GetLocationBuildingData(loaded);
    }
    catch (const std::exception& error)
    {
        Log::Warning(fmt::format("The buildings of {0} could not be read: {1}", location.locationName, error.what()));
        return buildings;
    }
    const int32_t width = loaded.Exterior.ExteriorData.Width;
    const int32_t height = loaded.Exterior.ExteriorData.Height;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            // Blocks lie row by row: with a width of 4, x = 1 and y = 2 give index 9.
            // FixedBuilding does the reverse. Grid places without a block are skipped.
            const size_t index = static_cast<size_t>(y * width + x);
            if (!blocks || index >= blocks->size())
                continue;
            const KMBlock& block = (*blocks)[index];
            const std::vector<BuildingSummary> summaries = RMBLayout::GetBuildingData(block, x, y);
            // One index serves both the summary and the interior sub-record, so the two lists must
            // keep the same order.
            for (size_t record = 0; record < summaries.size(); ++record)
            {
                Building building;
                building.buildingKey = summaries[record].buildingKey;
                building.buildingType = summaries[record].BuildingType;
                building.factionId = summaries[record].FactionId;
                building.markers = InteriorMarkers(block, record);
                // Only a building with markers can be a site: name only those.
                if (!building.markers.empty())
                    building.name = BuildingNameOf(loaded, summaries[record]);
                buildings.push_back(std::move(building));
            }
        }
    return buildings;
}

std::vector<QuestMarker> GameQuestWorld::DungeonMarkers(const Location& location)
{
    std::vector<QuestMarker> markers;
    KMLocation loaded;
    IContentReader* reader = Reader();
    if (!reader || !Load(location, loaded))
        return markers;
    for (const KMLocation::DungeonBlock& dungeonBlock : loaded.Dungeon.Blocks)
    {
        KMBlock block;
        // A block that cannot be read is passed over, and the markers of the other blocks are
        // still returned.
        if (!reader->GetBlock(dungeonBlock.BlockName, block))
            continue;
        for (const KMBlock::RdbObjectRoot& root : block.RdbBlock.ObjectRootList)
            for (const KMBlock::RdbObject& object : root.RdbObjects)
            {
                const KMBlock::RdbFlatResource& flat = object.Resources.FlatResource;
                // The type is tested first, so the flat's texture numbers are read only when the
                // object really is a flat.
                if (object.Type != KMBlock::RdbResourceTypes::Flat ||
                    !IsMarkerFlat(flat.TextureArchive, flat.TextureRecord))
                    continue;
                QuestMarker marker = MarkerOf(flat.TextureRecord, Vector3(static_cast<float>(object.XPos),
                                                                          static_cast<float>(object.YPos),
                                                                          static_cast<float>(object.ZPos)));
                // MarkerOf sees only the object's position, so the block's place in the dungeon
                // grid has to be stored beside it.
                marker.dungeonX = dungeonBlock.X;
                marker.dungeonZ = dungeonBlock.Z;
                // Both positions are widened before the addition, so the sum is made in 64 bits.
                marker.markerID = static_cast<uint64_t>(block.Position) + static_cast<uint64_t>(object.Position);
                markers.push_back(marker);
            }
    }
    return markers;
}

bool GameQuestWorld::FixedBuilding(const Location& town, int32_t buildingLocationId, Building& building)
{
    KMLocation loaded;
    IContentReader* reader = Reader();
    if (!reader || !Load(town, loaded))
        return false;
    const auto& buildings = loaded.Exterior.Buildings;
    const auto found = std::find_if(buildings.begin(), buildings.end(), [&](const KMLocation::BuildingData& data) {
        return data.LocationId == buildingLocationId;
    });
    const int32_t width = loaded.Exterior.ExteriorData.Width;
    // The width is a divisor below, so zero must be turned away here along with a building that
    // was not found.
    if (found == buildings.end() || width <= 0)
        return false;
    const int32_t sector = found->Sector;
    const auto& names = loaded.Exterior.ExteriorData.BlockNames;
    KMBlock block;
    // The sector is an index into the block names; it is checked at both ends before the name is
    // used to read the block.
    if (sector < 0 || static_cast<size_t>(sector) >= names.size() ||
        !reader->GetBlock(names[static_cast<size_t>(sector)], block))
        return false;
    // Turns the sector back into column and row: sector 9 with a width of 4 gives y = 2 and x = 1.
    const int32_t y = sector / width;
    const int32_t x = sector - width * y;
    const std::vector<BuildingSummary> summaries = RMBLayout::GetBuildingData(block, x, y);
    bool any = false;
    // The block's own building list is matched by LocationId and may be shorter than the
    // summaries, so its size is tested before indexing. If several records match, the last one
    // remains in building. Unlike Buildings, this names the building even when it has no markers.
    for (size_t record = 0; record < summaries.size(); ++record)
        if (static_cast<int32_t>(block.RmbBlock.FldHeader.BuildingDataList.size()) > static_cast<int32_t>(record) &&
            block.RmbBlock.FldHeader.BuildingDataList[record].LocationId == found->LocationId)
        {
            building.buildingKey = summaries[record].buildingKey;
            building.buildingType = summaries[record].BuildingType;
            building.factionId = summaries[record].FactionId;
            building.markers = InteriorMarkers(block, record);
            building.name = BuildingNameOf(loaded, summaries[record]);
            any = true;
        }
    return any;
}

bool GameQuestWorld::IsHouseOwned(int32_t buildingKey)
{
    return KorvanmereBankManager::IsHouseOwned(buildingKey);
}

IQuestWorld::PlayerContexts GameQuestWorld::PlayerContext()
{
    const PlayerEnterExit* enterExit = EnterExit();
    if (!enterExit)
        return PlayerContexts::None;
    // The dungeon test comes before the building test, so Dungeon wins if both hold. None means
    // there is no entry state to ask, which differs from standing outside.
    if (enterExit->IsPlayerInsideDungeon())
        return PlayerContexts::Dungeon;
    if (enterExit->IsPlayerInsideBuilding())
        return PlayerContexts::Interior;
    return PlayerContexts::Exterior;
}

bool GameQuestWorld::IsPlayerInTown()
{
    const PlayerGPS* gps = GPS();
    return gps && gps->IsPlayerInTown(true, true);
}

bool GameQuestWorld::IsPlayerInLocationRect()
{
    const PlayerGPS* gps = GPS();
    return gps && gps->IsPlayerInLocationRect();
}

std::optional<int32_t> GameQuestWorld::EnteredBuildingKey()
{
    const PlayerEnterExit* enterExit = EnterExit();
    // The key is taken from the first exterior door, so an empty list has to be ruled out before
    // front() is called.
    if (!enterExit || enterExit->ExteriorDoors().empty())
        return std::nullopt;
    return enterExit->ExteriorDoors().front().buildingKey;
}

bool GameQuestWorld::EnteredBuilding(Building& building)
{
    const PlayerEnterExit* enterExit = EnterExit();
    if (!enterExit || !enterExit->IsPlayerInsideBuilding())
        return false;
    // Only type, faction, key and name are filled in; the markers stay as the caller passed them.
    building.buildingType = enterExit->BuildingType();
    building.factionId = static_cast<int32_t>(enterExit->FactionID());
    building.buildingKey = enterExit->BuildingDiscoveryData().buildingKey;
    building.name = enterExit->BuildingDiscoveryData().displayName;
    return true;
}

} // namespace km
