/*
 * Answers lookups for regions, locations, blocks and buildings from JSON files or mod assets, and
 * keeps the results, misses included, in one static set of tables. A location, block or building
 * lookup checks the setting, asks WorldDataVariants for the variant in force, tries the tables,
 * and only then reads and parses a file. A location lookup should come before those of its blocks
 * and buildings, because it records the place for which their variants are chosen. Extending a
 * region stores its added locations under new indices and numbers unknown block names after the
 * archive's own, so that later queries by index find them.
 */
#include "mods/replacement/WorldDataReplacement.h"

#include "classic_data/blocks/BlocksFile.h"
#include "classic_data/blocks/KMBlockJson.h"
#include "classic_data/world/KMLocationJson.h"
#include "core/app/AppPaths.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "mods/core/ModManager.h"
#include "mods/core/TextAsset.h"
#include "mods/replacement/BlockRecordKey.h"
#include "mods/replacement/LooseReplacementFiles.h"
#include "mods/replacement/WorldDataVariants.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <unordered_map>

namespace km {
namespace {

namespace fs = std::filesystem;

// Misses are kept in two ways. A miss without a variant is stored as a marker record in the table
// itself and lasts until ResetStatics, while a miss with a variant goes into the set below, which
// can be emptied on its own.
struct Tables
{
    // Holds the grown region, or a default KMRegion with a LocationCount of 0 when nothing was
    // added.
    std::map<int32_t, KMRegion> regions;
    std::unordered_map<std::string, KMLocation> locations;
    std::unordered_map<std::string, KMBlock> blocks;
    std::map<BlockRecordKey, BuildingReplacementData> buildings;
    // Misses of lookups with a variant, kept until a variant changes.
    std::set<std::string> variantMisses;
    // 0 means not yet seeded; AssignBlockIndices then starts it at the archive's block count.
    int32_t nextBlockIndex = 0;
    // This map and the next mirror each other, index to name and name to index, and have to be
    // written together.
    std::map<int32_t, std::string> newBlockNames;
    std::unordered_map<std::string, int32_t> newBlockIndices;
};

// The function-local static is built on first use, so callers do not depend on the initialization
// order of other globals.
Tables& State()
{
    static Tables tables;
    return tables;
}

// Marks a cached miss through LocationIndex, and is also what a caller finds in its output when a
// lookup returns false early.
KMLocation NoReplacementLocation()
{
    KMLocation location;
    location.LocationIndex = WorldDataReplacement::noReplacementIndicator;
    return location;
}

KMBlock NoReplacementBlock()
{
    KMBlock block;
    block.Index = WorldDataReplacement::noReplacementIndicator;
    return block;
}

BuildingReplacementData NoReplacementBuilding()
{
    BuildingReplacementData building;
    building.BuildingType = WorldDataReplacement::noReplacementIndicator;
    return building;
}

// Read on each call, so a change of the setting takes effect at the next lookup, though tables
// already filled stay filled.
bool AssetInjection() { return KorvanmereCore::Settings().AssetInjection(); }

// The text of a world-data file: the loose file, else a mod's text asset.
std::optional<std::string> FindText(const std::string& fileName)
{
    if (std::optional<std::string> loose = LooseReplacementFiles::ReadText(WorldDataReplacement::WorldDataPath() / fileName))
        return loose;
    std::shared_ptr<TextAsset> asset;
    // Without a mod manager only loose files can answer.
    if (ModManager* manager = ModManager::Instance(); manager && manager->TryGetAsset(fileName, false, asset))
        return asset->text();
    return std::nullopt;
}

// A file that does not read as its record counts as absent.
template <typename T, typename Parse>
std::optional<T> ParseWorldData(const std::string& fileName, const std::string& text, Parse parse)
{
    // A malformed file must not break world loading: the exception ends here, and the lookups
    // treat the empty result like a missing file and cache the miss, so the error is not logged at
    // every query.
    try
    {
        return parse(text);
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("World data {0}: {1}; ignored", fileName, error.what()));
        return std::nullopt;
    }
}

std::optional<KMLocation> ParseLocation(const std::string& fileName, const std::string& text)
{
    return ParseWorldData<KMLocation>(fileName, text, &KMLocationJson::Deserialize);
}

// A block name from a file never leads a lookup out of the world-data folder.
bool IsPlainBlockName(const std::string& blockName)
{
    if (LooseReplacementFiles::IsPlainName(blockName))
        return true;
    Log::Error(fmt::format("World data: the block name \"{0}\" is not a plain file name; ignored", blockName));
    return false;
}

// The variant follows the number directly, so key 5 with a variant "17" would give the same text
// as key 517 with none. The variant setters refuse a leading digit, which keeps the two apart.
std::string LocationCacheKey(int32_t key, const std::string& variant) { return std::to_string(key) + variant; }

// Null while the core or its content reader does not exist yet; callers have to cope with that
// instead of assuming the archive is open.
BlocksFile* BlockReader()
{
    KorvanmereCore* core = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance() : nullptr;
    IContentReader* reader = core ? core->ContentReader() : nullptr;
    return reader ? &reader->BlockFileReader() : nullptr;
}

// Numbers a block name the archive does not know. With 500 blocks in the archive, the first such
// name gets index 500 and the next 501. Empty names and names that already have an index are
// skipped.
void AssignNextIndex(const std::string& name, BlocksFile& blocks)
{
    Tables& state = State();
    if (name.empty() || blocks.GetBlockIndex(name) != -1)
        return;
    const int32_t index = state.nextBlockIndex++;
    state.newBlockNames[index] = name;
    state.newBlockIndices[name] = index;
    Log::Message(fmt::format("Found a new KMBlock: {0}, (assigned index: {1})", name, index));
}

// Returns false when there is no block reader, which tells the caller not to cache its result: a
// cached location would skip this step later, and its new blocks would stay without an index.
// Exterior names are numbered before dungeon blocks, so this order decides the indices.
bool AssignBlockIndices(const KMLocation& location)
{
    BlocksFile* blocks = BlockReader();
    if (!blocks)
        return false;
    Tables& state = State();
    if (state.nextBlockIndex == 0)
        state.nextBlockIndex = blocks->Count();
    for (const std::string& name : location.Exterior.ExteriorData.BlockNames)
        AssignNextIndex(name, *blocks);
    for (const KMLocation::DungeonBlock& block : location.Dungeon.Blocks)
        AssignNextIndex(block.BlockName, *blocks);
    return true;
}

// Adds a location to the growing region; a map id or name already in the
// region leaves everything unchanged. Sets `added`.
bool AddLocationToRegion(int32_t regionIndex, KMRegion& region, KMLocation location, const std::string& fileName,
                         bool& added)
{
    added = false;
    location.MapTableData.LocationId = location.Exterior.RecordElement.Header.LocationId;
    // Both lookups must stay unambiguous, so a clash in either one rejects the location before
    // anything in the region is touched.
    if (region.MapIdLookup.contains(location.MapTableData.MapId) || region.MapNameLookup.contains(location.Name))
    {
        Log::Error(fmt::format("World data {0}: map id {1} or name \"{2}\" is already in region {3}; ignored",
                               fileName, location.MapTableData.MapId, location.Name, regionIndex));
        // True here means that no indexing failed, not that the location was added; a rejected
        // duplicate must not keep the region from being cached.
        return true;
    }
    // The old count becomes the new index: a region with 100 locations gives its first addition
    // index 100 and then counts 101. MapNames and MapTable grow by one entry each, to stay in step
    // with that index.
    const int32_t index = static_cast<int32_t>(region.LocationCount++);
    region.MapNames.push_back(location.Name);
    location.LocationIndex = index;
    // The exterior header carries the index as well, so it must agree with LocationIndex.
    location.Exterior.RecordElement.Header.Unknown2 = static_cast<uint32_t>(index);
    region.MapTable.push_back(location.MapTableData);
    region.MapIdLookup[location.MapTableData.MapId] = index;
    region.MapNameLookup[location.Name] = index;
    // Has to run before the location is moved into the table, because it reads the block names.
    const bool indexed = AssignBlockIndices(location);
    // Stored under the empty variant, so GetKMLocationReplacementData serves the added location
    // from the table without looking for an override file.
    State().locations[LocationCacheKey(WorldDataReplacement::MakeLocationKey(regionIndex, index), "")] =
        std::move(location);
    added = true;
    return indexed;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Loose files of the world-data folder matching "locationnew-*{suffix}", in
// listing order, then the mods' assets of that form (last mod first).
std::vector<std::pair<std::string, std::string>> AddedLocationTexts(const std::string& suffix, bool firstOnly)
{
    std::vector<std::pair<std::string, std::string>> texts;
    for (const fs::path& path : LooseReplacementFiles::List(WorldDataReplacement::WorldDataPath(), "locationnew-", suffix))
    {
        if (std::optional<std::string> text = LooseReplacementFiles::ReadText(path))
            texts.emplace_back(path.filename().string(), std::move(*text));
        // Checked after the read, so a file that cannot be read does not end the search; the next
        // match is tried.
        if (firstOnly && !texts.empty())
            return texts;
    }
    ModManager* manager = ModManager::Instance();
    if (!manager)
        return texts;
    // Asset names are compared in lower case, so the suffix must be lowered too.
    const std::string lowerSuffix = LooseReplacementFiles::Lower(suffix);
    if (auto assets = manager->FindAssets<TextAsset>(WorldDataReplacement::worldData, lowerSuffix))
        for (const std::shared_ptr<TextAsset>& asset : *assets)
        {
            const std::string name = LooseReplacementFiles::Lower(asset->name);
            // Tests the full form of the name again. The suffix starts with a hyphen, so
            // \"-7.json\" does not accept \"locationnew-fort-17.json\", which belongs to region
            // 17.
            if (name.rfind("locationnew-", 0) != 0 || !EndsWith(name, lowerSuffix))
                continue;
            texts.emplace_back(asset->name, asset->text());
            if (firstOnly)
                return texts;
        }
    return texts;
}

// Loads the variant file of an added location into the table. It returns false when there is
// nothing to load, and the caller then falls back to the location without a variant.
bool LoadNewKMLocationVariant(int32_t regionIndex, int32_t locationIndex, const std::string& variant)
{
    Tables& state = State();
    const int32_t key = WorldDataReplacement::MakeLocationKey(regionIndex, locationIndex);
    // The base entry exists only once the region has been extended, so a variant cannot be loaded
    // for an added location that is not known yet.
    if (!state.locations.contains(LocationCacheKey(key, "")) || state.locations.contains(LocationCacheKey(key, variant)))
        return false;
    for (auto& [fileName, text] : AddedLocationTexts(fmt::format("-{0}{1}.json", regionIndex, variant), true))
    {
        std::optional<KMLocation> location = ParseLocation(fileName, text);
        // Only the first match counts; if it does not parse, no further file is tried.
        if (!location)
            return false;
        // A variant takes the place of the base location, so both index fields are set to the
        // base's index whatever the file says.
        location->LocationIndex = locationIndex;
        location->Exterior.RecordElement.Header.Unknown2 = static_cast<uint32_t>(locationIndex);
        state.locations[LocationCacheKey(key, variant)] = std::move(*location);
        return true;
    }
    return false;
}

} // namespace

fs::path WorldDataReplacement::WorldDataPath() { return AppPaths::StreamingAssetsPath() / worldData; }

std::string WorldDataReplacement::GetKMRegionReplacementFilename(int32_t regionIndex)
{
    return fmt::format("region-{0}.json", regionIndex);
}

// Region 17, location 5 and variant \"_x\" give \"location-17-5_x.json\"; an empty variant gives
// \"location-17-5.json\".
std::string WorldDataReplacement::GetKMLocationReplacementFilename(int32_t regionIndex, int32_t locationIndex,
                                                                   const std::string& variant)
{
    return fmt::format("location-{0}-{1}{2}.json", regionIndex, locationIndex, variant);
}

std::string WorldDataReplacement::GetKMBlockReplacementFilename(const std::string& blockName,
                                                                const std::string& variant)
{
    return fmt::format("{0}{1}.json", blockName, variant);
}

std::string WorldDataReplacement::GetBuildingReplacementFilename(const std::string& blockName, int32_t blockIndex,
                                                                 int32_t recordIndex, const std::string& variant)
{
    return fmt::format("{0}-{1}-building{2}{3}.json", blockName, blockIndex, recordIndex, variant);
}

// Region 17 and location 5 give 17 + 5 * 100 = 517. Keys are distinct only while region indices
// stay in 0 to 99. The unsigned arithmetic makes large values wrap instead of overflowing a signed
// integer, which would be undefined.
int32_t WorldDataReplacement::MakeLocationKey(int32_t regionIndex, int32_t locationIndex)
{
    return static_cast<int32_t>(static_cast<uint32_t>(regionIndex) + static_cast<uint32_t>(locationIndex) * 100u);
}

// Expects the region as read from the classic files, since new indices continue from its
// LocationCount. When it returns false the region is unchanged.
bool WorldDataReplacement::GetKMRegionAdditionalLocationData(int32_t regionIndex, KMRegion& region)
{
    if (!AssetInjection() || !ModManager::Instance())
        return false;
    Tables& state = State();
    if (const auto cached = state.regions.find(regionIndex); cached != state.regions.end())
    {
        // A count of 0 is the stored note that this region was searched and gained nothing.
        if (cached->second.LocationCount == 0)
            return false;
        region = cached->second;
        return true;
    }

    const uint32_t classicCount = region.LocationCount;
    // Additions go into a copy, so the caller's region changes only once it is known that some
    // were accepted.
    KMRegion grown = region;
    bool allIndexed = true;
    for (auto& [fileName, text] : AddedLocationTexts(fmt::format("-{0}.json", regionIndex), false))
        if (std::optional<KMLocation> location = ParseLocation(fileName, text))
        {
            bool added = false;
            // The call stands to the left of && so that it runs for each location; the other way
            // round, one failed indexing would stop all later additions.
            allIndexed = AddLocationToRegion(regionIndex, grown, std::move(*location), fileName, added) && allIndexed;
        }

    if (grown.LocationCount == classicCount)
    {
        state.regions[regionIndex] = KMRegion{};
        return false;
    }
    region = std::move(grown);
    // If some block names could not be numbered, the region is left out of the cache and the next
    // call builds it again.
    if (allIndexed)
        state.regions[regionIndex] = region;
    Log::Message(fmt::format("Added {0} new KMLocation's to region {1}, indexes: {2} - {3}",
                             region.LocationCount - classicCount, regionIndex, classicCount,
                             region.LocationCount - 1));
    return true;
}

bool WorldDataReplacement::GetKMLocationReplacementData(int32_t regionIndex, int32_t locationIndex,
                                                        KMLocation& location)
{
    location = NoReplacementLocation();
    if (!AssetInjection())
        return false;
    Tables& state = State();
    const int32_t key = MakeLocationKey(regionIndex, locationIndex);
    bool isNewLocation = false;
    // Also records this key as the last location, on which the block and building variants depend.
    const std::string variant = WorldDataVariants::GetLocationVariant(key, isNewLocation);
    std::string cacheKey = LocationCacheKey(key, variant);
    // An added location has no \"location-\" file of its own for the variant; it comes from a
    // \"locationnew-\" file. If that cannot be loaded, the key without a variant selects the base
    // location.
    if (isNewLocation && !state.locations.contains(cacheKey) &&
        !LoadNewKMLocationVariant(regionIndex, locationIndex, variant))
        cacheKey = LocationCacheKey(key, "");

    if (const auto cached = state.locations.find(cacheKey); cached != state.locations.end())
    {
        location = cached->second;
        return location.LocationIndex != noReplacementIndicator;
    }
    // The prefix keeps location, block and building misses apart in their shared set.
    if (state.variantMisses.contains("location:" + cacheKey))
        return false;

    const std::string fileName = GetKMLocationReplacementFilename(regionIndex, locationIndex, variant);
    std::optional<std::string> text = FindText(fileName);
    std::optional<KMLocation> found = text ? ParseLocation(fileName, *text) : std::nullopt;
    if (!found)
    {
        // The marker may go into the table only for an empty variant, because ForgetVariantMisses
        // does not clear the tables and a variant's miss would then stay for good.
        if (variant.empty())
            state.locations[cacheKey] = NoReplacementLocation();
        else
            state.variantMisses.insert("location:" + cacheKey);
        return false;
    }
    // Without a block reader the location is still returned, but not cached, so the next lookup
    // tries the numbering again.
    if (AssignBlockIndices(*found))
        state.locations[cacheKey] = *found;
    Log::Message(fmt::format("Found KMLocation override, region:{0}, index:{1} variant:{2}", regionIndex,
                             locationIndex, variant));
    location = std::move(*found);
    return true;
}

bool WorldDataReplacement::GetKMBlockReplacementData(int32_t block, const std::string& blockName, KMBlock& result)
{
    result = NoReplacementBlock();
    // The name becomes part of a path, so it is checked before any key or file name is built from
    // it.
    if (!AssetInjection() || !IsPlainBlockName(blockName))
        return false;
    Tables& state = State();
    const std::string variant = WorldDataVariants::GetBlockVariant(blockName);
    // The key equals the file name without \".json\", so a name and variant that join to the same
    // text also mean the same file.
    const std::string cacheKey = blockName + variant;
    if (const auto cached = state.blocks.find(cacheKey); cached != state.blocks.end())
    {
        result = cached->second;
        if (result.Index == noReplacementIndicator)
            return false;
        // One block may be asked for under another index (a new name's).
        result.Index = block;
        return true;
    }
    if (state.variantMisses.contains("block:" + cacheKey))
        return false;

    const std::string fileName = GetKMBlockReplacementFilename(blockName, variant);
    std::optional<std::string> text = FindText(fileName);
    std::optional<KMBlock> found =
        text ? ParseWorldData<KMBlock>(fileName, *text, &KMBlockJson::DeserializeBlock) : std::nullopt;
    if (!found)
    {
        if (variant.empty())
            state.blocks[cacheKey] = NoReplacementBlock();
        else
            state.variantMisses.insert("block:" + cacheKey);
        return false;
    }
    // Set before caching, so a stored hit can never look like the miss marker unless the caller
    // itself asks for block -1.
    found->Index = block;
    state.blocks[cacheKey] = *found;
    Log::Message(fmt::format("Found KMBlock override: {0} (index: {1})", blockName, block));
    result = std::move(*found);
    return true;
}

// Works like the block lookup, but the table is keyed by block index, record index and variant;
// the block name serves the variant lookup and the file name.
bool WorldDataReplacement::GetBuildingReplacementData(const std::string& blockName, int32_t blockIndex,
                                                      int32_t recordIndex, BuildingReplacementData& result)
{
    result = NoReplacementBuilding();
    if (!AssetInjection() || !IsPlainBlockName(blockName))
        return false;
    Tables& state = State();
    BlockRecordKey key{blockIndex, recordIndex, ""};
    // Writes the variant into the key, so it must run before the key is used for the table, the
    // miss or the file name.
    WorldDataVariants::GetBuildingVariant(key, blockName);
    if (const auto cached = state.buildings.find(key); cached != state.buildings.end())
    {
        result = cached->second;
        return result.BuildingType != noReplacementIndicator;
    }
    const std::string missKey = fmt::format("building:{0}:{1}:{2}", blockIndex, recordIndex, key.variant);
    if (state.variantMisses.contains(missKey))
        return false;

    // Block \"FORT\" with index 12, record 3 and variant \"_x\" reads
    // \"FORT-12-building3_x.json\".
    const std::string fileName = GetBuildingReplacementFilename(blockName, blockIndex, recordIndex, key.variant);
    std::optional<std::string> text = FindText(fileName);
    std::optional<BuildingReplacementData> found =
        text ? ParseWorldData<BuildingReplacementData>(fileName, *text, &KMBlockJson::DeserializeBuilding)
             : std::nullopt;
    if (!found)
    {
        if (key.variant.empty())
            state.buildings[key] = NoReplacementBuilding();
        else
            state.variantMisses.insert(missKey);
        return false;
    }
    state.buildings[key] = *found;
    result = std::move(*found);
    return true;
}

// Reads only the cached region and never loads one, so GetKMRegionAdditionalLocationData has to
// run for the region first.
int32_t WorldDataReplacement::GetNewKMLocationIndex(int32_t regionIndex, const std::string& locationName)
{
    const Tables& state = State();
    const auto region = state.regions.find(regionIndex);
    if (region == state.regions.end() || region->second.LocationCount == 0)
        return -1;
    const auto found = region->second.MapNameLookup.find(locationName);
    return found == region->second.MapNameLookup.end() ? -1 : found->second;
}

int32_t WorldDataReplacement::GetNewKMBlockIndex(const std::string& blockName)
{
    const Tables& state = State();
    const auto found = state.newBlockIndices.find(blockName);
    return found == state.newBlockIndices.end() ? -1 : found->second;
}

// The way back from an assigned index to its name; archive blocks are not in this table and give
// nullopt.
std::optional<std::string> WorldDataReplacement::GetNewKMBlockName(int32_t block)
{
    const Tables& state = State();
    const auto found = state.newBlockNames.find(block);
    if (found == state.newBlockNames.end())
        return std::nullopt;
    return found->second;
}

void WorldDataReplacement::ForgetVariantMisses() { State().variantMisses.clear(); }

// The block counter goes back to 0 too, so numbering is seeded from the archive again.
void WorldDataReplacement::ResetStatics() { State() = Tables{}; }

} // namespace km
