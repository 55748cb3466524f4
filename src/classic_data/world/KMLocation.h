/*
 * Holds the data model of one world map location, mostly as plain structures that mirror the
 * stored records field by field. MapsFile fills a KMLocation from a region's records, and the JSON
 * converters write and read the same fields. The exterior and the dungeon each begin with the same
 * kind of record element, and the location id in the exterior's header is what finds the matching
 * dungeon. Counts are stored beside the vectors they describe, so code that changes one has to
 * keep the other in mind.
 */
#pragma once

#include "classic_data/world/FactionFile.h"
#include "classic_data/world/KMRegion.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace km {

// A forward declaration is enough here, because the cursor appears only as a reference parameter.
class ByteCursor;

// One location of the world map: its exterior (buildings and town-block
// grid), its dungeon (dungeon-block grid), its map-table row, and the climate
// and politic value of its map pixel. An empty record (all zero, Loaded false)
// stands for no location.
struct KMLocation
{
    // Read widens one unsigned byte into this type, so None and the values from 65533 up cannot
    // come from a 26-byte record. A byte without a name here, such as 30, is kept as it is.
    enum class BuildingTypes : int32_t
    {
        None = -1,
        Alchemist = 0,
        HouseForSale = 1,
        Armorer = 2,
        Bank = 3,
        Town4 = 4,
        Bookseller = 5,
        ClothingStore = 6,
        FurnitureStore = 7,
        GemStore = 8,
        GeneralStore = 9,
        Library = 10,
        GuildHall = 11,
        PawnShop = 12,
        WeaponSmith = 13,
        Temple = 14,
        Tavern = 15,
        Palace = 16,
        House1 = 17,
        House2 = 18,
        House3 = 19,
        House4 = 20,
        House5 = 21,
        House6 = 22,
        Town23 = 23,
        Ship = 24,
        Special1 = 116,
        Special2 = 223,
        Special3 = 249,
        Special4 = 250,
        AnyShop = 65533,
        AnyHouse = 65534,
        AllValid = 65535,
    };

    // The values are steps of one hundred with no entry for 200, so they cannot serve as array
    // indexes.
    enum class ClimateBaseType : int32_t
    {
        None = -1,
        Desert = 0,
        Mountain = 100,
        Temperate = 300,
        Swamp = 400,
    };

    enum class ClimateTextureGroup : int32_t
    {
        None = 0,
        Nature = 1,
        Terrain = 2,
        Exterior = 3,
        Interior = 4,
    };

    enum class ClimateWeather : int32_t
    {
        Normal = 0,
        Winter = 1,
        Rain = 2,
    };

