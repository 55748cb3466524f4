/*
 * Gives ExecuteCommand lists of words and checks both its reply and the lines it logs for scripts
 * it found. The fixture points the process-wide assets path at a temporary folder with a few files
 * and puts the old path back afterwards, resetting AppPaths after each change.
 */
#include "core/app/AppPaths.h"
#include "core/console/Console.h"
#include "core/console/ExecuteCommand.h"
#include "engine/Paths.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace km {
namespace {

// Script files in a streaming-assets folder of the test's own.
class ExecuteCommandTest : public ::testing::Test
{
protected:
    ExecuteCommandTest()
    {
        // Has to be read before the path is changed, as the destructor restores this value.
        previousAssets = Paths::AssetsPath();
        Paths::SetAssetsPath(temp.Path() / "assets");
        AppPaths::Reset();
        std::filesystem::create_directories(temp.Path() / "assets");
        std::ofstream(temp.Path() / "assets" / "Mod.cs") << "class Mod {}";
        std::ofstream(temp.Path() / "assets" / "Notes.txt") << "not a script";
        // This file really exists, one level above the assets folder, so refusing "../Outside.cs"
        // or its full path is due to where it lies and not to a missing file.
        std::ofstream(temp.Path() / "Outside.cs") << "class Outside {}";
    }
    ~ExecuteCommandTest() override
    {
        Paths::SetAssetsPath(previousAssets);
        AppPaths::Reset();
    }

    fixtures::TempDir temp;
    std::filesystem::path previousAssets;
};

TEST_F(ExecuteCommandTest, OnlyBareScriptNamesInTheFolderPassTheChecks)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string reply;
        // How many times the log must name Mod.cs as found, whatever the reply is.
        int32_t foundLines;
    };
    // Empty words are skipped: {"", "Mod.cs", ""} acts like {"Mod.cs"}, while {"", ""} leaves
    // nothing and is answered like no arguments at all.
    const std::vector<Case> cases = {
        {{}, "invalid paramater.", 0},
        {{"", ""}, "invalid paramater.", 0},
        {{"Mod.cs"}, ExecuteCommand::notSupported, 1},
        {{"", "Mod.cs", ""}, ExecuteCommand::notSupported, 1},
        {{"Mod.CS"}, "invalid paramater.", 0},
        {{"Missing.cs"}, "invalid paramater.", 0},
        {{"Notes.txt"}, "invalid paramater.", 0},
        {{"../Outside.cs"}, "invalid paramater.", 0},
        {{(temp.Path() / "Outside.cs").string()}, "invalid paramater.", 0},
        // The first bad word ends the command, after the good ones were found.
        {{"Mod.cs", "Missing.cs"}, "invalid paramater.", 1},
    };
    for (const Case& c : cases)
    {
        // Declared inside the loop so that each case counts from zero.
        int32_t found = 0;
        Connection heard = Console::OnConsoleLog().Add([&found, this](const std::string& line) {
            if (line == "Found File: " + (temp.Path() / "assets" / "Mod.cs").string())
                ++found;
        });
        EXPECT_EQ(ExecuteCommand::Execute(c.args), c.reply) << testing::PrintToString(c.args);
        EXPECT_EQ(found, c.foundLines) << testing::PrintToString(c.args);
    }
}

} // namespace
} // namespace km
