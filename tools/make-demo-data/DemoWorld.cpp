// Demo world: the world map with its 62 regions and a few places, the
// climate and politic maps, gentle terrain heights and flat captions.
#include "DemoData.h"
#include "DemoGuilds.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/world/FlatsCfgWriter.h"
#include "fixtures/world/MapsWriter.h"
#include "fixtures/world/PakWriter.h"
#include "fixtures/world/WoodsWriter.h"

#include <cmath>
#include <vector>

namespace km::demo {

namespace {

using fixtures::MapsDungeonBlock;
using fixtures::MapsLocation;
using fixtures::MapsRegion;

constexpr int32_t kRegionCount = 62;
// Regions lie on an 8 x 8 grid of 125 x 62 map pixels; the two last cells and
// the rows below the grid are sea.
constexpr int32_t kCellWidth = 125;
constexpr int32_t kCellHeight = 62;
constexpr uint8_t kOcean = 64;
constexpr uint8_t kOceanClimate = 223;

void PlaceAt(MapsLocation& location, int32_t pixelX, int32_t pixelY)
{
    location.longitude = pixelX * 128 + 64;
    location.latitude = (499 - pixelY) * 128 + 64;
    // The low 20 bits of the map id are the map pixel id, x + y * 1000.
    location.mapId = pixelX + pixelY * 1000;
}

void Grid(MapsLocation& location, uint8_t width, uint8_t height, std::vector<uint8_t> index,
          std::vector<uint8_t> number)
{
    location.width = width;
    location.height = height;
    location.blockIndex = std::move(index);
    location.blockNumber = std::move(number);
    location.blockCharacter.assign(location.blockIndex.size(), 0);
}

uint16_t DungeonBits(uint16_t number, bool start, uint16_t letter)
{
    return static_cast<uint16_t>(number | (start ? 0x400 : 0) | (letter << 11));
}

std::vector<MapsRegion> DemoRegions()
{
    std::vector<MapsRegion> regions(kRegionCount);

    // Korvanmere (region 17): a town, a temple and two dungeons. Each
    // location's building list holds one entry for every named building of
    // its blocks (each town block has its own kind of building first, then
    // a tavern, or a general store in a tavern block, then a house), so a
    // town finds every building it lays out in the list and leaves none.
    MapsLocation town;
    town.name = "Harrowgate";
    town.locationType = 0; // TownCity
    town.locationId = 1701;
    town.discovered = true;
    PlaceAt(town, 180, 150);
    // TVRNAA01.RMB, GENRAA02.RMB / RESIAA03.RMB, BANKAA04.RMB
    Grid(town, 2, 2, {0, 1, 2, 6}, {1, 2, 3, 4});
    // The blocks' taverns, general stores and bank, in the order the
    // blocks (row by row) take them.
    // The bank block's Mages Guild hall (GuildHall, faction 40) comes last.
    town.buildings = {{101, 0, 0, 1701, 15, 12}, {102, 0, 1, 1701, 9, 10},  {103, 0, 2, 1701, 9, 8},
                      {104, 0, 3, 1701, 3, 14},  {105, 0, 4, 1701, 15, 9},  {106, 0, 5, 1701, 15, 11},
                      {107, 0, 6, 1701, 15, 13}, {108, kGuildHallFaction, 7, 1701, 11, 14}};
    town.doorCount = 8;

    MapsLocation temple;
    temple.name = "Shrine of the Lantern";
    temple.locationType = 5; // ReligionTemple
    temple.locationId = 1702;
    PlaceAt(temple, 200, 140);
    Grid(temple, 1, 1, {13}, {1}); // TEMPAAA01.RMB
    temple.buildings = {{201, 36, 0, 1702, 14, 15}, {202, 0, 1, 1702, 15, 9}}; // the region's temple, an inn
    temple.doorCount = 2;

    MapsLocation dungeon;
    dungeon.name = "Blackfen Barrow";
    dungeon.locationType = 10; // DungeonRuin
    dungeon.dungeonType = 0;   // Crypt
    dungeon.locationId = 1703;
    dungeon.dungeonLocationId = 1704;
    PlaceAt(dungeon, 210, 170);
    Grid(dungeon, 1, 1, {17}, {1}); // DUNGAA01.RMB
    dungeon.buildings = {{251, 0, 0, 1703, 9, 7}, {252, 0, 1, 1703, 15, 6}};
    dungeon.doorCount = 2;
    dungeon.hasDungeon = true;
    // Each dungeon's record header has its own Unknown2, which picks its
    // song; the 17-byte dungeon headers are alike.
    dungeon.dungeonRecordUnknown2 = 0x00010203;
    const uint16_t inner = 0;  // letter N
    const uint16_t border = 4; // letter B
    dungeon.dungeonBlocks = {
        {0, 0, DungeonBits(1, true, inner)},   {1, 0, DungeonBits(2, false, inner)},
        {0, 1, DungeonBits(3, false, inner)},  {-1, 0, DungeonBits(1, false, border)},
        {0, -1, DungeonBits(1, false, border)}, {1, -1, DungeonBits(1, false, border)},
        {2, 0, DungeonBits(1, false, border)},  {1, 1, DungeonBits(1, false, border)},
        {0, 2, DungeonBits(1, false, border)},  {-1, 1, DungeonBits(1, false, border)},
    };

    // A second dungeon of the region, of the same blocks.
    MapsLocation cairn = dungeon;
    cairn.name = "Wraithmoor Cairn";
    cairn.locationType = 7; // DungeonKeep
    cairn.locationId = 1705;
    cairn.dungeonLocationId = 1706;
    PlaceAt(cairn, 230, 160);
    cairn.buildings = {{261, 0, 0, 1705, 9, 8}, {262, 0, 1, 1705, 15, 7}};
    cairn.dungeonRecordUnknown2 = 0x0004F00D;
    // A cemetery of the region (dungeon type 18), where a new vampire wakes.
    MapsLocation cemetery = dungeon;
    cemetery.name = "Ashvale Cemetery";
    cemetery.locationType = 12; // Graveyard
    cemetery.dungeonType = 18;  // Cemetery
    cemetery.locationId = 1707;
    cemetery.dungeonLocationId = 1708;
    PlaceAt(cemetery, 190, 175);
    cemetery.buildings = {{271, 0, 0, 1707, 9, 8}, {272, 0, 1, 1707, 15, 7}};
    cemetery.dungeonRecordUnknown2 = 0x00070809;
    regions[17].locations = {town, temple, dungeon, cairn, cemetery};

    // Glenhallow (region 18): a small village.
    MapsLocation village;
    village.name = "Millbrook";
    village.locationType = 2; // TownVillage
    village.locationId = 1801;
    PlaceAt(village, 310, 160);
    Grid(village, 1, 1, {2}, {3}); // RESIAA03.RMB
    village.buildings = {{301, 0, 0, 1801, 15, 6}}; // the inn
    regions[18].locations = {village};
    return regions;
}

// The region whose grid cell holds a map pixel, or -1 for the sea.
int32_t RegionAt(int32_t x, int32_t y)
{
    const int32_t column = x / kCellWidth;
    const int32_t row = y / kCellHeight;
    if (row >= 8)
        return -1;
    const int32_t region = row * 8 + column;
    return region < kRegionCount ? region : -1;
}

uint8_t ClimateOf(int32_t region, int32_t y)
{
    if (region < 0)
        return kOceanClimate;
    if (y < 124)
        return 226; // Mountain in the north
    if (y < 310)
        return 231; // Woodlands
    if (y < 372)
        return 230; // MountainWoods
    return 224;     // Desert in the south
}

// Both maps hold map pixel x in column x + 1; column 0 repeats pixel 0.
void BuildMaps(fixtures::PakWriter& climate, fixtures::PakWriter& politic)
{
    std::vector<uint8_t> climates(1001 * 500);
    std::vector<uint8_t> politics(1001 * 500);
    for (int32_t y = 0; y < 500; ++y)
    {
        for (int32_t column = 0; column < 1001; ++column)
        {
            const int32_t x = column == 0 ? 0 : column - 1;
            const int32_t region = RegionAt(x, y);
            climates[static_cast<size_t>(y) * 1001 + column] = ClimateOf(region, y);
            politics[static_cast<size_t>(y) * 1001 + column] =
                region < 0 ? kOcean : static_cast<uint8_t>(128 + region);
        }
    }
    climate.Map(climates);
    politic.Map(politics);
}

std::vector<uint8_t> GentleHills()
{
    std::vector<uint8_t> heights(1000 * 500);
    for (int32_t y = 0; y < 500; ++y)
        for (int32_t x = 0; x < 1000; ++x)
        {
            if (RegionAt(x, y) < 0)
                continue; // sea level
            const double wave = std::sin(x / 40.0) * std::cos(y / 30.0);
            heights[static_cast<size_t>(x) + static_cast<size_t>(y) * 1000] =
                static_cast<uint8_t>(24 + std::lround(8.0 * wave));
        }
    return heights;
}

void BuildWorld(const std::filesystem::path& dataFolder)
{
    fixtures::WriteFile(dataFolder / "MAPS.BSA", fixtures::MapsWriter::Archive(DemoRegions()));

    fixtures::PakWriter climate;
    fixtures::PakWriter politic;
    BuildMaps(climate, politic);
    fixtures::WriteFile(dataFolder / "CLIMATE.PAK", climate.Build());
    fixtures::WriteFile(dataFolder / "POLITIC.PAK", politic.Build());

    fixtures::WoodsWriter woods;
    woods.Heights(GentleHills());
    fixtures::WriteFile(dataFolder / "WOODS.WLD", woods.Build());

    // Their talk portraits lie past the townspeople's faces, where the
    // even records are men and the odd ones women (DemoPortraits.cpp).
    fixtures::FlatsCfgWriter flats;
    flats.Flat(182, 0, "Innkeeper", "male", 0, 0, 360)
        .Flat(182, 1, "Shopkeeper", "female", 0, 0, 361)
        .Flat(182, 2, "Temple priest", "male", 0, 0, 362)
        .Flat(182, 3, "Village elder", "female", 0, 0, 363)
        .Flat(175, 3, "Gravewarden", "male", 0, 0, 364);
    fixtures::WriteTextFile(dataFolder / "FLATS.CFG", flats.Text());
}

static DemoStepRegistration registration{"world map, climate, politic and height maps, flats", 40, &BuildWorld};

} // namespace

} // namespace km::demo
