#include "GuildFixture.h"
#include "fixtures/talk/TalkQuestsStandIn.h"

#include "engine/scene/SceneObject.h"
#include "fixtures/LogCapture.h"
#include "social/talk/TalkManager.h"
#include "text/TextManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace km {
namespace {

using TM = TalkManager;
using Type = TM::QuestInfoResourceType;
using Hint = TM::QuestResourceHintType;
using fixtures::StandInMessage;
using fixtures::StandInPerson;
using fixtures::StandInPlace;

// Quest 7 of the stand-in quest engine: the bank (a place with an info
// message), its clerk (a person with no message) and a ring (an item with
// a rumours message), and a talk manager.
class TalkQuestInfoTest : public fixtures::GuildFixture
{
protected:
    TalkQuestInfoTest()
    {
        manager = SceneObject::Create("TalkManager")->AddComponent<TalkManager>();
        quest = quests.Add(7);
        // The map key is the message ID that a resource refers to. The bank is built with info ID
        // 100, so its answer comes from this entry.
        quest->messages[100] = std::make_shared<StandInMessage>(std::vector<std::string>{"The bank keeps gold"});
        quest->messages[101] = std::make_shared<StandInMessage>(std::vector<std::string>{"A ring was lost"});
        // 5 and 1234 are the map and building key that the building test passes as ask(5, 1234).
        bank = std::make_shared<StandInPlace>("_bank_", TalkSiteDetails{5, "Korvanmere", "Harrowgate", 1234, "The Bank"},
                                              100);
        clerk = std::make_shared<StandInPerson>("_clerk_", "Ada Clerk");
        // Key 4321 differs from the bank's 1234, so a lookup that returns the wrong building shows
        // up in the person test.
        clerk->lastPlace = TalkSiteDetails{0, "Korvanmere", "Harrowgate", 4321, "The Counting House"};
        ring = std::make_shared<fixtures::StandInItem>("_ring_", "a silver ring");
        // The quest and the fixture share these objects, so a later change to clerk or bank is
        // seen by whoever asks the quest for them.
        quest->resources = {bank, clerk, ring};
    }

    static std::vector<std::string> Captions(const TM::ItemListPtr& list)
    {
        std::vector<std::string> captions;
        // A null list reads as an empty one. The conditional yields a temporary list, which the
        // range-for keeps alive until the loop ends. An item without a caption counts as "".
        for (const TM::ListItemPtr& item : list ? *list : TM::ItemList{})
            captions.push_back(item->caption.value_or(""));
        return captions;
    }

    // A null list contains no caption here, so an EXPECT_FALSE on this also passes when the list
    // does not exist.
    static bool Has(const TM::ItemListPtr& list, const std::string& caption)
    {
        const std::vector<std::string> captions = Captions(list);
        return std::find(captions.begin(), captions.end(), caption) != captions.end();
    }

    // Expected texts are fetched by key instead of being spelled out, so the tests do not depend
    // on the wording.
    static std::string Internal(const char* key)
    {
        return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
    }

    // The topic of a quest resource as the talk window would ask it.
    static TM::ListItemPtr Topic(uint64_t questID, const std::string& key, TM::QuestionType type)
    {
        // The quest ID and the key together identify the resource; "_ghost_" in quest 7, for
        // example, names nothing.
        auto item = std::make_shared<TM::ListItem>();
        item->questID = questID;
        item->key = key;
        item->questionType = type;
        return item;
    }

