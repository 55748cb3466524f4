/*
 * Pins down what one quest update does: which tasks run, when conditions set or unset them, and
 * how breaking or ending cuts an update short. Make parses script lines into a quest that the
 * fixture holds itself, so it advances only when a test calls Update. The scripts use the
 * fixture's "test" actions, which write their word to the shared Calls log, and SetCondition
 * switches the named conditions. Update empties that log first, so each check sees the latest
 * update alone. Further tests cover global variables, popup paging, the save record and re-arming.
 */
#include "QuestFixture.h"

#include "rules/player/PlayerEntity.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using fixtures::QuestFixture;
using testing::ElementsAre;

class QuestUpdateTest : public QuestFixture
{
protected:
    std::unique_ptr<Quest> quest;

    void Make(const std::vector<std::string>& qbn)
    {
        quest = Parse("A", qbn);
        ASSERT_TRUE(quest);
    }
    // Takes the name without underscores, "t" for "_t_". The task has to exist, as the result is
    // dereferenced unchecked.
    Task& TaskNamed(const std::string& name) { return *quest->GetTask(name); }
    void Update()
    {
        Calls().clear();
        quest->Update();
    }
};

TEST_F(QuestUpdateTest, AHeadlessTaskRunsItsFirstLineInTheFirstUpdate)
{
    // Lines ahead of any task heading form the headless task, which needs no trigger and runs both
    // commands in order at once.
    Make({"test cmd first", "test cmd second"});
    Update();
    EXPECT_THAT(Calls(), ElementsAre("first", "second"));
    Update();
    EXPECT_TRUE(Calls().empty()) << "completed commands stay done while the task is set";
}

TEST_F(QuestUpdateTest, APlainConditionLatchesUntilTheTaskIsUnset)
{
    // The order of the lines matters: when the condition sets the task, the line above it has
    // already been passed over, so that update logs only "after" and the next one logs "before".
    Make({"_t_ task:", "test cmd before", "test cond go", "test cmd after"});
    Update();
    EXPECT_TRUE(Calls().empty());
    SetCondition("go", true);
    Update();
    // A command before the condition first runs in the next update.
    EXPECT_THAT(Calls(), ElementsAre("after"));
    SetCondition("go", false);
    Update();
    EXPECT_THAT(Calls(), ElementsAre("before"));
    EXPECT_TRUE(TaskNamed("t").GetTriggerValue()) << "the condition is not asked again while the task is set";
    // Clear both unsets the task and re-arms its actions. The condition is then asked afresh, and
    // "before" is again too early to run in the same update.
    TaskNamed("t").Clear();
    SetCondition("go", true);
    Update();
    EXPECT_THAT(Calls(), ElementsAre("after")) << "clearing re-armed the commands";
}

TEST_F(QuestUpdateTest, AlwaysOnConditionsDecideInEveryUpdate)
{
    Make({"_two_ task:", "test always a", "test always b", "test cmd two", "", "_one_ task:", "test always c",
          "test cmd one"});
    SetCondition("b", true);
    SetCondition("c", true);
    Update();
    EXPECT_THAT(Calls(), ElementsAre("two", "one")) << "false then true sets the task";
    SetCondition("a", true);
    // Now a is true and b is false, the reverse of the first update. One true condition is enough
    // in either order.
    SetCondition("b", false);
    Update();
    EXPECT_TRUE(TaskNamed("two").GetTriggerValue()) << "true then false keeps it set";
    // With its only condition false, the task is unset by the update itself, without a call to
    // Clear.
    SetCondition("c", false);
    Update();
    EXPECT_FALSE(TaskNamed("one").GetTriggerValue());
    SetCondition("c", true);
    Update();
    EXPECT_THAT(Calls(), ElementsAre("one")) << "unset by its condition, the task re-armed its command";
}

TEST_F(QuestUpdateTest, QuestBreakCutsTheUpdateShort)
{
    Make({"test cmd start", "test break stop", "test cmd rest", "", "_later_ task:", "test cmd later"});
    // This task has no condition that could set it, so it is started by hand; its absence from the
    // first log then proves that the break also holds back later tasks.
    TaskNamed("later").Start();
    Update();
    EXPECT_THAT(Calls(), ElementsAre("start", "stop"));
    // The break is complete by now and is not run again, so the update gets past it to the rest of
    // the quest.
    Update();
    EXPECT_THAT(Calls(), ElementsAre("rest", "later"));
}

TEST_F(QuestUpdateTest, AQuestEndedInUpdateNRunsFullyOnceMoreThenCompletes)
{
    Make({"test end finish", "test cmd same", "", "_other_ task:", "test cmd other"});
    TaskNamed("other").Start();
    Update();
    EXPECT_THAT(Calls(), ElementsAre("finish")) << "update n";
    EXPECT_FALSE(quest->QuestComplete());
    Update();
    EXPECT_THAT(Calls(), ElementsAre("same", "other")) << "update n+1 runs in full";
    // Clearing and starting re-arms "other", so it would be logged again if the last update still
    // ran tasks. Without this the empty log would prove nothing.
    TaskNamed("other").Clear();
    TaskNamed("other").Start();
    Update();
    EXPECT_TRUE(quest->QuestComplete()) << "update n+2";
    EXPECT_TRUE(Calls().empty()) << "no task runs in update n+2";
    EXPECT_EQ(quest->GetLogMessages(), std::nullopt);
}

