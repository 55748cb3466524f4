/*
 * Tests how TalkManager gathers rumours, decides which may be told and turns one into an answer.
 * Entries come from region updates, classic rumour records and quests, or are put in directly with
 * SetRumorMill; GetValidRumors then picks those fit for talk or for a bulletin board, and the news
 * methods choose one and expand its text. Dice, quests and faction data reach the manager through
 * static hooks, which the fixture clears after a test. The weight tests and the new-game test do
 * without the fixture.
 */
#include "GuildFixture.h"

#include "core/game/StartGameBehaviour.h"
#include "creatures/towns/MobilePersonNPC.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/text/TextRscWriter.h"
#include "social/talk/ITalkQuests.h"
#include "social/talk/KorvanmereTalkWindow.h"
#include "social/talk/TalkManager.h"
#include "social/talk/TalkServices.h"
#include "text/TextServices.h"
#include "text/macros/MacroHelper.h"
#include "utility/Dice100.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace km {
namespace {

using TM = TalkManager;
using F = TextFile::Formatting;
using Variants = TM::TokenVariants;

// Makes one Text token per word. Adjacent tokens are later joined without a gap, so words that
// need spaces must bring their own.
std::vector<TextFile::Token> Words(std::initializer_list<const char*> words)
{
    std::vector<TextFile::Token> tokens;
    for (const char* word : words)
        tokens.emplace_back(F::Text, word, 0, 0);
    return tokens;
}

// Expands a quest rumour by wrapping each word in the quest's id.
class StandInQuests : public ITalkQuests
{
public:
    // These answers are all false, null or empty. GetQuest finds nothing either, so a quest rumour
    // told through this class depends on ExpandQuestTokens alone.
    bool IsLastClickedNpcActiveQuestor() override { return false; }
    bool OfferQuest(StaticNPC&, bool) override { return false; }
    std::optional<std::string> TopicRegionName(uint64_t, const std::string&, bool) override { return std::nullopt; }
    std::shared_ptr<ITalkQuest> GetQuest(uint64_t) override { return nullptr; }
    std::vector<std::shared_ptr<ITalkQuest>> GetAllQuests() override { return {}; }
    std::vector<std::shared_ptr<ITalkQuest>> GetActiveQuests() override { return {}; }
    std::vector<TextFile::Token> ExpandQuestTokens(uint64_t questID, std::vector<TextFile::Token> tokens) override
    {
        // Tokens without text, such as line breaks, pass unchanged. For quest 4 the words quest
        // and news become <4:quest><4:news>, which shows both that the expansion ran and which id
        // it was given.
        for (TextFile::Token& token : tokens)
            if (!token.text.empty())
                token.text = "<" + std::to_string(questID) + ":" + token.text + ">";
        return tokens;
    }
};

// The guild fixture's player in region 13, with the factions 7 (the
// province, region 12), 300 (secretive, flags bit 0) and a talk manager
// speaking with a townsperson. TEXT.RSC holds the out-of-news record 1457,
// notices 1475 and 1480 (not a board text) and a rumour 1400 naming its
// factions.
class RumorMillTest : public fixtures::GuildFixture
{
protected:
    RumorMillTest()
    {
        fixtures::TextRscWriter text;
        text.TextRecord(1457, "No news.");
        text.TextRecord(1475, "Notice about %fx1.");
        text.TextRecord(1480, "Not for boards.");
        text.TextRecord(1400, "%fx1 and %fx2 are at war.");
        fixtures::WriteFile(Data() / "classic" / "VESSA2" / "TEXT.RSC", text.Build());

        // Works on a copy and hands it back whole, so the guild fixture's own factions, such as
        // 41, stay beside the new ones.
        FactionFile::FactionDictionary factions = player->FactionData().FactionDict();
        factions[7] = Faction(7, 7, -1, "The Province");
        factions[7].region = 12;
        factions[300] = Faction(300, 2, 4, "The Hidden Circle");
        factions[300].flags = 1;
        player->FactionData().SetFactionDict(std::move(factions));
        player->region = 13;

        // The factions the rumour macros name, as the rules answer them in the game.
        TextServices::GetFactionData = [this](int32_t id, FactionFile::FactionData& data) {
            return player->FactionData().GetFactionData(id, data);
        };
        manager = SceneObject::Create("TalkManager")->AddComponent<TalkManager>();
        person = SceneObject::Create("Passer-by")->AddComponent<MobilePersonNPC>();
        FactionFile::FactionData people;
        player->FactionData().GetFactionData(41, people);
        manager->SetPartner(*person, people);
    }

