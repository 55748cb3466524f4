/*
 * Checks how nature sprites are scattered over a terrain tile: which cells may hold one, how
 * likely that is, where the sprite stands and which record it shows. The helpers write heights and
 * ground tiles straight into a tile instead of running its update, LayoutSprites turns them into a
 * list, and the tests map sprites back to their cells. LayoutNature is then held to that same list
 * in a billboard batch. The global random generator and the mesh replacement hooks are shared
 * state: a layout must leave the first as it found it, and the fixture clears the second around
 * each test.
 */
#include "TerrainTileFixture.h"

#include "engine/Random.h"
#include "engine/jobs/Jobs.h"
#include "scene/KorvanmereBillboardBatch.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainHeights.h"
#include "terrain/TerrainHelper.h"
#include "world/tiles/DefaultTerrainNature.h"
#include "world/tiles/NatureMeshReplacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace km {
namespace {

using Sprite = DefaultTerrainNature::Sprite;

// Height samples per side, one more than the 128 ground cells, since samples sit on the cells'
// corners.
constexpr int32_t kDim = 129;
// Divides a height to bring it into the 0-1 range of the samples: 100 becomes about 0.065.
constexpr float kTop = 1539.0f;
// Ground kinds as held in the low six bits of a tilemap byte; higher bits are masked off with 63
// before comparing.
constexpr uint8_t kWater = 0, kDirt = 1, kGrass = 2, kStone = 3, kRoad = 46;
// The sampler's default beach (40) in normalised height, and ground well above it.
constexpr float kBelowBeach = 35.0f / kTop;
// Stands at 100 against the beach's 40, so flat land made with it is never refused for its height.
constexpr float kLand = 100.0f / kTop;

class TerrainNatureTest : public fixtures::TerrainTileFixture
{
protected:
    TerrainNatureTest()
    {
        // The empty list writes no ground archives, as these tests supply the ground cells
        // themselves.
        WriteWorld(fixtures::TerrainFolderWriter(), {});
        NatureMeshReplacement::Reset();
        Root();
    }
    ~TerrainNatureTest() override
    {
        // Outstanding jobs are finished first, before the hooks and then the base fixture's state
        // are taken down.
        Jobs::CompleteAll();
        NatureMeshReplacement::Reset();
    }

    // A sprite batch of nature archive 503 (32 records of 16 x 32).
    KorvanmereBillboardBatch* NatureBatch()
    {
        std::vector<fixtures::TextureRecordLayout> records;
        for (int32_t r = 0; r < 32; ++r)
            records.push_back(fixtures::TextureArchives::Solid(16, 32, static_cast<uint8_t>(1 + r)));
        // The archive and both shaders are put in place before SetMaterial asks for archive 503.
        WriteArchive(503, records);
        for (const char* name : {"Korvanmere/BillboardBatch", "Korvanmere/BillboardBatchNoShadows"})
            ShaderLibrary::Register(Shader::Parse(name, "//! property _MainTex 2D white\n"));
        auto* batch = SceneObject::Create("Nature")->AddComponent<KorvanmereBillboardBatch>();
        batch->SetMaterial(503);
        return batch;
    }

    // A tile at map pixel (px, py) whose update gave these heights (sample
    // (x, y), 0-1) and ground tiles (cell (x, y)), on a tile object at the
    // streamer's position for it.
    static KorvanmereTerrain* PreparedTile(int32_t px, int32_t py, const std::function<float(int32_t, int32_t)>& height,
                                           const std::function<uint8_t(int32_t, int32_t)>& ground,
                                           int32_t worldHeight = 255, int32_t climate = 231, Rect locationRect = {})
    {
        KorvanmereTerrain* tile = MakeTile(px, py);
        // Keeps the tile away from the world's origin, so mixing up local and world positions
        // gives wrong heights instead of passing unnoticed.
        tile->transform().SetPosition({819.2f * 3, 0.0f, -819.2f * 2});
        MapPixelData& map = tile->MapData;
        map.mapPixelX = px;
        map.mapPixelY = py;
        map.worldHeight = worldHeight;
        map.worldClimate = climate;
        map.locationRect = locationRect;
        // Heights are indexed (y, x) here and row by row in the flat copy, whereas the tilemap
        // below is indexed (x, y). Swapping either pair would transpose the tile without any
        // error, as both grids are square.
        map.heightmapSamples = Array2D<float>(kDim, kDim);
        std::vector<float> rows(static_cast<size_t>(kDim * kDim));
        for (int32_t y = 0; y < kDim; ++y)
            for (int32_t x = 0; x < kDim; ++x)
                rows[static_cast<size_t>(y * kDim + x)] = map.heightmapSamples(y, x) = height(x, y);
        map.tilemapSamples = Array2D<uint8_t>(128, 128);
        for (int32_t y = 0; y < 128; ++y)
            for (int32_t x = 0; x < 128; ++x)
                map.tilemapSamples(x, y) = ground(x, y);
        auto data = std::make_shared<TerrainHeights>(kDim);
        // The terrain spreads 128 sample steps over 819.2 units, 6.4 each, and a sample of 1
        // stands at 1539 x 1.5 = 2308.5.
        data->SetSize({819.2f, kTop * 1.5f, 819.2f});
        data->SetHeights(0, 0, rows, kDim);
        // The terrain gets the same heights as MapData, because a layout needs both and the tests
        // compare positions with the terrain's.
        tile->GetComponent<Terrain>()->SetTerrainData(data);
        return tile;
    }