TEST_F(QuestUpdateTest, APersistUntilTaskRepeatsUntilItsTargetIsSet)
{
    Make({"until _t_ performed:", "test cmd hint", "", "_t_ task:", "test cmd t"});
    Update();
    // The log holds only this second update, so finding "hint" in it shows that the command ran
    // again.
    Update();
    EXPECT_THAT(Calls(), ElementsAre("hint")) << "re-armed each update";
    TaskNamed("t").Start();
    Update();
    // The until task has no symbol, so it is reached by its position in the script.
    EXPECT_FALSE(quest->Tasks()[0]->GetTriggerValue());
}

TEST_F(QuestUpdateTest, APersistUntilTaskWithoutItsTargetFailsTheUpdate)
{
    Make({"until _missing_ performed:", "test cmd hint"});
    // The script parses without its target; the missing task is noticed only when the update looks
    // for it.
    EXPECT_THROW(quest->Update(), std::runtime_error);
}

TEST_F(QuestUpdateTest, AGlobalVariableTaskIsSharedByEveryQuestThatLinksIt)
{
    PlayerEntity player(nullptr);
    // Starts from cleared variables, so the values seen below come from the tasks.
    player.GlobalVars().Reset();
    Make({"LanternLit _lit_"});
    std::unique_ptr<Quest> other = Parse("B", {"LanternLit _lamp_", "", "HarrowgateVisited _seen_"});
    ASSERT_TRUE(other);
    // The two quests link the variable under different symbols. Starting the one task shows in the
    // player's variable 7 and in the other quest's task, while the task linked to another variable
    // stays unset.
    TaskNamed("lit").Start();
    EXPECT_TRUE(player.GlobalVars().GetGlobalVar(7));
    EXPECT_TRUE(other->GetTask(std::string("lamp"))->GetTriggerValue());
    EXPECT_FALSE(other->GetTask(std::string("seen"))->GetTriggerValue());
    other->GetTask(std::string("lamp"))->Drop();
    EXPECT_FALSE(player.GlobalVars().GetGlobalVar(7)) << "dropping writes the variable too";
}

TEST_F(QuestUpdateTest, PopupsArePagedByTwentyThreeLines)
{
    Message::Tokens tokens;
    // Each line is a text token and a formatting token, so 50 lines make 100 tokens. Pages of 23,
    // 23 and 4 lines then hold 46, 46 and 8 tokens. The two alternating formattings must both
    // count as the end of a line.
    for (int32_t i = 0; i < 50; ++i)
    {
        Message::AddToken(TextFile::Formatting::Text, "line", tokens);
        Message::AddToken(i % 2 ? TextFile::Formatting::JustifyCenter : TextFile::Formatting::Nothing, tokens);
    }
    const std::vector<Message::Tokens> pages = Quest::SplitPopupPages(tokens);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].size(), 46u);
    EXPECT_EQ(pages[1].size(), 46u);
    EXPECT_EQ(pages[2].size(), 8u);
}

TEST_F(QuestUpdateTest, AQuestRoundTripsThroughItsSaveRecord)
{
    Make({"test cmd first", "", "_t_ task:", "test cond go", "test cmd t", "", "variable _v_"});
    // The machine did not start this quest, so its name and start are set by hand before it is
    // saved.
    quest->SetQuestName("A");
    quest->Start();
    // Completes the headless command, so the record holds a finished action beside unfinished
    // ones.
    Update();
    TaskNamed("v").Start();
    quest->AddLogStep(0, 1011);
    const Quest::QuestSaveData_v1 saved = quest->GetSaveData();

    // Restoring begins with an empty quest on the same machine. The tasks come back in script
    // order: headless, _t_, _v_.
    Quest restored(machine);
    restored.RestoreSaveData(saved);
    EXPECT_EQ(restored.UID(), quest->UID());
    ASSERT_EQ(restored.Tasks().size(), 3u);
    EXPECT_TRUE(restored.Tasks()[0]->Actions()[0]->IsComplete());
    EXPECT_EQ(restored.Tasks()[1]->Actions()[1]->DebugSource(), "test cmd t");
    EXPECT_TRUE(restored.Tasks()[1]->Actions()[0]->IsTriggerCondition());
    EXPECT_TRUE(restored.GetTask(std::string("v"))->GetTriggerValue());
    ASSERT_TRUE(restored.GetLogMessages());
    EXPECT_EQ(restored.GetLogMessages()->at(0).messageID, 1011);
    ASSERT_NE(restored.GetMessage(1011), nullptr);
    EXPECT_EQ(restored.GetMessage(1011)->GetSaveData().lines, quest->GetMessage(1011)->GetSaveData().lines);
}

TEST_F(QuestUpdateTest, ActionsRearmOnlyWhenTheirClassAllowsIt)
{
    Make({"test end e", "test cmd c"});
    // Two updates are needed: the end action cuts the first one short, and the command completes
    // only in the second.
    Update();
    Update();
    std::vector<std::shared_ptr<IQuestAction>> actions = quest->Tasks()[0]->Actions();
    ASSERT_TRUE(actions[0]->IsComplete());
    ASSERT_TRUE(actions[1]->IsComplete());
    quest->Tasks()[0]->RearmActions();
    EXPECT_TRUE(actions[0]->IsComplete()) << "an end action is not re-armable";
    EXPECT_FALSE(actions[1]->IsComplete());
}

} // namespace
} // namespace km
