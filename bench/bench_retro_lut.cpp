// Filling the retro view's palettization lookup texture at shifts 0 (256³
// texels), 2 (64³) and 3 (32³): the k-d tree over the 258 palette colours
// against a linear scan of all of them, each on one worker and on all.
// Reported per fill in milliseconds, with nearest-colour searches per second.
#include "engine/jobs/Jobs.h"
#include "scene/retro/FastColorPalette.h"
#include "scene/retro/PalettizationLut.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using km::Color32;
using km::FastColorPalette;
using km::Jobs;
using km::PalettizationLut;

enum Search : int64_t
{
    Tree = 0,
    Linear = 1,
};

std::unique_ptr<FastColorPalette::IPalette> MakeSearch(int64_t search)
{
    std::vector<Color32> colors(PalettizationLut::art_pal.begin(), PalettizationLut::art_pal.end());
    if (search == Linear)
        return std::make_unique<FastColorPalette::LeafPalette>(std::move(colors));
    return FastColorPalette::BuildPalette(colors, 0);
}

// Args: shift, search (0 tree, 1 linear), workers (0 all, 1 one).
void BM_LutFill(benchmark::State& state)
{
    const auto shift = static_cast<int32_t>(state.range(0));
    const auto search = MakeSearch(state.range(1));
    const int32_t allWorkers = Jobs::WorkerCount();
    const int32_t workers = state.range(2) == 1 ? 1 : allWorkers;
    Jobs::SetWorkerCount(workers);
    state.SetLabel(std::string(state.range(1) == Linear ? "linear" : "tree") + ", " + std::to_string(workers) +
                   (workers == 1 ? " worker" : " workers"));

    for (auto _ : state)
    {
        std::vector<Color32> texels = PalettizationLut::Fill(*search, shift);
        benchmark::DoNotOptimize(texels.data());
    }
    const int64_t size = PalettizationLut::SizeForShift(shift);
    state.counters["searches/s"] = benchmark::Counter(static_cast<double>(state.iterations() * size * size * size),
                                                      benchmark::Counter::kIsRate);
    Jobs::SetWorkerCount(allWorkers);
}

void LutFillArgs(benchmark::internal::Benchmark* b)
{
    for (int64_t shift : {0, 2, 3})
        for (int64_t search : {Tree, Linear})
            for (int64_t workers : {0, 1})
                b->Args({shift, search, workers});
}

BENCHMARK(BM_LutFill)->Apply(LutFillArgs)->ArgNames({"shift", "linear", "one"})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
