// Speed of the save records: writing and parsing the main record of a large
// game (1,000 carried items, 200 enemies, 500 containers of 10 items, 300
// doors), caching and restoring a scene of 500 containers, and listing a
// save root of 500 folders.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "save/SaveLoadManager.h"
#include "save/components/SerializableLootContainer.h"
#include "scene/loot/KorvanmereLoot.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace km;

// Builds one big in-memory game, then times writing it to text, reading it back, caching and
// restoring a live scene, and listing save folders on disk. Fixture code runs before each timed
// loop, so the loops hold the measured calls and the destruction of their results. The write and
// parse runs share one generated record. The other two work on the global engine, which they reset
// before building their scene and again afterwards, so nothing carries over to the next run.
ItemData_v1 Item(uint64_t uid)
{
    ItemData_v1 item;
    item.uid = uid;
    item.shortName = "Steel Longsword";
    item.weightInKg = 3.5f;
    item.value1 = 120;
    item.hits1 = 800;
    item.hits2 = 640;
    item.worldTextureArchive = 207;
    item.worldTextureRecord = 12;
    item.legacyMagic = std::vector<int32_t>{1, 4, -1, -1};
    return item;
}

// Fills each large list with ids from a range of its own: carried items 1 to 1000, enemies 1000 to
// 1199, containers 5000 to 5499 and doors 9000 to 9299. Changing a count means checking that its
// range still ends before the next one starts.
SaveData_v1 LargeGame()
{
    SaveData_v1 data;
    data.header = SaveDataDescription_v1{};
    data.dateAndTime = DateAndTime_v1{12597427800ull, 638700000000000000LL};
    PlayerData_v1 player;
    PlayerEntityData_v1 entity;
    entity.name = "Aldric";
    for (uint64_t i = 0; i < 1000; ++i)
        entity.items.push_back(Item(i + 1));
    player.playerEntity = std::move(entity);
    player.playerPosition = PlayerPositionData_v1{};
    data.playerData = std::move(player);
    std::vector<EnemyData_v1> enemies(200);
    for (size_t i = 0; i < enemies.size(); ++i)
    {
        enemies[i].loadID = 1000 + i;
        enemies[i].sceneObjectName = "Skeletal Warrior";
        enemies[i].entityType = EntityTypes::EnemyMonster;
        enemies[i].currentPosition = Vector3(1.5f * i, 0.25f, -3.75f);
    }
    data.enemyData = std::move(enemies);
    std::vector<LootContainerData_v1> containers(500);
    for (size_t i = 0; i < containers.size(); ++i)
    {
        containers[i].loadID = 5000 + i;
        containers[i].containerType = KorvanmereLoot::LootContainerTypes::RandomTreasure;
        // Item uids go on from 100000 without repeats: container 3, item 4 gets 100000 + 30 + 4 =
        // 100034, and the last one is 104999. The factor 10 has to match the inner loop's count,
        // or neighbouring containers would share uids.
        for (uint64_t j = 0; j < 10; ++j)
            containers[i].items.push_back(Item(100000 + i * 10 + j));
    }
    data.lootContainers = std::move(containers);
    DungeonData_v1 dungeon;
    dungeon.actionDoors.resize(300);
    for (size_t i = 0; i < dungeon.actionDoors.size(); ++i)
    {
        dungeon.actionDoors[i].loadID = 9000 + i;
        dungeon.actionDoors[i].currentState = ActionState::End;
        dungeon.actionDoors[i].currentRotation = Quaternion(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    }
    data.dungeonData = std::move(dungeon);
    data.sceneCache = SceneCache_v1{};
    return data;
}

void BM_WriteSaveData(benchmark::State& state)
{
    // Built once outside the loop and const, so every pass writes the same record and the cost of
    // building it is not counted.
    const SaveData_v1 data = LargeGame();
    size_t bytes = 0;
    for (auto _ : state)
    {
        const std::string text = SaveLoadManager::Serialize(data);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteSaveData)->Unit(benchmark::kMillisecond);

void BM_ParseSaveData(benchmark::State& state)
{
    const std::string text = SaveLoadManager::Serialize(LargeGame());
    for (auto _ : state)
    {
        // The parsed record is destroyed at the end of each pass, so freeing its lists is part of
        // the measured time.
        SaveData_v1 data = SaveLoadManager::Deserialize<SaveData_v1>(text);
        benchmark::DoNotOptimize(data.lootContainers->size());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseSaveData)->Unit(benchmark::kMillisecond);

// 500 stocked shelves with their save components, registered.
void BM_CacheAndRestore500Containers(benchmark::State& state)
{
    // Starts from an empty engine, so objects left by an earlier run cannot join the cached scene.
    Engine::Reset();
    SceneObject::Create("SaveLoadManager")->AddComponent<SaveLoadManager>()->SetCoreSavePath(fs::temp_directory_path());
    for (uint64_t i = 0; i < 500; ++i)
    {
        SceneObject* object = SceneObject::Create("shelf");
        auto* loot = object->AddComponent<KorvanmereLoot>();
        loot->ContainerType = KorvanmereLoot::LootContainerTypes::ShopShelves;
        loot->stockedDate = 405010;
        // Ids run from 1 to 500, so they are distinct and none is zero. The id is set before the
        // save component is added.
        loot->SetLoadID(i + 1);
        object->AddComponent<SerializableLootContainer>();
    }
    // One frame runs before timing, which keeps the components' first-frame work out of the
    // measurement.
    Engine::RunFrame(0.02f);
    SerializableStateManager* registry = SaveLoadManager::StateManager();
    // The cache's log lines are not what is measured.
    const Log::Handler previous = Log::SetHandler([](LogType, const std::string&, const std::string&) {});
    for (auto _ : state)
    {
        // Both calls must name the same scene, since the restore looks up what the cache call has
        // just stored. Each pass caches the state that the previous restore left behind.
        registry->CacheScene("KorvanmereInterior [MapID=1, BuildingKey=2]");
        registry->RestoreCachedScene("KorvanmereInterior [MapID=1, BuildingKey=2]");
    }
    // The handler is global, so the previous one goes back in before later benchmarks run.
    Log::SetHandler(previous);
    Engine::Reset();
}
BENCHMARK(BM_CacheAndRestore500Containers)->Unit(benchmark::kMicrosecond);

void BM_List500Folders(benchmark::State& state)
{
    const fs::path root = fs::temp_directory_path() / "km-bench-saves";
    // Clears folders left by an interrupted run, which would otherwise add to the 500 being
    // listed.
    fs::remove_all(root);
    for (int32_t i = 0; i < 500; ++i)
    {
        SaveInfo_v1 info;
        info.saveVersion = 1;
        info.saveName = "Save " + std::to_string(i);
        // Odd numbers go to one character and even numbers to the other, 250 saves each. The line
        // below also gives every save its own real time.
        info.characterName = i % 2 ? "Aldric" : "Brenna";
        info.dateAndTime.realTime = 638700000000000000LL + i;
        const fs::path folder = root / ("SAVE" + std::to_string(i));
        fs::create_directories(folder);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anything lists the folder.
        std::ofstream(folder / SaveLoadManager::saveInfoFilename) << SaveLoadManager::Serialize(info);
    }
    Engine::Reset();
    auto* manager = SceneObject::Create("SaveLoadManager")->AddComponent<SaveLoadManager>();
    manager->SetCoreSavePath(root);
    for (auto _ : state)
    {
        manager->EnumerateSaves();
        benchmark::DoNotOptimize(manager->CharacterCount());
    }
    Engine::Reset();
    fs::remove_all(root);
}
BENCHMARK(BM_List500Folders)->Unit(benchmark::kMillisecond);

} // namespace
