/*
 * Checks the popups through which a player summons a vorai, is offered a quest or picks one from a
 * guild's list. The fixture builds the data on disk and in the player's factions, then each test
 * opens a popup, presses its buttons or calls its handlers, and runs frames so that the window
 * stack can react. Outcomes are read from the top window, the player's gold and flags, the quest
 * machine and the log. Percentile rolls come from a queue and foe spawners are recorded instead of
 * placed, so a test can fix the result of a summoning beforehand. Quest files and quest list rows
 * have to be written before the code that looks them up runs.
 */
#include "CreationFixture.h"

#include "core/settings/SettingsManager.h"
#include "fixtures/LogCapture.h"
#include "player/activation/ActivationServices.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/lists/QuestListsManager.h"
#include "scene/mobiles/ActorServices.h"
#include "text/macros/MacroDataSource.h"
#include "social/talk/StaticNPC.h"
#include "time/WorldTime.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextCursor.h"
#include "ui/elements/TextLabel.h"
#include "ui/movies/FLCPlayer.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "utility/Dice100.h"
#include "windows/services/popups/KorvanmereGuildServicePopupWindow.h"
#include "windows/services/popups/KorvanmereQuestOfferWindow.h"
#include "windows/services/popups/KorvanmereQuestPopupWindow.h"
#include "windows/services/popups/KorvanmereVoraiSummonedWindow.h"
#include "windows/services/popups/KorvanmereWitchesCovenPopupWindow.h"
#include "windows/services/popups/StaticNPCClickRouting.h"
#include "windows/services/popups/PopupsRegistration.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;
using Vorai = KorvanmereQuestPopupWindow::VoraiData;
using W = WeatherType;

constexpr int32_t CovenId = 500;
constexpr int32_t GuildId = 600;
constexpr int32_t SummonerRep = 50;              // cost 200000 - 50 x 1000
constexpr int32_t SummoningCost = 150000;

// A popup of the base alone: no texts of its own, no quests to look up.
class TestQuestPopup : public KorvanmereQuestPopupWindow
{
public:
    using KorvanmereQuestPopupWindow::KorvanmereQuestPopupWindow;
    using KorvanmereQuestPopupWindow::ShowOfferPrompt;
    // The base takes a raw pointer, so the source is a member and lives as long as the popup does.
    MacroDataSource* GetMacroDataSource() override { return &source; }
    void GetQuest() override {}

private:
    MacroDataSource source;
};

