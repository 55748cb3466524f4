/*
 * Reads regions and locations of the world map from an archive that holds four records per region,
 * and converts between the map's coordinate systems. Load opens the archive and the climate and
 * politic maps; LoadRegion then decodes a region on first use and keeps it cached. GetLocation
 * builds on LoadRegion, decodes exterior and dungeon afresh on each call, and may shrink the
 * dungeon. Hooks in WorldMapServices can add locations to a region, replace a location or
 * influence the dungeon size. Errors in the binary data are thrown by the readers and caught in
 * the public loading methods, which print them and return an empty result.
 */
#include "classic_data/world/MapsFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/files/ByteCursor.h"
#include "classic_data/world/WorldMapServices.h"
#include "classic_data/world/WorldText.h"
#include "utility/KMRandom.h"

#include <fmt/format.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace km {

namespace {

// Fixed width of a name field in the region's name list, the record header and the exterior data.
constexpr size_t kNameLength = 32;
// Three 32-bit values, the dungeon type byte and the 32-bit key: 4 + 4 + 4 + 1 + 4 = 17.
constexpr size_t kMapTableRowLength = 17;
// The sum of the header fields read below; the doors in front of it are not included.
constexpr size_t kRecordHeaderLength = 112;
constexpr size_t kExteriorDataLength = 416;
constexpr size_t kDungeonHeaderLength = 17;
// Entries in each of the three block arrays, and so the largest town grid.
constexpr size_t kBlockCellCount = 64;

// Exterior and dungeon records both start with this element. Afterwards the cursor stands directly
// behind the 112-byte header, where the caller goes on reading.
void ReadRecordElement(ByteCursor& cursor, KMLocation::LocationRecordElement& element)
{
    // The check below divides the remaining bytes by the six of a door, since multiplying the
    // count by 6 could wrap in 32 bits and let a huge count pass.
    element.DoorCount = cursor.U32();
    // Check the doors fit before making room for them.
    if (element.DoorCount > cursor.Remaining() / 6)
        throw std::runtime_error("Location record door count runs past the end of the record.");
    element.Doors.resize(element.DoorCount);
    for (auto& door : element.Doors)
    {
        door.BuildingDataIndex = cursor.U16();
        door.NullValue = cursor.U8();
        door.Mask = cursor.U8();
        door.Unknown1 = cursor.U8();
        door.Unknown2 = cursor.U8();
    }
    // Asks for the whole header at once, so a short record is noticed before any header field is
    // filled.
    cursor.Need(kRecordHeaderLength);
    auto& header = element.Header;
    header.AlwaysOne1 = cursor.U32();
    header.NullValue1 = cursor.U16();
    header.NullValue2 = cursor.U8();
    header.X = cursor.I32();
    header.NullValue3 = cursor.U32();
    header.Y = cursor.I32();
    header.IsExterior = cursor.U16();
    header.NullValue4 = cursor.U16();
    header.Unknown1 = cursor.U32();
    header.Unknown2 = cursor.U32();
    header.AlwaysOne2 = cursor.U16();
    header.LocationId = cursor.U16();
    header.NullValue5 = cursor.U32();
    header.IsInterior = cursor.U16();
    header.ExteriorLocationId = cursor.U32();
    cursor.Bytes(header.NullValue6);
    header.LocationName = WorldText::FixedText(cursor.Take(kNameLength), kNameLength);
    cursor.Bytes(header.Unknown3);
}

// Decodes the 416 bytes behind the building list. BlockNames is not filled here, because the names
// are resolved afterwards from the raw arrays.
void ReadExteriorData(ByteCursor& cursor, KMLocation::ExteriorData& data)
{
    cursor.Need(kExteriorDataLength);
    data.AnotherName = WorldText::FixedText(cursor.Take(kNameLength), kNameLength);
    data.MapId = cursor.I32();
    data.LocationId = cursor.U32();
    data.Width = cursor.U8();
    data.Height = cursor.U8();
    cursor.Bytes(data.Unknown2);
    // The stored order counts here, not the declaration order: Unknown3 comes after these two
    // bytes.
    data.Letter1ForRMBName = cursor.U8();
    data.PortTownAndUnknown = cursor.U8();
    data.Unknown3 = cursor.U8();
    cursor.Bytes(data.BlockIndex);
    cursor.Bytes(data.BlockNumber);
    cursor.Bytes(data.BlockCharacter);
    cursor.Bytes(data.Unknown4);
    data.NullValue1 = cursor.U64();
    data.NullValue2 = cursor.U8();
    cursor.Words(data.Unknown5);
    cursor.Bytes(data.NullValue3);
    data.Unknown6 = cursor.U32();
}

// Appends a number in decimal with at least `width` digits (leading zeros);
// block names are built for every cell of every location read.
void AppendDigits(std::string& out, uint32_t value, size_t width)
{
    // Ten digits are enough for the largest 32-bit value, 4294967295.
    char digits[10];
    size_t count = 0;
    // The loop body runs at least once, so zero gives the digit 0. Digits are collected from the
    // lowest up and written out in reverse below.
    do
    {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    // Pads to the width without ever cutting: 42 with width 7 gives 0000042, and 123 with width 2
    // gives 123.
    for (size_t i = count; i < width; ++i)
        out.push_back('0');
    while (count > 0)
        out.push_back(digits[--count]);
}

// The name of the static region table, empty past its end.
std::string StaticRegionName(int32_t region)
{
    if (region < 0 || region >= MapsFile::StaticRegionCount)
        return std::string();
    return MapsFile::RegionNames()[static_cast<size_t>(region)];
}

} // namespace

MapsFile::MapsFile() = default;

MapsFile::MapsFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

// A path with another file name returns false before anything is touched, so data loaded earlier
// stays in place.
bool MapsFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    if (!TextCase::EndsWithIgnoreCase(filePath, Filename))
        return false;

