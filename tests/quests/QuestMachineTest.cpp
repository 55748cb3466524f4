/*
 * Drives the quest machine through the life of its quests: scheduling, starting, ticking, failing,
 * retiring, purging and clearing, plus name checks, table loading and the log file. Quests are
 * small scripts of test actions whose effects show up in Calls(), while the announcements of the
 * machine are gathered in one list. Time moves only where a test calls Tick or AdvanceSeconds, so
 * the number and order of those calls is part of what is checked.
 */
#include "QuestFixture.h"

#include "core/settings/SettingsManager.h"
#include "engine/FileText.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using fixtures::QuestFixture;
using testing::ElementsAre;

// Records the three static announcements in a single list, so a test can check their order
// relative to each other and not just that each one came.
class QuestMachineTest : public QuestFixture
{
protected:
    // Declared ahead of the connections because members are destroyed in reverse order: the vector
    // outlives the connections whose lambdas write to it.
    std::vector<std::string> events;
    Connection started = QuestMachine::OnQuestStarted().Add(
        [this](Quest& quest) { events.push_back("started " + quest.QuestName()); });
    Connection ended =
        QuestMachine::OnQuestEnded().Add([this](Quest& quest) { events.push_back("ended " + quest.QuestName()); });
    Connection failed = QuestMachine::OnQuestErrorTermination().Add(
        [this](Quest& quest) { events.push_back("error " + quest.QuestName()); });
};

TEST_F(QuestMachineTest, AScheduledQuestStartsAtTheNextTickAndIsAnnouncedOnce)
{
    // Handing the quest over neither counts nor announces it; both wait for the tick below.
    machine->ScheduleQuest(Parse("LATER", {"test cmd run"}));
    EXPECT_EQ(machine->QuestCount(), 0);
    EXPECT_TRUE(events.empty());
    machine->Tick();
    EXPECT_THAT(events, ElementsAre("started LATER"));
    EXPECT_THAT(Calls(), ElementsAre("run")) << "it also runs in that tick";
    machine->Tick();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(machine->QuestCount(), 1);
}

TEST_F(QuestMachineTest, AFailingQuestIsTerminatedAndRemovedWhileTheOthersRunOn)
{
    Start("BROKEN", {"test throw bad"});
    Start("FINE", {"test cmd fine"});
    machine->Tick();
    // The error is announced before the end, and a failing quest gets both. "bad" among the calls
    // shows that the action ran before it threw.
    EXPECT_THAT(events, ElementsAre("started BROKEN", "started FINE", "error BROKEN", "ended BROKEN"));
    EXPECT_THAT(Calls(), ElementsAre("bad", "fine"));
    EXPECT_THAT(machine->FindQuests("BROKEN"), testing::IsEmpty());
    EXPECT_TRUE(log.Contains("[BROKEN] Error in quest follows. Terminating quest runtime."));
    EXPECT_TRUE(log.Contains("boom in bad"));
    ASSERT_EQ(machine->GetStoredExceptions().size(), 1u);
    EXPECT_EQ(machine->GetStoredExceptions()[0].questName, "BROKEN");
}

TEST_F(QuestMachineTest, AProtectedQuestThatThrowsOnlyLogs)
{
    // The task's condition holds in both ticks, so the action throws twice. That gives two stored
    // exceptions and still no error or end announced.
    Quest& quest = Start("_serwenn", {"_t_ task:", "test always go", "test throw bad"});
    SetCondition("go", true);
    machine->Tick();
    machine->Tick();
    EXPECT_EQ(machine->GetQuest(quest.UID()), &quest);
    EXPECT_FALSE(quest.QuestTombstoned());
    EXPECT_EQ(machine->GetStoredExceptions().size(), 2u);
    EXPECT_TRUE(log.Contains("[_serwenn] Exception in protected quest. Logging only."));
    EXPECT_THAT(events, ElementsAre("started _serwenn"));
}

