/*
 * Drives a console window and its controller without a screen: text handed to OnSubmit is echoed,
 * split into words, looked up in the command registry and answered in the output text, which the
 * tests read back. The fixture's single command stores its arguments in `seen`, so a test can
 * compare what was run with what was printed. Further tests cover the input history, the trimming
 * of long output, opening and closing, and the parsing of bold tags. The registry is static, so it
 * is reset around each fixture.
 */
#include "core/console/Console.h"
#include "core/console/ConsoleCommandsDatabase.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "ui/console/ConsoleController.h"
#include "ui/console/ConsoleRichText.h"
#include "ui/console/ConsoleUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km {
namespace {

// The console window and its controller on one object, over a registry
// holding one command that writes down its words.
class ConsoleControllerTest : public ::testing::Test
{
protected:
    ConsoleControllerTest()
    {
        Engine::Reset();
        ConsoleCommandsDatabase::Reset();
        ConsoleCommandsDatabase::RegisterCommand("words", "Lists its words.", "words ...",
                                                 [this](const std::vector<std::string>& args) {
                                                     seen = args;
                                                     return "got " + std::to_string(args.size());
                                                 });
        object = SceneObject::Create("Console");
        // The object stays inactive while the components are added and wired, and is switched on
        // last, so that the controller already has its `ui` when it starts and writes the
        // greeting.
        object->SetActive(false);
        ui = object->AddComponent<ConsoleUI>();
        ui->SetEnabled(false);
        controller = object->AddComponent<ConsoleController>();
        controller->ui = ui;
        object->SetActive(true);
    }
    ~ConsoleControllerTest() override
    {
        Engine::Reset();
        // The registered command captures `this`, so it must not stay in the registry after the
        // fixture is gone.
        ConsoleCommandsDatabase::Reset();
    }