    // The climate and politic maps sit beside the archive; a map that does
    // not load reads as all zero.
    const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    // Cleared before loading, so a map that fails to load does not keep the values of the previous
    // folder.
    climatePak.Clear();
    politicPak.Clear();
    climatePak.Load((folder / "CLIMATE.PAK").string());
    politicPak.Load((folder / "POLITIC.PAK").string());

    // The old state is dropped before the archive is opened, so a failed load leaves no regions
    // behind instead of stale ones.
    isReady = false;
    regions.clear();
    lastRegion = -1;
    if (!bsaFile.Load(filePath, usage, readOnly, nullptr))
        return false;
    // Four records make a region, so 248 records give 62 regions; leftover records of an
    // incomplete group are not counted. The maximum keeps a negative count from turning into a
    // huge size.
    regions.assign(static_cast<size_t>(std::max(0, bsaFile.Count() / 4)), RegionRecord{});
    isReady = true;
    return true;
}

// Returns a copy, so the caller may change it freely and it outlives the cached region.
KMRegion MapsFile::GetRegion(int32_t region)
{
    if (!LoadRegion(region))
        return KMRegion{};
    return regions[static_cast<size_t>(region)].KMRegion;
}

KMRegion MapsFile::GetRegion(const std::string& name)
{
    const int32_t region = GetRegionIndex(name);
    if (region == -1)
        return KMRegion{};
    return GetRegion(region);
}

// An unknown name becomes index -1, which the range check of the other overload refuses.
bool MapsFile::LoadRegion(const std::string& name)
{
    return LoadRegion(GetRegionIndex(name));
}

// Makes a region available in the cache and brings its mod additions up to date. The other readers
// call this first and then use regions[region] directly.
bool MapsFile::LoadRegion(int32_t region)
{
    if (region < 0 || region >= RegionCount())
        return false;

    // With automatic discarding on, at most the region in use stays cached between loads.
    // References into the previous region are invalid after this step.
    if (autoDiscardValue && lastRegion != -1 && lastRegion != region)
        DiscardRegion(lastRegion);

    RegionRecord& record = regions[static_cast<size_t>(region)];
    if (record.Loaded)
    {
        try
        {
            // Applied again on each call for a cached region, so a hook that was set, changed or
            // removed since the last call takes effect.
            ApplyModAdditions(region);
        }
        catch (const std::exception& e)
        {
            // Dropping the region makes the next call start over from the archive, not from
            // half-applied additions.
            DiscardRegion(region);
            std::cout << e.what() << std::endl;
            return false;
        }
        lastRegion = region;
        return true;
    }

    // Region 3 starts at record 12: exterior data in 12, dungeon data in 13, the map table in 14
    // and the names in 15.
    const int32_t first = region * 4;
    auto take = [this](int32_t index) {
        auto bytes = bsaFile.GetRecordBytes(index);
        // A record that cannot be read becomes an empty vector, which the check below treats as a
        // failure.
        return bytes ? std::move(*bytes) : std::vector<uint8_t>{};
    };
    record.MapPItem = take(first);
    record.MapDItem = take(first + 1);
    record.MapTable = take(first + 2);
    record.MapNames = take(first + 3);
    // Loaded is still false here, so a later call tries the records again.
    if (record.MapPItem.empty() || record.MapDItem.empty() || record.MapTable.empty() || record.MapNames.empty())
        return false;

    // Must be set before ReadRegion, which copies it into the decoded region.
    record.Name = StaticRegionName(region);
    try
    {
        // ReadRegion has to run first, because the additions start from the ArchiveRegion it
        // fills.
        ReadRegion(region);
        ApplyModAdditions(region);
    }
    catch (const std::exception& e)
    {
        DiscardRegion(region);
        std::cout << e.what() << std::endl;
        return false;
    }
    // Set after both steps have succeeded; from then on calls take the short path above.
    record.Loaded = true;
    lastRegion = region;
    return true;
}

