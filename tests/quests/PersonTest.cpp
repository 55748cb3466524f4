/*
 * Drives the Person resource from a line of quest text to a live character, against an in-memory
 * world and a small faction table written to disk. The fixture fills both first, and each test
 * then parses lines into a Quest, hands it to the machine and checks which faction, gender, home
 * and name came out. Later tests go on to the running machine: clicks on NPCs, muting, placing at
 * home, saving, the talk adapter and the link to a scene object. The world is shared mutable state
 * that tests change between steps, so the order of a change and the call that reads it matters.
 * Log text is checked where a fallback would otherwise be invisible.
 */
#include "MemoryQuestWorld.h"
#include "QuestFixture.h"

#include "engine/scene/SceneObject.h"
#include "quests/QuestDataJson.h"
#include "quests/QuestResourceBehaviour.h"
#include "quests/resources/Item.h"
#include "quests/resources/Person.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "quests/resources/Place.h"
#include "quests/talk/TalkQuestsAdapter.h"

#include <gmock/gmock.h>

#include <fstream>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;
using BT = KMLocation::BuildingTypes;

// These ids tie the faction table to the world. The LordKharne row ends in 406, so its faction
// must be added under that same number, while the two clans have no row of their own and are
// reached through their type, 6.
constexpr int32_t lordKharne = 406;
constexpr int32_t merchants = 510;
constexpr int32_t regionClan = 150;
constexpr int32_t ownClan = 151;

// The player stands in Harrowgate with a general store and a house; the
// faction table knows a lord, the merchants (whose members live in general
// stores), the questor group and the vampire clans.
class PersonTest : public QuestFixture
{
protected:
    PersonTest()
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadTables reads it. The rows lostType and ghost are deliberate dead
        // ends: the first gives no type in its last column, the second points to 999, which is
        // never added to the world.
        std::ofstream(Assets() / "Tables" / "Quests-Factions.txt", std::ios::trunc)
            << "- Factions of the tests.\nschema: *name,p1,p2,p3\n"
               "LordKharne,0,0,406\nmerchants,0,9,\nQuestor,0,0,\nclans,0,0,6\nlostType,0,0,\nghost,0,0,999\n";
        machine->LoadTables();
        // The general store is the only building a merchant can live in, and keys 2 to 4 are
        // houses for the rest. The last two numbers are spawn and item markers, so a person has
        // one spot to stand on in each building.
        world.AddTown("Harrowgate", 100,
                      {MemoryQuestWorld::MakeBuilding(1, BT::GeneralStore, 1, 0),
                       MemoryQuestWorld::MakeBuilding(2, BT::House1, 1, 0),
                       MemoryQuestWorld::MakeBuilding(3, BT::House2, 1, 0),
                       MemoryQuestWorld::MakeBuilding(4, BT::House3, 1, 0)});
        world.currentIndex = 0;
        // The second argument is the faction's type. Both clans carry 6, the number in the clans
        // row, so a request by type has two candidates and the tests can tell which one was
        // preferred.
        world.AddFaction(lordKharne, 4, "Lord Kharne");
        world.AddFaction(merchants, 2, "The Merchants");
        world.AddFaction(regionClan, 6, "The Region's Clan");
        world.AddFaction(ownClan, 6, "The Player's Clan");
        world.regionFactions[IQuestWorld::RegionFactions::VampireClan] = regionClan;
        world.regionRace = Races::Vardan;
    }

    // The machine takes ownership of the quest, and the reference returned is good only while the
    // machine keeps it; take it anew after ClearState. A null parse becomes an exception, so a
    // test stops there instead of dereferencing nothing.
    Quest& Started(const std::string& name, const std::vector<std::string>& qbn)
    {
        std::unique_ptr<Quest> quest = Parse(name, qbn);
        if (!quest)
            throw std::runtime_error("no quest");
        return machine->StartQuest(std::move(quest));
    }
    // The symbol must exist in the quest, because the pointer is dereferenced before the cast. A
    // resource of another kind throws std::bad_cast.
    static Person& PersonOf(Quest& quest, const std::string& symbol)
    {
        return dynamic_cast<Person&>(*quest.GetResource(Symbol(symbol)));
    }

    // Being a member of the derived class, it is built after the QuestFixture base but before the
    // constructor body that fills it, and it is destroyed before the base.
    MemoryQuestWorld world;
};

