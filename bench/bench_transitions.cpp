// The player's transitions in the game as it runs headless on the demo: into
// Harrowgate's tavern and out again, into Blackfen Barrow by its entrance
// and out again (milliseconds per round trip, the frame that sweeps away
// the worlds left not counted), and one frame of the enter/exit
// component's surroundings with the player swimming in the barrow's
// flooded block (microseconds).
#include "BenchDemoGame.h"
#include "app/Game.h"
#include "app/ServiceHooks.h"
#include "core/app/AppPaths.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "fixtures/TempDir.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/towns/KorvanmereLocation.h"
#include "utility/HookLedger.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"
#include "world/streaming/StreamingWorldServices.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace km;

constexpr float FrameTime = 1.0f / 60.0f;

// The game started on a demo folder of its own, the player standing in
// Harrowgate; made once for the whole program.
struct Game
{
    fixtures::TempDir temp{"km-bench-transitions"};
    PlayerEnterExit* enterExit = nullptr;
    StreamingWorld* world = nullptr;

    Game()
    {
        // As `make play` starts: from the demo save, in Harrowgate.
        bench::StartDemoGame(temp.Path(), "classic:0");
        enterExit = GameManager::Instance()->PlayerEnterExit();
        world = GameManager::Instance()->StreamingWorld();
        if (!enterExit || !world || !Settle())
            throw std::runtime_error("the game did not start on the demo");
        // The recorder composites GUI quads on the CPU; a small screen keeps
        // the sky's out of the frames.
        Screen::SetSize(8, 8);
    }

    // Runs frames until the world stands around the player.
    bool Settle() { return bench::SettleWorld(*world); }

    SceneObject* Block(const std::string& name) const
    {
        for (Transform* child : world->CurrentPlayerLocationObject()->transform().children())
            if (child->sceneObject().name() == SceneObjectHelper::GetBlockName(name))
                return &child->sceneObject();
        throw std::runtime_error("no block " + name);
    }
};

Game& TheGame()
{
    static Game game;
    return game;
}

void BM_TavernInAndOut(benchmark::State& state)
{
    Game& game = TheGame();
    SceneObject* block = game.Block("GENRAA02.RMB");
    StaticDoor door;
    for (const StaticDoor& candidate : block->GetComponent<KorvanmereStaticDoors>()->Doors)
        if (candidate.recordIndex == 1)
            door = candidate;
    for (auto _ : state)
    {
        if (!game.enterExit->TransitionInterior(&block->transform(), door, false, false))
            state.SkipWithError("the tavern was not entered");
        game.enterExit->TransitionExterior(false);
        state.PauseTiming();
        Engine::RunFrame(FrameTime);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TavernInAndOut)->Unit(benchmark::kMillisecond);

// Moves the game to Blackfen Barrow once.
void ToTheBarrow(Game& game)
{
    static bool there = false;
    if (there)
        return;
    game.world->TeleportToCoordinates(210, 170, RepositionMethods::RandomStartMarker);
    if (!game.Settle())
        throw std::runtime_error("the world did not stand at Blackfen Barrow");
    there = true;
}

void BM_BarrowInAndOut(benchmark::State& state)
{
    Game& game = TheGame();
    ToTheBarrow(game);
    const KMLocation location = GameManager::Instance()->PlayerGPS()->CurrentLocation();
    KorvanmereStaticDoors* holder = nullptr;
    StaticDoor door;
    for (KorvanmereStaticDoors* doors : game.world->CurrentPlayerLocationObject()->StaticDoorCollections())
        for (const StaticDoor& candidate : doors->Doors)
            if (candidate.doorType == DoorTypes::DungeonEntrance)
            {
                holder = doors;
                door = candidate;
            }
    if (!holder)
        throw std::runtime_error("the barrow has no entrance");
    for (auto _ : state)
    {
        if (!game.enterExit->TransitionDungeonInterior(&holder->transform(), door, location, false))
            state.SkipWithError("the barrow was not entered");
        game.enterExit->TransitionDungeonExterior(false);
        state.PauseTiming();
        Engine::RunFrame(FrameTime);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BarrowInAndOut)->Unit(benchmark::kMillisecond);

void BM_SurroundingsSwimmingInAFloodedBlock(benchmark::State& state)
{
    Game& game = TheGame();
    ToTheBarrow(game);
    if (!game.enterExit->StartDungeonInterior(GameManager::Instance()->PlayerGPS()->CurrentLocation(), false, false))
        throw std::runtime_error("the barrow was not entered");
    // The flooded block (water 32 units up: the surface at +0.8) is the
    // dungeon's second, one cell along x.
    const KMLocation::DungeonBlock& flooded = game.enterExit->Dungeon()->Summary().LocationData.Dungeon.Blocks[1];
    const Vector3 origin = game.enterExit->Dungeon()->transform().position();
    game.enterExit->transform().SetPosition(origin + Vector3(flooded.X * 51.2f + 25.6f, 0.4f, flooded.Z * 51.2f + 25.6f));
    game.enterExit->UpdateSurroundings();
    if (!game.enterExit->IsPlayerSwimming())
        state.SkipWithError("the player does not swim");
    for (auto _ : state)
        game.enterExit->UpdateSurroundings();
    game.enterExit->EnableExteriorParent(true);
}
BENCHMARK(BM_SurroundingsSwimmingInAFloodedBlock)->Unit(benchmark::kMicrosecond);

} // namespace
