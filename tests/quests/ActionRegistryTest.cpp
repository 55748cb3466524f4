/*
 * Checks how a line of a quest's text finds the action that handles it, and what a parsed quest
 * keeps of its lines. Templates are tried in the order of their registration, built-in ones first
 * and custom ones after, and the first match takes the line, so the order of the table is part of
 * the behaviour. The later tests cover saved action flags and the message tags of declared
 * resources, using small classes defined here.
 */
#include "QuestFixture.h"

#include "quests/actions/BuiltInActions.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using fixtures::QuestFixture;

class ActionRegistryTest : public QuestFixture
{
protected:
    // Names the template that would take the line. If no template matches, the null pointer passes
    // through dynamic_cast as null and the answer is "none".
    std::string ClassOf(const std::string& line)
    {
        IQuestAction* found = machine->GetActionTemplate(line);
        auto* base = dynamic_cast<ActionTemplate*>(found);
        return base ? base->TypeName() : "none";
    }
};

TEST_F(ActionRegistryTest, TheBuiltInClassesComeInTheirOrderThenTheCustomOnes)
{
    const std::vector<BuiltInActions::Entry>& entries = BuiltInActions::Entries();
    // An ASSERT, because the checks below index up to 81 and would read past the end of a shorter
    // table.
    ASSERT_EQ(entries.size(), 82u);
    EXPECT_STREQ(entries[0].className, "WhenPcEntersExits");
    EXPECT_STREQ(entries[5].className, "WhenTask");
    EXPECT_STREQ(entries[8].className, "ClickedFoe") << "before Say, which would take its lines";
    EXPECT_STREQ(entries[49].className, "UnrestrainFoe") << "so that RestrainFoe never takes its lines";
    EXPECT_STREQ(entries[50].className, "RestrainFoe");
    EXPECT_STREQ(entries[71].className, "Enemies");
    EXPECT_STREQ(entries[81].className, "PromptMulti");
    EXPECT_EQ(machine->ActionTemplateCount(), 83u) << "the test action registered after the built-in ones";
    // Every pattern compiles.
    for (const BuiltInActions::Entry& entry : entries)
        EXPECT_NO_THROW(TextRegex{entry.pattern}) << entry.className;
}

TEST_F(ActionRegistryTest, TheFirstMatchingTemplateTakesTheLine)
{
    // Similar lines are paired to show the order at work: "create npc at _home_" must not end up
    // with CreateNpc. Spaces around a line do no harm, but capitals do, so "Start Task _t_" finds
    // nothing.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"when pc enters town", "WhenPcEntersExits"},
        {"when _task_", "WhenTask"},
        {"when not _task_", "WhenTask"},
        {"when _npc_ is available", "WhenNpcIsAvailable"},
        {"clicked npc _x_", "ClickedNpc"},
        {"enemies makehostile", "Enemies"},
        {"create npc at _home_", "CreateNpcAt"},
        {"create npc _x_", "CreateNpc"},
        {"   start task _t_  ", "StartTask"},
        {"daily from 18:00 to 23:59", "DailyFrom"},
        {"test cmd x", "TestAction"},
        {"Start Task _t_", "none"},
        {"nothing like it", "none"},
    };
    for (const auto& [line, wanted] : cases)
        EXPECT_EQ(ClassOf(line), wanted) << line;
}

// A mod's template whose pattern also matches a built-in line.
class GreedyAction : public fixtures::TestAction
{
public:
    using TestAction::TestAction;
    const std::string& Pattern() const override
    {
        // Static because the method returns a reference, which must outlive the call.
        static const std::string pattern = "start task|test cmd greedy";
        return pattern;
    }
    std::string TypeName() const override { return "GreedyAction"; }
};

TEST_F(ActionRegistryTest, ACustomTemplateNeverReceivesABuiltInLine)
{
    // Registered last, it loses "start task" to the built-in template and "test cmd greedy" to the
    // test action, though its pattern matches both.
    machine->RegisterAction(std::make_shared<GreedyAction>(nullptr));
    EXPECT_EQ(ClassOf("start task _t_"), "StartTask");
    EXPECT_EQ(ClassOf("test cmd greedy"), "TestAction") << "the earlier custom template wins too";
}

