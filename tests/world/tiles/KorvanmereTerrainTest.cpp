/*
 * Builds terrain tiles over a small map folder written for the test and checks what reaches the
 * engine: heights, collider, tile map, material, neighbours and events. The fixture's constructor
 * writes the folder first, so a root or reader opened later in the test body finds it. A tile
 * takes its map pixel, runs jobs for it and then promotes the results to its Terrain; tests that
 * need control over running jobs call the begin and complete steps themselves. Expected values
 * often come from a second route to the same result, such as the job chain run without a tile or
 * the main thread's own path.
 */
#include "TerrainTileFixture.h"

#include "engine/Random.h"
#include "engine/jobs/NativeMemory.h"
#include "engine/physics/colliders/TerrainCollider.h"
#include "engine/terrain/Terrain.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/terrain/TerrainHeights.h"
#include "fixtures/LogCapture.h"
#include "fixtures/world/TerrainTileRun.h"
#include "fixtures/world/TerrainTileUpdate.h"
#include "scene/readers/MaterialReader.h"
#include "terrain/DefaultTerrainSampler.h"
#include "terrain/DefaultTerrainTexturing.h"
#include "terrain/ITerrainSampler.h"
#include "world/tiles/DefaultTerrainNature.h"
#include "world/tiles/NatureMeshReplacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace km {
namespace {

using fixtures::TerrainFolderWriter;

// Both pixels and their direct neighbours lie inside the area that World() fills. They share the
// same y, so changing x alone moves a tile from the town to the wilds.
constexpr int32_t kTownX = 100, kTownY = 100;
constexpr int32_t kWildsX = 104, kWildsY = 100;

TerrainFolderWriter World()
{
    // The height formula stays within 60 to 129, so it fits a byte. Pixel (100, 100) gives 1400 %
    // 70 = 0 and height 60; one step in x gives 71, one step in y gives 63. A mix-up of the axes
    // therefore changes the ground.
    TerrainFolderWriter writer;
    // Heights that change differently along x and y, well above the beach.
    for (int32_t y = 95; y <= 105; ++y)
        for (int32_t x = 95; x <= 110; ++x)
            writer.woods.SetHeight(x, y, static_cast<uint8_t>(60 + (x * 11 + y * 3) % 70));
    // The climate map keeps pixel x in column x + 1, so pixels 95 to 110 fill columns 96 to 111.
    // Without the shift the westernmost pixel would get its value from outside the rectangle's
    // intended place.
    writer.climate.FillRect(95 + 1, 95, 110 + 1, 105, 231);
    writer.AddTown(TerrainFolderWriter::Town::At("Twin", kTownX, kTownY, 2, 2));
    return writer;
}

class KorvanmereTerrainTest : public fixtures::TerrainTileFixture
{
protected:
    // GoogleTest constructs a new fixture for each test, so the world is written again every time
    // and no test sees another's files.
    KorvanmereTerrainTest() { WriteWorld(World()); }
};

// A root whose start-up never ran: it is not ready.
class UnreadyRoot : public KorvanmereCore
{
protected:
    void Awake() override {}
};

// Follows one build from the events to the engine objects, then compares it with the job chain run
// on its own for the same pixel.
TEST_F(KorvanmereTerrainTest, PromotionHandsHeightsTilesAndMaterialToTheEngineTerrain)
{
    Root();
    // Counted after the root exists and before the tile does, so a difference at the end comes
    // from the work in between.
    const int64_t buffersBefore = NativeMemory::LiveAllocations(Allocator::PerUpdate);
    KorvanmereTerrain* tile = MakeTile(kTownX, kTownY);
    std::vector<KorvanmereTerrain*> instantiated;
    std::vector<std::pair<KorvanmereTerrain*, TerrainHeights*>> promoted;
    // Both handlers are connected before Build, which raises the events; the counts below then
    // show one call of each for a single build.
    Connection onInstantiate = KorvanmereTerrain::OnInstantiateTerrain().Add(
        [&](KorvanmereTerrain* sender) { instantiated.push_back(sender); });
    Connection onPromote = KorvanmereTerrain::OnPromoteTerrainData().Add(
        [&](KorvanmereTerrain* sender, TerrainHeights* data) { promoted.emplace_back(sender, data); });
    Build(*tile);

    Terrain* terrain = tile->GetComponent<Terrain>();
    const std::shared_ptr<TerrainHeights>& data = terrain->terrainData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->name(), "TerrainData");
    EXPECT_EQ(data->heightmapResolution(), 129);
    EXPECT_EQ(data->size(), Vector3(819.2f, 1539.0f * 1.5f, 819.2f));
    EXPECT_FLOAT_EQ(terrain->basemapDistance(), 10000.0f);
    EXPECT_FLOAT_EQ(terrain->heightmapPixelError(), KorvanmereCore::Settings().TerrainHeightmapPixelError());
    EXPECT_EQ(instantiated, std::vector<KorvanmereTerrain*>{tile});
    ASSERT_EQ(promoted.size(), 1u);
    EXPECT_EQ(promoted[0].first, tile);
    // Compares addresses: the event hands over the very object the terrain holds, not a copy with
    // equal heights.
    EXPECT_EQ(promoted[0].second, data.get());