// The summoning's texts and factions of our own (a coven of the witches'
// guild group, a guild, the sixteen vorai), the popups registered as the
// game registers them, percentile dice a test scripts and a quest machine.
class QuestPopupsTest : public fixtures::CreationFixture
{
protected:
    // The order matters: texts, animation and factions come first, then the statics are reset and
    // the tables copied, and only then does the quest machine start and the popups register. A
    // machine started earlier would begin without the tables folder.
    QuestPopupsTest()
    {
        fixtures::TextRscWriter text;
        const std::pair<uint16_t, const char*> records[] = {
            {454, "Not enough gold."}, {480, "No vorai answers today."}, {481, "Summon %dae?"},
            {482, "You called me before."}, {484, "Nothing answers."}, {600, "No work today."}};
        for (const auto& [id, record] : records)
            text.TextRecord(id, record);
        WriteText(text);
        WriteAnimation("CRESSIL.FLC");

        // Works on a copy of the player's dictionary and hands it back whole at the end, so
        // factions that are not touched here stay as they were.
        FactionFile::FactionDictionary factions = player->FactionData().FactionDict();
        // Indexing creates the entry when the id is new. For an id that already exists only these
        // five fields change and the rest of the entry is kept.
        const auto add = [&](int32_t id, int32_t type, const std::string& name, int32_t rep, int32_t ggroup) {
            FactionFile::FactionData& faction = factions[id];
            faction.id = id;
            faction.type = type;
            faction.name = name;
            faction.rep = rep;
            faction.ggroup = ggroup;
        };
        // The id 419 matters, not just the group: the first test expects this coven to call the
        // same vorai on any day, while CovenId of the same group 22 draws one.
        add(419, 8, "The Glenmorrow Witches", 0, 22);
        add(CovenId, 8, "The Fen Coven", SummonerRep, 22);
        add(GuildId, 2, "The Mages", SummonerRep, 13);
        // The names end up in prompts: faction 3 becomes "Vorai 3", which the coven test finds
        // again in "Summon Vorai 3?".
        for (int32_t id = 1; id <= 16; ++id)
            add(id, 0, "Vorai " + std::to_string(id), 0, -1);
        player->FactionData().SetFactionDict(std::move(factions));

        // Both singletons outlive a test, so what an earlier one loaded has to go before this
        // test's folder is read.
        QuestMachine::ResetStatics();
        QuestListsManager::ResetStatics();
        // The whole folder is copied so that WriteQuestList can replace one table in it without
        // touching the source assets.
        fs::copy(SourceAsset("Tables"), Assets() / "Tables", fs::copy_options::recursive);
        machine = SceneObject::Create(QuestMachine::objectName)->AddComponent<QuestMachine>();
        machine->EnsureStarted();
        PopupsRegistration::RegisterWithGame();

        // Scripted values are handed out front first, whatever range is asked for. With the queue
        // empty a roll gives the lowest value of its range, so a test that scripts too few rolls
        // still gets a fixed result.
        Dice100::SetSource([this](int32_t min, int32_t) {
            if (dice.empty())
                return min;
            const int32_t value = dice.front();
            dice.pop_front();
            return value;
        });
        // Stands in for the real spawner: the settings are kept for the test to inspect and no foe
        // enters the scene.
        ActorServices::AddFoeSpawner = [this](SceneObject&, const FoeSpawnerSettings& settings) {
            spawners.push_back(settings);
        };
    }
    // The dice source and the spawner hook capture this fixture, so they are taken out before its
    // members are destroyed. Left in place they would write to a dead queue and vector.
    ~QuestPopupsTest() override
    {
        Dice100::SetSource(nullptr);
        ActorServices::AddFoeSpawner = nullptr;
        ActivationServices::ClickStaticNPC = nullptr;
        QuestListsManager::ResetStatics();
        QuestMachine::ResetStatics();
        UIWindowFactory::Reset();
    }

    // A script with the offer (1000), the refusal (1001) and the acceptance
    // (1002) and no logic; every line is two tokens.
    void WriteQuest(const std::string& name, int32_t offerLines = 2, const std::string& displayName = {}) const
    {
        // Succeeds as well when the folder is already there, so a test may write several quests.
        fs::create_directories(Assets() / "Quests");
        // Binary mode keeps the explicit "\r\n" as written; text mode on Windows would turn it
        // into "\r\r\n".
        std::ofstream out(Assets() / "Quests" / (name + ".txt"), std::ios::binary);
        out << "Quest: " << name << "\r\n";
        // Without a display name the line is left out altogether, which is the case the guild list
        // test needs for its fallback to the quest's name.
        if (!displayName.empty())
            out << "DisplayName: " << displayName << "\r\n";
        out << "QRC:\r\nMessage: 1000\r\n";
        // The count sets the length of the offer in tokens: the default 2 lines give 4 tokens, 8
        // lines give 16.
        for (int32_t i = 0; i < offerLines; ++i)
            out << "Offer line " << i << ".\r\n";
        out << "\r\nMessage: 1001\r\nThen go.\r\n\r\nMessage: 1002\r\nIt is agreed.\r\n\r\nQBN:\r\n  \r\n";
    }

    // Days of the year count from 1, while month and day of the clock count from 0 with 30 days to
    // a month. Day 33 becomes month 1, day 2, and day 100 becomes month 3, day 9.
    void SetDayOfYear(int32_t day)
    {
        KorvanmereDateTime& now = core->WorldTime().Now();
        now.Month = (day - 1) / 30;
        now.Day = (day - 1) % 30;
    }

    // The quest list of the tables folder: the rows, read on the lists' first use.
    void WriteQuestList(const std::vector<std::string>& rows) const
    {
        // Opening the stream truncates the copied table, so the lists hold these rows and none of
        // the originals. Call it before the first use of QuestListsManager in a test.
        std::ofstream list(Assets() / "Tables" / "QuestList-KMC.txt", std::ios::binary);
        list << "schema: *name,group,membership,minReq,flag\r\n";
        for (const std::string& row : rows)
            list << row << "\r\n";
    }