// Decodes the name list and map table into ArchiveRegion, the unmodified copy, and then copies
// that to the KMRegion that callers see. Throws on records too short for their count.
void MapsFile::ReadRegion(int32_t region)
{
    RegionRecord& record = regions[static_cast<size_t>(region)];
    KMRegion& result = record.ArchiveRegion;
    result = KMRegion{};
    result.Name = record.Name;

    // Location names.
    ByteCursor names(record.MapNames.data(), record.MapNames.size());
    const uint32_t count = names.U32();
    // Bounds the count by the bytes present before any list is sized from it.
    if (count > names.Remaining() / kNameLength)
        throw std::runtime_error(fmt::format("Region {0} names record is too short for {1} locations.", region, count));
    result.LocationCount = count;
    result.MapNames.resize(count);
    result.MapNameLookup.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        result.MapNames[i] = WorldText::FixedText(names.Take(kNameLength), kNameLength);
        // emplace keeps an existing entry, so of two locations with one name the lookup finds the
        // lower index.
        result.MapNameLookup.emplace(result.MapNames[i], static_cast<int32_t>(i));
    }

    // Map table.
    if (record.MapTable.size() / kMapTableRowLength < count)
        throw std::runtime_error(fmt::format("Region {0} map table is too short for {1} locations.", region, count));
    ByteCursor table(record.MapTable.data(), record.MapTable.size());
    result.MapTable.resize(count);
    result.MapIdLookup.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        KMRegion::RegionMapTable& row = result.MapTable[i];
        row.MapId = table.I32();
        // Bits 8 to 24 hold the longitude, 25 to 29 the type and bit 30 the discovered flag. For
        // 0x4C010000 that is longitude 256, type 6 (Tavern) and discovered.
        const uint32_t packed = table.U32();
        row.Longitude = static_cast<int32_t>((packed >> 8) & 0x1FFFF);
        row.LocationType = static_cast<KMRegion::LocationTypes>((packed >> 25) & 0x1F);
        row.Discovered = ((packed >> 30) & 1) != 0;
        const uint32_t latitude = table.U32();
        // Uses the 16 bits above the low byte; the other bits of the value are dropped.
        row.Latitude = static_cast<int32_t>((latitude >> 8) & 0xFFFF);
        row.DungeonType = static_cast<KMRegion::DungeonTypes>(table.U8());
        row.Key = table.U32();
        // The first row of a repeated id keeps the entry, as with the names.
        result.MapIdLookup.emplace(row.MapId, static_cast<int32_t>(i));
    }
    record.KMRegion = result;
    record.HasModAdditions = false;
}

// Rebuilds the visible region from the archive copy before calling the hook. Starting from the
// copy each time keeps additions from piling up over repeated calls.
void MapsFile::ApplyModAdditions(int32_t region)
{
    RegionRecord& record = regions[static_cast<size_t>(region)];
    if (WorldMapServices::GetKMRegionAdditionalLocationData)
    {
        record.KMRegion = record.ArchiveRegion;
        // Remembers that KMRegion may differ from the archive, so the branch below can restore it
        // once the hook is gone.
        record.HasModAdditions = true;
        WorldMapServices::GetKMRegionAdditionalLocationData(region, record.KMRegion);
    }
    else if (record.HasModAdditions)
    {
        record.KMRegion = record.ArchiveRegion;
        record.HasModAdditions = false;
    }
}

// Replaces the cache entry by an empty one, which frees its raw records and clears Loaded. An
// index out of range is ignored.
void MapsFile::DiscardRegion(int32_t region)
{
    if (region < 0 || region >= static_cast<int32_t>(regions.size()))
        return;
    regions[static_cast<size_t>(region)] = RegionRecord{};
    if (lastRegion == region)
        lastRegion = -1;
}

void MapsFile::DiscardAllRegions()
{
    for (int32_t region = 0; region < static_cast<int32_t>(regions.size()); ++region)
        DiscardRegion(region);
}

// Returns an empty record, with Loaded false, when the region does not load or the location cannot
// be decoded; the reason for a decoding error goes to standard output.
KMLocation MapsFile::GetLocation(int32_t region, int32_t location)
{
    if (!LoadRegion(region))
        return KMLocation{};

    KMLocation result;
    try
    {
        ReadLocation(region, location, result);
    }
    catch (const std::exception& e)
    {
        std::cout << e.what() << std::endl;
        return KMLocation{};
    }
    // Set after ReadLocation, which resets the record and may take it from a replacement with
    // other indexes in it.
    result.RegionIndex = region;
    result.LocationIndex = location;

    // The dungeon is reduced in this result alone; the cached records keep the full layout.
    if (UseSmallerDungeon(result))
        GenerateSmallerDungeon(result);
    return result;
}

KMLocation MapsFile::GetLocation(const std::string& regionName, const std::string& locationName)
{
    const int32_t region = GetRegionIndex(regionName);
    if (!LoadRegion(region))
        return KMLocation{};
    // This lookup belongs to the region with mod additions applied, so it can find added names as
    // well.
    const auto& lookup = regions[static_cast<size_t>(region)].KMRegion.MapNameLookup;
    const auto found = lookup.find(locationName);
    if (found == lookup.end())
        return KMLocation{};
    return GetLocation(region, found->second);
}

