/*
 * Checks the arithmetic that links map pixels, pixel ids, longitude/latitude and world
 * coordinates, then the lookups by climate and region and the per-pixel climate and politic maps.
 * The conversions and tables are static and need no file, so most expectations are plain input and
 * output pairs. Rows count from the north while latitude and world Z count from the south, so each
 * conversion between them flips the vertical axis. The last two tests use a MapsFile object,
 * because region names depend on a loaded archive and the pixel maps can be changed.
 */
#include "classic_data/world/MapsFile.h"
#include "fixtures/TempDir.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/world/MapsWriter.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using P = KMPosition;

TEST(WorldGeometryTest, LongitudeLatitudeAndMapPixels)
{
    // Corners and edges of the map.
    EXPECT_EQ(MapsFile::LongitudeLatitudeToMapPixel(0, 0), P(0, 499));
    EXPECT_EQ(MapsFile::LongitudeLatitudeToMapPixel(127999, 63999), P(999, 0));
    EXPECT_EQ(MapsFile::LongitudeLatitudeToMapPixel(127, 127), P(0, 499));
    EXPECT_EQ(MapsFile::LongitudeLatitudeToMapPixel(128, 128), P(1, 498));
    // The way back gives the pixel's south-west corner: 999 * 128 = 127872 and (499 - 0) * 128 =
    // 63872.
    EXPECT_EQ(MapsFile::MapPixelToLongitudeLatitude(999, 0), P(127872, 63872));
    EXPECT_EQ(MapsFile::MapPixelToLongitudeLatitude(0, 499), P(0, 0));
    EXPECT_EQ(MapsFile::MapPixelToLongitudeLatitude(999, 499), P(127872, 0));
    // Pixel -> longitude/latitude -> pixel is the identity on every corner.
    for (const P pixel : {P(0, 0), P(999, 0), P(0, 499), P(999, 499), P(500, 250)})
    {
        const P lonLat = MapsFile::MapPixelToLongitudeLatitude(pixel.X, pixel.Y);
        EXPECT_EQ(MapsFile::LongitudeLatitudeToMapPixel(lonLat.X, lonLat.Y), pixel) << pixel.ToString();
    }
}

TEST(WorldGeometryTest, PixelIds)
{
    EXPECT_EQ(MapsFile::GetMapPixelID(0, 0), 0);
    // An id is y * 1000 + x, so 499 * 1000 + 999 = 499999, and id 1000 opens the second row.
    EXPECT_EQ(MapsFile::GetMapPixelID(999, 499), 499999);
    EXPECT_EQ(MapsFile::GetPixelFromPixelID(499999), P(999, 499));
    EXPECT_EQ(MapsFile::GetPixelFromPixelID(1000), P(0, 1));
    // The position is turned into a pixel first: (0, 0) lies in pixel (0, 499), whose id is 499 *
    // 1000.
    EXPECT_EQ(MapsFile::GetMapPixelIDFromLongitudeLatitude(0, 0), 499000);
    EXPECT_EQ(MapsFile::GetMapPixelIDFromLongitudeLatitude(127999, 63999), 999);
}

