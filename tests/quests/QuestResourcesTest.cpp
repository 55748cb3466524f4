/*
 * Tests how single script lines become clocks, items and foes, and how those resources then
 * behave, log and survive a save. Resources are made in two ways: helpers build a bare quest and
 * construct a resource from one line, while tests that need tasks or a saved machine parse or
 * start a short script. The in-memory world supplies locations, travel minutes and prices, and the
 * fixture's log collects the messages that tests count. Game time moves by AdvanceSeconds, after
 * which a clock is ticked by hand. Random results are checked by their bounds over repeated draws.
 */
#include "MemoryQuestWorld.h"
#include "QuestFixture.h"

#include "engine/json/JsonText.h"
#include "quests/QuestDataJson.h"
#include "quests/SiteDetails.h"
#include "quests/resources/Clock.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Item.h"
#include "rules/items/KorvanmereCoreItem.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;
using Json = JsonText::Json;

// A quest place standing at a named location.
class SitePlace : public QuestResource, public IQuestSite
{
public:
    // The region is fixed, so a place can be travelled to only if its location was added to the
    // world under Korvanmere. The travel test relies on this when it names a location that was
    // never added.
    SitePlace(Quest* quest, const std::string& symbolText, const std::string& location) : QuestResource(quest)
    {
        symbol = Symbol(symbolText);
        site.regionName = "Korvanmere";
        site.locationName = location;
    }
    SiteDetails& GetSiteDetails() override { return site; }
    // Nothing is kept here because these places stand in hand-built quests that the tests do not
    // send through a save.
    std::any GetSaveData() override { return {}; }
    void RestoreSaveData(const std::any&) override {}
    std::string TypeName() const override { return "SitePlace"; }

    SiteDetails site;
};

class QuestResourcesTest : public QuestFixture
{
protected:
    QuestResourcesTest()
    {
        // The last number is the travel time in minutes, from which the travel test's expected
        // seconds follow.
        world.AddLocation("Korvanmere", "Harrowgate", {10, 10}, 1);
        world.AddLocation("Korvanmere", "Wraithmoor", {40, 12}, 3000);
    }

    // A quest of no script holding the places given, for resources made by hand.
    std::unique_ptr<Quest> QuestWithPlaces(const std::vector<std::pair<std::string, std::string>>& places)
    {
        auto quest = std::make_unique<Quest>(machine);
        // Order matters: a travel query with a null place takes the first place added.
        for (const auto& [symbolText, location] : places)
            quest->AddResource(std::make_shared<SitePlace>(quest.get(), symbolText, location));
        return quest;
    }

    // Constructs R straight from its script line, without the parser, and hands it to the quest.
    // The local pointer ends with the call, so the returned reference lives on the quest's share
    // of the resource and must not outlast the quest. Callers give the resources of one quest
    // different symbols.
    template <typename R>
    R& Declared(Quest& quest, const std::string& line)
    {
        auto resource = std::make_shared<R>(&quest, line);
        R& held = *resource;
        quest.AddResource(resource);
        return held;
    }

    MemoryQuestWorld world;
};