// Each row pairs one declaration with the person it must yield. A gender of nullopt is not checked
// at all, and a null home expects both an absent home place and the BLANK text.
TEST_F(PersonTest, TheLineChoosesWhoThePersonIs)
{
    const struct
    {
        const char* line;
        int32_t factionId;
        bool individual;
        std::optional<Genders> gender;
        const char* homeBuilding; // nullptr: no home
    } cases[] = {
        // named wins over group; an individual has the faction's name and no home
        {"Person _lord_ group merchants named LordKharne", lordKharne, true, std::nullopt, nullptr},
        // a merchant lives in a general store; scope and gender as written
        {"Person _smith_ group merchants male local", merchants, false, Genders::Male, "Building 1"},
        // keywords count inside the symbol too
        {"Person _femalelocal_ group merchants", merchants, false, Genders::Female, "Building 1"},
        // factionType is read as a type, never as faction "Type..."
        {"Person _v_ factionType clans female local", regionClan, false, Genders::Female, "Building 2"},
        // an unknown name leaves an empty faction and a generated person
        {"Person _nobody_ faction unknownName local male", 0, false, Genders::Male, "Building 2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        // Ends the quest of the previous row, so that its person and home cannot influence the
        // next one; two rows expect the same store, Building 1.
        machine->ClearState();
        Quest& quest = Started("PERSON", {c.line});
        const std::string line = c.line;
        // "Person " is 7 characters long, so the symbol starts at index 7 and runs to the next
        // space. For "Person _lord_ group ..." that space is at 13, which gives 13 - 7 = 6
        // characters, "_lord_".
        const auto* person = dynamic_cast<Person*>(quest.GetResource(Symbol(line.substr(7, line.find(' ', 7) - 7))));
        ASSERT_NE(person, nullptr);
        EXPECT_EQ(person->FactionIndex(), c.factionId);
        EXPECT_EQ(person->IsIndividualNPC(), c.individual);
        if (c.gender)
            EXPECT_EQ(person->Gender(), *c.gender);
        // The face is drawn at random unless the line gives one, so only its range is fixed: 0 up
        // to, but not including, faceCount.
        EXPECT_GE(person->FaceIndex(), 0);
        EXPECT_LT(person->FaceIndex(), Person::faceCount);
        EXPECT_FALSE(person->DisplayName().empty());
        if (c.homeBuilding)
        {
            EXPECT_EQ(person->HomeBuildingName(), c.homeBuilding);
            EXPECT_EQ(person->HomeTownName(), "Harrowgate");
        }
        else
        {
            EXPECT_EQ(person->GetHomePlace(), nullptr);
            EXPECT_EQ(person->HomeBuildingName(), QuestResource::BLANK);
        }
    }
    // These messages come from different rows, and the one for _smith_ is older than several
    // ClearState calls. The checks therefore rely on the log outliving a reset of the machine.
    EXPECT_TRUE(log.Contains("Could not find individualNPCName unknownName"));
    EXPECT_TRUE(log.Contains("SetupFactionAllianceNPC() failed to setup unknownName"));
    EXPECT_TRUE(log.Contains("Generated Home for Person _smith_"));
}

// Covers the two sources of a name. An individual shows the name stored with its faction, while a
// person whose faction is unknown gets one generated from a seed, the region's race and the
// gender.
TEST_F(PersonTest, IndividualsGeneratedNamesAndRacesFollowTheFaction)
{
    Quest& quest = Started("PERSON", {"Person _lord_ named LordKharne atHome face 4",
                                      "Person _a_ faction unknownName local male",
                                      "Person _b_ faction unknownName local male"});
    const Person& lord = PersonOf(quest, "_lord_");
    EXPECT_EQ(lord.DisplayName(), "Lord Kharne");
    EXPECT_TRUE(lord.IsIndividualAtHome()) << "atHome before other options";
    Person& a = PersonOf(quest, "_a_");
    EXPECT_EQ(a.Race(), Races::Vardan) << "an empty faction takes the region's race";
    // The seed lies in 0 to 999, so different persons may well share one. For that reason the test
    // never demands that _a_ and _b_ have different names.
    EXPECT_GE(a.NameSeed(), 0);
    EXPECT_LT(a.NameSeed(), 1000);

    // One seed, bank and gender make one name.
    Person same(&quest);
    // The seed has to be set before SetResource, which processes the line with it. Race and gender
    // match those of _a_ because the line has the same unknown faction and the same "male".
    same.SetNameSeed(a.NameSeed());
    same.SetResource("Person _c_ faction unknownName local male");
    EXPECT_EQ(same.DisplayName(), a.DisplayName());
}

// A person without a usable faction must fail while being constructed. The rows stop at successive
// stages: a line with only a face names nobody, lostType leads to no faction, and ghost resolves
// to an id the world does not know.
TEST_F(PersonTest, DeclarationsThatNameNoOneFail)
{
    const struct
    {
        const char* line;
        const char* error;
    } cases[] = {
        {"Person _x_ face 3", "Person resource could not identify NPC from line Person _x_ face 3"},
        {"Person _x_ factionType lostType", "GetRandomFactionOfType() found 0 matches."},
        {"Person _x_ faction ghost", "Could not find faction data for FactionID 999"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        // This quest is never started, so a failed declaration leaves nothing behind in the
        // machine for the next row.
        Quest quest(machine);
        try
        {
            Person person(&quest, c.line);
            ADD_FAILURE() << "no error";
        }
        catch (const std::exception& error)
        {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.error));
        }
    }
}

// The player's own clan wins only if two things hold: the quest has one of the cure names and the
// player belongs to a clan. The third row drops the clan and the fourth the name, and both fall
// back to the region's clan, 150.
TEST_F(PersonTest, CureQuestsTakeThePlayersClanElseTheRegions)
{
    const struct
    {
        const char* quest;
        std::optional<int32_t> playerClan;
        int32_t expected;
    } cases[] = {
        {"P0A10L00", ownClan, ownClan},
        {"$CUREVAM", ownClan, ownClan},
        {"P0A10L00", std::nullopt, regionClan},
        {"S0000001", ownClan, regionClan},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.quest);
        world.vampireClan = c.playerClan;
        Quest quest(machine);
        // The name must be set before the Person is built, since the constructor reads the line
        // and chooses the clan then.
        quest.SetQuestName(c.quest);
        Person person(&quest, "Person _v_ factionType clans local");
        EXPECT_EQ(person.FactionIndex(), c.expected);
    }
}

// Follows one clicked NPC through its life as a questor: taken over at the start of a quest, found
// again by faction or by its data, clicked a second time, muted and finally forgotten.
TEST_F(PersonTest, TheQuestorIsTheClickedNpcAndTheMachineFindsIt)
{
    // Without a click the group is an ordinary career group.
    Quest& before = Started("PERSON", {"Person _q_ group Questor local"});
    EXPECT_FALSE(PersonOf(before, "_q_").IsQuestor());
    EXPECT_EQ(PersonOf(before, "_q_").FactionIndex(), merchants);
    EXPECT_TRUE(log.Contains("Quest Person _q_ is expecting a Questor NPC, but one has not been clicked."));

    // The map id and building key place the NPC in Harrowgate's general store. Gender and seed are
    // chosen to differ from what the quest line says or a random draw would likely give, so that
    // copying them can be seen.
    StaticNPC::NPCData npc;
    npc.hash = 77;
    npc.factionID = merchants;
    npc.nameSeed = 321;
    npc.gender = Genders::Female;
    npc.mapID = 100;
    npc.buildingKey = 1;
    // The click must come before the quest is parsed, because the questor is taken from the last
    // NPC clicked. In the line below, "male" loses to the clicked NPC's Female.
    machine->SetLastNPCClicked(npc);
    Quest& quest = Started("GIVEN", {"Person _giver_ group questor male", "Person _other_ group merchants local"});
    Person& giver = PersonOf(quest, "_giver_");
    EXPECT_TRUE(giver.IsQuestor());
    EXPECT_EQ(giver.Gender(), Genders::Female) << "the clicked NPC's gender";
    EXPECT_EQ(giver.NameSeed(), 321);
    EXPECT_EQ(giver.HomeTownName(), "Harrowgate") << "at the player's location";
    ASSERT_EQ(quest.GetQuestors().size(), 1u);

    EXPECT_TRUE(machine->IsLastNPCClickedAnActiveQuestor());
    // Searching by faction must return the questor and not _q_ or _other_, which belong to 510 as
    // well. Lord Kharne's faction has no questor, so that search gives null.
    EXPECT_EQ(machine->ActiveQuestor(merchants), &giver);
    EXPECT_EQ(machine->ActiveQuestor(npc), &giver);
    EXPECT_EQ(machine->ActiveQuestor(lordKharne), nullptr);
    // Three persons share the faction over both quests: _q_ from the first, _giver_ and _other_
    // from the second.
    EXPECT_THAT(machine->ActiveFactionPersons(merchants), testing::SizeIs(3));

    // The same NPC is clicked again now that the quest runs, and this reaches only the person
    // standing for it. Sharing a faction does not make _other_ clicked.
    machine->SetLastNPCClicked(npc);
    EXPECT_TRUE(giver.HasPlayerClicked());
    EXPECT_FALSE(PersonOf(quest, "_other_").HasPlayerClicked());

    StaticNPC::NPCData stranger = npc;
    // Only the hash differs from the questor's data, which shows that an equal faction, seed and
    // map are not enough to be recognised.
    stranger.hash = 78;
    machine->SetLastNPCClicked(stranger);
    EXPECT_FALSE(machine->IsLastNPCClickedAnActiveQuestor());

    // One person is muted in each quest, so the count of 2 proves that both quests are visited.
    // The second call returns 0 because it counts only persons it actually unmutes.
    giver.SetMuted(true);
    PersonOf(before, "_q_").SetMuted(true);
    EXPECT_EQ(machine->UnmuteQuestNPCs(), 2);
    EXPECT_FALSE(giver.IsMuted());
    EXPECT_EQ(machine->UnmuteQuestNPCs(), 0);

    machine->ClearQuests();
    EXPECT_FALSE(machine->LastNPCClicked());
}

