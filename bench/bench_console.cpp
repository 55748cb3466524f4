// The developer console: HELP listing 101 commands, one line appended to a
// full 12,000-character output, and a 10-word line split and run through
// the controller (microseconds each).
#include "core/console/ConsoleCommandsDatabase.h"
#include "core/console/HelpCommand.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "ui/console/ConsoleController.h"
#include "ui/console/ConsoleUI.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace km {
namespace {

// Times the console's command database, output and controller, each with a set-up made before its
// loop. This function empties the command database and fills it with command_0 and upwards, each
// answering with the number of its arguments, so that running one costs little beyond the lookup.
// The database is global, so the benchmarks that fill it also empty it when they end. ConsoleScene
// does the same for the engine and the log handler, through its destructor.
void RegisterCommands(int32_t count)
{
    ConsoleCommandsDatabase::Reset();
    for (int32_t i = 0; i < count; ++i)
        ConsoleCommandsDatabase::RegisterCommand("command_" + std::to_string(i),
                                                 "Does the numbered thing to the world.", "command_n [x]",
                                                 [](const std::vector<std::string>& args) {
                                                     return std::to_string(args.size());
                                                 });
}

void BM_HelpOver101Commands(benchmark::State& state)
{
    RegisterCommands(100);
    // HELP is added to the 100 numbered commands, which makes the 101.
    ConsoleCommandsDatabase::RegisterCommand(HelpCommand::name, HelpCommand::description, HelpCommand::usage,
                                             &HelpCommand::Execute);
    for (auto _ : state)
        benchmark::DoNotOptimize(ConsoleCommandsDatabase::ExecuteCommand("help", {}));
    ConsoleCommandsDatabase::Reset();
}
BENCHMARK(BM_HelpOver101Commands)->Unit(benchmark::kMicrosecond);

struct ConsoleScene
{
    ConsoleScene()
    {
        // Silences the log, so that printing does not enter the timings.
        Log::SetHandler([](LogType, const std::string&, const std::string&) {});
        Engine::Reset();
        SceneObject* object = SceneObject::Create("Console");
        // Kept inactive while the components are added, so that the controller has its ui pointer
        // before the object goes live.
        object->SetActive(false);
        ui = object->AddComponent<ConsoleUI>();
        ui->SetEnabled(false);
        controller = object->AddComponent<ConsoleController>();
        controller->ui = ui;
        object->SetActive(true);
    }
    ~ConsoleScene()
    {
        // The engine is reset while the silent handler is still in place; only then does the usual
        // one return.
        Engine::Reset();
        Log::ResetHandler();
    }
    // Plain pointers to components of the console object; nothing here deletes them.
    ConsoleUI* ui = nullptr;
    ConsoleController* controller = nullptr;
};

void BM_AppendToAFullOutput(benchmark::State& state)
{
    ConsoleScene scene;
    const std::string line(79, 'x');
    // Fills the output before the timing until at least 11,920 of the 12,000 characters are used,
    // so the timed appends work at the limit.
    while (scene.ui->OutputText().size() < static_cast<size_t>(ConsoleUI::maxOutputLength) - 80)
        scene.ui->AddNewOutputLine(line);
    for (auto _ : state)
        scene.ui->AddNewOutputLine(line);
    benchmark::DoNotOptimize(scene.ui->OutputText().size());
}
BENCHMARK(BM_AppendToAFullOutput)->Unit(benchmark::kMicrosecond);

void BM_TenWordLineSplitAndRun(benchmark::State& state)
{
    ConsoleScene scene;
    RegisterCommands(100);
    // The first word is the command and the other nine are its arguments, so the command answers
    // 9.
    for (auto _ : state)
        scene.controller->ExecuteCommand("command_42 one two three four five six seven eight nine");
    benchmark::DoNotOptimize(scene.ui->OutputText().size());
    ConsoleCommandsDatabase::Reset();
}
BENCHMARK(BM_TenWordLineSplitAndRun)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace km