    // Values are texture archive numbers (two names share 171).
    enum class ClimateTextureSet : int32_t
    {
        // Where a set has a _Snow partner, the partner's number is one higher: Exterior_Castle is
        // 9 and its snow set is 10. Sets without a partner must not be stepped this way, since
        // Nature_RainForest + 1 is Nature_SubTropical.
        None = -1,
        Misc = 46,
        Exterior_Terrain = 2,
        Exterior_Ruins = 7,
        Exterior_Ruins_2 = 8,
        Exterior_Castle = 9,
        Exterior_Castle_Snow = 10,
        Exterior_CityA = 12,
        Exterior_CityA_Snow = 13,
        Exterior_CityB = 14,
        Exterior_CityB_Snow = 15,
        Exterior_CityWalls = 17,
        Exterior_CityWalls_Snow = 18,
        Exterior_Farm = 26,
        Exterior_Farm_Snow = 27,
        Exterior_Fences = 29,
        Exterior_Fences_Snow = 30,
        Exterior_MagesGuild = 35,
        Exterior_MagesGuild_Snow = 36,
        Exterior_Manor = 38,
        Exterior_Manor_Snow = 39,
        Exterior_MerchantHomes = 42,
        Exterior_MerchantHomes_Snow = 43,
        Exterior_TavernExteriors = 58,
        Exterior_TavernExteriors_Snow = 59,
        Exterior_TempleExteriors = 61,
        Exterior_TempleExteriors_Snow = 62,
        Exterior_Village = 64,
        Exterior_Village_Snow = 65,
        Exterior_Roofs = 69,
        Exterior_Roofs_Snow = 70,
        Exterior_CitySpec = 79,
        Exterior_CitySpec_Snow = 80,
        Exterior_CitySpecB = 82,
        Exterior_CitySpecB_Snow = 83,
        Exterior_Hedges = 33,
        Exterior_MiscWoodPlanks = 67,
        Exterior_Doors = 74,
        Exterior_BaseTextures = 85,
        Exterior_Wagon = 88,
        // Because this name and the next share a value, a switch cannot have a case for both.
        Exterior_BarnInterior = 171,
        Exterior_Barn = 171,
        Exterior_Barn_Snow = 172,
        Interior_CastleInt = 11,
        Interior_CityInt = 16,
        Interior_CryptA = 19,
        Interior_CryptB = 20,
        Interior_DungeonsA = 22,
        Interior_DungeonsB = 23,
        Interior_DungeonsC = 24,
        Interior_DungeonsNEWCs = 25,
        Interior_FarmInt = 28,
        Interior_MagesGuildInt = 37,
        Interior_ManorInt = 40,
        Interior_MarbleFloors = 41,
        Interior_MerchantHomesInt = 44,
        Interior_Mines = 45,
        Interior_Caves = 47,
        Interior_Paintings = 48,
        Interior_TavernInt = 60,
        Interior_TempleInt = 63,
        Interior_VillageInt = 66,
        Interior_Sewer = 68,
        Interior_MiscFurniture = 90,
        Nature_RainForest = 500,
        Nature_SubTropical = 501,
        Nature_Swamp = 502,
        Nature_Desert = 503,
        Nature_TemperateWoodland = 504,
        Nature_TemperateWoodland_Snow = 505,
        Nature_WoodlandHills = 506,
        Nature_WoodlandHills_Snow = 507,
        Nature_HauntedWoodlands = 508,
        Nature_HauntedWoodlands_Snow = 509,
        Nature_Mountains = 510,
        Nature_Mountains_Snow = 511,
    };

    // The numbers come from the order of the list, from None at 0 to Old_Life_Festival at 54.
    // Inserting or moving a name shifts the value of those after it.
    enum class Holidays : int32_t
    {
        None,
        New_Life,
        Scour_Day,
        Ovarra,
        South_Winds_Prayer,
        Day_of_Lights,
        Waking_Day,
        Mad_Pellinor,
        Orvaktide,
        Day_of_Release,
        Hearts_Day,
        Perserverance_Day,
        Aduvar_Nau,
        First_Harvest,
        Day_of_Waiting,
        Flower_Day,
        Festival_of_Blades,
        Greentide,
        Day_of_the_Dead,
        Day_of_Shame,
        Jesters_Day,
        Second_Harvest,
        Marvens_Day,
        Fire_Festival,
        Fishing_Day,
        Dravh_RZimb,
        Mid_Year,
        Dancing_Day,
        Tibravel,
        Merchants_Festival,
        Divad_Evept,
        Suns_Rest,
        Fiery_Night,
        Maiden_Katrine,
        Koomu_Alvari,
        Feast_of_the_Tiger,
        Appreciation_Day,
        Harvest_End,
        Tales_and_Tallow,
        Khorvat,
        Rigavetha,
        Childrens_Day,
        Dirav_Tereur,
        Witches_Festival,
        Broken_Diamonds,
        Emperors_Birthday,
        Serpents_Dance,
        Moon_Festival,
        Hel_Anvarek,
        Warriors_Festival,
        North_Winds_Festival,
        Baravel_Do,
        Chila,
        Solstalia,
        Old_Life_Festival,
    };

