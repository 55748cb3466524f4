/*
 * Tests the conditions that set or start a quest's tasks: clicks, gold, items, time, season,
 * climate, skills, reputation, other tasks and spells. Many are made from a single line and asked
 * directly through CheckTrigger or Holds; others sit in a small running quest, where an Update
 * passes between the cause and the check. The shared fixture supplies a world in memory, a faction
 * table and a player, and StartWith appends a set of empty tasks for the conditions to switch. The
 * last fixture adds a player object with an effect manager, whose events the tests raise by hand
 * for the spell watchers.
 */
#include "MemoryQuestWorld.h"
#include "QuestFixture.h"

#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectManager.h"
#include "quests/actions/CastEffectDo.h"
#include "quests/actions/CastSpellDo.h"
#include "quests/actions/ClickedFoe.h"
#include "quests/actions/ClickedItem.h"
#include "quests/actions/ClickedNpc.h"
#include "quests/actions/Climate.h"
#include "quests/actions/DailyFrom.h"
#include "quests/actions/HaveItem.h"
#include "quests/actions/ItemUsedDo.h"
#include "quests/actions/LevelCompleted.h"
#include "quests/actions/ReputeExceedsDo.h"
#include "quests/actions/Season.h"
#include "quests/actions/WhenAttributeLevel.h"
#include "quests/actions/WhenNpcIsAvailable.h"
#include "quests/actions/WhenReputeWith.h"
#include "quests/actions/WhenSkillLevel.h"
#include "quests/actions/WhenTask.h"
#include "quests/resources/Item.h"
#include "quests/resources/Person.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "core/game/GameManager.h"

#include <gmock/gmock.h>

#include <fstream>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;
using Op = WhenTask::Operator;

// The same two numbers stand in the faction table written below, in the world's factions and in
// the clicked NPC's data. They must agree, or the names no longer lead to these factions.
constexpr int32_t serwenna = 352;
constexpr int32_t merchants = 510;

// The player (100 gold pieces) in Harrowgate; the faction table knows the
// individual Serwenna and the merchants' group, the quests' tables name
// both.
class ConditionActionsTest : public QuestFixture
{
protected:
    ConditionActionsTest()
    {
        // The quests here declare items such as a letter and a lantern, which are built from the
        // item templates.
        RegisterSourceResource("ItemTemplates.json", ItemHelper::itemTemplatesFilename);
        // Replaces the whole table with two rows. The faction number stands in p3, the last
        // column.
        std::ofstream(Assets() / "Tables" / "Quests-Factions.txt", std::ios::trunc)
            << "schema: *name,p1,p2,p3\nserwenna,0,0,352\nmerchants,0,0,510\n";
        // Reads the tables again, since the machine would otherwise go on with the contents from
        // before the change.
        machine->LoadTables();
        world.AddTown("Harrowgate", 100, {MemoryQuestWorld::MakeBuilding(1, KMLocation::BuildingTypes::Tavern)});
        world.currentIndex = 0;
        // The second argument is the faction's type: 4 is accepted as an individual, and the 2 of
        // the merchants is not.
        world.AddFaction(serwenna, 4, "Lady Serwenna");
        world.AddFaction(merchants, 2, "The Merchants");
        player.SetGoldPieces(100);
    }