    // The caller shares ownership, so the popup stays usable after it has left the window stack;
    // the price test pushes the same one a second time.
    std::shared_ptr<TestQuestPopup> PushPopup()
    {
        auto popup = std::make_shared<TestQuestPopup>(&ui->UserInterfaceManager());
        ui->UserInterfaceManager().PushWindow(popup);
        Frame();
        return popup;
    }

    std::string BoxText() const
    {
        std::string text;
        if (const auto box = TopBox())
            for (const auto& label : box->Label()->TextLabels())
                text += label->Text();
        return text;
    }

    // Null when the top window is of another kind, so it also serves to check that no vorai has
    // come.
    std::shared_ptr<KorvanmereVoraiSummonedWindow> TopSummoned() const
    {
        return std::dynamic_pointer_cast<KorvanmereVoraiSummonedWindow>(ui->UserInterfaceManager().TopWindowPtr());
    }

    // The coven's vorai of today is entry `index`.
    void CovenOffersToday(int32_t index)
    {
        // The stored day has to equal the clock's day. ChooseVorai then keeps the stored entry;
        // with differing days it would draw a new one and overwrite the index.
        player->VoraiSummonIndex = index;
        player->VoraiSummonDay = 100;
        SetDayOfYear(100);
    }

    // Asks the popup to summon for the faction and answers Yes.
    void Summon(TestQuestPopup& popup, int32_t factionId, std::vector<int32_t> rolls)
    {
        // The first value decides whether Zhalgoth comes instead, the second whether the summoning
        // succeeds. Assigning drops rolls left over from an earlier call, so each summoning starts
        // with its own script.
        dice.assign(rolls.begin(), rolls.end());
        popup.VoraiSummoningService(factionId);
        // A failed assertion returns from this helper only; the test that called it carries on
        // with its next line.
        ASSERT_NE(TopBox(), nullptr);
        // The handler is called directly with the prompt as sender, so no button has to be found
        // and clicked. The frame after it lets the windows it opened or closed settle.
        popup.ConfirmSummon_OnButtonClick(TopBox().get(), MessageBoxButtons::Yes);
        Frame();
    }

    fixtures::LogCapture log;
    QuestMachine* machine = nullptr;
    // Rolls still to come, taken from the front.
    std::deque<int32_t> dice;
    // Settings of the spawners asked for so far. Tests with several cases clear it between them,
    // since it grows over the whole test.
    std::vector<FoeSpawnerSettings> spawners;
};