    // MapsFile::GetWorldClimateSettings derives the whole group from the one number in
    // WorldClimate, so the fields should be changed together.
    struct ClimateSettings
    {
        int32_t WorldClimate = 0;
        ClimateBaseType ClimateType = ClimateBaseType::Desert;
        // Zero matches no named texture set and marks a value that has not been filled in.
        ClimateTextureSet NatureSet = static_cast<ClimateTextureSet>(0);
        int32_t GroundArchive = 0;
        // Holds the same number as NatureSet, as a plain integer.
        int32_t NatureArchive = 0;
        int32_t SkyBase = 0;
        FactionFile::FactionRaces People = FactionFile::FactionRaces::Vardan;
        FactionFile::FactionRaces Names = FactionFile::FactionRaces::Vardan;
    };

    // Stored as six bytes: one 16-bit value followed by four single bytes. The reader relies on
    // that size to check the door count.
    struct LocationDoorElement
    {
        uint16_t BuildingDataIndex = 0;
        uint8_t NullValue = 0;
        uint8_t Mask = 0;
        uint8_t Unknown1 = 0;
        uint8_t Unknown2 = 0;
    };

    // Stored as 112 bytes in the order of these fields. The reader copies the NullValue and
    // AlwaysOne fields as found and does not check that they match their names.
    struct LocationRecordElementHeader
    {
        uint32_t AlwaysOne1 = 0;
        uint16_t NullValue1 = 0;
        uint8_t NullValue2 = 0;
        int32_t X = 0;
        uint32_t NullValue3 = 0;
        int32_t Y = 0;
        uint16_t IsExterior = 0;
        uint16_t NullValue4 = 0;
        uint32_t Unknown1 = 0;
        uint32_t Unknown2 = 0;
        uint16_t AlwaysOne2 = 0;
        // In an exterior record this id is compared with the dungeon directory's entries to find
        // the location's dungeon.
        uint16_t LocationId = 0;
        uint32_t NullValue5 = 0;
        uint16_t IsInterior = 0;
        uint32_t ExteriorLocationId = 0;
        // The 26 bytes are kept so that the fields after them are read from the right place.
        std::array<uint8_t, 26> NullValue6{};
        std::string LocationName;
        std::array<uint8_t, 9> Unknown3{};
    };

    // The common head of an exterior and a dungeon record.
    struct LocationRecordElement
    {
        // Equal to Doors.size() after a read from the archive. JSON carries the two separately, so
        // there the text decides both.
        uint32_t DoorCount = 0;
        std::vector<LocationDoorElement> Doors;
        LocationRecordElementHeader Header;
    };

    // One building of a town (the same 26-byte record stands in town blocks).
    struct BuildingData
    {
        // In memory the structure differs in size from the stored record, as BuildingType is
        // widened to 32 bits, so it must be read field by field and not copied as a block of
        // bytes.
        uint16_t NameSeed = 0;
        uint32_t ServiceTimeLimit = 0;
        uint16_t Unknown = 0;
        uint16_t Unknown2 = 0;
        uint32_t Unknown3 = 0;
        uint32_t Unknown4 = 0;
        uint16_t FactionId = 0;
        int16_t Sector = 0;
        uint16_t LocationId = 0;
        // Alchemist is value 0, so an untouched building looks like one of that type.
        BuildingTypes BuildingType = BuildingTypes::Alchemist;
        uint8_t Quality = 0;

        // The 26-byte record, as the world map and the town-block header store it.
        static constexpr size_t RecordLength = 26;
        // Leaves the cursor just behind the record, so repeated calls walk through a list of
        // buildings.
        static BuildingData Read(ByteCursor& cursor);
    };

