/*
 * Holds one parsed block as nested plain records whose defaults are zero or empty. BlocksFile
 * fills the town part and RdbBlockReader the other two, and Type tells which part carries data
 * while the rest stay at their defaults. Strings and vectors own the contents, so a copy of a
 * block is independent of its source but duplicates every list. Raw file values are often kept
 * beside the values decoded from them, and nothing keeps the two in step after reading.
 */
#pragma once

#include "classic_data/blocks/Array2D.h"
#include "classic_data/world/KMLocation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace km {

// One block of "BLOCKS.BSA": a town block (".RMB": 16 × 16 ground tiles,
// buildings with their interiors, props, flats, people and doors), a dungeon
// block (".RDB": model table, a grid of object chains with models, lights,
// flats and actions) or a raw ".RDI" record. All Position fields inside a
// block are offsets within the block's own record. An empty block (all zero)
// stands for no block.
struct KMBlock
{
    // ReadFld sizes both ground grids with this but fills them from 256 bytes with 16 written out,
    // so the two places have to change together.
    static constexpr int32_t RMBTilesPerBlock = 16;

    // BlocksFile::GetBlockType picks the value from the suffix of the block's name; a name with
    // none of the three suffixes is Unknown.
    enum class BlockTypes : int32_t
    {
        Unknown = 0,
        Rmb = 1,
        Rdb = 2,
        Rdi = 3,
    };

    // Not stored in the block: BlocksFile::GetRdbType works it out from a name whenever it is
    // asked.
    enum class RdbTypes : int32_t
    {
        Unknown = 0,
        Border = 1,
        Normal = 2,
        Wet = 3,
        Quest = 4,
        Mausoleum = 5,
        // GetRdbType does not return this value, because no first letter leads to it.
        Start = 6,
    };

    // Counts from 1, so the 0 in a default RdbObject matches none of these kinds.
    enum class RdbResourceTypes : int32_t
    {
        Model = 1,
        Light = 2,
        Flat = 3,
    };

    enum class RdbFlatGenders : int32_t
    {
        Unspecified = 0,
        FemaleMobile = 1,
        MaleMobile = 2,
        Male = 4608,
        Female = 12800,
    };

    // Odd values are the negative directions here, while in RdbActionFlags the odd ones from 3 to
    // 7 are. The numbers do not carry over: 3 is NegativeY as an axis but NegativeX as an action
    // flag.
    enum class RdbActionAxes : int32_t
    {
        None = 0,
        NegativeX = 1,
        PositiveX = 2,
        NegativeY = 3,
        PositiveY = 4,
        NegativeZ = 5,
        PositiveZ = 6,
    };

    // These are separate codes, not bits to combine: 3 is NegativeX, not Translation together with
    // PositiveX. The numbering has gaps, such as 10, 13, 15 and 19, so a switch over raw values
    // needs a default case.
    enum class RdbActionFlags : int32_t
    {
        None = 0,
        Translation = 1,
        PositiveX = 2,
        NegativeX = 3,
        PositiveY = 4,
        NegativeY = 5,
        PositiveZ = 6,
        NegativeZ = 7,
        Rotation = 8,
        CastSpell = 9,
        ShowText = 11,
        ShowTextWithInput = 12,
        Teleport = 14,
        LockDoor = 16,
        UnlockDoor = 17,
        OpenDoor = 18,
        CloseDoor = 20,
        Hurt21 = 21,
        Hurt22 = 22,
        Hurt23 = 23,
        Hurt24 = 24,
        Hurt25 = 25,
        Poison = 26,
        Unknown27 = 27,
        DrainMagicka = 28,
        Dialogue = 29,
        Activate = 30,
        SetGlobalVar = 31,
        Unknown32 = 32,
        Unknown50 = 50,
        DoorText = 99,
        Unknown100 = 100,
    };

    // Also plain codes rather than bits: 3 is Collision03, not Collision01 with Direct. 4 and 7
    // have no name.
    enum class RdbTriggerFlags : int32_t
    {
        None = 0,
        Collision01 = 1,
        Direct = 2,
        Collision03 = 3,
        Attack = 5,
        Direct6 = 6,
        MultiTrigger = 8,
        Collision09 = 9,
        Door = 10,
    };

