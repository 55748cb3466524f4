/*
 * Builds the block data of a whole town and answers questions about its buildings.
 * GetLocationBuildingData collects the town's named buildings into a pool, reads the blocks row by
 * row and lets FillNamedBuildings hand pool entries to matching buildings. The finished blocks go
 * into a cache keyed by map id that lasts across calls until ClearLocationCache. GetBuildingData
 * then turns one such block into summaries; it does no filling itself, so a block straight from
 * the reader yields the block's own values. The type and model tests at the end keep no state.
 */
#include "scene/towns/RMBLayout.h"

#include "classic_data/blocks/BlockReplacement.h"
#include "classic_data/blocks/BlocksFile.h"
#include "classic_data/world/MapsFile.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "time/BuildingKey.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace km {

namespace {

using BuildingTypes = KMLocation::BuildingTypes;

// New entries are appended, so the front is the oldest one, which is what the eviction in
// GetLocationBuildingData relies on.
std::vector<std::pair<int32_t, RMBLayout::LocationBlocks>>& LocationCache()
{
    static std::vector<std::pair<int32_t, RMBLayout::LocationBlocks>> cache;
    return cache;
}

// The first unused building of the type in the town's list, or nullptr.
RMBLayout::BuildingPoolItem* TakeFromPool(std::vector<RMBLayout::BuildingPoolItem>& pool, BuildingTypes type)
{
    // The scan starts at the front each time, so buildings of one type get their data in list
    // order: with two taverns in the pool, the first tavern met in the blocks takes the first
    // entry and the next one takes the second.
    for (RMBLayout::BuildingPoolItem& item : pool)
        if (!item.used && item.buildingData.BuildingType == type)
        {
            item.used = true;
            // The pointer goes into the vector itself, so the pool must not grow while a caller
            // still holds it.
            return &item;
        }
    return nullptr;
}

// Gives a block's named buildings the data of the town's building list.
void FillNamedBuildings(KMBlock& block, std::vector<RMBLayout::BuildingPoolItem>& pool, const KMLocation& location)
{
    auto& fld = block.RmbBlock.FldHeader;
    auto& list = fld.BuildingDataList;
    const size_t records = block.RmbBlock.SubRecords.size();
    if (list.size() < records)
        Log::Warning(fmt::format("Block {0} lists {1} buildings but has building data for {2}; the others are "
                                 "left without.",
                                 block.Name, records, list.size()));
    // Only indexes present in both lists are visited; i has to mean the same building in the
    // records, the data list and OtherNames.
    const size_t count = std::min(records, list.size());
    for (size_t i = 0; i < count; ++i)
    {
        KMLocation::BuildingData& entry = list[i];
        // The test looks at the type stored in the block, before a replacement can change it.
        // Other buildings, such as House1, keep their block data and never reach the replacement
        // step below.
        if (!RMBLayout::IsNamedBuilding(entry.BuildingType))
            continue;
        // Stands in when the pool has run dry, so the copying below and the release of the item
        // work without a null check. It is made anew for each building, so nothing carries over.
        RMBLayout::BuildingPoolItem empty;
        RMBLayout::BuildingPoolItem* item = TakeFromPool(pool, entry.BuildingType);
        if (!item)
        {
            Log::Message(fmt::format(
                "End of city building list reached without finding building type {0} in location {1}.{2}",
                RMBLayout::BuildingTypeName(entry.BuildingType), location.RegionName, location.Name));
            item = &empty;
        }
        // BuildingType is not copied because TakeFromPool already matched on it.
        entry.NameSeed = item->buildingData.NameSeed;
        entry.FactionId = item->buildingData.FactionId;
        entry.Sector = item->buildingData.Sector;
        entry.LocationId = item->buildingData.LocationId;
        entry.Quality = item->buildingData.Quality;

        BuildingReplacementData replacement;
        if (BlockReplacement::GetBuildingReplacementData &&
            BlockReplacement::GetBuildingReplacementData(block.Name, block.Index, static_cast<int32_t>(i),
                                                         replacement))
        {
            // A replacement with a faction brings its own identity, so the pool entry is released
            // and a later building of the same type can take it. With faction 0 the town's data
            // stays and only the building type below changes.
            if (replacement.FactionId != 0)
            {
                // The mod's building keeps none of the town's list.
                item->used = false;
                entry.FactionId = replacement.FactionId;
                entry.Quality = replacement.Quality;
                // The location's index varies the seed, so one replacement used in several towns
                // does not get the same seed everywhere. The sum wraps at 16 bits: 65530 + 10 is
                // stored as 4.
                entry.NameSeed = static_cast<uint16_t>(replacement.NameSeed + location.LocationIndex);
            }
            entry.BuildingType = static_cast<BuildingTypes>(replacement.BuildingType);
        }

        // Comes last so that a guild hall mark overrides both the town's list and a replacement's
        // type and faction. OtherNames may be shorter than the building list, hence the bounds
        // check.
        if (i < fld.OtherNames.size() && fld.OtherNames[i] == RMBLayout::GuildHallOtherName)
        {
            entry.BuildingType = BuildingTypes::GuildHall;
            entry.FactionId = static_cast<uint16_t>(RMBLayout::GuildHallFactionId);
        }
    }
}

} // namespace

