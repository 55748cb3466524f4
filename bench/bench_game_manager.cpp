// The game manager's per-call costs: a cached lookup, a lookup that has to
// search a scene of 1,000 objects, one headless frame of the manager with
// every service registered, and the enemy queries over 200 enemies.
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using km::GameManager;
using km::GameServices;

// Empty on purpose of the measurement: the lookups go by type, so a component without work of its
// own adds nothing but its presence in the scene.
class BenchGPS : public km::Component
{
};
class BenchWeather : public km::Component
{
};

// Clears the engine, the services and the manager's statics at both ends of a benchmark. Declare
// it first: its constructor wipes hooks that were registered earlier, and as the first local it is
// destroyed last, after the objects those hooks point to.
struct Quiet
{
    Quiet()
    {
        // Silenced before the resets here and restored after them in the destructor, so that
        // messages from the resets stay quiet too.
        km::Log::SetHandler([](km::LogType, const std::string&, const std::string&) {});
        km::Engine::Reset();
        GameServices::Reset();
        GameManager::ResetStatics();
    }
    ~Quiet()
    {
        km::Engine::Reset();
        GameServices::Reset();
        GameManager::ResetStatics();
        km::Log::ResetHandler();
    }
};

// Runs no frame, so a benchmark that needs the manager started has to run one itself.
GameManager* CreateManager() { return km::SceneObject::Create("GameManager")->AddComponent<GameManager>(); }

// 1,000 objects with one component each; the player and the weather manager come last.
void FillScene()
{
    // 998 plain objects, the player and the weather object make 1,000; the manager's own object
    // comes on top.
    for (int32_t i = 0; i < 998; ++i)
        km::SceneObject::Create("object")->AddComponent<BenchGPS>();
    km::SceneObject* player = km::SceneObject::Create("Player");
    player->SetTag("Player");
    player->AddComponent<BenchGPS>();
    km::SceneObject::Create("Weather")->AddComponent<BenchWeather>();
}

void BM_CachedLookup(benchmark::State& state)
{
    Quiet quiet;
    GameManager* manager = CreateManager();
    FillScene();
    // The first call does the search and fills the cache, so the loop meets only the cached case.
    manager->PlayerGPS<BenchGPS>();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager->PlayerGPS<BenchGPS>());
}
BENCHMARK(BM_CachedLookup)->Unit(benchmark::kNanosecond);

void BM_SceneLookupIn1000Objects(benchmark::State& state)
{
    Quiet quiet;
    GameManager* manager = CreateManager();
    FillScene();
    for (auto _ : state)
    {
        // Setting null empties the cached entry, which forces the next call to search again.
        // Without it only the first iteration would search. The cost of the reset is part of the
        // measured time.
        manager->SetComponent<BenchWeather>(GameManager::Property::WeatherManager, nullptr);
        benchmark::DoNotOptimize(manager->WeatherManager<BenchWeather>());
    }
}
BENCHMARK(BM_SceneLookupIn1000Objects)->Unit(benchmark::kNanosecond);

void BM_TagLookupIn1000Objects(benchmark::State& state)
{
    Quiet quiet;
    GameManager* manager = CreateManager();
    FillScene();
    for (auto _ : state)
    {
        // Dropping the stored player makes the next call find it anew by its tag, which one object
        // in this scene carries.
        manager->SetPlayerObject(nullptr);
        benchmark::DoNotOptimize(manager->PlayerObject());
    }
}
BENCHMARK(BM_TagLookupIn1000Objects)->Unit(benchmark::kNanosecond);

// Answers the manager's questions as in ordinary play: a save manager is there, nothing is loading
// and no input action is under way. Call it after Quiet, whose constructor resets the services,
// and before the first frame.
void RegisterPlayingServices()
{
    GameServices::HasSaveLoadManager = [] { return true; };
    GameServices::LoadInProgress = [] { return false; };
    GameServices::TopWindow = [] { return std::optional<km::TopWindowView>(km::TopWindowView{true, false}); };
    GameServices::ActionComplete = [](km::InputActions) { return false; };
    GameServices::ActionStarted = [](km::InputActions) { return false; };
    GameServices::PostMessage = [](const std::string&) {};
}

// One 1/50 s frame (one fixed step) of a scene that holds only the playing manager.
void BM_ManagerFrame(benchmark::State& state)
{
    Quiet quiet;
    RegisterPlayingServices();
    GameManager* manager = CreateManager();
    // The manager starts in this untimed frame and the pause is lifted after it, so the timed
    // frames are those of a running game.
    km::Engine::RunFrame(0.02f);
    manager->PauseGame(false);
    for (auto _ : state)
        km::Engine::RunFrame(0.02f);
}
BENCHMARK(BM_ManagerFrame)->Unit(benchmark::kNanosecond);

// 200 hostile enemies that do not see the player, all farther than 12
// from a resting player, so each query walks every one of them.
struct Enemies
{
    // The service hook below reads this list through the struct's address, so the struct must
    // outlive the queries and must not be moved.
    std::vector<km::EnemyView> views;

    Enemies()
    {
        km::SceneObject* player = km::SceneObject::Create("Player");
        player->SetTag("Player");
        for (int32_t i = 0; i < 200; ++i)
        {
            km::SceneObject* object = km::SceneObject::Create("enemy");
            // A row along x from 20 to 219 with the player at the origin: even the nearest enemy
            // is beyond 12, so distance does not end a query early.
            object->transform().SetPosition({20.0f + static_cast<float>(i), 0.0f, 0.0f});
            km::EnemyView view;
            view.object = object;
            view.entityType = GameManager::EnemyMonsterEntityType;
            view.hasSenses = true;
            view.wouldBeSpawnedInClassic = true;
            view.isHostile = true;
            // Ten ids with 20 enemies each. The query for id 3 meets enemies 3, 13 and so on up to
            // 193.
            view.mobileId = i % 10;
            view.mobileTeam = 2;
            view.entityTeam = 2;
            views.push_back(view);
        }
        // Passes each view to the visitor and stops at the first false, so a query that finds its
        // answer early would walk fewer than 200. The first argument is not used.
        GameServices::VisitEnemies = [this](bool, const std::function<bool(const km::EnemyView&)>& visit) {
            for (const km::EnemyView& view : views)
                if (!visit(view))
                    return;
        };
    }
};

void BM_AreEnemiesNearby200(benchmark::State& state)
{
    Quiet quiet;
    GameManager* manager = CreateManager();
    // Comes after Quiet, which would otherwise wipe the hook that this constructor registers.
    Enemies enemies;
    for (auto _ : state)
        benchmark::DoNotOptimize(manager->AreEnemiesNearby(true, false));
}
BENCHMARK(BM_AreEnemiesNearby200)->Unit(benchmark::kMicrosecond);

void BM_HowManyEnemiesOfType200(benchmark::State& state)
{
    // The manager is called directly and no frame runs, so the result holds the cost of the query
    // and not that of a game frame.
    Quiet quiet;
    GameManager* manager = CreateManager();
    Enemies enemies;
    for (auto _ : state)
        benchmark::DoNotOptimize(manager->HowManyEnemiesOfType(3, false, false));
}
BENCHMARK(BM_HowManyEnemiesOfType200)->Unit(benchmark::kMicrosecond);

} // namespace
