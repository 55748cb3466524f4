/*
 * Each test puts one condition line into a quest, sets the state of a foe, an item, a person or
 * the world by hand, and asks the condition whether it holds. CheckTrigger is called directly,
 * which shows the bare answer and its side effects: queued boxes, the completion flag, items
 * changing hands. The drop test also runs one update, to show the answer reaching the task. World
 * and player last for one test, so the passes of a loop share them.
 */
#include "MemoryQuestWorld.h"
#include "PlainFonts.h"
#include "QuestFixture.h"

#include "engine/scene/SceneObject.h"
#include "quests/actions/DroppedItemAtPlace.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Item.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "ui/root/KorvanmereUI.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;
using BT = KMLocation::BuildingTypes;

// A quest with the tavern of Harrowgate (key 1), a person living in the
// town's house, a rat and a lamp, whose task "_done_" holds the condition
// of a test; the interface queues the quest's boxes.
class FoeAndItemConditionsTest : public QuestFixture
{
protected:
    FoeAndItemConditionsTest()
    {
        RegisterSourceResource("ItemTemplates.json", ItemHelper::itemTemplatesFilename);
        fixtures::WritePlainFonts(Assets());
        KorvanmereCore::Settings().SetSDFFontRendering(false);
        ui = SceneObject::Create(KorvanmereUI::objectName)->AddComponent<KorvanmereUI>();
        world.AddTown("Harrowgate", 100,
                      {MemoryQuestWorld::MakeBuilding(1, BT::Tavern), MemoryQuestWorld::MakeBuilding(2, BT::House1, 1, 0)});
        world.currentIndex = 0;
    }
    // The interface keeps static state that outlives the fixture; without the reset the next test
    // would start with what this one left.
    ~FoeAndItemConditionsTest() override { KorvanmereUI::ResetStatics(); }

    // The condition comes first under the task's header, so it is action 0, which Condition()
    // relies on. The command after it leaves "done" in Calls() when the task runs.
    Quest& With(const std::string& condition)
    {
        return Start("COND", {"Place _inn_ local tavern", "Person _smith_ faction unknownName local male",
                              "Foe _rat_ is rat", "Item _lamp_ lantern", "", "_done_ task:", "\t" + condition,
                              "\ttest cmd done"});
    }
    static Task& TaskOf(Quest& quest) { return *quest.GetTask(std::string("done")); }
    static IQuestAction& Condition(Quest& quest) { return *TaskOf(quest).Actions()[0]; }
    static Foe& RatOf(Quest& quest) { return dynamic_cast<Foe&>(*quest.GetResource(Symbol("_rat_"))); }
    static Item& LampOf(Quest& quest) { return dynamic_cast<Item&>(*quest.GetResource(Symbol("_lamp_"))); }
    // Key 1 is the tavern added in the constructor, the town's only one, so it is the building
    // that _inn_ stands for.
    void EnterTheTavern()
    {
        world.context = IQuestWorld::PlayerContexts::Interior;
        world.enteredKey = 1;
    }

    MemoryQuestWorld world;
    PlayerEntity player{nullptr};
    KorvanmereUI* ui = nullptr;
};

TEST_F(FoeAndItemConditionsTest, KillsAndHurtsHoldOnceTheFoeCountsEnough)
{
    // Rows show the threshold: with "killed 2" one kill gives neither trigger nor box, two give
    // both, and without a number one kill is enough. _ghost_ is not declared in the quest, so five
    // kills of the rat do nothing for it.
    const struct
    {
        const char* line;
        int32_t kills;
        bool injured;
        bool holds;
        size_t messages;
    } cases[] = {
        {"killed _rat_", 0, false, false, 0},
        {"killed _rat_", 1, false, true, 0},
        {"killed 0 _rat_", 1, false, true, 0},
        {"killed 2 _rat_ saying 1011", 1, false, false, 0},
        {"killed 2 _rat_ saying 1011", 2, false, true, 1},
        {"killed _ghost_", 5, false, false, 0},
        {"injured _rat_ saying 1011", 0, false, false, 0},
        {"injured _rat_ saying 1011", 0, true, true, 1},
        {"injured _rat_", 0, true, true, 0},
    };
    for (const auto& c : cases)
    {
        Quest& quest = With(c.line);
        RatOf(quest).IncrementKills(c.kills);
        if (c.injured)
            RatOf(quest).SetInjured();
        EXPECT_EQ(Condition(quest).CheckTrigger(TaskOf(quest)), c.holds) << c.line << " after " << c.kills;
        EXPECT_EQ(quest.PendingPopupCount(), c.messages) << c.line;
        // Holding does not complete these conditions, unlike the drop condition in the next test.
        EXPECT_FALSE(Condition(quest).IsComplete()) << c.line;
        machine->TombstoneQuest(quest);
    }
}

