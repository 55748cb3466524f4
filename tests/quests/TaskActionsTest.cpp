/*
 * Tests the task actions, first as single lines turned into actions and then inside running
 * quests. Make asks the machine's registry for the template that fits a line and has it create an
 * action without a quest, which is enough to read the parsed fields. The other tests start small
 * scripts and call Update, then look at the tasks, the fixture's log and the Calls list of the
 * "test" commands. Between them they show which actions complete, which retry and which may run
 * again.
 */
#include "QuestFixture.h"

#include "quests/actions/EndQuest.h"
#include "quests/actions/PickOneOf.h"
#include "quests/actions/StartStopTimer.h"
#include "quests/actions/StartTask.h"
#include "quests/actions/UnsetTask.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using fixtures::QuestFixture;
using testing::ElementsAre;

// Gives the symbols as the script wrote them, underscores included. An empty word stays in the
// list as "", so the tests can see it.
std::vector<std::string> Originals(const std::vector<Symbol>& symbols)
{
    std::vector<std::string> texts;
    for (const Symbol& symbol : symbols)
        texts.push_back(symbol.Original());
    return texts;
}

class TaskActionsTest : public QuestFixture
{
protected:
    // The action the registry makes of the line.
    template <typename T>
    std::shared_ptr<T> Make(const std::string& line)
    {
        // No template is found for a line that no registered action accepts. The cast below also
        // gives null when the line belongs to another action class, so a non-null result proves
        // both the match and the type.
        IQuestAction* found = machine->GetActionTemplate(line);
        if (!found)
            return nullptr;
        return std::dynamic_pointer_cast<T>(found->CreateNew(line, nullptr));
    }
};

TEST_F(TaskActionsTest, LinesBecomeTheirFields)
{
    // Both spellings have to lead to the same action class with the same symbol.
    for (const char* line : {"start task _t_", "setvar _t_"})
    {
        const auto action = Make<StartTask>(line);
        ASSERT_TRUE(action) << line;
        EXPECT_EQ(action->TaskSymbol().Original(), "_t_") << line;
        EXPECT_EQ(action->TaskSymbol().Name(), "t") << line;
    }

    EXPECT_THAT(Originals(Make<UnsetTask>("unset _a_  _b_   ")->TaskSymbols()), ElementsAre("_a_", "", "_b_"))
        << "trailing blanks go, a run of two leaves an empty word";
    EXPECT_THAT(Originals(Make<PickOneOf>("  pick one of _a_  _b_ ")->TaskSymbols()), ElementsAre("_a_", "_b_"))
        << "empty words are skipped";

    const auto start = Make<StartStopTimer>("start timer _clock_");
    // One class serves both lines, and only the flag tells them apart.
    const auto stop = Make<StartStopTimer>("stop timer _clock_");
    ASSERT_TRUE(start && stop);
    EXPECT_TRUE(start->IsStartTimer());
    EXPECT_FALSE(stop->IsStartTimer());
    EXPECT_EQ(stop->TargetSymbol().Name(), "clock");

    // 0 stands for an end without a closing message.
    EXPECT_EQ(Make<EndQuest>("end quest")->TextId(), 0);
    EXPECT_EQ(Make<EndQuest>("end quest saying 1016")->TextId(), 1016);
}

TEST_F(TaskActionsTest, UnsetDropsEveryNamedTaskForGood)
{
    // The lines run in order within a single update: the tasks are dropped first, so the attempts
    // to set _a_ and _b_ come too late. The double blank puts an empty symbol into the list, and
    // _c_ shows that it drops nothing.
    Quest& quest = Start("A", {"unset _a_  _b_", "start task _a_", "setvar _b_", "start task _c_", "", "_a_ task:",
                               "", "_b_ task:", "", "_c_ task:"});
    quest.Update();
    EXPECT_FALSE(quest.GetTask(std::string("a"))->GetTriggerValue()) << "a dropped task cannot be set again";
    EXPECT_FALSE(quest.GetTask(std::string("b"))->GetTriggerValue());
    EXPECT_TRUE(quest.GetTask(std::string("a"))->IsDropped());
    EXPECT_TRUE(quest.GetTask(std::string("c"))->GetTriggerValue()) << "an empty word names no task";
}

TEST_F(TaskActionsTest, PickOneOfSetsExactlyOneTask)
{
    Quest& single = Start("A", {"pick one of _only_", "", "_only_ task:"});
    single.Update();
    EXPECT_TRUE(single.GetTask(std::string("only"))->GetTriggerValue());

    Quest& three = Start("B", {"pick one of _a_ _b_ _c_", "", "_a_ task:", "", "_b_ task:", "", "_c_ task:"});
    three.Update();
    int set = 0;
    // The draw may fall on any of the three, so the test counts the set tasks and does not name
    // one.
    for (const char* name : {"a", "b", "c"})
        set += three.GetTask(std::string(name))->GetTriggerValue() ? 1 : 0;
    EXPECT_EQ(set, 1);

    // The only candidate does not exist. The action logs this once and still completes, so it does
    // not try again in later updates.
    Quest& missing = Start("C", {"pick one of _gone_"});
    missing.Update();
    EXPECT_EQ(log.Count("PickOneOf failed to activate task."), 1);
    EXPECT_TRUE(missing.Tasks()[0]->Actions()[0]->IsComplete()) << "no second draw";
}

TEST_F(TaskActionsTest, TimerWithoutItsClockWaitsAndLogsEachTick)
{
    Quest& quest = Start("A", {"stop timer _clock_"});
    quest.Update();
    quest.Update();
    // The text is the same for a stop line as for a start line and names the symbol without
    // underscores. Two updates give two entries, because the action stays incomplete and tries
    // again.
    EXPECT_EQ(log.Count("start timer was unable to find clock symbol clock"), 2);
    EXPECT_FALSE(quest.Tasks()[0]->Actions()[0]->IsComplete());
}

TEST_F(TaskActionsTest, EndQuestStopsTheRestOfTheUpdateAndEnds)
{
    Quest& quest = Start("A", {"end quest saying 1011", "test cmd after", "", "_later_ task:", "test cmd later"});
    // Set by hand so that "later" would be logged if the update went on to the next task.
    quest.GetTask(std::string("later"))->Start();
    quest.Update();
    EXPECT_TRUE(Calls().empty());
    // The end is only scheduled by now; the quest still has ticks left to run.
    EXPECT_GT(quest.TicksToEnd(), 0);
}

TEST_F(TaskActionsTest, ClearingATaskReArmsOnlyTheActionsThatAllowIt)
{
    // "end quest" has to come last, because it cuts the update short, and a "start task" after it
    // would not have completed.
    Quest& quest = Start("A", {"_t_ task:", "test cond go", "start task _x_", "end quest", "", "_x_ task:"});
    Task& task = *quest.GetTask(std::string("t"));
    SetCondition("go", true);
    quest.Update();
    // Index 0 is the condition, 1 the start action and 2 the end action. The same list is read
    // again after Clear to compare the two.
    const auto& actions = task.Actions();
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_TRUE(actions[1]->IsComplete());
    EXPECT_TRUE(actions[2]->IsComplete());
    task.Clear();
    EXPECT_FALSE(actions[1]->IsComplete()) << "start task re-arms";
    EXPECT_TRUE(actions[2]->IsComplete()) << "end quest never runs twice";
}

} // namespace
} // namespace km
