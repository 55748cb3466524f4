// One terrain tile's build by phase (map pixel data, height sampling,
// location stamping and levelling, ground texturing with tile-map colours,
// then through the tile component: its job chain, and the promotion of
// heights, tile map and climate material into the engine terrain; its
// nature), the
// whole tile, and a 7 × 7 square of tiles at start-up with every tile's
// jobs in flight at once, as jobs alone and as tile objects. The world:
// rolling heights, a 4 × 4 city on the measured tile and a town on every
// fourth tile of the square.
#include "BenchContentRoot.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/Jobs.h"
#include "fixtures/images/TextureFileWriter.h"
#include "fixtures/scene/TextureArchives.h"
#include "fixtures/world/TerrainFolderWriter.h"
#include "fixtures/world/TerrainTileRun.h"
#include "fixtures/world/TerrainTileUpdate.h"
#include "scene/ContentReader.h"
#include "scene/KorvanmereBillboardBatch.h"
#include "scene/factory/SceneObjectHelper.h"
#include "terrain/DefaultTerrainSampler.h"
#include "terrain/DefaultTerrainTexturing.h"
#include "terrain/TerrainHelper.h"
#include "world/tiles/ITerrainNature.h"
#include "world/tiles/KorvanmereTerrain.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using km::DefaultTerrainSampler;
using km::IContentReader;
using km::KorvanmereTerrain;
using km::DefaultTerrainTexturing;
using km::MapPixelData;
using km::TerrainHelper;
using km::fixtures::TerrainFolderWriter;
using km::fixtures::TerrainTileRun;
using km::fixtures::TerrainTileUpdate;

constexpr int32_t CentreX = 180;
constexpr int32_t CentreY = 150;
constexpr int32_t Distance = 3; // the 7 × 7 square

// The terrain files of the world in a data folder that validates, with the
// ground archive of its climate.
void WriteWorld(const std::filesystem::path& folder)
{
    TerrainFolderWriter writer;
    for (int32_t y = CentreY - 10; y <= CentreY + 10; ++y)
        for (int32_t x = CentreX - 10; x <= CentreX + 10; ++x)
            writer.woods.SetHeight(x, y, static_cast<uint8_t>(30 + (x * 37 + y * 91) % 120));
    writer.climate.FillRect(CentreX - 10 + 1, CentreY - 10, CentreX + 10 + 1, CentreY + 10, 231);
    // Ground bytes as a town has them: mostly road and grass, some turned.
    const auto ground = [](int32_t bx, int32_t by, int32_t tx, int32_t row) {
        return static_cast<uint8_t>((bx * 5 + by * 3 + tx + row * 7) % 60);
    };
    auto city = TerrainFolderWriter::Town::At("Bench City", CentreX, CentreY, 4, 4);
    city.ground = ground;
    writer.AddTown(std::move(city));
    int32_t n = 0;
    for (int32_t y = -Distance; y <= Distance; ++y)
    {
        for (int32_t x = -Distance; x <= Distance; ++x)
        {
            if ((x == 0 && y == 0) || (x + y) % 4 != 0)
                continue;
            auto town =
                TerrainFolderWriter::Town::At("Bench Town " + std::to_string(++n), CentreX + x, CentreY + y, 2, 2);
            town.locationType = 2;
            town.ground = ground;
            writer.AddTown(std::move(town));
        }
    }
    writer.Write(folder);
    km::fixtures::WriteFile(folder / "TEXTURE.302", km::fixtures::TextureArchives::Terrain());
    km::fixtures::TextureFileWriter nature;
    for (int32_t r = 0; r < 32; ++r)
        nature.records.push_back(km::fixtures::TextureArchives::Solid(24, 48, static_cast<uint8_t>(1 + r)));
    km::fixtures::WriteFile(folder / "TEXTURE.504", nature.Build());
    // The root made next reads the world through a content reader.
    km::ContentReader::Register();
}

