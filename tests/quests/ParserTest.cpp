/*
 * Feeds whole quest scripts to the quest machine and checks what the parser makes of them. A
 * script passes through its header, then its messages, then its logic blocks, and the tests follow
 * that order: failures with their reasons, message texts, tasks and resources, and translated
 * files that replace texts. Most results are read from the finished quest, and failures and
 * ignored lines from the log. The last test calls the parser's small text helpers directly.
 */
#include "QuestFixture.h"

#include "quests/Parser.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using fixtures::QuestFixture;

// The helpers reduce a quest to lists of strings or task types that a single expectation can
// compare.
class ParserTest : public QuestFixture
{
protected:
    // The text of the message, one line per Text token.
    std::vector<std::string> Lines(Quest& quest, int32_t id)
    {
        // A missing message gives a marker line instead of a null access, so the test fails with a
        // readable difference.
        std::vector<std::string> lines;
        Message* message = quest.GetMessage(id);
        if (!message)
            return {"<no message>"};
        for (const TextFile::Token& token : message->GetTextTokensByVariant(0, false))
            if (token.formatting == TextFile::Formatting::Text)
                lines.push_back(token.text);
        return lines;
    }

    // The order is that of the quest's task list, which the tests also rely on when they index it.
    std::vector<Task::TaskType> Types(Quest& quest)
    {
        std::vector<Task::TaskType> types;
        for (Task* task : quest.Tasks())
            types.push_back(task->Type());
        return types;
    }
};

// One bad script: a name for the failure output, the full lines, and a piece of the log text that
// must appear.
struct ScriptError
{
    const char* name;
    std::vector<std::string> lines;
    const char* message;
};

TEST_F(ParserTest, MalformedScriptsFailWithTheirReasonInOrder)
{
    // Some scripts have more than one fault, which pins the order of the checks: the first lacks
    // its name and both sections, and the name is reported. An unknown logic line is accepted
    // once, as the opening block, so it takes a second one to fail.
    const std::vector<ScriptError> cases = {
        {"no name, no sections", {"displayname: x"}, "Parse() error: Quest has no name."},
        {"no name", {"QRC:", "Message: 1011", "a", "QBN:", "x"}, "Parse() error: Quest has no name."},
        {"no messages", {"Quest: A", "QBN:", "x"}, "Parse() error: Quest has no QRC section."},
        {"no logic", {"Quest: A", "QRC:", "Message: 1011", "a"}, "Parse() error: Quest has no QBN section."},
        {"name with two colons", {"Quest: A:B", "QRC:", "a", "QBN:", "x"},
         "SplitField() encountered invalid number of results."},
        {"unknown header", {"Quest: A", "QRC:", "Messag: 1011", "a", "QBN:", "x"},
         "Could not parse message block near 'Messag: 1011'. Check message header syntax, spelling, and casing are "
         "all correct."},
        {"header name in the wrong case", {"Quest: A", "QRC:", "message: 1011", "a", "QBN:", "x"},
         "Could not parse message block near 'message: 1011'."},
        {"bracketed id without a table id", {"Quest: A", "QRC:", "Message: [1011]", "a", "QBN:", "x"},
         "Could not parse text '-1' to an int. Expected message ID value."},
        {"id that is no number", {"Quest: A", "QRC:", "Message: ten", "a", "QBN:", "x"},
         "Could not parse text 'ten' to an int. Expected message ID value."},
        {"second unknown logic line", {"Quest: A", "QRC:", "Message: 1011", "a", "QBN:", "zzz one", "", "zzz two"},
         "Unknown line signature encounted 'zzz two'."},
        {"repeated message id", {"Quest: A", "QRC:", "Message: 1011", "a", "", "Message: 1011", "b", "QBN:", "x"},
         "Key: 1011"},
    };
    for (const ScriptError& c : cases)
    {
        // Without clearing, the reason logged for an earlier case could satisfy a later one.
        log.Clear();
        // A script that cannot be parsed gives null and a log entry; no exception reaches the
        // caller.
        EXPECT_EQ(machine->ParseQuest("A", c.lines, 0, false), nullptr) << c.name;
        EXPECT_TRUE(log.Contains("Parsing quest A FAILED!")) << c.name;
        EXPECT_TRUE(log.Contains(c.message)) << c.name << ": wanted " << c.message;
    }
}

