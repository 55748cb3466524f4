#include "GuildFixture.h"
#include "fixtures/talk/TalkQuestsStandIn.h"

#include "engine/json/JsonText.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/LogCapture.h"
#include "save/SaveFileOwners.h"
#include "social/talk/ConversationSaveFile.h"
#include "social/talk/TalkManager.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using TM = TalkManager;
using Type = TM::QuestInfoResourceType;
using Hint = TM::QuestResourceHintType;

// Quests 7 (a place and a person) and 8 (a place) of the stand-in quest
// engine, their topics, a post-quest text, a pool of one and a castle NPC
// spoken to.
class ConversationSaveTest : public fixtures::GuildFixture
{
protected:
    ConversationSaveTest()
    {
        manager = SceneObject::Create("TalkManager")->AddComponent<TalkManager>();
        for (uint64_t id : {7u, 8u})
        {
            std::shared_ptr<fixtures::StandInQuest> quest = quests.Add(id);
            quest->messages[100] = std::make_shared<fixtures::StandInMessage>(std::vector<std::string>{"Gold", "Coin"});
            quest->resources.push_back(std::make_shared<fixtures::StandInPlace>(
                "_bank_", TalkSiteDetails{5, "Korvanmere", "Harrowgate", 1234, "The Bank"}, 100));
        }
        // Only quest 7 gets the person, and it must have it before the topics are made from its
        // resources below.
        clerk = std::make_shared<fixtures::StandInPerson>("_clerk_", "Ada Clerk");
        quests.quests[0]->resources.push_back(clerk);
        for (const auto& quest : quests.quests)
            manager->AddQuestTopicWithInfoAndRumors(*quest);
        // Linking the two hides both from the dialog until they are revealed, a state the round
        // trip has to keep.
        manager->DialogLinkForQuestInfoResource(7, "_bank_", Type::Location, "_clerk_", Type::Person);
        // The topic, its building key 1234 and the building list entry with the same key must be
        // set first, since marking the location works on the current topic. This leaves the hint
        // that the place was marked on the map.
        manager->SetCurrentTopic(Topic(7, "_bank_"), 1234);
        manager->SetBuildingList({TM::BuildingInfo{"The Bank", KMLocation::BuildingTypes::Bank, 1234, 10, 10}});
        manager->MarkKeySubjectLocationOnMap();

        TM::SaveDataConversation pool;
        // The pool is optional and must exist before an entry can be set in it.
        pool.npcsWithWork.emplace();
        TM::NpcWorkEntry entry;
        entry.npc.nameSeed = 42;
        entry.npc.buildingKey = 99;
        entry.npc.gender = Genders::Female;
        entry.socialGroup = FactionFile::SocialGroups::Nobility;
        entry.buildingName = "The Inn";
        pool.npcsWithWork->Set(42, entry);
        pool.castleNPCsSpokenTo = std::map<int32_t, bool>{{3, true}};
        // A restore replaces the quest topics, so the ones just built are passed back in;
        // otherwise they would be lost here.
        pool.dictQuestInfo = manager->DictQuestInfo();
        manager->RestoreConversationData(pool);
        // Added after the restore because the pool above carries no post-quest texts. The message
        // is a local object: the manager keeps its text, which is still there when the tests read
        // it.
        fixtures::StandInMessage thanks({"Thank you"});
        manager->AddQuestorPostQuestMessage(8, &thanks);
    }

    static TM::ListItemPtr Topic(uint64_t questID, const std::string& key)
    {
        auto item = std::make_shared<TM::ListItem>();
        item->questID = questID;
        item->key = key;
        return item;
    }

    // A second talk manager as a new game session would have.
    TalkManager* Fresh()
    {
        // The old manager goes first, so nothing can carry over from it except the text. The
        // manager member is not updated and must not be used after this call; use the returned
        // pointer.
        Object::DestroyImmediate(&manager->sceneObject());
        return SceneObject::Create("TalkManager")->AddComponent<TalkManager>();
    }

    fixtures::StandInQuests quests;
    fixtures::LogCapture log;
    TalkManager* manager = nullptr;
    std::shared_ptr<fixtures::StandInPerson> clerk;
};

TEST_F(ConversationSaveTest, TheRecordReadsBackWithItsResourcesRelinkedAndItsStatesKept)
{
    const std::string text = manager->GetConversationSaveData().ToJsonText();
    // Members by name, in the record's order; a resource as its symbol.
    size_t at = 0;
    for (const char* member : {"\"dictQuestInfo\"", "\"listRumorMill\"", "\"dictQuestorPostQuestMessage\"",
                               "\"npcsWithWork\"", "\"castleNPCsSpokenTo\""})
    {
        // Each search starts where the last member was found, so a member out of order is not
        // found at all.
        const size_t found = text.find(member, at);
        ASSERT_NE(found, std::string::npos) << member;
        at = found;
    }
    EXPECT_NE(text.find("\"questResource\": \"_clerk_\""), std::string::npos);
    EXPECT_NE(text.find("\"buildingName\": \"The Inn\""), std::string::npos);

    TM::SaveDataConversation read = TM::SaveDataConversation::FromJsonText(text);
    // Compared before the move below, which gives the record's contents away.
    EXPECT_EQ(read.ToJsonText(), text) << "written and read, the same text";
    TalkManager* loaded = Fresh();
    loaded->RestoreConversationData(std::move(read));

    const TM::QuestResourceInfo* bank = loaded->FindQuestResourceInfo(7, "_bank_");
    const TM::QuestResourceInfo* person = loaded->FindQuestResourceInfo(7, "_clerk_");
    ASSERT_TRUE(bank && person);
    // Compares the pointers themselves: it must be the same object the quest holds, not a copy
    // with the same symbol.
    EXPECT_EQ(bank->questResource, quests.quests[0]->resources[0]) << "relinked to the live place";
    EXPECT_EQ(person->questResource, clerk);
    EXPECT_EQ(bank->questPlaceResourceHintTypeReceived, Hint::LocationWasMarkedOnMap);
    EXPECT_EQ(bank->dialogLinkedPersons, std::vector<std::string>{"_clerk_"});
    EXPECT_FALSE(bank->availableForDialog || person->availableForDialog);
    ASSERT_TRUE(bank->anyInfoAnswers.has_value());
    // One answer for each line of message 100, so the second answer starts with Coin.
    EXPECT_EQ(bank->anyInfoAnswers->size(), 2u);
    EXPECT_EQ((*bank->anyInfoAnswers)[1][0].text, "Coin");
    ASSERT_NE(loaded->DictQuestorPostQuestMessage().Find(uint64_t{8}), nullptr);
    EXPECT_EQ((*loaded->DictQuestorPostQuestMessage().Find(uint64_t{8}))[0].text, "Thank you");
    ASSERT_NE(loaded->NpcsWithWork().Find(42), nullptr);
    const TM::NpcWorkEntry& entry = *loaded->NpcsWithWork().Find(42);
    EXPECT_EQ(entry.npc.buildingKey, 99);
    EXPECT_EQ(entry.npc.gender, Genders::Female);
    EXPECT_EQ(entry.socialGroup, FactionFile::SocialGroups::Nobility);
    EXPECT_EQ(loaded->CastleNPCsSpokenTo(), (std::map<int32_t, bool>{{3, true}}));
}

