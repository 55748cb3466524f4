/*
 * Tests how quests reach the conversation system: a quest started on the machine shows up in the
 * TalkManager as topics, rumours and, after its end, the questor's thanks. The talk reads the
 * machine through the TalkQuestsAdapter that the fixture installs in the global
 * TalkServices::Quests hook, and the destructor takes it out again. RingResource stands in for the
 * items of the scripts, so that macro expansion has a known result. Some tests watch the
 * TalkManager's dictionaries across ticks, others question the adapter directly, and the last one
 * follows a resource's scene object.
 */
#include "QuestFixture.h"

#include "engine/scene/SceneObject.h"
#include "quests/QuestResource.h"
#include "quests/talk/TalkQuestsAdapter.h"
#include "social/talk/StaticNPC.h"
#include "social/talk/TalkManager.h"
#include "social/talk/TalkServices.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using fixtures::QuestFixture;
using testing::ElementsAre;
using Tokens = std::vector<TextFile::Token>;

// An "item" of the scripts here: its symbol is the line's second word, its
// name macro gives "a silver ring".
class RingResource : public QuestResource
{
public:
    explicit RingResource(Quest* quest) : QuestResource(quest) {}
    void SetResource(const std::string& line) override
    {
        // The base class goes first and reads the message ids: this class never looks at "anyInfo
        // 1010", yet the ring reports 1010 as its information message.
        QuestResource::SetResource(line);
        // In "Item _ring_ anyInfo 1010" the symbol starts at 5 and the next blank is at 11, which
        // gives six characters. "Item _band_" has no second blank; the length then comes out huge
        // and substr stops at the end of the line.
        const size_t start = line.find(' ') + 1;
        SetSymbol(Symbol(line.substr(start, line.find(' ', start) - start)));
    }
    bool ExpandMacro(QuestMacroHelper::MacroTypes type, std::string& text) override
    {
        // Any other macro type empties the text and returns false, so the caller's string is
        // overwritten even when nothing was expanded.
        text = type == QuestMacroHelper::MacroTypes::NameMacro1 ? "a silver ring" : "";
        return !text.empty();
    }
    std::any GetSaveData() override { return {}; }
    void RestoreSaveData(const std::any&) override {}
    std::string TypeName() const override { return "RingResource"; }
};

// The scene component standing for a resource in these tests.
class RingBehaviour : public Component
{
};

// Drops the formatting tokens, so the tests compare wording only and not line breaks or alignment.
std::vector<std::string> Texts(const Tokens& tokens)
{
    std::vector<std::string> texts;
    for (const TextFile::Token& token : tokens)
        if (token.formatting == TextFile::Formatting::Text)
            texts.push_back(token.text);
    return texts;
}

Tokens Words(const std::string& text) { return {TextFile::Token(TextFile::Formatting::Text, text, 0, 0)}; }

// A quest machine beside a talk manager, the talk reading the machine
// through the adapter, and scripts that may declare rings.
class QuestTalkTest : public QuestFixture
{
protected:
    QuestTalkTest()
    {
        talk = SceneObject::Create("TalkManager")->AddComponent<TalkManager>();
        // The hook captures this fixture and hands out a pointer to its member, so both are good
        // only while the fixture lives.
        TalkServices::Quests = [this] { return static_cast<ITalkQuests*>(&adapter); };
        // Teaches the machine to turn "Item ..." lines into rings. With an empty line the ring is
        // made bare, without symbol or messages.
        machine->RegisterResourceType("item", "RingResource", [](Quest* quest, const std::string& line) {
            auto ring = std::make_shared<RingResource>(quest);
            if (!line.empty())
                ring->SetResource(line);
            return ring;
        });
    }
    // The hook is global and outlives the test; left in place, it would point the next user at a
    // destroyed adapter.
    ~QuestTalkTest() override { TalkServices::Quests = nullptr; }

    // A ring quest whose headless task runs `opening`: the ring with an
    // information message, and the questor's words after success.
    Quest& StartRingQuest(const std::string& name, const std::vector<std::string>& opening = {})
    {
        // The ring names message 1010 and the band names none, which gives the tests one topic
        // with answers and one without. Lines of `opening` follow the declarations and so become
        // the headless task.
        std::vector<std::string> qbn = {"Item _ring_ anyInfo 1010", "Item _band_"};
        qbn.insert(qbn.end(), opening.begin(), opening.end());
        std::unique_ptr<Quest> quest =
            machine->ParseQuest(name,
                                Script(name, qbn,
                                       {"QuestorPostSuccess: [1008]", "My thanks for _ring_.", "", "Message: 1010",
                                        "A ring of silver.", "<--->", "A ring, they say.", "", "Message: 1011",
                                        "Hello."}),
                                0, false);
        // An EXPECT, because the fatal ASSERT macros can only be used in functions that return
        // void.
        EXPECT_TRUE(quest);
        return machine->StartQuest(std::move(quest));
    }

