// The quest lists' costs: the lists read and sorted into pools (the game's
// two lists and a pack of 500 rows, ms) and the guild pool of those 500
// rows for a member (µs); a "create foe" line's placement try, the step
// its spawn runs every quest tick until its enemies stand (µs); a task
// condition of 8 evaluations (ns).
#include "BenchContentRoot.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "creatures/CreaturesRegistration.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Templates.h"
#include "fixtures/scene/StubEnemyTemplate.h"
#include "quests/MemoryQuestWorld.h"
#include "quests/Quest.h"
#include "quests/actions/CreateFoe.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/SceneTemplates.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "utility/LayerMask.h"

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

// The quest machine's root with a floor of 200 x 200, the player in the
// middle under a camera of 60 degrees, an enemy template of a capsule and
// a stub sprite with the enemy components, and a running quest whose
// "create foe" spawns eight rats on every tick (outside, in the wilderness).
km::Quest& SpawningQuest()
{
    static km::Quest* quest = [] {
        km::QuestMachine& machine = Machine();
        // Outside, in the wilderness.
        static km::fixtures::MemoryQuestWorld world;
        world.inLocationRect = false;
        km::Random::InitState(97);
        km::GameServices::HasSaveLoadManager = [] { return true; };
        km::CreaturesRegistration::RegisterWithGame();
        km::KorvanmereCore::Instance()->Option_EnemyTemplate = km::SceneTemplates::Enemy;
        km::fixtures::RegisterStubEnemyTemplate();
        km::SceneObject::Create(km::GameManager::objectName)->AddComponent<km::GameManager>();
        km::SceneObject::Create("StreamingTarget");
        km::SceneObject* floor = km::SceneObject::Create("Floor");
        floor->transform().SetPosition(km::Vector3(0.0f, -0.5f, 0.0f));
        floor->AddComponent<km::BoxCollider>()->SetSize(km::Vector3(200.0f, 1.0f, 200.0f));
        km::SceneObject* player = km::SceneObject::Create("Player");
        player->SetTag("Player");
        player->SetLayer(km::LayerMask::NameToLayer("Player"));
        player->transform().SetPosition(km::Vector3(0.0f, 0.95f, 0.0f));
        player->AddComponent<km::CharacterController>()->SetHeight(1.8f);
        auto* behaviour = player->AddComponent<km::KorvanmereEntityBehaviour>();
        behaviour->EntityType = km::EntityTypes::Player;
        behaviour->SetEntityType(km::EntityTypes::Player);
        km::SceneObject* eye = km::SceneObject::Create("Camera", &player->transform());
        eye->SetTag("MainCamera");
        eye->AddComponent<km::Camera>()->SetFieldOfView(60.0f);
        // The camera goes before the statics of the cameras' list do.
        static const struct CameraGuard
        {
            km::Handle<km::SceneObject> camera;
            ~CameraGuard()
            {
                if (km::SceneObject* object = camera.Get())
                    km::SceneObject::DestroyImmediate(object);
            }
        } guard{eye};
        const std::vector<std::string> script = {
            "Quest: SPAWNING", "QRC:", "Message: 1011", "Rats!", "QBN:", "Foe _f_ is 8 rat",
            "create foe _f_ every 0 minutes indefinitely with 100% success"};
        return &machine.StartQuest(machine.ParseQuest("SPAWNING", script, 0, false));
    }();
    return *quest;
}

void BM_CreateFoePlacementTry(benchmark::State& state)
{
    km::Quest& quest = SpawningQuest();
    auto& spawn = dynamic_cast<km::CreateFoe&>(*quest.Tasks()[0]->Actions()[0]);
    int64_t tries = 0;
    int64_t placed = 0;
    for (auto _ : state)
    {
        // Only ticks that try a placement are timed, each beside at most
        // one placed rat: placed rats would soon fill the narrow band
        // beside the view. The rats go and a new spawn is made untimed.
        if (!spawn.SpawnInProgress() || spawn.PendingFoesSpawned() >= 2)
        {
            state.PauseTiming();
            for (km::SceneObject* enemy : km::ActiveSceneObjectDatabase::GetActiveEnemyObjects(true))
                km::SceneObject::DestroyImmediate(enemy);
            spawn.AbandonSpawn();
            while (!spawn.SpawnInProgress())
                quest.Update();
            state.ResumeTiming();
        }
        const int32_t before = spawn.PendingFoesSpawned();
        quest.Update();
        placed += spawn.PendingFoesSpawned() - before;
        ++tries;
    }
    state.counters["placed"] = tries ? static_cast<double>(placed) / static_cast<double>(tries) : 0.0;
}
BENCHMARK(BM_CreateFoePlacementTry)->Unit(benchmark::kMicrosecond);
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