// A generated person is not placed when the quest starts. Update puts it in its home once the
// player is inside, which also creates a site link and enters the person at the home's selected
// marker.
TEST_F(PersonTest, AGeneratedPersonWaitsAtHomeOnceThePlayerArrives)
{
    world.context = IQuestWorld::PlayerContexts::None;
    Quest& quest = Started("HOME", {"Person _smith_ group merchants local"});
    Person& smith = PersonOf(quest, "_smith_");
    quest.Update();
    EXPECT_FALSE(smith.GetAssignedPlaceSymbol()) << "the player is not in the store";

    // Both values are needed: the context says the player is indoors, and key 1 says it is the
    // store where _smith_ lives.
    world.context = IQuestWorld::PlayerContexts::Interior;
    world.enteredKey = 1;
    quest.Update();
    ASSERT_TRUE(smith.GetAssignedPlaceSymbol());
    EXPECT_EQ(smith.GetDialogPlace(), smith.GetHomePlace());
    EXPECT_EQ(machine->SiteLinkCount(), 1);
    EXPECT_EQ(smith.GetHomePlace()->Site().selectedMarker.targetResources.size(), 1u);
}

// Saves a running quest as JSON text, clears the machine and restores it. Muted and discovered are
// set first because they differ from a new person's state, so losing them would show.
TEST_F(PersonTest, APersonGoesThroughTheSave)
{
    Quest& quest = Started("KEPT", {"Person _smith_ group merchants local female"});
    Person& smith = PersonOf(quest, "_smith_");
    smith.SetMuted(true);
    smith.SetDiscoveredThroughTalkManager(true);
    // Name, face and id are copied out because the reference to _smith_ must not be used after
    // ClearState.
    const std::string name = smith.DisplayName();
    const int32_t face = smith.FaceIndex();
    const uint64_t uid = quest.UID();
    const std::string text = QuestDataJson::ToJsonText(machine->GetSaveData());

    machine->ClearState();
    machine->RestoreSaveData(QuestDataJson::FromJsonText(text));
    ASSERT_NE(machine->GetQuest(uid), nullptr);
    Person& back = PersonOf(*machine->GetQuest(uid), "_smith_");
    EXPECT_EQ(back.DisplayName(), name);
    EXPECT_EQ(back.FaceIndex(), face);
    EXPECT_EQ(back.FactionIndex(), merchants);
    EXPECT_EQ(back.FactionData().name, "The Merchants");
    EXPECT_TRUE(back.IsMuted());
    EXPECT_TRUE(back.DiscoveredThroughTalkManager());
    EXPECT_EQ(back.HomeBuildingName(), "Building 1");
    // Saving the restored quest must give the same text again, which also covers stored fields
    // that have no check of their own.
    EXPECT_EQ(QuestDataJson::ToJsonText(machine->GetSaveData()), text);

    // A faction the player's table lost is no silent stranger.
    world.factions.erase(merchants);
    // With faction 510 gone from the world, the same text restores no quest under this id, and the
    // restore itself does not throw.
    machine->ClearState();
    machine->RestoreSaveData(QuestDataJson::FromJsonText(text));
    EXPECT_EQ(machine->GetQuest(uid), nullptr);
}

