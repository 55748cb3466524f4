/*
 * Tests the quest commands that act on people: making questors, muting, destroying, placing and
 * adding faces. A small faction table and one town give the quest machine enough to generate a
 * person and a home for them. Commands in the opening block run on the first Update; those in the
 * _later_ block wait until the test starts that task and updates again. Results are read from the
 * Person, from the quest's questor list, from scene components and from the log.
 */
#include "MemoryQuestWorld.h"
#include "QuestFixture.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "quests/QuestResourceBehaviour.h"
#include "quests/actions/AddFace.h"
#include "quests/actions/EscortFaces.h"
#include "quests/actions/PersonActions.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Person.h"
#include "quests/resources/Place.h"
#include "social/talk/StaticNPC.h"

#include <gmock/gmock.h>

#include <fstream>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;
using BT = KMLocation::BuildingTypes;

// The same number stands in the faction table text written by the constructor; change both
// together.
constexpr int32_t lordKharne = 406;
constexpr int32_t merchants = 510;

// The player stands in Harrowgate with a general store, where the
// merchants live; a quest's first task runs its people commands at once,
// its "_later_" task when the test sets it.
class PeopleActionsTest : public QuestFixture
{
protected:
    // The world member is already installed when this body runs, and it has to be filled before a
    // quest asks it for a home.
    PeopleActionsTest()
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before LoadTables reads it. Any earlier table of that name is overwritten.
        std::ofstream(Assets() / "Tables" / "Quests-Factions.txt", std::ios::trunc)
            << "- Factions of the tests.\nschema: *name,p1,p2,p3\nLordKharne,0,0,406\nmerchants,0,9,\nQuestor,0,0,\n";
        machine->LoadTables();
        // One spawn marker and no item marker: room for a person to stand, and a single building
        // to choose from.
        world.AddTown("Harrowgate", 100, {MemoryQuestWorld::MakeBuilding(1, BT::GeneralStore, 1, 0)});
        // Index 0 is the town just added, the first in the list.
        world.currentIndex = 0;
        world.AddFaction(merchants, 2, "The Merchants");
        world.AddFaction(lordKharne, 4, "Lord Kharne");
    }

    // The resources go in front and the blank line ends the opening block before _later_.
    // Declarations are not actions, so the first command passed in is Actions()[0] of the first
    // task. The list is taken by value because it is changed here.
    Quest& Started(std::vector<std::string> qbn, const std::vector<std::string>& later = {})
    {
        qbn.insert(qbn.begin(), {"Person _smith_ group merchants male local", "Foe _rat_ is rat"});
        qbn.emplace_back("");
        qbn.emplace_back("_later_ task:");
        qbn.insert(qbn.end(), later.begin(), later.end());
        return Start("PEOPLE", qbn);
    }
    // Null if no template fits the line or the action is of another class. Actions made this way
    // have no quest.
    template <typename T>
    std::shared_ptr<T> Make(const std::string& line)
    {
        IQuestAction* found = machine->GetActionTemplate(line);
        return found ? std::dynamic_pointer_cast<T>(found->CreateNew(line, nullptr)) : nullptr;
    }
    // The resource must exist, and a resource that is no Person makes the reference cast throw
    // std::bad_cast.
    static Person& Smith(Quest& quest) { return dynamic_cast<Person&>(*quest.GetResource(Symbol("_smith_"))); }

    // Built after QuestFixture's part and destroyed before it, so no world is installed while the
    // base destructor runs.
    MemoryQuestWorld world;
};