// Returns one summary per sub record in record order, so a summary's index is also the building's
// index in the block.
std::vector<BuildingSummary> RMBLayout::GetBuildingData(const KMBlock& block, int32_t layoutX, int32_t layoutY)
{
    const auto& records = block.RmbBlock.SubRecords;
    const auto& list = block.RmbBlock.FldHeader.BuildingDataList;
    if (list.size() < records.size())
        Log::Warning(fmt::format("Block {0} lists {1} buildings but has building data for {2}; the others read as "
                                 "zero.",
                                 block.Name, records.size(), list.size()));
    std::vector<BuildingSummary> summaries(records.size());
    for (size_t i = 0; i < records.size(); ++i)
    {
        const KMBlock::RmbSubRecord& record = records[i];
        BuildingSummary& summary = summaries[i];
        // Each part of the key is cut to 8 bits, so the layout coordinates and the index must lie
        // in 0 to 255 for keys to stay distinct.
        summary.buildingKey = BuildingKey::MakeBuildingKey(static_cast<uint8_t>(layoutX), static_cast<uint8_t>(layoutY),
                                                           static_cast<uint8_t>(i));
        // A building beyond the end of the data list gets a value-initialised entry instead of
        // reading past the end.
        const KMLocation::BuildingData data = i < list.size() ? list[i] : KMLocation::BuildingData{};
        summary.NameSeed = data.NameSeed;
        summary.FactionId = data.FactionId;
        summary.BuildingType = data.BuildingType;
        summary.Quality = data.Quality;
        summary.Matrix = GetBuildingMatrix(record);
        // The fourth column of the matrix holds the translation, so the position always agrees
        // with Matrix.
        summary.Position = Vector3(summary.Matrix(0, 3), summary.Matrix(1, 3), summary.Matrix(2, 3));
        summary.Rotation = Vector3(0.0f, -record.YRotation / BlocksFile::RotationDivisor, 0.0f);
        // The first 3D object stands for the whole building; a record without any gets model 0.
        const auto& objects = record.Exterior.Block3dObjectRecords;
        summary.ModelID = objects.empty() ? 0 : objects.front().ModelIdNum;
    }
    return summaries;
}

// Returns the town's blocks, shared with the cache and with earlier callers for the same map id. A
// hit needs no content reader, and it ignores any change made to the location since the blocks
// were built.
RMBLayout::LocationBlocks RMBLayout::GetLocationBuildingData(const KMLocation& location)
{
    auto& cache = LocationCache();
    const int32_t mapId = location.MapTableData.MapId;
    for (const auto& [id, blocks] : cache)
        if (id == mapId)
            return blocks;

    IContentReader* reader = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->ContentReader() : nullptr;
    if (!reader)
        throw std::runtime_error("GetCompleteBuildingData() could not find ContentReader.");

    const auto& exterior = location.Exterior;
    if (exterior.BuildingCount > exterior.Buildings.size())
        Log::Warning(fmt::format("Location {0}.{1} counts {2} buildings but lists {3}.", location.RegionName,
                                 location.Name, exterior.BuildingCount, exterior.Buildings.size()));
    // The smaller of the two numbers keeps the loop inside the list: a count of 12 with 10 entries
    // reads 10.
    const size_t buildingCount = std::min<size_t>(exterior.BuildingCount, exterior.Buildings.size());
    std::vector<BuildingPoolItem> pool;
    // The pool holds copies, so the used marks last for this call only and the location is not
    // touched.
    for (size_t i = 0; i < buildingCount; ++i)
        if (IsNamedBuilding(exterior.Buildings[i].BuildingType))
            pool.push_back({false, exterior.Buildings[i]});

    auto blocks = std::make_shared<std::vector<KMBlock>>();
    const int32_t width = exterior.ExteriorData.Width;
    const int32_t height = exterior.ExteriorData.Height;
    blocks->reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Block (x, y) ends up at index y * width + x; with a width of 3, block (2, 1) is number 5.
    // The order also decides which building takes which pool entry, so swapping the loops would
    // move names and factions between buildings.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const std::string name = LocationBlockName(location, x, y);
            KMBlock block;
            // Throwing here leaves the cache as it was, since it is changed only after every block
            // has been read.
            if (!reader->GetBlock(name, block))
                throw std::runtime_error("GetCompleteBuildingData() could not read block " + name);
            // The block is our own copy: the block reader's record stays as it is.
            FillNamedBuildings(block, pool, location);
            blocks->push_back(std::move(block));
        }

    // Drops the entry added longest ago, not the one least recently used, because hits do not
    // reorder the cache. Holders of the dropped blocks keep them alive through their shared
    // pointer.
    if (cache.size() >= static_cast<size_t>(maxLocationCacheSize))
        cache.erase(cache.begin());
    LocationBlocks result = std::move(blocks);
    cache.emplace_back(mapId, result);
    return result;
}

