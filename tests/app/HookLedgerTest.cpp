/*
 * Holds the ledger of unregistered service hooks to the truth from both sides. The game tests
 * start the scene and hand the live hook list, with the ledger's text, to HookLedger::Compare,
 * which answers with one sentence per disagreement, so an empty answer means agreement. A source
 * test scans the headers under src/ as plain text, so that a hook left out of the hook list is
 * noticed as well. The last tests give the comparison small made-up hooks and ledgers and pin its
 * exact wording, with no scene started.
 */
#include "GameSceneFixture.h"

#include "app/ServiceHooks.h"
#include "core/game/StartServices.h"
#include "scene/GameRulesServices.h"
#include "utility/HookLedger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    // Binary mode keeps carriage returns as they are, which is why the header scan below counts \r
    // as white space. A file that can't be opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string LedgerText() { return ReadText(fs::path(KM_SOURCE_DIR) / "tests" / "seams" / "unregistered.txt"); }

// The libraries built so far: the folders of src/.
std::set<std::string> BuiltLibraries()
{
    std::set<std::string> libraries;
    // Goes one level deep and skips loose files. The bare folder name, such as "rules", is what a
    // ledger line's second word is matched against. A missing src folder throws.
    for (const auto& entry : fs::directory_iterator(fs::path(KM_SOURCE_DIR) / "src"))
        if (entry.is_directory())
            libraries.insert(entry.path().filename().string());
    return libraries;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The game scene as the program builds it: the hooks nothing registers are
// exactly the ledger's lines.
class HookLedgerGameTest : public fixtures::GameSceneFixture
{
};

TEST_F(HookLedgerGameTest, TheUnregisteredHooksAreTheLedgersLines)
{
    // The start has to succeed first, or a failed start would show up as a long list of ledger
    // disagreements.
    ASSERT_TRUE(StartGame());
    // Passing the built libraries makes this the strict form: a line waiting for one of them also
    // has to give a reason.
    const std::vector<std::string> problems =
        HookLedger::Compare(HookLedger::AllHooks(), LedgerText(), BuiltLibraries());
    EXPECT_TRUE(problems.empty()) << "tests/seams/unregistered.txt disagrees with the game:\n" << Joined(problems);
}

TEST_F(HookLedgerGameTest, AHookRegisteredOrUnregisteredAgainstTheLedgerFailsByName)
{
    ASSERT_TRUE(StartGame(1));
    const std::string ledger = LedgerText();
    // The ledger must agree before anything is changed, so that the single message expected in
    // each step below comes from that step's change.
    ASSERT_TRUE(HookLedger::Compare(HookLedger::AllHooks(), ledger).empty());

    // A registered hook that the ledger lists as unregistered.
    ASSERT_TRUE(StartServices::InitAtGameStartQuests);
    // The line goes at the very end, so the ledger must finish with a newline. Its line number
    // depends on the ledger's length, hence the match on a part of the message.
    const std::string stale = ledger + "StartServices::InitAtGameStartQuests  quests  the quest lists\n";
    EXPECT_THAT(HookLedger::Compare(HookLedger::AllHooks(), stale),
                testing::ElementsAre(testing::HasSubstr(
                    "StartServices::InitAtGameStartQuests is listed as unregistered but the game registers it")));

    // A registered hook that goes unregistered.
    StreamingWorldServices::SetPlayerFacing = nullptr;
    // A hook missing from the ledger has no line there, so the message carries no number and can
    // be compared whole.
    EXPECT_THAT(HookLedger::Compare(HookLedger::AllHooks(), ledger),
                testing::ElementsAre("StreamingWorldServices::SetPlayerFacing is unregistered but missing from the "
                                     "ledger"));
}

// Every hook declared in a services header is in the ledger, so that none
// can hide from it.
TEST(HookLedgerSourceTest, EveryDeclaredHookIsListed)
{
    // No game is started here, so this call has to come before AllHooks is read.
    RegisterServiceHooks();
    std::set<std::string> listed;
    for (const HookLedger::Hook& hook : HookLedger::AllHooks())
        listed.insert(hook.FullName());

    // The anchor means a struct is recognised only at the start of a line, not when indented.
    const std::regex structName(R"(^struct (\w+Services)\b)");
    std::vector<std::string> missing;
    int32_t declared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KM_SOURCE_DIR) / "src"))
    {
        if (!entry.is_regular_file() || entry.path().extension() != ".h")
            continue;
        const std::string text = ReadText(entry.path());
        // The match points into the current line, so the name is copied out before the next line
        // is read. The last matching struct owns all of the header's hooks, which relies on one
        // services struct per header.
        std::smatch match;
        std::string owner;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (std::regex_search(line, match, structName))
                owner = match[1];
        if (owner.empty())
            continue;
        // Each "static std::function<...> Name;", the template argument's
        // angle brackets balanced, possibly over several lines.
        const std::string marker = "static std::function<";
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
        {
            // Scanning begins just past the first "<", so the depth starts at 1. For "static
            // std::function<std::vector<int>(bool)> Name;" it goes 1, 2, 1, 0, and the loop's last
            // step leaves end right behind the closing bracket.
            size_t end = at + marker.size();
            for (int32_t depth = 1; depth > 0 && end < text.size(); ++end)
                depth += text[end] == '<' ? 1 : text[end] == '>' ? -1 : 0;
            const size_t nameBegin = text.find_first_not_of(" \t\r\n", end);
            // The name stops at white space or the semicolon, so a declaration with an initialiser
            // after the name is read correctly too.
            const size_t nameEnd = text.find_first_of(" \t\r\n;", nameBegin);
            const std::string full = owner + "::" + text.substr(nameBegin, nameEnd - nameBegin);
            ++declared;
            if (!listed.contains(full))
                missing.push_back(full);
        }
    }
    // Without this a scan that found no hooks would leave the missing list empty and pass.
    EXPECT_GT(declared, 100);
    EXPECT_TRUE(missing.empty()) << "declared but not in the hook ledger (list them in the struct's ListHooks, and the struct in "
                                    "app/ServiceHooks.cpp):\n"
                                 << Joined(missing);
}