    // Cell (x, y) of the town's block grid is at index x + y * Width of the
    // three block arrays and of BlockNames.
    struct ExteriorData
    {
        std::string AnotherName;
        int32_t MapId = 0;
        uint32_t LocationId = 0;
        // Width * Height may be at most 64, the size of the block arrays; the archive reader
        // rejects a larger grid. In a grid 3 wide, cell (2, 1) is at index 2 + 1 * 3 = 5.
        uint8_t Width = 0;
        uint8_t Height = 0;
        std::array<uint8_t, 4> Unknown2{};
        // Stored after PortTownAndUnknown, although it is declared before Letter1ForRMBName.
        uint8_t Unknown3 = 0;
        // Becomes the fifth character of a block's name when bit 0x10 of that cell's
        // BlockCharacter is set; otherwise the letter is A.
        uint8_t Letter1ForRMBName = 0;
        uint8_t PortTownAndUnknown = 0;
        // The three arrays always have 64 entries, while a smaller town uses just the first Width
        // * Height of them.
        std::array<uint8_t, 64> BlockIndex{};
        std::array<uint8_t, 64> BlockNumber{};
        std::array<uint8_t, 64> BlockCharacter{};
        // Not stored in the archive: built from the three arrays above, with exactly Width *
        // Height entries.
        std::vector<std::string> BlockNames;
        std::array<uint8_t, 34> Unknown4{};
        uint64_t NullValue1 = 0;
        uint8_t NullValue2 = 0;
        std::array<uint32_t, 22> Unknown5{};
        std::array<uint8_t, 40> NullValue3{};
        uint32_t Unknown6 = 0;
    };

    struct LocationExterior
    {
        LocationRecordElement RecordElement;
        // Stored as 16 bits and equal to Buildings.size() after an archive read.
        uint16_t BuildingCount = 0;
        std::array<uint8_t, 5> Unknown1{};
        std::vector<BuildingData> Buildings;
        // The type needs its qualifier because the member has the same name.
        KMLocation::ExteriorData ExteriorData;
    };

    // Stored as 17 bytes between the dungeon's record element and its block list; BlockCount tells
    // how many four-byte block entries follow.
    struct DungeonHeader
    {
        uint16_t NullValue1 = 0;
        uint32_t Unknown1 = 0;
        uint32_t Unknown2 = 0;
        uint16_t BlockCount = 0;
        std::array<uint8_t, 5> Unknown3{};
    };

    // The archive stores four bytes for a block: X, Z and the 16-bit field. Number, start flag,
    // index and name are worked out from that field at load time and are not updated when it
    // changes later.
    struct DungeonBlock
    {
        // Grid position in blocks, signed because blocks also lie at negative coordinates around
        // the origin.
        int8_t X = 0;
        int8_t Z = 0;
        uint16_t BlockNumberStartIndexBitfield = 0;
        uint16_t BlockNumber = 0;
        bool IsStartingBlock = false;
        uint8_t BlockIndex = 0;
        std::string BlockName;
        int16_t WaterLevel = 0;  // filled by the dungeon layout, not the file
        bool CastleBlock = false; // filled by the dungeon layout, not the file
    };

    // Stays at its defaults, with no blocks, when the location has no dungeon, so HasDungeon
    // should be tested first.
    struct LocationDungeon
    {
        LocationRecordElement RecordElement;
        DungeonHeader Header;
        std::vector<DungeonBlock> Blocks;
    };

    // Set as the last step of an archive read, so a true value means the read ran to its end.
    bool Loaded = false;
    std::string Name;
    std::string RegionName;
    bool HasDungeon = false;
    // A copy of the region's row for this location; later changes to the region do not reach it.
    KMRegion::RegionMapTable MapTableData;
    LocationExterior Exterior;
    LocationDungeon Dungeon;
    ClimateSettings Climate;
    int32_t Politic = 0;
    // GetLocation writes this and LocationIndex after the record is read, so they hold the
    // requested indexes even for a replacement record.
    int32_t RegionIndex = 0;
    int32_t LocationIndex = 0;

    // True for a one-cell town whose block is a custom ("CUST...") block.
    bool HasCustomLocationPosition() const;
};

} // namespace km
