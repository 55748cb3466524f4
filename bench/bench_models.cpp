// Model loading: 1,000 models of 50 four-point faces each, read and rebuilt
// into meshes from an archive held in memory. Reports models per second.
#include "classic_data/models/Arch3dFile.h"
#include "engine/Resources.h"
#include "fixtures/BsaWriter.h"
#include "fixtures/models/Arch3dWriter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int32_t kModels = 1000;

void RegisterArchive()
{
    static const bool registered = [] {
        auto writer = km::fixtures::BsaWriter::Numbers();
        for (int32_t i = 0; i < kModels; ++i)
        {
            // 10 x 5 cells: 50 faces over 4 textures, each model a little different.
            auto model = km::fixtures::Arch3dWriter::Slab(10, 5, 128 + i % 64, i % 32, 100 + i % 8, 4);
            writer.AddNumbered(static_cast<uint32_t>(1000 + i), km::fixtures::Arch3dWriter::Write(model));
        }
        km::Resources::Register("ARCH3D.BSA", writer.Build());
        return true;
    }();
    (void)registered;
}

void BM_LoadModels(benchmark::State& state)
{
    RegisterArchive();
    km::Arch3dFile models;
    models.SetCorrections({});
    if (!models.Load("ARCH3D.BSA", km::FileUsage::UseMemory, true))
    {
        state.SkipWithError("archive did not load");
        return;
    }
    int64_t vertices = 0;
    for (auto _ : state)
    {
        models.DiscardAllRecords();
        for (int32_t i = 0; i < models.Count(); ++i)
        {
            const km::KMMesh mesh = models.GetMesh(i);
            vertices += mesh.TotalVertices;
        }
    }
    benchmark::DoNotOptimize(vertices);
    state.SetItemsProcessed(state.iterations() * models.Count());
    state.counters["models/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * models.Count()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadModels)->Unit(benchmark::kMillisecond);

} // namespace
