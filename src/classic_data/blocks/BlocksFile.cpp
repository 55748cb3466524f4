/*
 * Parses records of the block archive on demand and serves them as copies from a cache with one
 * slot per archive index. GetBlock first lets a mod supply the whole block, then turns to
 * LoadBlock, which opens the record, takes its type from the name and has ReadBlock parse it. Town
 * blocks go through the local helpers, the other kinds through RdbBlockReader. The helpers share
 * one reader and move forwards, so the order of their calls is the file layout. Load has to
 * succeed first, since it sizes the cache.
 */
#include "classic_data/blocks/BlocksFile.h"

#include "classic_data/files/ByteCursor.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/blocks/BlockReplacement.h"
#include "classic_data/blocks/RdbBlockReader.h"
#include "classic_data/world/WorldText.h"

#include <array>
#include <iostream>
#include <stdexcept>

namespace km {

namespace {

// Slots in each per-building table of the town header, used or not: a block with two buildings
// still stores 32 entries per table.
constexpr int32_t kFldRecords = 32;
constexpr size_t kAutoMapLength = 64 * 64;

// Derives from std::runtime_error so that the std::exception handler in ReadBlock catches it and
// turns it into a failed load.
class RmbError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The size test must come first, because the subtraction would wrap around for a text shorter than
// the suffix. The comparison is case-sensitive.
bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Copies one whole record into a buffer and decodes it there, so the reader moves on by exactly
// RecordLength however many bytes the decoding uses.
KMLocation::BuildingData ReadBuildingData(BinaryReader& reader)
{
    std::array<uint8_t, KMLocation::BuildingData::RecordLength> bytes;
    reader.ReadExact(bytes.data(), bytes.size());
    ByteCursor cursor(bytes.data(), bytes.size());
    return KMLocation::BuildingData::Read(cursor);
}

// Takes 66 bytes per record. The Unknown and NullValue fields must be read like the rest, because
// the next record begins right behind this one.
KMBlock::RmbBlock3dObjectRecord Read3dObject(BinaryReader& reader)
{
    KMBlock::RmbBlock3dObjectRecord r;
    r.ObjectId1 = reader.ReadInt16();
    r.ObjectId2 = reader.ReadByte();
    r.ObjectType = reader.ReadByte();
    r.Unknown1 = reader.ReadUInt32();
    r.Unknown2 = reader.ReadUInt32();
    r.Unknown3 = reader.ReadUInt32();
    r.NullValue1 = reader.ReadUInt64();
    r.XPos1 = reader.ReadInt32();
    r.YPos1 = reader.ReadInt32();
    r.ZPos1 = reader.ReadInt32();
    r.XPos = reader.ReadInt32();
    r.YPos = reader.ReadInt32();
    r.ZPos = reader.ReadInt32();
    r.NullValue2 = reader.ReadUInt32();
    r.YRotation = reader.ReadInt16();
    r.Unknown4 = reader.ReadUInt16();
    r.NullValue3 = reader.ReadUInt32();
    r.Unknown5 = reader.ReadUInt32();
    r.NullValue4 = reader.ReadUInt16();

    // The id is composed in decimal: 456 and 7 give 45607. ObjectId1 is signed, so -1 and 20 give
    // -80, which is refused here because the cast to uint32_t would turn it into a huge id.
    const int32_t id = r.ObjectId1 * 100 + r.ObjectId2;
    if (id < 0)
        throw RmbError("Town block 3D object has a negative model id " + std::to_string(id) + ".");
    r.ModelId = std::to_string(id);
    r.ModelIdNum = static_cast<uint32_t>(id);
    return r;
}

KMBlock::RmbBlockFlatObjectRecord ReadFlat(BinaryReader& reader)
{
    KMBlock::RmbBlockFlatObjectRecord r;
    r.Position = reader.Position();
    r.XPos = reader.ReadInt32();
    r.YPos = reader.ReadInt32();
    r.ZPos = reader.ReadInt32();
    r.TextureBitfield = reader.ReadUInt16();
    // The upper nine bits are the archive and the lower seven the record: 26885 splits into
    // archive 210 and record 5.
    r.TextureArchive = r.TextureBitfield >> 7;
    r.TextureRecord = r.TextureBitfield & 0x7F;
    r.FactionID = reader.ReadInt16();
    r.Flags = reader.ReadByte();
    return r;
}

KMBlock::RmbBlockSection3Record ReadSection3(BinaryReader& reader)
{
    KMBlock::RmbBlockSection3Record r;
    r.XPos = reader.ReadInt32();
    r.YPos = reader.ReadInt32();
    r.ZPos = reader.ReadInt32();
    r.Unknown1 = reader.ReadByte();
    r.Unknown2 = reader.ReadByte();
    r.Unknown3 = reader.ReadInt16();
    return r;
}

KMBlock::RmbBlockDoorRecord ReadDoor(BinaryReader& reader)
{
    KMBlock::RmbBlockDoorRecord r;
    // Taken before the first field is read, so it marks the start of the record.
    r.Position = static_cast<int32_t>(reader.Position());
    r.XPos = reader.ReadInt32();
    r.YPos = reader.ReadInt32();
    r.ZPos = reader.ReadInt32();
    r.YRotation = reader.ReadInt16();
    r.OpenRotation = reader.ReadInt16();
    r.DoorModelIndex = reader.ReadByte();
    r.Unknown = reader.ReadByte();
    r.NullValue1 = reader.ReadByte();
    return r;
}

// Replaces the list with count records read back to back, so readOne must consume exactly one
// record. A count of 0 leaves an empty list and does not move the reader.
template <typename T, typename ReadOne>
void ReadList(BinaryReader& reader, std::vector<T>& list, size_t count, ReadOne readOne)
{
    list.clear();
    list.reserve(count);
    for (size_t i = 0; i < count; ++i)
        list.push_back(readOne(reader));
}

// Serves a building's exterior and its interior alike. The five lists follow the header with no
// offsets between them, so they must be read in this order, and a wrong record size would shift
// everything after it in the building.
void ReadBlockData(BinaryReader& reader, KMBlock::RmbBlockData& data)
{
    KMBlock::RmbBlockHeader& h = data.Header;
    h.Position = reader.Position();
    h.Num3dObjectRecords = reader.ReadByte();
    h.NumFlatObjectRecords = reader.ReadByte();
    h.NumSection3Records = reader.ReadByte();
    h.NumPeopleRecords = reader.ReadByte();
    h.NumDoorRecords = reader.ReadByte();
    h.Unknown1 = reader.ReadInt16();
    h.Unknown2 = reader.ReadInt16();
    h.Unknown3 = reader.ReadInt16();
    h.Unknown4 = reader.ReadInt16();
    h.Unknown5 = reader.ReadInt16();
    h.Unknown6 = reader.ReadInt16();
    ReadList(reader, data.Block3dObjectRecords, h.Num3dObjectRecords, Read3dObject);
    ReadList(reader, data.BlockFlatObjectRecords, h.NumFlatObjectRecords, ReadFlat);
    ReadList(reader, data.BlockSection3Records, h.NumSection3Records, ReadSection3);
    ReadList(reader, data.BlockPeopleRecords, h.NumPeopleRecords, ReadFlat);
    ReadList(reader, data.BlockDoorRecords, h.NumDoorRecords, ReadDoor);
}

// Reads the fixed part at the start of a town record. It is stored table by table, all 32
// positions, then all 32 building records and so on, so entry i of each table belongs to building
// i. The reader ends up at the first building's data, where ReadRmbBlock carries on.
void ReadFld(BinaryReader& reader, KMBlock::RmbBlockFld& fld)
{
    fld.NumBlockDataRecords = reader.ReadByte();
    fld.NumMisc3dObjectRecords = reader.ReadByte();
    fld.NumMiscFlatObjectRecords = reader.ReadByte();

    fld.BlockPositions.resize(kFldRecords);
    for (KMBlock::RmbFldBlockPositions& p : fld.BlockPositions)
    {
        p.Unknown1 = reader.ReadUInt32();
        p.Unknown2 = reader.ReadUInt32();
        p.XPos = reader.ReadInt32();
        p.ZPos = reader.ReadInt32();
        p.YRotation = reader.ReadInt32();
    }
    fld.BuildingDataList.resize(kFldRecords);
    for (KMLocation::BuildingData& b : fld.BuildingDataList)
        b = ReadBuildingData(reader);
    fld.Section2UnknownData.resize(kFldRecords);
    for (uint32_t& v : fld.Section2UnknownData)
        v = reader.ReadUInt32();
    fld.BlockDataSizes.resize(kFldRecords);
    for (int32_t& v : fld.BlockDataSizes)
        v = reader.ReadInt32();

    KMBlock::RmbFldGroundData& ground = fld.GroundData;
    ground.Header.resize(8);
    reader.ReadExact(ground.Header.data(), ground.Header.size());
    uint8_t bytes[256];
    reader.ReadExact(bytes, sizeof bytes);
    ground.GroundTiles = Array2D<KMBlock::RmbGroundTiles>(KMBlock::RMBTilesPerBlock, KMBlock::RMBTilesPerBlock);
    for (int32_t k = 0; k < 256; ++k)
    {
        const uint8_t b = bytes[k];
        // Byte 35 lands in cell (3, 2). A value of 0xC5 there means texture record 5, rotated and
        // flipped.
        ground.GroundTiles(k % 16, k / 16) = {b, b & 0x3F, (b & 0x40) != 0, (b & 0x80) != 0};
    }
    // The same buffer now takes the scenery bytes, so the tiles have to be decoded before this
    // read.
    reader.ReadExact(bytes, sizeof bytes);
    ground.GroundScenery = Array2D<KMBlock::RmbGroundScenery>(KMBlock::RMBTilesPerBlock, KMBlock::RMBTilesPerBlock);
    for (int32_t k = 0; k < 256; ++k)
    {
        const uint8_t b = bytes[k];
        KMBlock::RmbGroundScenery& s = ground.GroundScenery(k % 16, k / 16);
        s.TileBitfield = b;
        // 255 is set apart because the general rule below would turn it into texture record 62.
        if (b == 255)
        {
            s.Unknown1 = 0;
            s.TextureRecord = -1;
        }
        else
        {
            s.Unknown1 = b & 3;
            // The upper six bits count records from 1: byte 14 gives 3 - 1 = 2, with 2 left in
            // Unknown1. Bytes 0 to 3 come out as -1, no scenery.
            s.TextureRecord = (b >> 2) - 1;
        }
    }

    fld.AutoMapData.resize(kAutoMapLength);
    reader.ReadExact(fld.AutoMapData.data(), fld.AutoMapData.size());
    fld.Name = FileProxy::ReadCStringSkip(reader, 0, 13);
    fld.OtherNames.resize(kFldRecords);
    for (std::string& name : fld.OtherNames)
        name = FileProxy::ReadCStringSkip(reader, 0, 13);
}

} // namespace

BlocksFile::BlocksFile() = default;

BlocksFile::BlocksFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

BlocksFile::~BlocksFile() = default;

// Refuses a path that does not end in the archive's name, in whatever letter case. Cached blocks,
// remembered names and lastBlock all refer to the previous archive, so they are reset together
// once the new one is open.
bool BlocksFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    if (!TextCase::EndsWithIgnoreCase(filePath, Filename()))
        return false;
    if (!bsaFile.Load(filePath, usage, readOnly, nullptr))
        return false;
    blocks.clear();
    blocks.resize(static_cast<size_t>(std::max(bsaFile.Count(), 0)));
    blockNameLookup.clear();
    lastBlock = -1;
    return true;
}