TEST_F(ActionRegistryTest, EveryBuiltInLineMakesItsActionAndUnknownLinesAreSkipped)
{
    std::unique_ptr<Quest> quest = Parse("A", {"legal repute +5", "fly to the moon", "test cmd c"});
    ASSERT_TRUE(quest);
    ASSERT_EQ(quest->Tasks().size(), 1u);
    // Three lines leave two actions: the unknown one is logged and dropped without failing the
    // quest.
    EXPECT_EQ(quest->Tasks()[0]->Actions().size(), 2u);
    EXPECT_TRUE(log.Contains("Action not found. Ignoring 'fly to the moon'"));
}

TEST_F(ActionRegistryTest, ASavedActionComesBackWithItsFlagsAsSaved)
{
    fixtures::TestAction action(nullptr);
    ActionTemplate::ActionSaveData_v1 saved;
    saved.type = "TestAction";
    saved.isComplete = true;
    saved.isTriggerCondition = true;
    saved.isAlwaysOnTriggerCondition = true;
    saved.debugSource = "test cmd restored";
    // The explicit std::string matters: a bare literal would be stored in the std::any as a const
    // char*, and any_cast to std::string does not accept that.
    saved.actionSpecific = std::string("cmd restored");
    action.RestoreActionSaveData(saved);
    EXPECT_TRUE(action.IsComplete());
    EXPECT_TRUE(action.IsTriggerCondition()) << "even though its kind is a command";
    EXPECT_TRUE(action.IsAlwaysOnTriggerCondition());
    EXPECT_EQ(action.DebugSource(), "test cmd restored");
    EXPECT_EQ(action.name, "restored");
    const ActionTemplate::ActionSaveData_v1 again = action.GetActionSaveData();
    EXPECT_EQ(again.type, "TestAction");
    EXPECT_EQ(std::any_cast<std::string>(again.actionSpecific), "cmd restored");
}

// A declared resource of the test: "clock <symbol> <tags>".
class TestResource : public QuestResource
{
public:
    using QuestResource::QuestResource;
    void SetResource(const std::string& line) override
    {
        QuestResource::SetResource(line);
        // The symbol starts after the 6 characters of "clock " and runs to the next space: in
        // "clock _a_ anyInfo 1011" that space is at 9, so 3 characters, "_a_", are taken. Without
        // another space the count becomes huge and substr stops at the end of the line. A line
        // shorter than 6 would throw.
        symbol = Symbol(line.substr(6, line.find(' ', 6) - 6));
    }
    std::any GetSaveData() override { return {}; }
    void RestoreSaveData(const std::any&) override {}
    std::string TypeName() const override { return "TestResource"; }
};

TEST_F(ActionRegistryTest, MessageTagsTakeNumbersOverNames)
{
    // The type has to be registered before Parse meets a clock line. An empty line gives a bare
    // resource, since SetResource could not cut a symbol out of it.
    machine->RegisterResourceType("clock", "TestResource", [](Quest* quest, const std::string& line) {
        auto resource = std::make_shared<TestResource>(quest);
        if (!line.empty())
            resource->SetResource(line);
        return resource;
    });
    // The number wins wherever it stands: first in _a_, second in _b_, between two names in _c_. A
    // name counts where no number is given, as LanternUsed does with 1030, and a tag that is
    // absent leaves -1.
    std::unique_ptr<Quest> quest = Parse("A", {"clock _a_ anyInfo 1011 anyInfo KeeperLore",
                                               "clock _b_ anyInfo KeeperLore anyInfo 1012 used LanternUsed",
                                               "clock _c_ rumors BarrowLore rumors 1013 rumors KeeperLore", "x"});
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->GetResource(std::string_view("a"))->InfoMessageID(), 1011);
    EXPECT_EQ(quest->GetResource(std::string_view("b"))->InfoMessageID(), 1012);
    EXPECT_EQ(quest->GetResource(std::string_view("b"))->UsedMessageID(), 1030);
    EXPECT_EQ(quest->GetResource(std::string_view("c"))->RumorsMessageID(), 1013);
    EXPECT_EQ(quest->GetResource(std::string_view("c"))->UsedMessageID(), -1);

    // Unlike an unknown action line, an unknown message name makes the whole parse fail with a
    // null quest, and so does a symbol declared twice.
    EXPECT_EQ(Parse("B", {"clock _a_ anyInfo NoSuchName", "x"}), nullptr);
    EXPECT_TRUE(log.Contains("key 'NoSuchName' does not exist"));
    EXPECT_EQ(Parse("C", {"clock _a_", "clock _a_", "x"}), nullptr);
    EXPECT_TRUE(log.Contains("Duplicate QuestResource symbol name found: _a_"));
}

} // namespace
} // namespace km