TEST_F(QuestMachineTest, AtMostOneHundredExceptionsAreKeptOldestFirst)
{
    Quest& quest = Start("S0000999", {"x"});
    // The messages run from "0" to "100", which is one more than the limit, so "0" is pushed out
    // and "1" becomes the oldest.
    for (int32_t i = 0; i < 101; ++i)
        machine->StoreQuestException(quest, nullptr, std::to_string(i));
    const std::vector<QuestMachine::StoredException> stored = machine->GetStoredExceptions();
    ASSERT_EQ(stored.size(), 100u);
    EXPECT_EQ(stored.front().message, "1");
    EXPECT_EQ(stored.back().message, "100");
}

TEST_F(QuestMachineTest, AFinishedQuestIsRetiredAtOnceAndRemovedOnlyAfterSevenDays)
{
    Quest& quest = Start("DONE", {"test end e"});
    // Taken now because the reference to the quest may not be used once the machine has removed
    // it; the checks after that go by the UID.
    const uint64_t uid = quest.UID();
    machine->Tick();
    machine->Tick();
    EXPECT_FALSE(quest.QuestComplete());
    machine->Tick();
    EXPECT_TRUE(machine->IsQuestTombstoned(uid)) << "complete and retired in the same tick";
    EXPECT_THAT(events, ElementsAre("started DONE", "ended DONE"));
    EXPECT_THAT(machine->GetAllActiveQuests(), testing::IsEmpty());
    // Seven days of 86400 seconds make 604800. The limit itself still keeps the quest, and one
    // second more removes it.
    AdvanceSeconds(604800);
    machine->Tick();
    EXPECT_NE(machine->GetQuest(uid), nullptr) << "exactly seven days is not enough";
    AdvanceSeconds(1);
    machine->Tick();
    EXPECT_EQ(machine->GetQuest(uid), nullptr);
    EXPECT_FALSE(machine->IsQuestComplete(uid));
    EXPECT_FALSE(machine->RemoveQuest(nullptr));
}

TEST_F(QuestMachineTest, RetiringAskedForDuringTheUpdatesWaitsForTheirEnd)
{
    // The first quest retires the second, as a cure retires its curse's quest.
    Start("CURE", {"test retire CURSE"});
    // Started second, so the retiring action runs before this quest's own update. Retiring it on
    // the spot would lose the "curse" call.
    Quest& curse = Start("CURSE", {"test cmd curse"});
    events.clear();
    machine->Tick();
    EXPECT_THAT(Calls(), ElementsAre("CURSE", "curse")) << "the curse still ran its update";
    EXPECT_TRUE(curse.QuestTombstoned());
    EXPECT_THAT(events, ElementsAre("ended CURSE"));
}

TEST_F(QuestMachineTest, PurgesKeepTheStoryQuestsOrClearEverything)
{
    Start("S0000977", {"x"});
    Start("TOWNA", {"x"});
    Start("TOWNB", {"x"});
    // With true the story quest S0000977 stays and the two towns go. The later call with false
    // takes it along with TOWNC, so it also returns 2.
    EXPECT_EQ(machine->PurgeAllQuests(true), 2);
    EXPECT_EQ(machine->QuestCount(), 1);
    Start("TOWNC", {"x"});
    events.clear();
    EXPECT_EQ(machine->PurgeAllQuests(false), 2);
    EXPECT_EQ(machine->QuestCount(), 0);
    EXPECT_THAT(events, ElementsAre("ended S0000977", "ended TOWNC"));
    EXPECT_EQ(machine->PurgeAllQuests(false), 0);
}