// Mods are asked first, so a name they give for an index wins over the archive's own.
std::string BlocksFile::GetBlockName(int32_t block) const
{
    if (BlockReplacement::GetNewKMBlockName)
        if (std::optional<std::string> name = BlockReplacement::GetNewKMBlockName(block))
            return *name;
    return bsaFile.GetRecordName(block);
}

KMBlock::BlockTypes BlocksFile::GetBlockType(int32_t block) const
{
    const std::string name = GetBlockName(block);
    if (EndsWith(name, ".RMB"))
        return KMBlock::BlockTypes::Rmb;
    if (EndsWith(name, ".RDB"))
        return KMBlock::BlockTypes::Rdb;
    if (EndsWith(name, ".RDI"))
        return KMBlock::BlockTypes::Rdi;
    return KMBlock::BlockTypes::Unknown;
}

// Judges by the first character alone and does not check the suffix, so a town block name
// beginning with 'M' would also give Mausoleum. Lower-case letters give Unknown.
KMBlock::RdbTypes BlocksFile::GetRdbType(const std::string& blockName)
{
    if (blockName.empty())
        return KMBlock::RdbTypes::Unknown;
    switch (blockName[0])
    {
    case 'B': return KMBlock::RdbTypes::Border;
    case 'W': return KMBlock::RdbTypes::Wet;
    case 'S': return KMBlock::RdbTypes::Quest;
    case 'M': return KMBlock::RdbTypes::Mausoleum;
    case 'N': return KMBlock::RdbTypes::Normal;
    default: return KMBlock::RdbTypes::Unknown;
    }
}