TEST_F(FoeAndItemConditionsTest, AQuestItemMayBeDroppedOnlyAtThePlaceAndIsSeenDroppedThere)
{
    Quest& quest = With("dropped _lamp_ at _inn_ saying 1011");
    Item& lamp = LampOf(quest);
    auto& dropped = dynamic_cast<DroppedItemAtPlace&>(Condition(quest));
    EXPECT_TRUE(dropped.IsAlwaysOnTriggerCondition());
    // Dropping is allowed beforehand so that the later AllowDrop() check proves the condition
    // itself withdrew it.
    lamp.SetAllowDrop(true);
    lamp.SetPlayerDropped(true);
    EXPECT_FALSE(dropped.CheckTrigger(TaskOf(quest))) << "dropped away from the inn";
    EXPECT_TRUE(lamp.ActionWatching());
    EXPECT_FALSE(lamp.AllowDrop()) << "not droppable away from the inn";

    EnterTheTavern();
    lamp.SetPlayerDropped(false);
    EXPECT_FALSE(dropped.CheckTrigger(TaskOf(quest)));
    EXPECT_TRUE(lamp.AllowDrop()) << "droppable at the inn";
    lamp.SetPlayerDropped(true);
    EXPECT_TRUE(dropped.CheckTrigger(TaskOf(quest)));
    EXPECT_TRUE(dropped.IsComplete());
    EXPECT_TRUE(dropped.TextShown());
    EXPECT_TRUE(dropped.CheckTrigger(TaskOf(quest)));
    EXPECT_EQ(quest.PendingPopupCount(), 1u) << "the message once";

    // Through the machine's tick the task is set and runs.
    dropped.SetIsComplete(false);
    // The lamp is still dropped and the player still in the tavern, so the condition holds on this
    // update. Exactly one entry in Calls() also shows that the direct checks above ran no command.
    quest.Update();
    EXPECT_THAT(Calls(), testing::ElementsAre("done"));
}

TEST_F(FoeAndItemConditionsTest, TotingTheItemToTheClickedPersonHandsItOver)
{
    // The two lines differ in the message alone: 1011 queues a box, 1099 queues none, and the lamp
    // is handed over either way.
    for (const char* line : {"toting _lamp_ and _smith_ clicked saying 1011", "toting _lamp_ and _smith_ clicked saying 1099"})
    {
        player.Items().Clear();
        Quest& quest = With(line);
        QuestResource& smith = *quest.GetResource(Symbol("_smith_"));
        smith.SetPlayerClicked();
        EXPECT_FALSE(Condition(quest).CheckTrigger(TaskOf(quest))) << line << ": a click without the lamp";

        player.Items().AddItem(LampOf(quest).KorvanmereCoreItem());
        // Clears the first click, which together with the lamp now carried would satisfy the
        // condition.
        smith.RearmPlayerClick();
        EXPECT_FALSE(Condition(quest).CheckTrigger(TaskOf(quest))) << line << ": the lamp without a click";
        smith.SetPlayerClicked();
        EXPECT_TRUE(Condition(quest).CheckTrigger(TaskOf(quest))) << line;
        EXPECT_EQ(player.Items().Count(), 0) << line << ": the person takes the lamp";
        EXPECT_EQ(quest.PendingPopupCount(), std::string(line).ends_with("1011") ? 1u : 0u) << line;
        machine->TombstoneQuest(quest);
    }
}

} // namespace
} // namespace km
