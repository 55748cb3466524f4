// The start of a game on the demo data, as the program starts it: a new
// character in Harrowgate's map pixel from the first frame of the start-up
// scene to its first playable frame (the game resumed and the player standing
// on the streamed ground), and the import of the demo's classic save (the
// frame that runs the start, with the game scene already standing). The start
// from the demo's classic save, as `make play` and --start classic:0 run it,
// also reports the peak memory and the CPU time of all threads.
#include "BenchDemoData.h"
#include "app/Game.h"
#include "app/ServiceHooks.h"
#include "core/app/AppPaths.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "core/settings/SettingsManager.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/jobs/HeapPolicy.h"
#include "engine/scene/SceneManager.h"
#include "fixtures/TempDir.h"
#include "utility/HookLedger.h"
#include "world/streaming/StreamingWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <sys/resource.h>

namespace {

using namespace km;
using Clock = std::chrono::steady_clock;

constexpr float FrameTime = 1.0f / 60.0f;

double Milliseconds(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The demo data folder, made once for the program.
const fixtures::TempDir& Demo()
{
    static const std::unique_ptr<fixtures::TempDir> demo = [] {
        auto made = std::make_unique<fixtures::TempDir>("km-bench-game-start");
        bench::WriteDemoData(made->Path() / "VESSA2");
        return made;
    }();
    return *demo;
}

// The game registered as main() does, in a persistent folder of its own.
class Game
{
public:
    explicit Game(const std::string& start)
    {
        const fixtures::TempDir& demo = Demo();
        Log::SetHandler([](LogType, const std::string&, const std::string&) {});
        Engine::Reset();
        HookLedger::ResetAll();
        KorvanmereCore::ResetStatics();
        GameManager::ResetStatics();
        StartGameBehaviour::ResetStatics();
        Resources::Reset();
        KorvanmereCoreApplication::Reset();
        Preferences::Reset();
        AppPaths::Reset();
        RegisterServiceHooks();
        if (!std::getenv("KM_ASSETS_DIR")) // the bench binary sits in build/<preset>/bench
            Paths::SetAssetsPath(Paths::ExecutableFolder().parent_path() / "assets");
        else
            Paths::SetAssetsPath(std::getenv("KM_ASSETS_DIR"));
        KorvanmereCoreApplication::UsePersistentDataPath(persistent.Path());
        Log::SetHandler([](LogType, const std::string&, const std::string&) {});
        KorvanmereCore::Settings().SetMyKorvanmerePath(demo.Path().string());
        KorvanmereCore::Settings().SetStartCellX(180);
        KorvanmereCore::Settings().SetStartCellY(150);
        CommandLine::Current().startMethod = start;
        RegisterGame();
    }

    ~Game()
    {
        CommandLine::Current().startMethod.clear();
        Engine::Reset();
        HookLedger::ResetAll();
        KorvanmereCore::ResetStatics();
        Resources::Reset();
        KorvanmereCoreApplication::Reset();
        AppPaths::Reset();
        Log::ResetHandler();
    }

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs frames until the game scene is in and its start has run.
    void EnterGameScene()
    {
        SceneManager::LoadScene(0);
        for (int32_t i = 0; i < 120 && SceneManager::activeSceneIndex() != 1; ++i)
            Engine::RunFrame(FrameTime);
        Engine::RunFrame(FrameTime);
    }

    static bool Playable()
    {
        const StreamingWorld* world = GameManager::Instance()->StreamingWorld();
        return !GameManager::IsGamePaused() && world->IsReady() && !world->IsInit() &&
               !world->IsTerrainUpdateRunning() && world->AutoRepositionMethod() == RepositionMethods::None;
    }

private:
    fixtures::TempDir persistent{"km-bench-game-start-p"};
};

// The process's peak resident memory in MB since the last ResetPeakMemory.
double PeakMemoryMB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// Starts the peak over from the memory in use now (Linux's clear_refs).
void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// CPU seconds of every thread of the process so far.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_ClassicSaveToFirstPlayableFrame(benchmark::State& state)
{
    Demo();
    double total = 0.0;
    double cpu = 0.0;
    double peak = 0.0;
    int32_t frames = 0;
    for (auto _ : state)
    {
        // Each start begins as in a fresh process, without the heap pages
        // that the start before it freed and the C heap kept.
        HeapPolicy::ReleaseFreeMemory();
        ResetPeakMemory();
        const double cpuBefore = CpuSeconds();
        Game game("classic:0");
        const Clock::time_point started = Clock::now();
        game.EnterGameScene();
        for (frames = 0; frames < 2000 && !Game::Playable(); ++frames)
            Engine::RunFrame(FrameTime);
        total += Milliseconds(started);
        cpu += CpuSeconds() - cpuBefore;
        peak = std::max(peak, PeakMemoryMB());
        if (!Game::Playable())
            return state.SkipWithError("the classic save never stood");
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["start_ms"] = total / runs;
    state.counters["cpu_s"] = cpu / runs;
    state.counters["peak_mb"] = peak;
    state.counters["frames_to_playable"] = frames;
}
BENCHMARK(BM_ClassicSaveToFirstPlayableFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NewCharacterToFirstPlayableFrame(benchmark::State& state)
{
    double total = 0.0;
    int32_t frames = 0;
    for (auto _ : state)
    {
        Game game("new");
        const Clock::time_point started = Clock::now();
        game.EnterGameScene();
        for (frames = 0; frames < 2000 && !Game::Playable(); ++frames)
            Engine::RunFrame(FrameTime);
        total += Milliseconds(started);
        if (!Game::Playable())
            return state.SkipWithError("the new character never stood");
    }
    state.counters["start_ms"] = total / static_cast<double>(state.iterations());
    state.counters["frames_to_playable"] = frames;
}
BENCHMARK(BM_NewCharacterToFirstPlayableFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DemoSaveImport(benchmark::State& state)
{
    Game game("new");
    game.EnterGameScene();
    StartGameBehaviour* start = GameManager::Instance()->StartGameBehaviour();
    double total = 0.0;
    for (auto _ : state)
    {
        start->SaveIndex = 0;
        start->StartMethod = StartGameBehaviour::StartMethods::LoadClassicSave;
        const Clock::time_point started = Clock::now();
        Engine::RunFrame(FrameTime);
        total += Milliseconds(started);
        if (start->LastStartMethod() != StartGameBehaviour::StartMethods::LoadClassicSave)
            return state.SkipWithError("the demo save did not start");
    }
    state.counters["import_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DemoSaveImport)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