// The talk side sees quests only through read-only views from the adapter. The quest holds a
// questor, an ordinary person, a place, an item and a clock, so that each view type and the
// fallback kind appear.
TEST_F(PersonTest, TheTalkSeesPersonsPlacesItemsAndTheClickedQuestor)
{
    StaticNPC::NPCData npc;
    npc.hash = 90;
    npc.factionID = merchants;
    npc.nameSeed = 11;
    npc.mapID = 100;
    machine->SetLastNPCClicked(npc);
    Quest& quest = Started("TALK", {"Person _giver_ group questor", "Person _smith_ group merchants male local",
                                    "Place _hall_ local house", "Item _lamp_ lantern", "Clock _c_ 1:00"});
    TalkQuestsAdapter adapter;
    EXPECT_TRUE(adapter.IsLastClickedNpcActiveQuestor());

    const std::vector<std::shared_ptr<ITalkQuestResource>> views = adapter.GetQuest(quest.UID())->GetAllResources();
    ASSERT_EQ(views.size(), quest.GetAllResources().size());
    std::map<std::string, std::shared_ptr<ITalkQuestResource>> byName;
    for (const auto& view : views)
        byName[view->SymbolName()] = view;
    // The views are keyed without underscores. A missing name makes operator[] insert an empty
    // pointer, the cast of which is null, so the assertion below catches absent and wrongly typed
    // views alike.
    const auto* giver = dynamic_cast<const ITalkPerson*>(byName["giver"].get());
    const auto* smith = dynamic_cast<const ITalkPerson*>(byName["smith"].get());
    const auto* hall = dynamic_cast<const ITalkPlace*>(byName["hall"].get());
    const auto* lamp = dynamic_cast<const ITalkItem*>(byName["lamp"].get());
    ASSERT_TRUE(giver && smith && hall && lamp);
    EXPECT_EQ(byName["c"]->ResourceKind(), ITalkQuestResource::Kind::Other);

    EXPECT_TRUE(giver->IsQuestor());
    EXPECT_EQ(giver->QuestorData().hash, 90);
    EXPECT_FALSE(smith->IsQuestor());
    EXPECT_EQ(smith->DisplayName(), PersonOf(quest, "_smith_").DisplayName());
    EXPECT_EQ(smith->FactionID(), merchants);
    ASSERT_TRUE(smith->HomePlace());
    EXPECT_EQ(smith->HomePlace()->locationName, "Harrowgate");
    EXPECT_EQ(smith->HomeBuildingName(), "Building 1");
    EXPECT_FALSE(smith->LastAssignedPlace());
    EXPECT_EQ(hall->SiteDetails().locationName, "Harrowgate");
    EXPECT_NE(hall->SiteDetails().buildingKey, 1) << "the smith's home is taken";
    EXPECT_EQ(lamp->ItemName(), dynamic_cast<Item&>(*quest.GetResource(Symbol("_lamp_"))).KorvanmereCoreItem()->ItemName());

    // A topic's region: the person's home's, the place's site's; none for anything else.
    EXPECT_EQ(adapter.TopicRegionName(quest.UID(), "smith", true), "Korvanmere");
    EXPECT_EQ(smith->HomeRegionName(), "Korvanmere");
    EXPECT_EQ(adapter.TopicRegionName(quest.UID(), "hall", false), "Korvanmere");
    EXPECT_EQ(adapter.TopicRegionName(quest.UID(), "lamp", false), std::nullopt);
    EXPECT_EQ(adapter.TopicRegionName(quest.UID() + 1, "hall", false), std::nullopt);
}