    // Hostile is 0, so a value-initialized reaction is hostile.
    enum class EnemyReactionTypes : int32_t
    {
        Hostile = 0,
        Passive = 99,
    };

    enum class EnemyGenders : int32_t
    {
        Unspecified = 0,
        Female = 1,
        Male = 2,
    };

    // --- Town blocks ---

    struct RmbFldBlockPositions
    {
        uint32_t Unknown1 = 0;
        uint32_t Unknown2 = 0;
        // For a building that no mod replaces, ReadRmbBlock copies these three values from slot i
        // into sub-record i. There is no height here.
        int32_t XPos = 0;
        int32_t ZPos = 0;
        int32_t YRotation = 0;
    };

    struct RmbGroundTiles
    {
        uint8_t TileBitfield = 0;
        int32_t TextureRecord = 0; // bits 0-5
        bool IsRotated = false;    // bit 6
        bool IsFlipped = false;    // bit 7
    };

    struct RmbGroundScenery
    {
        uint8_t TileBitfield = 0;
        // The low two bits of the byte, or 0 when the byte is 255.
        int32_t Unknown1 = 0;
        int32_t TextureRecord = 0; // -1 for no scenery
    };

    // Both grids are filled with the byte's number modulo 16 as first index and its number divided
    // by 16 as second.
    struct RmbFldGroundData
    {
        std::vector<uint8_t> Header; // 8 bytes; empty when absent
        Array2D<RmbGroundTiles> GroundTiles;
        Array2D<RmbGroundScenery> GroundScenery;
    };

    // The fixed-size start of a town record. The lists marked 32 have that length whatever the
    // block contains; NumBlockDataRecords tells how many leading entries belong to real buildings.
    struct RmbBlockFld
    {
        uint8_t NumBlockDataRecords = 0;
        uint8_t NumMisc3dObjectRecords = 0;
        uint8_t NumMiscFlatObjectRecords = 0;
        std::vector<RmbFldBlockPositions> BlockPositions;           // 32
        std::vector<KMLocation::BuildingData> BuildingDataList;     // 32
        std::vector<uint32_t> Section2UnknownData;                  // 32
        // Bytes each building takes up in the record. ReadRmbBlock adds them up to find the next
        // building, so they matter even for a building that a mod replaces.
        std::vector<int32_t> BlockDataSizes;                        // 32
        RmbFldGroundData GroundData;
        std::vector<uint8_t> AutoMapData;                           // 64 × 64
        std::string Name;
        std::vector<std::string> OtherNames;                        // 32
    };

    // Opens each exterior and each interior. The five counts are single bytes, so a list read from
    // the file has at most 255 entries. They are the counts as read and do not follow later
    // changes to the lists.
    struct RmbBlockHeader
    {
        // Not a stored field: the reader's offset just before the first count.
        int64_t Position = 0;
        uint8_t Num3dObjectRecords = 0;
        uint8_t NumFlatObjectRecords = 0;
        uint8_t NumSection3Records = 0;
        uint8_t NumPeopleRecords = 0;
        uint8_t NumDoorRecords = 0;
        int16_t Unknown1 = 0;
        int16_t Unknown2 = 0;
        int16_t Unknown3 = 0;
        int16_t Unknown4 = 0;
        int16_t Unknown5 = 0;
        int16_t Unknown6 = 0;
    };

