/*
 * Plays a whole quest, HGBARROW, from the game's own script text and checks three courses: the
 * kill before the seal, the seal before the kill, and no kill in time. The fixture builds a small
 * world in memory, then starts the quest and accepts it inside a tavern. The tests change the
 * quest's resources or the clock by hand and call Update so that the script can react. Some
 * results need a further Update after the one that caused them, so the number of calls between two
 * checks matters.
 */
#include "MemoryQuestWorld.h"
#include "QuestFixture.h"

#include "quests/resources/Foe.h"
#include "quests/resources/Item.h"
#include "quests/resources/Place.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PersistentFactionData.h"
#include "rules/player/PlayerEntity.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;
using BT = KMLocation::BuildingTypes;
using MT = QuestMarker::MarkerTypes;

// The game's own Barrow Ward script in a region of Harrowgate (a tavern and
// a house) and Blackfen Barrow (location 1703, two spawn markers and an
// item marker), with a penniless player outside in Harrowgate who knows one
// temple's faction.
class BarrowWardScriptTest : public QuestFixture
{
protected:
    BarrowWardScriptTest()
    {
        UseTheGamesScriptsAndTexts();
        world.AddTown("Harrowgate", 100,
                      {MemoryQuestWorld::MakeBuilding(1, BT::Tavern), MemoryQuestWorld::MakeBuilding(2, BT::House1, 1, 0)});
        MemoryQuestWorld::Entry& barrow = world.AddDungeon("Blackfen Barrow", 300, 0, 2, 1703);
        barrow.dungeonMarkers.push_back(MemoryQuestWorld::Marker(MT::QuestItem, 15.0f));
        // Index 0 is Harrowgate, the first place added, so the barrow is elsewhere when the quest
        // starts.
        world.currentIndex = 0;
        // The gods of "%god" come from the player's factions: one is enough here.
        PersistentFactionData::FactionData temple;
        temple.id = 106;
        player.FactionData().SetFactionDict({{temple.id, temple}});
    }

    Quest& StartTheWard()
    {
        std::unique_ptr<Quest> quest = machine->ParseQuest("HGBARROW", machine->GetQuestSourceText("HGBARROW"), 0, false);
        // ASSERT_TRUE returns without a value, which a function returning a reference can't do,
        // hence EXPECT_TRUE.
        EXPECT_TRUE(quest) << "the script parses";
        return machine->StartQuest(std::move(quest));
    }
    // In the tavern, the offer's task is set; then the player says yes.
    void Accept(Quest& quest)
    {
        // Context, key and building describe the same tavern, building 1 of Harrowgate, and have
        // to be in place before the Update in which the script looks for one.
        world.context = IQuestWorld::PlayerContexts::Interior;
        world.enteredKey = 1;
        world.entered = MemoryQuestWorld::MakeBuilding(1, BT::Tavern);
        quest.Update();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(IsSet(quest, "intavern")) << "any tavern offers the ward";
        quest.StartTask(Symbol("_accept_"));
        quest.Update();
    }
    // Task names are given bare here, while Symbol is given them with underscores. The task must
    // exist in the script, because the result of GetTask is dereferenced at once.
    static bool IsSet(Quest& quest, const char* task) { return quest.GetTask(std::string(task))->GetTriggerValue(); }
    // The cast to a reference throws std::bad_cast if the script declares the symbol as another
    // kind of resource, which ends the test at that point.
    static Foe& WightOf(Quest& quest) { return dynamic_cast<Foe&>(*quest.GetResource(Symbol("_wight_"))); }
    static Item& SealOf(Quest& quest) { return dynamic_cast<Item&>(*quest.GetResource(Symbol("_seal_"))); }
    // The player picks the seal up, as a click on its object in the barrow does.
    void TakeTheSeal(Quest& quest)
    {
        // Picking up has two halves: the collection receives the item, and the click is what the
        // found task can react to. The one Update at the end is enough for found.
        player.Items().AddItem(SealOf(quest).KorvanmereCoreItem(), ItemCollection::AddPosition::Back);
        SealOf(quest).SetPlayerClicked();
        quest.Update();
    }

    MemoryQuestWorld world;
    PlayerEntity player{nullptr};
};