// Results handed out earlier stay valid; the next request for a town reads its blocks again.
void RMBLayout::ClearLocationCache() { LocationCache().clear(); }

std::string RMBLayout::LocationBlockName(const KMLocation& location, int32_t x, int32_t y)
{
    const std::string name = MapsFile::GetRmbBlockName(location, x, y);
    IContentReader* reader = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->ContentReader() : nullptr;
    if (!reader || !reader->IsReady())
        return name;
    // An empty answer from CheckName falls back to the name built from the map data, as does a
    // reader that is absent or not ready.
    std::string checked = reader->BlockFileReader().CheckName(name);
    return checked.empty() ? name : checked;
}

// Decides which buildings take part in the pool. It is used both to fill the pool and to draw from
// it, so both sides agree on the types. Values from 0 to 16 count, except HouseForSale and Town4.
bool RMBLayout::IsNamedBuilding(BuildingTypes type)
{
    const auto value = static_cast<int32_t>(type);
    return value >= 0 && value <= 16 && type != BuildingTypes::HouseForSale && type != BuildingTypes::Town4;
}

// House5 and House6 do not count as residences here.
bool RMBLayout::IsResidence(BuildingTypes type)
{
    return type == BuildingTypes::House1 || type == BuildingTypes::House2 || type == BuildingTypes::House3 ||
           type == BuildingTypes::House4;
}

// Banks, libraries and taverns are not shops by this test.
bool RMBLayout::IsShop(BuildingTypes type)
{
    switch (type)
    {
    case BuildingTypes::Alchemist:
    case BuildingTypes::Armorer:
    case BuildingTypes::Bookseller:
    case BuildingTypes::ClothingStore:
    case BuildingTypes::FurnitureStore:
    case BuildingTypes::GemStore:
    case BuildingTypes::GeneralStore:
    case BuildingTypes::PawnShop:
    case BuildingTypes::WeaponSmith:
        return true;
    default:
        return false;
    }
}

// The three types here are also shops by IsShop.
bool RMBLayout::IsRepairShop(BuildingTypes type)
{
    return type == BuildingTypes::Armorer || type == BuildingTypes::GeneralStore || type == BuildingTypes::WeaponSmith;
}

bool RMBLayout::IsTavern(BuildingTypes type) { return type == BuildingTypes::Tavern; }

bool RMBLayout::IsCityGate(uint32_t modelID) { return modelID == CityGateOpenModelID || modelID == CityGateClosedModelID; }

bool RMBLayout::IsBulletinBoard(uint32_t modelID) { return modelID == BulletinBoardModelID; }

std::string RMBLayout::BuildingTypeName(BuildingTypes type)
{
    // There is no default case, so a compiler that checks enum switches can report a missing
    // enumerator. A value without a case leaves the switch and is returned as its decimal number.
    switch (type)
    {
    case BuildingTypes::None: return "None";
    case BuildingTypes::Alchemist: return "Alchemist";
    case BuildingTypes::HouseForSale: return "HouseForSale";
    case BuildingTypes::Armorer: return "Armorer";
    case BuildingTypes::Bank: return "Bank";
    case BuildingTypes::Town4: return "Town4";
    case BuildingTypes::Bookseller: return "Bookseller";
    case BuildingTypes::ClothingStore: return "ClothingStore";
    case BuildingTypes::FurnitureStore: return "FurnitureStore";
    case BuildingTypes::GemStore: return "GemStore";
    case BuildingTypes::GeneralStore: return "GeneralStore";
    case BuildingTypes::Library: return "Library";
    case BuildingTypes::GuildHall: return "GuildHall";
    case BuildingTypes::PawnShop: return "PawnShop";
    case BuildingTypes::WeaponSmith: return "WeaponSmith";
    case BuildingTypes::Temple: return "Temple";
    case BuildingTypes::Tavern: return "Tavern";
    case BuildingTypes::Palace: return "Palace";
    case BuildingTypes::House1: return "House1";
    case BuildingTypes::House2: return "House2";
    case BuildingTypes::House3: return "House3";
    case BuildingTypes::House4: return "House4";
    case BuildingTypes::House5: return "House5";
    case BuildingTypes::House6: return "House6";
    case BuildingTypes::Town23: return "Town23";
    case BuildingTypes::Ship: return "Ship";
    case BuildingTypes::Special1: return "Special1";
    case BuildingTypes::Special2: return "Special2";
    case BuildingTypes::Special3: return "Special3";
    case BuildingTypes::Special4: return "Special4";
    case BuildingTypes::AnyShop: return "AnyShop";
    case BuildingTypes::AnyHouse: return "AnyHouse";
    case BuildingTypes::AllValid: return "AllValid";
    }
    return std::to_string(static_cast<int32_t>(type));
}

} // namespace km
