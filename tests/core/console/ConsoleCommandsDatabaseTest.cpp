/*
 * Drives the static command table through registering, lookup, execution and listing. The table is
 * shared by the whole process, so the fixture empties it before and after each test. Callbacks
 * made by Echo answer with a prefix and their arguments, which shows which registration ran and
 * what it was given.
 */
#include "core/console/ConsoleCommandsDatabase.h"
#include "core/console/NoSuchCommandException.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace km {
namespace {

class ConsoleCommandsDatabaseTest : public ::testing::Test
{
protected:
    ConsoleCommandsDatabaseTest() { ConsoleCommandsDatabase::Reset(); }
    ~ConsoleCommandsDatabaseTest() override { ConsoleCommandsDatabase::Reset(); }

    static ConsoleCommandCallback Echo(std::string prefix)
    {
        // The lambda keeps its own copy of prefix because it runs long after Echo has returned.
        // Each argument adds a bar and its text, so "first" with {"1", "", "2"} gives "first|1||2"
        // and an empty argument stays visible.
        return [prefix](const std::vector<std::string>& args) {
            std::string reply = prefix;
            for (const std::string& arg : args)
                reply += "|" + arg;
            return reply;
        };
    }
};

TEST_F(ConsoleCommandsDatabaseTest, CommandsAreFoundIgnoringCaseAndReplacedByName)
{
    ConsoleCommandsDatabase::RegisterCommand("Tele", "Moves you.", "tele x y", Echo("first"));
    EXPECT_TRUE(ConsoleCommandsDatabase::HasCommand("TELE"));
    EXPECT_TRUE(ConsoleCommandsDatabase::HasCommand("tele"));
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("tElE", {"1", "", "2"}), "first|1||2");

    // This overload takes the callback before the two texts. A name that differs only in letter
    // case replaces the whole entry, its spelling included, so the table still holds one command
    // at the end.
    ConsoleCommandsDatabase::RegisterCommand("TELE", Echo("second"), "Moves you fast.", "TELE x y");
    const ConsoleCommand command = ConsoleCommandsDatabase::GetCommand("tele");
    EXPECT_EQ(command.name, "TELE");
    EXPECT_EQ(command.description, "Moves you fast.");
    EXPECT_EQ(command.usage, "TELE x y");
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("Tele", {}), "second");
    EXPECT_EQ(ConsoleCommandsDatabase::commands().size(), 1u);
}

TEST_F(ConsoleCommandsDatabaseTest, BlankDescriptionsAndUsagesGetPlaceholders)
{
    ConsoleCommandsDatabase::RegisterCommand("a", "  ", "", Echo("a"));
    // Only text that is blank throughout gets a placeholder; the blanks around " kept " must
    // survive, so the stored text may not be trimmed.
    ConsoleCommandsDatabase::RegisterCommand("b", " kept ", " as is ", Echo("b"));
    EXPECT_EQ(ConsoleCommandsDatabase::GetCommand("a").description, "No description provided");
    EXPECT_EQ(ConsoleCommandsDatabase::GetCommand("a").usage, "No usage information provided");
    EXPECT_EQ(ConsoleCommandsDatabase::GetCommand("b").description, " kept ");
    EXPECT_EQ(ConsoleCommandsDatabase::GetCommand("b").usage, " as is ");
}

TEST_F(ConsoleCommandsDatabaseTest, UnknownNamesAnswerWithTheUpperCaseName)
{
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("foo", {}), "Command FOO not found.");
    // An empty name is treated as any unknown one, which leaves two blanks in a row in the reply.
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("", {}), "Command  not found.");
    try
    {
        ConsoleCommandsDatabase::GetCommand("bar");
        FAIL() << "no exception";
    }
    catch (const NoSuchCommandException& e)
    {
        EXPECT_STREQ(e.what(), "Command BAR not found.");
        EXPECT_EQ(e.command, "BAR");
    }
    // The command starts out filled in, so the empty name checked below proves that a failed
    // lookup clears the output argument.
    ConsoleCommand found("x", "d", "u", Echo("x"));
    EXPECT_FALSE(ConsoleCommandsDatabase::TryGetCommand("bar", found));
    EXPECT_EQ(found.name, "");
}

TEST_F(ConsoleCommandsDatabaseTest, OtherFailuresOfACommandReachTheCaller)
{
    // Only an unknown name is turned into a reply text; what a callback throws itself must pass
    // through ExecuteCommand unchanged.
    ConsoleCommandsDatabase::RegisterCommand("boom", "Fails.", "boom", [](const std::vector<std::string>&) -> std::string {
        throw std::runtime_error("inner");
    });
    EXPECT_THROW(ConsoleCommandsDatabase::ExecuteCommand("boom", {}), std::runtime_error);
}

TEST_F(ConsoleCommandsDatabaseTest, TheListIsOrderedByNameIgnoringCase)
{
    // In plain byte order GAMMA would come before beta, so the mixed letter case tells the two
    // orderings apart.
    for (const char* name : {"zeta", "Alpha", "beta", "GAMMA"})
        ConsoleCommandsDatabase::RegisterCommand(name, "d", "u", Echo(name));
    std::vector<std::string> names;
    for (const ConsoleCommand& command : ConsoleCommandsDatabase::commands())
        names.push_back(command.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "GAMMA", "zeta"}));
}

} // namespace
} // namespace km