// Fills the result from a replacement or from the archive, in the order exterior, dungeon, map row
// and climate. The region must be loaded already. Throws when the data does not hold together.
void MapsFile::ReadLocation(int32_t region, int32_t location, KMLocation& result)
{
    // A replacement is asked for before the index is checked, so the hook can serve an added
    // location that the archive does not know. Its record is taken as it stands.
    if (WorldMapServices::GetKMLocationReplacementData &&
        WorldMapServices::GetKMLocationReplacementData(region, location, result))
        return;
    // The hook may have written to the record before it declined, so decoding starts again from an
    // empty one.
    result = KMLocation{};

    const RegionRecord& record = regions[static_cast<size_t>(region)];
    result.RegionName = StaticRegionName(region);

    // Exterior.
    ByteCursor names(record.MapNames.data(), record.MapNames.size());
    // The archive's own count, without additions. It bounds the index and is also the length of
    // the offset table used below.
    const uint32_t count = names.U32();
    if (location < 0 || static_cast<uint32_t>(location) >= count ||
        static_cast<size_t>(location) >= record.KMRegion.MapNames.size())
        throw std::runtime_error(fmt::format("Location index {0} is outside region {1}.", location, region));

    ByteCursor exterior(record.MapPItem.data(), record.MapPItem.size(), static_cast<size_t>(location) * 4);
    const uint32_t offset = exterior.U32();
    // The record begins with one 32-bit offset per location, counted from the end of that table.
    // With 10 locations, location 2 has its offset at byte 8; an offset of 300 leads to byte 10 *
    // 4 + 300 = 340.
    exterior.Seek(static_cast<uint32_t>(count * 4u + offset));
    result.Name = record.KMRegion.MapNames[static_cast<size_t>(location)];
    auto& ext = result.Exterior;
    ReadRecordElement(exterior, ext.RecordElement);
    ext.BuildingCount = exterior.U16();
    exterior.Bytes(ext.Unknown1);
    // Divides for the same reason as the door check and runs before the list is resized.
    if (ext.BuildingCount > exterior.Remaining() / KMLocation::BuildingData::RecordLength)
        throw std::runtime_error("Location building count runs past the end of the record.");
    ext.Buildings.resize(ext.BuildingCount);
    for (auto& building : ext.Buildings)
        building = KMLocation::BuildingData::Read(exterior);
    ReadExteriorData(exterior, ext.ExteriorData);
    auto& data = ext.ExteriorData;
    const size_t cells = static_cast<size_t>(data.Width) * data.Height;
    // Width and height are single bytes, so the grid could claim up to 65025 cells; the check must
    // come before the 64-entry arrays are indexed.
    if (cells > kBlockCellCount)
        throw std::runtime_error(fmt::format("Location town grid of {0} x {1} blocks is larger than 64 cells.",
                                             data.Width, data.Height));
    data.BlockNames.resize(cells);
    // The index j already counts row by row, so the raw entries and BlockNames line up without any
    // conversion.
    for (size_t j = 0; j < cells; ++j)
        data.BlockNames[j] = ResolveRmbBlockName(result, data.BlockIndex[j], data.BlockNumber[j], data.BlockCharacter[j]);

    // Dungeon.
    result.HasDungeon = false;
    if (!record.MapDItem.empty())
    {
        ByteCursor dungeon(record.MapDItem.data(), record.MapDItem.size());
        // The dungeon record opens with a count and a directory of eight-byte entries: a 32-bit
        // offset, a 16-bit flag and the 16-bit id of the exterior.
        const uint32_t entries = dungeon.U32();
        if (entries > dungeon.Remaining() / 8)
            throw std::runtime_error("Dungeon directory runs past the end of the record.");
        const uint16_t locationId = ext.RecordElement.Header.LocationId;
        bool found = false;
        DungeonOffset entry;
        // The search stops at the first entry with the exterior's id, leaving that entry's values
        // in place for the seek below.
        for (uint32_t j = 0; j < entries && !found; ++j)
        {
            entry.Offset = dungeon.U32();
            entry.IsDungeon = dungeon.U16();
            entry.ExteriorLocationId = dungeon.U16();
            found = entry.ExteriorLocationId == locationId;
        }
        if (found)
        {
            // Offsets count from the end of the directory: with 3 entries and offset 100 the data
            // starts at byte 4 + 24 + 100 = 128.
            dungeon.Seek(4 + static_cast<size_t>(entries) * 8 + entry.Offset);
            auto& dun = result.Dungeon;
            ReadRecordElement(dungeon, dun.RecordElement);
            dungeon.Need(kDungeonHeaderLength);
            dun.Header.NullValue1 = dungeon.U16();
            dun.Header.Unknown1 = dungeon.U32();
            dun.Header.Unknown2 = dungeon.U32();
            dun.Header.BlockCount = dungeon.U16();
            dungeon.Bytes(dun.Header.Unknown3);
            // Four bytes per block, requested together before the list is sized.
            dungeon.Need(static_cast<size_t>(dun.Header.BlockCount) * 4);
            dun.Blocks.resize(dun.Header.BlockCount);
            for (auto& block : dun.Blocks)
            {
                block.X = dungeon.I8();
                block.Z = dungeon.I8();
                block.BlockNumberStartIndexBitfield = dungeon.U16();
                // Ten bits of number, one start bit and five bits of letter index. 0x0C05 gives
                // number 5, a starting block and index 1; the name is then that letter followed by
                // 0000005.RDB.
                block.BlockNumber = static_cast<uint16_t>(block.BlockNumberStartIndexBitfield & 0x3FF);
                block.IsStartingBlock = (block.BlockNumberStartIndexBitfield & 0x400) != 0;
                block.BlockIndex = static_cast<uint8_t>(block.BlockNumberStartIndexBitfield >> 11);
                // Five bits can reach 31, so the index is checked before it is used on the letter
                // table.
                if (block.BlockIndex >= rdbBlockLetters.size())
                    throw std::runtime_error(
                        fmt::format("Dungeon block letter index {0} is out of range.", block.BlockIndex));
                block.BlockName.reserve(12);
                block.BlockName.append(rdbBlockLetters[block.BlockIndex]);
                AppendDigits(block.BlockName, block.BlockNumber, 7);
                block.BlockName.append(".RDB");
            }
            // A known misplaced block of one classic dungeon.
            if (dun.RecordElement.Header.LocationId == 50015 && dun.Blocks.size() > 13)
                dun.Blocks[13].Z = -2;
            // Set once the whole dungeon has been decoded; without a directory match the flag
            // stays false and that is no error.
            result.HasDungeon = true;
        }
    }

    // at throws if the map table, which a hook may have changed, has no row for this index;
    // GetLocation turns that into an empty record.
    result.MapTableData = record.KMRegion.MapTable.at(static_cast<size_t>(location));

    // Climate and politic of the location's map pixel (column x itself).
    const KMPosition pixel = LongitudeLatitudeToMapPixel(result.MapTableData.Longitude, result.MapTableData.Latitude);
    // Both maps are read at the pixel derived from the row just copied, so the row has to be set
    // first.
    result.Politic = politicPak.GetValue(pixel.X, pixel.Y);
    result.Climate = GetWorldClimateSettings(climatePak.GetValue(pixel.X, pixel.Y));
    result.Loaded = true;
}