TEST(WorldGeometryTest, WorldCoordinates)
{
    EXPECT_EQ(MapsFile::MapPixelToWorldCoord(0, 499), P(0, 0));
    // World coordinates use 32768 units a pixel, and the Y member carries Z: 499 * 32768 =
    // 16351232.
    EXPECT_EQ(MapsFile::MapPixelToWorldCoord(0, 0), P(0, 16351232));
    EXPECT_EQ(MapsFile::MapPixelToWorldCoord(999, 0), P(32735232, 16351232));
    EXPECT_EQ(MapsFile::WorldCoordToMapPixel(32767, 0), P(0, 499));
    EXPECT_EQ(MapsFile::WorldCoordToMapPixel(32768, 32768), P(1, 498));
    EXPECT_EQ(MapsFile::WorldCoordToMapPixel(-1, 0), P(0, 499)); // -1 / 32768 truncates to 0
    EXPECT_EQ(MapsFile::WorldCoordToMapPixel(MapsFile::MaxWorldCoordX - 1, MapsFile::MaxWorldCoordZ - 1), P(999, 0));
    // The world Z of a pixel is the smallest that maps back to it.
    const P corner = MapsFile::MapPixelToWorldCoord(999, 0);
    EXPECT_EQ(MapsFile::WorldCoordToMapPixel(corner.X, corner.Y), P(999, 0));
    // One unit further south already belongs to the next row.
    EXPECT_EQ(MapsFile::WorldCoordToMapPixel(corner.X, corner.Y - 1), P(999, 1));
    EXPECT_EQ(MapsFile::WorldCoordToLongitudeLatitude(0, 0), P(0, 0));
    // The result is the corner of the pixel, 999 * 128 = 127872, and not the last longitude in it,
    // 127999.
    EXPECT_EQ(MapsFile::WorldCoordToLongitudeLatitude(MapsFile::MaxWorldCoordX - 1, MapsFile::MaxWorldCoordZ - 1),
              P(127872, 63872));
}

TEST(WorldGeometryTest, ClimateSettingsTable)
{
    struct Case
    {
        int32_t climate;
        KMLocation::ClimateBaseType type;
        int32_t nature, ground, sky;
        FactionFile::FactionRaces people;
    };
    using B = KMLocation::ClimateBaseType;
    using R = FactionFile::FactionRaces;
    // The climates 223 to 232 are followed by three numbers outside that range; 0, -1 and 233 get
    // the same settings as climate 231.
    const Case cases[] = {
        {223, B::Swamp, 504, 402, 24, R::Zizaru},     {224, B::Desert, 503, 2, 8, R::Qasirin},
        {225, B::Desert, 503, 2, 8, R::Qasirin},      {226, B::Mountain, 510, 102, 0, R::Vardan},
        {227, B::Swamp, 500, 402, 24, R::Qasirin},    {228, B::Swamp, 502, 402, 24, R::Zizaru},
        {229, B::Desert, 501, 2, 24, R::Zizaru},      {230, B::Temperate, 506, 102, 16, R::Zizaru},
        {231, B::Temperate, 504, 302, 16, R::Zizaru}, {232, B::Temperate, 508, 302, 16, R::Zizaru},
        {0, B::Temperate, 504, 302, 16, R::Zizaru},   {-1, B::Temperate, 504, 302, 16, R::Zizaru},
        {233, B::Temperate, 504, 302, 16, R::Zizaru},
    };
    for (const auto& c : cases)
    {
        const auto settings = MapsFile::GetWorldClimateSettings(c.climate);
        // The number asked for is kept even when the settings are the fallback, so -1 comes back
        // as -1.
        EXPECT_EQ(settings.WorldClimate, c.climate);
        EXPECT_EQ(settings.ClimateType, c.type) << c.climate;
        // NatureSet and NatureArchive have to carry the same number, the first as an enum.
        EXPECT_EQ(static_cast<int32_t>(settings.NatureSet), c.nature) << c.climate;
        EXPECT_EQ(settings.NatureArchive, c.nature) << c.climate;
        EXPECT_EQ(settings.GroundArchive, c.ground) << c.climate;
        EXPECT_EQ(settings.SkyBase, c.sky) << c.climate;
        EXPECT_EQ(settings.People, c.people) << c.climate;
        EXPECT_EQ(static_cast<int32_t>(settings.Names), 0);
    }
    EXPECT_EQ(MapsFile::DefaultClimateSettings().WorldClimate, MapsFile::DefaultClimate);
}