// A ready content root over the world.
struct World
{
    km::bench::BenchContentRoot content{"km-bench-terrain", &WriteWorld};
    IContentReader* reader = content.Root().ContentReader();
    DefaultTerrainSampler* sampler = [this] {
        auto owned = std::make_shared<DefaultTerrainSampler>(*reader);
        content.Root().SetTerrainSampler(owned);
        return owned.get();
    }();
    DefaultTerrainTexturing texturing;
};

World& GetWorld()
{
    static World world;
    return world;
}

// The centre tile's data with its job buffers and heights, ready for the later phases.
MapPixelData SampledCentre(World& world)
{
    MapPixelData data = TerrainHelper::GetMapPixelData(*world.reader, CentreX, CentreY);
    data.AllocateJobBuffers(world.sampler->HeightmapDimension());
    world.sampler->ScheduleGenerateSamplesJob(data).Complete();
    return data;
}

void BM_MapPixelData(benchmark::State& state)
{
    World& world = GetWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(TerrainHelper::GetMapPixelData(*world.reader, CentreX, CentreY));
}

void BM_Sampling(benchmark::State& state)
{
    World& world = GetWorld();
    MapPixelData data = TerrainHelper::GetMapPixelData(*world.reader, CentreX, CentreY);
    for (auto _ : state)
    {
        data.AllocateJobBuffers(world.sampler->HeightmapDimension());
        world.sampler->ScheduleGenerateSamplesJob(data).Complete();
        benchmark::DoNotOptimize(data.heightmapData[0]);
    }
}

void BM_StampingAndBlending(benchmark::State& state)
{
    World& world = GetWorld();
    MapPixelData data = SampledCentre(world);
    for (auto _ : state)
    {
        km::JobHandle handle = TerrainHelper::ScheduleCalcAvgMaxHeightJob(data, {});
        TerrainHelper::SetLocationTiles(*world.reader, data);
        TerrainHelper::ScheduleBlendLocationTerrainJob(data, handle).Complete();
        benchmark::DoNotOptimize(data.heightmapData[0]);
    }
}

void BM_Texturing(benchmark::State& state)
{
    World& world = GetWorld();
    MapPixelData data = SampledCentre(world);
    for (auto _ : state)
    {
        std::memset(data.tilemapData.data(), 0, static_cast<size_t>(data.tilemapData.Length()));
        data.nativeArrayList.Dispose();
        km::JobHandle handle = world.texturing.ScheduleAssignTilesJob(*world.sampler, data, {}, true);
        TerrainHelper::ScheduleUpdateTileMapDataJob(data, handle, world.texturing.ConvertWaterTiles()).Complete();
        benchmark::DoNotOptimize(data.tileMap[0]);
    }
}

void BM_FullTile(benchmark::State& state)
{
    World& world = GetWorld();
    TerrainTileRun run(*world.reader, *world.sampler, &world.texturing);
    for (auto _ : state)
    {
        run.Build(CentreX, CentreY);
        benchmark::DoNotOptimize(run.tileMap.data());
    }
}

void BM_SquareOf49TilesInFlight(benchmark::State& state)
{
    World& world = GetWorld();
    std::vector<TerrainTileRun> runs;
    for (int32_t i = 0; i < 49; ++i)
        runs.emplace_back(*world.reader, *world.sampler, &world.texturing);
    for (auto _ : state)
    {
        for (int32_t i = 0; i < 49; ++i)
            runs[static_cast<size_t>(i)].Begin(CentreX + i % 7 - Distance, CentreY + i / 7 - Distance);
        for (TerrainTileRun& run : runs)
            run.Complete();
        benchmark::DoNotOptimize(runs.back().tileMap.data());
    }
}

// A tile object of the streaming world, given map pixel (x, y).
KorvanmereTerrain& MakeTile(int32_t x, int32_t y)
{
    auto* tile = km::SceneObjectHelper::CreateKorvanmereTerrainSceneObject(nullptr)->GetComponent<KorvanmereTerrain>();
    tile->MapPixelX = x;
    tile->MapPixelY = y;
    return *tile;
}