TEST_F(ConversationSaveTest, OrphanedQuestsAreDroppedWithALineEachAndAMissingFileKeepsThePool)
{
    const std::string text = manager->GetConversationSaveData().ToJsonText();
    // Quest 8 was purged and a quest 9 never existed.
    TM::SaveDataConversation read = TM::SaveDataConversation::FromJsonText(text);
    // Quest 9 gets a copy of quest 7's topics, so its entry is complete and only the lack of a
    // live quest can make it an orphan.
    read.dictQuestInfo->Set(9, *read.dictQuestInfo->Find(uint64_t{7}));
    quests.quests.erase(quests.quests.begin() + 1);
    // Drops what was logged during setup, so the counts below belong to this restore.
    log.Clear();
    manager->RestoreConversationData(std::move(read));
    EXPECT_TRUE(manager->DictQuestInfo().Contains(uint64_t{7}));
    EXPECT_FALSE(manager->DictQuestInfo().Contains(uint64_t{8}));
    EXPECT_FALSE(manager->DictQuestInfo().Contains(uint64_t{9}));
    const std::string line = "Save data contains orphaned quest info for quest with id ";
    ASSERT_EQ(log.Count(line), 2);
    std::vector<std::string> order;
    for (const auto& entry : log.Entries())
        if (entry.message.find(line) != std::string::npos)
            order.push_back(entry.message.substr(line.size(), 1));
    EXPECT_EQ(order, (std::vector<std::string>{"9", "8"})) << "in reverse order of collection";

    // Rumours of a gone quest go, a line each; a common rumour stays whatever its quest id.
    const auto rumor = [](RumorType type, uint64_t questID, int32_t textID) {
        RumorMillEntry entry;
        entry.rumorType = type;
        entry.questID = questID;
        entry.textID = textID;
        return entry;
    };
    // Entries 2 and 4 belong to the missing quest 8 and are dropped. Entry 1 has the same quest id
    // but is a common rumour, and entry 3 belongs to quest 7, which is still live.
    std::vector<RumorMillEntry> rumors{rumor(RumorType::CommonRumor, 8, 1), rumor(RumorType::QuestRumorMill, 8, 2),
                                       rumor(RumorType::QuestProgressRumor, 7, 3),
                                       rumor(RumorType::QuestProgressRumor, 8, 4)};
    log.Clear();
    TM::RemoveOrphanedRumors(rumors);
    std::vector<int32_t> kept;
    for (const RumorMillEntry& entry : rumors)
        kept.push_back(entry.textID);
    EXPECT_EQ(kept, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(log.Count("Save data contains orphaned rumors for quest with id 8. Removing these rumors..."), 2);

    // No file: no quest topics, post-quest texts or castle list; the pool stays.
    manager->RestoreConversationData(std::nullopt);
    EXPECT_TRUE(manager->DictQuestInfo().empty());
    EXPECT_TRUE(manager->DictQuestorPostQuestMessage().empty());
    EXPECT_TRUE(manager->CastleNPCsSpokenTo().empty());
    EXPECT_TRUE(manager->NpcsWithWork().Contains(42));
}

TEST_F(ConversationSaveTest, ADamagedFileIsRefusedBeforeAnythingChanges)
{
    SaveFileOwners::Reset();
    ConversationSaveFile::Register();
    const SaveFileOwner* owner = SaveFileOwners::Find("ConversationData.txt");
    ASSERT_NE(owner, nullptr);
    const std::string good = manager->GetConversationSaveData().ToJsonText();
    // Four kinds of damage: text cut off in the middle, a list where an object is expected, a key
    // that is not a number, and a quest resource whose type is 7. The last two are well-formed
    // JSON, so the reader has to check the values as well.
    for (const std::string& bad : {good.substr(0, good.size() / 2), std::string("[1, 2]"),
                                   std::string(R"({"npcsWithWork": [{"Key": "x"}]})"),
                                   std::string(R"({"dictQuestInfo": [{"Key": 7, "Value": {"resourceInfo": {"_a_": {"resourceType": 7}}}}]})")})
        EXPECT_THROW(owner->read(bad), JsonError) << bad;
    EXPECT_TRUE(manager->NpcsWithWork().Contains(42)) << "nothing changed";

    // A missing file restores as none.
    std::function<void()> restore = owner->read("");
    ASSERT_TRUE(restore);
    restore();
    EXPECT_TRUE(manager->DictQuestInfo().empty());
    EXPECT_TRUE(manager->NpcsWithWork().Contains(42));
    ASSERT_TRUE(owner->gather);
    // Gathering likewise returns a function, and the text is produced when it is called. The
    // result must be readable even after the topics were emptied.
    const std::optional<std::function<std::string()>> write = owner->gather();
    ASSERT_TRUE(write.has_value());
    EXPECT_NO_THROW(TM::SaveDataConversation::FromJsonText((*write)()));
    // Clears the static list of owners for the tests that follow; owner must not be used past this
    // point.
    SaveFileOwners::Reset();
}

} // namespace
} // namespace km