TEST_F(BarrowWardScriptTest, TakenInATavernTheWardWaitsInTheBarrowAndTheKillIsPaid)
{
    Quest& quest = StartTheWard();
    // Runs while the player is still outside, so it shows that the offer depends on the tavern and
    // not merely on time passing.
    quest.Update();
    EXPECT_FALSE(IsSet(quest, "intavern")) << "not offered in the street";
    Accept(quest);
    EXPECT_EQ(player.GoldPieces(), 20) << "the advance";
    EXPECT_TRUE(log.Contains("Created Dungeon SiteLink to Korvanmere/Blackfen Barrow"));
    EXPECT_TRUE(log.Contains("Assigned Foe _wight_ to Dungeon Blackfen Barrow, index 0"));
    const SiteDetails& site = dynamic_cast<Place&>(*quest.GetResource(Symbol("_barrow_"))).Site();
    EXPECT_EQ(site.selectedMarker.markerType, MT::QuestItem) << "the seal's item marker is the selected one";
    EXPECT_THAT(site.selectedMarker.targetResources, testing::ElementsAre("seal"));
    EXPECT_THAT(site.questSpawnMarkers[0].targetResources, testing::ElementsAre("wight"));
    const std::optional<std::vector<Quest::LogEntry>> steps = quest.GetLogMessages();
    ASSERT_TRUE(steps && steps->size() == 1u);
    EXPECT_EQ((*steps)[0].messageID, 1010);

    // A wound without a kill: it has to set hurt and leave slain alone.
    WightOf(quest).SetInjured();
    quest.Update();
    EXPECT_TRUE(IsSet(quest, "hurt"));
    EXPECT_FALSE(IsSet(quest, "slain"));
    WightOf(quest).IncrementKills();
    quest.Update();
    EXPECT_TRUE(IsSet(quest, "slain"));
    EXPECT_FALSE(IsSet(quest, "reward")) << "the town pays for the seal too";
    EXPECT_FALSE(quest.QuestSuccess());

    TakeTheSeal(quest);
    EXPECT_TRUE(IsSet(quest, "found"));
    // TakeTheSeal has already run the Update that sets found; the reward, which needs slain and
    // found together, is looked for one Update later.
    quest.Update();
    EXPECT_TRUE(IsSet(quest, "reward"));
    EXPECT_TRUE(quest.QuestSuccess());
    EXPECT_EQ(player.GoldPieces(), 20) << "the purse is an item to take";
    const std::optional<std::vector<Quest::LogEntry>> finished = quest.GetLogMessages();
    ASSERT_TRUE(finished && finished->size() == 2u);
    EXPECT_EQ((*finished)[1].messageID, 1012);
    quest.Update();
    quest.Update();
    EXPECT_TRUE(quest.QuestComplete());
    ASSERT_EQ(player.Items().Count(), 2) << "the seal and the purse";
    EXPECT_TRUE(SealOf(quest).MadePermanent());
    // Once permanent, the item loses its quest mark, and it is still in the player's collection
    // after the quest has completed.
    EXPECT_FALSE(SealOf(quest).KorvanmereCoreItem()->IsQuestItem()) << "the seal is the player's to keep";
}

TEST_F(BarrowWardScriptTest, TheSealFoundFirstWaitsForTheKill)
{
    Quest& quest = StartTheWard();
    Accept(quest);
    TakeTheSeal(quest);
    EXPECT_TRUE(IsSet(quest, "found"));
    // Gives the script one more chance to pay out with found set and slain not, so the checks
    // below would catch a reward for the seal alone.
    quest.Update();
    EXPECT_FALSE(IsSet(quest, "reward"));
    EXPECT_FALSE(quest.QuestSuccess());
    WightOf(quest).IncrementKills();
    quest.Update();
    quest.Update();
    EXPECT_TRUE(IsSet(quest, "reward"));
    EXPECT_TRUE(quest.QuestSuccess());
}

TEST_F(BarrowWardScriptTest, WithoutTheKillThreeDaysLaterTheWightIsGoneAndTheWardFailed)
{
    Quest& quest = StartTheWard();
    Accept(quest);
    // Two days are 172800 seconds and leave the deadline open. The later step adds 86460, which
    // makes 259260, one minute past the 259200 seconds of three days.
    AdvanceSeconds(2 * 24 * 3600);
    quest.Update();
    EXPECT_FALSE(IsSet(quest, "deadline")) << "two days in";
    AdvanceSeconds(24 * 3600 + 60);
    quest.Update();
    quest.Update();
    EXPECT_TRUE(WightOf(quest).IsHidden()) << "the wight leaves the barrow";
    quest.Update();
    quest.Update();
    EXPECT_TRUE(quest.QuestComplete());
    // Complete says that the quest has ended, success how it ended; a missed deadline gives the
    // first without the second.
    EXPECT_FALSE(quest.QuestSuccess());
}

} // namespace
} // namespace km
