/*
 * Writes classic data, read through the content reader or the player's tracker, to files in the
 * persistent data folder. Each command checks its arguments, collects the data, builds a path with
 * DumpPath and hands the finished text to AtomicFile, then reports the path. The region and
 * location commands depend on where the player is; the block commands work from the data files
 * alone. A command that cannot find its subject returns a message and writes nothing.
 */
#include "world/console/WorldDumpCommands.h"

#include "classic_data/files/TextCase.h"
#include "classic_data/blocks/BlocksFile.h"
#include "classic_data/blocks/KMBlockJson.h"
#include "classic_data/world/KMWorldJson.h"
#include "classic_data/world/MapsFile.h"
#include "core/console/ConsoleArgs.h"
#include "core/console/HelpCommand.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "scene/towns/RMBLayout.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>

namespace km {

namespace {

using Json = nlohmann::ordered_json;

// Dumps go to the persistent data folder under a bare name.
std::filesystem::path DumpPath(const std::string& name)
{
    // Part of the name can be text typed at the console, as in dumplocblocks, so it is reduced to
    // a bare name before it is joined to the folder.
    return SettingsManager::PersistentDataPath() / ConsoleArgs::ToBareFileName(name);
}

IContentReader& Reader()
{
    return *KorvanmereCore::Instance()->ContentReader();
}

// Null while there is no game manager, which lets the commands answer with a message before a game
// exists.
PlayerGPS* Tracker() { return GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr; }

struct DumpRegion
{
    static constexpr const char* name = "dumpregion";
    static constexpr const char* description =
        "Dump the current region (from MAPS.BSA) that the player is currently in to json file";
    static constexpr const char* usage = "dumpregion";

    static std::string Execute(const std::vector<std::string>& args)
    {
        // Takes no arguments; any given shows the help block instead of being ignored.
        if (!args.empty())
            return HelpCommand::Block(name);
        PlayerGPS* gps = Tracker();
        if (!gps)
            return "Player not in a region, unable to dump";
        // The index keeps regions apart, as in region-17.json; dumping the same region again goes
        // to the same file.
        const std::filesystem::path path = DumpPath(fmt::format("region-{0}.json", gps->CurrentRegionIndex()));
        AtomicFile::Write(path, KMWorldJson::Serialize(gps->CurrentRegion()));
        return "Region data json written to " + path.string();
    }
};

struct DumpLocation
{
    static constexpr const char* name = "dumplocation";
    static constexpr const char* description =
        "Dump the current location (from MAPS.BSA) that the player is currently in to json file";
    static constexpr const char* usage = "dumplocation";

    static std::string Execute(const std::vector<std::string>& args)
    {
        if (!args.empty())
            return HelpCommand::Block(name);
        PlayerGPS* gps = Tracker();
        if (!gps || !gps->HasCurrentLocation())
            return "Player not at a location, unable to dump";
        const KMLocation location = gps->CurrentLocation();
        // Region 17 and location 5 give location-17-5.json; the third placeholder is filled with
        // an empty string.
        const std::filesystem::path path =
            DumpPath(fmt::format("location-{0}-{1}{2}.json", location.RegionIndex, location.LocationIndex, ""));
        AtomicFile::Write(path, KMWorldJson::Serialize(location));
        return "Location data json written to " + path.string();
    }
};

struct DumpBlock
{
    static constexpr const char* name = "dumpblock";
    static constexpr const char* description = "Dump a block to json file, or index if no block name specified";
    static constexpr const char* usage = "dumpblock [blockName]";

    static std::string Execute(const std::vector<std::string>& args)
    {
        BlocksFile& blocks = Reader().BlockFileReader();
        // Without a name, lists every block as "number: name", one per line, in a text file rather
        // than json.
        if (args.empty())
        {
            std::string index;
            for (int32_t i = 0; i < blocks.Count(); ++i)
                fmt::format_to(std::back_inserter(index), "{0}: {1}\n", i, blocks.GetBlockName(i));
            const std::filesystem::path path = DumpPath("BlockIndex.txt");
            AtomicFile::Write(path, index);
            return "Block index data written to " + path.string();
        }
        KMBlock block;
        // The layout's own lookup goes first for any name. Only when it fails and the name ends in
        // .RDB, in either case, is the block read straight from the blocks file.
        if (!RMBLayout::GetBlockData(args[0], block) && TextCase::EndsWithIgnoreCase(args[0], ".RDB"))
        {
            try
            {
                block = blocks.GetBlock(args[0]);
            }
            catch (const std::exception&)
            {
                // Cleared so that an empty name marks the failure, whatever the first lookup may
                // have left in the block.
                block = KMBlock();
            }
        }
        if (block.Name.empty())
            return "Failed to dump block";
        // Named after the block that was loaded, not after the text typed.
        const std::filesystem::path path = DumpPath(block.Name + ".json");
        AtomicFile::Write(path, KMBlockJson::Serialize(block));
        return "Block data json written to " + path.string();
    }
};

struct DumpLocBlocks
{
    static constexpr const char* name = "dumplocblocks";
    static constexpr const char* description = "Dump the names of blocks for each location, location index or "
                                               "locations for list of given block(s), to json file";
    static constexpr const char* usage = "dumplocblocks [locindex|(blockName.RMB )*]\nExamples:\ndumplocblocks\n"
                                         "dumplocblocks locindex\ndumplocblocks RESIAM10.RMB GEMSAM02.RMB";

