// Model meshes: converting 1,000 classic models of 50 four-point faces into
// scene data with their tangents, the work done once per model (models/s),
// against building their meshes from the cached data as every later request
// does (models/s); and
// merging 300 placed 24-face models into one block model (ms, with the peak
// of heap bytes the merge holds at once).
#include "engine/math/Matrix4x4.h"
#include "fixtures/models/ModelReadBack.h"
#include "scene/readers/MeshReader.h"
#include "scene/readers/MeshTangents.h"
#include "scene/readers/ModelCombiner.h"
#include "scene/readers/ModelDataLoader.h"
#include "scene/readers/ModelMeshBuilder.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Heap bytes in use and their peak, counted by the replaced global operator
// new (each block carries its size in front).
std::atomic<int64_t> bytesInUse{0};
std::atomic<int64_t> peakBytes{0};
constexpr size_t Header = alignof(std::max_align_t);

} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    auto* block = static_cast<unsigned char*>(std::malloc(size + Header));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    const int64_t now = bytesInUse.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed) +
                        static_cast<int64_t>(size);
    int64_t peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed))
    {
    }
    return block + Header;
}

void operator delete(void* p) noexcept
{
    if (!p)
        return;
    auto* block = static_cast<unsigned char*>(p) - Header;
    bytesInUse.fetch_sub(static_cast<int64_t>(*reinterpret_cast<std::size_t*>(block)), std::memory_order_relaxed);
    std::free(block);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace {

using km::fixtures::Arch3dWriter;

constexpr int32_t kModels = 1000;

km::ModelDataLoader Loader()
{
    return km::ModelDataLoader([](int32_t, int32_t) { return km::Vector2(64.0f, 64.0f); });
}

// 10 x 5 cells: 50 faces over 4 textures, each model a little different.
const std::vector<km::KMMesh>& Models()
{
    static const std::vector<km::KMMesh> meshes = [] {
        std::vector<Arch3dWriter::Model> models;
        for (int32_t i = 0; i < kModels; ++i)
            models.push_back(Arch3dWriter::Slab(10, 5, 128 + i % 64, i % 32, 100 + i % 8, 4));
        return km::fixtures::ReadModels(models);
    }();
    return meshes;
}

struct CachedModel
{
    km::ModelData data;
    std::vector<km::Vector4> tangents;
};

CachedModel Convert(km::ModelDataLoader& loader, const km::KMMesh& mesh)
{
    CachedModel model{loader.Load(mesh, km::MeshReader::GlobalScale), {}};
    model.tangents =
        km::MeshTangents::Solve(model.data.Vertices, model.data.Normals, model.data.UVs, model.data.Indices);
    return model;
}

void BM_ConvertModels(benchmark::State& state)
{
    const std::vector<km::KMMesh>& meshes = Models();
    km::ModelDataLoader loader = Loader();
    for (auto _ : state)
        for (const km::KMMesh& mesh : meshes)
        {
            CachedModel model = Convert(loader, mesh);
            benchmark::DoNotOptimize(model.tangents.data());
        }
    state.counters["models/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * meshes.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConvertModels)->Unit(benchmark::kMillisecond);

void BM_MeshesFromCache(benchmark::State& state)
{
    km::ModelDataLoader loader = Loader();
    std::vector<CachedModel> cache;
    for (const km::KMMesh& mesh : Models())
        cache.push_back(Convert(loader, mesh));
    for (auto _ : state)
        for (const CachedModel& model : cache)
        {
            std::vector<km::ModelMeshBuilder::Range> ranges;
            for (const auto& subMesh : model.data.SubMeshes)
                ranges.push_back({subMesh.StartIndex, subMesh.PrimitiveCount});
            auto mesh = km::ModelMeshBuilder::Build("1000", model.data.Vertices, model.data.Normals, model.data.UVs,
                                                    model.data.Indices, ranges, model.tangents);
            benchmark::DoNotOptimize(mesh.get());
        }
    state.counters["models/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * cache.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MeshesFromCache)->Unit(benchmark::kMillisecond);

// 300 models of 6 x 4 faces over 4 textures, placed on a grid and turned,
// merged and applied; the combined model is then built into a mesh.
void BM_CombineBlock(benchmark::State& state)
{
    km::ModelDataLoader loader = Loader();
    std::vector<km::ModelData> models;
    for (const km::KMMesh& mesh :
         km::fixtures::ReadModels({Arch3dWriter::Slab(6, 4, 128, 0, 140, 4), Arch3dWriter::Slab(6, 4, 96, 32, 141, 4),
                                   Arch3dWriter::Slab(6, 4, 160, 64, 142, 4)}))
        models.push_back(loader.Load(mesh, km::MeshReader::GlobalScale));
    std::vector<km::Matrix4x4> placements;
    for (int32_t i = 0; i < 300; ++i)
        placements.push_back(km::Matrix4x4::TRS({static_cast<float>(i % 20) * 5.0f, 0.0f, static_cast<float>(i / 20) * 5.0f},
                                                km::Quaternion::Euler(0.0f, static_cast<float>(i % 4) * 90.0f, 0.0f),
                                                km::Vector3::one()));
    int64_t peak = 0;
    int64_t vertices = 0;
    for (auto _ : state)
    {
        const int64_t before = bytesInUse.load();
        peakBytes.store(before);
        km::ModelCombiner combiner;
        for (size_t i = 0; i < placements.size(); ++i)
            combiner.Add(models[i % models.size()], placements[i]);
        combiner.Apply();
        vertices = combiner.VertexCount();
        benchmark::DoNotOptimize(combiner.GetCombinedModel());
        peak = peakBytes.load() - before;
    }
    state.counters["peak bytes"] = static_cast<double>(peak);
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_CombineBlock)->Unit(benchmark::kMillisecond);

} // namespace