TEST_F(QuestResourcesTest, ClockDurationsFollowTheirTimeValues)
{
    // The first case is 86400 + 2 * 3600 + 30 * 60 = 95400 seconds, and a bare 5 means five
    // minutes. When the second time is below the first, as in 2:00 1:00, the first is used instead
    // of a range. The keyword may be lower case.
    const struct
    {
        const char* line;
        int32_t seconds;
    } cases[] = {
        {"Clock _c_ 1.02:30", 95400},  {"Clock _c_ 00:10", 600},           {"Clock _c_ 5", 300},
        {"Clock _c_ 2:00 1:00", 7200}, {"Clock _c_ 0 flag 1 range 0 0", 0}, {"clock _c_ 3:00 3:00", 10800},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<Quest> quest = QuestWithPlaces({});
        const Clock& clock = Declared<Clock>(*quest, c.line);
        EXPECT_EQ(clock.StartingTimeInSeconds(), c.seconds) << c.line;
        EXPECT_EQ(clock.RemainingTimeInSeconds(), c.seconds) << c.line;
        EXPECT_FALSE(clock.Enabled()) << c.line;
    }
    // These durations are drawn at random, so several draws are checked against their limits: one
    // minute to seven days when no time is given, and the two times themselves when both are.
    for (int i = 0; i < 20; ++i)
    {
        std::unique_ptr<Quest> quest = QuestWithPlaces({});
        const int32_t none = Declared<Clock>(*quest, "Clock _c_").StartingTimeInSeconds();
        EXPECT_GE(none, 60);
        EXPECT_LE(none, 604800);
        const int32_t ranged = Declared<Clock>(*quest, "Clock _d_ 1:00 2:00").StartingTimeInSeconds();
        EXPECT_GE(ranged, 3600);
        EXPECT_LE(ranged, 7200);
    }
    std::unique_ptr<Quest> quest = QuestWithPlaces({});
    EXPECT_THROW(
        {
            try
            {
                Clock(quest.get(), "Clock _c_ 1:00 2:00 3:00");
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "Clock cannot specify more than 2 time values.");
                // The message is checked here, then the exception is thrown on so that
                // EXPECT_THROW can check its type. Without this the outer check would see no
                // exception and fail.
                throw;
            }
        },
        std::runtime_error);
    // The hours are not padded with a zero, so 95400 reads 1.2:30 although the script wrote
    // 1.02:30.
    EXPECT_EQ(Clock::GetTimeString(95400), "1.2:30");
    EXPECT_EQ(Clock::GetTimeString(600), "0.0:10");
}

TEST_F(QuestResourcesTest, TravelTimesTakeAtLeastADayAPlaceAndTwoAndAHalfTimesReturning)
{
    std::unique_ptr<Quest> quest = QuestWithPlaces({{"_town_", "Harrowgate"}, {"_cairn_", "Wraithmoor"}});
    // One minute away counts a day; 3000 minutes are 180000 seconds.
    Clock& clock = Declared<Clock>(*quest, "Clock _c_ 1:00");
    // A cross cast from the resource base to the site base, which works because SitePlace derives
    // from both.
    auto* cairn = dynamic_cast<IQuestSite*>(quest->GetResource(Symbol("_cairn_")));
    EXPECT_EQ(clock.GetTravelTimeInSeconds(nullptr, false), 86400) << "the first place";
    EXPECT_EQ(clock.GetTravelTimeInSeconds(cairn, false), 180000);
    EXPECT_EQ(clock.GetTravelTimeInSeconds(cairn, true), 450000);
    // Without a place the times of the quest's places are added up: 86400 + 180000 = 266400.
    // Returning multiplies that by 2.5, giving 666000.
    EXPECT_EQ(clock.GetTravelTimeInSeconds(false), 266400);
    EXPECT_EQ(clock.GetTravelTimeInSeconds(true), 666000);
    // Both lines lead to the returning total over the two places. The second gives an explicit
    // time of 0, and its range of 0 2 is what differs from the 0 0 case that stayed at zero in the
    // durations test.
    EXPECT_EQ(Declared<Clock>(*quest, "Clock _r_ flag 16").StartingTimeInSeconds(), 666000);
    EXPECT_EQ(Declared<Clock>(*quest, "Clock _s_ 0 flag 1 range 0 2").StartingTimeInSeconds(), 666000);

    // A place the world cannot find adds nothing to the total and is logged, so the sum here is 0
    // and not the one-day minimum.
    std::unique_ptr<Quest> lost = QuestWithPlaces({{"_nowhere_", "Nowhere"}});
    EXPECT_EQ(Declared<Clock>(*lost, "Clock _c_ 1:00").GetTravelTimeInSeconds(false), 0);
    EXPECT_EQ(log.Count("Could not find Quest Place Korvanmere/Nowhere"), 1);
    std::unique_ptr<Quest> empty = QuestWithPlaces({});
    EXPECT_EQ(Declared<Clock>(*empty, "Clock _c_ 1:00").GetTravelTimeInSeconds(nullptr, false), 0);
    EXPECT_EQ(log.Count("Clock wants a travel time but quest has no Place resources."), 1);

    // A "_2<place>_" clock of no time measures the way to that place when started.
    std::unique_ptr<Quest> way = QuestWithPlaces({{"_cairn_", "Wraithmoor"}});
    // The symbol without its leading 2 is cairn, which names the place. The time is one way, 3000
    // * 60 = 180000, with no factor for returning.
    Clock& toCairn = Declared<Clock>(*way, "Clock _2cairn_ 0");
    toCairn.StartTimer();
    EXPECT_EQ(toCairn.StartingTimeInSeconds(), 180000);
    EXPECT_TRUE(toCairn.Enabled());
}