    // The same results as the job chain alone, with the heights turned from
    // the samples' (y, x) into the engine's rows along z.
    fixtures::TerrainTileRun run(*Root()->ContentReader(), *Root()->TerrainSampler(), Root()->TerrainTexturing().get());
    run.Build(kTownX, kTownY);
    EXPECT_EQ(tile->MapData.heightmapSamples.Data, run.data.heightmapSamples.Data);
    EXPECT_EQ(tile->MapData.tilemapSamples.Data, run.data.tilemapSamples.Data);
    EXPECT_EQ(tile->TileMap, run.tileMap);
    const auto& samples = tile->MapData.heightmapSamples;
    // If these two corners were equal, a missing swap of the axes could go unnoticed in the loop
    // below, so the test stops here.
    ASSERT_NE(samples(0, 128), samples(128, 0)) << "the world must tell x from y";
    // A step of 97 shares no factor with 129, so the checks wander over the columns instead of
    // staying in a few. For example, i = 194 is x = 65, y = 1 and compares heights()[194] with
    // samples(1, 65).
    for (int32_t i = 0; i < 129 * 129; i += 97)
    {
        const int32_t x = i % 129, y = i / 129;
        EXPECT_FLOAT_EQ(data->heights()[static_cast<size_t>(i)], samples(y, x)) << x << ", " << y;
    }
    const TerrainCollider* collider = tile->GetComponent<TerrainCollider>();
    EXPECT_EQ(collider->heights(), data->heights());
    EXPECT_EQ(collider->size(), data->size());

    // The map has 128 texels a side, one for each gap between the 129 height samples. Point
    // filtering, a single mip level and linear colour keep the stored values from being blended or
    // converted when they are read.
    const std::shared_ptr<Texture2D>& tileMap = tile->TileMapTexture();
    ASSERT_NE(tileMap, nullptr);
    EXPECT_EQ(tileMap->width(), 128);
    EXPECT_EQ(tileMap->format(), TextureFormat::ARGB32);
    EXPECT_EQ(tileMap->mipmapCount(), 1);
    EXPECT_TRUE(tileMap->linear());
    EXPECT_EQ(tileMap->filterMode(), FilterMode::Point);
    EXPECT_EQ(tileMap->wrapMode(), TextureWrapMode::Clamp);
    EXPECT_EQ(tileMap->GetPixels32(), tile->TileMap);

    const std::shared_ptr<Material>& material = tile->TerrainMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(terrain->materialTemplate(), material);
    EXPECT_EQ(tile->CurrentWorldClimate(), 231);
    EXPECT_EQ(material->Get<Texture*>("_TilemapTex"), tileMap.get());
    // The device has texture arrays and the setting allows them.
    const auto arrays = Reader().GetTerrainTextureArrayMaterial(302);
    ASSERT_NE(arrays, nullptr);
    // Pointer equality shows that the tile's material uses the reader's own texture array. The
    // assert before it is needed because arrays is dereferenced here.
    EXPECT_EQ(material->Get<Texture*>("_TileTexArr"), arrays->Get<Texture*>("_TileTexArr"));

