// Speed of the quest world as messages see it: a 20-word quest message of
// which 10 words are quest macros (names, pronouns after a foe, the date,
// the god, the way to the place named last), expanded once; as the
// watching actions see it: one tick of 100 quests that each watch the
// player's building, the weather and the kills of a foe (both on a world
// held in memory, µs); and as the player meets it: entering Blackfen
// Barrow in the demo game with the Barrow Ward's seal and wight placed
// there, the dungeon's layout and the quest objects it spawns (ms per
// entry, the way out and the frame that sweeps the dungeon away not
// counted).
#include "BenchContentRoot.h"
#include "BenchDemoGame.h"

#include "core/game/GameManager.h"
#include "engine/Paths.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "fixtures/TempDir.h"
#include "player/transitions/PlayerEnterExit.h"
#include "quests/MemoryQuestWorld.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/QuestResourceBehaviour.h"
#include "quests/Task.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/towns/KorvanmereLocation.h"
#include "text/TextManager.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using km::fixtures::MemoryQuestWorld;
using BT = km::KMLocation::BuildingTypes;

// The game's quest tables and English texts, a quest machine and a world in
// memory: the player in Harrowgate (a tavern and a house) of a region that
// also holds Blackfen Barrow. Made and torn down by each benchmark that
// uses it, so that the demo game of the last one starts on clean statics.
struct MemoryWorld
{
    km::bench::BenchContentRoot root{"km-bench-quest-world", [](const std::filesystem::path&) {}};
    MemoryQuestWorld world;
    km::QuestMachine* machine = nullptr;

    MemoryWorld()
    {
        km::Paths::SetAssetsPath(std::filesystem::path(KM_SOURCE_DIR) / "assets");
        km::LocalizationStore::Reset();
        km::SingleInstance<km::TextManager>::Clear();
        km::TextManager::Register();
        world.AddTown("Harrowgate", 100,
                      {MemoryQuestWorld::MakeBuilding(1, BT::Tavern), MemoryQuestWorld::MakeBuilding(2, BT::House1)});
        world.AddDungeon("Blackfen Barrow", 300, 0);
        world.currentIndex = 0;
        machine = km::SceneObject::Create(km::QuestMachine::objectName)->AddComponent<km::QuestMachine>();
        machine->EnsureStarted();
    }
    ~MemoryWorld()
    {
        km::LocalizationStore::Reset();
        km::SingleInstance<km::TextManager>::Clear();
    }

    km::Quest* Start(const std::string& name, const std::vector<std::string>& source) const
    {
        std::unique_ptr<km::Quest> quest = machine->ParseQuest(name, source, 0, false);
        return quest ? &machine->StartQuest(std::move(quest)) : nullptr;
    }
};

void BM_MessageOfTenQuestMacros(benchmark::State& state)
{
    MemoryWorld memory;
    km::Quest* quest = memory.Start(
        "WORDS", {"Quest: WORDS", "QRC:", "Message: 1011",
                  "%n told %fn and %mn that _rat_ took %g2 and %g3 gold on %qdt by %god, %di to %hrn away.", "QBN:",
                  "Foe _rat_ is rat"});
    if (!quest)
    {
        state.SkipWithError("the quest did not parse");
        return;
    }
    km::Message* message = quest->GetMessage(1011);
    for (auto _ : state)
        benchmark::DoNotOptimize(message->GetTextTokens(-1, true));
}
BENCHMARK(BM_MessageOfTenQuestMacros)->Unit(benchmark::kMicrosecond);

void BM_WatchersOfAHundredQuestsInOneTick(benchmark::State& state)
{
    MemoryWorld memory;
    const std::vector<std::string> source = {"Quest: WATCH",
                                             "QRC:",
                                             "Message: 1011",
                                             "Watching.",
                                             "",
                                             "QBN:",
                                             "Foe _rat_ is rat",
                                             "pc at any tavern set _intavern_",
                                             "",
                                             "_intavern_ task:",
                                             "",
                                             "_rain_ task:",
                                             "\tweather rain",
                                             "",
                                             "_slain_ task:",
                                             "\tkilled 1 _rat_"};
    std::vector<km::Quest*> quests;
    for (int i = 0; i < 100; ++i)
        if (km::Quest* quest = memory.Start("WATCH", source))
            quests.push_back(quest);
    if (quests.size() != 100u)
    {
        state.SkipWithError("the quests did not parse");
        return;
    }
    for (auto _ : state)
        for (km::Quest* quest : quests)
            quest->Update();
    state.counters["quests"] = static_cast<double>(quests.size());
}
BENCHMARK(BM_WatchersOfAHundredQuestsInOneTick)->Unit(benchmark::kMicrosecond);

