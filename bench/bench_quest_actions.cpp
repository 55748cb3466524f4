// The quest lists' costs: the lists read and sorted into pools (the game's
// two lists and a pack of 500 rows, ms) and the guild pool of those 500
// rows for a member (µs).
#include "BenchContentRoot.h"

#include "engine/Paths.h"
#include "engine/scene/SceneObject.h"
#include "quests/QuestMachine.h"
#include "quests/lists/QuestListsManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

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

} // namespace
