// Speed of the rule formulas: a formula call with its override look-up,
// with an empty registry and with 100 overrides of other names; the live
// attribute value (a capped sum that asks the highest-attribute formula);
// and town building names from the game's own name lists.
#include "BenchContentRoot.h"

#include "engine/Resources.h"
#include "rules/entity/KorvanmereStats.h"
#include "rules/formulas/FormulaHelper.h"
#include "text/TextManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using km::FormulaHelper;

constexpr int64_t kCalls = 1000000;
constexpr int32_t kNames = 1000;

void RegisterOtherOverrides(int32_t count)
{
    const auto mod = std::make_shared<const km::FormulaProvider>("Bench", 1);
    for (int32_t i = 0; i < count; ++i)
        FormulaHelper::RegisterOverride(mod, "OtherFormula" + std::to_string(i), [i](int32_t v) { return v + i; });
}

// 10^6 damage modifiers per iteration; the argument is the number of
// overrides registered under other names.
void DamageModifier(benchmark::State& state)
{
    FormulaHelper::Reset();
    RegisterOtherOverrides(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
    {
        int32_t sum = 0;
        for (int64_t i = 0; i < kCalls; ++i)
            sum += FormulaHelper::DamageModifier(static_cast<int32_t>(i & 127));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
    state.counters["time_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kCalls),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    FormulaHelper::Reset();
}
BENCHMARK(DamageModifier)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

// 10^6 live attribute reads over the eight attributes, with modifiers.
void GetLiveStatValue(benchmark::State& state)
{
    FormulaHelper::Reset();
    km::KorvanmereStats stats;
    stats.AssignMods(std::array<int32_t, 8>{5, -10, 60, 0, 3, -70, 1, 2},
                     std::array<int32_t, 8>{0, 0, 5, 0, 0, 0, 0, 0});
    for (auto _ : state)
    {
        int32_t sum = 0;
        for (int64_t i = 0; i < kCalls; ++i)
            sum += stats.GetLiveStatValue(static_cast<int32_t>(i & 7));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
    state.counters["time_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kCalls),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(GetLiveStatValue)->Unit(benchmark::kMillisecond);

// 1,000 names of shops, taverns and banks, from the English name lists.
void BuildingNames(benchmark::State& state)
{
    namespace fs = std::filesystem;
    km::bench::BenchContentRoot root("km-bench-rules", [](const fs::path&) {
        fs::copy(fs::path(KM_SOURCE_DIR) / "assets" / "Localization", km::Paths::AssetsPath() / "Localization",
                 fs::copy_options::recursive);
        std::ifstream names(fs::path(KM_SOURCE_DIR) / "assets" / "Resources" / "NameGen.json", std::ios::binary);
        km::Resources::RegisterText("NameGen", std::string(std::istreambuf_iterator<char>(names), {}));
        km::TextManager::Register();
    });
    constexpr km::KMLocation::BuildingTypes types[] = {km::KMLocation::BuildingTypes::GeneralStore,
                                                       km::KMLocation::BuildingTypes::Tavern,
                                                       km::KMLocation::BuildingTypes::WeaponSmith,
                                                       km::KMLocation::BuildingTypes::Bank};
    for (auto _ : state)
    {
        size_t length = 0;
        for (int32_t seed = 0; seed < kNames; ++seed)
            length += FormulaHelper::GenerateBuildingName(seed, types[seed % 4], 0, "Harrowgate", "Korvanmere").size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kNames);
    state.counters["time_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kNames),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BuildingNames)->Unit(benchmark::kMillisecond);

} // namespace