// Gets the id without decoding buildings, blocks or dungeon. Returns -1 for a region that does not
// load, an index outside the table or unreadable data.
int32_t MapsFile::ReadLocationIdFast(int32_t region, int32_t location)
{
    if (!LoadRegion(region))
        return -1;
    const RegionRecord& record = regions[static_cast<size_t>(region)];
    if (location < 0 || static_cast<size_t>(location) >= record.KMRegion.MapTable.size())
        return -1;
    // Rows decoded from the archive leave this at 0; a nonzero value was put there by other code
    // and saves the read.
    const uint16_t known = record.KMRegion.MapTable[static_cast<size_t>(location)].LocationId;
    if (known != 0)
        return known;
    try
    {
        ByteCursor names(record.MapNames.data(), record.MapNames.size());
        const uint32_t count = names.U32();
        ByteCursor cursor(record.MapPItem.data(), record.MapPItem.size(), static_cast<size_t>(location) * 4);
        const uint32_t offset = cursor.U32();
        cursor.Seek(static_cast<uint32_t>(count * 4u + offset));
        const uint32_t doors = cursor.U32();
        // Skips the six-byte doors and the header fields ahead of LocationId: 4 + 2 + 1 + 4 + 4 +
        // 4 + 2 + 2 + 4 + 4 + 2 = 33 bytes. A change to the header layout must be repeated here.
        cursor.Skip(static_cast<size_t>(doors) * 6 + 33);
        return cursor.U16();
    }
    catch (const std::exception& e)
    {
        std::cout << e.what() << std::endl;
        return -1;
    }
}

// The position in this list is the prefix index stored in the archive, so entries must not be
// moved. TEMP stands at both 13 and 14, and ResolveRmbBlockName names the blocks of those two
// indexes differently.
const std::array<std::string_view, 45>& MapsFile::RmbBlockPrefixes()
{
    static constexpr std::array<std::string_view, 45> prefixes{
        "TVRN", "GENR", "RESI", "WEAP", "ARMR", "ALCH", "BANK", "BOOK", "CLOT", "FURN", "GEMS", "LIBR",
        "PAWN", "TEMP", "TEMP", "PALA", "FARM", "DUNG", "CAST", "MANR", "SHRI", "RUIN", "SHCK", "GRVE",
        "FILL", "KRAV", "KDRA", "KOWL", "KMOO", "KCAN", "KFLA", "KHOR", "KROS", "KWHE", "KSCA", "KHAW",
        "MAGE", "THIE", "DARK", "FIGH", "CUST", "WALL", "MARK", "SHIP", "WITC",
    };
    return prefixes;
}

// Looks up a name that was already resolved, so it also returns names a replacement record has
// set. Throws when the cell lies outside BlockNames.
std::string MapsFile::GetRmbBlockName(const KMLocation& location, int32_t x, int32_t y)
{
    const auto& data = location.Exterior.ExteriorData;
    // Worked out in 64 bits so that large arguments cannot overflow before the range check.
    const int64_t index = static_cast<int64_t>(x) + static_cast<int64_t>(y) * data.Width;
    if (x < 0 || y < 0 || index >= static_cast<int64_t>(data.BlockNames.size()))
        throw std::out_of_range(fmt::format("Town block cell ({0}, {1}) is outside the town.", x, y));
    return data.BlockNames[static_cast<size_t>(index)];
}

// Builds the name from the raw block arrays and ignores BlockNames; the limit is therefore the 64
// array entries and not the town's cell count.
std::string MapsFile::ResolveRmbBlockName(const KMLocation& location, int32_t x, int32_t y)
{
    const auto& data = location.Exterior.ExteriorData;
    const int64_t index = static_cast<int64_t>(x) + static_cast<int64_t>(y) * data.Width;
    if (x < 0 || y < 0 || index >= static_cast<int64_t>(kBlockCellCount))
        throw std::out_of_range(fmt::format("Town block cell ({0}, {1}) is outside the block arrays.", x, y));
    const auto i = static_cast<size_t>(index);
    return ResolveRmbBlockName(location, data.BlockIndex[i], data.BlockNumber[i], data.BlockCharacter[i]);
}