    // Builds an action from a line without adding it to a quest. A condition that looks up tasks,
    // such as WhenTask, needs the quest passed in; others can do without. The result is null if no
    // pattern matches or another action takes the line.
    template <typename T>
    std::shared_ptr<T> Make(const std::string& line, Quest* quest = nullptr)
    {
        IQuestAction* found = machine->GetActionTemplate(line);
        return found ? std::dynamic_pointer_cast<T>(found->CreateNew(line, quest)) : nullptr;
    }
    // The quest of the lines, with the tasks every test names.
    Quest& StartWith(const std::vector<std::string>& qbn)
    {
        // The shared tasks go after the test's own lines, so those lines keep their place at the
        // front and commands without a header are still found in Tasks()[0]. The added tasks hold
        // no actions, so their state changes just through the condition under test or through Set.
        std::vector<std::string> lines = qbn;
        for (const char* task : {"", "_a_ task:", "", "_b_ task:", "", "_c_ task:", "", "_poor_ task:"})
            lines.emplace_back(task);
        return machine->StartQuest(machine->ParseQuest("CONDS", Script("CONDS", lines), 0, false));
    }
    static bool IsSet(Quest& quest, const char* task) { return quest.GetTask(std::string(task))->IsTriggered(); }
    // Switches a task directly, either to prepare an expression or to clear the result of an
    // earlier tick.
    static void Set(Quest& quest, const char* task, bool value)
    {
        quest.GetTask(std::string(task))->SetTriggerValue(value);
    }
    template <typename T>
    static T& ResourceOf(Quest& quest, const char* symbol)
    {
        return dynamic_cast<T&>(*quest.GetResource(Symbol(symbol)));
    }
    // Both the type and the full text have to match. Another kind of exception isn't caught here
    // and fails the test by itself.
    static void ExpectThrowsWith(const std::function<void()>& make, const std::string& message)
    {
        try
        {
            make();
            ADD_FAILURE() << "no exception for: " << message;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(error.what(), message);
        }
    }

    MemoryQuestWorld world;
    PlayerEntity player{nullptr};
};

TEST_F(ConditionActionsTest, LinesBecomeTheirFields)
{
    const auto gold = Make<ClickedNpc>("clicked _keeper_ and at least 50 gold otherwise do _poor_");
    EXPECT_EQ(gold->NpcSymbol().Name(), "keeper");
    EXPECT_EQ(gold->GoldAmount(), 50);
    EXPECT_EQ(gold->TaskSymbol().Name(), "poor");
    // The gold form has no message, which is stored as 0.
    EXPECT_EQ(gold->Id(), 0);
    EXPECT_EQ(Make<ClickedNpc>("clicked npc _keeper_ say KeeperLore")->Id(), 1010) << "by the static messages";
    EXPECT_EQ(Make<ClickedFoe>("clicked foe _rat_ say 1011")->Id(), 1011) << "not taken by \"say\"";
    EXPECT_EQ(Make<ClickedItem>("clicked item _seal_ say 1012")->ItemSymbol().Name(), "seal");

    const auto daily = Make<DailyFrom>("daily from 21:00 to 21:05");
    // 21:00 is 21 * 3600 = 75600 seconds into the day, and five minutes more make 75900.
    EXPECT_EQ(daily->MinDailySeconds(), 75600);
    EXPECT_EQ(daily->MaxDailySeconds(), 75900);
    EXPECT_EQ(Make<Season>("season winter")->Value(), Season::Seasons::Winter);

    using C = MapsFile::Climates;
    // Several names contain a shorter one, such as desert2 and desert or hauntedwoodlands and
    // woodlands. A pattern that stopped at the shorter name would give the wrong climate.
    const std::vector<std::pair<const char*, C>> climates = {
        {"climate desert", C::Desert},          {"climate desert2", C::Desert2},
        {"climate mountain", C::Mountain},      {"climate mountainwoods", C::MountainWoods},
        {"climate woodlands", C::Woodlands},    {"climate hauntedwoodlands", C::HauntedWoodlands},
    };
    for (const auto& [line, climate] : climates)
    {
        const auto made = Make<Climate>(line);
        EXPECT_EQ(made->Value(), climate) << line;
        // The plain form leaves the base climate at None, which keeps it apart from the "base"
        // form below.
        EXPECT_EQ(made->BaseValue(), KMLocation::ClimateBaseType::None) << line;
    }
    EXPECT_EQ(Make<Climate>("climate base temperate")->BaseValue(), KMLocation::ClimateBaseType::Temperate);

    EXPECT_EQ(Make<WhenAttributeLevel>("when attribute Luck is at least 60")->Attribute(), KMCareer::Stats::Luck);
    const auto skill = Make<WhenSkillLevel>("when skill CriticalStrike is at least 40");
    EXPECT_EQ(skill->Skill(), KMCareer::Skills::CriticalStrike);
    EXPECT_EQ(skill->MinSkillValue(), 40);
    EXPECT_EQ(Make<WhenReputeWith>("when repute with serwenna is at least 10")->NpcFactionID(), serwenna);
    EXPECT_EQ(Make<WhenNpcIsAvailable>("when unknownName is available")->NpcFactionID(), -1)
        << "a name the table lacks is made, and never matches";
}

