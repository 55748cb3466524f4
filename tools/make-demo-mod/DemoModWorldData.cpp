// The Lantern Fair's world data: "Lantern Fairground", a village of one
// block of stalls and lamps north-west of Harrowgate, the block packed away
// (variant "closed": the lamps only), the general store's tune and the
// fair's book, mapped under id 801.
#include "DemoModWorldData.h"

#include "DemoModels.h"

#include "classic_data/blocks/KMBlockJson.h"
#include "classic_data/world/KMLocationJson.h"
#include "classic_data/world/MapsFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/audio/SongComposer.h"
#include "fixtures/blocks/RmbWriter.h"
#include "fixtures/text/BookWriter.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string_view>

namespace km::demo {

namespace {

namespace fs = std::filesystem;
using fixtures::RmbWriter;
using Ids = DemoModelIds;

constexpr int32_t kRegion = 17;
constexpr int32_t kPixelX = 176;
constexpr int32_t kPixelY = 146;
// Goes into the map table, the exterior header and the exterior data, which have to agree.
constexpr uint16_t kLocationId = 1790;
constexpr const char* kName = "Lantern Fairground";
// Names the block, its entry in the location's block list and the start of its two JSON file
// names, so that they cannot drift apart.
constexpr const char* kBlock = "FAIRAA01.RMB";
// The demo's climate and politic values of region 17's woodlands.
constexpr int32_t kWoodlands = 231;
// 128 + 17 = 145.
constexpr int32_t kPolitic = 128 + kRegion;

// Creates the parent folders and replaces an existing file. Binary mode keeps line ends as given,
// which WriteBytes depends on for songs and books. Throws when the file cannot be opened or the
// write fails.
void WriteText(const fs::path& path, std::string_view text)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    // The explicit length matters: the bytes may contain zeros, which would end a plain C string
    // early.
    WriteText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Builds the location record in memory. Name, ids and coordinates are stored in several places, so
// the later copies are taken from the same constants or from the map table filled first.
KMLocation Fairground()
{
    KMLocation location;
    location.Loaded = true;
    location.Name = kName;
    location.RegionName = MapsFile::RegionNames()[kRegion];
    location.MapTableData.MapId = MapsFile::GetMapPixelID(kPixelX, kPixelY);
    // A map pixel is 128 units wide, and 64 is its middle: 176 * 128 + 64 = 22592.
    location.MapTableData.Longitude = kPixelX * 128 + 64;
    // Latitude counts against the pixel rows, hence the 499: (499 - 146) * 128 + 64 = 45248.
    location.MapTableData.Latitude = (499 - kPixelY) * 128 + 64;
    location.MapTableData.LocationType = KMRegion::LocationTypes::TownVillage;
    location.MapTableData.DungeonType = KMRegion::DungeonTypes::NoDungeon;
    location.MapTableData.Discovered = true;
    location.MapTableData.LocationId = kLocationId;
    auto& header = location.Exterior.RecordElement.Header;
    header.LocationId = kLocationId;
    header.IsExterior = 1;
    header.X = location.MapTableData.Longitude;
    header.Y = location.MapTableData.Latitude;
    header.LocationName = kName;
    auto& exterior = location.Exterior.ExteriorData;
    exterior.AnotherName = kName;
    exterior.MapId = location.MapTableData.MapId;
    exterior.LocationId = kLocationId;
    exterior.Width = 1;
    exterior.Height = 1;
    // One name for the 1 x 1 grid; a larger width or height needs more names.
    exterior.BlockNames = {kBlock};
    location.Climate = MapsFile::GetWorldClimateSettings(kWoodlands);
    location.Politic = kPolitic;
    location.RegionIndex = kRegion;
    return location;
}

KMBlock::RmbBlockFlatObjectRecord Lamp(int32_t x, int32_t z)
{
    // The archive and record passed here are repeated in the fields below, so change both
    // together.
    KMBlock::RmbBlockFlatObjectRecord lamp = RmbWriter::Flat(210, 1, x, 0, z);
    lamp.TextureArchive = 210;
    lamp.TextureRecord = 1;
    return lamp;
}

KMBlock::RmbBlock3dObjectRecord Stall(uint32_t id, int32_t x, int32_t z, int16_t rotation)
{
    KMBlock::RmbBlock3dObjectRecord stall = RmbWriter::Model(id, x, 0, z, rotation);
    // The model id is kept both as text and as a number, and the two have to match.
    stall.ModelId = std::to_string(id);
    stall.ModelIdNum = id;
    return stall;
}

// Grass with one paved street across, no buildings; loose models and flats
// stand at z = 4096 + ZPos.
KMBlock FairBlock(bool open)
{
    KMBlock block;
    block.Type = KMBlock::BlockTypes::Rmb;
    block.Name = kBlock;
    KMBlock::RmbBlockDesc& b = block.RmbBlock;
    b.FldHeader.Name = kBlock;
    auto& ground = b.FldHeader.GroundData;
    ground.Header = {0, 0, 0, 0, 0, 0, 0, 0};
    ground.GroundTiles = Array2D<KMBlock::RmbGroundTiles>(16, 16);
    ground.GroundScenery = Array2D<KMBlock::RmbGroundScenery>(16, 16);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
        {
            // The two middle rows of the 16 make the street.
            const bool street = y == 7 || y == 8;
            // Bit field and texture record carry the same tile number, 46 for the street and 1 for
            // the grass.
            ground.GroundTiles(x, y).TileBitfield = static_cast<uint8_t>(street ? 46 : 1);
            ground.GroundTiles(x, y).TextureRecord = street ? 46 : 1;
            ground.GroundScenery(x, y).TileBitfield = 255;
            ground.GroundScenery(x, y).TextureRecord = -1;
        }
    b.FldHeader.AutoMapData.assign(4096, 0);

    // Two rows of stalls along the street: counters with a table beside each.
    if (open)
        for (int32_t i = 0; i < 4; ++i)
        {
            // Counters stand at x 700, 1600, 2500 and 3400, with each table 300 further on. By the
            // 4096 + ZPos rule the rows lie at z 2596 and 1496, the tables at 2796.
            const int32_t x = 700 + i * 900;
            b.Misc3dObjectRecords.push_back(Stall(Ids::Counter, x, -1500, 0));
            b.Misc3dObjectRecords.push_back(Stall(Ids::Table, x + 300, -1300, 0));
            b.Misc3dObjectRecords.push_back(Stall(Ids::Counter, x, -2600, 1024));
        }
    // Outside the `open` test, so both variants get the same five lamps, at x 400 to 3600 and z
    // 2048, between the two rows of counters.
    for (int32_t i = 0; i < 5; ++i)
        b.MiscFlatObjectRecords.push_back(Lamp(400 + i * 800, -2048));
    // Taken from the lists once they are filled: 12 models and 5 flats when open, 0 and 5 when
    // closed. The counts are single bytes, so neither list may pass 255 entries.
    b.FldHeader.NumMisc3dObjectRecords = static_cast<uint8_t>(b.Misc3dObjectRecords.size());
    b.FldHeader.NumMiscFlatObjectRecords = static_cast<uint8_t>(b.MiscFlatObjectRecords.size());
    return block;
}

// Turns text into the bytes of one book page: the centring code once at the front, then a zero
// byte for each line break and the other characters unchanged. "a\nb" becomes FD 61 00 62.
std::vector<uint8_t> Page(std::string_view text)
{
    std::vector<uint8_t> bytes{0xFD}; // centred
    for (const char c : text)
        bytes.push_back(c == '\n' ? uint8_t{0x00} : static_cast<uint8_t>(c));
    return bytes;
}

std::vector<uint8_t> FairBook()
{
    fixtures::BookWriter book;
    // The book mapping in WriteDemoModWorldData repeats this title, so change both.
    book.title = "The Lantern Fair of Harrowgate";
    book.author = "A Lamplighter";
    book.price = 120;
    book.pages = {Page("The Lantern Fair\n\nEach spring the fair comes\nnorth-west of Harrowgate and\nhangs its "
                       "paper lamps\nover the stalls."),
                  Page("When the fair packs away\n\nthe stalls go on the carts,\nbut the lamps stay lit for\nthe "
                       "travellers on the road.")};
    return book.Build();
}

} // namespace

// Writes each file in turn and overwrites what an earlier run left. An exception stops the run,
// and the files already written stay.
void WriteDemoModWorldData(const fs::path& sourceFolder)
{
    const fs::path world = sourceFolder / "WorldData";
    // The 17 in the file name is typed by hand and has to follow kRegion.
    WriteText(world / "locationnew-fair-17.json", KMLocationJson::Serialize(Fairground()));
    WriteText(world / (std::string(kBlock) + ".json"), KMBlockJson::Serialize(FairBlock(true)));
    // The variant name goes between the block name and the extension: "FAIRAA01.RMBclosed.json"
    // beside "FAIRAA01.RMB.json".
    WriteText(world / (std::string(kBlock) + "closed.json"), KMBlockJson::Serialize(FairBlock(false)));

    // The file name and the name given to the composer are the same song, so rename them together.
    WriteBytes(sourceFolder / "Sound" / "song_gshop.mid",
               fixtures::SongComposer::Compose("song_gshop", SongMood::Day, false));

    WriteBytes(sourceFolder / "Books" / "LANTERN1.TXT", FairBook());
    // The inner list holds only pairs that start with a string, so the JSON library makes it one
    // object, here the array's single entry. "Name" has to match the book file written above.
    const nlohmann::json mapping = nlohmann::json::array(
        {{{"Name", "LANTERN1.TXT"}, {"Title", "The Lantern Fair of Harrowgate"}, {"ID", 801}, {"IsUnique", false}}});
    WriteText(sourceFolder / "Books" / "LanternFairBooks.json", mapping.dump(4) + "\n");
}

} // namespace km::demo
