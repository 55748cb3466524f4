// The quest lists' costs: the lists read and sorted into pools (the game's
// two lists and a pack of 500 rows, ms) and the guild pool of those 500
// rows for a member (µs); a task condition of 8 evaluations (ns).
#include "BenchContentRoot.h"

#include "engine/Paths.h"
#include "engine/scene/SceneObject.h"
#include "quests/QuestMachine.h"
#include "quests/actions/WhenTask.h"
#include "quests/lists/QuestListsManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's quest tables and a pack of 500 Mages Guild rows in the assets.
km::QuestMachine& Machine()
{
    static km::bench::BenchContentRoot root("km-bench-quest-actions", [](const fs::path&) {});
    static km::QuestMachine* machine = [] {
        const fs::path assets = km::Paths::AssetsPath();
        fs::copy(fs::path(KM_SOURCE_DIR) / "assets" / "Tables", assets / "Tables");
        fs::create_directories(assets / "QuestPacks" / "Bench");
        std::ofstream pack(assets / "QuestPacks" / "Bench" / "QuestList-Bench.txt");
        pack << "schema: *name,group,membership,minReq,flag\n";
        for (int i = 0; i < 500; ++i)
            pack << "Q" << i << ", MagesGuild, " << (i % 3 == 0 ? 'N' : 'M') << ", " << (i % 20) << ", "
                 << (i % 7 == 0 ? '1' : '0') << "\n";
        pack.close();
        auto* made = km::SceneObject::Create(km::QuestMachine::objectName)->AddComponent<km::QuestMachine>();
        made->EnsureStarted();
        return made;
    }();
    return *machine;
}

void BM_LoadQuestLists(benchmark::State& state)
{
    Machine();
    for (auto _ : state)
    {
        km::QuestListsManager::ResetStatics();
        benchmark::DoNotOptimize(&km::QuestListsManager::Instance());
    }
}
BENCHMARK(BM_LoadQuestLists)->Unit(benchmark::kMillisecond);

void BM_GuildPoolOf500Rows(benchmark::State& state)
{
    Machine();
    km::QuestListsManager::ResetStatics();
    km::QuestListsManager& lists = km::QuestListsManager::Instance();
    size_t offered = 0;
    for (auto _ : state)
    {
        const auto pool = lists.GetGuildQuestPool(km::FactionFile::GuildGroups::MagesGuild,
                                                  km::QuestListsManager::MembershipStatus::Member, 0, 40, 5);
        offered = pool ? pool->size() : 0;
        benchmark::DoNotOptimize(pool);
    }
    state.counters["offered"] = static_cast<double>(offered);
}
BENCHMARK(BM_GuildPoolOf500Rows)->Unit(benchmark::kMicrosecond);

// "when _t2_ and _t1_ or ..." of 8 parts over a quest of 8 tasks, half of
// them set, evaluated as a quest tick asks it; no part ends it early.
void BM_WhenTaskOf8Evaluations(benchmark::State& state)
{
    km::QuestMachine& machine = Machine();
    std::vector<std::string> script = {"Quest: BENCHWT", "QRC:", "Message: 1011", "Hello.", "QBN:"};
    for (int i = 1; i <= 8; ++i)
    {
        script.push_back("_t" + std::to_string(i) + "_ task:");
        script.push_back(i % 2 == 0 ? "\tstart task _t" + std::to_string(i) + "_" : "\tend quest");
        script.push_back("");
    }
    std::unique_ptr<km::Quest> quest = machine.ParseQuest("BENCHWT", script, 0, false);
    for (int i = 2; i <= 8; i += 2)
        quest->GetTask("t" + std::to_string(i))->SetTriggerValue(true);
    const std::string line =
        "when _t2_ and _t1_ or _t4_ and _t3_ or _t6_ and not _t8_ or _t5_ and not _t7_";
    auto condition = std::dynamic_pointer_cast<km::WhenTask>(
        machine.GetActionTemplate(line)->CreateNew(line, quest.get()));
    km::Task& task = *quest->Tasks()[0];
    bool result = false;
    for (auto _ : state)
    {
        result = condition->CheckTrigger(task);
        benchmark::DoNotOptimize(result);
    }
    state.counters["evaluations"] = static_cast<double>(condition->Evaluations().size());
    state.counters["result"] = result ? 1.0 : 0.0;
}
BENCHMARK(BM_WhenTaskOf8Evaluations)->Unit(benchmark::kNanosecond);

} // namespace
