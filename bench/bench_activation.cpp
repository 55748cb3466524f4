// Player activation in the game as it runs headless on the demo: one click
// on a Harrowgate street door through the whole chain (the house locked at
// night, so the click ends in its lock text and the player stays outside),
// and 1,000 answers of the access rule over the town's buildings
// (microseconds each).
#include "BenchDemoGame.h"
#include "app/Game.h"
#include "app/ServiceHooks.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "fixtures/TempDir.h"
#include "player/PlayerMouseLook.h"
#include "player/activation/PlayerActivate.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/towns/BuildingSummary.h"
#include "scene/towns/KorvanmereLocation.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "utility/HookLedger.h"
#include "utility/KMCLayerMasks.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/streaming/StreamingWorld.h"
#include "world/streaming/StreamingWorldServices.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace km;

constexpr float FrameTime = 1.0f / 60.0f;

// The game started on a demo folder of its own, the player standing in
// Harrowgate before the house of the first block at 20:00; made once.
struct Game
{
    fixtures::TempDir temp{"km-bench-activation"};
    PlayerActivate* activate = nullptr;
    StreamingWorld* world = nullptr;
    RaycastHit houseDoor;
    std::vector<BuildingSummary> buildings;

    Game()
    {
        // As `make play` starts: from the demo save, in Harrowgate.
        bench::StartDemoGame(temp.Path(), "classic:0");
        activate = GameManager::Instance()->PlayerActivate();
        world = GameManager::Instance()->StreamingWorld();
        if (!activate || !world || !Settle())
            throw std::runtime_error("the game did not start on the demo");
        Screen::SetSize(8, 8);
        KorvanmereCore::Instance()->WorldTime().Now().Hour = 20;
        AimAtTheHouse();
        buildings = world->GetCurrentBuildingDirectory()->GetBuildingsOfType(KMLocation::BuildingTypes::House2);
        for (const auto type : {KMLocation::BuildingTypes::GeneralStore, KMLocation::BuildingTypes::Tavern})
            for (const BuildingSummary& summary : world->GetCurrentBuildingDirectory()->GetBuildingsOfType(type))
                buildings.push_back(summary);
        if (buildings.empty())
            throw std::runtime_error("Harrowgate has no buildings");
    }

    bool Settle() { return bench::SettleWorld(*world); }

    // Stands 2 units before the house's street door, looking at it, and
    // keeps the ray's hit.
    void AimAtTheHouse()
    {
        SceneObject* block = nullptr;
        for (Transform* child : world->CurrentPlayerLocationObject()->transform().children())
            if (child->sceneObject().name() == SceneObjectHelper::GetBlockName("GENRAA02.RMB"))
                block = &child->sceneObject();
        if (!block)
            throw std::runtime_error("no block GENRAA02.RMB");
        const auto* doors = block->GetComponent<KorvanmereStaticDoors>();
        for (int32_t i = 0; i < static_cast<int32_t>(doors->Doors.size()); ++i)
            if (doors->Doors[i].doorType == DoorTypes::Building && doors->Doors[i].recordIndex == 2)
            {
                SceneObject& player = activate->sceneObject();
                Vector3 stand = doors->GetDoorPosition(i) + doors->GetDoorNormal(i) * 2.0f;
                stand.y = player.transform().position().y;
                player.transform().SetPosition(stand);
                Physics::SyncTransforms();
                const Vector3 eye = Camera::main()->transform().position();
                GameManager::Instance()->PlayerMouseLook()->SetFacing((doors->GetDoorPosition(i) - eye).normalized());
                Ray ray;
                if (!activate->BuildRay(ray))
                    break;
                const std::optional<RaycastHit> hit =
                    Physics::RayHit(ray.origin, ray.direction, PlayerActivate::RayDistance,
                                    KMCLayerMasks::CorporealMaskWithPlayerExcluded(), Triggers::Hit);
                if (hit)
                {
                    houseDoor = *hit;
                    return;
                }
            }
        throw std::runtime_error("the ray does not meet the house's door");
    }
};

Game& TheGame()
{
    static Game game;
    return game;
}

void BM_ClickOnALockedStreetDoor(benchmark::State& state)
{
    Game& game = TheGame();
    for (auto _ : state)
        game.activate->ActivateHit(game.houseDoor);
}
BENCHMARK(BM_ClickOnALockedStreetDoor)->Unit(benchmark::kMicrosecond);

void BM_ThousandAccessAnswers(benchmark::State& state)
{
    Game& game = TheGame();
    for (auto _ : state)
    {
        int32_t open = 0;
        for (int32_t i = 0; i < 1000; ++i)
            open += PlayerActivate::BuildingIsUnlocked(game.buildings[static_cast<size_t>(i) % game.buildings.size()])
                        ? 1
                        : 0;
        benchmark::DoNotOptimize(open);
    }
}
BENCHMARK(BM_ThousandAccessAnswers)->Unit(benchmark::kMicrosecond);

} // namespace
