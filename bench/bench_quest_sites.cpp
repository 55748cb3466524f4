// Speed of the quest resources on a world held in memory: a quest with a
// local tavern, one with a remote dungeon, a person given a home, one frame
// of 50 quest resource components on a foe's enemies (all in µs), and a
// remote town search that fails after its 500 draws (ms; it should stay
// well under a 16 ms frame).
#include "../tests/quests/MemoryQuestWorld.h"
#include "BenchContentRoot.h"

#include "engine/Paths.h"
#include "engine/scene/SceneObject.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/QuestResourceBehaviour.h"
#include "quests/resources/Foe.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using km::fixtures::MemoryQuestWorld;
using BT = km::KMLocation::BuildingTypes;

constexpr int32_t merchants = 510;

// The game's quest tables with a merchants row; Harrowgate with its four
// taverns and ten houses, Millbrook far off, and two barrows in the region.
struct Sites
{
    Sites()
        : root("km-bench-quest-sites", [](const std::filesystem::path&) {})
    {
        namespace fs = std::filesystem;
        const fs::path tables = km::Paths::AssetsPath() / "Tables";
        fs::create_directories(tables);
        // (recursive: with overwrite_existing alone a folder copies nothing)
        fs::copy(fs::path(KM_SOURCE_DIR) / "assets" / "Tables", tables,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ofstream(tables / "Quests-Factions.txt", std::ios::app) << "merchants,0,9,\n";
        std::vector<MemoryQuestWorld::Building> buildings;
        for (int32_t key = 1; key <= 4; ++key)
            buildings.push_back(MemoryQuestWorld::MakeBuilding(key, BT::Tavern, 2, 1));
        for (int32_t key = 5; key <= 14; ++key)
            buildings.push_back(MemoryQuestWorld::MakeBuilding(key, BT::House1, 1, 1));
        buildings.push_back(MemoryQuestWorld::MakeBuilding(15, BT::GeneralStore, 1, 1));
        world.AddTown("Harrowgate", 100, buildings);
        world.AddTown("Millbrook", 200, {MemoryQuestWorld::MakeBuilding(1, BT::House1)});
        world.AddDungeon("Blackfen Barrow", 300, 0);
        world.AddDungeon("Wraithmoor Cairn", 301, 0);
        world.currentIndex = 0;
        world.AddFaction(merchants, 2, "The Merchants");
        machine = km::SceneObject::Create(km::QuestMachine::objectName)->AddComponent<km::QuestMachine>();
        machine->EnsureStarted();
    }

    std::unique_ptr<km::Quest> Parse(const std::string& name, const std::vector<std::string>& qbn) const
    {
        std::vector<std::string> lines = {"Quest: " + name, "QRC:", "Message: 1011", "Hello.", "QBN:"};
        lines.insert(lines.end(), qbn.begin(), qbn.end());
        return machine->ParseQuest(name, lines, 0, false);
    }

    km::bench::BenchContentRoot root;
    MemoryQuestWorld world;
    km::QuestMachine* machine = nullptr;
};

Sites& World()
{
    static Sites sites;
    return sites;
}

void BM_Declare(benchmark::State& state, const char* line)
{
    Sites& sites = World();
    sites.world.currentIndex = 0;
    for (auto _ : state)
    {
        std::unique_ptr<km::Quest> quest = sites.Parse("SITES", {line});
        if (!quest)
            state.SkipWithError("the declaration did not parse");
        benchmark::DoNotOptimize(quest);
    }
}
BENCHMARK_CAPTURE(BM_Declare, local_tavern, "Place _inn_ local tavern")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Declare, remote_dungeon, "Place _crypt_ remote crypt")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Declare, person_with_home, "Person _smith_ group merchants male local")
    ->Unit(benchmark::kMicrosecond);

// One frame of 50 components, each on an enemy of the same foe.
void BM_FrameOfFiftyComponents(benchmark::State& state)
{
    Sites& sites = World();
    km::Quest& quest = sites.machine->StartQuest(sites.Parse("FOES", {"Foe _rats_ is 8 rat"}));
    auto& foe = dynamic_cast<km::Foe&>(*quest.GetResource(km::Symbol("_rats_")));
    std::vector<km::QuestResourceBehaviour*> components;
    for (int32_t i = 0; i < 50; ++i)
    {
        km::SceneObject* enemy = km::SceneObject::Create("Quest Foe");
        auto* behaviour = enemy->AddComponent<km::KorvanmereEntityBehaviour>();
        behaviour->SetEntity(std::make_shared<km::EnemyEntity>(behaviour));
        behaviour->Entity()->SetMaxHealth(10);
        behaviour->Entity()->SetHealth(10, true);
        foe.AttachTo(*enemy);
        components.push_back(enemy->GetComponent<km::QuestResourceBehaviour>());
    }
    for (auto _ : state)
        for (km::QuestResourceBehaviour* component : components)
            component->RunFrame();
    state.counters["components"] = static_cast<double>(components.size());
}
BENCHMARK(BM_FrameOfFiftyComponents)->Unit(benchmark::kMicrosecond);

// From the wilderness, the only other town has no general store: the
// search draws 500 times, then the declaration fails.
void BM_RemoteTownSearchFails(benchmark::State& state)
{
    Sites& sites = World();
    sites.world.currentIndex = -1;
    std::vector<MemoryQuestWorld::Entry> saved = sites.world.locations;
    sites.world.locations = {saved[1]};
    for (auto _ : state)
    {
        sites.world.locationReads = 0;
        benchmark::DoNotOptimize(sites.Parse("FAILS", {"Place _s_ remote generalStore"}));
    }
    state.counters["draws"] = static_cast<double>(sites.world.locationReads);
    sites.world.locations = saved;
    sites.world.currentIndex = 0;
}
BENCHMARK(BM_RemoteTownSearchFails)->Unit(benchmark::kMillisecond);

} // namespace
