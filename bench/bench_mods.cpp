// The mod system's costs: opening a large package, an asset lookup across
// ten packages (a hit in the first-asked mod's cache path and a miss), the
// start of ten mods at the first Start state, and the mod list's dependency
// check and automatic sort over 10, 100 and 1,000 mods of 16 dependencies
// each (both linear: ten times the mods, ten times the time).
#include "BenchModFolder.h"
#include "core/game/StateManager.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/GameStatics.h"
#include "fixtures/TempDir.h"
#include "mods/ModsRegistration.h"
#include "mods/core/AssetPackage.h"
#include "mods/core/ModManager.h"
#include "mods/core/ModPackageWriter.h"
#include "mods/core/TextAsset.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace km;

void WritePackage(const std::filesystem::path& path, const std::string& title, int32_t entries)
{
    ModPackageWriter writer;
    writer.Add(path.stem().string() + ".kmmod.json",
               R"({"ModTitle": ")" + title + R"(", "ModVersion": "1.0", "GUID": "bench.)" + title + R"("})");
    for (int32_t i = 0; i < entries; ++i)
        writer.Add("Assets/Folder" + std::to_string(i % 20) + "/asset_" + std::to_string(i) + ".txt",
                   "text of asset " + std::to_string(i));
    writer.Write(path);
}

// Ten packages of 200 entries each under a mods folder, and a manager over it.
struct TenMods
{
    TenMods()
    {
        for (int32_t i = 0; i < 10; ++i)
            WritePackage(folder.Mods() / ("Mod" + std::to_string(i) + ".kmmod"), "Mod" + std::to_string(i), 200);
    }
    ModManager& Make() { return *SceneObject::Create("Content")->AddComponent<ModManager>(); }

    bench::BenchModFolder folder{"km-bench-mods"};
};

void BM_OpenPackageOf2000Entries(benchmark::State& state)
{
    fixtures::TempDir temp{"km-bench-package"};
    const auto path = temp.Path() / "Big.kmmod";
    WritePackage(path, "Big", 2000);
    for (auto _ : state)
    {
        std::string error;
        auto package = AssetPackage::Open(path.string(), error);
        benchmark::DoNotOptimize(package);
    }
}
BENCHMARK(BM_OpenPackageOf2000Entries)->Unit(benchmark::kMillisecond);

void BM_TryGetAssetHitOverTenPackages(benchmark::State& state)
{
    TenMods mods;
    ModManager& manager = mods.Make();
    std::shared_ptr<TextAsset> asset;
    // Every mod has it: the last one answers from its cache.
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.TryGetAsset<TextAsset>("asset_7", true, asset));
}
BENCHMARK(BM_TryGetAssetHitOverTenPackages)->Unit(benchmark::kMicrosecond);

void BM_TryGetAssetMissOverTenPackages(benchmark::State& state)
{
    TenMods mods;
    ModManager& manager = mods.Make();
    std::shared_ptr<TextAsset> asset;
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.TryGetAsset<TextAsset>("no_such_asset", true, asset));
}
BENCHMARK(BM_TryGetAssetMissOverTenPackages)->Unit(benchmark::kMicrosecond);

void BM_InitOfTenMods(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        TenMods mods;
        ModManager& manager = mods.Make();
        state.ResumeTiming();
        manager.StateManager_OnStateChange(StateManager::StateTypes::Start);
        benchmark::DoNotOptimize(manager.LoadedModCount());
    }
}
BENCHMARK(BM_InitOfTenMods)->Unit(benchmark::kMillisecond)->Iterations(20);

// `count` packages "Mod{i}"; mod i depends on the 12 mods before it, one
// not installed, one peer and one optional, so the check meets every kind
// of dependency.
struct ModsWithDependencies
{
    explicit ModsWithDependencies(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            std::string dependencies;
            for (int32_t d = 1; d <= 12 && i - d >= 0; ++d)
                dependencies += R"({"Name": "Mod)" + std::to_string(i - d) + R"(", "Version": "1.0"},)";
            dependencies += R"({"Name": "Gone", "IsOptional": false}, {"Name": "Mod0", "IsPeer": true},)";
            dependencies += R"({"Name": "Missing", "IsOptional": true}, {"Name": "Mod0"})";
            const std::string title = "Mod" + std::to_string(i);
            ModPackageWriter writer;
            writer.Add(title + ".kmmod.json", R"({"ModTitle": ")" + title + R"(", "ModVersion": "1.2", "GUID": "bench.)" +
                                                  title + R"(", "Dependencies": [)" + dependencies + "]}");
            writer.Write(folder.Mods() / (title + ".kmmod"));
        }
        manager = SceneObject::Create("Content")->AddComponent<ModManager>();
    }

    bench::BenchModFolder folder{"km-bench-mod-dependencies"};
    ModManager* manager = nullptr;
};

void BM_DependencyCheck(benchmark::State& state)
{
    ModsWithDependencies mods(static_cast<int32_t>(state.range(0)));
    std::vector<std::string> problems;
    for (auto _ : state)
    {
        bool sortIssues = false;
        for (const std::shared_ptr<Mod>& mod : mods.manager->Mods())
        {
            mods.manager->CheckModDependencies(*mod, problems, sortIssues);
            problems.clear();
        }
        benchmark::DoNotOptimize(sortIssues);
    }
    state.counters["mods"] = static_cast<double>(mods.manager->LoadedModCount());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DependencyCheck)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_AutoSortMods(benchmark::State& state)
{
    ModsWithDependencies mods(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        // The last mod first: the sort turns the whole list.
        for (const std::shared_ptr<Mod>& mod : mods.manager->Mods())
            mod->SetLoadPriority(-std::stoi(mod->FileName().substr(3)));
        mods.manager->SortMods();
        state.ResumeTiming();
        benchmark::DoNotOptimize(mods.manager->AutoSortMods());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AutoSortMods)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace
