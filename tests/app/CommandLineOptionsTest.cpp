/*
 * Feeds argument lists through CommandLineOptions::Declare and compares the refusal texts word for
 * word, then looks at what accepted values leave in the CommandLine, the tap list and the launch
 * quest option. A second test looks quest names up in a temporary Quests folder. The launch quest
 * and the assets path live outside the fixture, so its destructor empties the one and restores the
 * other.
 */
#include "app/CommandLineOptions.h"

#include "app/GameScene.h"
#include "engine/CommandLine.h"
#include "engine/Paths.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace km {
namespace {

class CommandLineOptionsTest : public ::testing::Test
{
protected:
    ~CommandLineOptionsTest() override
    {
        LaunchQuestOption().clear();
        Paths::SetAssetsPath(assetsBefore);
    }

    // Reads the arguments as the program does: the refusal's text, empty
    // when they are taken.
    std::string Refusal(const std::vector<std::string>& arguments)
    {
        CLI::App app;
        // Declare is handed both members, so they are emptied first; otherwise values taken in one
        // case could show up in the next.
        taps.clear();
        commandLine = CommandLine{};
        CommandLineOptions::Declare(app, commandLine, taps);
        // The first word stands for the program's name, which the parser does not read as an
        // argument.
        std::vector<std::string> words{"korvanmere"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        // These pointers look into the strings in words, so words must not change or go away
        // before parse returns.
        std::vector<const char*> argv;
        for (const std::string& word : words)
            argv.push_back(word.c_str());
        try
        {
            app.parse(static_cast<int>(argv.size()), argv.data());
        }
        catch (const CLI::ParseError& e)
        {
            return e.what();
        }
        return {};
    }

    // Set when the fixture is built, before a test body can change the path, and still alive while
    // the destructor runs.
    const std::filesystem::path assetsBefore = Paths::AssetsPath();
    CommandLine commandLine;
    std::vector<std::string> taps;
};

TEST_F(CommandLineOptionsTest, AValueThatCannotServeIsRefusedWithWhatWouldServe)
{
    // Limits stand beside their neighbours: classic:5 is taken and classic:6 refused. 2147483647
    // is the largest 32-bit signed value; 99999999999 does not fit, yet must get the ordinary
    // range message and not a conversion error.
    const struct
    {
        std::vector<std::string> arguments;
        std::string refusal; // empty: taken
    } cases[] = {
        {{"--frames", "99999999999"}, "--frames: must be a whole number from 0 to 2147483647, not '99999999999'"},
        {{"--frames", "-1"}, "--frames: must be a whole number from 0 to 2147483647, not '-1'"},
        {{"--frames", "2147483647"}, ""},
        {{"--start", "classic:99"}, "--start: the classic save slots are classic:0 to classic:5, not 'classic:99'"},
        {{"--start", "classic:6"}, "--start: the classic save slots are classic:0 to classic:5, not 'classic:6'"},
        {{"--start", "classic:99999999999"},
         "--start: the classic save slots are classic:0 to classic:5, not 'classic:99999999999'"},
        {{"--start", "classic:5"}, ""},
        {{"--start", "later"}, "--start: must be new, title, classic:N or load:N, not 'later'"},
        {{"--quest", "../../../../etc/passwd"},
         "--quest: must be the name of a quest in the Quests folder, not a path: '../../../../etc/passwd'"},
        {{"--quest", "/etc/passwd"},
         "--quest: must be the name of a quest in the Quests folder, not a path: '/etc/passwd'"},
        {{"--quest", "..\\Tables\\foo"},
         "--quest: must be the name of a quest in the Quests folder, not a path: '..\\Tables\\foo'"},
        {{"--quest", "KM SITES"},
         "--quest: must be the name of a quest (letters, digits, '_', '$', '.' or '-'), not 'KM SITES'"},
        {{"--quest", "KMSITES"}, ""},
        {{"--tap", "F9"}, "--tap: must be KEY@FRAME, as F9@300, not 'F9'"},
    };
    for (const auto& c : cases)
    {
        const std::string refusal = Refusal(c.arguments);
        // The failure message reads two arguments, so a case needs at least an option and its
        // value.
        EXPECT_EQ(refusal, c.refusal) << c.arguments[0] << " " << c.arguments[1];
    }
    // What is taken reaches the program.
    ASSERT_EQ(Refusal({"--frames", "12", "--start", "classic:5", "--quest", "KMSITES", "--tap", "F9@300"}), "");
    EXPECT_EQ(commandLine.frames, 12);
    EXPECT_EQ(commandLine.startMethod, "classic:5");
    EXPECT_EQ(LaunchQuestOption(), "KMSITES");
    EXPECT_EQ(taps, std::vector<std::string>{"F9@300"});
}

TEST_F(CommandLineOptionsTest, AQuestWithoutAScriptInTheQuestsFolderIsNamed)
{
    fixtures::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "Quests");
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // lookups.
    std::ofstream(assets.Path() / "Quests" / "KMSITES.txt") << "Quest: KMSITES\n";
    Paths::SetAssetsPath(assets.Path());

    // An empty name means no quest was asked for, which is no problem.
    EXPECT_EQ(CommandLineOptions::LaunchQuestProblem(""), "");
    EXPECT_EQ(CommandLineOptions::LaunchQuestProblem("KMSITES"), "");
    EXPECT_EQ(CommandLineOptions::LaunchQuestProblem("KMSITES.txt"), "") << "as the quest machine reads it";
    // The expected text is built from the folder, because the temporary path is not known
    // beforehand.
    EXPECT_EQ(CommandLineOptions::LaunchQuestProblem("NOSUCHQ"),
              "there is no quest 'NOSUCHQ' in the Quests folder '" + (assets.Path() / "Quests").string() + "'");
}

} // namespace
} // namespace km