    // Members are built before the constructor body runs, so this one has already set
    // TalkServices::Quests when the body creates the manager.
    fixtures::StandInQuests quests;
    fixtures::LogCapture log;
    // Points at the component created in the constructor; the fixture does not delete it.
    TalkManager* manager = nullptr;
    std::shared_ptr<fixtures::StandInQuest> quest;
    std::shared_ptr<StandInPlace> bank;
    std::shared_ptr<StandInPerson> clerk;
    std::shared_ptr<fixtures::StandInItem> ring;
};

TEST_F(TalkQuestInfoTest, AQuestsResourcesBecomeTopicsByTheirMessagesAndKinds)
{
    manager->AddQuestTopicWithInfoAndRumors(*quest);
    // StandInItem carries a symbol and a name but no message IDs, so the ring's rumour is passed
    // in directly. The info answers are nullopt, which shows that a rumour alone is enough for a
    // tell-me-about entry.
    manager->AddQuestTopicWithInfoAndRumors(7, ring, "_ring_", Type::Thing, std::nullopt,
                                            std::vector<TM::TokenArray>{{TextFile::Token(TextFile::Formatting::Text, "Lost", 0, 0)}});
    EXPECT_TRUE(manager->RebuildTopicLists());

    // Two rules give the expected flags: a resource with info or rumours can be told about, and a
    // place or a person can be asked for by location. The bank meets both, the clerk the second,
    // the ring the first.
    struct Case
    {
        const char* key;
        Type type;
        bool tellMeAbout, whereIs;
    };
    for (const Case& c : {Case{"_bank_", Type::Location, true, true}, Case{"_clerk_", Type::Person, false, true},
                          Case{"_ring_", Type::Thing, true, false}})
    {
        const TM::QuestResourceInfo* info = manager->FindQuestResourceInfo(7, c.key);
        // The lookup returns null for an unknown name, so the test stops here before the pointer
        // is read.
        ASSERT_NE(info, nullptr) << c.key;
        EXPECT_EQ(info->resourceType, c.type) << c.key;
        EXPECT_EQ(info->hasEntryInTellMeAbout, c.tellMeAbout) << c.key;
        EXPECT_EQ(info->hasEntryInWhereIs, c.whereIs) << c.key;
        EXPECT_TRUE(info->availableForDialog) << c.key;
    }
    // Compares pointers: the entry refers to the quest's own bank object, not to a copy.
    EXPECT_EQ(manager->FindQuestResourceInfo(7, "_bank_")->questResource, bank);

    // Releasing the bank and the clerk rebuilds the tell-me-about, location
    // and person lists now: the clerk, who has nothing to tell, is only
    // asked where he is.
    manager->AddDialogForQuestInfoResource(7, "_bank_", Type::Location, true);
    manager->AddDialogForQuestInfoResource(7, "_clerk_", Type::Person, true);
    EXPECT_TRUE(Has(manager->ListTopicTellMeAbout(), "The Bank"));
    // The ring needed no release of its own, because it was never linked and so was available from
    // the start.
    EXPECT_TRUE(Has(manager->ListTopicTellMeAbout(), "a silver ring"));
    EXPECT_FALSE(Has(manager->ListTopicTellMeAbout(), "Ada Clerk"));
    EXPECT_EQ(Captions(manager->ListTopicPerson()), std::vector<std::string>{"Ada Clerk"});

    // A second resource of one symbol shares the entry and replaces its answers.
    const std::vector<TM::TokenArray> second{{TextFile::Token(TextFile::Formatting::Text, "Second", 0, 0)}};
    manager->AddQuestTopicWithInfoAndRumors(7, bank, "_bank_", Type::Location, second, std::nullopt);
    const TM::QuestResourceInfo* info = manager->FindQuestResourceInfo(7, "_bank_");
    ASSERT_TRUE(info->anyInfoAnswers.has_value());
    ASSERT_EQ(info->anyInfoAnswers->size(), 1u);
    // The first index picks the answer, the second the token within it. The text has no "!" yet,
    // so macros are not expanded when an answer is stored.
    EXPECT_EQ((*info->anyInfoAnswers)[0][0].text, "Second");
    // Still bank, clerk and ring: adding "_bank_" a second time made no fourth entry.
    EXPECT_EQ(manager->DictQuestInfo().Find(uint64_t{7})->resourceInfo.size(), 3u);

    // No name, no quest entry.
    manager->AddQuestTopicWithInfoAndRumors(8, bank, "", Type::Location, second, std::nullopt);
    // The empty name is rejected before an entry for quest 8 is created, which is why removing
    // quest 7 below leaves the dictionary empty.
    EXPECT_FALSE(manager->DictQuestInfo().Contains(uint64_t{8}));
    manager->RemoveQuestInfoTopicsForSpecificQuest(7);
    EXPECT_TRUE(manager->DictQuestInfo().empty());
}

TEST_F(TalkQuestInfoTest, LinksHideBothTopicsUntilEachIsReleasedAndBadNamesAreLogged)
{
    manager->AddQuestTopicWithInfoAndRumors(*quest);
    manager->DialogLinkForQuestInfoResource(7, "_bank_", Type::Location, "_clerk_", Type::Person);
    // The same link again must add nothing, otherwise dialogLinkedPersons would hold "_clerk_"
    // twice.
    manager->DialogLinkForQuestInfoResource(7, "_bank_", Type::Location, "_clerk_", Type::Person);
    // Both pointers are read again after the releases further down, so the test relies on the
    // manager changing its entries in place.
    const TM::QuestResourceInfo* place = manager->FindQuestResourceInfo(7, "_bank_");
    const TM::QuestResourceInfo* person = manager->FindQuestResourceInfo(7, "_clerk_");
    EXPECT_FALSE(place->availableForDialog);
    EXPECT_FALSE(person->availableForDialog);
    EXPECT_EQ(place->dialogLinkedPersons, std::vector<std::string>{"_clerk_"}) << "linked once";
    EXPECT_FALSE(Has(manager->ListTopicTellMeAbout(), "The Bank")) << "the link rebuilds the list at once";

    manager->AddDialogForQuestInfoResource(7, "_bank_", Type::Location, true);
    EXPECT_TRUE(place->availableForDialog);
    EXPECT_FALSE(person->availableForDialog) << "each is released by its own action";
    EXPECT_TRUE(Has(manager->ListTopicTellMeAbout(), "The Bank"));
    // The flag is what counts here; no topic list is read after this release.
    manager->AddDialogForQuestInfoResource(7, "_clerk_", Type::Person, false);
    EXPECT_TRUE(person->availableForDialog);

    // Each row gets past the checks that stop the rows above it: first the quest is unknown, then
    // the resource, then the linked resource, and last the linked type. The final row links to the
    // existing "_bank_", so only the value 9 can be at fault.
    struct Bad
    {
        uint64_t quest;
        const char* name;
        const char* linked;
        Type linkedType;
        const char* logged;
    };
    for (const Bad& c : {Bad{99, "_bank_", "", Type::NotSet, "could not find quest with questID 99"},
                         Bad{7, "_nobody_", "", Type::NotSet, "could not find a quest info resource with name _nobody_"},
                         Bad{7, "_ring_", "_ghost_", Type::Person, "linked quest resource not found"},
                         Bad{7, "_ring_", "_bank_", static_cast<Type>(9), "unknown linked quest resource type"}})
    {
        // Cleared for each row, so that the count of 1 belongs to this call alone.
        log.Clear();
        manager->DialogLinkForQuestInfoResource(c.quest, c.name, Type::Thing, c.linked, c.linkedType);
        EXPECT_EQ(log.Count(c.logged), 1) << c.logged;
    }
    log.Clear();
    // Releasing a topic of an unknown quest is reported in the log and does not throw.
    manager->AddDialogForQuestInfoResource(99, "_bank_", Type::Location, false);
    EXPECT_EQ(log.Count("AddDialogLinkForQuestInfoResource() could not find quest with questID 99"), 1);
}

TEST_F(TalkQuestInfoTest, AQuestBuildingTellsWhatThePlayerHeardAndAMarkStays)
{
    manager->AddQuestTopicWithInfoAndRumors(*quest);
    manager->SetBuildingList({TM::BuildingInfo{"The Bank", KMLocation::BuildingTypes::Bank, 1234, 10, 10}});
    std::string name;
    bool learned = false, hints = false, marked = false;
    // The four results are captured by reference, so each call overwrites what the previous one
    // left in them.
    const auto ask = [&](int32_t map, int32_t key) {
        return manager->IsBuildingQuestResource(map, key, name, learned, hints, marked);
    };
    EXPECT_FALSE(ask(5, 999));
    EXPECT_EQ(name, "");
    ASSERT_TRUE(ask(5, 1234));
    EXPECT_EQ(name, "The Bank");
    // Adding the quest's topics is enough to know the name; hints and marks need a question to be
    // asked first.
    EXPECT_TRUE(learned);
    EXPECT_FALSE(hints || marked);

    // The direction and map calls below act on the current topic, so it has to be set first. 1234
    // is the bank's building key.
    manager->SetCurrentTopic(Topic(7, "_bank_", TM::QuestionType::LocalBuilding), 1234);
    manager->GetKeySubjectLocationCompassDirection();
    ASSERT_TRUE(ask(5, 1234));
    EXPECT_TRUE(hints);
    EXPECT_FALSE(marked);
    manager->MarkKeySubjectLocationOnMap();
    // Asking for the direction again after the mark tries to lower the stored hint. One enum value
    // holds the state, so a plain overwrite would lose the mark.
    manager->GetKeySubjectLocationCompassDirection();
    ASSERT_TRUE(ask(5, 1234));
    EXPECT_TRUE(hints && marked) << "a marked place stays marked";
    EXPECT_EQ(manager->FindQuestResourceInfo(7, "_bank_")->questPlaceResourceHintTypeReceived,
              Hint::LocationWasMarkedOnMap);

    // A finished quest is left out of GetActiveQuests() but is still found by GetQuest(), so this
    // tells apart which of the two the building check goes by.
    quests.finished.insert(7);
    EXPECT_FALSE(ask(5, 1234)) << "only active quests";
}

TEST_F(TalkQuestInfoTest, HintsPostQuestTextsAndPersonResources)
{
    quest->messages[102] = std::make_shared<StandInMessage>(std::vector<std::string>{"Psst, a ring"});
    // Has to be set before the topics are added, so that the clerk's rumour is among the stored
    // answers.
    clerk->rumors = 102;
    manager->AddQuestTopicWithInfoAndRumors(*quest);
    EXPECT_EQ(manager->GetDialogHint(*Topic(7, "_bank_", TM::QuestionType::QuestLocation)), "The bank keeps gold!");
    EXPECT_EQ(manager->GetDialogHint2(*Topic(7, "_clerk_", TM::QuestionType::QuestPerson)), "Psst, a ring!");
    EXPECT_EQ(manager->GetDialogHint2(*Topic(7, "_bank_", TM::QuestionType::QuestLocation)), "The bank keeps gold!")
        << "no rumours: the info answers";
    // A key that matches no resource gives the error text instead of throwing.
    EXPECT_EQ(manager->GetDialogHint(*Topic(7, "_ghost_", TM::QuestionType::QuestLocation)), Internal("resolvingError"));

    try
    {
        manager->AddQuestorPostQuestMessage(7, nullptr);
        // Reached only if the call returns normally, which turns a missing exception into a
        // failure.
        ADD_FAILURE() << "no message";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "AddQuestorPostQuestMessage(): Message cannot be null.");
    }
    StandInMessage thanks({"Thank you", "Much obliged"});
    manager->AddQuestorPostQuestMessage(7, &thanks);
    // One variant makes the stored text predictable. The second message replaces the first for the
    // same quest, so the first token is "Again, thanks".
    StandInMessage later({"Again, thanks"});
    manager->AddQuestorPostQuestMessage(7, &later);
    ASSERT_NE(manager->DictQuestorPostQuestMessage().Find(uint64_t{7}), nullptr);
    EXPECT_EQ((*manager->DictQuestorPostQuestMessage().Find(uint64_t{7}))[0].text, "Again, thanks");
    manager->RemoveQuestorPostQuestMessage(7);
    EXPECT_TRUE(manager->DictQuestorPostQuestMessage().empty());