// The comparison itself, on a ledger of its own.
TEST(HookLedgerCompareTest, EachDisagreementIsNamed)
{
    const std::vector<HookLedger::Hook> hooks = {
        {"AServices", "Registered", true},
        {"AServices", "Unlisted", false},
        {"AServices", "Listed", false},
        {"BServices", "NoSubsystem", false},
    };
    const std::string ledger = "# comment\n"
                               "AServices::Listed  rules\n"
                               "\n"
                               "AServices::Registered  ui\n"
                               "BServices::NoSubsystem\n"
                               "AServices::Listed  rules\n"
                               "CServices::Gone  magic\n";
    EXPECT_THAT(HookLedger::Compare(hooks, ledger),
                testing::UnorderedElementsAre(
                    "line 4: AServices::Registered is listed as unregistered but the game registers it",
                    "line 5: BServices::NoSubsystem names no subsystem that fills it",
                    "line 6: AServices::Listed is listed twice", "line 7: CServices::Gone is not a hook of the game",
                    "AServices::Unlisted is unregistered but missing from the ledger"));
    // One space, a tab or two spaces part the columns equally well, and the registered hook needs
    // no line.
    EXPECT_TRUE(HookLedger::Compare(hooks, "AServices::Listed rules\nAServices::Unlisted\tui\n"
                                           "BServices::NoSubsystem  creatures\n")
                    .empty());
}

// A hook waiting for a library that is already built says why: the issue
// that fills it or the reason it stays open. One still to come needs nothing.
TEST(HookLedgerCompareTest, AHookOfABuiltLibraryNamesWhatKeepsItOpen)
{
    const std::vector<HookLedger::Hook> hooks = {
        {"AServices", "Planted", false},
        {"AServices", "Explained", false},
        {"AServices", "ToCome", false},
    };
    // Planted and Explained both wait for rules, which is built, but only Explained has a third
    // column. ToCome waits for quests, which is not in the built set.
    const std::string ledger = "AServices::Planted    rules\n"
                               "AServices::Explained  rules  the spellbook\n"
                               "AServices::ToCome     quests\n";
    const std::set<std::string> built = {"rules", "ui"};
    EXPECT_THAT(HookLedger::Compare(hooks, ledger, built),
                testing::ElementsAre("line 1: AServices::Planted waits for rules, which is built: name the issue that "
                                     "fills it or the reason it stays open"));
    // Without the list of built libraries no line needs a reason.
    EXPECT_TRUE(HookLedger::Compare(hooks, ledger).empty());
}

} // namespace
} // namespace km