    // ModelId and ModelIdNum are the same number as text and as integer, built from ObjectId1 and
    // ObjectId2, so code that swaps the model has to change both.
    struct RmbBlock3dObjectRecord
    {
        std::string ModelId;
        uint32_t ModelIdNum = 0;
        int16_t ObjectId1 = 0;
        uint8_t ObjectId2 = 0;
        uint8_t ObjectType = 0;
        uint32_t Unknown1 = 0;
        uint32_t Unknown2 = 0;
        uint32_t Unknown3 = 0;
        uint64_t NullValue1 = 0;
        int32_t XPos1 = 0;
        int32_t YPos1 = 0;
        int32_t ZPos1 = 0;
        int32_t XPos = 0;
        int32_t YPos = 0;
        int32_t ZPos = 0;
        // Stays 0 in records read from the file, so 0 means that no scale was given.
        float XScale = 0; // not in the file; set by replacement blocks
        float YScale = 0;
        float ZScale = 0;
        uint32_t NullValue2 = 0;
        int16_t XRotation = 0; // not in the file
        int16_t YRotation = 0;
        int16_t ZRotation = 0; // not in the file
        uint16_t Unknown4 = 0;
        uint32_t NullValue3 = 0;
        uint32_t Unknown5 = 0;
        uint16_t NullValue4 = 0;
    };

    // Flats and people share one record layout.
    struct RmbBlockFlatObjectRecord
    {
        int64_t Position = 0;
        int32_t XPos = 0;
        int32_t YPos = 0;
        int32_t ZPos = 0;
        uint16_t TextureBitfield = 0;
        int32_t TextureArchive = 0; // bitfield >> 7
        int32_t TextureRecord = 0;  // bitfield & 0x7F
        int16_t FactionID = 0;
        uint8_t Flags = 0;
    };
    using RmbBlockPeopleRecord = RmbBlockFlatObjectRecord;

    struct RmbBlockSection3Record
    {
        int32_t XPos = 0;
        int32_t YPos = 0;
        int32_t ZPos = 0;
        uint8_t Unknown1 = 0;
        uint8_t Unknown2 = 0;
        int16_t Unknown3 = 0;
    };

    struct RmbBlockDoorRecord
    {
        int32_t Position = 0;
        int32_t XPos = 0;
        int32_t YPos = 0;
        int32_t ZPos = 0;
        int16_t YRotation = 0;
        int16_t OpenRotation = 0;
        uint8_t DoorModelIndex = 0;
        uint8_t Unknown = 0;
        uint8_t NullValue1 = 0;
    };

    // The lists are declared in the order in which they follow the header in the file.
    struct RmbBlockData
    {
        RmbBlockHeader Header;
        std::vector<RmbBlock3dObjectRecord> Block3dObjectRecords;
        std::vector<RmbBlockFlatObjectRecord> BlockFlatObjectRecords;
        std::vector<RmbBlockSection3Record> BlockSection3Records;
        std::vector<RmbBlockPeopleRecord> BlockPeopleRecords;
        std::vector<RmbBlockDoorRecord> BlockDoorRecords;
    };

    // In the file the exterior comes first and the interior directly after it, both in the same
    // layout.
    struct RmbSubRecord
    {
        int32_t XPos = 0;
        int32_t ZPos = 0;
        int32_t YRotation = 0;
        RmbBlockData Exterior;
        RmbBlockData Interior;
    };

    // SubRecords[i] goes with entry i of the tables in FldHeader, but it has only
    // NumBlockDataRecords entries where those have 32. The two Misc lists belong to the block as a
    // whole, not to a building.
    struct RmbBlockDesc
    {
        RmbBlockFld FldHeader;
        std::vector<RmbSubRecord> SubRecords;
        std::vector<RmbBlock3dObjectRecord> Misc3dObjectRecords;
        std::vector<RmbBlockFlatObjectRecord> MiscFlatObjectRecords;
    };

    // --- Dungeon blocks ---

    struct RdbBlockHeader
    {
        uint32_t Unknown1 = 0;
        uint32_t Width = 0;
        uint32_t Height = 0;
        uint32_t ObjectRootOffset = 0;
        uint32_t Unknown2 = 0;
    };

    struct RdbModelReference
    {
        std::string ModelId;     // up to 5 characters
        uint32_t ModelIdNum = 0; // 0 when ModelId is not a number
        std::string Description; // up to 3 characters
    };

    struct RdbModelData
    {
        uint32_t Unknown1 = 0;
    };

