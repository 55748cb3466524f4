// Sprites: the registry of live sprites queried as distance culling and the
// position tracker do, over 10,000 registered sprites of which one in ten
// is switched off; a full sprite batch added, built and uploaded; one
// animation step of a full batch of lights. "allocs" counts heap
// allocations per iteration.
#include "AllocationCounter.h"
#include "BenchContentRoot.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/jobs/Jobs.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/images/TextureFileWriter.h"
#include "fixtures/scene/TextureArchives.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/KorvanmereBillboardBatch.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

namespace {

using Db = km::ActiveSceneObjectDatabase;

constexpr int32_t kSprites = 10000;

// Stands for the sprite component.
struct Sprite : km::Component
{
};

void RegisterSprites()
{
    km::Log::SetHandler([](km::LogType, const std::string&, const std::string&) {});
    km::Engine::Reset();
    Db::Reset();
    for (int32_t i = 0; i < kSprites; ++i)
    {
        km::SceneObject* object = km::SceneObject::Create("sprite");
        object->AddComponent<Sprite>();
        Db::RegisterBillboard(object);
        if (i % 10 == 0)
            object->SetActive(false);
    }
}

void CountAllocations(benchmark::State& state, int64_t before)
{
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchAllocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}

// Culling's view: every registered sprite, switched off or not.
void BM_RegistryObjectQuery(benchmark::State& state)
{
    RegisterSprites();
    const int64_t before = benchAllocations.load();
    for (auto _ : state)
    {
        auto objects = Db::GetActiveBillboardObjects(true);
        benchmark::DoNotOptimize(objects.data());
    }
    CountAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kSprites);
    km::Engine::Reset();
    Db::Reset();
}
BENCHMARK(BM_RegistryObjectQuery)->Unit(benchmark::kMillisecond);

// The sprite components of the active sprites, enumerated.
void BM_RegistryComponentQuery(benchmark::State& state)
{
    RegisterSprites();
    const int64_t before = benchAllocations.load();
    for (auto _ : state)
    {
        int32_t count = 0;
        for (Sprite* sprite : Db::GetActiveBillboards<Sprite>(false))
        {
            benchmark::DoNotOptimize(sprite);
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    CountAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kSprites);
    km::Engine::Reset();
    Db::Reset();
}
BENCHMARK(BM_RegistryComponentQuery)->Unit(benchmark::kMillisecond);

// Registering 10,000 sprites into an empty list (each add purges first).
void BM_RegistryRegister(benchmark::State& state)
{
    RegisterSprites();
    const auto objects = Db::GetActiveBillboardObjects(true);
    const int64_t before = benchAllocations.load();
    for (auto _ : state)
    {
        state.PauseTiming();
        Db::Reset();
        state.ResumeTiming();
        for (km::SceneObject* object : objects)
            Db::RegisterBillboard(object);
    }
    CountAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kSprites);
    km::Engine::Reset();
    Db::Reset();
}
BENCHMARK(BM_RegistryRegister)->Unit(benchmark::kMillisecond);

using Batch = km::KorvanmereBillboardBatch;

// A ready content root with a nature archive (504) of four 32 x 48 stills and
// the lights (210), four records of four 16 x 32 frames.
class BatchContent
{
public:
    Batch* MakeBatch(int32_t archive)
    {
        Batch* batch = km::SceneObject::Create("batch")->AddComponent<Batch>();
        batch->SetMaterial(archive);
        return batch;
    }

    // A full batch over a 128 x 128 grid of 0.5-unit steps, records in turn.
    static std::vector<Batch::BasicInfo> FullBatch()
    {
        std::vector<Batch::BasicInfo> items;
        for (int32_t i = 0; i < Batch::maxBillboardCount; ++i)
            items.emplace_back(i % 4, km::Vector3(static_cast<float>(i % 128) * 0.5f, 0.0f,
                                                  static_cast<float>(i / 128) * 0.5f));
        return items;
    }

private:
    km::bench::BenchContentRoot root{"km-bench-billboards", [](const std::filesystem::path& folder) {
                                         using km::fixtures::TextureArchives;
                                         km::fixtures::TextureFileWriter nature, lights;
                                         for (int r = 0; r < 4; ++r)
                                         {
                                             nature.records.push_back(TextureArchives::Solid(32, 48, 10 + r));
                                             lights.records.push_back(TextureArchives::Animated(4, 16, 32, 30 + r));
                                         }
                                         km::fixtures::WriteFile(folder / "TEXTURE.504", nature.Build());
                                         km::fixtures::WriteFile(folder / "TEXTURE.210", lights.Build());
                                     }};
};

// 16,250 sprites added (by one parallel job, or one AddItem at a time as
// town layouts do), the mesh built by the build jobs and uploaded in the
// next frame.
void BM_BatchAddBuildUpload(benchmark::State& state, bool async)
{
    BatchContent content;
    Batch* batch = content.MakeBatch(504);
    const std::vector<Batch::BasicInfo> items = BatchContent::FullBatch();
    const int64_t before = benchAllocations.load();
    for (auto _ : state)
    {
        batch->Clear();
        if (async)
            batch->AddItemsAsync(items);
        else
            for (const Batch::BasicInfo& item : items)
                batch->AddItem(item);
        batch->Apply();
        km::Engine::RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(batch->mesh()->vertexCount());
    }
    CountAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * Batch::maxBillboardCount);
}
BENCHMARK_CAPTURE(BM_BatchAddBuildUpload, AddItemsAsync, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BatchAddBuildUpload, AddItemEach, false)->Unit(benchmark::kMillisecond);

// One animation step of 16,250 lights and its upload: a frame longer than
// the 1/12 s step runs the UV job, a short one after it uploads the UVs.
void BM_BatchUVAnimationStep(benchmark::State& state)
{
    BatchContent content;
    Batch* batch = content.MakeBatch(210);
    batch->AddItemsAsync(BatchContent::FullBatch());
    batch->Apply();
    km::Engine::RunFrames(2, 0.1f);
    const km::Mesh& mesh = *batch->mesh();
    const uint32_t firstVersion = mesh.streamVersion(km::MeshStream::Uvs);
    const int64_t before = benchAllocations.load();
    for (auto _ : state)
    {
        km::Engine::RunFrame(0.09f);
        km::Engine::RunFrame(0.001f);
    }
    km::Jobs::CompleteAll();
    CountAllocations(state, before);
    state.counters["uploads/iter"] = benchmark::Counter(
        static_cast<double>(mesh.streamVersion(km::MeshStream::Uvs) - firstVersion), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * Batch::maxBillboardCount);
}
BENCHMARK(BM_BatchUVAnimationStep)->Unit(benchmark::kMillisecond);

} // namespace