std::string MapsFile::ResolveRmbBlockName(const KMLocation& location, uint8_t blockIndex, uint8_t blockNumber,
                                          uint8_t blockCharacter)
{
    const auto& prefixes = RmbBlockPrefixes();
    // The index is a byte from the data and may exceed the 45 prefixes.
    if (blockIndex >= prefixes.size())
        throw std::runtime_error(fmt::format("Town block prefix index {0} is out of range.", blockIndex));

    std::string name;
    name.reserve(16);
    name.append(prefixes[blockIndex]);
    // Bit 0x10 chooses the town's own letter over the standard A.
    if (blockCharacter & 0x10)
        name.push_back(static_cast<char>(location.Exterior.ExteriorData.Letter1ForRMBName));
    else
        name.push_back('A');
    // Bits 5 and 6 select one of four second letters.
    name.append(letter2Array[(blockCharacter >> 5) & 3]);
    // For the two TEMP indexes the low four bits give a further letter and the number is not
    // padded: character 0x02 with number 3 ends in C3. Other blocks get at least two digits, so
    // number 5 ends in 05.
    if (blockIndex == 13 || blockIndex == 14)
    {
        name.push_back(static_cast<char>('A' + (blockCharacter & 0x0F)));
        AppendDigits(name, blockNumber, 1);
    }
    else
    {
        AppendDigits(name, blockNumber, 2);
    }
    name.append(".RMB");
    return name;
}

// Decides in a fixed order: no dungeon and main story dungeons are refused, then a quest's own
// setting counts, and last the general option. A hook that is not set is passed over.
bool MapsFile::UseSmallerDungeon(const KMLocation& location)
{
    if (!location.HasDungeon)
        return false;
    const int32_t mapId = location.MapTableData.MapId;
    if (WorldMapServices::IsMainStoryDungeon && WorldMapServices::IsMainStoryDungeon(mapId))
        return false;
    if (WorldMapServices::GetDungeonQuestSmallerDungeonsState)
    {
        switch (WorldMapServices::GetDungeonQuestSmallerDungeonsState(mapId))
        {
        case WorldMapServices::QuestSmallerDungeonsState::Disabled:
            return false;
        case WorldMapServices::QuestSmallerDungeonsState::Enabled:
            return true;
        case WorldMapServices::QuestSmallerDungeonsState::NotSet:
            // NotSet leaves the switch so that the general option below decides.
            break;
        }
    }
    // Without the option hook the answer is false and the full dungeon is kept.
    return WorldMapServices::SmallerDungeons && WorldMapServices::SmallerDungeons();
}

// Replaces the blocks by a cross of five: an inner starting block at the centre and a border block
// on each of its four sides. It throws for a main story dungeon, which UseSmallerDungeon has
// already ruled out for GetLocation.
void MapsFile::GenerateSmallerDungeon(KMLocation& location)
{
    const int32_t mapId = location.MapTableData.MapId;
    if (WorldMapServices::IsMainStoryDungeon && WorldMapServices::IsMainStoryDungeon(mapId))
        throw std::runtime_error("GenerateSmallerDungeon() must not be called on a main story dungeon.");
    // Five or fewer blocks are already no larger than the result, so the dungeon stays as it is.
    if (location.Dungeon.Blocks.size() <= 5)
        return;

    // Seeding with the map id gives a location the same small dungeon on every visit. The picks
    // below draw from this sequence, so their order is part of the result.
    KMRandom::srand(mapId);
    std::vector<KMLocation::DungeonBlock> blocks;
    blocks.reserve(5);
    blocks.push_back(GetRandomBlock(0, 0, true, false, location));
    blocks.push_back(GetRandomBlock(0, -1, false, true, location));
    blocks.push_back(GetRandomBlock(-1, 0, false, true, location));
    blocks.push_back(GetRandomBlock(1, 0, false, true, location));
    blocks.push_back(GetRandomBlock(0, 1, false, true, location));
    // Swapped in after the last pick, because each pick chooses from the location's original
    // blocks.
    location.Dungeon.Blocks = std::move(blocks);
}

// Picks among the blocks whose name starts with B, or among the others when borderBlock is false.
// A picked block stays available, so the same one can appear several times in the layout. Throws
// if the dungeon has no block of the wanted kind.
KMLocation::DungeonBlock MapsFile::GetRandomBlock(bool borderBlock, const KMLocation& location)
{
    std::vector<const KMLocation::DungeonBlock*> candidates;
    for (const auto& block : location.Dungeon.Blocks)
        if (TextCase::StartsWithIgnoreCase(block.BlockName, "B") == borderBlock)
            candidates.push_back(&block);
    if (candidates.empty())
        throw std::runtime_error(
            fmt::format("GetRandomBlock() failed to find a suitable block. borderBlock={0}, region={1}, location={2}",
                        borderBlock ? "True" : "False", location.RegionName, location.Name));
    return *candidates[static_cast<size_t>(KMRandom::random_range(static_cast<int32_t>(candidates.size())))];
}

KMLocation::DungeonBlock MapsFile::GetRandomBlock(int32_t x, int32_t z, bool isStartingBlock, bool borderBlock,
                                                  const KMLocation& location)
{
    // Works on a copy: name and number stay those of the chosen block, while its place and start
    // flag are replaced.
    KMLocation::DungeonBlock block = GetRandomBlock(borderBlock, location);
    block.X = static_cast<int8_t>(x);
    block.Z = static_cast<int8_t>(z);
    block.IsStartingBlock = isStartingBlock;
    return block;
}

// Coordinate conversions.

KMPosition MapsFile::LongitudeLatitudeToMapPixel(int32_t longitude, int32_t latitude)
{
    // One pixel covers 128 units, and the rows run against latitude, so latitude 0 is row 499.
    // Longitude 12800 and latitude 6400 give pixel (100, 449).
    return KMPosition(longitude / 128, 499 - latitude / 128);
}