    struct RdbObjectHeader
    {
        uint32_t UnknownOffset = 0;
        uint32_t Unknown1 = 0;
        uint32_t Unknown2 = 0;
        uint32_t Unknown3 = 0;
        uint32_t Length = 0;
        std::vector<uint8_t> Unknown4; // 32 bytes
        std::string Kovr;              // up to 4 characters
        std::vector<uint8_t> Unknown5; // 456 bytes
    };

    struct RdbUnknownObject
    {
        int32_t Position = 0;
        int32_t Next = 0;
        int32_t Index = 0;
        uint32_t UnknownOffset = 0;
    };

    struct RdbActionResource
    {
        int64_t Position = 0;
        // Kept as a raw number, as is Flags below, so a code without an enumerator survives
        // reading.
        uint8_t Axis = 0; // an RdbActionAxes value
        uint16_t Duration = 0;
        uint16_t Magnitude = 0;
        int32_t NextObjectOffset = 0;
        int32_t PreviousObjectOffset = 0;
        int32_t NextObjectIndex = 0;
        int32_t Flags = 0; // an RdbActionFlags value
    };

    struct RdbModelResource
    {
        int32_t XRotation = 0;
        int32_t YRotation = 0;
        int32_t ZRotation = 0;
        uint16_t ModelIndex = 0;
        uint32_t TriggerFlag_StartingLock = 0;
        uint8_t SoundIndex = 0;
        int32_t ActionOffset = 0;
        RdbActionResource ActionResource;
    };

    struct RdbLightResource
    {
        uint32_t Unknown1 = 0;
        uint32_t Unknown2 = 0;
        uint16_t Radius = 0;
    };

    struct RdbFlatResource
    {
        int64_t Position = 0;
        uint16_t TextureBitfield = 0;
        int32_t TextureArchive = 0;
        int32_t TextureRecord = 0;
        uint16_t Flags = 0;
        uint8_t Magnitude = 0;
        uint8_t SoundIndex = 0;
        uint16_t FactionOrMobileId = 0;
        int32_t NextObjectOffset = 0;
        uint8_t Action = 0;
        bool IsCustomData = false; // set only by replacement data
    };

    // The three stand side by side rather than in a union, so the object's Type has to be checked
    // to know which one applies.
    struct RdbResources
    {
        RdbModelResource ModelResource;
        RdbLightResource LightResource;
        RdbFlatResource FlatResource;
    };

    struct RdbObject
    {
        int32_t Position = 0;
        int32_t Next = 0;
        int32_t Previous = 0;
        int32_t Index = 0;
        int32_t XPos = 0;
        int32_t YPos = 0;
        int32_t ZPos = 0;
        RdbResourceTypes Type = static_cast<RdbResourceTypes>(0);
        uint32_t ResourceOffset = 0;
        RdbResources Resources;
    };

    struct RdbObjectRoot
    {
        int32_t RootOffset = 0; // negative: an empty cell
        std::vector<RdbObject> RdbObjects;
    };

    // After ReadRdbBlock has filled this, it is handed to ApplyCorrections with the block's index,
    // so the contents need not match the file exactly.
    struct RdbBlockDesc
    {
        int64_t Position = 0;
        RdbBlockHeader Header;
        std::vector<RdbModelReference> ModelReferenceList; // 750
        std::vector<RdbModelData> ModelDataList;           // 750
        RdbObjectHeader ObjectHeader;
        std::vector<RdbObjectRoot> ObjectRootList;         // Width × Height
        std::vector<RdbUnknownObject> UnknownObjectList;
    };

    struct RdiBlockDesc
    {
        std::vector<uint8_t> Data; // 512 bytes
    };

    // Unlike the positions inside the block, this is the record's position in the archive, as
    // BsaFile reports it.
    int64_t Position = 0;
    // 0 for an empty block as well as for the first one, so test Type or Name to tell whether a
    // block was found.
    int32_t Index = 0;
    // For a block read from the archive this is the archive's own record name, which is also what
    // the building replacement callback receives.
    std::string Name;
    BlockTypes Type = BlockTypes::Unknown;
    RmbBlockDesc RmbBlock;
    RdbBlockDesc RdbBlock;
    RdiBlockDesc RdiBlock;
};

} // namespace km
