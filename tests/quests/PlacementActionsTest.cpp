/*
 * Runs the quest script lines that place people, items and foes, hide or restore them, and command
 * foes. Some tests build a single action from its line and read back what was parsed. Others start
 * a small quest in an in-memory town, update it, and then look at the place's markers, the
 * resources' flags, the machine's site links and the log. The town is set up before a quest is
 * parsed, because the tavern the script asks for is a building there.
 */
#include "MemoryQuestWorld.h"
#include "QuestFixture.h"

#include "quests/actions/DropFace.h"
#include "quests/actions/KilledFoe.h"
#include "quests/actions/PlaceFoe.h"
#include "quests/actions/PlaceItem.h"
#include "quests/actions/PlaceNpc.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Person.h"
#include "quests/resources/Place.h"
#include "rules/items/ItemHelper.h"

#include <gmock/gmock.h>

#include <fstream>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;
using BT = KMLocation::BuildingTypes;

constexpr int32_t lordKharne = 406;

// The player stands in Harrowgate, whose tavern (key 1) has two spawn
// markers and one item marker, beside a general store without markers and
// a house for the quests' people; the world knows Lord Kharne, who is to
// stay at home.
class PlacementActionsTest : public QuestFixture
{
protected:
    // The base fixture has already started the quest machine, but scripts are parsed only in the
    // tests, so town and item templates are in time. The numbers of a building are its key, spawn
    // markers and item markers.
    PlacementActionsTest()
    {
        RegisterSourceResource("ItemTemplates.json", ItemHelper::itemTemplatesFilename);
        world.AddTown("Harrowgate", 100,
                      {MemoryQuestWorld::MakeBuilding(1, BT::Tavern, 2, 1),
                       MemoryQuestWorld::MakeBuilding(2, BT::GeneralStore, 0, 0),
                       MemoryQuestWorld::MakeBuilding(3, BT::House1, 1, 0)});
        world.currentIndex = 0;
        world.AddFaction(lordKharne, 4, "Lord Kharne");
    }

    // Gives null both when no template matches the line and when the match is of another type than
    // T. The action belongs to no quest, so it is good only for reading its parsed fields.
    template <typename T>
    std::shared_ptr<T> Make(const std::string& line)
    {
        IQuestAction* found = machine->GetActionTemplate(line);
        return found ? std::dynamic_pointer_cast<T>(found->CreateNew(line, nullptr)) : nullptr;
    }
    // The resources, then the lines as the quest's first task (set at once).
    Quest& StartWith(const std::vector<std::string>& lines)
    {
        std::vector<std::string> qbn = {"Place _inn_ local tavern", "Person _smith_ faction unknownName local male",
                                        "Foe _rat_ is rat", "Item _lamp_ lantern"};
        // Indented, so that "place ..." reads as an action, not a declaration.
        for (const std::string& line : lines)
            qbn.push_back("\t" + line);
        return Start("PLACING", qbn);
    }
    // The index counts the lines handed to StartWith, which land in the first task in their
    // written order. An action of another type throws std::bad_cast here.
    static ActionTemplate& ActionOf(Quest& quest, size_t index)
    {
        return dynamic_cast<ActionTemplate&>(*quest.Tasks()[0]->Actions()[index]);
    }
    static const SiteDetails& SiteOf(Quest& quest)
    {
        return dynamic_cast<Place&>(*quest.GetResource(Symbol("_inn_"))).Site();
    }

    MemoryQuestWorld world;
};

TEST_F(PlacementActionsTest, LinesBecomeTheirMarkersAndPreferences)
{
    using MP = MarkerPreference;
    // A marker of -1 means that the line gives no number. Number and preference are independent:
    // "questmarker 0" sets both, "marker 1" leaves the preference at Default, and "anymarker" sets
    // a preference without a number.
    const struct
    {
        const char* line;
        int32_t marker;
        MP preference;
    } items[] = {
        {"place item _lamp_ at _inn_", -1, MP::Default},
        {"place item _lamp_ at _inn_ marker 1", 1, MP::Default},
        {"place item _lamp_ at _inn_ questmarker 0", 0, MP::UseQuestMarker},
        {"place item _lamp_ at _inn_ anymarker", -1, MP::AnyMarker},
    };
    for (const auto& c : items)
    {
        const auto action = Make<PlaceItem>(c.line);
        ASSERT_TRUE(action) << c.line;
        EXPECT_EQ(action->ItemSymbol().Name(), "lamp") << c.line;
        EXPECT_EQ(action->Marker(), c.marker) << c.line;
        EXPECT_EQ(action->Preference(), c.preference) << c.line;
    }
    EXPECT_EQ(Make<PlaceNpc>("place npc _smith_ at _inn_")->Marker(), -1);
    EXPECT_EQ(Make<PlaceNpc>("place npc _smith_ at _inn_ marker 2")->Marker(), 2);
    EXPECT_EQ(Make<PlaceFoe>("place foe _rat_ at _inn_ marker 1")->Marker(), 1);

    const auto person = Make<DropFace>("drop _smith_ face");
    EXPECT_EQ(person->PersonSymbol().Name(), "smith");
    EXPECT_TRUE(person->FoeSymbol().Name().empty());
    EXPECT_EQ(Make<DropFace>("drop foe _rat_ face")->FoeSymbol().Name(), "rat");

    const struct
    {
        const char* line;
        // The count is at least one, so a missing number and an explicit 0 both become 1, while 3
        // stays 3. Without a saying the id is 0.
        int32_t kills;
        int32_t saying;
    } killed[] = {{"killed _rat_", 1, 0}, {"killed 0 _rat_", 1, 0}, {"killed 3 _rat_ saying 1011", 3, 1011}};
    for (const auto& c : killed)
    {
        const auto action = Make<KilledFoe>(c.line);
        EXPECT_EQ(action->KillsRequired(), c.kills) << c.line;
        EXPECT_EQ(action->SayingID(), c.saying) << c.line;
    }

    // "unrestrain foe" is not a restraint that happens to end in one.
    EXPECT_EQ(dynamic_cast<ActionTemplate*>(machine->GetActionTemplate("restrain foe _rat_"))->TypeName(),
              "RestrainFoe");
    EXPECT_EQ(dynamic_cast<ActionTemplate*>(machine->GetActionTemplate("unrestrain foe _rat_"))->TypeName(),
              "UnrestrainFoe");
}

TEST_F(PlacementActionsTest, PlacingLinksThePlaceOnceAndPutsEachResourceAtItsMarker)
{
    Quest& quest = StartWith({"place npc _smith_ at _inn_", "place item _lamp_ at _inn_", "place foe _rat_ at _inn_ marker 1"});
    auto& smith = dynamic_cast<Person&>(*quest.GetResource(Symbol("_smith_")));
    // Hidden beforehand, so that the last expectation holds only if placing cleared the flag.
    smith.SetHidden(true);
    quest.Update();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(ActionOf(quest, i).IsComplete()) << ActionOf(quest, i).DebugSource();
    EXPECT_EQ(machine->SiteLinkCount(), 1) << "one link for three placements";
    EXPECT_TRUE(log.Contains("Created Building SiteLink to Building 1 in Korvanmere/Harrowgate"));
    const SiteDetails& site = SiteOf(quest);
    // Lines without a marker number share the site's selected marker, in the order they ran.
    // "marker 1" is an index from 0 into the spawn markers, so the rat goes to the second of the
    // tavern's two.
    EXPECT_THAT(site.selectedMarker.targetResources, testing::ElementsAre("smith", "lamp"));
    EXPECT_THAT(site.questSpawnMarkers[1].targetResources, testing::ElementsAre("rat"));
    ASSERT_TRUE(smith.GetAssignedPlaceSymbol());
    EXPECT_EQ(smith.GetAssignedPlaceSymbol()->Name(), "inn");
    EXPECT_FALSE(smith.IsHidden()) << "placing shows the person";
}

TEST_F(PlacementActionsTest, PeopleWhoCannotComeAreNotPlaced)
{
    Quest& destroyed = StartWith({"place npc _smith_ at _inn_"});
    dynamic_cast<Person&>(*destroyed.GetResource(Symbol("_smith_"))).DestroyNPC();
    destroyed.Update();
    EXPECT_TRUE(ActionOf(destroyed, 0).IsComplete());
    EXPECT_EQ(machine->SiteLinkCount(), 1) << "the link is still made";
    EXPECT_TRUE(SiteOf(destroyed).selectedMarker.targetResources.empty()) << "but nobody is assigned";
    machine->TombstoneQuest(destroyed);

    // The row is appended to the test's own copy of the table and ties the script's name to
    // faction 406. The machine read its tables when it started, so they are loaded again before
    // the quest that uses the name is parsed.
    std::ofstream(Assets() / "Tables" / "Quests-Factions.txt", std::ios::app) << "LordKharne,0,0,406\n";
    machine->LoadTables();
    Quest& atHome = Start("HOME", {"Place _inn_ local tavern", "Person _lord_ named LordKharne atHome",
                                   "\tplace npc _lord_ at _inn_"});
    atHome.Update();
    EXPECT_TRUE(ActionOf(atHome, 0).IsComplete());
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "Quest tried to place Person Lord Kharne [_lord_] at Place _inn_ but they are supposed to be atHome"));
    EXPECT_TRUE(SiteOf(atHome).selectedMarker.targetResources.empty());
}

