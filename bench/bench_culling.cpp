// Distance culling over 6,300 registered objects (3,000 sprites, 1,000
// enemies, 300 foe spawners, 800 doors, 600 NPCs, 500 containers and 100
// dungeon blocks) spread over 1,000 x 1,000 units: one engine frame with a
// full pass, and the frame of each schedule step. Each figure is a whole
// headless engine frame (on a 16 x 16 screen); BM_FrameWithoutCulling is the
// same frame with the manager switched off, to be subtracted.
#include "BenchContentRoot.h"
#include "core/game/GameManager.h"
#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/culling/CulledSceneObjectManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>

namespace {

using Db = km::ActiveSceneObjectDatabase;

constexpr float kArea = 1000.0f;

// The objects of one kind on a grid over the area, each kind shifted a little.
void PlaceKind(void (*registerAs)(km::SceneObject*), int32_t count, float shift)
{
    const auto side = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float step = kArea / static_cast<float>(side);
    for (int32_t i = 0; i < count; ++i)
    {
        km::SceneObject* object = km::SceneObject::Create("Object");
        object->transform().SetPosition(
            {shift + step * static_cast<float>(i % side), 0.0f, shift + step * static_cast<float>(i / side)});
        registerAs(object);
    }
}

void PlaceDungeonBlocks(int32_t count)
{
    const auto side = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int32_t i = 0; i < count; ++i)
    {
        km::SceneObject* block = km::SceneObject::Create("KorvanmereBlock");
        block->transform().SetPosition(
            {51.2f * static_cast<float>(i % side), 0.0f, 51.2f * static_cast<float>(i / side)});
        for (const char* name : {"Models", "Action Models"})
        {
            km::SceneObject* child = km::SceneObject::Create(name, &block->transform());
            for (int32_t model = 0; model < 4; ++model)
                km::SceneObject::Create("Model", &child->transform())->AddComponent<km::MeshRenderer>();
        }
        for (const char* name : {"Flats", "Lights", "Enemies"})
            km::SceneObject::Create(name, &block->transform());
        Db::RegisterRDB(block);
    }
}

// The scene: the game manager, the player in the middle and the manager
// after its first frame.
struct CullingScene
{
    km::bench::BenchContentRoot root{"km-bench-culling", [](const std::filesystem::path&) {}};
    km::SceneObject* player = nullptr;
    km::CulledSceneObjectManager* manager = nullptr;

    CullingScene()
    {
        Db::Reset();
        km::Screen::SetSize(16, 16); // the headless clear of the screen stays out of the figures
        km::KorvanmereCore::Settings().SetEnableObjectCulling(true);
        km::SceneObject::Create(km::GameManager::objectName)->AddComponent<km::GameManager>();
        player = km::SceneObject::Create("Player");
        player->SetTag("Player");
        player->transform().SetPosition({kArea / 2.0f, 1.0f, kArea / 2.0f});
        PlaceKind(Db::RegisterBillboard, 3000, 0.5f);
        PlaceKind(Db::RegisterEnemy, 1000, 1.5f);
        PlaceKind(Db::RegisterFoeSpawner, 300, 2.5f);
        PlaceKind(Db::RegisterActionDoor, 800, 3.5f);
        PlaceKind(Db::RegisterStaticNPC, 600, 4.5f);
        PlaceKind(Db::RegisterLoot, 500, 5.5f);
        PlaceDungeonBlocks(100);
        manager = km::SceneObject::Create("CulledSceneObjectManager")->AddComponent<km::CulledSceneObjectManager>();
        Frame();
    }
    ~CullingScene() { Db::Reset(); }

    static void Frame() { km::Engine::RunFrame(1.0f / 60.0f); }
};

// A jump of `range` units each frame back and forth: every frame runs a
// full pass (doors left out), culling and unculling what the jump moved
// out of or into range.
void BM_FullPass(benchmark::State& state)
{
    CullingScene scene;
    const float jump = static_cast<float>(state.range(0));
    bool there = false;
    for (auto _ : state)
    {
        there = !there;
        scene.player->transform().SetPosition({kArea / 2.0f + (there ? jump : 0.0f), 1.0f, kArea / 2.0f});
        CullingScene::Frame();
    }
}
BENCHMARK(BM_FullPass)->Arg(30)->Arg(400)->Unit(benchmark::kMicrosecond);

// The frame of one schedule step, the player walking to and fro: after a
// full pass the schedule goes on at step 11, so step s comes s + 1 frames
// later, and every twelve frames after that.
void BM_ScheduleStep(benchmark::State& state)
{
    CullingScene scene;
    const auto step = static_cast<int32_t>(state.range(0));
    const int32_t timedFrame = (step + 1) % km::CulledSceneObjectManager::ScheduleLength;
    for (auto _ : state)
    {
        double seconds = 0.0;
        for (int32_t frame = 0; frame < km::CulledSceneObjectManager::ScheduleLength; ++frame)
        {
            const float x = kArea / 2.0f + 0.5f * static_cast<float>(frame < 6 ? frame : 12 - frame);
            scene.player->transform().SetPosition({x, 1.0f, kArea / 2.0f});
            const auto start = std::chrono::steady_clock::now();
            CullingScene::Frame();
            if (frame == timedFrame)
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_ScheduleStep)
    ->Arg(0)
    ->Arg(2)
    ->Arg(4)
    ->Arg(6)
    ->Arg(8)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same frame with the manager switched off and what it culled left
// culled: the engine's own share of the figures above.
void BM_FrameWithoutCulling(benchmark::State& state)
{
    CullingScene scene;
    scene.manager->SetEnabled(false);
    for (auto _ : state)
        CullingScene::Frame();
}
BENCHMARK(BM_FrameWithoutCulling)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