    // The hooks are static and outlive the fixture. The faction lambda holds this, and the tests'
    // dice and quest lambdas refer to their locals, so a hook left in place would reach into dead
    // objects during a later test.
    ~RumorMillTest() override
    {
        Dice100::SetSource(nullptr);
        TalkServices::Reset();
        TextServices::GetFactionData = nullptr;
        TalkManager::OwnWindow().reset();
    }

    // A common rumour entry as the region update would make it.
    static TM::RumorMillEntry Common(int32_t region, int32_t flags, int32_t textID = 1400, const char* words = "w")
    {
        // Leaves both factions at their defaults, so no secretive faction comes into play unless a
        // test names one. The limit lies ten minutes after StartMinute, which lets the entry
        // survive a refresh.
        TM::RumorMillEntry entry;
        entry.listRumorVariants = {Words({words})};
        entry.regionID = region;
        entry.flags = flags;
        entry.textID = textID;
        entry.timeLimit = StartMinute + 10;
        return entry;
    }

    static TM::RumorMillEntry Quest(uint64_t questID, TM::RumorType kind = TM::RumorType::QuestRumorMill)
    {
        // Sets no region, flags or text id. A quest rumour of either kind still counts as fit for
        // talk, as the region test shows.
        TM::RumorMillEntry entry;
        entry.rumorType = kind;
        entry.questID = questID;
        entry.listRumorVariants = {Words({"quest", "news"})};
        return entry;
    }

    // True asks for what a board may show, false for what may be told in talk. The tests only
    // count the result.
    std::vector<const TM::RumorMillEntry*> Valid(bool sign) { return manager->GetValidRumors(sign); }