// Tries the remembered names, then the mods, then a scan of the archive, and returns -1 when all
// fail. Since remembered names come first, an index that mods register later for such a name is
// not seen until Load clears the lookup.
int32_t BlocksFile::GetBlockIndex(const std::string& name)
{
    if (auto it = blockNameLookup.find(name); it != blockNameLookup.end())
        return it->second;
    if (BlockReplacement::GetNewKMBlockIndex)
    {
        const int32_t index = BlockReplacement::GetNewKMBlockIndex(name);
        if (index != -1)
            return index;
    }
    // The scan compares names exactly and is linear, which is why a hit is remembered. Indexes
    // from mods are returned above without being stored.
    for (int32_t i = 0; i < Count(); ++i)
    {
        if (GetBlockName(i) == name)
        {
            blockNameLookup.emplace(name, i);
            return i;
        }
    }
    return -1;
}

// Makes sure the slot of this index holds a parsed block. Returns false for an index outside the
// archive, for a record that cannot be opened and for one that fails to parse.
bool BlocksFile::LoadBlock(int32_t block)
{
    if (block < 0 || block >= Count() || static_cast<size_t>(block) >= blocks.size())
        return false;
    BlockRecord& record = blocks[static_cast<size_t>(block)];
    // An open MemoryFile is what marks a slot as loaded.
    if (record.MemoryFile)
        return true;

    // With auto-discard on, the block loaded last is freed before the next one is read. Callers
    // keep their data, since GetBlock gave them a copy.
    if (autoDiscardValue && lastBlock != -1)
        DiscardBlock(lastBlock);

    record.MemoryFile = bsaFile.GetRecordProxy(block);
    if (!record.MemoryFile)
        return false;

    const std::string recordName = bsaFile.GetRecordName(block);
    record.Name = recordName;
    // The slot may still hold a replacement that GetBlock stored there, so parsing starts from an
    // empty block.
    record.KMBlock = KMBlock{};
    record.KMBlock.Name = recordName;
    // Must be set before ReadBlock, which chooses the parser by it.
    record.KMBlock.Type = GetBlockType(block);
    record.KMBlock.Position = bsaFile.GetRecordPosition(block);
    record.KMBlock.Index = block;

    if (!ReadBlock(block))
    {
        // Drops the half-filled block together with its MemoryFile; otherwise the next request
        // would take the slot for loaded and return partial data.
        DiscardBlock(block);
        return false;
    }

    blockNameLookup.emplace(recordName, block);
    lastBlock = block;
    return true;
}