    EXPECT_FALSE(tile->UpdatePending());
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::PerUpdate), buffersBefore) << "every job buffer freed";
}

// Moves a built tile to another pixel and builds it again: the engine objects must stay the same
// while their contents change.
TEST_F(KorvanmereTerrainTest, ReusedSlotKeepsItsDataTextureAndMaterial)
{
    KorvanmereTerrain* tile = MakeTile(kTownX, kTownY);
    Build(*tile);
    Terrain* terrain = tile->GetComponent<Terrain>();
    // These shared pointers are copies, not references, so the first build's objects stay alive. A
    // new object can't then turn up at an old address and pass the comparisons below.
    const std::shared_ptr<TerrainHeights> data = terrain->terrainData();
    const std::shared_ptr<Texture2D> tileMap = tile->TileMapTexture();
    const std::shared_ptr<Material> material = tile->TerrainMaterial();
    // The contents are copied by value because the second build writes into the same objects; a
    // reference would compare the new heights with themselves.
    const std::vector<float> townHeights = data->heights();
    const std::vector<Color32> townTiles = tileMap->GetPixels32();

    tile->MapPixelX = kWildsX;
    tile->MapPixelY = kWildsY;
    Build(*tile);
    EXPECT_EQ(terrain->terrainData(), data);
    EXPECT_EQ(tile->TileMapTexture(), tileMap);
    EXPECT_EQ(tile->TerrainMaterial(), material);
    EXPECT_EQ(terrain->materialTemplate(), material);
    EXPECT_NE(data->heights(), townHeights) << "overwritten with the new pixel's heights";
    EXPECT_NE(tileMap->GetPixels32(), townTiles);
    EXPECT_EQ(tileMap->GetPixels32(), tile->TileMap);
    // The wilds have no town, so what the tile knew of its former location must not linger.
    EXPECT_FALSE(tile->MapData.hasLocation);
}

// A tile for other ground is built between the two town tiles, so anything it left behind in the
// shared sampler or texturing would show up as a difference.
TEST_F(KorvanmereTerrainTest, SamePixelGivesTheSameHeightsAndTilesOnEveryBuild)
{
    KorvanmereTerrain* first = MakeTile(kTownX, kTownY);
    Build(*first);
    Build(*MakeTile(kWildsX, kWildsY));
    KorvanmereTerrain* second = MakeTile(kTownX, kTownY);
    Build(*second);
    EXPECT_EQ(second->GetComponent<Terrain>()->terrainData()->heights(),
              first->GetComponent<Terrain>()->terrainData()->heights());
    EXPECT_EQ(second->TileMap, first->TileMap);

    // And over maps read afresh by a reader of their own.
    fixtures::LogCapture quiet;
    ContentReader reader(Folder().string());
    DefaultTerrainSampler sampler(reader);
    DefaultTerrainTexturing texturing;
    fixtures::TerrainTileRun run(reader, sampler, &texturing);
    run.Build(kTownX, kTownY);
    EXPECT_EQ(run.data.heightmapSamples.Data, first->MapData.heightmapSamples.Data);
    EXPECT_EQ(run.tileMap, first->TileMap);
}