    // Null when the talk holds no topics for the quest, which is how the tests see that a quest
    // has been taken away.
    const TalkManager::QuestResources* Topics(uint64_t uid) const { return talk->DictQuestInfo().Find(uid); }

    TalkQuestsAdapter adapter;
    TalkManager* talk = nullptr;
};

TEST_F(QuestTalkTest, AStartedQuestGivesTheTalkItsTopicsAndARetiredOneTakesThemAway)
{
    // The topics are there as soon as StartQuest returns, before any tick. The "test end" line
    // does its work only at the first Tick below.
    Quest& quest = StartRingQuest("RING", {"test end done"});
    const TalkManager::QuestResources* topics = Topics(quest.UID());
    ASSERT_NE(topics, nullptr);
    const TalkManager::QuestResourceInfo* ring = topics->resourceInfo.Find("ring");
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->anyInfoAnswers);
    // Message 1010 has its two variants parted by "<--->"; index 1 below is the second of them.
    ASSERT_EQ(ring->anyInfoAnswers->size(), 2u) << "one answer per variant";
    EXPECT_THAT(Texts((*ring->anyInfoAnswers)[1]), ElementsAre("A ring, they say."));
    // The script gives the ring no rumours message, so this answer list stays unset while the
    // other is filled.
    EXPECT_FALSE(ring->rumorsAnswers);
    const TalkManager::QuestResourceInfo* band = topics->resourceInfo.Find("band");
    ASSERT_NE(band, nullptr) << "a resource without messages is still a topic";
    EXPECT_FALSE(band->anyInfoAnswers) << "the quest's -1 reaches the talk as no message";

    // Words left from an earlier end go when the quest ends; retiring a
    // successful quest leaves the questor's thanks, unexpanded, and takes
    // the topics away.
    talk->AddQuestorPostQuestMessage(quest.UID(), adapter.GetQuest(quest.UID())->GetMessage(1011).get());
    // Has to be set before the quest is retired, as the thanks are left only for a success.
    quest.SetQuestSuccess(true);
    // The first tick runs the end action, and that alone clears the older words. The quest then
    // gets one more full update and is complete in the third, so two further ticks are needed
    // before it is tombstoned.
    machine->Tick();
    EXPECT_EQ(talk->DictQuestorPostQuestMessage().Find(quest.UID()), nullptr);
    machine->Tick();
    machine->Tick();
    ASSERT_TRUE(quest.QuestTombstoned());
    EXPECT_EQ(Topics(quest.UID()), nullptr);
    const TalkManager::TokenArray* thanks = talk->DictQuestorPostQuestMessage().Find(quest.UID());
    ASSERT_NE(thanks, nullptr);
    // The macro stays as written in the stored thanks; expansion is left to a later call.
    EXPECT_THAT(Texts(*thanks), ElementsAre("My thanks for _ring_."));
}

TEST_F(QuestTalkTest, AStartingQuestHandsItsProgressRumourToTheRumourMillWithEveryVariant)
{
    // Filters by quest and by rumour type, since the mill is shared, and flattens the variants of
    // matching entries in their order.
    const auto progressRumours = [&](uint64_t uid) {
        std::vector<std::vector<std::string>> variants;
        for (const RumorMillEntry& entry : talk->RumorMill())
            if (entry.questID == uid && entry.rumorType == RumorType::QuestProgressRumor)
                for (const Tokens& variant : entry.listRumorVariants)
                    variants.push_back(Texts(variant));
        return variants;
    };
    std::unique_ptr<Quest> parsed = machine->ParseQuest(
        "NEWS",
        Script("NEWS", {"Item _ring_"},
               {"RumorsDuringQuest: [1005]", "Someone lost _ring_.", "<--->", "A ring is missing.", "", "Message: 1011",
                "Hello."}),
        0, false);
    ASSERT_TRUE(parsed);
    // The id is copied out at once, because the quest itself now belongs to the machine and only
    // its id is needed to search the mill.
    const uint64_t uid = machine->StartQuest(std::move(parsed)).UID();
    EXPECT_EQ(progressRumours(uid), (std::vector<std::vector<std::string>>{{"Someone lost _ring_."}, {"A ring is missing."}}))
        << "both variants, macros unexpanded";

    // A quest without the message puts nothing into the mill.
    const uint64_t quiet = StartRingQuest("RING").UID();
    // The ring quest has messages 1008, 1010 and 1011 but no 1005, the id under which the NEWS
    // script gives its rumour.
    EXPECT_TRUE(progressRumours(quiet).empty());
}