// Expects LoadBlock to have set MemoryFile, Name and Type. Parsing exceptions stop here: they are
// printed and become false, so one damaged record does not end the program.
bool BlocksFile::ReadBlock(int32_t block)
{
    BlockRecord& record = blocks[static_cast<size_t>(block)];
    try
    {
        auto reader = record.MemoryFile->GetReader();
        if (!reader)
            throw std::runtime_error("Block record has no data.");
        switch (record.KMBlock.Type)
        {
        case KMBlock::BlockTypes::Rmb: ReadRmbBlock(block, *reader); break;
        case KMBlock::BlockTypes::Rdb:
            RdbBlockReader::ReadRdbBlock(*reader, record.KMBlock.RdbBlock);
            // Corrections run once, right after parsing, so the cached block already contains
            // them.
            RdbBlockReader::ApplyCorrections(block, record.KMBlock.RdbBlock);
            break;
        case KMBlock::BlockTypes::Rdi: RdbBlockReader::ReadRdiBlock(*reader, record.KMBlock.RdiBlock); break;
        default: DiscardBlock(block); break;
        }
        return true;
    }
    catch (const std::exception& e)
    {
        std::cout << "Failed to read block " << record.Name << " (index " << block << "): " << e.what()
                  << std::endl;
        return false;
    }
}