    // Has three forms: "locindex" writes a numbered list of locations, no arguments writes the
    // block names of each location, and block names write, by region, the locations that use them.
    // Each form walks every location of every region.
    static std::string Execute(const std::vector<std::string>& args)
    {
        MapsFile& maps = Reader().MapFileReader();
        // "locindex" counts only as the sole argument; next to others it is taken for a block
        // name.
        if (args.size() == 1 && args[0] == "locindex")
        {
            std::string index;
            for (int32_t r = 0; r < maps.RegionCount(); ++r)
            {
                const KMRegion region = maps.GetRegion(r);
                for (int32_t l = 0; l < static_cast<int32_t>(region.LocationCount); ++l)
                {
                    const KMLocation location = maps.GetLocation(r, l);
                    fmt::format_to(std::back_inserter(index), "{0}, {1}: {2}\n", r, location.LocationIndex,
                                   location.Name);
                }
            }
            const std::filesystem::path path = DumpPath("LocationIndex.txt");
            AtomicFile::Write(path, index);
            return "Location index written to " + path.string();
        }
        Json dump = Json::object();
        for (int32_t r = 0; r < maps.RegionCount(); ++r)
        {
            const KMRegion region = maps.GetRegion(r);
            // Region names become the json keys when searching for blocks, so a region without one
            // is logged and passed over. The full listing is keyed by location and needs no such
            // test.
            if (!args.empty() && region.Name.empty())
            {
                Log::Message(fmt::format("region null: {0}", r));
                continue;
            }
            for (int32_t l = 0; l < static_cast<int32_t>(region.LocationCount); ++l)
            {
                const KMLocation location = maps.GetLocation(r, l);
                const std::vector<std::string>& names = location.Exterior.ExteriorData.BlockNames;
                if (args.empty())
                {
                    // Keyed by location name alone, so of several locations with the same name the
                    // last one read is kept.
                    dump[location.Name] = names;
                    continue;
                }
                // Names must match exactly, case and extension included. Town blocks are compared
                // first, then dungeon blocks, and every match adds an entry, so a location using a
                // wanted block twice is listed twice. The first push_back turns the region's new
                // null entry into an array; regions without a match do not appear.
                for (const std::string& wanted : args)
                {
                    for (const std::string& blockName : names)
                        if (blockName == wanted)
                            dump[region.Name].push_back(location.Name);
                    for (const KMLocation::DungeonBlock& block : location.Dungeon.Blocks)
                        if (block.BlockName == wanted)
                            dump[region.Name].push_back(location.Name);
                }
            }
        }
        std::string fileName = "LocationBlockNames.json";
        if (!args.empty())
        {
            fileName.clear();
            // Arguments RESIAM10.RMB and GEMSAM02.RMB give
            // RESIAM10.RMB-GEMSAM02.RMB-locations.json, so different searches keep separate files.
            for (const std::string& arg : args)
                fileName += arg + "-";
            fileName += "locations.json";
        }
        const std::filesystem::path path = DumpPath(fileName);
        // Indents by two spaces; the ordered json type keeps keys in the order the regions and
        // locations were read.
        AtomicFile::Write(path, dump.dump(2));
        return "Location block names json written to " + path.string();
    }
};

} // namespace

void WorldDumpCommands::Register()
{
    ConsoleArgs::Register<DumpRegion>();
    ConsoleArgs::Register<DumpLocation>();
    ConsoleArgs::Register<DumpBlock>();
    ConsoleArgs::Register<DumpLocBlocks>();
}

} // namespace km