TEST_F(ParserTest, MessagesRunOnOverSingleBlankLinesAndTakeBracketOrPlainIds)
{
    // Three endings are tried here. One blank line followed by text carries on the message, a
    // blank line followed by a dash line ends it, and two blank lines end it as well. A dash line
    // straight after text is kept as text.
    std::unique_ptr<Quest> quest = Parse(
        "A", {"x"},
        {"- a comment where a header is expected", "QuestorOffer: [whatever]", "Come in.", "", "Sit down.", "",
         "- a comment after a blank line ends it", "Message: 1011",
         "First.", "- directly after text a dash line is text", "", "", "QuestorPostSuccess: 1015", "Plain.\r"});
    ASSERT_TRUE(quest);
    // The blank line inside is kept (as a line of one space, which loads as an empty line).
    EXPECT_THAT(Lines(*quest, 1000), testing::ElementsAre("Come in.", "", "Sit down."));
    // The blank line must survive saving too, or a loaded quest would show its paragraphs run
    // together.
    EXPECT_THAT(quest->GetMessage(1000)->GetSaveData().lines, testing::ElementsAre("Come in.", "", "Sit down."));
    EXPECT_THAT(Lines(*quest, 1011), testing::ElementsAre("First.", "- directly after text a dash line is text"));
    // A plain number wins over the table's id; trailing carriage returns go.
    EXPECT_THAT(Lines(*quest, 1015), testing::ElementsAre("Plain."));
    // The number 1015 was given outright for QuestorPostSuccess, so nothing may be stored under
    // 1008.
    EXPECT_EQ(quest->GetMessage(1008), nullptr);
}

TEST_F(ParserTest, LogicLinesAreReadByTheFirstRuleThatFits)
{
    using T = Task::TaskType;
    // Each line is chosen to match a different rule: plain commands, a resource, a variable, a
    // task, an until block and two global variable links. The last block names _s_ again.
    std::unique_ptr<Quest> quest = Parse("A", {"test cmd opening", "test cmd second", "",
                                               "clock _c_ 00:10 0 flag 1 range 0 2", "variable _v_", "",
                                               "_s_ task:", "\ttest cond go", "\ttest cmd run\t", "",
                                               "until _s_ performed:", "test cmd hint", "", "LanternLit _lit_",
                                               "test cmd lit", "", "HarrowgateVisited _seen_", "", "_s_ task:",
                                               "test cmd more"});
    ASSERT_TRUE(quest);
    // Six tasks come from eight declarations, since the clock becomes a resource and the second
    // _s_ block joins the first.
    EXPECT_THAT(Types(*quest),
                testing::ElementsAre(T::Headless, T::Variable, T::Standard, T::PersistUntil, T::GlobalVarLink,
                                     T::GlobalVarLink));
    ASSERT_NE(quest->GetResource(Symbol("_c_")), nullptr) << "the clock is a resource, not a task";
    EXPECT_EQ(quest->GetResource(Symbol("_c_"))->TypeName(), "Clock");
    const std::vector<Task*> tasks = quest->Tasks();
    EXPECT_EQ(tasks[0]->Actions().size(), 2u) << "the opening block holds both lines";
    // The opening block is triggered from the start, which is how its commands run at once; a
    // variable waits to be set.
    EXPECT_TRUE(tasks[0]->GetTriggerValue());
    EXPECT_FALSE(tasks[1]->GetTriggerValue());
    // Tabs around block lines go; a second block of the same name adds its actions.
    ASSERT_EQ(tasks[2]->Actions().size(), 3u);
    // The three actions are the condition, "run" and, from the repeated block, "more". The
    // trailing tab is gone from the source text.
    EXPECT_EQ(tasks[2]->Actions()[1]->DebugSource(), "test cmd run");
    EXPECT_TRUE(tasks[2]->HasTriggerConditions());
    EXPECT_EQ(tasks[3]->TargetSymbol()->Name(), "s");
    // An until block starts out triggered and names the task that ends it as its target.
    EXPECT_TRUE(tasks[3]->GetTriggerValue());
    EXPECT_EQ(tasks[4]->GlobalVarLink(), 7);
    EXPECT_EQ(tasks[4]->GlobalVarName(), "LanternLit");
    EXPECT_EQ(tasks[4]->Actions().size(), 1u) << "a variable line followed by an action reads the block";
    // Link 0 belongs to a real variable here, so 0 cannot be read as "no link".
    EXPECT_EQ(tasks[5]->GlobalVarLink(), 0);
    EXPECT_EQ(tasks[5]->GetSymbol().Name(), "seen");
}

TEST_F(ParserTest, AnIndentedDeclarationIsNotRecognisedByItsKeyword)
{
    // The two leading spaces matter: the keyword is looked for at the very start of the line. The
    // line falls through to the opening block, where no action matches it, and the quest still
    // parses with an empty-handed headless task.
    std::unique_ptr<Quest> quest = Parse("A", {"  clock _c_ 00:10"});
    ASSERT_TRUE(quest);
    ASSERT_EQ(quest->Tasks().size(), 1u);
    EXPECT_EQ(quest->Tasks()[0]->Type(), Task::TaskType::Headless);
    EXPECT_TRUE(log.Contains("Action not found. Ignoring '  clock _c_ 00:10'"));
    EXPECT_FALSE(log.Contains("Quest resource clock"));
}

