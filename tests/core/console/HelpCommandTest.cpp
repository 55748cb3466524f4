/*
 * Runs the default commands through Console::ExecuteCommand and compares their replies character
 * by character. The command table and the list of command sets are both static, so the fixture
 * clears them around each test. Tests that need the default commands call RegisterAll first; Noop
 * then adds commands that do nothing and matter only for their name and texts.
 */
#include "core/console/Console.h"
#include "core/console/ConsoleCommandsDatabase.h"
#include "core/console/DefaultCommands.h"
#include "core/console/HelpCommand.h"
#include "core/console/LoadCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km {
namespace {

class HelpCommandTest : public ::testing::Test
{
protected:
    HelpCommandTest()
    {
        ConsoleCommandsDatabase::Reset();
        DefaultCommands::ResetCommandSets();
    }
    ~HelpCommandTest() override
    {
        ConsoleCommandsDatabase::Reset();
        DefaultCommands::ResetCommandSets();
    }

    static std::string Run(const std::string& name, const std::vector<std::string>& args = {})
    {
        return Console::ExecuteCommand(name, args);
    }

    // Registering under a name that is already taken, in any letter case, replaces that entry, so
    // a test can call this twice to check the replacement.
    static void Noop(const std::string& name, const std::string& description, const std::string& usage)
    {
        ConsoleCommandsDatabase::RegisterCommand(name, description, usage,
                                                 [](const std::vector<std::string>&) { return std::string(); });
    }
};

TEST_F(HelpCommandTest, TheListNamesEveryCommandInOrderWithTheLaterLetterCaseOfAReplacedName)
{
    DefaultCommands::RegisterAll();
    Noop("foo", "First.", "foo");
    // Takes the place of "foo" above, so the list shows one line with the later spelling and the
    // later description.
    Noop("Foo", "Second.", "Foo");
    Noop("bar", "   ", "");
    // Sorting ignores letter case, which puts execute and Foo between bar and HELP. The text for
    // LOAD comes from its own constant, so rewording that description does not break this test,
    // while the other texts are spelled out here.
    EXPECT_EQ(Run("help"), "<b>Available Commands</b>\n"
                           "    <b>bar</b> - No description provided\n"
                           "    <b>execute</b> - compiles source files (and instanties objects when possible) from "
                           "streaming assets path.\n"
                           "    <b>Foo</b> - Second.\n"
                           "    <b>HELP</b> - Display the list of available commands or details about a specific "
                           "command.\n"
                           "    <b>LOAD</b> - " +
                               std::string(LoadCommand::description) +
                               "\n"
                               "    <b>QUIT</b> - Quit the application.\n"
                               "To display details about a specific command, type 'HELP' followed by the command "
                               "name.");
    // Built again from nothing, not appended to the last list.
    EXPECT_EQ(Run("HELP"), Run("Help"));
}

TEST_F(HelpCommandTest, DetailsAndRefusalsForOneCommand)
{
    DefaultCommands::RegisterAll();
    Noop("tgm", "Toggle god mode", "tgm");
    // A tab counts as blank too, so both texts of this command must come out as placeholders.
    Noop("blank", "", " \t");
    struct Case
    {
        std::vector<std::string> args;
        std::string reply;
    };
    // The detail block separates its lines with "\r\n", unlike the list, which uses "\n". Only the
    // first word is looked up: "extra" after "tgm" changes nothing. The refusal shows the name in
    // upper case, as with NOPE.
    const std::vector<Case> cases = {
        {{"TGM"}, "<b>tgm Command</b>\r\n    <b>Description:</b> Toggle god mode\r\n    <b>Usage:</b> tgm"},
        {{"tgm", "extra"}, "<b>tgm Command</b>\r\n    <b>Description:</b> Toggle god mode\r\n    <b>Usage:</b> tgm"},
        {{"blank"},
         "<b>blank Command</b>\r\n    <b>Description:</b> No description provided\r\n    <b>Usage:</b> No usage "
         "information provided"},
        {{"nope"}, "Cannot find help information about NOPE. Are you sure it is a valid command?"},
        // "help  tgm": the empty first word is looked at.
        {{"", "tgm"}, "Cannot find help information about . Are you sure it is a valid command?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run("help", c.args), c.reply) << c.args.front();
    EXPECT_EQ(Run("foo"), "Command FOO not found.");
    EXPECT_EQ(Run(""), "Command  not found.");
}

TEST_F(HelpCommandTest, DefaultCommandsCountWhatItRegistersAndKeepsEachSetOnce)
{
    // Being static, the counter can be used by a lambda that captures nothing. It also keeps its
    // value when the test is repeated in one process, hence the reset on the next line.
    static int32_t calls = 0;
    calls = 0;
    const DefaultCommands::CommandSet set = [] {
        ++calls;
        Noop("one", "1", "one");
        Noop("two", "2", "two");
    };
    DefaultCommands::AddCommandSet(set);
    DefaultCommands::AddCommandSet(set);
    // Six is the four default commands QUIT, HELP, LOAD and execute plus "one" and "two" from the
    // set. Had the set been kept twice, calls would be 2.
    EXPECT_EQ(DefaultCommands::RegisterAll(), 6u);
    EXPECT_EQ(calls, 1);
    for (const char* name : {"QUIT", "HELP", "LOAD", "execute", "one", "two"})
        EXPECT_TRUE(ConsoleCommandsDatabase::HasCommand(name)) << name;
}

TEST_F(HelpCommandTest, LoadAnswersByText)
{
    DefaultCommands::RegisterAll();
    // Without an argument the reply is the command's own help block.
    EXPECT_EQ(Run("load"), HelpCommand::Block("LOAD"));
    // A level that cannot be loaded is reported in the reply and not by an exception.
    EXPECT_EQ(Run("load", {"Dungeon"}),
              "Failed to load Dungeon. Are you sure it's in the list of levels in Build Settings?");
}

TEST_F(HelpCommandTest, ConsoleLogReachesItsListenersInOrder)
{
    std::vector<std::string> lines;
    Connection connection = Console::OnConsoleLog().Add([&lines](const std::string& line) { lines.push_back(line); });
    Console::Log("first");
    // An empty line is an event like any other and must reach the listener.
    Console::Log("");
    connection.Disconnect();
    Console::Log("unheard");
    EXPECT_EQ(lines, (std::vector<std::string>{"first", ""}));
}

} // namespace
} // namespace km