// The demo game from its save, moved to Blackfen Barrow's entrance, with a
// quest that has placed the Barrow Ward's seal and wight in the barrow as
// its accepted task does; made once.
struct BarrowGame
{
    km::fixtures::TempDir temp{"km-bench-quest-world-game"};
    km::PlayerEnterExit* enterExit = nullptr;
    km::StreamingWorld* world = nullptr;
    km::KorvanmereStaticDoors* entranceOwner = nullptr;
    km::StaticDoor entrance;
    km::KMLocation location;

    BarrowGame()
    {
        km::bench::StartDemoGame(temp.Path(), "classic:0");
        enterExit = km::GameManager::Instance()->PlayerEnterExit();
        world = km::GameManager::Instance()->StreamingWorld();
        if (!enterExit || !world || !km::bench::SettleWorld(*world))
            throw std::runtime_error("the game did not start on the demo");
        km::Screen::SetSize(8, 8);
        world->TeleportToCoordinates(210, 170, km::RepositionMethods::RandomStartMarker);
        if (!km::bench::SettleWorld(*world))
            throw std::runtime_error("the world did not stand at Blackfen Barrow");
        location = km::GameManager::Instance()->PlayerGPS()->CurrentLocation();
        for (km::KorvanmereStaticDoors* doors : world->CurrentPlayerLocationObject()->StaticDoorCollections())
            for (const km::StaticDoor& candidate : doors->Doors)
                if (candidate.doorType == km::DoorTypes::DungeonEntrance)
                {
                    entranceOwner = doors;
                    entrance = candidate;
                }
        if (!entranceOwner)
            throw std::runtime_error("the barrow has no entrance");

        km::QuestMachine& machine = *km::QuestMachine::Instance();
        std::unique_ptr<km::Quest> parsed = machine.ParseQuest(
            "KMWARDB",
            {"Quest: KMWARDB", "QRC:", "Message: 1011", "The ward.", "", "QBN:",
             "Place _barrow_ permanent BlackfenBarrow", "", "Foe _wight_ is skeletalWarrior",
             "Item _seal_ item class 10 subclass 0", "", "_accept_ task:", "\tplace item _seal_ at _barrow_",
             "\tplace foe _wight_ at _barrow_ marker 0"},
            0, false);
        if (!parsed)
            throw std::runtime_error("the barrow's quest did not parse");
        // Set as the player's Yes sets the Barrow Ward's accepted task.
        machine.StartQuest(std::move(parsed)).GetTask(std::string("accept"))->Start();
        // The machine ticks ten times a second once the game runs.
        for (int32_t i = 0; i < 600 && machine.SiteLinkCount() == 0; ++i)
            km::Engine::RunFrame(km::bench::DemoFrameTime);
        if (machine.SiteLinkCount() == 0)
            throw std::runtime_error("the barrow's quest placed nothing");
    }

    // The quest objects of the dungeon the player is in.
    size_t QuestObjects() const
    {
        const km::KorvanmereDungeon* dungeon = enterExit->Dungeon();
        return dungeon ? dungeon->sceneObject().AllInDescendants<km::QuestResourceBehaviour>().size() : 0u;
    }
};

BarrowGame& TheBarrowGame()
{
    static BarrowGame game;
    return game;
}

void BM_EnteringTheBarrowWithItsQuestObjects(benchmark::State& state)
{
    BarrowGame& game = TheBarrowGame();
    size_t objects = 0;
    for (auto _ : state)
    {
        if (!game.enterExit->TransitionDungeonInterior(&game.entranceOwner->transform(), game.entrance, game.location,
                                                       false))
            state.SkipWithError("the barrow was not entered");
        state.PauseTiming();
        objects = game.QuestObjects();
        game.enterExit->TransitionDungeonExterior(false);
        km::Engine::RunFrame(km::bench::DemoFrameTime);
        state.ResumeTiming();
    }
    if (objects < 2u)
        state.SkipWithError("the seal and the wight were not in the barrow");
    state.counters["questObjects"] = static_cast<double>(objects);
}
BENCHMARK(BM_EnteringTheBarrowWithItsQuestObjects)->Unit(benchmark::kMillisecond);

} // namespace