TEST_F(QuestResourcesTest, AClockPausesResumesAndRunsOutOnceIntoItsTask)
{
    // The task shares the clock's symbol, and that is how a clock that runs out finds what to
    // trigger.
    Quest& quest = Start("TIMED", {"Clock _c_ 00:10", "", "_c_ task:", "test cmd rang"});
    auto& clock = dynamic_cast<Clock&>(*quest.GetResource(Symbol("_c_")));
    clock.StartTimer();
    AdvanceSeconds(300);
    clock.Tick(quest);
    EXPECT_EQ(clock.RemainingTimeInSeconds(), 300);
    clock.StopTimer();
    AdvanceSeconds(1000);
    // A tick while stopped takes nothing off, and restarting must count from the restart.
    // Otherwise the 1000 stopped seconds would use up the 300 that remain.
    clock.Tick(quest);
    clock.StartTimer();
    clock.Tick(quest);
    EXPECT_EQ(clock.RemainingTimeInSeconds(), 300) << "stopped time does not count";
    // Leaves exactly one second, to show that the task is not triggered before the time reaches
    // zero.
    AdvanceSeconds(299);
    clock.Tick(quest);
    EXPECT_FALSE(quest.GetTask("c")->GetTriggerValue());
    AdvanceSeconds(1);
    clock.Tick(quest);
    EXPECT_TRUE(clock.Finished());
    EXPECT_FALSE(clock.Enabled());
    EXPECT_EQ(clock.RemainingTimeInSeconds(), 0);
    EXPECT_TRUE(quest.GetTask("c")->GetTriggerValue());
    clock.StartTimer();
    EXPECT_FALSE(clock.Enabled()) << "a finished clock never runs again";

    // Years of game time in one step (more seconds than an int holds) still run a clock out.
    Clock& longer = Declared<Clock>(quest, "Clock _long_ 7.00:00");
    longer.StartTimer();
    // Five billion is above the 32-bit limit of 2147483647, so the elapsed time has to be compared
    // with the remaining time before it is narrowed. The clock holds only 604800 seconds.
    AdvanceSeconds(5'000'000'000ull);
    longer.Tick(quest);
    EXPECT_TRUE(longer.Finished());
    // No task is called long, so running out leaves a log line and does not throw.
    EXPECT_EQ(log.Count("Clock timer long completed but could not find a task with same name."), 1);
}

TEST_F(QuestResourcesTest, ItemsComeFromTheTableByClassOrAsGold)
{
    std::unique_ptr<Quest> quest = QuestWithPlaces({});
    const Item& lantern = Declared<Item>(*quest, "Item _lamp_ lantern");
    ASSERT_TRUE(lantern.KorvanmereCoreItem());
    EXPECT_EQ(lantern.KorvanmereCoreItem()->ItemGroup(), ItemGroups::UselessItems2);
    // The item carries its quest's UID and its own symbol, which tie it back to the quest. Name()
    // gives the symbol without its underscores.
    EXPECT_TRUE(lantern.KorvanmereCoreItem()->IsQuestItem());
    EXPECT_EQ(lantern.KorvanmereCoreItem()->QuestUID(), quest->UID());
    EXPECT_EQ(lantern.KorvanmereCoreItem()->QuestItemSymbol()->Name(), "lamp");
    EXPECT_EQ(log.Count("from Class 9 and Subclass 1 for item _lamp_"), 1);

    EXPECT_TRUE(Declared<Item>(*quest, "Item _relic_ artifact letter").Artifact());
    // An item can also be chosen by class and subclass numbers, with no name to look up in the
    // table.
    EXPECT_EQ(Declared<Item>(*quest, "Item _note_ item class 10 subclass 1").KorvanmereCoreItem()->ItemGroup(),
              ItemGroups::ReligiousItems);
    try
    {
        Item(quest.get(), "Item _x_ dragon");
        // Reached only if the constructor did not throw. An exception of a type not caught below
        // would leave the test body and fail it as well.
        ADD_FAILURE() << "an unknown item was made";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Could not find Item name dragon in items table");
    }

    // Gold: a range, or (no faction, level 0) a roll of 150 to 200 scaled by the region's prices.
    for (int i = 0; i < 20; ++i)
    {
        // The index gives every item its own symbol in the shared quest. Both ends of the range
        // can be drawn.
        const auto& ranged = Declared<Item>(*quest, "Item _r" + std::to_string(i) + "_ gold range 5 to 9");
        EXPECT_EQ(ranged.KorvanmereCoreItem()->ItemGroup(), ItemGroups::Currency);
        EXPECT_GE(ranged.KorvanmereCoreItem()->stackCount, 5);
        EXPECT_LE(ranged.KorvanmereCoreItem()->stackCount, 9);
        const int32_t plain = Declared<Item>(*quest, "Item _p" + std::to_string(i) + "_ gold")
                                  .KorvanmereCoreItem()->stackCount;
        // The roll comes through unscaled here, as it does when the adjustment is 1000: 1000 / 2 +
        // 500 = 1000, divided by 1000.
        EXPECT_GE(plain, 150);
        EXPECT_LE(plain, 200);
    }
    // Set before the next items are made, because the amount is fixed when the item is
    // constructed. The factor becomes 750 / 1000, so 150 gives 112.5, cut to 112, and 200 gives
    // 150.
    world.priceAdjustment = 500;
    for (int i = 0; i < 20; ++i)
    {
        // (150..200) * (500 / 2 + 500) / 1000
        const int32_t cheap = Declared<Item>(*quest, "Item _c" + std::to_string(i) + "_ gold")
                                  .KorvanmereCoreItem()->stackCount;
        EXPECT_GE(cheap, 112);
        EXPECT_LE(cheap, 150);
    }
}

TEST_F(QuestResourcesTest, AQuestOfManyItemsLogsTheFirstHundredAndCountsTheRest)
{
    std::vector<std::string> qbn;
    for (int32_t i = 0; i < 1000; ++i)
        qbn.push_back("Item _i" + std::to_string(i) + "_ lantern");
    std::unique_ptr<Quest> quest = Parse("MANYITEM", qbn);
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->GeneratedItemCount(), 1000);
    EXPECT_EQ(log.Count("from Class 3 and Subclass 0 for item _i"), Quest::loggedGeneratedItems);
    // Numbering starts at 0, so the hundredth item is _i99_ and the first one left out is _i100_.
    EXPECT_TRUE(log.Contains("for item _i99_"));
    EXPECT_FALSE(log.Contains("for item _i100_"));
    EXPECT_EQ(log.Count("[MANYITEM] More than 100 items generated: the others are counted, not logged one by one."),
              1);
    EXPECT_EQ(log.Count("[MANYITEM] Generated 1000 items in all; the first 100 are logged above."), 1);
}