// The tile's jobs make its surface, maps and nature cells; what they make is
// what the main thread makes from the promoted terrain when it must.
TEST_F(KorvanmereTerrainTest, WhatTheJobsPrepareIsWhatTheMainThreadWouldMake)
{
    Root();
    KorvanmereTerrain* tile = MakeTile(kWildsX, kWildsY);
    // A position away from the origin, four tiles along x and one tile back along z, lets a layout
    // that ignored the tile's place show up.
    tile->transform().SetPosition({819.2f * 4, 0.0f, -819.2f});
    Build(*tile);
    Terrain* terrain = tile->GetComponent<Terrain>();
    ASSERT_NE(tile->PromotedSurface(), nullptr) << "promoted from the jobs' surface";
    // The pixels are copied now because the SetHeights call below has the maps made again, and the
    // two versions are compared at the end.
    const std::vector<Color32> heights = terrain->heightmapTexture()->GetPixels32();
    const std::vector<Color32> normals = terrain->normalmapTexture()->GetPixels32();
    DefaultTerrainNature nature;
    // A mod near the player sees the generator as it stood at each cell.
    std::vector<uint32_t> seen[2];
    int32_t round = 0;
    // Each call logs the cell as one number, so x = 3, y = 2 gives 259, and then a draw from the
    // generator. The draw exposes the generator's state and also moves it on, so both routes must
    // reach each cell in the same order with the same state.
    NatureMeshReplacement::SetImporter([&](int32_t, int32_t record, Terrain&, int32_t x, int32_t y) {
        seen[round].insert(seen[round].end(), {static_cast<uint32_t>(x + y * 128), Random::NextUInt32()});
        return record == 7;
    });
    const auto prepared = nature.LayoutSprites(*tile, 504, 5);
    // Guards against comparing two empty or nearly empty layouts, which would prove nothing.
    ASSERT_GT(prepared.size(), 100u);
    const auto near = nature.LayoutSprites(*tile, 504, 1);

    // The same heights set again: the surface no longer holds, so the maps
    // and the cells are made here.
    const std::shared_ptr<TerrainHeights>& data = terrain->terrainData();
    // The values don't change, but the write alone is enough to drop the promoted surface. The
    // temporary vector keeps the source apart from the storage being written.
    data->SetHeights(0, 0, std::vector<float>(data->heights()), data->heightmapResolution());
    EXPECT_EQ(tile->PromotedSurface(), nullptr);
    // round is still 0 here, so any importer call from this layout would lengthen seen[0] and
    // break the comparison with seen[1].
    EXPECT_EQ(nature.LayoutSprites(*tile, 504, 5), prepared);
    round = 1;
    EXPECT_EQ(nature.LayoutSprites(*tile, 504, 1), near);
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_LT(near.size(), prepared.size());
    // The importer is set statically and its lambda refers to locals of this test, so it has to be
    // removed before they go out of scope.
    NatureMeshReplacement::Reset();
    EXPECT_EQ(terrain->heightmapTexture()->GetPixels32(), heights);
    EXPECT_EQ(terrain->normalmapTexture()->GetPixels32(), normals);

    // A tile moved since its update (the floating origin) has its sprites
    // stand where they would if chosen where it stands now.
    Build(*tile);
    // Building again restores the surface dropped above. The tile then moves eight tiles along z,
    // from -819.2 to 5734.4, before the layout is taken; the second SetHeights forces the main
    // thread's route for the same place.
    tile->transform().SetPosition({819.2f * 4, 0.0f, 819.2f * 7});
    const auto moved = nature.LayoutSprites(*tile, 504, 5);
    data->SetHeights(0, 0, std::vector<float>(data->heights()), data->heightmapResolution());
    EXPECT_EQ(moved, nature.LayoutSprites(*tile, 504, 5));
    ASSERT_EQ(moved.size(), prepared.size());
}

TEST_F(KorvanmereTerrainTest, UnreadyRootLogsAndBuildsNothing)
{
    // The unready root stands under the core's own object name, and Root() is not called in this
    // test, so this is the core the tile meets.
    SceneObject::Create(KorvanmereCore::objectName)->AddComponent<UnreadyRoot>();
    KorvanmereTerrain* tile = MakeTile(kTownX, kTownY);
    int32_t events = 0;
    Connection onInstantiate = KorvanmereTerrain::OnInstantiateTerrain().Add([&](KorvanmereTerrain*) { ++events; });
    fixtures::LogCapture log;

    tile->InstantiateTerrain();
    const JobHandle handle = tile->BeginMapPixelDataUpdate(nullptr);
    EXPECT_TRUE(log.Contains("KorvanmereTerrain: KorvanmereCore component is not ready. Have you set your Vessa2 path?"));
    EXPECT_EQ(tile->TileMapTexture(), nullptr);
    EXPECT_EQ(tile->TerrainMaterial(), nullptr);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(handle.Valid());
    EXPECT_FALSE(tile->UpdatePending());
    // Completing with no update pending must do nothing: no buffers appear in the tile's map data.
    tile->CompleteMapPixelDataUpdate(nullptr);
    EXPECT_TRUE(tile->MapData.heightmapSamples.Empty());
}

