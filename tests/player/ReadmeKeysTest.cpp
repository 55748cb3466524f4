// The README's table of default keys says what the bindings file of a first
// start says.
#include "PlayerInputFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <string>

namespace km {
namespace {

using Json = nlohmann::ordered_json;

// The rows of the "Playing" section's key table: action -> key, both as the
// bindings file writes them (the table's first and last columns, in backticks).
std::map<std::string, std::string> ReadmeKeyTable()
{
    std::ifstream in(std::string(KM_SOURCE_DIR) + "/README.md");
    std::map<std::string, std::string> rows;
    std::string line;
    bool inPlaying = false;
    while (std::getline(in, line))
    {
        if (line.rfind("## ", 0) == 0)
            inPlaying = line == "## Playing";
        if (!inPlaying || line.rfind("| `", 0) != 0)
            continue;
        const size_t actionEnd = line.find('`', 3);
        const size_t keyStart = line.rfind("| `");
        const size_t keyEnd = line.rfind('`');
        if (actionEnd == std::string::npos || keyStart == 0 || keyEnd <= keyStart + 3)
            continue;
        rows[line.substr(3, actionEnd - 3)] = line.substr(keyStart + 3, keyEnd - keyStart - 3);
    }
    return rows;
}

class ReadmeKeysTest : public fixtures::PlayerInputFixture
{
};

TEST_F(ReadmeKeysTest, TheKeyTableMatchesTheDefaultBindings)
{
    StartInput();
    std::ifstream file(KeyBindsPath());
    const Json written = Json::parse(file);
    std::map<std::string, std::string> keyOfAction;
    for (const auto& [key, action] : written["actionKeyBinds"].items())
        keyOfAction[action.get<std::string>()] = key;

    const auto table = ReadmeKeyTable();
    ASSERT_FALSE(table.empty()) << "README.md has no key table under \"## Playing\"";
    for (const auto& [action, key] : table)
    {
        ASSERT_TRUE(keyOfAction.count(action)) << action << " is not an action of the bindings file";
        EXPECT_EQ(key, keyOfAction[action]) << action;
    }
    // What a new player needs is all there.
    for (const char* needed : {"MoveForwards", "MoveBackwards", "MoveLeft", "MoveRight", "Run", "Jump", "Crouch",
                               "Sneak", "ActivateCenterObject", "ReadyWeapon", "SwingWeapon", "CastSpell",
                               "Inventory", "CharacterSheet", "Status", "Rest", "StealMode", "GrabMode", "InfoMode",
                               "TalkMode", "QuickSave", "QuickLoad", "Escape", "ToggleConsole"})
        EXPECT_TRUE(table.count(needed)) << needed << " is missing from the README's key table";
}

// A merge that left its conflict lines in a document the player or a
// developer reads shows both sides and neither is true.
TEST(ReadmeTest, TheDocumentsHoldNoLeftoverMergeConflict)
{
    for (const char* document : {"/README.md", "/src/README.md", "/tests/seams/unregistered.txt"})
    {
        std::ifstream in(std::string(KM_SOURCE_DIR) + document);
        ASSERT_TRUE(in) << document;
        std::string line;
        int number = 0;
        while (std::getline(in, line))
        {
            ++number;
            const bool conflict = line.rfind("<<<<<<< ", 0) == 0 || line.rfind(">>>>>>> ", 0) == 0 || line == "=======";
            EXPECT_FALSE(conflict) << document << ":" << number << " " << line;
        }
    }
}

} // namespace
} // namespace km