TEST_F(PeopleActionsTest, EachLineReachesItsClassWithItsSymbol)
{
    const struct
    {
        const char* line;
        const char* className;
    } cases[] = {
        {"add _smith_ as questor", "AddAsQuestor"},
        {"drop _smith_ as questor", "DropAsQuestor"},
        {"destroy npc _smith_", "DestroyNpc"},
        {"destroy _smith_", "DestroyNpc"},
        {"mute npc _smith_", "MuteNpc"},
        {"create npc _smith_", "CreateNpc"},
        // Listed first, so the place form never becomes a person called "at".
        {"create npc at _store_", "CreateNpcAt"},
        {"add _smith_ face saying 1011", "AddFace"},
        {"add foe _rat_ face", "AddFace"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        // The template found decides the class, so the line is checked against the whole list of
        // registered actions and not one class's own pattern.
        IQuestAction* found = machine->GetActionTemplate(c.line);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(dynamic_cast<ActionTemplate*>(found)->TypeName(), c.className);
        EXPECT_NE(found->CreateNew(c.line, nullptr), nullptr);
    }
    // Symbols are compared by their inner names, without the underscores.
    EXPECT_EQ(Make<DestroyNpc>("destroy _smith_")->NpcSymbol().Name(), "smith");
    EXPECT_EQ(Make<CreateNpcAt>("create npc at _store_")->PlaceSymbol().Name(), "store");

    const auto saying = Make<AddFace>("add _smith_ face saying 1011");
    EXPECT_EQ(saying->PersonSymbol().Name(), "smith");
    EXPECT_EQ(saying->SayingID(), 1011);
    EXPECT_FALSE(saying->AllowRearm()) << "a face is added once per quest";
    // The foe form fills the foe symbol and leaves the person's name empty and the saying at 0,
    // which is how the two forms are told apart afterwards.
    const auto foe = Make<AddFace>("add foe _rat_ face");
    EXPECT_EQ(foe->FoeSymbol().Name(), "rat");
    EXPECT_TRUE(foe->PersonSymbol().Name().empty());
    EXPECT_EQ(foe->SayingID(), 0);
}

TEST_F(PeopleActionsTest, AQuestorIsMarkedRecordedAndDroppedWithItsSceneComponent)
{
    // The repeated line checks that a questor is listed once, and _nobody_ that an unknown person
    // is logged and the command still completes.
    Quest& quest = Started({"add _smith_ as questor", "add _smith_ as questor", "add _nobody_ as questor"},
                           {"drop _smith_ as questor", "drop _nobody_ as questor"});
    SceneObject* npc = SceneObject::Create("Smith");
    // The scene object has to be attached before the drop command, which removes the link again.
    Smith(quest).AttachTo(*npc);
    quest.Update();
    EXPECT_TRUE(Smith(quest).IsQuestor());
    ASSERT_EQ(quest.GetQuestors().size(), 1u);
    EXPECT_EQ(quest.GetQuestors()[0].Name(), "smith");
    EXPECT_TRUE(log.Contains("Person _smith_ is already a questor for quest"));
    EXPECT_TRUE(log.Contains("Could not find matching Person resource to add questor _nobody_"));
    for (IQuestAction* action : {quest.Tasks()[0]->Actions()[0].get(), quest.Tasks()[0]->Actions()[2].get()})
        EXPECT_TRUE(action->IsComplete());

    // The drop commands sit in _later_, so the questor can be checked before they run.
    quest.StartTask(Symbol("_later_"));
    quest.Update();
    EXPECT_TRUE(quest.GetQuestors().empty());
    EXPECT_TRUE(Smith(quest).IsQuestor()) << "the mark stays";
    // The component's absence is checked after a frame has run, so that the scene can carry out
    // the removal.
    Engine::RunFrame(0.0f);
    EXPECT_EQ(npc->GetComponent<QuestResourceBehaviour>(), nullptr) << "a generated person's component goes";
    EXPECT_EQ(SceneObject::Find("Smith"), npc) << "its townsperson stays";
}

TEST_F(PeopleActionsTest, AnIndividualQuestorSpeaksThroughItsTownspeopleInTheScene)
{
    // Builds a townsperson with a faction and returns its quest component, which starts out with
    // an empty target symbol.
    const auto townsperson = [](const char* name, int32_t factionId) {
        SceneObject* object = SceneObject::Create(name);
        object->AddComponent<StaticNPC>()->SetLayoutData(0, 0, 0, Genders::Male, factionId, 1);
        return object->AddComponent<QuestResourceBehaviour>();
    };
    // Two townspeople of different factions stand in the scene before the quest runs, so the link
    // has a wrong candidate to pass over.
    QuestResourceBehaviour* lord = townsperson("Lord Kharne", lordKharne);
    QuestResourceBehaviour* merchant = townsperson("A merchant", merchants);
    // The group says merchants, but the name LordKharne leads to faction 406. The lord is
    // therefore the one linked, not the merchant with 510.
    Quest& quest = Started({"Person _lord_ group merchants named LordKharne", "add _lord_ as questor"});
    quest.Update();
    auto& person = dynamic_cast<Person&>(*quest.GetResource(Symbol("_lord_")));
    EXPECT_TRUE(person.IsQuestor());
    EXPECT_EQ(lord->TargetSymbol().Name(), "lord");
    EXPECT_EQ(person.QuestResourceBehaviour(), lord);
    EXPECT_TRUE(merchant->TargetSymbol().Name().empty()) << "another faction";
}

TEST_F(PeopleActionsTest, AMutedPersonSpeaksAgainWhenTheTaskClearsAndADestroyedOneNever)
{
    // The same person is destroyed first and muted later: the two marks are separate, and being
    // destroyed does not stop the mute.
    Quest& quest = Started({"destroy npc _smith_", "destroy _nobody_"}, {"mute npc _smith_", "mute npc _nobody_"});
    quest.Update();
    EXPECT_TRUE(Smith(quest).IsDestroyed());
    EXPECT_TRUE(quest.Tasks()[0]->Actions()[1]->IsComplete()) << "nobody to destroy";

    Task& later = *quest.GetTask(Symbol("_later_"));
    quest.StartTask(Symbol("_later_"));
    quest.Update();
    EXPECT_TRUE(Smith(quest).IsMuted());
    ASSERT_TRUE(later.Actions()[1]->IsComplete());

    // Clearing the task re-arms its actions on the spot, so the person speaks again with no Update
    // in between.
    quest.ClearTask(Symbol("_later_"));
    EXPECT_FALSE(Smith(quest).IsMuted());
    EXPECT_FALSE(later.Actions()[0]->IsComplete()) << "re-armed";
    EXPECT_TRUE(later.Actions()[1]->IsComplete()) << "nobody to mute: re-arming completes it";
    // Starting the task again runs the re-armed mute a second time, which shows that the first run
    // did not use it up.
    quest.StartTask(Symbol("_later_"));
    quest.Update();
    EXPECT_TRUE(Smith(quest).IsMuted()) << "muted again";
}

TEST_F(PeopleActionsTest, CreateNpcPutsAPersonAtHomeOrSaysWhyNot)
{
    // An individual keeps to where the world has it: no home of the quest's.
    Quest& quest = Started({"Person _lone_ group merchants named LordKharne", "create npc _smith_", "create npc _lone_"});
    quest.Update();
    Person& smith = Smith(quest);
    ASSERT_TRUE(smith.GetAssignedPlaceSymbol().has_value());
    // The place assigned is the generated home itself. It lies in the one building of the one
    // town, which is where the names in the log line come from.
    EXPECT_EQ(smith.GetAssignedPlaceSymbol(), smith.GetHomePlace()->GetSymbol());
    EXPECT_TRUE(log.Contains("CreateNpc automatically placed _smith_ [" + smith.DisplayName() +
                             "] at 'Korvanmere/Harrowgate' in building 'Building 1'"));
    EXPECT_TRUE(log.Contains("CreateNpc could not automatically place _lone_ ["));
    EXPECT_TRUE(log.Contains("as they have no home Place generated"));

    // Start is used without the usual people. No _ghost_ is declared, and unlike the commands
    // above, this one throws instead of logging and moving on.
    Quest& missing = Start("MISSING", {"create npc _ghost_"});
    EXPECT_THROW(
        try { missing.Update(); } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Could not find Person resource symbol ghost");
            throw;
        },
        std::runtime_error);
    EXPECT_TRUE(missing.Tasks()[0]->Actions()[0]->IsComplete()) << "complete before it throws";
}