TEST_F(PlacementActionsTest, MissingResourcesThrowAndOnlyAMissingPlaceOrMarkerIsTriedAgain)
{
    const struct
    {
        const char* line;
        const char* message;
        // Whether the action counts as complete after it threw. With a missing person, foe or item
        // it is done for good; with a missing place or marker it stays open and can be tried
        // again.
        bool complete;
        bool withoutMarkers = false;
    } cases[] = {
        {"place npc _nobody_ at _inn_", "Could not find Person resource symbol nobody", true},
        {"place foe _nobody_ at _inn_", "Could not find Foe resource symbol nobody", true},
        {"place item _nobody_ at _inn_", "Could not find Item resource symbol nobody", true},
        {"kill foe _nobody_", "Could not find Foe resource symbol nobody", true},
        {"remove foe _nobody_", "Could not find Foe resource symbol nobody", true},
        {"place foe _rat_ at _nowhere_", "HasSiteLink() could not find Place symbol nowhere", false},
        {"place foe _rat_ at _inn_", "Tried to assign resource rat to Place without at least a spawn or item marker.",
         false, true},
    };
    for (const auto& c : cases)
    {
        // Each row gets its own quest, parsed but not started. Only the direct call below runs the
        // action, so its exception arrives in the catch here.
        std::unique_ptr<Quest> quest = machine->ParseQuest(
            "F", Script("F", {"Place _inn_ local tavern", "Person _smith_ faction unknownName local male",
                              "Foe _rat_ is rat", "Item _lamp_ lantern", "\t" + std::string(c.line)}),
            0, false);
        ASSERT_TRUE(quest) << c.line;
        if (c.withoutMarkers)
        {
            auto& inn = dynamic_cast<Place&>(*quest->GetResource(Symbol("_inn_")));
            // Changes a copy of the site and hands it back through the setter. The inn is still
            // found, but with both lists empty there is no marker to assign the rat to.
            SiteDetails bare = inn.Site();
            bare.questSpawnMarkers.clear();
            bare.questItemMarkers.clear();
            inn.SetSiteDetails(bare);
        }
        Task& task = *quest->Tasks()[0];
        auto& action = ActionOf(*quest, 0);
        try
        {
            action.Update(task);
            ADD_FAILURE() << c.line << " did not throw";
        }
        catch (const std::exception& error)
        {
            EXPECT_STREQ(error.what(), c.message) << c.line;
        }
        EXPECT_EQ(action.IsComplete(), c.complete) << c.line;
    }
}

TEST_F(PlacementActionsTest, HidingRestoringAndTheFoeCommandsSetTheirFlags)
{
    Quest& quest = StartWith({"hide npc _smith_", "kill foe _rat_", "restrain foe _rat_", "hide _ghost_",
                              "restrain foe _ghost_", "drop _ghost_ face", "drop foe _ghost_ face"});
    // The second update gives actions left open by the first another go. Hide and restrain for the
    // undeclared _ghost_ must still be open after it.
    quest.Update();
    quest.Update();
    const auto& smith = *quest.GetResource(Symbol("_smith_"));
    const auto& rat = dynamic_cast<Foe&>(*quest.GetResource(Symbol("_rat_")));
    EXPECT_TRUE(smith.IsHidden());
    EXPECT_TRUE(rat.DeathTrigger());
    EXPECT_TRUE(rat.IsRestrained());
    // In the order of the lines above. The same unknown symbol has different effects: hide and
    // restrain stay incomplete, whereas both drop lines finish without a face to drop.
    const std::vector<bool> complete = {true, true, true, false, false, true, true};
    for (size_t i = 0; i < complete.size(); ++i)
        EXPECT_EQ(ActionOf(quest, i).IsComplete(), complete[i]) << ActionOf(quest, i).DebugSource();

    machine->TombstoneQuest(quest);
    Quest& back = StartWith({"restore _smith_", "remove foe _rat_"});
    back.GetResource(Symbol("_smith_"))->SetHidden(true);
    back.Update();
    EXPECT_FALSE(back.GetResource(Symbol("_smith_"))->IsHidden());
    EXPECT_TRUE(back.GetResource(Symbol("_rat_"))->IsHidden()) << "a removed foe's enemies leave";
}

TEST_F(PlacementActionsTest, ARestoredPersonPlacementTakesAnyMarkerAndAFoePlacementKeepsItsOwn)
{
    std::unique_ptr<Quest> quest = machine->ParseQuest(
        "S", Script("S", {"\tplace npc _smith_ at _inn_ marker 2", "\tplace foe _rat_ at _inn_ marker 2"}), 0, false);
    for (const auto& action : quest->Tasks()[0]->Actions())
    {
        auto& original = dynamic_cast<ActionTemplate&>(*action);
        // A new action of the same class that has its quest but none of the line's fields, so the
        // values read below can come only from the saved data.
        const std::shared_ptr<ActionTemplate> restored = original.NewInstance(quest.get());
        restored->RestoreSaveData(original.GetSaveData());
        if (const auto* npc = dynamic_cast<PlaceNpc*>(restored.get()))
        {
            // The line said marker 2, yet a restored person placement comes back with -1, the
            // value for no number. The foe placement in the other branch still has its 2.
            EXPECT_EQ(npc->Marker(), -1);
            EXPECT_EQ(npc->PlaceSymbol().Name(), "inn");
        }
        else
            EXPECT_EQ(dynamic_cast<PlaceFoe&>(*restored).Marker(), 2);
    }
}

} // namespace
} // namespace km