// Two merchants of the same faction stand in the scene, differing in layout data and seed. Both
// must be registered before the quest starts, since that is when the clicked one receives its
// behaviour.
TEST_F(PersonTest, TheClickedNpcStandsForItsQuestorOnceTheQuestStarts)
{
    SceneObject* object = SceneObject::Create("Merchant");
    auto* npc = object->AddComponent<StaticNPC>();
    npc->SetLayoutData(4, 0, 8, Genders::Male, merchants, 55);
    ActiveSceneObjectDatabase::RegisterStaticNPC(object);
    SceneObject* other = SceneObject::Create("Other merchant");
    other->AddComponent<StaticNPC>()->SetLayoutData(9, 0, 9, Genders::Male, merchants, 56);
    ActiveSceneObjectDatabase::RegisterStaticNPC(other);

    machine->SetLastNPCClicked(npc->Data());
    Quest& quest = Started("GIVEN", {"Person _giver_ group questor"});
    auto* behaviour = object->GetComponent<QuestResourceBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->QuestUID(), quest.UID());
    EXPECT_EQ(behaviour->TargetSymbol().Name(), "giver");
    // The link runs both ways: the behaviour knows quest and symbol, and the person knows the
    // behaviour.
    EXPECT_EQ(PersonOf(quest, "_giver_").QuestResourceBehaviour(), behaviour);
    EXPECT_EQ(other->GetComponent<QuestResourceBehaviour>(), nullptr) << "only the clicked NPC";
    EXPECT_TRUE(log.Contains("Added new QuestResourceBehaviour to object Merchant and assigned Questor Person resource"));

    // A second start finds it linked already.
    machine->AssignQuestResourceBehaviour(*npc);
    EXPECT_EQ(object->GetComponents<QuestResourceBehaviour>().size(), 1u);
}

// Each case starts a fresh quest from a first click, changes the person's state and clicks again.
// The log message must appear exactly when the click is not taken.
TEST_F(PersonTest, AMutedOrDestroyedPersonIgnoresTheClickAndLogsIt)
{
    StaticNPC::NPCData npc;
    npc.hash = 91;
    npc.factionID = merchants;
    npc.nameSeed = 12;
    npc.mapID = 100;
    struct Case
    {
        const char* state;
        bool muted;
        bool destroyed;
        bool clicked;
    };
    for (const Case& c : {Case{"listening", false, false, true}, Case{"muted", true, false, false},
                          Case{"destroyed", false, true, false}})
    {
        SCOPED_TRACE(c.state);
        // The person a quest was given by.
        machine->SetLastNPCClicked(npc);
        Quest& quest = Started("CLICK", {"Person _smith_ group questor"});
        Person& smith = PersonOf(quest, "_smith_");
        smith.SetMuted(c.muted);
        if (c.destroyed)
            smith.DestroyNPC();
        // Rearming and clearing the log come after the setup and before the second click, so both
        // checks below judge that click alone.
        smith.RearmPlayerClick();
        log.Clear();
        // The player's click on the placed person it stands for.
        machine->SetLastNPCClicked(npc);
        EXPECT_EQ(smith.HasPlayerClicked(), c.clicked);
        EXPECT_EQ(log.Contains("Ignoring click on muted or destroyed Person _smith_."), !c.clicked);
        // Removes the quest and the remembered click, so the next case has a single questor for
        // the NPC.
        machine->ClearQuests();
    }
}

} // namespace
} // namespace km
