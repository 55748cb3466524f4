// Speed of the quests' save file: 50 running quests of the game's own
// scripts (the two start quests and a guild's letter in turn) written as
// "QuestData.txt" and read back into the machine (ms each way; the file's
// size is a counter).
#include "BenchContentRoot.h"

#include "engine/Paths.h"
#include "engine/scene/SceneObject.h"
#include "quests/Quest.h"
#include "quests/QuestDataJson.h"
#include "quests/QuestMachine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

km::QuestMachine& Machine()
{
    static km::bench::BenchContentRoot root("km-bench-quest-save", [](const std::filesystem::path&) {});
    static km::QuestMachine* machine = [] {
        km::Paths::SetAssetsPath(std::filesystem::path(KM_SOURCE_DIR) / "assets");
        auto* made = km::SceneObject::Create(km::QuestMachine::objectName)->AddComponent<km::QuestMachine>();
        made->EnsureStarted();
        const char* names[] = {"_TUTOR__", "_SERWENN", "O0A0AL00"};
        for (int i = 0; i < 50; ++i)
        {
            km::Quest* quest = made->StartQuest(names[i % 3], 0);
            quest->AddLogStep(0, 1010);
        }
        return made;
    }();
    return *machine;
}

void BM_WriteQuestData(benchmark::State& state)
{
    km::QuestMachine& machine = Machine();
    size_t bytes = 0;
    for (auto _ : state)
    {
        const std::string text = km::QuestDataJson::ToJsonText(machine.GetSaveData());
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["quests"] = static_cast<double>(machine.QuestCount());
}
BENCHMARK(BM_WriteQuestData)->Unit(benchmark::kMillisecond);

void BM_ReadQuestData(benchmark::State& state)
{
    km::QuestMachine& machine = Machine();
    const std::string text = km::QuestDataJson::ToJsonText(machine.GetSaveData());
    for (auto _ : state)
    {
        machine.ClearState();
        machine.RestoreSaveData(km::QuestDataJson::FromJsonText(text));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["quests"] = static_cast<double>(machine.QuestCount());
}
BENCHMARK(BM_ReadQuestData)->Unit(benchmark::kMillisecond);

} // namespace
