/*
 * Checks quest actions that keep watching the player's building, the weather or the locations
 * entered and left. Script lines go through the quest machine to become actions, which then read
 * an in-memory world, a set of weather conditions or events raised by hand. The building watcher
 * runs inside a started quest and shows its result in a task after an update, while the location
 * watcher is asked directly through CheckTrigger. Its answer depends on the event raised last, so
 * the order of events matters.
 */
#include "MemoryQuestWorld.h"
#include "QuestFixture.h"

#include "quests/actions/PcAt.h"
#include "quests/actions/Weather.h"
#include "quests/actions/WhenPcEntersExits.h"
#include "classic_data/world/KMLocation.h"
#include "core/game/StartGameBehaviour.h"
#include "world/streaming/PlayerGPS.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;
using BT = KMLocation::BuildingTypes;
using WT = Weather::WeatherType;

// The player in Harrowgate, which has a tavern (key 1) and a general store (key 2).
class WatcherActionsTest : public QuestFixture
{
protected:
    WatcherActionsTest()
    {
        world.AddTown("Harrowgate", 100,
                      {MemoryQuestWorld::MakeBuilding(1, BT::Tavern), MemoryQuestWorld::MakeBuilding(2, BT::GeneralStore)});
        world.currentIndex = 0;
    }

    // Gives null when no template matches the line or the template builds another class. An
    // exception from CreateNew passes straight through, which the refusal checks rely on.
    template <typename T>
    std::shared_ptr<T> Make(const std::string& line)
    {
        IQuestAction* found = machine->GetActionTemplate(line);
        return found ? std::dynamic_pointer_cast<T>(found->CreateNew(line, nullptr)) : nullptr;
    }
    // Context, key and building change together. Nothing reacts until the quest's next Update, so
    // call that before reading a task.
    void Enter(int32_t key, BT type)
    {
        world.context = IQuestWorld::PlayerContexts::Interior;
        world.enteredKey = key;
        world.entered = MemoryQuestWorld::MakeBuilding(key, type);
    }
    bool IsSet(Quest& quest, const char* task) { return quest.GetTask(std::string(task))->GetTriggerValue(); }

    MemoryQuestWorld world;
};

TEST_F(WatcherActionsTest, PcAtAnyTakesBuildingAndDungeonRowsButNotTownRows)
{
    // A place type after "any" leaves no place symbol, and P2 carries the value from the type's
    // table row. Task names lose their underscores, so _intavern_ reads back as intavern.
    const auto tavern = Make<PcAt>("pc at any tavern set _intavern_ saying 1011");
    EXPECT_FALSE(tavern->PlaceSymbol());
    EXPECT_EQ(tavern->P2(), 15);
    EXPECT_EQ(tavern->TaskSymbol().Name(), "intavern");
    EXPECT_EQ(Make<PcAt>("pc at any barrow do _there_")->P2(), 7) << "p1 1 is accepted";
    EXPECT_EQ(Make<PcAt>("pc at _inn_ set _there_")->PlaceSymbol()->Name(), "inn");

    // The two refusals differ: anyTown has a row but its p1 is 0, which is not a building type,
    // while castle has no row.
    const std::vector<std::pair<const char*, const char*>> refused = {
        {"pc at any anyTown set _t_",
         "PcAt: This trigger condition can only be used with building types (p1=0) in Quests-Places table."},
        {"pc at any castle set _t_", "PcAt: Could not find place type name in data table: 'castle'"},
    };
    for (const auto& [line, message] : refused)
    {
        try
        {
            Make<PcAt>(line);
            ADD_FAILURE() << line;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), message) << line;
        }
    }
}

TEST_F(WatcherActionsTest, PcAtKeepsItsTaskMirroringThePlayersPresence)
{
    // Both watchers stand before the first task header, so they belong to the quest's first task.
    // The two named tasks hold no actions and change only through the watchers.
    Quest& quest = machine->StartQuest(machine->ParseQuest(
        "WATCH",
        Script("WATCH", {"Place _inn_ local tavern", "pc at _inn_ set _atinn_ saying 1011", "pc at any generalStore set _shop_",
                         "", "_atinn_ task:", "", "_shop_ task:"}),
        0, false));
    quest.Update();
    EXPECT_FALSE(IsSet(quest, "atinn"));
    EXPECT_FALSE(IsSet(quest, "shop"));

    Enter(1, BT::Tavern);
    quest.Update();
    EXPECT_TRUE(IsSet(quest, "atinn"));
    EXPECT_FALSE(IsSet(quest, "shop"));

    // The player goes straight from one building into the other, so a single update must clear one
    // task and set the other.
    Enter(2, BT::GeneralStore);
    quest.Update();
    EXPECT_FALSE(IsSet(quest, "atinn")) << "cleared on leaving";
    EXPECT_TRUE(IsSet(quest, "shop"));
    for (const auto& action : quest.Tasks()[0]->Actions())
        EXPECT_FALSE(action->IsComplete()) << "a watcher never completes";
}