// Three kinds of summoner are compared: the coven 419 with a fixed vorai, a guild bound to the
// calendar, and other covens with a daily draw that is stored on the player.
TEST_F(QuestPopupsTest, TheVoraiOfTheDayDependsOnTheSummonerAndTheDate)
{
    FactionFile::FactionData glenmorrow, coven, guild;
    ASSERT_TRUE(player->FactionData().GetFactionData(419, glenmorrow));
    ASSERT_TRUE(player->FactionData().GetFactionData(CovenId, coven));
    ASSERT_TRUE(player->FactionData().GetFactionData(GuildId, guild));
    const struct
    {
        // Held by reference, so the three factions above have to outlive the table.
        const FactionFile::FactionData& summoner;
        int32_t day;
        int32_t factionId;
    } cases[] = {
        {glenmorrow, 1, 4},   // the Glenmorrow witches: entry 0 on any day
        {glenmorrow, 300, 4},
        {guild, 32, 9},       // a guild: the vorai of that day
        {guild, 33, 0},       // none on other days
        {guild, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KorvanmereQuestPopupWindow::ChooseVorai(c.summoner, c.day).factionId, c.factionId)
            << c.summoner.name << " on day " << c.day;

    // A coven draws one of entries 1..15 once a day and keeps it.
    player->VoraiSummonIndex = 0;
    // Index 0 was stored beforehand. It lies outside the coven's range, so finding 1 to 15
    // afterwards proves that a draw took place.
    const Vorai first = KorvanmereQuestPopupWindow::ChooseVorai(coven, 40);
    EXPECT_GE(player->VoraiSummonIndex, 1);
    EXPECT_LE(player->VoraiSummonIndex, 15);
    EXPECT_EQ(player->VoraiSummonDay, 40);
    // Ties the returned data to the stored index: a draw that saved one entry and returned another
    // would fail here.
    EXPECT_EQ(first.factionId, KorvanmereQuestPopupWindow::voraiData[player->VoraiSummonIndex].factionId);
    // One equal answer could be luck if each visit drew again; five in a row make that very
    // unlikely.
    for (int32_t visit = 0; visit < 5; ++visit)
        EXPECT_EQ(KorvanmereQuestPopupWindow::ChooseVorai(coven, 40).vidFile, first.vidFile) << "the same day";
    // The new draw may land on the same entry as the day before, so the test checks the stored day
    // and the range but not that the vorai differs.
    KorvanmereQuestPopupWindow::ChooseVorai(coven, 41);
    EXPECT_EQ(player->VoraiSummonDay, 41) << "a new day draws again";
    EXPECT_GE(player->VoraiSummonIndex, 1);
}

// Rain and storm are separate flags and do not stand in for each other: a storm without rain earns
// a rain vorai nothing, and rain without a storm earns a thunder vorai nothing. A vorai with no
// weather of its own gets its 30 in any case.
TEST_F(QuestPopupsTest, TheBonusComesWithTheVoraisWeather)
{
    const struct
    {
        W cond;
        bool raining, storming;
        int32_t bonus;
    } cases[] = {
        {W::None, false, false, 30}, {W::None, true, true, 30},    {W::Rain, true, false, 30},
        {W::Rain, false, false, 0},  {W::Rain, false, true, 0},    {W::Thunder, false, true, 30},
        {W::Thunder, true, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KorvanmereQuestPopupWindow::SummoningBonus(c.cond, c.raining, c.storming), c.bonus)
            << static_cast<int32_t>(c.cond) << " rain " << c.raining << " storm " << c.storming;
}

// One popup goes through the outcomes in order of progress: no vorai, too little gold, a missing
// quest, success and a repeated call. The steps build on each other, since the quest file and the
// Summoned flag of one step are still there in the next.
TEST_F(QuestPopupsTest, ASummoningAsksThePriceAndTakesItOnlyOnceTheVoraisQuestLoads)
{
    auto popup = PushPopup();

    // No vorai on this day at a guild: record 480.
    SetDayOfYear(33);
    // Day 33 has no vorai for a guild, so the box comes at once, without a price or a question.
    popup->VoraiSummoningService(GuildId);
    EXPECT_EQ(BoxText(), "No vorai answers today.");
    ui->UserInterfaceManager().PopWindow();

    // Too little gold: the price, nothing taken.
    CovenOffersToday(1);
    // One gold piece short, so a comparison that is off by one shows up here.
    player->SetGoldPieces(SummoningCost - 1);
    Summon(*popup, CovenId, {100, 1});
    EXPECT_NE(BoxText().find("It costs 150000 gold pieces."), std::string::npos) << BoxText();
    EXPECT_NE(BoxText().find("Not enough gold."), std::string::npos) << BoxText();
    EXPECT_EQ(player->GetGoldAmount(), SummoningCost - 1);
    ui->UserInterfaceManager().PopWindow();

    // The roll succeeds but the vorai's quest is missing: nothing is spent.
    player->SetGoldPieces(SummoningCost);
    // A roll of 100 misses the 5% for Zhalgoth and a 1 is within the 60% chance, so the missing
    // quest file is the one thing that stops this summoning.
    Summon(*popup, CovenId, {100, 1});
    EXPECT_EQ(player->GetGoldAmount(), SummoningCost);
    EXPECT_FALSE(player->FactionData().GetFlag(1, FactionFile::Flags::Summoned));
    EXPECT_TRUE(log.Contains("no quest V0C00Y00; nothing is taken"));
    EXPECT_EQ(TopSummoned(), nullptr);

    // With the quest: the gold and the vorai's one answer go, the vorai comes.
    WriteQuest("V0C00Y00");
    // The file was written after a failed attempt in the same test, so this also shows that the
    // earlier miss is not remembered.
    Summon(*popup, CovenId, {100, 1});
    EXPECT_EQ(player->GetGoldAmount(), 0);
    // Entry 1 of the vorai table belongs to faction 1, so this is the flag of the vorai just
    // called.
    EXPECT_TRUE(player->FactionData().GetFlag(1, FactionFile::Flags::Summoned));
    // The cost follows from the reputation: 200000 - 50 x 1000 = 150000. The roll shown is the
    // second scripted value, the one measured against the 60%.
    EXPECT_TRUE(log.Contains("Summoning CRESSIL with chance = 60%, Zhalgoth chance = 5%, roll = 1, summoner rep = 50, "
                             "cost: 150000"));
    auto summoned = TopSummoned();
    ASSERT_NE(summoned, nullptr);
    ASSERT_NE(summoned->VoraiQuest(), nullptr);
    EXPECT_EQ(summoned->VoraiQuest()->QuestName(), "V0C00Y00");
    EXPECT_FALSE(summoned->AnswerGiven());
    // The popup has left the stack, though the local pointer still keeps the object alive.
    EXPECT_FALSE(ui->UserInterfaceManager().ContainsWindow(popup.get())) << "the popup made way";

    // Summoned again: record 482 only, already answered.
    ui->UserInterfaceManager().PopWindow();
    ui->UserInterfaceManager().PushWindow(popup);
    Frame();
    player->SetGoldPieces(SummoningCost);
    // The Summoned flag set above changes the outcome: the window opens without a quest and counts
    // as answered from the start. The gold is taken all the same.
    Summon(*popup, CovenId, {100, 1});
    summoned = TopSummoned();
    ASSERT_NE(summoned, nullptr);
    EXPECT_EQ(summoned->VoraiQuest(), nullptr);
    EXPECT_TRUE(summoned->AnswerGiven());
    Frame();
    EXPECT_EQ(summoned->Chunk().front().text, "You called me before.");
    EXPECT_EQ(player->GetGoldAmount(), 0);
}

// A roll equal to the chance would still be in doubt, so 61 against a chance of 60 is used: the
// smallest roll that has to fail.
TEST_F(QuestPopupsTest, AFailedRollKeepsTheGoldAndACovenSendsFoes)
{
    const struct
    {
        int32_t summoner;
        std::vector<int32_t> rolls;
        bool foes;
    } cases[] = {
        {CovenId, {100, 61}, true}, // chance 0 + 30 + 30 = 60
        {GuildId, {100, 61}, false},
    };
    for (const auto& c : cases)
    {
        auto popup = PushPopup();
        // Day 1: the guild's vorai is entry 1, as is the coven's of today.
        SetDayOfYear(1);
        player->VoraiSummonIndex = 1;
        player->VoraiSummonDay = 1;
        // Drops the coven's spawner before the guild's turn, where none is expected.
        spawners.clear();
        player->SetGoldPieces(SummoningCost);
        Summon(*popup, c.summoner, c.rolls);
        // A failed roll costs the full price, unlike a missing quest, which costs nothing.
        EXPECT_EQ(player->GetGoldAmount(), 0) << c.summoner;
        EXPECT_EQ(BoxText(), "Nothing answers.") << c.summoner;
        ASSERT_EQ(spawners.size(), c.foes ? 1u : 0u) << c.summoner;
        if (c.foes)
        {
            // The number of foes is random, so its range is checked and not one value.
            EXPECT_GE(spawners[0].SpawnCount, 1);
            EXPECT_LE(spawners[0].SpawnCount, 3);
            EXPECT_EQ(spawners[0].MinDistance, 4.0f);
            EXPECT_EQ(spawners[0].MaxDistance, 64.0f);
            EXPECT_TRUE(spawners[0].LineOfSightCheck);
            EXPECT_FALSE(spawners[0].AlliedToPlayer);
        }
        // Leaves an empty stack, so that BoxText in the next case cannot read a box of this one.
        while (ui->UserInterfaceManager().WindowCount() > 0)
            ui->UserInterfaceManager().PopWindow();
    }
}

// Tests both sides of the 5% limit: 5 is still a hit and 6 is a miss that leaves the coven's own
// entry 1.
TEST_F(QuestPopupsTest, ARollOfFiveOrLessBringsZhalgoth)
{
    const struct
    {
        int32_t zhalgothRoll;
        const char* vidFile;
    } cases[] = {{5, "ZHALGOTH.FLC"}, {6, "CRESSIL.FLC"}};
    for (const auto& c : cases)
    {
        auto popup = PushPopup();
        CovenOffersToday(1);
        player->SetGoldPieces(SummoningCost);
        Summon(*popup, CovenId, {c.zhalgothRoll, 100});
        // The choice of vorai is made before the success roll counts. In the second case the 100
        // is over the 60% chance, yet the popup still names CRESSIL.
        EXPECT_EQ(popup->VoraiToSummon().vidFile, c.vidFile) << c.zhalgothRoll;
        while (ui->UserInterfaceManager().WindowCount() > 0)
            ui->UserInterfaceManager().PopWindow();
    }
}

TEST_F(QuestPopupsTest, TheSummonedVoraiSpeaksInChunksOfEightAndTakesYesBeforeNo)
{
    // 8 lines: 16 tokens, two chunks, the second the last.
    WriteQuest("V0C00Y00", 8);
    // In "ny" the n comes first and still loses, because a yes anywhere in the frame's text is
    // looked for before a no. The capital in the other case shows that upper case counts too.
    const struct
    {
        std::string typed;
        bool accepted;
    } cases[] = {{"ny", true}, {"N", false}};
    for (const auto& c : cases)
    {
        // Each case needs a quest of its own: the window takes it over and it is gone after the
        // answer.
        std::unique_ptr<Quest> quest = QuestListsManager::Instance().GetQuest("V0C00Y00", 0);
        ASSERT_NE(quest, nullptr);
        // The inner unique_ptr remains the one owner of the quest; the shared_ptr around it is a
        // handle that can be copied. After the move the local pointer is null.
        auto window = std::make_shared<KorvanmereVoraiSummonedWindow>(
            &ui->UserInterfaceManager(), KorvanmereQuestPopupWindow::voraiData[1],
            std::make_shared<std::unique_ptr<Quest>>(std::move(quest)));
        ui->UserInterfaceManager().PushWindow(window);
        Frame();
        Frame();
        ASSERT_EQ(window->MessageTokens().size(), 16u);
        EXPECT_EQ(window->Chunk().size(), 8u);
        EXPECT_EQ(window->Chunk()[0].text, "Offer line 0.");
        EXPECT_FALSE(window->LastChunk());
        EXPECT_FALSE(window->Cursor()->Enabled());

        window->PlayerPanel()->TriggerMouseClick();
        EXPECT_TRUE(window->LastChunk());
        EXPECT_EQ(window->Chunk()[0].text, "Offer line 4.");
        EXPECT_TRUE(window->Cursor()->Enabled()) << "the cursor waits for the answer";
        EXPECT_EQ(window->Cursor()->Position(), Vector2(310.0f, 190.0f));
        window->PlayerPanel()->TriggerMouseClick();
        EXPECT_TRUE(ui->UserInterfaceManager().ContainsWindow(window.get())) << "clicks wait for the answer";

        spawners.clear();
        // Typed text is picked up in the next frame, so the answer has no effect before Frame has
        // run.
        Input::ReportText(c.typed);
        Frame();
        EXPECT_TRUE(window->AnswerGiven()) << c.typed;
        EXPECT_FALSE(window->Cursor()->Enabled());
        // The answer's message, two tokens padded with new lines.
        EXPECT_EQ(window->Chunk()[0].text, c.accepted ? "It is agreed." : "Then go.") << c.typed;
        // A chunk keeps its 8 entries even for a short message: the two tokens of the answer come
        // first and new lines fill the rest up to index 7.
        EXPECT_EQ(window->Chunk()[7].formatting, TextFile::Formatting::NewLine);
        EXPECT_EQ(machine->FindQuests("V0C00Y00").size(), c.accepted ? 1u : 0u) << c.typed;
        // The two endings exclude each other: a yes starts the quest and sends no foes, a no
        // starts nothing and leaves one spawner.
        ASSERT_EQ(spawners.size(), c.accepted ? 0u : 1u) << c.typed;
        if (!c.accepted)
        {
            EXPECT_GE(spawners[0].SpawnCount, 3);
            EXPECT_LE(spawners[0].SpawnCount, 5);
            EXPECT_EQ(spawners[0].MinDistance, 8.0f);
        }
        window->PlayerPanel()->TriggerMouseClick();
        EXPECT_FALSE(ui->UserInterfaceManager().ContainsWindow(window.get())) << "the last words close it";
        // Ends the quest started by the yes, which would otherwise still be found when the no
        // expects none.
        machine->ClearState();
    }
}

TEST_F(QuestPopupsTest, AnOfferAcceptedStartsTheQuestAndOneDeclinedIsDisposed)
{
    WriteQuest("KMOFFER");
    for (const bool accept : {true, false})
    {
        auto popup = PushPopup();
        // The popup becomes the owner of the quest here. Setting it directly skips the lookup,
        // which TestQuestPopup leaves empty.
        popup->SetOfferedQuest(QuestListsManager::Instance().GetQuest("KMOFFER", 0));
        ASSERT_TRUE(popup->ShowOfferPrompt());
        Frame();
        const auto prompt = TopBox();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(BoxText(), "Offer line 0.Offer line 1.");
        popup->OfferQuest_OnButtonClick(prompt.get(), accept ? MessageBoxButtons::Yes : MessageBoxButtons::No);
        Frame();
        EXPECT_EQ(BoxText(), accept ? "It is agreed." : "Then go.");
        // Empty after either answer: on yes the quest has gone to the machine, on no it has been
        // dropped.
        EXPECT_EQ(popup->OfferedQuest(), nullptr);
        EXPECT_EQ(machine->FindQuests("KMOFFER").size(), accept ? 1u : 0u);
        // The acceptance's box closes the popup with it; the refusal's leaves it.
        const auto answer = TopBox();
        ASSERT_NE(answer, nullptr);
        answer->CloseWindow();
        Frame();
        // Reads as "still open exactly when declined", hence the negated flag as the expected
        // value.
        EXPECT_EQ(ui->UserInterfaceManager().ContainsWindow(popup.get()), !accept) << accept;
        while (ui->UserInterfaceManager().WindowCount() > 0)
            ui->UserInterfaceManager().PopWindow();
        machine->ClearState();
    }
}

TEST_F(QuestPopupsTest, ATownspersonOffersASocialQuestOrHasNoWork)
{
    // The one row belongs to Merchants, so a Nobility townsperson has nothing to draw from and
    // record 600 is shown.
    WriteQuestList({"KMOFFER, Merchants, N, 0, 0"});
    WriteQuest("KMOFFER");
    StaticNPC::NPCData npc;
    npc.factionID = GuildId;
    const struct
    {
        FactionFile::SocialGroups group;
        std::string text;
    } cases[] = {{FactionFile::SocialGroups::Merchants, "Offer line 0.Offer line 1."},
                 {FactionFile::SocialGroups::Nobility, "No work today."}};
    for (const auto& c : cases)
    {
        // The arguments go by position: manager, person, social group and a flag. The manager is
        // cast to its interface type because std::any gives a value back only under the exact type
        // it was stored as.
        std::shared_ptr<IUserInterfaceWindow> offer = UIWindowFactory::GetInstanceWithArgs(
            UIWindowType::QuestOffer,
            {static_cast<IUserInterfaceManager*>(&ui->UserInterfaceManager()), npc, c.group, false});
        ASSERT_NE(std::dynamic_pointer_cast<KorvanmereQuestOfferWindow>(offer), nullptr);
        ui->UserInterfaceManager().PushWindow(offer);
        Frame();
        Frame();
        // The offer window takes itself off the stack and leaves just its message box, with work
        // to offer or without.
        EXPECT_FALSE(ui->UserInterfaceManager().ContainsWindow(offer.get())) << "only the carrier of the offer";
        EXPECT_EQ(BoxText(), c.text);
        while (ui->UserInterfaceManager().WindowCount() > 0)
            ui->UserInterfaceManager().PopWindow();
    }
    EXPECT_TRUE(log.Contains("Offering quest KMOFFER from Social group"));
}

// A witch of a coven opens the coven's popup; its summoning names the
// coven's vorai of the day.
TEST_F(QuestPopupsTest, AWitchOfACovenOpensTheCovensPopup)
{
    WritePicture("DAED00I0.IMG", 130, 51);
    StaticNPC* witch = SceneObject::Create("Witch")->AddComponent<StaticNPC>();
    // The coven's faction id on the person is what leads the click to this popup; any other
    // faction in its place would be routed by its own rules.
    witch->SetLayoutData(2, Genders::Female, CovenId, 9);
    ASSERT_TRUE(StaticNPCClickRouting::ClickStaticNPC(*witch));
    Frame();
    auto coven =
        std::dynamic_pointer_cast<KorvanmereWitchesCovenPopupWindow>(ui->UserInterfaceManager().TopWindowPtr());
    ASSERT_NE(coven, nullptr);
    EXPECT_EQ(coven->MainPanel()->Size(), Vector2(130.0f, 51.0f));
    // Set after the popup has opened, which works because the vorai is chosen at the click on the
    // summon button and not when the window is built.
    CovenOffersToday(3);
    coven->SummonButton()->TriggerMouseClick();
    Frame();
    EXPECT_EQ(BoxText(), "Summon Vorai 3?") << "the coven's vorai of today, entry 3";
    // Two buttons tell the question apart from a plain notice such as record 480.
    ASSERT_EQ(TopBox()->Buttons().size(), 2u) << "Yes and No";
    ui->UserInterfaceManager().PopWindow();
    coven->ExitButton()->TriggerMouseClick();
    Frame();
    EXPECT_FALSE(ui->UserInterfaceManager().ContainsWindow(coven.get()));
}

// With the quest list box on, the guild's list has a row for each quest of
// the pool that loads, and row i offers entry i of what is left.
TEST_F(QuestPopupsTest, TheGuildsQuestListShowsTheQuestsThatLoad)
{
    // Five rows but three quest files: KMQB and KMQD have none and cannot load. The gaps lie
    // between the good entries, so an index that still counted them would point to the wrong
    // quest.
    WriteQuestList({"KMQA, MagesGuild, N, 0, 0", "KMQB, MagesGuild, N, 0, 0", "KMQC, MagesGuild, N, 0, 0",
                    "KMQD, MagesGuild, N, 0, 0", "KMQE, MagesGuild, N, 0, 0"});
    WriteQuest("KMQA", 1, "The First");
    WriteQuest("KMQC", 1);
    WriteQuest("KMQE", 2, "The Fifth");
    WritePicker();
    KorvanmereCore::Settings().SetGuildQuestListBox(true);
    StaticNPC* questor = SceneObject::Create("Questor")->AddComponent<StaticNPC>();
    questor->SetLayoutData(1, Genders::Male, static_cast<int32_t>(GuildNpcServices::MG_Quests), 7);
    auto popup = std::make_shared<KorvanmereGuildServicePopupWindow>(&ui->UserInterfaceManager(), questor,
                                                                     FactionFile::GuildGroups::MagesGuild, 0);
    ui->UserInterfaceManager().PushWindow(popup);
    Frame();
    // Opening the popup may put message boxes over it. They are popped first, so that the next box
    // found is the one GetQuest opens.
    while (TopBox())
        ui->UserInterfaceManager().PopWindow();

    popup->GetQuest();
    Frame();
    const auto gettingQuests = TopBox();
    ASSERT_NE(gettingQuests, nullptr) << "the getting-quests box first";
    // The list appears only once this box has closed, so the test has to close it and run a frame.
    gettingQuests->CloseWindow();
    Frame();
    auto picker = std::dynamic_pointer_cast<KorvanmereListPickerWindow>(ui->UserInterfaceManager().TopWindowPtr());
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->ListBox().Count(), 3);
    EXPECT_EQ(picker->ListBox().GetItem(0).textLabel->Text(), "The First");
    EXPECT_EQ(picker->ListBox().GetItem(1).textLabel->Text(), "KMQC") << "no display name: the quest's name";
    EXPECT_EQ(picker->ListBox().GetItem(2).textLabel->Text(), "The Fifth");
    ASSERT_EQ(popup->QuestPool().size(), 3u) << "the entries that failed left the pool";

    // Row 2 is KMQE in the shortened pool. In the full list of five, index 2 would have been KMQC.
    popup->QuestPicker_OnItemPicked(2);
    Frame();
    EXPECT_EQ(BoxText(), "Offer line 0.Offer line 1.") << "the third row offers the fifth entry";
    EXPECT_TRUE(log.Contains("Offering quest KMQE from Guild"));
    // A pick uses up the pool, so a later request has to fill it again.
    EXPECT_TRUE(popup->QuestPool().empty());
    KorvanmereCore::Settings().SetGuildQuestListBox(false);
}

} // namespace
} // namespace km