TEST_F(QuestResourcesTest, FoesCountUpToEightOfAKindTheTableKnows)
{
    std::unique_ptr<Quest> quest = QuestWithPlaces({});
    // A count above 8 is cut to 8, and 0 or no count gives one foe. The name is looked up in the
    // foes table and need not match the enumerator: wraith stands for Mummy.
    const struct
    {
        const char* line;
        int32_t spawnCount;
        MobileTypes type;
    } cases[] = {
        {"Foe _a_ is 20 rat", 8, MobileTypes::Rat},
        {"Foe _b_ is 0 rat", 1, MobileTypes::Rat},
        {"foe _c_ is wraith", 1, MobileTypes::Mummy},
        {"Foe _d_ is 3 wraith", 3, MobileTypes::Mummy},
    };
    for (const auto& c : cases)
    {
        const Foe& foe = Declared<Foe>(*quest, c.line);
        EXPECT_EQ(foe.SpawnCount(), c.spawnCount) << c.line;
        EXPECT_EQ(foe.FoeType(), c.type) << c.line;
        EXPECT_EQ(foe.Gender(), Genders::Male) << c.line;
    }
    try
    {
        Foe(quest.get(), "Foe _x_ is dragon");
        ADD_FAILURE() << "an unknown foe was made";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Foes data table does not contain an entry for dragon");
    }
}

