// Finding classic file names without regard to case: a folder of 600 files
// (472 textures and the archives), named in upper case or in lower case, and
// every one of them asked for by its upper-case name, as the readers do.
// Reported as names found per second.
#include "classic_data/files/CaseFreeNames.h"
#include "classic_data/files/TextCase.h"
#include "fixtures/TempDir.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> UpperNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < 590; ++i)
        names.push_back(fmt::format("TEXTURE.{:03}", i));
    for (const char* name : {"ARCH3D.BSA", "BLOCKS.BSA", "MAPS.BSA", "KORVAN.SND", "WOODS.WLD", "MONSTER.BSA",
                             "FLATS.CFG", "PAINT.DAT", "TEXT.RSC", "SPELLS.STD"})
        names.emplace_back(name);
    return names;
}

void FindAll(benchmark::State& state, bool lowerCaseFolder)
{
    km::fixtures::TempDir dir("km-bench-names");
    const std::vector<std::string> names = UpperNames();
    for (const std::string& name : names)
        std::ofstream(dir / (lowerCaseFolder ? km::TextCase::ToLower(name) : name));
    for (auto _ : state)
    {
        for (const std::string& name : names)
            benchmark::DoNotOptimize(km::CaseFreeNames::Find(dir.Path(), name));
    }
    state.counters["names/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * names.size()), benchmark::Counter::kIsRate);
    km::CaseFreeNames::ForgetAll();
}

void BM_FindNamesInUpperCaseFolder(benchmark::State& state) { FindAll(state, false); }
void BM_FindNamesInLowerCaseFolder(benchmark::State& state) { FindAll(state, true); }

} // namespace

BENCHMARK(BM_FindNamesInUpperCaseFolder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindNamesInLowerCaseFolder)->Unit(benchmark::kMicrosecond);
