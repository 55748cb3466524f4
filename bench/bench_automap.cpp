// The 3D map's hot paths in the demo game, the new character inside
// Blackfen Barrow: building the barrow's copy (ten blocks, one object per
// model), one reveal scan from the start (with the rays it casts), the
// explored percentage over the copy, and a restore of the copy's memory.
#include "BenchDemoGame.h"
#include "core/game/GameManager.h"
#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/TempDir.h"
#include "maps/automap/Automap.h"
#include "scene/dungeons/AutomapModel.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace km;

// The game started new in the barrow; made once.
struct InTheBarrow
{
    // Members are destroyed after the destructor's body, so the folder is still there while
    // Engine::Reset runs.
    fixtures::TempDir temp{"km-bench-automap"};
    Automap* automap = nullptr;

    InTheBarrow()
    {
        Log::SetHandler([](LogType, const std::string&, const std::string&) {});
        RegisterServiceHooks();
        HookLedger::ResetAll();
        // The environment variable wins; otherwise a program in /build/bin looks in /build/assets.
        Paths::SetAssetsPath(std::getenv("KM_ASSETS_DIR") ? std::filesystem::path(std::getenv("KM_ASSETS_DIR"))
                                                          : Paths::ExecutableFolder().parent_path() / "assets");
        bench::WriteDemoData(temp.Path() / "demo" / "VESSA2");
        // Kept inside the temporary folder, so the run does not write into a player's own
        // persistent data.
        KorvanmereCoreApplication::UsePersistentDataPath(temp.Path() / "persistent");
        SettingsManager& settings = KorvanmereCore::Settings();
        settings.SetMyKorvanmerePath((temp.Path() / "demo").string());
        settings.SetStartCellX(210);
        settings.SetStartCellY(170);
        settings.SetStartInDungeon(true);
        // The start cell, the dungeon flag and the start method must all be in place before
        // LoadScene, since the scene starts the game from them.
        CommandLine::Current().startMethod = "new";
        RegisterGame();
        // A clock that stands still shows no time passing to work that is measured against it,
        // whatever the speed of the machine.
        StreamingWorldServices::WallClockMilliseconds = [] { return 0; };
        SceneManager::LoadScene(0);
        // Each condition guards the pointer used by the next. The wait ends as soon as the map
        // geometry exists, or after 900 frames, which is why the result is tested again below.
        for (int32_t i = 0; i < 900 && !(GameManager::HasInstance() && GameManager::Instance()->InteriorAutomap() &&
                                          GameManager::Instance()->InteriorAutomap()->SceneObjectGeometry());
             ++i)
            Engine::RunFrame(bench::DemoFrameTime);
        automap = GameManager::HasInstance() ? GameManager::Instance()->InteriorAutomap() : nullptr;
        if (!automap || !automap->SceneObjectGeometry())
            throw std::runtime_error("the game did not start in the barrow");
        for (int32_t i = 0; i < 60; ++i)
            Engine::RunFrame(bench::DemoFrameTime);
    }
    ~InTheBarrow() { Engine::Reset(); }
};

InTheBarrow& Barrow()
{
    // Built on the first call and shared by all four benchmarks, so what one reveals stays
    // revealed for the next. If the constructor throws, the static remains unbuilt and the next
    // call tries again.
    static InTheBarrow barrow;
    return barrow;
}

void BM_AutomapBuildBarrowCopy(benchmark::State& state)
{
    Automap* automap = Barrow().automap;
    for (auto _ : state)
    {
        automap->CreateDungeonGeometryForAutomap();
        // Without a frame between builds the replaced copies would pile up. That frame runs the
        // whole game, so the clock is stopped for it.
        state.PauseTiming();
        Engine::RunFrame(bench::DemoFrameTime); // the old copy goes
        state.ResumeTiming();
    }
    state.counters["models"] =
        static_cast<double>(automap->SceneObjectGeometry()->AllInDescendants<AutomapModel>(true).size());
}
BENCHMARK(BM_AutomapBuildBarrowCopy)->Unit(benchmark::kMillisecond);

void BM_AutomapScan(benchmark::State& state)
{
    Automap* automap = Barrow().automap;
    int32_t rays = 0;
    // No frame runs between scans, so the player stays put, and later scans go over what the first
    // has already found.
    for (auto _ : state)
        rays = automap->CheckForNewlyDiscoveredMeshes();
    state.counters["rays"] = rays;
}
BENCHMARK(BM_AutomapScan)->Unit(benchmark::kMicrosecond);

void BM_AutomapExploredPercentage(benchmark::State& state)
{
    Automap* automap = Barrow().automap;
    for (auto _ : state)
        benchmark::DoNotOptimize(automap->ExploredPercentage());
    state.counters["renderers"] =
        static_cast<double>(automap->SceneObjectGeometry()->AllInDescendants<MeshRenderer>(true).size());
}
BENCHMARK(BM_AutomapExploredPercentage)->Unit(benchmark::kMicrosecond);

void BM_AutomapRestore(benchmark::State& state)
{
    Automap* automap = Barrow().automap;
    automap->RevealAll();
    // Saved once, after everything is revealed and before the first restore, so each iteration
    // puts back the same fully explored state.
    automap->SaveStateAutomapDungeon(true);
    for (auto _ : state)
        automap->RestoreStateAutomapDungeon(true);
    state.counters["models"] =
        static_cast<double>(automap->SceneObjectGeometry()->AllInDescendants<AutomapModel>(true).size());
}
BENCHMARK(BM_AutomapRestore)->Unit(benchmark::kMicrosecond);

} // namespace