TEST_F(QuestMachineTest, ClearStateForgetsEverythingSilently)
{
    Start("TOWNA", {"x"});
    // One quest runs and one still waits. The tick after clearing would start TOWNB if the
    // schedule had survived.
    machine->ScheduleQuest(Parse("TOWNB", {"x"}));
    events.clear();
    machine->ClearState();
    machine->Tick();
    EXPECT_EQ(machine->QuestCount(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(QuestMachineTest, NamesOutsideTheRuleAreNotLookedFor)
{
    // The file exists and holds quest text, so "../secret" has to fail on its name and not for
    // want of a file.
    WriteFile(Assets() / "secret.txt", "Quest: X\nQRC:\nMessage: 1011\na\nQBN:\nx\n");
    for (const std::string& name : std::vector<std::string>{"../secret", "a..b", "a/b", std::string(65, 'a'), "", "bad name"})
    {
        // Cleared for each name, otherwise the messages of the previous name would satisfy the
        // "not found." check.
        log.Clear();
        EXPECT_EQ(machine->ParseQuest(name), nullptr) << name;
        EXPECT_TRUE(log.Contains("not found.")) << name;
        EXPECT_TRUE(log.Contains("Could not load quest '" + name + "' or source file is empty/invalid.")) << name;
    }
    EXPECT_TRUE(QuestMachine::IsValidName("S0000977.txt"));
    EXPECT_TRUE(QuestMachine::IsValidName("$QUEST-1_a"));
}

TEST_F(QuestMachineTest, AMissingTableIsLoggedAndFailsOnlyTheQuestsThatNeedIt)
{
    std::filesystem::remove(Assets() / "Tables" / "Quests-StaticMessages.txt");
    // Loading again after the removal reports the missing table in the log, and the machine stays
    // usable for the quests below.
    machine->LoadTables();
    EXPECT_TRUE(log.Contains("Table filename path "));
    EXPECT_TRUE(log.Contains("Quest table Quests-StaticMessages could not be read"));
    EXPECT_EQ(Parse("A", {"x"}), nullptr);
    EXPECT_TRUE(log.Contains("Could not parse message block near 'Message: 1011'"));
    // The QRC section is empty here, whereas the helper Parse brings message 1011 along and so
    // needs the table.
    EXPECT_NE(machine->ParseQuest("B", {"Quest: B", "QRC:", "", "QBN:", "x"}, 0, false), nullptr)
        << "a quest without messages does not read the table";
}

TEST_F(QuestMachineTest, TheQuestLogStartsWithItsHeaderAndEscapesControlCharacters)
{
    QuestMachine::ClearLog();
    // A hex escape ends at the first character that is no hex digit, here the space and the
    // bracket, so exactly the bytes 07 and 1B are logged. They come back as upper-case hex text.
    QuestMachine::Log("bell\x07 and \x1b[31mred");
    const std::string text = FileText::Read(QuestMachine::LogPath()).value_or("");
    EXPECT_EQ(text.rfind("Starting new quest log ", 0), 0u) << text;
    EXPECT_THAT(text, testing::HasSubstr("\r\nKorvanmere Core version 1.1.1\r\n\r\nbell\\x07 and \\x1B[31mred\r\n"));
    EXPECT_TRUE(log.Contains("bell\\x07 and \\x1B[31mred"));
    EXPECT_EQ(QuestMachine::LogPath(), SettingsManager::PersistentDataPath() / "quest_log.txt");
}

TEST_F(QuestMachineTest, QueriesFindQuestsByNameAndState)
{
    Quest& first = Start("TWIN", {"x"});
    Start("TWIN", {"x"});
    // A tombstoned quest is no longer active but is still found by its name.
    machine->TombstoneQuest(first);
    EXPECT_EQ(machine->FindQuests("TWIN").size(), 2u);
    EXPECT_EQ(machine->FindQuests("TWIN", true).size(), 1u);
    EXPECT_TRUE(machine->FindQuests("twin").empty());
    EXPECT_EQ(machine->GetAllActiveQuests().size(), 1u);
    // Even a null listener makes the faction count as listened to, because the query goes by the
    // faction ID.
    machine->AddFactionListener(5, nullptr);
    EXPECT_TRUE(machine->HasFactionListener(5));
}

} // namespace
} // namespace km
