// Demo blocks: "BLOCKS.BSA" with a town block for every town-block name the
// demo world map uses (a shop, a tavern and a house, each with its interior)
// and a dungeon block for every dungeon-block name.
#include "DemoData.h"
#include "DemoGuilds.h"
#include "DemoModels.h"

#include "classic_data/tables/MobileTypes.h"
#include "classic_data/world/MapsFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/BsaWriter.h"
#include "fixtures/blocks/RdbWriter.h"
#include "fixtures/blocks/RmbWriter.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace km::demo {

namespace {

using fixtures::RdbWriter;
using fixtures::RmbWriter;
using Ids = DemoModelIds;
using BuildingTypes = KMLocation::BuildingTypes;

// The Harrowgate block with the town's notice board by its well.
constexpr const char* kNoticeBoardBlock = "RESIAA03.RMB";

struct HallPerson
{
    int32_t record; // of the people's texture archive 182
    int32_t faction;
    int32_t x;
};
// The editor flats (archive 199) that mark a quest's places in a block.
constexpr int32_t kQuestSpawnMarker = 11;
constexpr int32_t kQuestItemMarker = 18;

// Questor, trainer, spell seller and a member of the guild: mages in
// robes, of the records the demo draws for the guild hall.
constexpr HallPerson kGuildHallPeople[] = {{13, 63, 300}, {14, 61, 600}, {15, 60, 950}, {17, 40, 1250}};

// The town-block and dungeon-block names of every location of the demo map.
void CollectBlockNames(const std::filesystem::path& dataFolder, std::set<std::string>& towns,
                       std::set<std::string>& dungeons)
{
    MapsFile maps;
    if (!maps.Load((dataFolder / "MAPS.BSA").string(), FileUsage::UseMemory, true))
        return;
    for (int32_t r = 0; r < maps.RegionCount(); ++r)
    {
        const KMRegion region = maps.GetRegion(r);
        for (uint32_t l = 0; l < region.LocationCount; ++l)
        {
            const KMLocation location = maps.GetLocation(r, static_cast<int32_t>(l));
            for (const std::string& name : location.Exterior.ExteriorData.BlockNames)
                if (!name.empty())
                    towns.insert(name);
            for (const KMLocation::DungeonBlock& block : location.Dungeon.Blocks)
                if (!block.BlockName.empty())
                    dungeons.insert(block.BlockName);
        }
    }
}

KMBlock::RmbBlock3dObjectRecord Model(uint32_t id, int32_t x, int32_t y, int32_t z, int16_t rotation = 0)
{
    return RmbWriter::Model(id, x, y, z, rotation);
}

// An interior: floor, four walls, the way out to the street in the entrance
// wall, the entrance door and furniture for the building's kind, with its
// keeper standing inside.
KMBlock::RmbBlockData Interior(BuildingTypes type)
{
    KMBlock::RmbBlockData d;
    d.Block3dObjectRecords = {Model(Ids::InteriorFloor, 0, 0, 0),        Model(Ids::InteriorWall, 768, 0, 0),
                              Model(Ids::InteriorWall, 768, 0, 1536),    Model(Ids::InteriorWall, 0, 0, 768, 512),
                              Model(Ids::InteriorWall, 1536, 0, 768, 512), Model(Ids::InteriorExit, 256, 0, 0)};
    switch (type)
    {
    case BuildingTypes::Tavern:
        d.Block3dObjectRecords.push_back(Model(Ids::Counter, 768, 0, 1200));
        d.Block3dObjectRecords.push_back(Model(Ids::Table, 400, 0, 600));
        d.Block3dObjectRecords.push_back(Model(Ids::Table, 1100, 0, 600));
    {
        // The innkeeper serves for The Merchants, so a click on him opens the tavern.
        KMBlock::RmbBlockPeopleRecord innkeeper = RmbWriter::Flat(182, 0, 768, 0, 1350);
        innkeeper.FactionID = 510;
        d.BlockPeopleRecords.push_back(innkeeper);
        break;
    }
    case BuildingTypes::GeneralStore:
    case BuildingTypes::Bank:
    {
        d.Block3dObjectRecords.push_back(Model(Ids::Counter, 768, 0, 1100));
        KMBlock::RmbBlockPeopleRecord keeper = RmbWriter::Flat(182, 1, 768, 0, 1300);
        // The bank's clerk serves for The Merchants, so a click on him goes the merchant way.
        if (type == BuildingTypes::Bank)
            keeper.FactionID = 510;
        d.BlockPeopleRecords.push_back(keeper);
        break;
    }
    case BuildingTypes::Temple:
        d.Block3dObjectRecords.push_back(Model(Ids::Table, 768, 0, 1200));
        d.BlockPeopleRecords.push_back(RmbWriter::Flat(182, 2, 768, 0, 1350));
        break;
    case BuildingTypes::GuildHall:
        // The Mages Guild's people: the questor, the trainer, the spell
        // seller and a member, each serving for their own faction.
        d.Block3dObjectRecords.push_back(Model(Ids::Table, 768, 0, 1200));
        for (const auto& [record, faction, x] : kGuildHallPeople)
        {
            KMBlock::RmbBlockPeopleRecord person = RmbWriter::Flat(182, record, x, 0, 1300);
            person.FactionID = static_cast<int16_t>(faction);
            d.BlockPeopleRecords.push_back(person);
        }
        break;
    default:
        d.Block3dObjectRecords.push_back(Model(Ids::Bed, 300, 0, 1200));
        d.Block3dObjectRecords.push_back(Model(Ids::Table, 1000, 0, 700));
        break;
    }
    d.BlockFlatObjectRecords.push_back(RmbWriter::Flat(210, 0, 200, 0, 200)); // a light
    // Fixtures as props: shop shelving, the temple's books, a house chest,
    // and the tavern's ladder to its gallery with the markers at its ends,
    // a hidden treasure and its two rest markers.
    const auto prop = [&d](uint32_t id, int32_t x, int32_t z) {
        KMBlock::RmbBlock3dObjectRecord record = Model(id, x, 0, z);
        record.ObjectType = 3;
        d.Block3dObjectRecords.push_back(record);
    };
    switch (type)
    {
    case BuildingTypes::GeneralStore:
        // Two shelves 512 units apart: the same place to a save's load id.
        prop(Ids::ShopShelf, 300, 1400);
        prop(Ids::ShopShelf, 812, 1400);
        break;
    case BuildingTypes::Temple:
    case BuildingTypes::GuildHall:
        prop(Ids::Bookshelf, 300, 1400);
        break;
    case BuildingTypes::Tavern:
        prop(Ids::Ladder, 1400, 1400);
        d.BlockFlatObjectRecords.push_back(RmbWriter::Flat(199, 21, 1400, 0, 1350));
        d.BlockFlatObjectRecords.push_back(RmbWriter::Flat(199, 22, 1400, -640, 1450));
        d.BlockFlatObjectRecords.push_back(RmbWriter::Flat(199, 19, 200, 0, 1300));
        // Two beds for the guests who rent a room (rest markers).
        d.BlockFlatObjectRecords.push_back(RmbWriter::Flat(199, 4, 300, 0, 900));
        d.BlockFlatObjectRecords.push_back(RmbWriter::Flat(199, 4, 1200, 0, 900));
        break;
    case BuildingTypes::Bank:
        break;
    default:
        prop(Ids::HouseChest, 300, 900);
        break;
    }
    // Where a quest's person or foe stands and where its item lies: every
    // kind of building a quest may name has one of each (the guild hall's
    // quests come from its own people), a tavern a second spot for a foe
    // beside its person (a foe's body would hide a person at its feet). The
    // item lies in the open, clear of the tables and counters, where the
    // player sees it and picks it up.
    if (type != BuildingTypes::GuildHall)
    {
        d.BlockFlatObjectRecords.push_back(RmbWriter::Flat(199, kQuestSpawnMarker, 768, 0, 700));
        if (type == BuildingTypes::Tavern)
            d.BlockFlatObjectRecords.push_back(RmbWriter::Flat(199, kQuestSpawnMarker, 400, 0, 300));
        d.BlockFlatObjectRecords.push_back(RmbWriter::Flat(199, kQuestItemMarker, 1100, 0, 300));
    }
    // Where the player comes in, and where guards may appear.
    d.BlockFlatObjectRecords.push_back(RmbWriter::Flat(199, 8, 768, 0, 200));
    for (int32_t i = 0; i < 2; ++i)
    {
        KMBlock::RmbBlockSection3Record point;
        point.XPos = 400 + 700 * i;
        point.ZPos = 800;
        d.BlockSection3Records.push_back(point);
    }
    d.BlockDoorRecords.push_back(RmbWriter::Door(768, 0, 16, 0, 0));
    return d;
}

KMBlock::RmbSubRecord Building(uint32_t exterior, int32_t x, int32_t z, BuildingTypes type)
{
    KMBlock::RmbSubRecord sub;
    sub.XPos = x;
    sub.ZPos = z;
    sub.Exterior.Block3dObjectRecords = {Model(exterior, 0, 0, 0)};
    sub.Exterior.BlockDoorRecords = {RmbWriter::Door(0, 0, -512, 0, 0)};
    sub.Interior = Interior(type);
    return sub;
}

BuildingTypes FirstBuildingOf(const std::string& name)
{
    const std::string prefix = name.substr(0, 4);
    if (prefix == "TVRN")
        return BuildingTypes::Tavern;
    if (prefix == "BANK")
        return BuildingTypes::Bank;
    if (prefix == "TEMP")
        return BuildingTypes::Temple;
    if (prefix == "RESI")
        return BuildingTypes::House1;
    return BuildingTypes::GeneralStore;
}

std::vector<uint8_t> TownBlock(const std::string& name)
{
    KMBlock::RmbBlockDesc b;
    b.FldHeader.Name = name;
    // A shop (or the block's own kind of building), a tavern and a house.
    const BuildingTypes first = FirstBuildingOf(name);
    // Harrowgate's bank block holds the Mages Guild's hall where the others
    // have a house.
    const bool guildHall = name == kGuildHallBlock;
    const BuildingTypes types[3] = {first, first == BuildingTypes::Tavern ? BuildingTypes::GeneralStore
                                                                          : BuildingTypes::Tavern,
                                    guildHall ? BuildingTypes::GuildHall : BuildingTypes::House2};
    const uint32_t exteriors[3] = {Ids::ShopExterior, Ids::TavernExterior,
                                   guildHall ? Ids::ShopExterior : Ids::HouseExterior};
    const int32_t xs[3] = {1024, 3072, 2048};
    const int32_t zs[3] = {1024, 1024, 3072};
    for (int i = 0; i < 3; ++i)
    {
        b.SubRecords.push_back(Building(exteriors[i], xs[i], zs[i], types[i]));
        KMLocation::BuildingData data;
        data.BuildingType = types[i];
        data.Quality = static_cast<uint8_t>(8 + 3 * i);
        data.NameSeed = static_cast<uint16_t>(100 + i);
        if (types[i] == BuildingTypes::GuildHall)
            data.FactionId = static_cast<uint16_t>(kGuildHallFaction);
        b.FldHeader.BuildingDataList.push_back(data);
    }

    auto& ground = b.FldHeader.GroundData;
    ground.Header = {0, 0, 0, 0, 0, 0, 0, 0};
    ground.GroundTiles = Array2D<KMBlock::RmbGroundTiles>(16, 16);
    ground.GroundScenery = Array2D<KMBlock::RmbGroundScenery>(16, 16);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
        {
            // Grass with a paved cross of streets; a few scenery flats at the edges.
            const bool street = x == 7 || x == 8 || y == 7 || y == 8;
            ground.GroundTiles(x, y).TileBitfield = static_cast<uint8_t>(street ? 46 : 1);
            const bool tree = (x == 0 || x == 15) && y % 4 == 1;
            ground.GroundScenery(x, y).TileBitfield = static_cast<uint8_t>(tree ? (2 << 2) : 255);
        }

    // The automap, one byte for each 64 x 64 units, row 0 at the block's
    // north edge (where a building's ZPos is 0): every building's ground
    // plan in its kind (plus one), the streets and the grass left empty (the
    // map's ground shows there), and the trees at the edges as ground flats
    // (251, shown only in the map's All view).
    b.FldHeader.AutoMapData.assign(4096, 0);
    constexpr int32_t unitsPerPixel = 64;
    for (int32_t ty = 0; ty < 16; ++ty)
        for (int32_t tx : {0, 15})
            if (ty % 4 == 1)
                for (int32_t y = ty * 4; y < ty * 4 + 4; ++y)
                    for (int32_t x = tx * 4; x < tx * 4 + 4; ++x)
                        b.FldHeader.AutoMapData[static_cast<size_t>(y) * 64 + x] = 251;
    for (int i = 0; i < 3; ++i)
    {
        const DemoGroundPlan plan = DemoExteriorGroundPlan(exteriors[i]);
        for (int32_t y = (zs[i] - plan.depth / 2) / unitsPerPixel; y < (zs[i] + plan.depth / 2) / unitsPerPixel; ++y)
            for (int32_t x = (xs[i] - plan.width / 2) / unitsPerPixel; x < (xs[i] + plan.width / 2) / unitsPerPixel; ++x)
                b.FldHeader.AutoMapData[static_cast<size_t>(y) * 64 + x] = static_cast<uint8_t>(types[i]) + 1;
    }

    // Loose models and flats stand at z = 4096 + ZPos in the block, so their
    // ZPos runs from -4096 (the block's south edge) to 0 (its north edge).
    // The well stands where the streets cross.
    b.Misc3dObjectRecords = {Model(Ids::Well, 2048, 0, -2048)};
    // Harrowgate's notice board, on the grass south-east of the well, off
    // both streets and clear of the house to its south.
    if (name == kNoticeBoardBlock)
        b.Misc3dObjectRecords.push_back(Model(Ids::BulletinBoard, 2420, 0, -2396));
    // A barrow's block has its way down by the street: the dungeon door
    // piece on the open grass south of the east-west street and west of the
    // house, turned round so that its entrance faces the street. (North of
    // the street the shop's walls would close it in: a player could neither
    // reach the entrance nor stand outside it.)
    if (name.starts_with("DUNG"))
        b.Misc3dObjectRecords.push_back(Model(Ids::DungeonDoor, 800, 0, -2800, 1024));
    // A lamp at the crossing, and the start marker where a traveller
    // arriving in town stands: on the east-west street west of the well,
    // clear of the shop (north) and the house (south).
    b.MiscFlatObjectRecords = {RmbWriter::Flat(210, 1, 1800, 0, -1800), RmbWriter::Flat(199, 10, 1600, 0, -2048)};
    return RmbWriter::Write(b);
}

RdbWriter::Object EditorFlat(int32_t record, int32_t x, int32_t y, int32_t z)
{
    return RdbWriter::Flat(199, record, x, y, z);
}

// The sides of a block's room.
enum class Side { South, North, West, East };

// The floor and the four walls of a block. The floor slab runs from its
// origin to +x and +z, so it stands at the block's corner; the walls are
// boxes about their middles. A wall on a side in `doorways` is two shorter
// pieces (`wallSide`, 896 long) with a doorway of 256 (6.4 units) between
// them, in the middle of the side.
void AddRoom(RdbWriter::Block& b, uint16_t floor, uint16_t wall, uint16_t wallSide,
             const std::vector<Side>& doorways)
{
    b.Roots[0].Objects = {RdbWriter::Model(0, 0, 0, floor)};
    const auto add = [&](Side side, int32_t x, int32_t z, int32_t rotation) {
        const bool along = rotation == 0; // a south or north wall runs along x
        if (std::find(doorways.begin(), doorways.end(), side) == doorways.end())
        {
            b.Roots[0].Objects.push_back(RdbWriter::Model(x, 0, z, wall, rotation));
            return;
        }
        for (const int32_t middle : {448, 1600})
            b.Roots[0].Objects.push_back(
                RdbWriter::Model(along ? middle : x, 0, along ? z : middle, wallSide, rotation));
    };
    add(Side::South, 1024, 0, 0);
    add(Side::North, 1024, 2048, 0);
    add(Side::West, 0, 1024, 512);
    add(Side::East, 2048, 1024, 512);
    b.Roots[1].Objects = {RdbWriter::Light(1024, -400, 1024, 512)};
}

// Where the barrow's rooms open into each other: the way in (N0000001, at
// the dungeon's (0, 0)) into the flooded room east of it (N0000002, (1, 0))
// and the room north of it (N0000003, (0, 1)), as the dungeon lays them out
// (DemoWorld). The border blocks keep their walls whole and close the
// barrow.
std::vector<Side> BarrowDoorways(const std::string& name)
{
    if (name == "N0000001.RDB")
        return {Side::North, Side::East};
    if (name == "N0000002.RDB")
        return {Side::West};
    if (name == "N0000003.RDB")
        return {Side::South};
    return {};
}

// A block of Blackfen Barrow, its rooms open into each other by doorways.
// N0000001 is the way in: the exit door, the
// start and enter markers, a lever that lowers a platform, a locked door,
// a foe, an archer, an imp and a random foe, treasure, a quest marker and
// a quest item marker. N0000002 is flooded (its start marker gives the
// water level); N0000003 holds a second quest marker; the border blocks
// close the dungeon.
std::vector<uint8_t> DungeonBlock(const std::string& name)
{
    enum : uint16_t { Floor, Wall, Door, Exit, Lever, Platform, Pool, WallSide };
    RdbWriter::Block b;
    b.Width = 2;
    b.Height = 2;
    b.Models = {{std::to_string(Ids::BarrowFloor), "FLR"},  {std::to_string(Ids::BarrowWall), "WAL"},
                {std::to_string(Ids::DungeonDoor), "DOR"},  {std::to_string(Ids::ExitDoor), "EXT"},
                {std::to_string(Ids::BarrowLever), "LEV"},  {std::to_string(Ids::BarrowPlatform), "PLT"},
                {std::to_string(Ids::BarrowPool), "POL"},   {std::to_string(Ids::BarrowWallSide), "WSD"}};
    b.Roots.resize(4);
    AddRoom(b, Floor, Wall, WallSide, BarrowDoorways(name));
    if (name == "N0000001.RDB")
    {
        RdbWriter::Object exit = RdbWriter::Model(1024, 0, 64, Exit);
        // The lever turns and passes its pull to the platform, which sinks.
        RdbWriter::Object lever = RdbWriter::Model(400, -64, 1800, Lever);
        lever.TriggerFlag_StartingLock = static_cast<uint32_t>(KMBlock::RdbTriggerFlags::Direct);
        lever.HasAction = true;
        lever.Action.Axis = static_cast<uint8_t>(KMBlock::RdbActionAxes::PositiveX);
        lever.Action.Duration = 20;
        lever.Action.Magnitude = 256;
        lever.Action.Flags = static_cast<uint8_t>(KMBlock::RdbActionFlags::Rotation);
        lever.Action.NextObject = 2;
        lever.SoundIndex = 3;
        RdbWriter::Object platform = RdbWriter::Model(1600, -8, 1600, Platform);
        platform.HasAction = true;
        platform.Action.Axis = static_cast<uint8_t>(KMBlock::RdbActionAxes::NegativeY);
        platform.Action.Duration = 60;
        platform.Action.Magnitude = 160;
        platform.Action.Flags = static_cast<uint8_t>(KMBlock::RdbActionFlags::Translation);
        // A door held shut by a lock of 10.
        RdbWriter::Object door = RdbWriter::Model(1024, 0, 1024, Door);
        door.TriggerFlag_StartingLock = 0x50;
        b.Roots[2].Objects = {exit, lever, platform, door};
        b.Roots[3].Objects = {EditorFlat(10, 1024, -32, 300), EditorFlat(8, 1024, -32, 200),
                              EditorFlat(16, 600, 0, 600),    EditorFlat(19, 1500, 0, 1500),
                              EditorFlat(11, 1500, 0, 400),   RdbWriter::Flat(210, 0, 200, -300, 200),
                              EditorFlat(16, 1500, 0, 1000),  EditorFlat(15, 150, 0, 1900)};
        b.Roots[3].Objects[2].Magnitude = static_cast<uint8_t>(MobileTypes::SkeletalWarrior);
        // An archer across the room, 21 units from the start marker, within hearing.
        b.Roots[3].Objects[6].Magnitude = static_cast<uint8_t>(MobileTypes::Archer);
        // A random foe of the crypt's table in the far corner, 45 units from
        // the start marker: entry 3 of the dungeon's drawn list.
        b.Roots[3].Objects[7].FlatFlags = 3;
        // An imp, a spell caster, in the far corner behind the warrior, out
        // of reach of the start marker so that it leaves the first fights alone.
        b.Roots[3].Objects.push_back(EditorFlat(16, 1900, 0, 1900));
        b.Roots[3].Objects.back().Magnitude = static_cast<uint8_t>(MobileTypes::Imp);
        // Where a quest puts its item in the barrow (15 by 37.5 units in).
        b.Roots[3].Objects.push_back(EditorFlat(18, 600, 0, 1500));
    }
    else if (name == "N0000003.RDB")
    {
        // The barrow's second quest spawn marker (the first is in N0000001),
        // amid the room north of the way in: a quest carries the player here.
        b.Roots[3].Objects = {EditorFlat(kQuestSpawnMarker, 1024, 0, 1024)};
    }
    else if (name == "N0000002.RDB")
    {
        RdbWriter::Object start = EditorFlat(10, 1024, -32, 1024);
        start.FlatSoundIndex = 4; // water 32 units above the floor
        b.Roots[2].Objects = {RdbWriter::Model(1024, 0, 1024, Pool)};
        b.Roots[3].Objects = {start};
    }
    b.UnknownObjectCount = 1;
    return RdbWriter::Write(b);
}

void BuildBlocks(const std::filesystem::path& dataFolder)
{
    std::set<std::string> towns;
    std::set<std::string> dungeons;
    CollectBlockNames(dataFolder, towns, dungeons);
    if (towns.empty())
        towns.insert("DEMOAA00.RMB");
    if (dungeons.empty())
        dungeons.insert("N0000000.RDB");

    auto writer = fixtures::BsaWriter::Names();
    for (const std::string& name : towns)
        writer.AddNamed(name, TownBlock(name));
    for (const std::string& name : dungeons)
        writer.AddNamed(name, DungeonBlock(name));
    fixtures::WriteFile(dataFolder / "BLOCKS.BSA", writer.Build());
    std::printf("make-demo-data: %zu town blocks, %zu dungeon blocks\n", towns.size(), dungeons.size());
}

DemoStepRegistration registration{"town and dungeon blocks", 50, &BuildBlocks};

} // namespace

} // namespace km::demo
