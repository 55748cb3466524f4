// The first run's heavy steps: a data-folder-sized ZIP unzipped, implode
// streams decoded, the whole import routine to its validated copy, with its
// frames and its longest frame, each stage of the setup wizard built over the
// game's interface, and the data-folder move's copy of 1,000 files, with its
// longest step.
#include "BenchDemoGame.h"
#include "android/archives/PackedDatFileUtils.h"
#include "android/setup/ClassicDataImport.h"
#include "android/setup/DataFolderMove.h"
#include "android/setup/KorvanmereCoreSetupGameWizard.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/archives/ImplodeWriter.h"
#include "fixtures/archives/ZipWriter.h"
#include "ui/root/KorvanmereUI.h"
#include "utility/archives/ZipFileUtils.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace km {
namespace {

// A data folder's worth of entries: 472 textures, five archives, 17 movies.
void WriteDataZip(const std::filesystem::path& path)
{
    fixtures::ZipWriter zip;
    fixtures::AddValidDataFolder(zip, "Korvanmere Demo/VESSA2");
    zip.Write(path);
}

void BM_UnzipDataFolder(benchmark::State& state)
{
    fixtures::TempDir dir;
    WriteDataZip(dir / "data.zip");
    for (auto _ : state)
    {
        std::filesystem::remove_all(dir / "out");
        ZipFileUtils::UnzipFile((dir / "data.zip").string(), (dir / "out").string());
    }
    state.SetLabel("494 entries");
}
BENCHMARK(BM_UnzipDataFolder)->Unit(benchmark::kMillisecond);

void BM_ImplodeDecode(benchmark::State& state)
{
    fixtures::TempDir dir;
    std::vector<uint8_t> data(1u << 20);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>("the ledger of Harrowgate, "[i % 26] + (i / 4096) % 3);
    fixtures::WriteFile(dir / "stream.bin", fixtures::ImplodeWriter::Compress(data, 6));
    for (auto _ : state)
    {
        PackedDatReader reader((dir / "stream.bin").string());
        PackedDatFileUtils::PKStream stream(reader);
        benchmark::DoNotOptimize(stream.Decode());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_ImplodeDecode)->Unit(benchmark::kMillisecond);

struct Host : Component
{
};

void BM_ImportToValidatedCopy(benchmark::State& state)
{
    fixtures::TempDir dir;
    WriteDataZip(dir / "data.zip");
    double frames = 0;
    double longest = 0;
    for (auto _ : state)
    {
        Engine::Reset();
        auto listener = std::make_shared<ClassicDataImport::Listener>();
        auto* host = SceneObject::Create("host")->AddComponent<Host>();
        host->StartRoutine(ClassicDataImport::ImportVessa2Routine((dir / "data.zip").string(),
            (dir / "persistent").string(), (dir / "cache").string(), listener));
        int32_t count = 0;
        double slowest = 0;
        while (ClassicDataImport::Running())
        {
            const auto start = std::chrono::steady_clock::now();
            Engine::RunFrame(1.0f / 60.0f);
            slowest = std::max(slowest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++count;
        }
        frames = count;
        longest = slowest;
    }
    Engine::Reset();
    state.counters["frames"] = frames;
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_ImportToValidatedCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

// The game started on the demo once, its interface there for the wizard.
struct Game
{
    fixtures::TempDir temp{"km-bench-setup"};

    Game()
    {
        bench::StartDemoGame(temp.Path(), "classic:0");
        if (!KorvanmereUI::Current())
            throw std::runtime_error("the game did not start on the demo");
    }
};

Game& TheGame()
{
    static Game game;
    return game;
}

// One stage built (the game folder's browser, the resolution list, the
// options): a fresh wizard pushed and set up, the stages before built, then
// the stage itself timed.
void BM_WizardStageSetup(benchmark::State& state)
{
    TheGame();
    UserInterfaceManager& windows = KorvanmereUI::Current()->UserInterfaceManager();
    const auto stage = static_cast<SetupStages>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        auto wizard = std::make_shared<KorvanmereCoreSetupGameWizard>(&windows);
        windows.PushWindow(wizard);
        Engine::RunFrame(bench::DemoFrameTime); // Setup
        while (static_cast<int32_t>(wizard->CurrentStage()) + 1 < static_cast<int32_t>(stage))
            wizard->ShowNextStage();
        state.ResumeTiming();
        wizard->ShowNextStage();
        state.PauseTiming();
        if (wizard->CurrentStage() != stage)
            state.SkipWithError("the wizard built another stage");
        windows.PopWindow();
        Engine::RunFrame(bench::DemoFrameTime);
        state.ResumeTiming();
    }
    state.SetLabel(stage == SetupStages::GameFolder ? "game folder"
                   : stage == SetupStages::Resolution ? "resolution" : "options");
}
BENCHMARK(BM_WizardStageSetup)
    ->Arg(static_cast<int32_t>(SetupStages::GameFolder))
    ->Arg(static_cast<int32_t>(SetupStages::Resolution))
    ->Arg(static_cast<int32_t>(SetupStages::Options))
    ->Unit(benchmark::kMillisecond);

// The move's copy of a data folder of 1,000 files of 4 KiB in 50 folders,
// stepped as the move steps it once a frame.
void BM_DataFolderMoveCopy1000Files(benchmark::State& state)
{
    fixtures::TempDir dir;
    const std::vector<uint8_t> bytes(4096, 0x5A);
    for (int32_t i = 0; i < 1000; ++i)
        fixtures::WriteFile(dir / "current" / fmt::format("Saves/SAVE{0}", i / 20) / fmt::format("part{0}.dat", i % 20),
                            bytes);
    auto listener = std::make_shared<DataFolderMove::Listener>();
    double steps = 0;
    double longest = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::filesystem::remove_all(dir / "target");
        state.ResumeTiming();
        Routine copy = DataFolderMove::CopyDirectoryContentsRoutine({(dir / "current").string()},
                                                                    (dir / "target").string(), listener);
        int32_t count = 0;
        double slowest = 0;
        for (;;)
        {
            const auto start = std::chrono::steady_clock::now();
            const bool more = copy.Step();
            slowest = std::max(slowest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (!more)
                break;
            ++count;
        }
        steps = count;
        longest = slowest;
    }
    state.counters["frames"] = steps;
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_DataFolderMoveCopy1000Files)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace km