TEST_F(QuestResourcesTest, ResourceRecordsGoThroughTheSaveAndOldFoeRecordsReadBack)
{
    Quest& quest = Start("KEPT", {"Clock _c_ 1:00", "Item _lamp_ lantern", "Foe _f_ is 2 rat"});
    auto& clock = dynamic_cast<Clock&>(*quest.GetResource(Symbol("_c_")));
    auto& foe = dynamic_cast<Foe&>(*quest.GetResource(Symbol("_f_")));
    // Each change moves a resource away from its freshly parsed state, so a field lost in the save
    // shows up below.
    clock.StartTimer();
    foe.IncrementKills(1);
    foe.QueueSpell({7, ""});
    foe.QueueItem(std::make_shared<KorvanmereCoreItem>(ItemGroups::UselessItems2, 0));
    // The quest, clock and foe references are not used after ClearState. The UID is what finds the
    // restored quest.
    const uint64_t uid = quest.UID();
    const std::string text = QuestDataJson::ToJsonText(machine->GetSaveData());

    machine->ClearState();
    machine->RestoreSaveData(QuestDataJson::FromJsonText(text));
    Quest* restored = machine->GetQuest(uid);
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(dynamic_cast<Clock&>(*restored->GetResource(Symbol("_c_"))).Enabled());
    auto& foeBack = dynamic_cast<Foe&>(*restored->GetResource(Symbol("_f_")));
    EXPECT_EQ(foeBack.KillCount(), 1);
    EXPECT_EQ(foeBack.ItemQueueCount(), 1);
    // Checked with ASSERT because the next line dereferences the queue.
    ASSERT_TRUE(foeBack.SpellQueue());
    EXPECT_EQ(foeBack.SpellQueue()->at(0).ClassicID, 7);
    EXPECT_TRUE(dynamic_cast<Item&>(*restored->GetResource(Symbol("_lamp_"))).KorvanmereCoreItem()->IsQuestItem());
    // Writing the restored machine again must give identical text, which also covers fields not
    // checked one by one.
    EXPECT_EQ(QuestDataJson::ToJsonText(machine->GetSaveData()), text);

    // An older foe record names the kind as foeType.
    Json json = JsonText::Parse(text);
    int32_t foes = 0;
    for (Json& resource : json["quests"][0]["resources"])
        if (Json& specific = resource["resourceSpecific"]; specific["$type"] == "Korvanmere.Quests.Foe")
        {
            ++foes;
            specific.erase("foeId");
            // 19 is Mummy, while the saved foe is a rat, so the final check passes only if the
            // kind was read from foeType.
            specific["foeType"] = 19;
        }
    // Guards against a search that matched nothing, which would leave the record in its present
    // form.
    ASSERT_EQ(foes, 1);
    machine->ClearState();
    machine->RestoreSaveData(QuestDataJson::FromJsonText(JsonText::Write(json)));
    ASSERT_NE(machine->GetQuest(uid), nullptr);
    EXPECT_EQ(dynamic_cast<Foe&>(*machine->GetQuest(uid)->GetResource(Symbol("_f_"))).FoeType(), MobileTypes::Mummy);
}

} // namespace
} // namespace km