TEST_F(QuestTalkTest, TheAdapterListsQuestsAndReadsTheirMessagesAndMacros)
{
    Quest& first = StartRingQuest("RING");
    Quest& second = StartRingQuest("RING2");
    // Tombstoning keeps the quest in the machine, so it still counts among all quests but no
    // longer among the active ones.
    machine->TombstoneQuest(second);
    const auto uids = [](const std::vector<std::shared_ptr<ITalkQuest>>& quests) {
        std::vector<uint64_t> found;
        for (const auto& quest : quests)
            found.push_back(quest->UID());
        return found;
    };
    EXPECT_THAT(uids(adapter.GetAllQuests()), ElementsAre(first.UID(), second.UID()));
    EXPECT_THAT(uids(adapter.GetActiveQuests()), ElementsAre(first.UID()));
    // An id well past the two just given out stands for an unknown quest, and the adapter answers
    // with null.
    EXPECT_EQ(adapter.GetQuest(first.UID() + 1000), nullptr);

    const std::shared_ptr<ITalkQuest> view = adapter.GetQuest(first.UID());
    ASSERT_NE(view, nullptr);
    // An id that the script does not declare gives null too, so callers have to check before
    // asking for variants.
    EXPECT_EQ(view->GetMessage(1012), nullptr);
    const std::shared_ptr<ITalkMessage> thanks = view->GetMessage(1008);
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->VariantCount(), 1);
    // The flag decides about macros: false gives the text as written, true puts the ring's name
    // in.
    EXPECT_THAT(Texts(thanks->GetTextTokensByVariant(0, false)), ElementsAre("My thanks for _ring_."));
    EXPECT_THAT(Texts(thanks->GetTextTokensByVariant(0, true)), ElementsAre("My thanks for a silver ring."));

    std::vector<std::shared_ptr<ITalkQuestResource>> resources = view->GetAllResources();
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0]->SymbolName(), "ring");
    EXPECT_EQ(resources[0]->InfoMessageID(), 1010);
    // At this interface 0 means that no message is set, as for the band, which declares none.
    EXPECT_EQ(resources[1]->InfoMessageID(), 0);
    EXPECT_EQ(resources[1]->RumorsMessageID(), 0);

    Tokens tokens = Words("Ask about _ring_");
    // ExpandMacros changes the tokens it is given, while ExpandQuestTokens below returns the
    // result. For an unknown quest the latter gives the words back as they came.
    view->ExpandMacros(tokens, true);
    EXPECT_THAT(Texts(tokens), ElementsAre("Ask about a silver ring"));
    EXPECT_THAT(Texts(adapter.ExpandQuestTokens(first.UID(), Words("Seen _ring_?"))),
                ElementsAre("Seen a silver ring?"));
    EXPECT_THAT(Texts(adapter.ExpandQuestTokens(first.UID() + 1000, Words("Seen _ring_?"))),
                ElementsAre("Seen _ring_?"))
        << "unchanged for a quest that is gone";

    // Views kept by the talk outlive the quest without pointing into it.
    ASSERT_TRUE(machine->RemoveQuest(first.UID()));
    // After the removal `first` must not be touched again. The kept views answer as if empty: no
    // variants, no message, no resources. The resource's symbol name can still be read.
    EXPECT_EQ(thanks->VariantCount(), 0);
    EXPECT_TRUE(thanks->GetTextTokensByVariant(0, true).empty());
    EXPECT_EQ(view->GetMessage(1008), nullptr);
    EXPECT_TRUE(view->GetAllResources().empty());
    EXPECT_EQ(resources[0]->SymbolName(), "ring");
}

TEST_F(QuestTalkTest, NoPersonIsAQuestorAndNoOfferWindowExistsYet)
{
    StartRingQuest("RING");
    // A quest is running here, and the answer is still no; these three checks pin down what the
    // talk gets for questors, offers and region names.
    EXPECT_FALSE(adapter.IsLastClickedNpcActiveQuestor());
    SceneObject* person = SceneObject::Create("Person");
    EXPECT_FALSE(adapter.OfferQuest(*person->AddComponent<StaticNPC>(), true));
    EXPECT_EQ(adapter.TopicRegionName(1, "ring", false), std::nullopt);
}

TEST_F(QuestTalkTest, AResourcesSceneObjectFollowsItsHiddenFlagAtEachUpdate)
{
    Quest& quest = StartRingQuest("RING");
    QuestResource* ring = quest.GetResource(std::string_view("ring"));
    ASSERT_NE(ring, nullptr);
    machine->Tick(); // a resource without a component ticks as before
    SceneObject* object = SceneObject::Create("Ring");
    ring->SetQuestResourceBehaviour(object->AddComponent<RingBehaviour>());

    // SetHidden only records the wish. The object changes at the next Tick, which is why each
    // change below is followed by one.
    ring->SetHidden(true);
    EXPECT_TRUE(object->activeSelf()) << "only the quest update shows or hides";
    machine->Tick();
    EXPECT_FALSE(object->activeSelf());
    ring->SetHidden(false);
    machine->Tick();
    EXPECT_TRUE(object->activeSelf());

    SceneObject::DestroyImmediate(object);
    // The resource must not keep a pointer to the destroyed component, or the next tick with the
    // hidden flag set would reach into freed memory.
    EXPECT_EQ(ring->QuestResourceBehaviour(), nullptr);
    ring->SetHidden(true);
    machine->Tick();
    EXPECT_FALSE(quest.QuestComplete()) << "a destroyed component is passed over";
}

} // namespace
} // namespace km