TEST_F(ConditionActionsTest, NamesThatAreNoMembersOrNoIndividualsAreRejected)
{
    // The case counts: Lockpicking is accepted in a later test, lockpicking is not.
    ExpectThrowsWith([&] { Make<WhenSkillLevel>("when skill lockpicking is at least 40"); },
                     "SkillLevel: Skill name lockpicking is not a known Korvanmere skill");
    ExpectThrowsWith([&] { Make<WhenSkillLevel>("when skill None is at least 40"); },
                     "SkillLevel: Skill name None is not a known Korvanmere skill");
    ExpectThrowsWith([&] { Make<WhenAttributeLevel>("when attribute strength is at least 60"); },
                     "WhenAttributeLevel: Attribute name strength is not a known Korvanmere attribute");
    // The table does know merchants, as faction 510. It is refused for its type, not for its name.
    ExpectThrowsWith([&] { Make<WhenReputeWith>("when repute with merchants is at least 10"); },
                     "WhenReputeWith: NPC merchants with FactionID 510 is not an individual NPC");
    ExpectThrowsWith([&] { Make<WhenNpcIsAvailable>("when merchants is available"); },
                     "WhenNpcIsAvailable: NPC merchants with FactionID 510 is not an individual NPC");
    // The same error inside a whole quest doesn't escape as an exception; Parse answers with null.
    EXPECT_EQ(Parse("BAD", {"when skill lockpicking is at least 40", "_a_ task:"}), nullptr)
        << "the quest fails to load";
}