TEST(WorldGeometryTest, StaticRegionTables)
{
    EXPECT_EQ(MapsFile::RegionNames()[17], "Korvanmere");
    EXPECT_EQ(MapsFile::RegionNames()[61], "Cyrilades");
    EXPECT_EQ(MapsFile::RegionTemples()[0], 106);
    EXPECT_EQ(MapsFile::RegionTemples()[2], 0);
    EXPECT_EQ(MapsFile::RegionTemples()[61], 94);
    EXPECT_EQ(MapsFile::GetNameBankOfRegion(0), 1);
    EXPECT_EQ(MapsFile::GetNameBankOfRegion(17), 0);
    // A negative index gives bank 0 instead of an error.
    EXPECT_EQ(MapsFile::GetNameBankOfRegion(-3), 0);
    // The name counts only when the index is 0: "Dererud" turns 0 into 23, while 5 passes through
    // unchanged. An unknown name leaves the 0 as it is.
    EXPECT_EQ(MapsFile::PatchRegionIndex(0, "Dererud"), 23);
    EXPECT_EQ(MapsFile::PatchRegionIndex(0, "Vire'z Iroraz"), 0);
    EXPECT_EQ(MapsFile::PatchRegionIndex(5, "Dererud"), 5);
    EXPECT_EQ(MapsFile::PatchRegionIndex(0, "Atlantis"), 0);
    EXPECT_EQ(KMRegion::DungeonTypeNames[14], "Dragon's Den");
    EXPECT_EQ(KMRegion::DungeonTypeNames[18], "Cemetery");
}

TEST(WorldGeometryTest, RegionNamesFollowTheLoadedArchive)
{
    fixtures::TempDir dir("km-geometry");
    MapsFile maps;
    EXPECT_EQ(maps.GetRegionName(17), ""); // nothing loaded
    // The regions are default-constructed and have the indexes 0 to 61, so 62 is the first one
    // past the end.
    std::vector<fixtures::MapsRegion> regions(62);
    fixtures::WriteFile(dir / "MAPS.BSA", fixtures::MapsWriter::Archive(regions));
    ASSERT_TRUE(maps.Load((dir / "MAPS.BSA").string(), FileUsage::UseMemory, true));
    EXPECT_EQ(maps.GetRegionName(17), "Korvanmere");
    EXPECT_EQ(maps.GetRegionName(62), "");
    EXPECT_EQ(maps.GetRegionName(-1), "");
    EXPECT_EQ(maps.GetRegionIndex("Korvanmere"), 17);
    // The lookup minds upper and lower case, and a name that isn't found gives -1.
    EXPECT_EQ(maps.GetRegionIndex("korvanmere"), -1);
}

TEST(WorldGeometryTest, PerPixelQueriesUseTheNextColumn)
{
    MapsFile maps; // no maps loaded: all zero
    // Reads go to column x + 1, so x = 999 uses column 1000 and x = 1000 is outside, which gives
    // -1. Rows aren't shifted: 500 and -1 are both outside.
    EXPECT_EQ(maps.GetClimateIndex(999, 499), 0);
    EXPECT_EQ(maps.GetClimateIndex(1000, 0), -1);
    EXPECT_EQ(maps.GetClimateIndex(0, 500), -1);
    EXPECT_EQ(maps.GetPoliticIndex(0, -1), -1);
    EXPECT_TRUE(maps.SetClimateIndex(999, 499, MapsFile::Climates::Swamp));
    // Read directly from the climate file, the value set at x = 999 sits in column 1000.
    EXPECT_EQ(maps.ClimateFile().GetValue(1000, 499), 228);
    EXPECT_EQ(maps.GetClimateIndex(999, 499), 228);
    EXPECT_TRUE(maps.SetClimateIndex(-1, 0, MapsFile::Climates::Desert)); // column 0
    EXPECT_EQ(maps.ClimateFile().GetValue(0, 0), 224);
    EXPECT_EQ(maps.GetClimateIndex(-1, 0), 224);
    // The setters refuse a pixel for which the getters answer -1, and report it by returning
    // false.
    EXPECT_FALSE(maps.SetClimateIndex(1000, 0, MapsFile::Climates::Desert));
    EXPECT_TRUE(maps.SetPoliticIndex(3, 4, 42));
    EXPECT_EQ(maps.GetPoliticIndex(3, 4), 42);
    EXPECT_FALSE(maps.SetPoliticIndex(0, 500, 1));
}

} // namespace
} // namespace km
