// Speed of saving and loading a game's folder: the step within the Save
// call (the main record and the faction table of a busy game copied, as the
// call gathers them on the main thread), the text the save's worker makes of
// them, the writing step of a save (a 1280x720 screenshot encoded, the
// records' texts written whole through the staging folder and the swap) and
// the first step of a load (reading and parsing the main record and the
// faction table). The folder's size is reported as a counter. On the demo
// game, the longest frame of a quick save, from the call to the folder
// written.
#include "BenchDemoGame.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "engine/render/Image.h"
#include "fixtures/TempDir.h"
#include "save/FactionData_v2.h"
#include "save/SaveFolderWriter.h"
#include "save/SaveLoadManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace km;

// A main record of a busy game: 300 containers of 10 items, 100 doors.
SaveData_v1 BusyGame()
{
    SaveData_v1 data;
    data.header = SaveDataDescription_v1{};
    data.dateAndTime = DateAndTime_v1{};
    std::vector<LootContainerData_v1> containers(300);
    uint64_t uid = 1;
    for (LootContainerData_v1& container : containers)
    {
        container.loadID = uid++;
        container.items.resize(10);
        for (ItemData_v1& item : container.items)
        {
            item.uid = uid++;
            item.shortName = "Steel Longsword";
        }
    }
    data.lootContainers = std::move(containers);
    DungeonData_v1 dungeon;
    dungeon.actionDoors.resize(100);
    for (ActionDoorData_v1& door : dungeon.actionDoors)
        door.loadID = uid++;
    data.dungeonData = std::move(dungeon);
    return data;
}

// A faction table of the classic file's size: 1000 factions in a tree.
FactionData_v2 Factions()
{
    FactionData_v2 data;
    for (int32_t id = 1; id <= 1000; ++id)
    {
        FactionFile::FactionData faction;
        faction.id = id;
        faction.parent = id > 10 ? id % 10 + 1 : 0;
        faction.name = "Faction " + std::to_string(id);
        faction.region = id % 62;
        data.factionNameToIDDict.emplace(faction.name, id);
        data.factionDict.emplace(id, std::move(faction));
    }
    FactionFile::RelinkChildren(data.factionDict);
    return data;
}

fs::path BenchFolder()
{
    const fs::path root = fs::temp_directory_path() / "km-bench-save-load";
    fs::create_directories(root);
    return root;
}

void BM_SaveCallStep(benchmark::State& state)
{
    const SaveData_v1 data = BusyGame();
    const FactionData_v2 factions = Factions();
    for (auto _ : state)
    {
        SaveData_v1 gathered = data;
        FactionData_v2 gatheredFactions = factions;
        benchmark::DoNotOptimize(gathered);
        benchmark::DoNotOptimize(gatheredFactions);
    }
}
BENCHMARK(BM_SaveCallStep)->Unit(benchmark::kMillisecond);

void BM_SaveWorkerText(benchmark::State& state)
{
    const SaveData_v1 data = BusyGame();
    const FactionData_v2 factions = Factions();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(SaveLoadManager::Serialize(data));
        benchmark::DoNotOptimize(SaveLoadManager::Serialize(factions));
    }
}
BENCHMARK(BM_SaveWorkerText)->Unit(benchmark::kMillisecond);

void BM_SaveWritingFrame(benchmark::State& state)
{
    const std::string text = SaveLoadManager::Serialize(BusyGame());
    const std::string factionText = SaveLoadManager::Serialize(Factions());
    std::vector<Color32> screen(1280 * 720, Color32{90, 120, 160, 255});
    const fs::path folder = BenchFolder() / "SAVE0";
    size_t bytes = 0;
    for (auto _ : state)
    {
        SaveFolderWriter writer(folder);
        writer.Add("SaveData.txt", text);
        writer.Add("SaveInfo.txt", "{}");
        writer.Add("FactionData.txt", factionText);
        const std::vector<uint8_t> jpeg = Image::EncodeJpeg(1280, 720, screen, 75);
        writer.Add("Screenshot.jpg", std::string(jpeg.begin(), jpeg.end()));
        writer.Commit();
        bytes = text.size() + factionText.size() + jpeg.size();
    }
    state.counters["folder_bytes"] = static_cast<double>(bytes);
    fs::remove_all(BenchFolder());
}
BENCHMARK(BM_SaveWritingFrame)->Unit(benchmark::kMillisecond);

void BM_LoadParseStep(benchmark::State& state)
{
    const fs::path folder = BenchFolder() / "SAVE0";
    SaveFolderWriter writer(folder);
    writer.Add("SaveData.txt", SaveLoadManager::Serialize(BusyGame()));
    writer.Add("FactionData.txt", SaveLoadManager::Serialize(Factions()));
    writer.Commit();
    for (auto _ : state)
    {
        const std::string text = SaveLoadManager::ReadSaveFile(folder / "SaveData.txt");
        benchmark::DoNotOptimize(SaveLoadManager::Deserialize<SaveData_v1>(text));
        benchmark::DoNotOptimize(FactionData_v2::Read(SaveLoadManager::ReadSaveFile(folder / "FactionData.txt")));
    }
    fs::remove_all(BenchFolder());
}
BENCHMARK(BM_LoadParseStep)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The quick save of the demo game at Harrowgate: every frame from the one
// that asks for the save to the one that hears it written is timed, and the
// longest is the hitch the player feels. The call is timed with the frame
// it is made in, as a key press makes it inside one.
void BM_QuickSaveLongestFrame(benchmark::State& state)
{
    const fixtures::TempDir root("km-bench-quick-save");
    bench::StartDemoGame(root.Path(), "classic:0");
    StreamingWorld* world = GameManager::Instance()->StreamingWorld();
    if (!world || !bench::SettleWorld(*world))
        return state.SkipWithError("the demo game never stood");
    // The longest of 120 ordinary frames, for comparison.
    double ordinary = 0.0;
    for (int32_t i = 0; i < 120; ++i)
    {
        const auto started = std::chrono::steady_clock::now();
        Engine::RunFrame(bench::DemoFrameTime);
        ordinary = std::max(ordinary, std::chrono::duration<double, std::milli>(
                                          std::chrono::steady_clock::now() - started).count());
    }
    state.counters["longest_ordinary_frame_ms"] = ordinary;
    int32_t saves = 0;
    const Connection onSave = SaveLoadManager::OnSave().Add([&](const SaveData_v1&) { ++saves; });
    double longest = 0.0;
    double callFrames = 0.0;
    int32_t frames = 0;
    for (auto _ : state)
    {
        const int32_t before = saves;
        auto started = std::chrono::steady_clock::now();
        // The worker is waited for by the clock, not by a count of frames:
        // on a busy machine it may need many more frames than on a quiet one.
        const auto deadline = started + std::chrono::seconds(30);
        GameServices::QuickSave(false);
        for (frames = 0; saves == before && std::chrono::steady_clock::now() < deadline; ++frames)
        {
            Engine::RunFrame(bench::DemoFrameTime);
            const double frame =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            if (frames == 0)
                callFrames += frame;
            longest = std::max(longest, frame);
            started = std::chrono::steady_clock::now();
        }
        if (saves == before)
            return state.SkipWithError("the quick save was not written within 30 seconds");
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["call_frame_ms"] = callFrames / static_cast<double>(state.iterations());
    state.counters["frames_to_saved"] = frames;
}
BENCHMARK(BM_QuickSaveLongestFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