    TalkManager* manager = nullptr;
    MobilePersonNPC* person = nullptr;
};

TEST(RumorWeights, EachEntryWinsByItsWeight)
{
    // A common rumour first, then a quest rumour: the second draw is in
    // 0 .. weight, and any draw from 1 up hands the choice to the quest.
    TM::RumorMillEntry common, quest;
    quest.questID = 9;
    const std::vector<const TM::RumorMillEntry*> valid = {&common, &quest};
    struct Case
    {
        int32_t weight, secondDraw;
        bool questChosen;
    };
    // The ranges asked for are running totals of the weights: 1 after the common rumour, 1 +
    // weight after the quest. With weight 100 the second draw is one of 101 values; 0 keeps the
    // common rumour and the other 100 hand over to the quest. With weight 1 the chances are even.
    for (const Case& c : {Case{1, 0, false}, Case{1, 1, true}, Case{100, 0, false}, Case{100, 1, true},
                          Case{100, 57, true}, Case{100, 100, true}})
    {
        std::vector<int32_t> ranges;
        // Records the range of each draw. The first draw is fixed at 0, the one value a range of 1
        // allows, and the second comes from the case.
        const TM::RumorMillEntry* chosen = TM::WeightedChoice(valid, c.weight, [&](int32_t n) {
            ranges.push_back(n);
            return ranges.size() == 1 ? 0 : c.secondDraw;
        });
        EXPECT_EQ(chosen == &quest, c.questChosen) << "weight " << c.weight << " draw " << c.secondDraw;
        EXPECT_EQ(ranges, (std::vector<int32_t>{1, 1 + c.weight})) << "weight " << c.weight;
    }
    // An empty list has no winner, so callers must be ready for null.
    EXPECT_EQ(TM::WeightedChoice({}, 25, [](int32_t) { return 0; }), nullptr);
}

TEST(RumorWeights, NewRumourFlagsMarkTheNoticeTypes)
{
    // Flag 1 sends a rumour to the boards and 8 leaves it for talk. The second list holds close
    // neighbours of the notice types, such as 5, 25 and 29, to pin the edges.
    for (int32_t type : {4, 7, 10, 18, 26, 27, 28})
        EXPECT_EQ(TM::GetFlagsForNewRumor(type), 1) << type;
    for (int32_t type : {0, 1, 5, 25, 29})
        EXPECT_EQ(TM::GetFlagsForNewRumor(type), 8) << type;
}

TEST_F(RumorMillTest, ValidRumoursFollowRegionNoticeFlagAndBoardTexts)
{
    struct Case
    {
        const char* name;
        TM::RumorMillEntry entry;
        bool inTalk, onBoard;
    };
    // Region -1 fits anywhere, otherwise the region must be the player's, 13. Flag 1 takes an
    // entry out of talk, but a board also wants one of its own texts: 1475 passes and 1480 does
    // not, so the notice with 1480 appears nowhere.
    const std::vector<Case> cases = {
        {"everywhere", Common(-1, 8), true, false},
        {"this region", Common(13, 8), true, false},
        {"region 12", Common(12, 8), false, false},
        {"notice, board text", Common(-1, 1, 1475), false, true},
        {"notice, other text", Common(-1, 1, 1480), false, false},
        {"notice elsewhere", Common(12, 1, 1475), false, false},
        {"quest rumour", Quest(5), true, false},
        {"progress rumour", Quest(5, TM::RumorType::QuestProgressRumor), true, false},
    };
    for (const Case& c : cases)
    {
        // With a single entry in the mill, a count of 0 or 1 speaks for that entry alone.
        manager->SetRumorMill({c.entry});
        EXPECT_EQ(Valid(false).size(), c.inTalk ? 1u : 0u) << c.name;
        EXPECT_EQ(Valid(true).size(), c.onBoard ? 1u : 0u) << c.name;
    }
}

TEST_F(RumorMillTest, ASecretiveFactionKeepsItsRumourQuietThreeTimesInFour)
{
    struct Case
    {
        int32_t faction1, faction2, roll;
        bool told;
    };
    // A roll below 75 silences the rumour if either faction is secretive, so 74 hides it and 75
    // lets it through. Factions 7 and 0 are not secretive, which is why their rumour is told even
    // on a roll of 10.
    for (const Case& c : {Case{300, 0, 74, false}, Case{300, 0, 75, true}, Case{0, 300, 10, false},
                          Case{7, 300, 10, false}, Case{7, 0, 10, true}, Case{300, 7, 99, true}})
    {
        TM::RumorMillEntry entry = Common(-1, 8);
        entry.faction1 = c.faction1;
        entry.faction2 = c.faction2;
        manager->SetRumorMill({entry});
        Dice100::SetSource([&](int32_t, int32_t) { return c.roll; });
        EXPECT_EQ(Valid(false).size(), c.told ? 1u : 0u) << c.faction1 << "/" << c.faction2 << " roll " << c.roll;
    }
}

TEST_F(RumorMillTest, RegionUpdateRumoursTakeTheirTextFlagsAndMonth)
{
    // The flags are derived from the type, not passed in: type 26 gives 1, and type 1 in the next
    // call gives 8.
    manager->AddNonQuestRumor(7, 41, -1, 26, 1475);
    manager->AddNonQuestRumor(7, 41, 12, 1, 1400);
    // No such record: nothing to say, so nothing is added.
    manager->AddNonQuestRumor(7, 41, 12, 1, 1499);
    const auto& mill = manager->RumorMill();
    ASSERT_EQ(mill.size(), 2u);
    EXPECT_EQ(mill[0].rumorType, TM::RumorType::CommonRumor);
    EXPECT_EQ(mill[0].flags, 1);
    EXPECT_EQ(mill[0].textID, 1475);
    EXPECT_EQ(mill[0].timeLimit, StartMinute + 43140);
    EXPECT_EQ(mill[0].questID, 0u);
    ASSERT_EQ(mill[0].listRumorVariants.size(), 1u);
    // The mill keeps the text with its macro unexpanded. The name is filled in when the rumour is
    // shown, as the board answer further down proves.
    EXPECT_EQ(TM::TokensToString(mill[0].listRumorVariants[0], false), "Notice about %fx1.");
    EXPECT_EQ(mill[1].flags, 8);
    EXPECT_EQ(mill[1].regionID, 12);

    // The type 26 notice is for boards only; region 12's rumour is not told in 13.
    EXPECT_TRUE(Valid(false).empty());
    ASSERT_EQ(Valid(true).size(), 1u);
    const auto board = manager->GetNewsOrRumorsForBulletinBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(TM::TokensToString(*board, false), "Notice about The Province.");
    // The macro ids are shared static state, so they must be back at -1 after an answer, or a
    // later text would name this rumour's faction.
    EXPECT_EQ(MacroHelper::idFaction1, -1);
}

TEST_F(RumorMillTest, ClassicRumoursSkipNoticesFlagFourAndPeople)
{
    struct Case
    {
        uint8_t flags;
        uint32_t npc;
        bool imported;
    };
    // Flag bits 1 and 4 each bar a record, as does a nonzero NPCID. Flags 6 fails because it
    // contains 4, although 2 alone passes.
    for (const Case& c : {Case{0, 0, true}, Case{2, 0, true}, Case{1, 0, false}, Case{4, 0, false},
                          Case{6, 0, false}, Case{0, 77, false}})
    {
        manager->SetRumorMill({});
        RumorFile::KorvanmereRumor rumor;
        rumor.Faction1 = 7;
        rumor.Faction2 = 41;
        rumor.Type = 3;
        rumor.RegionID = 13;
        rumor.Flags = c.flags;
        rumor.NPCID = c.npc;
        rumor.TimeLimit = 2'000'000;
        // The imported text stops before the byte 0xFE, so the x behind it must not show up in the
        // entry.
        rumor.RumorText = {'O', 'l', 'd', 0xFE, 'x'};
        manager->ImportClassicRumor(rumor);
        ASSERT_EQ(manager->RumorMill().size(), c.imported ? 1u : 0u) << "flags " << int(c.flags) << " npc " << c.npc;
        if (!c.imported)
            continue;
        const TM::RumorMillEntry& entry = manager->RumorMill()[0];
        EXPECT_EQ(entry.rumorType, TM::RumorType::CommonRumor);
        EXPECT_EQ(entry.listRumorVariants, (Variants{Words({"Old"})}));
        EXPECT_EQ(entry.faction1, 7);
        EXPECT_EQ(entry.faction2, 41);
        EXPECT_EQ(entry.type, 3);
        EXPECT_EQ(entry.regionID, 13);
        // Unlike in a region update, the flags are taken over as they stand rather than worked out
        // from the type. The text id stays 0, since the words come from the record itself.
        EXPECT_EQ(entry.flags, c.flags);
        EXPECT_EQ(entry.timeLimit, 2'000'000u);
        EXPECT_EQ(entry.textID, 0);
        EXPECT_EQ(entry.questID, 0u);
        // Flags 2 is a conversation rumour.
        EXPECT_EQ(Valid(false).size(), 1u);
    }
}

TEST_F(RumorMillTest, RefreshDropsExpiredAndQuestRumours)
{
    TM::RumorMillEntry expired = Common(-1, 8, 1400, "expired");
    expired.timeLimit = StartMinute - 1;
    TM::RumorMillEntry now = Common(-1, 8, 1400, "due now");
    // The edge of the rule: a limit equal to StartMinute is kept, one minute less is dropped. The
    // survivors keep their order.
    now.timeLimit = StartMinute;
    manager->SetRumorMill({Quest(1), expired, now, Common(-1, 8, 1400, "fresh"),
                           Quest(2, TM::RumorType::QuestProgressRumor)});
    manager->RefreshRumorMill();
    ASSERT_EQ(manager->RumorMill().size(), 2u);
    EXPECT_EQ(manager->RumorMill()[0].listRumorVariants[0][0].text, "due now");
    EXPECT_EQ(manager->RumorMill()[1].listRumorVariants[0][0].text, "fresh");
}

TEST_F(RumorMillTest, QuestRumoursComeAndGoByQuestAndKind)
{
    // The inner catch checks the message and throws again, because EXPECT_THROW sees only the type
    // and needs the exception to reach it.
    EXPECT_THROW(
        {
            try
            {
                // The cast picks the overload that takes a pointer; the calls below also use the
                // one that takes the variants themselves.
                manager->AddQuestRumorToRumorMill(1, static_cast<const Variants*>(nullptr));
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "AddQuestRumorToRumorMill(): Message cannot be null.");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(
        {
            try
            {
                manager->AddOrReplaceQuestProgressRumor(1, nullptr);
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "AddOrReplaceQuestProgressRumor(): Message cannot be null.");
                throw;
            }
        },
        std::runtime_error);

    const Variants start = {Words({"started"})}, done = {Words({"done"}), Words({"over"})};
    // Six calls leave four entries: the empty variant list adds nothing, and the second progress
    // rumour for quest 1 takes the place of the first. That puts quest 1's progress at index 2,
    // now with the variants of done.
    manager->AddQuestRumorToRumorMill(1, &start);
    manager->AddQuestRumorToRumorMill(1, Variants{});
    manager->AddQuestRumorToRumorMill(2, done);
    manager->AddOrReplaceQuestProgressRumor(1, &start);
    manager->AddOrReplaceQuestProgressRumor(1, &done);
    manager->AddOrReplaceQuestProgressRumor(2, &start);
    // The list is read again after the removals, so RumorMill() has to give the live list and not
    // a copy.
    const auto& mill = manager->RumorMill();
    ASSERT_EQ(mill.size(), 4u);
    EXPECT_EQ(mill[2].rumorType, TM::RumorType::QuestProgressRumor);
    EXPECT_EQ(mill[2].listRumorVariants, done);

    // Each removal goes by quest and kind together: quest 1 keeps its progress rumour and quest 2
    // its ordinary one.
    manager->RemoveQuestRumorsFromRumorMill(1);
    manager->RemoveQuestProgressRumorsFromRumorMill(2);
    ASSERT_EQ(mill.size(), 2u);
    EXPECT_EQ(mill[0].questID, 2u);
    EXPECT_EQ(mill[0].rumorType, TM::RumorType::QuestRumorMill);
    EXPECT_EQ(mill[1].questID, 1u);
    EXPECT_EQ(mill[1].rumorType, TM::RumorType::QuestProgressRumor);
}

TEST_F(RumorMillTest, NewsAnswersOnceThenRecord1457UnlessTheyKnowMore)
{
    StandInQuests quests;
    TalkServices::Quests = [&] { return &quests; };
    manager->SetRumorMill({Quest(4)});
    EXPECT_EQ(manager->GetNewsOrRumors(), "<4:quest><4:news>");
    EXPECT_EQ(manager->GetNewsOrRumors(), "No news.");

    // Override 1 lifts the limit of one answer, so the same partner tells the rumour again.
    manager->SetBehaviorOverride(1);
    EXPECT_EQ(manager->GetNewsOrRumors(), "<4:quest><4:news>");
    manager->SetBehaviorOverride(0);

    // Without a valid rumour the answer is the same record, and no answer is used up.
    FactionFile::FactionData people;
    // Setting the partner anew starts the answer count at zero; the answers given above would
    // otherwise spoil the check for 0.
    player->FactionData().GetFactionData(41, people);
    manager->SetPartner(*person, people);
    manager->SetRumorMill({Common(12, 8)});
    EXPECT_EQ(manager->GetNewsOrRumors(), "No news.");
    EXPECT_EQ(manager->PartnerData()->numAnswersGivenTellMeAboutOrRumors, 0);

    // A common rumour speaks of its factions in its region (the province's).
    TM::RumorMillEntry war = Common(-1, 8);
    war.listRumorVariants = {Words({"%fx1", " and ", "%fx2", " are at war."})};
    war.faction1 = 7;
    war.faction2 = 41;
    manager->SetRumorMill({war});
    EXPECT_EQ(manager->GetNewsOrRumors(), "The Province and The Fighters Guild are at war.");
    EXPECT_EQ(MacroHelper::idRegion, -1);
}

TEST_F(RumorMillTest, AQuestRumourWithoutItsQuestIsToldAsWritten)
{
    TM::RumorMillEntry quest = Quest(4);
    // No quest hook is set here, so the words come through unwrapped. The line break between them
    // turns into a space.
    quest.listRumorVariants = {{TextFile::Token(F::Text, "quest", 0, 0), TextFile::Token(F::NewLine),
                                TextFile::Token(F::Text, "news", 0, 0)}};
    manager->SetRumorMill({quest});
    EXPECT_EQ(manager->GetNewsOrRumors(), "quest news");
}

TEST_F(RumorMillTest, BoardShowsTheFirstCommonNoticeOnly)
{
    TM::RumorMillEntry questOnBoardText = Quest(3);
    questOnBoardText.textID = 1476;
    // A valid notice with nothing to say. When it stands first, the board stays empty instead of
    // moving on to the next notice.
    TM::RumorMillEntry mute = Common(-1, 1, 1477);
    mute.listRumorVariants.clear();
    manager->SetRumorMill({questOnBoardText, Common(-1, 1, 1476, "first"), Common(-1, 1, 1477, "second")});
    const auto board = manager->GetNewsOrRumorsForBulletinBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(TM::TokensToString(*board, false), "first");

    manager->SetRumorMill({mute, Common(-1, 1, 1476, "later")});
    EXPECT_FALSE(manager->GetNewsOrRumorsForBulletinBoard());
    // The text id fits a board, but flags 8 marks talk matter, so it is not shown.
    manager->SetRumorMill({Common(-1, 8, 1476)});
    EXPECT_FALSE(manager->GetNewsOrRumorsForBulletinBoard());
}

TEST(RumorMillLifecycle, ANewGameEmptiesTheMill)
{
    SceneObject* object = SceneObject::Create("TalkManager");
    TalkManager* manager = object->AddComponent<TalkManager>();
    manager->SetRumorMill({TM::RumorMillEntry{}, TM::RumorMillEntry{}});
    // The manager is told nothing directly; it has to hear the shared event and clear its list by
    // itself.
    StartGameBehaviour::OnNewGame().Raise();
    EXPECT_TRUE(manager->RumorMill().empty());
    Object::DestroyImmediate(object);
}

} // namespace
} // namespace km