// The jobs of one tile through the component (map data, buffers, the whole
// chain, the results read and the buffers freed).
void BM_TileComponentUpdate(benchmark::State& state)
{
    World& world = GetWorld();
    KorvanmereTerrain& tile = MakeTile(CentreX, CentreY);
    tile.InstantiateTerrain();
    km::ITerrainTexturing* texturing = world.content.Root().TerrainTexturing().get();
    for (auto _ : state)
    {
        tile.BeginMapPixelDataUpdate(texturing).Complete();
        tile.CompleteMapPixelDataUpdate(texturing);
        benchmark::DoNotOptimize(tile.TileMap.data());
    }
}

// Heights into the engine terrain and its collider, the tile map upload and
// the climate material.
void BM_TilePromotion(benchmark::State& state)
{
    World& world = GetWorld();
    KorvanmereTerrain& tile = MakeTile(CentreX, CentreY);
    TerrainTileUpdate::Build(tile, world.content.Root().TerrainTexturing().get());
    for (auto _ : state)
        tile.PromoteTerrainData();
}

// Instantiation (first pass only), update and promotion of one tile object.
void BM_FullTileComponent(benchmark::State& state)
{
    World& world = GetWorld();
    KorvanmereTerrain& tile = MakeTile(CentreX, CentreY);
    km::ITerrainTexturing* texturing = world.content.Root().TerrainTexturing().get();
    for (auto _ : state)
        TerrainTileUpdate::Build(tile, texturing);
}

// One tile's nature laid out into its sprite batch (the streamer lays out
// one tile a frame): the seeded draws over 128 × 128 cells, the sprites
// added (about 3,300 on this tile) and the batch's build completed.
void BM_TileNature(benchmark::State& state)
{
    World& world = GetWorld();
    KorvanmereTerrain& tile = MakeTile(CentreX + 1, CentreY);
    TerrainTileUpdate::Build(tile, world.content.Root().TerrainTexturing().get());
    auto* batch = tile.sceneObject().AddComponent<km::KorvanmereBillboardBatch>();
    batch->SetMaterial(504);
    km::ITerrainNature& nature = *world.content.Root().TerrainNature();
    for (auto _ : state)
    {
        nature.LayoutNature(tile, *batch, tile.TerrainScale, 2);
        km::Jobs::CompleteAll();
    }
    state.counters["sprites"] = static_cast<double>(batch->Count());
}

// The 7 × 7 square at start-up as tile objects: every tile's jobs begun,
// then each completed and promoted.
void BM_SquareOf49TileObjectsInFlight(benchmark::State& state)
{
    World& world = GetWorld();
    km::ITerrainTexturing* texturing = world.content.Root().TerrainTexturing().get();
    const std::vector<KorvanmereTerrain*> tiles = TerrainTileUpdate::BuildSquare(CentreX, CentreY, Distance, texturing);
    for (auto _ : state)
        TerrainTileUpdate::BuildAll(tiles, texturing);
}

void Measured(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_MapPixelData)->Apply(Measured);
BENCHMARK(BM_Sampling)->Apply(Measured);
BENCHMARK(BM_StampingAndBlending)->Apply(Measured);
BENCHMARK(BM_Texturing)->Apply(Measured);
BENCHMARK(BM_FullTile)->Apply(Measured);
BENCHMARK(BM_SquareOf49TilesInFlight)->Apply(Measured);
BENCHMARK(BM_TileComponentUpdate)->Apply(Measured);
BENCHMARK(BM_TilePromotion)->Apply(Measured);
BENCHMARK(BM_FullTileComponent)->Apply(Measured);
BENCHMARK(BM_SquareOf49TileObjectsInFlight)->Apply(Measured);
BENCHMARK(BM_TileNature)->Apply(Measured);

} // namespace