TEST_F(ConditionActionsTest, ADailyWindowHoldsBetweenItsEndsAndNeverAcrossMidnight)
{
    const auto evening = Make<DailyFrom>("daily from 21:00 to 21:05");
    // This window starts at 79200 seconds and ends at 7200. No time is both after the first and
    // before the second, so it holds at no hour.
    const auto night = Make<DailyFrom>("daily from 22:00 to 02:00");
    const struct
    {
        // Both ends belong to the evening window: 21:00 and 21:05 hold, 20:59 and 21:06 don't.
        int32_t hour, minute;
        bool evening;
    } cases[] = {{20, 59, false}, {21, 0, true}, {21, 5, true}, {21, 6, false}, {22, 0, false}, {23, 30, false},
                 {0, 0, false},   {1, 59, false}, {2, 0, false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(evening->Holds(c.hour, c.minute), c.evening) << c.hour << ":" << c.minute;
        EXPECT_FALSE(night->Holds(c.hour, c.minute)) << c.hour << ":" << c.minute;
    }

    // Asked every tick, it sets and clears its task with the clock.
    Quest& quest = StartWith({"_watch_ task:", "\tdaily from 21:00 to 21:05", "\ttest cmd ran"});
    // A reference to the game's own clock, so setting Hour and Minute moves the time that the
    // quest sees.
    KorvanmereDateTime& now = core->WorldTime().Now();
    now.Hour = 21;
    now.Minute = 5;
    quest.Update();
    EXPECT_TRUE(IsSet(quest, "watch"));
    EXPECT_THAT(Calls(), testing::ElementsAre("ran"));
    now.Minute = 6;
    quest.Update();
    // The condition isn't spent after it has held once; past the end of the window it takes the
    // trigger back.
    EXPECT_FALSE(IsSet(quest, "watch"));
}

TEST_F(ConditionActionsTest, OneClickOnAPersonSetsOnlyTheFirstTaskButOneOnAnItemSetsEvery)
{
    // The order of the tasks matters: _first_ stands before _second_ and so gets the person's
    // click.
    Quest& quest = StartWith({"Person _keeper_ named serwenna", "Item _seal_ letter", "", "_first_ task:",
                              "\tclicked npc _keeper_ say 1011", "", "_second_ task:", "\tclicked npc _keeper_", "",
                              "_seen1_ task:", "\tclicked item _seal_", "", "_seen2_ task:", "\tclicked item _seal_"});
    // An Update without clicks first, to show that declaring the resources sets nothing.
    quest.Update();
    EXPECT_FALSE(IsSet(quest, "first"));

    // Both clicks are set before the same Update, so the different results come from the kind of
    // resource and not from timing.
    ResourceOf<Person>(quest, "_keeper_").SetPlayerClicked();
    ResourceOf<Item>(quest, "_seal_").SetPlayerClicked();
    quest.Update();
    EXPECT_TRUE(IsSet(quest, "first"));
    EXPECT_FALSE(IsSet(quest, "second")) << "the click was used up by the first task";
    EXPECT_TRUE(IsSet(quest, "seen1"));
    EXPECT_TRUE(IsSet(quest, "seen2")) << "an item's click is not used up";
    EXPECT_EQ(quest.PendingPopupCount(), 0u) << "message 1011 was shown after the task";

    // _first_ is already set by now, but the click hasn't been kept for _second_ either.
    quest.Update();
    EXPECT_FALSE(IsSet(quest, "second")) << "a click lasts one tick";
}

TEST_F(ConditionActionsTest, TheGoldFormTakesTheSumOrStartsTheOtherwiseTask)
{
    Quest& quest = StartWith({"Person _keeper_ named serwenna", "", "_paid_ task:",
                              "\tclicked _keeper_ and at least 150 gold otherwise do _poor_"});
    Person& keeper = ResourceOf<Person>(quest, "_keeper_");
    // The player has 100 gold pieces and the line asks for 150, so this click leads to the
    // otherwise task.
    keeper.SetPlayerClicked();
    quest.Update();
    EXPECT_FALSE(IsSet(quest, "paid"));
    EXPECT_TRUE(IsSet(quest, "poor")) << "too poor";
    EXPECT_EQ(player.GoldPieces(), 100) << "nothing taken";

    // Cleared by hand, so that a task found set after the next Update would have been started anew
    // without a click.
    Set(quest, "poor", false);
    quest.Update();
    EXPECT_FALSE(IsSet(quest, "poor")) << "only in the tick of the click";

    player.SetGoldPieces(160);
    keeper.SetPlayerClicked();
    quest.Update();
    EXPECT_TRUE(IsSet(quest, "paid"));
    EXPECT_FALSE(IsSet(quest, "poor"));
    // 160 - 150 = 10: the sum named in the line is taken, not everything the player has.
    EXPECT_EQ(player.GoldPieces(), 10) << "exactly the sum";
}

TEST_F(ConditionActionsTest, TaskExpressionsReadLeftToRight)
{
    // The quest just provides tasks _a_ to _c_ and a calling task; the expressions are made
    // separately and asked directly.
    Quest& quest = StartWith({"test cmd x"});
    struct Case
    {
        const char* line;
        bool a, b, c;
        bool result;
    };
    // The row with a and b false and c true shows the order. Read from the left, (a and b) or c is
    // true, whereas a and (b or c) would be false. In the last row a second "when" brings in c
    // although the part before it has failed.
    const std::vector<Case> cases = {
        {"when _a_", true, false, false, true},
        {"when _a_", false, false, false, false},
        {"when not _a_", false, false, false, true},
        {"when not _a_", true, false, false, false},
        {"when _a_ and _b_ or _c_", true, true, false, true},
        {"when _a_ and _b_ or _c_", true, false, false, false},
        {"when _a_ and _b_ or _c_", false, false, true, true},
        {"when _a_ and not _b_", true, false, false, true},
        {"when _a_ and not _b_", true, true, false, false},
        {"when _a_ or not _b_", false, false, false, true},
        {"when _a_ or _b_", false, false, false, false},
        {"when _a_ and _b_ when _c_", false, false, false, true},
    };
    for (const Case& c : cases)
    {
        // All three tasks are set for every row, so no value is left over from the row before.
        Set(quest, "a", c.a);
        Set(quest, "b", c.b);
        Set(quest, "c", c.c);
        const auto when = Make<WhenTask>(c.line, &quest);
        EXPECT_EQ(when->CheckTrigger(*quest.Tasks()[0]), c.result)
            << c.line << " with " << c.a << c.b << c.c;
    }

    // The operator is found by the words in the matched text: "_handle_" reads as an "and".
    const auto handle = Make<WhenTask>("when not _a_ or _handle_ and _b_", &quest);
    std::vector<Op> ops;
    for (const WhenTask::Evaluation& evaluation : handle->Evaluations())
        ops.push_back(evaluation.op);
    EXPECT_THAT(ops, testing::ElementsAre(Op::WhenNot, Op::And, Op::And));
    // Names are stored without their underscores.
    EXPECT_EQ(handle->Evaluations()[1].task, "handle");

    // A task that doesn't exist counts as not set and is reported in the log, without an
    // exception.
    const auto missing = Make<WhenTask>("when _ghost_", &quest);
    EXPECT_FALSE(missing->CheckTrigger(*quest.Tasks()[0]));
    EXPECT_TRUE(log.Contains("Task/Variable not found 'ghost'"));
    // Made without a line, this action has no expression to evaluate, and asking it is an error,
    // not a false.
    WhenTask empty(&quest);
    EXPECT_THROW(empty.CheckTrigger(*quest.Tasks()[0]), std::runtime_error);
}

TEST_F(ConditionActionsTest, HaveItemStartsItsTaskEveryTickWhileCarried)
{
    Quest& quest = StartWith({"Item _seal_ letter", "have _seal_ set _a_", "have _lost_ set _b_"});
    auto& have = dynamic_cast<HaveItem&>(*quest.Tasks()[0]->Actions()[0]);
    Task& first = *quest.Tasks()[0];
    // The task is updated directly, so the exception of its second action reaches this check.
    EXPECT_THROW(first.Update(), std::runtime_error) << "the item of the second line is missing";
    // Completing first means that the missing item is reported once; the updates below run the
    // same task without an exception.
    EXPECT_TRUE(first.Actions()[1]->IsComplete()) << "completed before it threw";
    EXPECT_FALSE(IsSet(quest, "a"));

    player.Items().AddItem(ResourceOf<Item>(quest, "_seal_").KorvanmereCoreItem(), ItemCollection::AddPosition::Back);
    for (int tick = 0; tick < 3; ++tick)
    {
        // Cleared before every tick, so finding it set proves that this very tick started it.
        Set(quest, "a", false);
        first.Update();
        EXPECT_TRUE(IsSet(quest, "a")) << "tick " << tick;
    }
    EXPECT_FALSE(have.IsComplete());

    // Removal goes by the object itself, the same one that was added above.
    player.Items().RemoveItem(ResourceOf<Item>(quest, "_seal_").KorvanmereCoreItem().get());
    Set(quest, "a", false);
    first.Update();
    EXPECT_FALSE(IsSet(quest, "a")) << "dropped";
}

TEST_F(ConditionActionsTest, AUsedItemShowsItsMessageStartsItsTaskAndCompletes)
{
    Quest& quest = StartWith({"Item _lamp_ lantern", "_lamp_ used saying 1011 do _a_"});
    Item& lamp = ResourceOf<Item>(quest, "_lamp_");
    auto& used = dynamic_cast<ItemUsedDo&>(*quest.Tasks()[0]->Actions()[0]);
    // The first Update puts the lamp under watch. Completing the action takes the watch off again,
    // as checked below.
    quest.Update();
    EXPECT_TRUE(lamp.ActionWatching());
    EXPECT_FALSE(IsSet(quest, "a"));

    // The message and the task both follow in the next Update, after which the action is done.
    lamp.SetUseClicked(true);
    quest.Update();
    EXPECT_TRUE(IsSet(quest, "a"));
    EXPECT_FALSE(lamp.ActionWatching());
    EXPECT_TRUE(used.IsComplete());
    EXPECT_EQ(used.TextID(), 1011);
}

TEST_F(ConditionActionsTest, PlayerConditionsReadTheLiveValues)
{
    Quest& quest = StartWith({"Person _keeper_ named serwenna", "repute with _keeper_ exceeds 20 do _a_"});
    Task& task = *quest.Tasks()[0];
    player.SetLevel(4);
    // Luck at 59 and the reputation of 19 below lie one short of their limits, and level 4 is one
    // short of 5. Lockpicking sits exactly on its limit of 40 and holds, so "at least" includes
    // the number.
    player.Stats().SetPermanentStatValue(KMCareer::Stats::Luck, 59);
    player.Skills().SetPermanentSkillValue(KMCareer::Skills::Lockpicking, 40);
    FactionFile::FactionData individual;
    individual.id = serwenna;
    individual.type = 4;
    individual.rep = 19;
    // Puts the individual into the player's own faction table under its number; SetReputation uses
    // the same number later.
    player.FactionData().FactionDict()[serwenna] = individual;

    // These conditions are created once and asked before and after the changes, so a value copied
    // at creation would fail the second round.
    const auto level = Make<LevelCompleted>("level 5 completed");
    const auto luck = Make<WhenAttributeLevel>("when attribute Luck is at least 60");
    const auto lockpicking = Make<WhenSkillLevel>("when skill Lockpicking is at least 40");
    const auto repute = Make<WhenReputeWith>("when repute with serwenna is at least 20");
    const auto unknown = Make<WhenReputeWith>("when repute with nobody is at least 0");
    EXPECT_FALSE(level->CheckTrigger(task));
    EXPECT_FALSE(luck->CheckTrigger(task));
    EXPECT_TRUE(lockpicking->CheckTrigger(task));
    EXPECT_FALSE(repute->CheckTrigger(task));
    EXPECT_FALSE(unknown->CheckTrigger(task)) << "faction -1 never holds";
    quest.Update();
    EXPECT_FALSE(IsSet(quest, "a"));

    player.SetLevel(5);
    player.Stats().SetPermanentStatValue(KMCareer::Stats::Luck, 60);
    // Exactly 20 is enough for the quest's line as well, although it says "exceeds 20".
    player.FactionData().SetReputation(serwenna, 20);
    EXPECT_TRUE(level->CheckTrigger(task));
    EXPECT_TRUE(luck->CheckTrigger(task));
    EXPECT_TRUE(repute->CheckTrigger(task));
    quest.Update();
    EXPECT_TRUE(IsSet(quest, "a")) << "the watcher reached its reputation";
    // The watcher is finished once it has started its task, unlike the conditions above, which can
    // be asked again.
    EXPECT_TRUE(task.Actions()[0]->IsComplete());
}

TEST_F(ConditionActionsTest, SeasonsAndClimatesFollowTheWorld)
{
    const auto winter = Make<Season>("season winter");
    Quest& quest = StartWith({"test cmd x"});
    Task& task = *quest.Tasks()[0];
    KorvanmereDateTime& now = core->WorldTime().Now();
    now.Month = 0;
    const bool inWinter = now.SeasonValue() == Season::Seasons::Winter;
    // Compared with the calendar's own answer, so the test needn't know which months are winter.
    EXPECT_EQ(winter->CheckTrigger(task), inWinter);
    now.Month = 6;
    EXPECT_EQ(winter->CheckTrigger(task), now.SeasonValue() == Season::Seasons::Winter);
    // Makes sure that winter was true for one month and false for the other; otherwise a constant
    // answer could pass both checks.
    EXPECT_NE(inWinter, winter->CheckTrigger(task)) << "months 0 and 6 lie in different seasons";

    // Filled in by hand and given to Holds, so the rule can be tested without a position in the
    // world.
    KMLocation::ClimateSettings settings;
    settings.WorldClimate = static_cast<int32_t>(MapsFile::Climates::Desert2);
    settings.ClimateType = KMLocation::ClimateBaseType::Desert;
    EXPECT_TRUE(Make<Climate>("climate desert2")->Holds(settings));
    // The plain form wants the exact climate, so Desert2 is not Desert. The base form on the next
    // line accepts it, because both belong to the desert base.
    EXPECT_FALSE(Make<Climate>("climate desert")->Holds(settings));
    EXPECT_TRUE(Make<Climate>("climate base desert")->Holds(settings));
    EXPECT_FALSE(Make<Climate>("climate base swamp")->Holds(settings));
    EXPECT_FALSE(Make<Climate>("climate desert2")->CheckTrigger(task)) << "no position tracker";
}

TEST_F(ConditionActionsTest, AnIndividualIsAvailableOncePerClickWhileNoQuestHoldsIt)
{
    // The condition and the command share one task, so a recorded "met" shows that the condition
    // has held.
    Quest& quest = StartWith({"when serwenna is available", "test cmd met"});
    StaticNPC::NPCData npc;
    npc.factionID = serwenna;
    npc.nameSeed = 7;
    quest.Update();
    EXPECT_TRUE(Calls().empty());
    // The condition registers its faction with the machine when it is first asked, which is why an
    // Update comes before this check.
    EXPECT_TRUE(machine->HasFactionListener(serwenna)) << "listens once asked";

    machine->SetLastNPCClicked(npc);
    quest.Update();
    EXPECT_THAT(Calls(), testing::ElementsAre("met"));
    // The last clicked NPC hasn't changed here, yet the command must not run a second time.
    quest.Update();
    EXPECT_THAT(Calls(), testing::SizeIs(1)) << "once per click";

    StaticNPC::NPCData other = npc;
    other.factionID = merchants;
    machine->SetLastNPCClicked(other);
    quest.Update();
    EXPECT_THAT(Calls(), testing::SizeIs(1)) << "another faction";

    // While a quest holds a person of the faction, the individual is busy.
    Quest& holder = machine->StartQuest(
        machine->ParseQuest("HOLD", Script("HOLD", {"Person _keeper_ named serwenna", "test cmd held"}), 0, false));
    // With a seed other than that of the first click, the refusal below can't be put down to the
    // same data being seen again.
    npc.nameSeed = 8;
    machine->SetLastNPCClicked(npc);
    quest.Update();
    EXPECT_THAT(Calls(), testing::SizeIs(1)) << "busy";
    (void)holder;

    quest.Dispose();
    // Disposing of the quest takes its faction off the machine's list, so no listener is left
    // behind for a quest that is gone.
    EXPECT_FALSE(machine->HasFactionListener(serwenna));
}

// The player object with its effect manager, whose ready spells the spell
// watchers follow.
class SpellWatcherTest : public ConditionActionsTest
{
protected:
    SpellWatcherTest()
    {
        SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        SceneObject* object = SceneObject::Create("Player");
        object->SetTag("Player");
        // The watchers attach to this manager's events when they are created, so it has to exist
        // before a test makes one.
        effects = object->AddComponent<EntityEffectManager>();
    }
    // The game manager is static state; resetting it keeps the next test from finding this test's
    // object.
    ~SpellWatcherTest() override { GameManager::ResetStatics(); }

    // A bundle with a single effect, which is known by its key alone; settings are left empty and
    // there is no caster.
    static EntityEffectBundle SpellOf(const std::string& key)
    {
        EffectBundleSettings settings;
        settings.Effects.push_back(EffectEntry{key, {}, std::nullopt});
        return EntityEffectBundle(settings, nullptr);
    }

    EntityEffectManager* effects = nullptr;
};

TEST_F(SpellWatcherTest, AnEffectWatcherStartsItsTaskOnceAndARearmedOneIsDeaf)
{
    Quest& quest = StartWith({"cast Heal-Health effect do _a_"});
    Task& task = *quest.Tasks()[0];
    auto& watcher = dynamic_cast<CastEffectDo&>(*task.Actions()[0]);
    // Listening begins when the action is created, before its task has been updated.
    EXPECT_TRUE(watcher.Listening());

    // Raises the event that a readied spell would cause, so no spell has to be learned or cast.
    effects->OnNewReadySpell().Raise(SpellOf("Damage-Health"));
    task.Update();
    EXPECT_FALSE(IsSet(quest, "a")) << "another effect";
    effects->OnNewReadySpell().Raise(SpellOf("Heal-Health"));
    // Casting takes the spell out of the hand again. The watcher goes by what is ready at the
    // moment of the tick, so a spell readied and cast between two ticks isn't noticed.
    effects->OnCastReadySpell().Raise(SpellOf("Heal-Health"));
    task.Update();
    EXPECT_FALSE(IsSet(quest, "a")) << "cast before the tick: no longer held";

    effects->OnNewReadySpell().Raise(SpellOf("Heal-Health"));
    // This time the spell is still held when the task is updated.
    task.Update();
    EXPECT_TRUE(IsSet(quest, "a"));
    EXPECT_TRUE(watcher.IsComplete());
    // Completing also gives up the event handlers.
    EXPECT_FALSE(watcher.Listening());

    Set(quest, "a", false);
    // Rearming takes back the completion but doesn't attach the handlers again, so the next event
    // reaches nobody.
    task.RearmActions();
    EXPECT_FALSE(watcher.IsComplete());
    effects->OnNewReadySpell().Raise(SpellOf("Heal-Health"));
    task.Update();
    EXPECT_FALSE(IsSet(quest, "a")) << "a re-armed spell watcher is deaf";
}

TEST_F(SpellWatcherTest, SpellWatchersStopListeningWhenGoneAndUnknownSpellsCompleteAtOnce)
{
    {
        // A template and a discarded action leave no handler behind.
        CastEffectDo templateAction(nullptr);
        EXPECT_TRUE(templateAction.Listening());
        CastSpellDo spellTemplate(nullptr);
        EXPECT_TRUE(spellTemplate.Listening());
    }
    // The two watchers above were destroyed at the end of their block. A handler left behind would
    // now be called on a dead object.
    effects->OnNewReadySpell().Raise(SpellOf("Heal-Health"));

    const auto unknown = Make<CastSpellDo>("cast fireworks spell do _a_");
    ASSERT_TRUE(unknown);
    // The name isn't in the spell table, so the action completes while it is being created and
    // gives up listening at once.
    EXPECT_TRUE(unknown->IsComplete());
    EXPECT_FALSE(unknown->Listening());
    EXPECT_TRUE(log.Contains("CastSpellDo could not resolve spell 'fireworks' in Quests-Spells data table"));
    // Fails one step later than fireworks: the table does give light the number 9, but no spell
    // record is found for it.
    const auto noRecord = Make<CastSpellDo>("cast light spell do _a_");
    EXPECT_TRUE(noRecord->IsComplete()) << "no broker knows spell 9";
    EXPECT_EQ(noRecord->SpellID(), 9);
    EXPECT_TRUE(log.Contains("CastSpellDo could not find spell matching spellID '9' from spell 'light'"));

    Quest& quest = StartWith({"cast Heal-Health effect do _a_"});
    auto& watcher = dynamic_cast<CastEffectDo&>(*quest.Tasks()[0]->Actions()[0]);
    // Dispose ends the listening without waiting for the action to be destroyed, and the test
    // still reads the watcher afterwards.
    quest.Dispose();
    EXPECT_FALSE(watcher.Listening()) << "disposed with its quest";
}

} // namespace
} // namespace km