    // The output's lines after the greeting.
    std::vector<std::string> OutputLines() const
    {
        // The text starts with a line break, so splitting gives an empty line and then the
        // greeting, and those two are skipped. The text must therefore hold at least one line
        // break, which is not so right after ClearOutput.
        std::vector<std::string> lines;
        const std::string& text = ui->OutputText();
        size_t start = 0;
        // With <= a text that ends in a line break still yields its last, empty line.
        while (start <= text.size())
        {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return {lines.begin() + 2, lines.end()};
    }

    SceneObject* object = nullptr;
    ConsoleUI* ui = nullptr;
    ConsoleController* controller = nullptr;
    std::vector<std::string> seen;
};

TEST_F(ConsoleControllerTest, ALineIsSplitAtEverySpaceEchoedAndAnswered)
{
    EXPECT_FALSE(ui->isConsoleOpen());
    EXPECT_EQ(ui->OutputText(), std::string("\n") + ConsoleController::AwakeMessage);
    struct Case
    {
        std::string line;
        std::vector<std::string> words;
        std::string reply;
    };
    // Each single space separates, so "words  a " gives the command and three arguments, two of
    // them empty. A tab does not separate and stays in the name. A leading space makes the name
    // empty, hence the two spaces in the last reply. The name is matched without regard to case
    // and printed in capitals when not found.
    const std::vector<Case> cases = {
        {"words", {}, "got 0"},
        {"WORDS a b", {"a", "b"}, "got 2"},
        {"words  a ", {"", "a", ""}, "got 3"},
        {"words\ta", {}, "Command WORDS\tA not found."},
        {" words", {}, "Command  not found."},
    };
    for (const Case& c : cases)
    {
        // The rows whose command is not found leave `seen` alone, so the words of the row before
        // must be removed first.
        seen.clear();
        ui->OnSubmit(c.line);
        const std::vector<std::string> lines = OutputLines();
        // Stops the test before size() - 2 could wrap around.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "> " + c.line);
        EXPECT_EQ(lines.back(), c.reply) << c.line;
        EXPECT_EQ(seen, c.words) << c.line;
        EXPECT_EQ(ui->InputText(), "");
    }
    // An empty submission runs nothing and adds nothing to the history.
    const std::string before = ui->OutputText();
    ui->OnSubmit("");
    EXPECT_EQ(ui->OutputText(), before);
    // Lines whose command was not found are remembered too: five rows, five entries.
    EXPECT_EQ(controller->inputHistory.Entries().size(), cases.size());
}

TEST_F(ConsoleControllerTest, TheHistoryFillsTheInputAndClearingTheOutputForgetsIt)
{
    for (const char* line : {"words a", "words b", "WORDS B"})
        ui->OnSubmit(line);
    // The third line differs from the second only in case and gets no entry of its own, so the
    // first step back gives "words b" and the next one "words a".
    controller->NavigateInputHistory(true);
    EXPECT_EQ(ui->InputText(), "words b");
    controller->NavigateInputHistory(true);
    EXPECT_EQ(ui->InputText(), "words a");
    controller->NavigateInputHistory(false);
    EXPECT_EQ(ui->InputText(), "words b");
    ui->ClearOutput();
    EXPECT_EQ(ui->OutputText(), "");
    EXPECT_TRUE(controller->inputHistory.Entries().empty());
}

TEST_F(ConsoleControllerTest, TheOutputKeepsItsLast12000CharactersFromALineBreak)
{
    // With its line break each line takes 100 characters, so 200 lines make 20000 and at most 120
    // of them fit into 12000.
    const std::string line(99, 'x');
    for (int32_t i = 0; i < 200; ++i)
        ui->AddNewOutputLine(line);
    const std::string& text = ui->OutputText();
    EXPECT_LE(text.size(), static_cast<size_t>(ConsoleUI::maxOutputLength));
    // Less than one whole line may be lost by moving the cut to a line break.
    EXPECT_GT(text.size(), static_cast<size_t>(ConsoleUI::maxOutputLength) - 100);
    EXPECT_EQ(text.front(), '\n');
    EXPECT_EQ(text.substr(1, 99), line);
    // A single line longer than the limit is cut without a break to start at.
    ui->AddNewOutputLine(std::string(13000, 'y'));
    EXPECT_EQ(ui->OutputText(), std::string(12000, 'y'));
}

TEST_F(ConsoleControllerTest, OpeningGreetsAgainAndClosingStopsTheLines)
{
    ui->ToggleConsole(true);
    EXPECT_TRUE(ui->isConsoleOpen());
    EXPECT_TRUE(ui->PartsShown());
    EXPECT_TRUE(ui->BlocksPointer());
    ui->SetInputText("half typed");
    // The same argument closes the console again, so it does not stand for the wanted state.
    // Closing also throws away the half-typed input.
    ui->ToggleConsole(true);
    EXPECT_FALSE(ui->isConsoleOpen());
    EXPECT_FALSE(ui->PartsShown());
    EXPECT_EQ(ui->InputText(), "");

    // A disabled controller hears no lines and runs no submissions.
    controller->SetEnabled(false);
    const std::string before = ui->OutputText();
    Console::Log("unheard");
    ui->OnSubmit("words a");
    EXPECT_EQ(ui->OutputText(), before);
    EXPECT_TRUE(seen.empty());
    controller->SetEnabled(true);
    // Enabling the controller again writes the greeting once more, after the lines already there.
    EXPECT_EQ(OutputLines().back(), ConsoleController::AwakeMessage);
    Console::Log("heard");
    EXPECT_EQ(OutputLines().back(), "heard");
}

TEST_F(ConsoleControllerTest, TheWheelMovesTheScrollbarAndSubmittingResetsIt)
{
    ui->OnScroll(2.0f);
    EXPECT_FLOAT_EQ(ui->Scrollbar(), 0.16f);
    ui->OnSubmit("words");
    EXPECT_FLOAT_EQ(ui->Scrollbar(), 0.0f);
}

TEST(ConsoleRichTextTest, BoldTagsBecomeSpans)
{
    using ConsoleRichText::Span;
    // The second <b> is never closed and stays bold to the end. No empty span is made before the
    // first tag, and a </b> with nothing open remains ordinary text.
    const std::vector<Span> spans = ConsoleRichText::Parse("<b>tgm Command</b> and <b>open");
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].text, "tgm Command");
    EXPECT_TRUE(spans[0].bold);
    EXPECT_EQ(spans[1].text, " and ");
    EXPECT_FALSE(spans[1].bold);
    EXPECT_EQ(spans[2].text, "open");
    EXPECT_TRUE(spans[2].bold);
    EXPECT_TRUE(ConsoleRichText::Parse("").empty());
    EXPECT_EQ(ConsoleRichText::Parse("a </b> b").front().text, "a </b> b");
}

} // namespace
} // namespace km
