// The demo town Harrowgate (2 × 2 blocks) from the demo data folder: one
// block laid out (models merged, doors, buildings, flats into the town's
// sprite batches, ground plane), the whole town as the location lays it
// out (blocks and the three batches applied), and the town's named-building
// data, cold (every block read and filled) and from the location cache.
#include "BenchContentRoot.h"
#include "BenchDemoData.h"
#include "classic_data/world/KMLocation.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/Templates.h"
#include "scene/ContentReader.h"
#include "scene/KorvanmereBillboardBatch.h"
#include "scene/SceneTemplates.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/towns/KorvanmereLocation.h"
#include "scene/towns/RMBLayout.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using km::KorvanmereBillboardBatch;
using km::KMLocation;
using km::RMBLayout;
using km::SceneObject;
using km::SceneObjectHelper;

constexpr const char* Harrowgate = "Korvanmere/Harrowgate";

using km::bench::WriteDemoData;

// A ready content root over the demo data with the scene's templates, and
// Harrowgate's location record.
struct DemoTown
{
    DemoTown()
    {
        km::ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
        km::SceneTemplates::Register();
        km::SceneTemplates::AssignTo(content.Root());
        if (!SceneObjectHelper::FindMultiNameLocation(Harrowgate, location))
            throw std::runtime_error("the demo data has no Harrowgate");
    }

    km::bench::BenchContentRoot content{"km-bench-town", &WriteDemoData};
    KMLocation location;
};

DemoTown& GetTown()
{
    static DemoTown town;
    return town;
}

// One block as the location lays it out, into the town's batches.
void LayOutOneBlock(benchmark::State& state)
{
    DemoTown& town = GetTown();
    const km::KorvanmereCore& core = town.content.Root();
    const std::string blockName = RMBLayout::LocationBlockName(town.location, 0, 0);
    for (auto _ : state)
    {
        SceneObject* parent = SceneObject::Create("Town");
        KorvanmereBillboardBatch* nature = SceneObjectHelper::CreateBillboardBatchSceneObject(504, &parent->transform());
        KorvanmereBillboardBatch* lights = SceneObjectHelper::CreateBillboardBatchSceneObject(210, &parent->transform());
        KorvanmereBillboardBatch* animals =
            SceneObjectHelper::CreateBillboardBatchSceneObject(201, &parent->transform());
        SceneObject* block = SceneObjectHelper::CreateRMBBlockSceneObject(
            blockName, 0, 0, town.location.MapTableData.MapId, town.location.LocationIndex, core.Option_RMBGroundPlane,
            core.Option_CityBlockTemplate, nature, lights, animals);
        benchmark::DoNotOptimize(block);
        state.PauseTiming();
        if (!block)
        {
            state.SkipWithError("the block was not laid out");
            break;
        }
        SceneObject::DestroyImmediate(parent);
        SceneObject::DestroyImmediate(block);
        state.ResumeTiming();
    }
}
// The first block of the run: the readers' meshes, materials and sprite
// atlases are made on the way. Runs once, before the others.
void BM_LayOutFirstBlockCold(benchmark::State& state) { LayOutOneBlock(state); }
BENCHMARK(BM_LayOutFirstBlockCold)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LayOutOneBlock(benchmark::State& state) { LayOutOneBlock(state); }
BENCHMARK(BM_LayOutOneBlock)->Unit(benchmark::kMillisecond);

void BM_LayOutWholeTown(benchmark::State& state)
{
    GetTown();
    for (auto _ : state)
    {
        SceneObject* town = SceneObjectHelper::CreateKorvanmereLocationSceneObject(nullptr, Harrowgate);
        benchmark::DoNotOptimize(town);
        state.PauseTiming();
        // The three batches and the four blocks.
        if (!town || town->transform().childCount() != 7)
        {
            state.SkipWithError("Harrowgate was not laid out");
            break;
        }
        SceneObject::DestroyImmediate(town);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayOutWholeTown)->Unit(benchmark::kMillisecond);

void BM_LocationBuildingDataCold(benchmark::State& state)
{
    DemoTown& town = GetTown();
    for (auto _ : state)
    {
        RMBLayout::ClearLocationCache();
        benchmark::DoNotOptimize(RMBLayout::GetLocationBuildingData(town.location));
    }
}
BENCHMARK(BM_LocationBuildingDataCold)->Unit(benchmark::kMicrosecond);

void BM_LocationBuildingDataCached(benchmark::State& state)
{
    DemoTown& town = GetTown();
    RMBLayout::ClearLocationCache();
    RMBLayout::GetLocationBuildingData(town.location);
    for (auto _ : state)
        benchmark::DoNotOptimize(RMBLayout::GetLocationBuildingData(town.location));
}
BENCHMARK(BM_LocationBuildingDataCached);

} // namespace