KMPosition MapsFile::MapPixelToLongitudeLatitude(int32_t mapPixelX, int32_t mapPixelY)
{
    // 63872 is 499 * 128, the row flip in map units. Pixel (100, 449) gives (12800, 6400); a
    // position inside a pixel is not recovered, as the forward conversion drops the remainder.
    return KMPosition(mapPixelX * 128, 63872 - mapPixelY * 128);
}

int32_t MapsFile::GetMapPixelID(int32_t mapPixelX, int32_t mapPixelY)
{
    // Pixel (100, 449) becomes 449100. The id is unambiguous while x stays between 0 and 999.
    return mapPixelX + mapPixelY * 1000;
}

KMPosition MapsFile::GetPixelFromPixelID(int32_t pixelID)
{
    // Undoes GetMapPixelID: 449100 gives column 100 and row 449.
    return KMPosition(pixelID % 1000, pixelID / 1000);
}

int32_t MapsFile::GetMapPixelIDFromLongitudeLatitude(int32_t longitude, int32_t latitude)
{
    const KMPosition pixel = LongitudeLatitudeToMapPixel(longitude, latitude);
    return GetMapPixelID(pixel.X, pixel.Y);
}

KMPosition MapsFile::MapPixelToWorldCoord(int32_t mapPixelX, int32_t mapPixelY)
{
    // 16351232 is 499 * 32768, the same row flip expressed in world units.
    return KMPosition(mapPixelX * WorldMapTerrainDim, 16351232 - mapPixelY * WorldMapTerrainDim);
}

KMPosition MapsFile::WorldCoordToMapPixel(int32_t worldX, int32_t worldZ)
{
    // Integer division maps each non-negative world position to the pixel that contains it.
    return KMPosition(worldX / WorldMapTerrainDim, 499 - worldZ / WorldMapTerrainDim);
}

KMPosition MapsFile::WorldCoordToLongitudeLatitude(int32_t worldX, int32_t worldZ)
{
    // Goes through the map pixel, so the result is the pixel's base position and not the exact
    // point.
    const KMPosition pixel = WorldCoordToMapPixel(worldX, worldZ);
    return MapPixelToLongitudeLatitude(pixel.X, pixel.Y);
}

// Region tables.

const std::array<std::string, MapsFile::StaticRegionCount>& MapsFile::RegionNames()
{
    // The position of a name is the region's number in the archive, and the race and temple tables
    // below use the same order. GetRegionIndex compares these strings exactly, so a changed
    // spelling breaks lookups by name.
    static const std::array<std::string, StaticRegionCount> names{
        "Vire'z Iroraz",
        "Drakespine Mountains",
        "Glenhallow Foothills",
        "Korvanmere Bluffs",
        "Yarrow Burrowland",
        "Dwennar",
        "Corvennian Forest",
        "Fiendcrag",
        "Malvera Forest",
        "Isle of Balvenna",
        "Bandhra",
        "Dal'vron",
        "Islands in the Western Vessan Bay",
        "Tamberlyn Point",
        "Leywynn Cliffs",
        "Bjornsae River",
        "Wrathgarde Mountains",
        "Korvanmere",
        "Glenhallow",
        "Bellony",
        "Vivoruze",
        "Anvilcrest",
        "Leywynn",
        "Dererud",
        "Gen Tem Highmarch village",
        "Gen Rai Sunmarch village",
        "Rezirezi Area",
        "Skelvington Wood",
        "Sunmarch bay coast",
        "Sunmarch sea coast",
        "Highmarch bay coast",
        "Highmarch sea coast",
        "Northfell",
        "Menavel",
        "Alcarre",
        "Kovria",
        "Borvaine",
        "Kamberra",
        "Pherusias",
        "Urvannes",
        "Ykandor",
        "Davenia",
        "Shalvora",
        "Abidar-Gora",
        "Kaireth",
        "Pothara",
        "Myrkvala",
        "Ayashira",
        "Tigoran",
        "Kozandra",
        "Satakara",
        "Tolumbu",
        "Mourvale",
        "Ephyra",
        "Santera",
        "Anthyllis",
        "Bergara",
        "Gavarre",
        "Tulvane",
        "Glenvarra Moors",
        "Ilvessan Hills",
        "Cyrilades"
    };
    return names;
}

const std::array<uint8_t, MapsFile::StaticRegionCount>& MapsFile::RegionRaces()
{
    // One entry per region in the order of RegionNames; GetNameBankOfRegion returns these values.
    static const std::array<uint8_t, StaticRegionCount> races{1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1};
    return races;
}

const std::array<int32_t, MapsFile::StaticRegionCount>& MapsFile::RegionTemples()
{
    // One entry per region in the order of RegionNames; a number of regions hold 0.
    static const std::array<int32_t, StaticRegionCount> temples{106, 82, 0, 0, 0, 98, 0, 0, 0, 92, 0, 106, 0, 0, 0, 84, 36, 36, 84, 88, 82, 88, 98, 92, 0, 0, 82, 0, 0, 0, 0, 0, 88, 94, 36, 94, 106, 84, 106, 106, 88, 98, 82, 98, 84, 94, 36, 88, 94, 36, 98, 84, 106, 88, 106, 88, 92, 84, 98, 88, 82, 94};
    return temples;
}

std::string MapsFile::GetRegionName(int32_t region) const
{
    // The archive may hold more or fewer regions than the name table, so both limits are checked.
    if (region < 0 || region >= RegionCount() || region >= StaticRegionCount)
        return std::string();
    return RegionNames()[static_cast<size_t>(region)];
}