TEST_F(WatcherActionsTest, WeatherHoldsForItsKindOnlyAndCloudyNever)
{
    EXPECT_EQ(Make<Weather>("weather thunder")->Type(), WT::Thunder);
    EXPECT_TRUE(Make<Weather>("weather snow")->IsAlwaysOnTriggerCondition());

    // Each later set copies an earlier one and changes one or two fields. Storm still has raining
    // set yet must count as thunder only; fog still has overcast set and differs by its density,
    // 0.05, reaching the heavy value.
    Weather::Conditions sunny;
    sunny.fogDensity = sunny.sunnyFogDensity = 0.0f;
    sunny.heavyFogDensity = 0.05f;
    Weather::Conditions overcast = sunny;
    overcast.overcast = true;
    overcast.fogDensity = 0.01f;
    Weather::Conditions fog = overcast;
    fog.fogDensity = 0.05f;
    Weather::Conditions rain = overcast;
    rain.raining = true;
    Weather::Conditions storm = rain;
    storm.storming = true;
    Weather::Conditions snow = overcast;
    snow.snowing = true;

    struct Case
    {
        const char* name;
        Weather::Conditions now;
        std::vector<WT> holding;
    };
    const std::vector<Case> cases = {
        {"sunny", sunny, {WT::Sunny}},       {"overcast", overcast, {WT::Overcast}}, {"fog", fog, {WT::Fog}},
        {"rain", rain, {WT::Rain}},          {"storm", storm, {WT::Thunder}},        {"snow", snow, {WT::Snow}},
    };
    // Seven type numbers meet each sky. Six of them hold once each; the seventh, cloudy, holds for
    // none.
    for (const Case& c : cases)
        for (int32_t type = 0; type <= 6; ++type)
        {
            const bool holds = std::find(c.holding.begin(), c.holding.end(), static_cast<WT>(type)) != c.holding.end();
            EXPECT_EQ(Weather::Holds(static_cast<WT>(type), c.now), holds) << c.name << " type " << type;
        }
    EXPECT_THROW(Weather::Holds(static_cast<WT>(9), sunny), std::runtime_error);
}

KMLocation LocationOfType(KMRegion::LocationTypes type)
{
    KMLocation location;
    location.Loaded = true;
    location.MapTableData.LocationType = type;
    return location;
}

TEST_F(WatcherActionsTest, EntersAndExitsFollowTheLocationEvents)
{
    using LT = KMRegion::LocationTypes;
    // Both are built before any event is raised, because they learn of the player's moves by
    // listening. Index 0 is the city row and -1 stands for any town.
    const auto city = Make<WhenPcEntersExits>("when pc enters townCity");
    const auto anyLeft = Make<WhenPcEntersExits>("when pc exits anyTown");
    EXPECT_EQ(city->IndexExteriorType(), 0);
    EXPECT_EQ(anyLeft->IndexExteriorType(), -1);
    EXPECT_FALSE(anyLeft->OnEnter());
    EXPECT_THROW(Make<WhenPcEntersExits>("when pc enters tavern"), std::runtime_error) << "p1 0";
    EXPECT_THROW(Make<WhenPcEntersExits>("when pc enters castle"), std::runtime_error) << "not in the table";

    const std::unique_ptr<Quest> quest = machine->ParseQuest("T", Script("T", {"test cmd x"}), 0, false);
    Task& task = *quest->Tasks().front();
    struct Step
    {
        const char* what;
        std::function<void()> raise;
        bool inCity;
        bool leftAny;
    };
    // The steps build on each other. Leaving carries no location, and its answer turns false again
    // at the next entry, even into an unloaded location.
    const std::vector<Step> steps = {
        {"at the start", [] {}, false, false},
        {"a hamlet", [] { PlayerGPS::OnEnterLocationRect().Raise(LocationOfType(LT::TownHamlet)); }, false, false},
        {"out of it", [] { PlayerGPS::OnExitLocationRect().Raise(); }, false, true},
        {"a city", [] { PlayerGPS::OnEnterLocationRect().Raise(LocationOfType(LT::TownCity)); }, true, false},
        {"out of it", [] { PlayerGPS::OnExitLocationRect().Raise(); }, false, true},
        {"an unloaded one", [] { PlayerGPS::OnEnterLocationRect().Raise(KMLocation{}); }, false, false},
    };
    for (const Step& step : steps)
    {
        step.raise();
        EXPECT_EQ(city->CheckTrigger(task), step.inCity) << step.what;
        EXPECT_EQ(anyLeft->CheckTrigger(task), step.leftAny) << step.what;
    }

    // A restored action listens again; a new game stops the old ones listening.
    WhenPcEntersExits restored(nullptr);
    restored.RestoreSaveData(city->GetSaveData());
    EXPECT_TRUE(restored.Listening());
    StartGameBehaviour::OnNewGame().Raise();
    EXPECT_FALSE(restored.Listening());
    EXPECT_FALSE(city->Listening());
    // The same event made the city watcher true in the steps above, so a false answer here shows
    // that it no longer arrives.
    PlayerGPS::OnEnterLocationRect().Raise(LocationOfType(LT::TownCity));
    EXPECT_FALSE(restored.CheckTrigger(task)) << "no longer follows the events";
}

} // namespace
} // namespace km