TEST_F(KorvanmereTerrainTest, UpdatesLeftRunningAreWaitedForBeforeTheirBuffersGo)
{
    Root();
    const int64_t buffersBefore = NativeMemory::LiveAllocations(Allocator::PerUpdate);
    ITerrainTexturing* texturing = Root()->TerrainTexturing().get();
    KorvanmereTerrain* tile = MakeTile(kTownX, kTownY);
    tile->InstantiateTerrain();

    // A second begin drops the first update; the second completes as usual.
    tile->BeginMapPixelDataUpdate(texturing);
    tile->MapPixelX = kWildsX;
    tile->BeginMapPixelDataUpdate(texturing);
    tile->CompleteMapPixelDataUpdate(texturing);
    EXPECT_EQ(tile->MapData.mapPixelX, kWildsX);
    EXPECT_EQ(tile->TileMap.size(), 128u * 128u);
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::PerUpdate), buffersBefore);

    // A tile destroyed with its jobs in flight waits for them (ASan checks).
    for (int32_t i = 0; i < 4; ++i)
        MakeTile(kTownX + i, kTownY)->BeginMapPixelDataUpdate(texturing);
    // The first tile has already completed its update and is skipped. The others are destroyed
    // without a complete call, so their destruction has to wait for the jobs and free the buffers
    // before the count below.
    for (KorvanmereTerrain* running : SceneObject::FindObjectsOfType<KorvanmereTerrain>())
        if (running->UpdatePending())
            Object::DestroyImmediate(&running->sceneObject());
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::PerUpdate), buffersBefore);
}

TEST_F(KorvanmereTerrainTest, ProviderSetUpFromTheRoot)
{
    KorvanmereCore* root = Root();
    // Defaults made on first use and kept.
    const std::shared_ptr<ITerrainSampler> sampler = root->TerrainSampler();
    EXPECT_NE(dynamic_cast<DefaultTerrainSampler*>(sampler.get()), nullptr);
    EXPECT_EQ(root->TerrainSampler(), sampler);
    EXPECT_NE(dynamic_cast<DefaultTerrainTexturing*>(root->TerrainTexturing().get()), nullptr);
    // The first call may create the provider and the second must return that same one, so
    // comparing two calls checks that it is kept.
    EXPECT_EQ(root->TerrainMaterialProvider(), root->TerrainMaterialProvider());
    EXPECT_NE(dynamic_cast<DefaultTerrainNature*>(root->TerrainNature().get()), nullptr);
    EXPECT_EQ(root->TerrainNature(), root->TerrainNature());

    int32_t raised = 0;
    Connection onSet = KorvanmereCore::OnSetTerrainSampler().Add([&] { ++raised; });
    auto replacement = std::make_shared<DefaultTerrainSampler>();
    // 65 differs from the default 129, so the tile's resolution below shows which sampler it used.
    replacement->SetHeightmapDimension(65);
    root->SetTerrainSampler(replacement);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(root->TerrainSampler(), replacement);

    // A tile follows the new sampler's dimension, with new terrain data.
    KorvanmereTerrain* tile = MakeTile(kWildsX, kWildsY);
    Build(*tile);
    EXPECT_EQ(tile->HeightmapDim(), 65);
    EXPECT_EQ(tile->GetComponent<Terrain>()->terrainData()->heightmapResolution(), 65);

    // Setting null also raises the event and clears the replacement, so the next getter call
    // supplies a default. The local pointer keeps the replacement alive, which makes the address
    // comparison meaningful.
    root->SetTerrainSampler(nullptr);
    EXPECT_EQ(raised, 2);
    EXPECT_NE(root->TerrainSampler(), replacement);
    EXPECT_EQ(root->TerrainSampler()->HeightmapDimension(), 129) << "the default again";
}