// Parses the header, then the buildings, then the loose models and flats. Replacement buildings
// are merged in here and so become part of the cached block; a callback registered later reaches a
// cached block only after it is discarded and loaded again.
void BlocksFile::ReadRmbBlock(int32_t block, BinaryReader& reader)
{
    KMBlock& kmBlock = blocks[static_cast<size_t>(block)].KMBlock;
    KMBlock::RmbBlockDesc& rmb = kmBlock.RmbBlock;
    reader.SetPosition(0);
    ReadFld(reader, rmb.FldHeader);
    KMBlock::RmbBlockFld& fld = rmb.FldHeader;
    // The count is a byte and could reach 255, while the tables indexed by i below have 32
    // entries.
    if (fld.NumBlockDataRecords > kFldRecords)
        throw RmbError("Town block lists " + std::to_string(fld.NumBlockDataRecords) +
                       " buildings; its header holds 32.");

    // Tracks where each building starts by adding up the stored sizes. With the first at 7000 and
    // sizes 500 and 300, the second starts at 7500 and the loose objects at 7800. A building taken
    // from a mod is skipped in the file the same way.
    int64_t position = reader.Position();
    rmb.SubRecords.resize(fld.NumBlockDataRecords);
    for (int32_t i = 0; i < fld.NumBlockDataRecords; ++i)
    {
        KMBlock::RmbSubRecord& sub = rmb.SubRecords[static_cast<size_t>(i)];
        BuildingReplacementData replacement;
        if (BlockReplacement::GetBuildingReplacementData &&
            BlockReplacement::GetBuildingReplacementData(kmBlock.Name, block, i, replacement))
        {
            // Position and rotation come with the replacement as well, so the header's
            // BlockPositions entry is not used for this building.
            sub = replacement.RmbSubRecord;
            KMLocation::BuildingData& building = fld.BuildingDataList[static_cast<size_t>(i)];
            if (replacement.FactionId != 0)
                building.FactionId = replacement.FactionId;
            // Written unconditionally, unlike the values around it: 0 here is a building type, not
            // a request to keep the old one.
            building.BuildingType = static_cast<KMLocation::BuildingTypes>(replacement.BuildingType);
            if (replacement.Quality != 0)
                building.Quality = replacement.Quality;
            if (replacement.NameSeed != 0)
                building.NameSeed = replacement.NameSeed;
            // The automap belongs to the whole block, so when several replacements bring one, the
            // last building's stays.
            if (replacement.AutoMapData.size() == kAutoMapLength)
                fld.AutoMapData = replacement.AutoMapData;
        }
        else
        {
            const KMBlock::RmbFldBlockPositions& p = fld.BlockPositions[static_cast<size_t>(i)];
            sub.XPos = p.XPos;
            sub.ZPos = p.ZPos;
            sub.YRotation = p.YRotation;
            ReadBlockData(reader, sub.Exterior);
            ReadBlockData(reader, sub.Interior);
        }
        // The next building starts where the sizes say, whatever was read.
        position += fld.BlockDataSizes[static_cast<size_t>(i)];
        reader.SetPosition(position);
    }

    ReadList(reader, rmb.Misc3dObjectRecords, fld.NumMisc3dObjectRecords, Read3dObject);
    ReadList(reader, rmb.MiscFlatObjectRecords, fld.NumMiscFlatObjectRecords, ReadFlat);
}