int32_t MapsFile::GetRegionIndex(const std::string& name) const
{
    // Regions that the loaded archive does not contain are not found, even when their name is in
    // the table; before a load the result is -1.
    const int32_t count = std::min(RegionCount(), StaticRegionCount);
    for (int32_t i = 0; i < count; ++i)
        if (RegionNames()[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

int32_t MapsFile::GetNameBankOfRegion(int32_t regionIndex)
{
    // An index outside the table falls back to 0, a value that regular regions also have.
    if (regionIndex < 0 || regionIndex >= StaticRegionCount)
        return 0;
    return RegionRaces()[static_cast<size_t>(regionIndex)];
}

// Corrects an index of 0 that does not belong to the given name; other indexes pass through
// unchecked. Index 0 with the name Dwennar gives 5, and a name not in the table leaves 0.
int32_t MapsFile::PatchRegionIndex(int32_t regionIndex, const std::string& canonicalRegionName)
{
    const auto& names = RegionNames();
    if (regionIndex != 0 || canonicalRegionName == names[0])
        return regionIndex;
    for (int32_t i = 0; i < StaticRegionCount; ++i)
        if (names[static_cast<size_t>(i)] == canonicalRegionName)
            return i;
    return 0;
}

// Climate and politic of a map pixel.

int32_t MapsFile::GetClimateIndex(int32_t mapPixelX, int32_t mapPixelY) const
{
    // The column is shifted by one, as in the three methods below, so a value that was set for a
    // pixel is read back for the same pixel.
    return climatePak.GetValue(mapPixelX + 1, mapPixelY);
}

int32_t MapsFile::GetPoliticIndex(int32_t mapPixelX, int32_t mapPixelY) const
{
    return politicPak.GetValue(mapPixelX + 1, mapPixelY);
}

bool MapsFile::SetClimateIndex(int32_t mapPixelX, int32_t mapPixelY, Climates value)
{
    // The map holds one byte per pixel, so the climate is cut to its low eight bits; the named
    // climates from 223 to 232 fit.
    return climatePak.SetValue(mapPixelX + 1, mapPixelY, static_cast<uint8_t>(static_cast<int32_t>(value) & 0xFF));
}

bool MapsFile::SetPoliticIndex(int32_t mapPixelX, int32_t mapPixelY, uint8_t value)
{
    return politicPak.SetValue(mapPixelX + 1, mapPixelY, value);
}

KMLocation::ClimateSettings MapsFile::DefaultClimateSettings()
{
    return GetWorldClimateSettings(DefaultClimate);
}

// Translates a climate number into textures, sky and people through a fixed table. It does not
// fail: a number without a row of its own gets the last one.
KMLocation::ClimateSettings MapsFile::GetWorldClimateSettings(int32_t worldClimate)
{
    using Base = KMLocation::ClimateBaseType;
    using Set = KMLocation::ClimateTextureSet;
    using Races = FactionFile::FactionRaces;
    struct Row
    {
        Base type;
        Set nature;
        int32_t ground;
        int32_t sky;
        Races people;
    };
    // Rows for the climates 223 to 232; any other value takes the last row.
    static constexpr Row rows[] = {
        {Base::Swamp, Set::Nature_TemperateWoodland, 402, 24, Races::Zizaru},    // Ocean
        {Base::Desert, Set::Nature_Desert, 2, 8, Races::Qasirin},                 // Desert
        {Base::Desert, Set::Nature_Desert, 2, 8, Races::Qasirin},                 // Desert2
        {Base::Mountain, Set::Nature_Mountains, 102, 0, Races::Vardan},           // Mountain
        {Base::Swamp, Set::Nature_RainForest, 402, 24, Races::Qasirin},           // Rainforest
        {Base::Swamp, Set::Nature_Swamp, 402, 24, Races::Zizaru},                 // Swamp
        {Base::Desert, Set::Nature_SubTropical, 2, 24, Races::Zizaru},            // Subtropical
        {Base::Temperate, Set::Nature_WoodlandHills, 102, 16, Races::Zizaru},     // MountainWoods
        {Base::Temperate, Set::Nature_TemperateWoodland, 302, 16, Races::Zizaru}, // Woodlands
        {Base::Temperate, Set::Nature_HauntedWoodlands, 302, 16, Races::Zizaru},  // HauntedWoodlands
        {Base::Temperate, Set::Nature_TemperateWoodland, 302, 16, Races::Zizaru}, // any other value
    };
    // Climate 231 picks row 8, the woodlands, and 0 or 500 picks row 10. New rows must keep the
    // climate order, with the fallback last.
    const size_t index = (worldClimate >= 223 && worldClimate <= 232) ? static_cast<size_t>(worldClimate - 223) : 10;
    const Row& row = rows[index];
    KMLocation::ClimateSettings settings;
    // Keeps the number as given, even when the fallback row supplied the rest.
    settings.WorldClimate = worldClimate;
    settings.ClimateType = row.type;
    settings.NatureSet = row.nature;
    settings.GroundArchive = row.ground;
    // The enumeration's values are archive numbers, so Nature_Desert gives 503.
    settings.NatureArchive = static_cast<int32_t>(row.nature);
    settings.SkyBase = row.sky;
    settings.People = row.people;
    // The same value for each climate, unlike People, which comes from the row.
    settings.Names = static_cast<Races>(0);
    return settings;
}

} // namespace km
