/*
 * Checks a town's navigation grid from its sizing to its export. Formatting sets the size at 64
 * cells a side for each block, ground data then fills the blocks with weights, and flags are set
 * on single cells. A cell is one byte, with the weight in the upper four bits and the flags in the
 * lower four. World and scene coordinates are converted to and from cells, where rows count from
 * the north, so y grows as the world's z falls. Reading cells works without a location, while the
 * conversions need one.
 */
#include "TownGridFixture.h"

#include "engine/FileText.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace km {
namespace {

using Flags = CityNavigation::TileFlags;

class CityNavigationTest : public fixtures::TownGridFixture
{
};

TEST_F(CityNavigationTest, FormattingClampsTheTownToOneToEightBlocks)
{
    struct Case
    {
        int32_t width, height, gridWidth, gridHeight;
    };
    CityNavigation* grid = MakeTown(1, 1);
    // The same grid is formatted again for each case, both larger and smaller than before. A width
    // of 12 is cut to 8 blocks, 512 cells, while 0 and -4 are raised to 1 block, 64 cells.
    for (const Case& c : {Case{3, 2, 192, 128}, Case{12, 1, 512, 64}, Case{0, 0, 64, 64}, Case{-4, 9, 64, 512}})
    {
        grid->FormatNavigation("Vale", "Harrowgate", c.width, c.height);
        EXPECT_EQ(grid->NavGridWidth(), c.gridWidth) << c.width;
        EXPECT_EQ(grid->NavGridHeight(), c.gridHeight) << c.height;
        EXPECT_EQ(grid->GetRawNavGridValueLocal(KMPosition(c.gridWidth - 1, c.gridHeight - 1)), 0);
    }
}

TEST_F(CityNavigationTest, GroundRecordsGiveTheirWeights)
{
    struct Case
    {
        int32_t record, weight;
    };
    // The last two records show that multiples of 256 are dropped: 258 counts as 2 and 558 as 46.
    const Case cases[] = {{0, 0},   {1, 6},   {2, 12},  {3, 4},   {4, 7},   {5, 0},   {6, 0},  {20, 0},
                          {21, 0},  {30, 0},  {31, 0},  {46, 15}, {47, 15}, {55, 15}, {9, 7},  {63, 7},
                          {256 + 2, 12}, {512 + 46, 15}};
    for (const Case& c : cases)
    {
        CityNavigation* grid = MakeTown(1, 1);
        grid->SetRMBData(Block(c.record), 0, 0);
        EXPECT_EQ(grid->GetNavGridWeightLocal(5, 5), c.weight) << "record " << c.record;
        grid->sceneObject().SetActive(false);
    }
}

TEST_F(CityNavigationTest, ABlockFillsItsRowsFromTheNorthAndKeepsSolidCells)
{
    CityNavigation* grid = MakeTown(3, 2);
    KMBlock block = Block(1, {{10, 3}});
    // Ground tile (2, 1) covers cells 8 to 11 on x and 4 to 7 on y.
    block.RmbBlock.FldHeader.GroundData.GroundTiles(2, 1).TextureRecord = 46;
    // In a town two blocks high, block row 0 is the northern one here and lands at cell row (2 - 1
    // - 0) * 64 = 64. Row 1 therefore starts at cell row 0.
    grid->SetRMBData(block, 0, 0);
    EXPECT_EQ(grid->GetNavGridWeightLocal(0, 63), 0) << "block row 0 fills rows 64 to 127";
    EXPECT_EQ(grid->GetNavGridWeightLocal(0, 64), 6);
    EXPECT_EQ(grid->GetNavGridWeightLocal(63, 127), 6);
    EXPECT_EQ(grid->GetNavGridWeightLocal(64, 64), 0) << "block (1, 0) is not filled";
    EXPECT_EQ(grid->GetNavGridWeightLocal(10, 64 + 3), 0) << "a solid automap cell stays shut";
    for (int32_t y = 4; y < 8; ++y)
        for (int32_t x = 8; x < 12; ++x)
            EXPECT_EQ(grid->GetNavGridWeightLocal(x, 64 + y), 15) << x << ", " << y;
    // This cell and the next lie just past the changed tile, to its right and above it, and must
    // keep the weight of record 1.
    EXPECT_EQ(grid->GetNavGridWeightLocal(12, 64 + 4), 6);
    EXPECT_EQ(grid->GetNavGridWeightLocal(8, 64 + 8), 6);

    grid->SetRMBData(Block(2), 2, 1);
    EXPECT_EQ(grid->GetNavGridWeightLocal(128, 0), 12);
    EXPECT_EQ(grid->GetNavGridWeightLocal(191, 63), 12);
    EXPECT_EQ(grid->GetNavGridWeightLocal(128, 64), 0);
}

TEST_F(CityNavigationTest, BlocksOutsideTheTownAreRefused)
{
    CityNavigation* grid = MakeTown(3, 2);
    // The values 3 and 2 are the first ones past the town's size, and -1 is the last one before
    // it.
    for (const auto& [x, y] : {std::pair{3, 0}, std::pair{-1, 0}, std::pair{0, 2}, std::pair{0, -1}})
    {
        try
        {
            grid->SetRMBData(Block(1), x, y);
            ADD_FAILURE() << x << ", " << y << " accepted";
        }
        catch (const CityNavigation::NavigationError& error)
        {
            EXPECT_STREQ(error.what(), "CityNavigation.SetRMBData() coordinates out of range.");
        }
    }
}

TEST_F(CityNavigationTest, ShortBlockDataLeavesTheMissingCellsShut)
{
    CityNavigation* grid = MakeTown(1, 1);
    KMBlock block = Block(46);
    // The automap keeps 10 rows of cells and the ground 2 rows of tiles, which cover 8 rows of
    // cells. Row 7 has both and is filled, row 8 has no tile left, and row 63 has neither. A cell
    // needs both to be opened.
    block.RmbBlock.FldHeader.AutoMapData.resize(64 * 10);
    block.RmbBlock.FldHeader.GroundData.GroundTiles = Array2D<KMBlock::RmbGroundTiles>(16, 2);
    for (auto& tile : block.RmbBlock.FldHeader.GroundData.GroundTiles.Data)
        tile.TextureRecord = 46;
    grid->SetRMBData(block, 0, 0);
    EXPECT_EQ(grid->GetNavGridWeightLocal(0, 7), 15);
    EXPECT_EQ(grid->GetNavGridWeightLocal(0, 8), 0);
    EXPECT_EQ(grid->GetNavGridWeightLocal(0, 63), 0);
}

TEST_F(CityNavigationTest, FlagsSitBesideTheWeight)
{
    CityNavigation* grid = MakeTown(1, 1);
    grid->SetRMBData(Block(2), 0, 0);
    const KMPosition cell(7, 9);
    EXPECT_FALSE(grid->HasFlags(cell, Flags::Occupied));
    grid->SetFlags(cell, Flags::Occupied);
    EXPECT_TRUE(grid->HasFlags(cell, Flags::Occupied));
    // Asking for no flags is true for any cell inside the grid, but false outside it, as the loop
    // below shows.
    EXPECT_TRUE(grid->HasFlags(cell, Flags::None));
    EXPECT_EQ(grid->GetNavGridWeightLocal(cell), 12);
    // Weight 12 in the upper bits gives 12 * 16 = 192, and the occupied flag adds 1. Clearing the
    // flag must bring back 192 with the weight untouched.
    EXPECT_EQ(grid->GetRawNavGridValueLocal(cell), 193);
    grid->ClearFlags(cell.X, cell.Y, Flags::Occupied);
    EXPECT_EQ(grid->GetRawNavGridValueLocal(cell), 192);
    // Outside the grid: nothing set, nothing read.
    for (const KMPosition outside : {KMPosition(-1, 0), KMPosition(64, 0), KMPosition(0, 64)})
    {
        grid->SetFlags(outside, Flags::Occupied);
        EXPECT_FALSE(grid->HasFlags(outside, Flags::Occupied));
        EXPECT_FALSE(grid->HasFlags(outside, Flags::None));
        EXPECT_EQ(grid->GetNavGridWeightLocal(outside), 0);
        EXPECT_EQ(grid->GetRawNavGridValueLocal(outside), 0);
    }
}

TEST_F(CityNavigationTest, WorldPositionsMapToCellsClampedToTheTown)
{
    CityNavigation* grid = MakeTown(3, 2);
    const KorvanmereLocation::WorldRect rect = grid->Location()->LocationRect();
    ASSERT_EQ(rect.right - rect.left, 3 * 4096);
    ASSERT_EQ(rect.bottom - rect.top, 2 * 4096);
    struct Case
    {
        KMPosition world, cell;
    };
    // Positions scale by their share of the town, times the last cell index, and are then
    // truncated. The last case is half way on both axes: 0.5 * 191 = 95.5 gives 95, and 0.5 * 127
    // = 63.5 gives 63. Positions beyond an edge end up on the nearest border cell.
    const Case cases[] = {
        {{rect.left - 500, rect.bottom}, {0, 0}},
        {{rect.right + 500, rect.bottom}, {191, 0}},
        {{rect.left, rect.bottom + 500}, {0, 0}},
        {{rect.left, rect.top - 500}, {0, 127}},
        {{rect.right, rect.top}, {191, 127}},
        {{rect.left + 4096 * 3 / 2, rect.bottom - 4096}, {95, 63}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid->WorldToNavGridPosition(c.world), c.cell) << c.world.ToString();
    EXPECT_EQ(grid->NavGridToWorldPosition(KMPosition(0, 0)), KMPosition(rect.left, rect.bottom));
    // A cell is 64 world units wide, so 10 cells are 640 and 20 cells are 1280. The second is
    // subtracted because rows run against the world's z.
    EXPECT_EQ(grid->NavGridToWorldPosition(KMPosition(10, 20)), KMPosition(rect.left + 640, rect.bottom - 1280));
    const Vector2 uv = grid->GetNavGridUV(KMPosition(rect.left - 1, rect.top - 1));
    EXPECT_EQ(uv.x, 0.0f);
    EXPECT_EQ(uv.y, 1.0f);
}

TEST_F(CityNavigationTest, SceneAndWorldPositionsMeetAtTheCellsMiddle)
{
    const Vector3 origin(100.0f, 5.0f, -40.0f);
    CityNavigation* grid = MakeTown(2, 2, origin);
    const KorvanmereLocation::LocationSummary summary = grid->Location()->Summary();
    const KMPosition world(summary.WorldCoordX + 4000, summary.WorldCoordZ + 800);
    // 4000 / 40 + 0.8 and 800 / 40 - 0.8; the height is the town's without a terrain.
    const Vector3 scene = grid->WorldToScenePosition(world, true);
    EXPECT_FLOAT_EQ(scene.x, 100.0f + 100.0f + 0.8f);
    EXPECT_FLOAT_EQ(scene.y, 5.0f);
    EXPECT_FLOAT_EQ(scene.z, -40.0f + 20.0f - 0.8f);
    // The way back does not take off the 0.8: it converts the plain point, so it is not an exact
    // inverse of the call above.
    EXPECT_EQ(grid->SceneToWorldPosition(Vector3(100.0f + 100.0f, 0.0f, -40.0f + 20.0f)), world);
    // The x offset is 0.99 of a world unit, which must be cut to 0 and not rounded up to 1.
    EXPECT_EQ(grid->SceneToWorldPosition(Vector3(100.0f + 0.99f / 40.0f, 0.0f, -40.0f)),
              KMPosition(summary.WorldCoordX, summary.WorldCoordZ))
        << "truncated";
}

TEST_F(CityNavigationTest, ConversionsNeedALocationWithAMapId)
{
    CityNavigation* withoutId = MakeTown(1, 1, Vector3(), 0);
    SceneObject* bare = SceneObject::Create("Bare");
    // This grid has no location at all, while the other has one with map id 0. Both must give the
    // same error.
    CityNavigation* alone = bare->AddComponent<CityNavigation>();
    alone->FormatNavigation("Vale", "Nowhere", 1, 1);
    for (CityNavigation* grid : {withoutId, alone})
    {
        const auto expectError = [](auto&& call) {
            try
            {
                call();
                ADD_FAILURE() << "no error";
            }
            catch (const CityNavigation::NavigationError& error)
            {
                EXPECT_STREQ(error.what(), CityNavigation::noLocationError);
            }
        };
        expectError([&] { grid->SceneToWorldPosition(Vector3()); });
        expectError([&] { grid->WorldToScenePosition(KMPosition(), false); });
        expectError([&] { grid->NavGridToWorldPosition(KMPosition()); });
        // Cells can still be read without a location, because local coordinates need no
        // conversion.
        EXPECT_EQ(grid->GetNavGridWeightLocal(0, 0), 0);
    }
}

TEST_F(CityNavigationTest, TheSpawnSearchTriesOneCandidateMoreThanItsAttempts)
{
    CityNavigation* grid = MakeTown(1, 1);
    // Nothing is walkable: every candidate is drawn and refused.
    Random::InitState(7);
    KMPosition found(5, 5);
    EXPECT_FALSE(grid->GetRandomSpawnPosition(KMPosition(30, 30), found, 4, 10));
    // A failed search overwrites the caller's value with (-1, -1) instead of leaving (5, 5) in
    // place.
    EXPECT_EQ(found, KMPosition(-1, -1));
    const RandomState after = Random::State();
    Random::InitState(7);
    // Draws the same numbers from the same seed and compares the generator's state. The upper
    // bound is exclusive, so offsets run from -4 to 4 on each axis. Ten attempts allow 11
    // candidates, 22 draws in all.
    for (int32_t i = 0; i < 11 * 2; ++i)
        Random::Range(-4, 5);
    EXPECT_EQ(Random::State(), after) << "11 candidates of two draws each";

    // One walkable cell within a radius of 0 is found at once.
    KMBlock block = Block(0);
    // Tile (7, 7) covers cells 28 to 31 on both axes. The centre (29, 30) lies inside it, and with
    // a radius of 0 the centre is the only candidate, tried even with 0 attempts. The centre (2,
    // 2) lies outside it, so every try fails.
    block.RmbBlock.FldHeader.GroundData.GroundTiles(7, 7).TextureRecord = 46;
    grid->SetRMBData(block, 0, 0);
    EXPECT_TRUE(grid->GetRandomSpawnPosition(KMPosition(29, 30), found, 0, 0));
    EXPECT_EQ(found, KMPosition(29, 30));
    EXPECT_FALSE(grid->GetRandomSpawnPosition(KMPosition(2, 2), found, 0, 3));
}

TEST_F(CityNavigationTest, TheRawImageGoesOnlyIntoThePersistentFolder)
{
    Paths::SetPersistentDataPath(temp_.Path() / "persistent");
    std::filesystem::create_directories(temp_.Path() / "persistent");
    CityNavigation* grid = MakeTown(2, 1);
    // Block (1, 0) starts at cell x = 64, so the first half of each row stays 0 in the image.
    grid->SetRMBData(Block(2), 1, 0);
    grid->SetFlags(KMPosition(64, 1), Flags::Occupied);
    ASSERT_TRUE(grid->SaveTestRawImage("grid.raw"));
    std::ifstream file(temp_.Path() / "persistent" / "grid.raw", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // One byte per cell with no header, row after row: cell (x, y) is at y * 128 + x.
    ASSERT_EQ(bytes.size(), 128u * 64u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[64], 192);
    EXPECT_EQ(bytes[128 + 64], 193) << "row 1, cell 64";

    // Only a plain file name is accepted. A path that climbs, is absolute or names a folder is
    // refused, and so are two dots and an empty name.
    for (const char* path : {"../grid.raw", "/tmp/grid.raw", "maps/grid.raw", "..", ""})
    {
        // A new capture for each path, so that the message of an earlier refusal cannot satisfy
        // the check.
        fixtures::LogCapture log;
        EXPECT_FALSE(grid->SaveTestRawImage(path)) << path;
        EXPECT_TRUE(log.Contains(LogType::Error, "refused")) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "grid.raw"));
}

} // namespace
} // namespace km