    // Flat grass at world height 255 in climate 231, which gives each cell the full grass chance
    // of 0.9.
    static KorvanmereTerrain* GrassTile(int32_t px, int32_t py, Rect locationRect = {})
    {
        return PreparedTile(
            px, py, [](int32_t, int32_t) { return kLand; }, [](int32_t, int32_t) { return kGrass; }, 255, 231,
            locationRect);
    }

    // The ground cell of a sprite.
    static void CellOf(const Sprite& sprite, int32_t& x, int32_t& y)
    {
        // Sprites are spaced 6.4 x 129 / 128 = 6.45 apart, slightly more than a ground cell. Cell
        // 41 thus lies at 264.45, and rounding the quotient recovers 41 despite float error.
        const float step = 6.4f * kDim / 128.0f;
        x = static_cast<int32_t>(std::lround(sprite.localPosition.x / step));
        y = static_cast<int32_t>(std::lround(sprite.localPosition.z / step));
    }

    // One object serves all layouts of a test, so its NatureMeshUsed flag carries over from one
    // layout to the next.
    DefaultTerrainNature nature;
};

TEST_F(TerrainNatureTest, ChancesFollowTheMapPixelsHeightAndClimate)
{
    struct Case
    {
        int32_t worldHeight;
        int32_t climate;
        float grass, dirt, stone;
    };
    // 224 is desert, 231 temperate woodland; the height factor stays within 0.4-1.
    const Case cases[] = {
        {64, 224, 0.5f * 0.9f * 0.25f, 0.5f * 0.2f * 0.25f, 0.5f * 0.05f * 0.25f},
        {0, 231, 0.4f * 0.9f, 0.4f * 0.2f, 0.4f * 0.05f},
        {96, 231, 0.75f * 0.9f, 0.75f * 0.2f, 0.75f * 0.05f},
        {255, 231, 0.9f, 0.2f, 0.05f},
    };
    for (const Case& c : cases)
    {
        MapPixelData map;
        map.worldHeight = c.worldHeight;
        map.worldClimate = c.climate;
        const DefaultTerrainNature::Chances chances = DefaultTerrainNature::GetChances(map);
        EXPECT_FLOAT_EQ(chances.grass, c.grass) << c.worldHeight << " " << c.climate;
        EXPECT_FLOAT_EQ(chances.dirt, c.dirt) << c.worldHeight << " " << c.climate;
        EXPECT_FLOAT_EQ(chances.stone, c.stone) << c.worldHeight << " " << c.climate;
    }
    MapPixelData desert;
    desert.worldHeight = 64;
    desert.worldClimate = 224;
    // The first row's grass chance again as a plain number, 0.5 x 0.9 x 0.25, so the expectation
    // does not rest on the table's own products.
    EXPECT_FLOAT_EQ(DefaultTerrainNature::GetChances(desert).grass, 0.1125f);
}

TEST_F(TerrainNatureTest, OnlyLocationsWellInsideTheTileKeepNatureAway)
{
    struct Case
    {
        Rect location;
        std::optional<Rect> exclusion;
    };
    // A location is widened by 4 cells on each side: 45 becomes 41 and the width 37 becomes 45. If
    // the result leaves the tile there is no exclusion at all, rather than a clipped one: 3 - 4 =
    // -1 in the fourth row.
    const Case cases[] = {
        {{45, 45, 37, 37}, Rect(41, 41, 45, 45)},  // a 2 x 2 city
        {{46, 46, 35, 35}, Rect(42, 42, 43, 43)},  // a 2 x 2 town
        {{-3, -3, 134, 134}, std::nullopt},         // an 8 x 8 city
        {{3, 40, 20, 20}, std::nullopt},            // widened past the west edge
        {{5, 5, 10, 10}, Rect(1, 1, 18, 18)},
        {{}, std::nullopt},                         // no location
    };
    for (const Case& c : cases)
    {
        const std::optional<Rect> exclusion = DefaultTerrainNature::ExclusionRect(c.location);
        // Both must be present or both absent before either is dereferenced.
        ASSERT_EQ(exclusion.has_value(), c.exclusion.has_value()) << c.location.x;
        if (exclusion)
        {
            EXPECT_EQ(*exclusion, *c.exclusion);
        }
    }

    // On the ground: nothing in the widened rectangle of a 2 x 2 city, and
    // nature everywhere under the 8 x 8 city's rectangle.
    int32_t inside = 0, outside = 0;
    for (const Sprite& sprite : nature.LayoutSprites(*GrassTile(200, 200, {45, 45, 37, 37}), 503, 5))
    {
        int32_t x = 0, y = 0;
        CellOf(sprite, x, y);
        // The far edge is exclusive: 41 + 45 = 86, so cells 41 to 85 are inside.
        const bool in = x >= 41 && x < 86 && y >= 41 && y < 86;
        (in ? inside : outside) += 1;
    }
    EXPECT_EQ(inside, 0);
    // Outside lie 16384 - 2025 = 14359 cells, of which about 12900 get grass nature at a chance of
    // 0.9, so the bound leaves ample room for chance.
    EXPECT_GT(outside, 10000);
    int32_t underCity = 0;
    for (const Sprite& sprite : nature.LayoutSprites(*GrassTile(201, 200, {-3, -3, 134, 134}), 503, 5))
    {
        int32_t x = 0, y = 0;
        CellOf(sprite, x, y);
        underCity += x >= 41 && x < 86 && y >= 41 && y < 86 ? 1 : 0;
    }
    // Of the 2025 cells in the same rectangle about 1820 should hold nature; the bound is 1620.
    EXPECT_GT(underCity, 45 * 45 * 8 / 10);
}

TEST_F(TerrainNatureTest, SpritesStandOnLandGroundThatIsNeitherSteepNorBelowTheBeach)
{
    // Cells 0-29 wet ground below the beach; a cliff around cells 60-63;
    // rows 100-109 water, 110-119 road; dirt, grass and stone elsewhere.
    const auto height = [](int32_t x, int32_t) {
        if (x < 32)
            return kBelowBeach;
        if (x < 60)
            return kLand;
        // Each sample climbs 0.08 x 2308.5, about 185 units, over a step of 6.4, which is nearly
        // vertical. The last one, x = 63, reaches the plateau's 0.32.
        if (x < 64)
            return kLand + static_cast<float>(x - 59) * 0.08f;
        return kLand + 0.32f;
    };
    const auto ground = [](int32_t x, int32_t y) -> uint8_t {
        if (y >= 100 && y < 110)
            return kWater;
        if (y >= 110 && y < 120)
            return kRoad;
        // The sum cycles through dirt, grass and stone, so each covers a third of the cells. Odd
        // columns also carry bit 64, which must not hide the kind of ground.
        return static_cast<uint8_t>(kDirt + (x + y) % 3) | (x % 2 ? 64 : 0); // turned tiles count too
    };
    KorvanmereTerrain* tile = PreparedTile(300, 300, height, ground);
    const TerrainHeights& data = *tile->GetComponent<Terrain>()->terrainData();
    const std::vector<Sprite> sprites = nature.LayoutSprites(*tile, 503, 5);
    ASSERT_FALSE(sprites.empty());

    // Sprite positions are relative to the tile, while HeightAt takes a world position, so the
    // origin is added below.
    const Vector3 origin = tile->transform().position();
    int32_t onGrass = 0;
    for (const Sprite& sprite : sprites)
    {
        int32_t x = 0, y = 0;
        CellOf(sprite, x, y);
        EXPECT_GE(x, 31) << "below the beach";
        EXPECT_FALSE(y >= 100 && y < 120) << "on water or road at " << x << ", " << y;
        const float steepness = data.GetSteepness(x / 128.0f, y / 128.0f);
        EXPECT_LE(steepness, DefaultTerrainNature::maxSteepness) << x << ", " << y;
        // Record 0 is never drawn: the record comes from a range of 1 up to but not including 32.
        EXPECT_GE(sprite.record, 1);
        EXPECT_LE(sprite.record, 31);
        const float ground = tile->GetComponent<Terrain>()->HeightAt(origin + Vector3(sprite.localPosition.x, 0.0f,
                                                                                       sprite.localPosition.z));
        // A sprite is sunk into sloping ground by steepness / 70, for example 0.5 at a steepness
        // of 35, and stands exactly on the surface where it is flat.
        EXPECT_NEAR(sprite.localPosition.y, ground - steepness / 70.0f, 1e-3f);
        onGrass += (tile->MapData.tilemapSamples(x, y) & 63) == kGrass ? 1 : 0;
    }
    // Dirt, grass and stone share the land alike: grass (chance 0.9) has
    // far more nature than dirt (0.2) and stone (0.05) together.
    EXPECT_GT(onGrass, static_cast<int32_t>(sprites.size()) * 7 / 10);
}

TEST_F(TerrainNatureTest, SamePixelGivesIdenticalSpritesAndLeavesFreeDrawsFree)
{
    // Notes the two values that follow this seed, to be compared after a layout has run in
    // between.
    Random::InitState(4242);
    const float free1 = Random::value();
    const float free2 = Random::value();

    // Back to the same seed: the draws after the layout match only if it restores the generator's
    // state.
    Random::InitState(4242);
    const std::vector<Sprite> first = nature.LayoutSprites(*GrassTile(410, 220), 503, 5);
    EXPECT_FLOAT_EQ(Random::value(), free1) << "the layout's seeded draws are undone";
    EXPECT_FLOAT_EQ(Random::value(), free2);

    // The free generator has moved on and the tile is a new object, so equal sprites show that the
    // layout depends on the map pixel and the tile's data alone.
    const std::vector<Sprite> again = nature.LayoutSprites(*GrassTile(410, 220), 503, 5);
    EXPECT_EQ(again, first);
    EXPECT_NE(nature.LayoutSprites(*GrassTile(411, 220), 503, 5), first);
}

TEST_F(TerrainNatureTest, ModelReplacementsTakeCellsNearThePlayerOnly)
{
    // The last argument is the tile's distance from the player. This list, made before an importer
    // is set, is the reference for the rest of the test.
    const std::vector<Sprite> all = nature.LayoutSprites(*GrassTile(500, 100), 503, 0);
    EXPECT_FALSE(nature.NatureMeshUsed()) << "no replacements without a mod";

    // A mod that takes the even records, drawing numbers of its own.
    std::vector<int32_t> asked;
    std::vector<uint32_t> drawn;
    NatureMeshReplacement::SetImporter([&](int32_t archive, int32_t record, Terrain&, int32_t, int32_t) {
        EXPECT_EQ(archive, 503);
        asked.push_back(record);
        drawn.push_back(Random::NextUInt32());
        Random::Range(0, 100);
        // True means the mod has placed a model, so the cell gets no sprite.
        return record % 2 == 0;
    });
    // At distance 2 the full list comes back although an importer is now set.
    EXPECT_EQ(nature.LayoutSprites(*GrassTile(500, 100), 503, 2), all) << "far tiles are never asked";
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(nature.NatureMeshUsed());

    std::vector<Sprite> odd;
    for (const Sprite& sprite : all)
        if (sprite.record % 2 != 0)
            odd.push_back(sprite);
    EXPECT_EQ(nature.LayoutSprites(*GrassTile(500, 100), 503, 1), odd) << "the mod's draws shift nothing";
    // The importer is asked once for each cell that gets nature, including those it turns down.
    EXPECT_EQ(asked.size(), all.size());
    // It draws on from its cell's draws: the first cell's chance and record.
    RandomSequence tileDraws(TerrainHelper::MakeTerrainKey(500, 100));
    // Each call advances the sequence, so these checks must keep the layout's order: the chance,
    // then the record, then the mod's own first number.
    ASSERT_LE(tileDraws.value(), 0.9f) << "the first cell gets nature";
    EXPECT_EQ(tileDraws.Range(1, 32), asked.at(0));
    EXPECT_EQ(tileDraws.NextUInt32(), drawn.at(0));
    EXPECT_TRUE(nature.NatureMeshUsed());

    // And it stays so.
    NatureMeshReplacement::Reset();
    nature.LayoutSprites(*GrassTile(500, 100), 503, 1);
    // The flag is not cleared by a later layout that places no models.
    EXPECT_TRUE(nature.NatureMeshUsed());
}

TEST_F(TerrainNatureTest, ClearingModelsAsksTheModOnlyWithAssetInjection)
{
    int32_t cleared = 0;
    // Counts calls through a reference to the local counter.
    NatureMeshReplacement::SetClearer([&](Terrain&) { ++cleared; });
    Terrain& terrain = *GrassTile(1, 1)->GetComponent<Terrain>();
    KorvanmereCore::Settings().SetAssetInjection(false);
    NatureMeshReplacement::ClearNatureSceneObjects(terrain);
    EXPECT_EQ(cleared, 0);
    KorvanmereCore::Settings().SetAssetInjection(true);
    NatureMeshReplacement::ClearNatureSceneObjects(terrain);
    EXPECT_EQ(cleared, 1);
    NatureMeshReplacement::Reset();
    NatureMeshReplacement::ClearNatureSceneObjects(terrain); // nothing registered: nothing happens
    // Without an importer the answer is false, which leaves the cell to a sprite.
    EXPECT_FALSE(NatureMeshReplacement::ImportNatureSceneObject(503, 1, terrain, 0, 0));
}

TEST_F(TerrainNatureTest, LayoutFillsTheTilesBatchWithItsSprites)
{
    KorvanmereBillboardBatch* batch = NatureBatch();
    int32_t cleared = 0;
    NatureMeshReplacement::SetClearer([&](Terrain&) { ++cleared; });
    KorvanmereTerrain* tile = GrassTile(600, 100);
    // The expected list comes from the same tile and distance that LayoutNature is given below.
    const std::vector<Sprite> sprites = nature.LayoutSprites(*tile, 503, 5);
    Random::InitState(99);
    // The whole generator state is kept, not just its next value, so even one stray draw is
    // noticed.
    const RandomState free = Random::State();

    nature.LayoutNature(*tile, *batch, 1.5f, 5);
    EXPECT_EQ(Random::State(), free);
    EXPECT_EQ(cleared, 1) << "the terrain's models go first";
    // A view of the batch's items, read only before the next layout refills the batch.
    const std::span<const KorvanmereBillboardBatch::BillboardItem> items = batch->Items();
    // Stops the test on a mismatch, since the loop indexes both lists together; it then samples
    // every 101st sprite.
    ASSERT_EQ(items.size(), sprites.size());
    for (size_t i = 0; i < items.size(); i += 101)
    {
        EXPECT_EQ(items[i].record, sprites[i].record) << i;
        EXPECT_EQ(items[i].position, sprites[i].localPosition) << i;
    }

    // Laid out again, the batch holds the same sprites, not twice as many.
    nature.LayoutNature(*tile, *batch, 1.5f, 5);
    EXPECT_EQ(batch->Count(), static_cast<int32_t>(sprites.size()));

    // A tile without terrain data leaves the batch as it was.
    nature.LayoutNature(*MakeTile(601, 100), *batch, 1.5f, 5);
    EXPECT_EQ(batch->Count(), static_cast<int32_t>(sprites.size()));
    // Two layouts with terrain data, two clearings: the bare tile is turned away before the
    // clearer is asked.
    EXPECT_EQ(cleared, 2);
}

TEST_F(TerrainNatureTest, TileWithoutTerrainDataOrHeightsGetsNoSprites)
{
    KorvanmereTerrain* bare = MakeTile(10, 10);
    EXPECT_TRUE(nature.LayoutSprites(*bare, 503, 0).empty());
    KorvanmereTerrain* noHeights = GrassTile(11, 10);
    // Terrain data stays in place here, so the empty result comes from the missing samples alone.
    noHeights->MapData.heightmapSamples = {};
    EXPECT_TRUE(nature.LayoutSprites(*noHeights, 503, 0).empty());
}

} // namespace
} // namespace km