// Empties the slot but keeps it in the vector, so indexes and remembered names stay valid and the
// next request parses the record again. An index out of range is ignored.
void BlocksFile::DiscardBlock(int32_t block)
{
    if (block < 0 || block >= Count() || static_cast<size_t>(block) >= blocks.size())
        return;
    BlockRecord& record = blocks[static_cast<size_t>(block)];
    record.Name.clear();
    record.MemoryFile.reset();
    record.KMBlock = KMBlock{};
}

void BlocksFile::DiscardAllBlocks()
{
    for (int32_t i = 0; i < static_cast<int32_t>(blocks.size()); ++i)
        DiscardBlock(i);
}

KMBlock BlocksFile::GetBlock(int32_t block)
{
    // A negative index is refused like one past the end.
    if (block < 0)
        return KMBlock{};
    // Asked on each call, before the cache, so a mod can override a block that is already loaded.
    // It is also the one way to get a block whose index lies past the archive's count, which
    // LoadBlock refuses.
    if (BlockReplacement::GetKMBlockReplacementData)
    {
        KMBlock replacement;
        if (BlockReplacement::GetKMBlockReplacementData(block, GetBlockName(block), replacement))
        {
            // Storing the copy does not open MemoryFile, so it does not by itself make the slot
            // count as loaded.
            if (block < Count() && static_cast<size_t>(block) < blocks.size())
                blocks[static_cast<size_t>(block)].KMBlock = replacement;
            return replacement;
        }
    }
    if (LoadBlock(block))
        return blocks[static_cast<size_t>(block)].KMBlock;
    return KMBlock{};
}

// Falls back to a similarly named block when the exact name is unknown. If that fails too, -1 goes
// on to the index overload, which answers with an empty block.
KMBlock BlocksFile::GetBlock(const std::string& name)
{
    int32_t index = GetBlockIndex(name);
    if (index == -1)
    {
        const std::string alternate = SearchAlternateRMBName(name);
        index = alternate.empty() ? -1 : GetBlockIndex(alternate);
    }
    return GetBlock(index);
}

std::string BlocksFile::SearchAlternateRMBName(const std::string& name)
{
    // Without this test, substr below would throw for a name of fewer than six characters.
    if (name.size() < 6)
        return {};
    const std::string prefix = name.substr(0, 4);
    // For a town block these six characters are two of the name proper plus ".RMB": "ABCDXX05.RMB"
    // accepts "ABCDYY05.RMB" but not "ABCDYY06.RMB".
    const std::string suffix = name.substr(name.size() - 6);
    std::string found;
    for (int32_t i = 0; i < Count(); ++i)
    {
        std::string candidate = GetBlockName(i);
        if (candidate.size() >= prefix.size() && candidate.compare(0, prefix.size(), prefix) == 0 &&
            EndsWith(candidate, suffix))
            found = std::move(candidate);
    }
    return found;
}

// Returns the name itself when it is known, otherwise the alternate, which is empty when nothing
// matches.
std::string BlocksFile::CheckName(const std::string& name)
{
    if (GetBlockIndex(name) != -1)
        return name;
    return SearchAlternateRMBName(name);
}

// Clearing the ground flats alters the block passed in, so a later call on that object without the
// flag still shows them removed. The cache is not affected when the caller passes a block from
// GetBlock, which is a copy.
KMBitmap BlocksFile::GetBlockAutoMap(KMBlock& block, bool removeGroundFlats)
{
    std::vector<uint8_t>& data = block.RmbBlock.FldHeader.AutoMapData;
    if (removeGroundFlats)
        for (uint8_t& b : data)
            if (b == 251)
                b = 0;
    KMBitmap bitmap;
    bitmap.Assign(64, 64, data.data(), data.size());
    return bitmap;
}

} // namespace km