    // The rows fail one after the other on the quest, an empty name, an unknown name and the wrong
    // kind of resource. The last one finds the bank, but a place is not a person. Whole messages
    // are compared, including the method name they start with.
    struct Wrong
    {
        uint64_t quest;
        const char* name;
        const char* message;
    };
    for (const Wrong& c :
         {Wrong{99, "_clerk_", "GetBuildingKeyForPersonResource(): Could not find quest with questID 99"},
          Wrong{7, "", "GetBuildingKeyForPersonResource(): No valid resourceName was provided."},
          Wrong{7, "_ghost_",
                "GetBuildingKeyForPersonResource(): Could not find resource with resourceName _ghost_ for quest with "
                "questID 7"},
          Wrong{7, "_bank_", "GetBuildingKeyForPersonResource(): Resource is not of type Person but was expected to be"}})
    {
        std::shared_ptr<ITalkPerson> person;
        try
        {
            manager->GetPersonResource(c.quest, c.name, person);
            ADD_FAILURE() << c.message;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    std::shared_ptr<ITalkPerson> person;
    manager->GetPersonResource(7, "_clerk_", person);
    EXPECT_EQ(person, clerk);
    EXPECT_EQ(manager->GetPersonBuildingKey(clerk.get()), 4321) << "the last assigned place";
    // A questor's own building key takes precedence: 77 is returned although lastPlace still says
    // 4321.
    clerk->questor = true;
    clerk->questorData.buildingKey = 77;
    EXPECT_EQ(manager->GetPersonBuildingKey(clerk.get()), 77);
    // Key 0 counts as no building, so the manager falls back to searching the building list for
    // the home's name and finds key 55.
    clerk->questorData.buildingKey = 0;
    clerk->home = "The Inn";
    manager->SetBuildingList({TM::BuildingInfo{"The Inn", KMLocation::BuildingTypes::Tavern, 55, 0, 0}});
    EXPECT_EQ(manager->GetPersonBuildingKey(clerk.get()), 55) << "the building named like the home";
    clerk->questor = false;
    clerk->lastPlace.reset();
    EXPECT_THROW(manager->GetPersonSiteDetails(clerk.get()), std::runtime_error);
}

TEST_F(TalkQuestInfoTest, TheQuestorOfThePoolAndTheOneWhoLeftIt)
{
    EXPECT_FALSE(manager->HasNPCsWithWork());
    TM::SaveDataConversation data;
    // npcsWithWork is optional, so it must be given a value before entries can be set in it.
    data.npcsWithWork.emplace();
    TM::NpcWorkEntry first, second;
    first.npc.nameSeed = 11;
    first.npc.gender = Genders::Female;
    first.buildingName = "The Inn";
    second.npc.nameSeed = 12;
    second.buildingName = "The Smithy";
    // The key equals the entry's nameSeed; the removal by left.npc.nameSeed below depends on that.
    data.npcsWithWork->Set(11, first);
    data.npcsWithWork->Set(12, second);
    manager->RestoreConversationData(data);
    ASSERT_TRUE(manager->HasNPCsWithWork());
    EXPECT_TRUE(manager->IsNpcOfferingQuest(12));
    EXPECT_FALSE(manager->IsNpcOfferingQuest(13));

    manager->SetRandomQuestor();
    const int32_t chosen = manager->SelectedNpcWorkKey();
    // The pick is random, so both keys are accepted and later expectations branch on the one
    // chosen.
    ASSERT_TRUE(chosen == 11 || chosen == 12);
    const std::string name = manager->GetQuestorName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(manager->GetQuestorName(), name) << "the same seed, the same name";
    EXPECT_EQ(manager->GetQuestorLocation(), chosen == 11 ? "The Inn" : "The Smithy");

    // The chosen one left: the pool's first entry answers; an empty pool "", Male, "".
    manager->RemoveNpcQuestor(chosen);
    // The entry that was not picked, for example second (key 12) when 11 was chosen.
    const TM::NpcWorkEntry& left = chosen == 11 ? second : first;
    EXPECT_EQ(manager->GetQuestorLocation(), left.buildingName);
    EXPECT_EQ(manager->GetQuestorGender(), left.npc.gender);
    manager->RemoveNpcQuestor(left.npc.nameSeed);
    EXPECT_FALSE(manager->HasNPCsWithWork());
    EXPECT_EQ(manager->GetQuestorName(), "");
    EXPECT_EQ(manager->GetQuestorGender(), Genders::Male);
    EXPECT_EQ(manager->GetQuestorLocation(), "");
}

TEST_F(TalkQuestInfoTest, DirectionsReduceFlooredAndStartAtTheFirstPalace)
{
    // Negative scene coordinates (the floating origin) land where their
    // positive twins do.
    struct Twin
    {
        float x, z, twinX, twinZ;
    };
    for (const Twin& c : {Twin{-100, 0, 719.2f, 0}, Twin{10, -5, 10, 814.2f}, Twin{-1648.4f, -819.2f, 809.2f, 0}})
    {
        float ax = 0, ay = 0, bx = 0, by = 0;
        TM::ReducePlayerPosition(c.x, c.z, ax, ay);
        TM::ReducePlayerPosition(c.twinX, c.twinZ, bx, by);
        EXPECT_NEAR(ax, bx, 0.01f) << c.x << "," << c.z;
        EXPECT_NEAR(ay, by, 0.01f) << c.x << "," << c.z;
        // The reduced x lies in a half-open range: -256 is allowed, 256 is not.
        EXPECT_GE(ax, -256.0f);
        EXPECT_LT(ax, 256.0f);
    }

    using BT = KMLocation::BuildingTypes;
    manager->SetBuildingList({});
    EXPECT_EQ(manager->GetBuildingInfoCurrentBuildingOrPalace().buildingKey, 0) << "no palace: the origin 0, 0";
    // Two palaces are listed, both 50 units from the origin, and the first in the list must win.
    manager->SetBuildingList({TM::BuildingInfo{"The Bank", BT::Bank, 1, 100, 100},
                              TM::BuildingInfo{"The Keep", BT::Palace, 2, -50, 0},
                              TM::BuildingInfo{"The Old Keep", BT::Palace, 3, 50, 0}});
    EXPECT_EQ(manager->GetBuildingInfoCurrentBuildingOrPalace().name, "The Keep");
    // No player in the scene: from the layout origin.
    EXPECT_EQ(manager->GetBuildingCompassDirection(1), Internal("northeast"));
}

} // namespace
} // namespace km