TEST_F(PeopleActionsTest, AnEscortRecordCarriesThePersonsFaceAndTheFoesGender)
{
    Quest& quest = Started({}, {"add _smith_ face saying 1011", "add foe _rat_ face"});
    const Person& smith = Smith(quest);
    // Of copies the person's data into a record that names its quest and symbol, so the face can
    // be traced back to its owner. It needs no interface and can be called before the face
    // commands run.
    const EscortPerson person = EscortFaces::Of(smith);
    EXPECT_EQ(person.questUID, quest.UID());
    // The symbol is carried in both spellings, the bare name and the one from the script.
    EXPECT_EQ(person.symbol.name, "smith");
    EXPECT_EQ(person.symbol.original, "_smith_");
    EXPECT_EQ(person.faceIndex, smith.FaceIndex());
    EXPECT_EQ(person.factionId, merchants);
    EXPECT_EQ(person.gender, Genders::Male);
    // The smith is known by group alone; a person declared with "named" would be an individual.
    EXPECT_FALSE(person.isIndividualNPC);
    const auto& rat = dynamic_cast<const Foe&>(*quest.GetResource(Symbol("_rat_")));
    const EscortFoe foe = EscortFaces::Of(rat);
    EXPECT_EQ(foe.symbol.name, "rat");
    EXPECT_EQ(foe.gender, rat.Gender());

    // Without a HUD the message is still shown first and the face skipped.
    quest.StartTask(Symbol("_later_"));
    quest.Update();
    // There is no interface in this fixture, so the attempt to show message 1011 appears as a log
    // entry, and both face commands still complete.
    EXPECT_TRUE(log.Contains("has no interface to show message 1011"));
    for (const auto& action : quest.GetTask(Symbol("_later_"))->Actions())
        EXPECT_TRUE(action->IsComplete());
}

} // namespace
} // namespace km