TEST_F(KorvanmereTerrainTest, FactoryMakesTheTileObjectUnderItsParent)
{
    SceneObject* parent = SceneObject::Create("StreamingTarget");
    // The parent is off the origin so that local and world zero differ: an object left at world
    // zero would have the local position (-819.2, 0, 1638.4).
    parent->transform().SetPosition({819.2f, 0.0f, -1638.4f});
    SceneObject* object = SceneObjectHelper::CreateKorvanmereTerrainSceneObject(&parent->transform());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->transform().parent(), &parent->transform());
    EXPECT_EQ(object->transform().localPosition(), Vector3::zero());
    EXPECT_NE(object->GetComponent<Terrain>(), nullptr);
    EXPECT_NE(object->GetComponent<TerrainCollider>(), nullptr);
    EXPECT_NE(object->GetComponent<KorvanmereTerrain>(), nullptr);
}

TEST_F(KorvanmereTerrainTest, SquareOfTilesMeetsAtItsEdges)
{
    const std::vector<KorvanmereTerrain*> square =
        fixtures::TerrainTileUpdate::BuildSquare(kTownX, kTownY, 1, Root()->TerrainTexturing().get());
    ASSERT_EQ(square.size(), 9u);
    // The nine tiles run row by row from the north-west, three to a row: index 4 is the centre, 5
    // is one pixel east and 1 is one pixel north. Map y grows southward while world z grows
    // northward, so the north tile has y - 1 but z + 819.2.
    KorvanmereTerrain* centre = square[4];
    KorvanmereTerrain* east = square[5];
    KorvanmereTerrain* north = square[1];
    EXPECT_EQ(centre->MapPixelX, kTownX);
    EXPECT_EQ(east->MapPixelX, kTownX + 1);
    EXPECT_EQ(north->MapPixelY, kTownY - 1);
    EXPECT_EQ(east->transform().position(), centre->transform().position() + Vector3(819.2f, 0.0f, 0.0f));
    EXPECT_EQ(north->transform().position(), centre->transform().position() + Vector3(0.0f, 0.0f, 819.2f));
    const Terrain* terrain = centre->GetComponent<Terrain>();
    EXPECT_EQ(terrain->rightNeighbor(), east->GetComponent<Terrain>());
    EXPECT_EQ(terrain->topNeighbor(), north->GetComponent<Terrain>());
    EXPECT_EQ(square[0]->GetComponent<Terrain>()->leftNeighbor(), nullptr);

    // The town's tile is levelled inside and meets its neighbours' ground
    // at its edges: no steps between tiles.
    const TerrainHeights& here = *terrain->terrainData();
    const TerrainHeights& right = *east->GetComponent<Terrain>()->terrainData();
    const TerrainHeights& above = *north->GetComponent<Terrain>()->terrainData();
    for (int32_t i = 0; i < 129; ++i)
    {
        // Neighbouring tiles both hold the samples on their shared edge: column 128 here lies on
        // column 0 of the east tile. The small tolerance allows for float rounding.
        EXPECT_NEAR(here.GetHeight(128, i), right.GetHeight(0, i), 1e-3f) << "east edge at " << i;
        EXPECT_NEAR(here.GetHeight(i, 128), above.GetHeight(i, 0), 1e-3f) << "north edge at " << i;
    }
}

TEST_F(KorvanmereTerrainTest, NeighboursReachTheEngineTerrain)
{
    KorvanmereTerrain* tile = MakeTile(kTownX, kTownY);
    KorvanmereTerrain* left = MakeTile(kTownX - 1, kTownY);
    KorvanmereTerrain* top = MakeTile(kTownX, kTownY - 1);
    // The fields alone don't touch the engine; UpdateNeighbours passes them on. Only two are set,
    // so the other two sides must arrive as null. No build is needed for this.
    tile->LeftNeighbour = left->GetComponent<Terrain>();
    tile->TopNeighbour = top->GetComponent<Terrain>();
    tile->UpdateNeighbours();
    const Terrain* terrain = tile->GetComponent<Terrain>();
    EXPECT_EQ(terrain->leftNeighbor(), left->GetComponent<Terrain>());
    EXPECT_EQ(terrain->topNeighbor(), top->GetComponent<Terrain>());
    EXPECT_EQ(terrain->rightNeighbor(), nullptr);
    EXPECT_EQ(terrain->bottomNeighbor(), nullptr);
}

} // namespace
} // namespace km