TEST_F(ParserTest, APartialParseReadsOnlyTheHeader)
{
    std::unique_ptr<Quest> quest =
        machine->ParseQuest("A", {"Quest: A", "DisplayName: Shown", "QRC:", "Messag: broken", "QBN:", "x"}, 12, true);
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->DisplayName(), "Shown");
    EXPECT_EQ(quest->FactionId(), 12);
    EXPECT_TRUE(quest->Tasks().empty());
    EXPECT_TRUE(log.Contains("Time to parse quest A (Shown) was "));
}

// These tests put a translated text file next to the quest's own script and see which of the two
// wins.
class LocalizedQuestTest : public ParserTest
{
protected:
    // The file name is the quest's name with "-LOC.txt", so LOCA is looked up as LOCA-LOC.txt.
    // Write it before parsing the quest.
    void WriteLoc(const std::string& name, const std::string& text)
    {
        WriteFile(Assets() / "Text" / "Quests" / (name + "-LOC.txt"), text);
    }
};

TEST_F(LocalizedQuestTest, ALocalizedFileReplacesTheDisplayNameAndTexts)
{
    // Comments, single blank lines and named messages follow the same rules as in a script.
    // Reading stops at QBN:, so message 1012 below it must not turn up.
    WriteLoc("LOCA", "Quest: LOCA\nDisplayName: Translated\n- comment\nQRC:\nMessage: 1011\nZweite Zeile\n\n"
                     "weiter\n\nQuestorOffer: [x]\n<ce>Oben\n\nQBN:\nMessage: 1012\nnot read\n");
    std::unique_ptr<Quest> quest = machine->ParseQuest("LOCA", Script("LOCA", {"x"}), 0, false);
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->DisplayName(), "Translated");
    EXPECT_THAT(Lines(*quest, 1011), testing::ElementsAre("Zweite Zeile", "", "weiter"));
    // Texts are kept under the quest's name and the message id, with QuestorOffer resolved to
    // 1000. The <ce> prefix is still in the stored text.
    EXPECT_EQ(machine->LocalizedQuestText("LOCA.1000"), std::optional<std::string>("<ce>Oben"));
    EXPECT_EQ(machine->LocalizedQuestText("LOCA.1012"), std::nullopt);
}

TEST_F(LocalizedQuestTest, ALocalizedFileWithoutDisplayNameIsNotUsed)
{
    // The file holds a usable message but no display name, and that is enough to set all of it
    // aside: the quest keeps its own text as well as its own name.
    WriteLoc("LOCB", "QRC:\nMessage: 1011\nAnders\n");
    std::unique_ptr<Quest> quest =
        machine->ParseQuest("LOCB", {"Quest: LOCB", "DisplayName: Own", "QRC:", "Message: 1011", "Own text", "QBN:", "x"},
                            0, false);
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->DisplayName(), "Own");
    EXPECT_THAT(Lines(*quest, 1011), testing::ElementsAre("Own text"));
    EXPECT_TRUE(log.Contains("Localized quest 'LOCB-LOC.txt' has a null or empty DisplayName: value."));
}

TEST_F(LocalizedQuestTest, ARepeatedIdIsLoggedAndWhatWasReadIsKept)
{
    // The name and the first text are stored before the repeat is met, and they stay. A repeated
    // id in the quest's own script fails the whole parse, while here the quest is still returned.
    WriteLoc("LOCC", "DisplayName: Kept\nQRC:\nMessage: 1011\nErste\n\nMessage: 1011\nNochmal\n");
    std::unique_ptr<Quest> quest = machine->ParseQuest("LOCC", Script("LOCC", {"x"}), 0, false);
    ASSERT_TRUE(quest);
    EXPECT_TRUE(log.Contains("Parsing localized quest `LOCC-LOC.txt` FAILED!"));
    EXPECT_EQ(quest->DisplayName(), "Kept");
    EXPECT_THAT(Lines(*quest, 1011), testing::ElementsAre("Erste"));
}

TEST(ParserFields, FieldsSplitAndNumbersParse)
{
    EXPECT_EQ(Parser::GetFieldStringValue("Quest:  _A_ "), "_A_");
    // An empty value counts as 0, whereas text that is not entirely a number throws, as "12x" does
    // below.
    EXPECT_EQ(Parser::GetFieldIntValue("id:"), 0);
    EXPECT_EQ(Parser::ParseInt(" -12 "), -12);
    EXPECT_THROW(Parser::ParseInt("12x"), std::runtime_error);
    EXPECT_THAT(Parser::SplitLine("  a \t b  "), testing::ElementsAre("a", "b"));
    // Three parts come out where two were asked for, and a wrong count is an error instead of a
    // cut-off result.
    EXPECT_THROW(Parser::SplitField("a:b:c", 2), std::runtime_error);
    // The prefix characters go along with the underscores, leaving the bare name.
    EXPECT_EQ(Parser::GetInnerSymbolName("=#_sym_"), "sym");
}

} // namespace
} // namespace km
