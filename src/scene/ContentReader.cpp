/*
 * Opens the classic data files once, in the constructor, and answers lookups of blocks and
 * locations from them. A lookup by region and index or by name goes straight to the map reader. A
 * lookup by map pixel or location id goes through two dictionaries, built together by a walk over
 * every region when first needed. The queries report failure by returning false, after clearing
 * the caller's record so that no old data stays in it.
 */
#include "scene/ContentReader.h"

#include "classic_data/blocks/BlocksFile.h"
#include "classic_data/files/CaseFreeNames.h"
#include "classic_data/media/PaintFile.h"
#include "classic_data/tables/MonsterFile.h"
#include "classic_data/world/FactionFile.h"
#include "classic_data/world/FlatsFile.h"
#include "classic_data/world/MapsFile.h"
#include "classic_data/world/WoodsFile.h"
#include "core/app/AppPaths.h"
#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <fmt/format.h>

#include <filesystem>
#include <type_traits>
#include <utility>

namespace km {

namespace {

// Opens one reader. A file that breaks its format leaves the reader empty
// (a fresh one) and is logged, so one damaged file never stops start-up. A
// file of the classic data folder (`folder` not empty) that is missing or
// cannot be opened is logged once by name.
template <typename Reader>
void OpenReader(std::unique_ptr<Reader>& reader, const std::string& path, const std::string& folder = {})
{
    // A reader that already exists is kept, so running SetupReaders again would not load its file
    // a second time.
    if (reader)
        return;
    try
    {
        reader = std::make_unique<Reader>();
        bool opened = true;
        // Load returns bool in some readers and not in others. Where there is no bool result, the
        // file counts as opened and only an exception or the existence check below can report
        // trouble.
        if constexpr (std::is_same_v<decltype(reader->Load(path, FileUsage::UseMemory, true)), bool>)
            opened = reader->Load(path, FileUsage::UseMemory, true);
        else
            reader->Load(path, FileUsage::UseMemory, true);
        // Without a folder there is nothing to check the name against, so a missing file is not
        // reported here.
        if (folder.empty())
            return;
        const std::string name = std::filesystem::path(path).filename().string();
        // A file counts as present if it is a built-in resource or lies in the folder under any
        // letter case. Only a file that is present but failed to load gets the second message.
        if (!Resources::Exists(name) && !CaseFreeNames::Find(folder, name))
            Log::Error(fmt::format("The classic data folder '{0}' has no file '{1}'.", folder, name));
        else if (!opened)
            Log::Error(fmt::format("Could not open '{0}' in the classic data folder '{1}'.", name, folder));
    }
    catch (const std::exception& e)
    {
        KorvanmereCore::LogMessage(fmt::format("Could not read '{0}': {1}", path, e.what()));
        // Drops whatever was half loaded and leaves a non-null reader, which the query methods
        // dereference without a check.
        reader = std::make_unique<Reader>();
    }
}

void LogCollision(int32_t mapPixelId)
{
    Log::Error(fmt::format(
        "Colliding location for MapId:{0} found when enumerating maps! Unable to initialise content reader. ",
        mapPixelId));
}

} // namespace

ContentReader::ContentReader(std::string path) : vessa2Path(std::move(path))
{
    SetupReaders();
}

ContentReader::~ContentReader() = default;

void ContentReader::Register()
{
    ContentServices::CreateContentReader = [](const std::string& path) -> std::unique_ptr<IContentReader> {
        return std::make_unique<ContentReader>(path);
    };
}

// Joins the file name to the classic data folder. The faction file does not pass through here, as
// it lives under the streaming assets.
std::string ContentReader::PathOf(std::string_view fileName) const
{
    // With no folder the bare name is tried, which finds built-in resources of that name.
    if (vessa2Path.empty())
        return std::string(fileName);
    return (std::filesystem::path(vessa2Path) / fileName).string();
}

std::string ContentReader::GetFactionFilePath()
{
    return (AppPaths::StreamingAssetsPath() / "Factions" / FactionFile::Filename).string();
}

void ContentReader::SetupReaders()
{
    OpenReader(blockFileReader, PathOf(BlocksFile::Filename()), vessa2Path);
    OpenReader(mapFileReader, PathOf(MapsFile::Filename), vessa2Path);
    OpenReader(monsterFileReader, PathOf(MonsterFile::Filename()), vessa2Path);
    OpenReader(woodsFileReader, PathOf(WoodsFile::Filename), vessa2Path);
    // Passes no folder, so OpenReader skips its check against the classic data folder, where this
    // file is not expected.
    OpenReader(factionFileReader, GetFactionFilePath());
    OpenReader(flatsFileReader, PathOf(FlatsFile::Filename), vessa2Path);
    OpenReader(paintFileReader, PathOf(PaintFile::Filename()), vessa2Path);
    // Set even when files were missing or damaged. It says that the readers exist, not that they
    // hold data, so each query must still test the record it gets back.
    isReady = true;
}

bool ContentReader::GetBlock(const std::string& name, KMBlock& block)
{
    block = KMBlock{};
    if (!isReady)
        return false;
    block = blockFileReader->GetBlock(name);
    // An unknown type is how a failed lookup shows, and the caller's block then holds the reader's
    // unknown record.
    if (block.Type == KMBlock::BlockTypes::Unknown)
    {
        KorvanmereCore::LogMessage(fmt::format("Unknown block '{0}'.", name));
        return false;
    }
    return true;
}

bool ContentReader::GetLocation(int32_t regionIndex, int32_t locationIndex, KMLocation& location)
{
    location = KMLocation{};
    if (!isReady)
        return false;
    location = mapFileReader->GetLocation(regionIndex, locationIndex);
    // Loaded is the only sign of success here, since the map reader returns a record either way.
    if (!location.Loaded)
    {
        KorvanmereCore::LogMessage(
            fmt::format("Unknown location RegionIndex='{0}', LocationIndex='{1}'.", regionIndex, locationIndex));
        return false;
    }
    return true;
}

bool ContentReader::GetLocation(const std::string& regionNameIn, const std::string& locationNameIn,
                                KMLocation& location)
{
    // Copies first: the names may be fields of `location` itself, which is cleared next.
    const std::string regionName = regionNameIn;
    const std::string locationName = locationNameIn;
    location = KMLocation{};
    if (!isReady)
        return false;
    location = mapFileReader->GetLocation(regionName, locationName);
    if (!location.Loaded)
    {
        KorvanmereCore::LogMessage(
            fmt::format("Unknown location RegionName='{0}', LocationName='{1}'.", regionName, locationName));
        return false;
    }
    return true;
}

// Goes from location id to map id, from there to the summary, and then loads by the summary's
// region and index. It returns false if any of these steps finds nothing.
bool ContentReader::GetQuestLocation(int32_t locationId, KMLocation& location)
{
    location = KMLocation{};
    if (!isReady)
        return false;
    MapDictCheck();
    if (!mapDict)
        return false;
    // An unknown id becomes -1, which is never a key because the keys are masked to 20 bits, so
    // the search simply fails.
    auto found = mapDict->find(LocationIdToMapId(locationId));
    if (found == mapDict->end())
        return false;
    const MapSummary summary = found->second;
    return GetLocation(summary.RegionIndex, summary.MapIndex, location);
}

bool ContentReader::HasLocation(int32_t mapPixelX, int32_t mapPixelY, MapSummary& summary)
{
    summary = MapSummary{};
    if (!isReady)
        return false;
    MapDictCheck();
    if (!mapDict)
        return false;
    // Matches only if the id computed from the coordinates equals the low 20 bits of a location's
    // MapId, the key used by EnumerateMaps.
    auto found = mapDict->find(MapsFile::GetMapPixelID(mapPixelX, mapPixelY));
    if (found == mapDict->end())
        return false;
    summary = found->second;
    return true;
}

bool ContentReader::HasLocation(int32_t mapPixelX, int32_t mapPixelY)
{
    MapSummary summary;
    return HasLocation(mapPixelX, mapPixelY, summary);
}

// The first query that needs the dictionaries pays for the whole walk; later ones find mapDict set
// and return at once.
void ContentReader::MapDictCheck()
{
    if (!mapDict && mapFileReader)
        EnumerateMaps();
}

// Relies on EnumerateMaps having run: before that the dictionary is empty and every id gives -1.
int32_t ContentReader::LocationIdToMapId(int32_t locationId) const
{
    auto found = locationIdToMapIdDict.find(locationId);
    return found == locationIdToMapIdDict.end() ? -1 : found->second;
}

void ContentReader::EnumerateMaps()
{
    // Built in a local and moved to mapDict only at the end. If a read throws midway, mapDict
    // stays null and the next query starts over, which is why the id dictionary is cleared first.
    auto dict = std::make_unique<std::unordered_map<int32_t, MapSummary>>();
    locationIdToMapIdDict.clear();

    MapsFile& maps = *mapFileReader;
    const int32_t regionCount = maps.RegionCount();
    for (int32_t region = 0; region < regionCount; ++region)
    {
        const KMRegion regionRecord = maps.GetRegion(region);
        for (size_t i = 0; i < regionRecord.MapTable.size(); ++i)
        {
            const KMRegion::RegionMapTable& entry = regionRecord.MapTable[i];
            MapSummary summary;
            // Keeps the low 20 bits as the map pixel key, while MapID keeps the full value:
            // 0x12345678 becomes 0x45678.
            summary.ID = entry.MapId & 0x000FFFFF;
            summary.MapID = entry.MapId;
            summary.RegionIndex = region;
            // The position in the region's MapTable, which GetLocation later takes as its location
            // index.
            summary.MapIndex = static_cast<int32_t>(i);
            summary.LocationType = entry.LocationType;
            summary.DungeonType = entry.DungeonType;
            summary.Discovered = entry.Discovered;

            // The first location on a map pixel wins; a later one gets no location-id mapping.
            if (!dict->emplace(summary.ID, summary).second)
            {
                LogCollision(summary.ID);
                continue;
            }
            // -1: the location's record could not be read, so it has no id to map.
            const int32_t locationId = maps.ReadLocationIdFast(region, static_cast<int32_t>(i));
            // If two locations share an id, the first mapping stays and the second is only logged;
            // its summary can still be found by map pixel.
            if (locationId != -1 && !locationIdToMapIdDict.emplace(locationId, summary.ID).second)
                LogCollision(summary.ID);
        }
    }
    mapDict = std::move(dict);
}

} // namespace km
