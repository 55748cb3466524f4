/*
 * Tests how quest lists are found, read and turned into offers, and how a chosen row becomes a
 * parsed quest. A test first writes its list files and sets the mod hooks, then asks for the lists
 * manager, whose first use registers and reads the lists, so this order matters. Rows are filed by
 * guild, by social group or for the start of the game, and queries filter them by membership,
 * requirement and flags. The last test checks the shipped lists against the shipped scripts.
 */
#include "QuestFixture.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Paths.h"
#include "quests/QuestEngineServices.h"
#include "quests/lists/QuestListsManager.h"
#include "text/tables/Table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace km {
namespace {

namespace fs = std::filesystem;
using Status = QuestListsManager::MembershipStatus;
using G = FactionFile::GuildGroups;

constexpr const char* Schema = "schema: *name,group,membership,minReq,flag";

// The built-in lists and a pack in the read-only assets, with a small
// script for every row that should load.
class QuestListsTest : public fixtures::QuestFixture
{
protected:
    // The base fixture has copied the game's tables. Both built-in lists are overwritten here,
    // which leaves a single built-in row, the one for the start of the game. The manager is reset
    // so that its first use in a test reads these files.
    QuestListsTest()
    {
        QuestListsManager::ResetStatics();
        QuestEngineServices::Reset();
        WriteFile(Assets() / "Tables" / "QuestList-Classic.txt", {Schema, "- no rows"});
        WriteFile(Assets() / "Tables" / "QuestList-KMC.txt", {Schema, "KMSCRIPT, InitAtGameStart, N, 0, 0"});
        WriteScript(Assets() / "Quests", "KMSCRIPT");
    }
    // Hooks set by the tests capture the fixture or a test's local variables, so they must not
    // outlive the test.
    ~QuestListsTest() override
    {
        QuestListsManager::ResetStatics();
        QuestEngineServices::Reset();
    }

    // Creates missing folders and replaces an existing file. Binary mode keeps the line ends at CR
    // LF; text mode on Windows would add a second CR.
    static void WriteFile(const fs::path& path, const std::vector<std::string>& lines)
    {
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        for (const std::string& line : lines)
            out << line << "\r\n";
    }
    static void WriteScript(const fs::path& folder, const std::string& name)
    {
        WriteFile(folder / (name + ".txt"), Script(name, {"Item _lamp_ lantern"}));
    }
    fs::path Pack() const { return Assets() / "QuestPacks" / "Harrowgate"; }
    // A missing pool and a pool without rows both come out as an empty list, so a test that needs
    // the difference has to look at the optional itself.
    static std::vector<std::string> Names(const std::optional<QuestListsManager::QuestPool>& pool)
    {
        std::vector<std::string> names;
        if (pool)
            for (const QuestData& row : *pool)
                names.push_back(row.name);
        return names;
    }
};

TEST_F(QuestListsTest, RowsAreFiledByGroupAndPooledByMembershipRequirementAndFlags)
{
    WriteFile(Pack() / "QuestList-Harrowgate.txt",
              {Schema, "- heading rows have no number", "name, group, membership, minReq, flag",
               "RANK9, MagesGuild, M, 9, 0", "REP10, MagesGuild, M, 10, 0", "NONMEM, MagesGuild, N, 0, 0",
               "TEMPLE, HolyOrder, M, 0, 0", "FIGHT, FightersGuild, M, 0, 0", "LADY, Commoners, F, 0, 0",
               "ANYONE, Commoners, N, 0, 0", "ONCE, MagesGuild, M, 0, 1", "ADULT, MagesGuild, M, 0, X",
               "NOGROUP, None, N, 0, 0", "STRAY, Nowhere, N, 0, 0", "ODD, MagesGuild, M, many, 0"});
    QuestListsManager& lists = QuestListsManager::Instance();
    EXPECT_TRUE(log.Contains("RegisterQuestList: " + (Pack() / "QuestList-Harrowgate.txt").string()));
    ASSERT_EQ(lists.InitList().size(), 1u) << "the built-in list's start-of-game row";
    EXPECT_EQ(lists.InitList().front().path, QuestMachine::QuestSourceFolder().string());
    EXPECT_TRUE(lists.GuildLists().contains(G::None)) << "a row of group None is a guild row";
    // The pack lists twelve quests. STRAY has an unknown group and ODD a requirement that is no
    // number, which leaves 12 - 2 = 10: eight guild rows, NOGROUP among them, and two social ones.
    // The start-of-game row is kept apart and not counted.
    size_t rows = 0;
    for (const auto& [group, pool] : lists.GuildLists())
        rows += pool.size();
    for (const auto& [group, pool] : lists.SocialLists())
        rows += pool.size();
    EXPECT_EQ(rows, 10u) << "the unknown group, the heading and the non-integer requirement are dropped";

    const struct
    {
        G group;
        Status status;
        // A requirement below 10 is held against the rank, one of 10 against the reputation. Rank
        // 9 opens RANK9 without any reputation, but reputation 9 at rank 0 does not. Reputation 10
        // at rank 8 opens REP10 and leaves RANK9 closed.
        int32_t rep, rank;
        std::vector<std::string> offered;
    } cases[] = {
        {G::MagesGuild, Status::Member, 0, 9, {"RANK9", "ONCE"}},
        {G::MagesGuild, Status::Member, 10, 8, {"REP10", "ONCE"}},
        {G::MagesGuild, Status::Member, 9, 0, {"ONCE"}},
        {G::MagesGuild, Status::Nonmember, 0, 5, {"NONMEM"}},
        {G::HolyOrder, Status::Vararud, 0, 0, {"TEMPLE"}},
        {G::HolyOrder, Status::Nonmember, 0, 0, {}},
        {G::FightersGuild, Status::Vararud, 0, 0, {}},
    };
    // The Vararud status gets the holy order's member row, but the same status gets nothing from
    // the fighters' guild, although FIGHT is a member row too.
    for (const auto& c : cases)
        EXPECT_EQ(Names(lists.GetGuildQuestPool(c.group, c.status, 0, c.rep, c.rank)), c.offered)
            << static_cast<int32_t>(c.group) << " " << static_cast<char>(c.status) << " rep " << c.rep;
    EXPECT_FALSE(lists.GetGuildQuestPool(G::Witches, Status::Member, 0, 0, 0)) << "no list for the group";

    // Rows flagged X stay out of the pool until this setting is on. Rank 0 and reputation 9 keep
    // RANK9 and REP10 closed, so only ADULT joins ONCE.
    KorvanmereCore::Settings().SetPlayerNudity(true);
    EXPECT_EQ(Names(lists.GetGuildQuestPool(G::MagesGuild, Status::Member, 0, 9, 0)), (std::vector<std::string>{"ONCE", "ADULT"}));
}

TEST_F(QuestListsTest, SocialRowsFollowTheGenderAndAOneTimeQuestIsNotOfferedOnceStarted)
{
    WriteFile(Pack() / "QuestList-Harrowgate.txt",
              {Schema, "LADY, Commoners, F, 0, 0", "ONCE, MagesGuild, M, 0, 1"});
    WriteScript(Pack(), "LADY");
    WriteScript(Pack(), "ONCE");
    QuestListsManager& lists = QuestListsManager::Instance();
    EXPECT_EQ(lists.GetSocialQuest(FactionFile::SocialGroups::Commoners, 0, Genders::Male, 0, 1), nullptr);
    std::unique_ptr<Quest> lady = lists.GetSocialQuest(FactionFile::SocialGroups::Commoners, 0, Genders::Female, 0, 1);
    ASSERT_NE(lady, nullptr);
    EXPECT_EQ(lady->QuestName(), "LADY");

    std::unique_ptr<Quest> once = lists.GetGuildQuest(G::MagesGuild, Status::Member, 0, 0, 0);
    ASSERT_NE(once, nullptr);
    EXPECT_TRUE(once->OneTime);
    // The machine takes ownership, so the local pointer is null from here on. Once started, the
    // quest is on the accepted list and its row leaves the pool.
    machine->StartQuest(std::move(once));
    EXPECT_EQ(lists.OneTimeQuestsAccepted(), std::vector<std::string>{"ONCE"});
    EXPECT_EQ(Names(lists.GetGuildQuestPool(G::MagesGuild, Status::Member, 0, 0, 0)), std::vector<std::string>{});
    EXPECT_EQ(lists.SelectQuest({}, 0), nullptr);
    EXPECT_TRUE(log.Contains("Quest pool has 0"));

    // A loaded game replaces the list.
    lists.SetOneTimeQuestsAccepted(std::vector<std::string>{});
    // With the accepted names cleared the row is offered again: it was filtered out at the query,
    // not removed from the lists.
    EXPECT_EQ(Names(lists.GetGuildQuestPool(G::MagesGuild, Status::Member, 0, 0, 0)), std::vector<std::string>{"ONCE"});
}

TEST_F(QuestListsTest, BadListsCostOnlyThemselvesAndMissingScriptsFailTheirSelection)
{
    // BROKEN has an empty flag field. Reading stops there, so FIRST, which was filed before it,
    // stays and AFTER is never reached.
    WriteFile(Pack() / "QuestList-A.txt", {Schema, "FIRST, MagesGuild, M, 0, 0", "BROKEN, MagesGuild, M, 0, ",
                                           "AFTER, MagesGuild, M, 0, 0"});
    WriteFile(Pack() / "QuestList-B.txt", {Schema, "GONE, Merchants, N, 0, 0", "ESCAPE/../KMSCRIPT, InitAtGameStart, N, 0, 0"});
    // A mod contributes a list named like the pack's path, and one that no mod holds.
    QuestEngineServices::ModQuestLists = [this] {
        // The first path was already found in the packs folder, so it is refused as a duplicate
        // and FIRST is not filed twice. The second exists nowhere. Each is logged and the
        // remaining lists still load.
        return std::vector<std::string>{(Pack() / "QuestList-A.txt").string(), "Missing"};
    };
    QuestListsManager& lists = QuestListsManager::Instance();
    EXPECT_TRUE(log.Contains(LogType::Error, "QuestList " + (Pack() / "QuestList-A.txt").string() +
                                                 " is already registered."));
    EXPECT_TRUE(log.Contains(LogType::Error, "QuestList Missing not found in a mod or in quest packs folder."));
    EXPECT_TRUE(log.Contains(LogType::Error, "QuestListsManager unable to parse quest list table QuestList-A.txt"));
    EXPECT_EQ(Names(lists.GetGuildQuestPool(G::MagesGuild, Status::Member, 0, 0, 0)), std::vector<std::string>{"FIRST"})
        << "the rows before the failure stay, once";

    // Selecting a row whose script is missing logs the exception and gives null, whereas a direct
    // call of LoadQuest lets the exception out.
    EXPECT_EQ(lists.GetSocialQuest(FactionFile::SocialGroups::Merchants, 0, Genders::Male, 0, 1), nullptr);
    EXPECT_TRUE(log.Contains("Exception for quest GONE during quest compile: Quest file " +
                             (Pack() / "GONE.txt").string() + " not found."));
    EXPECT_THROW(lists.LoadQuest("../Quests/KMSCRIPT", Pack().string(), 0), std::runtime_error)
        << "a name leaving its folder is not found";

    // The start-of-game rows: the built-in one starts, the escaping one is skipped.
    lists.InitAtGameStartQuests();
    EXPECT_EQ(machine->FindQuests("KMSCRIPT").size(), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error, "Quest file "));
}

TEST_F(QuestListsTest, AQuestByNameComesFromTheScriptsFolderAModOrTheLists)
{
    WriteFile(Pack() / "QuestList-Harrowgate.txt", {Schema, "PACKED, FightersGuild, M, 0, 0"});
    WriteScript(Pack(), "PACKED");
    std::vector<std::string> asked;
    QuestEngineServices::AnyModContainsQuest = [](const std::string& name) { return name == "MODDED"; };
    QuestEngineServices::ModTextAssetLines = [&](const std::string& name) -> std::optional<std::vector<std::string>> {
        asked.push_back(name);
        if (name != "MODDED.txt")
            return std::nullopt;
        return Script("MODDED", {"Item _lamp_ lantern"});
    };
    QuestListsManager& lists = QuestListsManager::Instance();
    // One name for each source: KMSCRIPT lies in the scripts folder, MODDED exists only in the
    // hooks, and PACKED is reached through its list row, which leads to the pack's folder.
    for (const char* name : {"KMSCRIPT", "MODDED", "PACKED"})
    {
        std::unique_ptr<Quest> quest = lists.GetQuest(name, 0);
        ASSERT_NE(quest, nullptr) << name;
        EXPECT_EQ(quest->QuestName(), name);
    }
    EXPECT_EQ(lists.GetQuest("NOWHERE", 0), nullptr);
    // Just one text was asked of the mods: KMSCRIPT did not need them, and the first hook denied
    // having PACKED and NOWHERE.
    EXPECT_EQ(asked, std::vector<std::string>{"MODDED.txt"});
}

// The game's own pack: its rows by group, membership and requirement, and
// its start-of-game row reading the game's own script.
TEST_F(QuestListsTest, TheHarrowgatePackOffersEachRowToWhomItNames)
{
    fs::copy(SourceAsset("QuestPacks"), Assets() / "QuestPacks", fs::copy_options::recursive);
    // The scripts folder holds only what the tests write, so the pack's start-of-game row needs
    // this file to load when those quests are started below.
    WriteScript(Assets() / "Quests", "HGBARROW");
    QuestListsManager& lists = QuestListsManager::Instance();
    EXPECT_TRUE(log.Contains("RegisterQuestList: "));
    std::vector<std::string> init;
    for (const QuestData& row : lists.InitList())
        init.push_back(row.name);
    EXPECT_EQ(init, (std::vector<std::string>{"KMSCRIPT", "HGBARROW"}));

    const struct
    {
        G group;
        Status status;
        int32_t rep, rank;
        std::vector<std::string> offered;
    } guilds[] = {
        {G::FightersGuild, Status::Member, 0, 0, {"P0A01L00"}},
        {G::FightersGuild, Status::Member, 0, 9, {"P0A01L00", "KMRUNNER"}},
        {G::FightersGuild, Status::Member, 10, 0, {"P0A01L00", "HGTROPHY"}},
        {G::FightersGuild, Status::Nonmember, 0, 0, {}},
        {G::HolyOrder, Status::Vararud, 0, 0, {"HGBLESS"}},
        {G::Vampires, Status::Nonmember, 0, 0, {"P0A02L00"}},
    };
    for (const auto& c : guilds)
        EXPECT_EQ(Names(lists.GetGuildQuestPool(c.group, c.status, 0, c.rep, c.rank)), c.offered)
            << static_cast<int32_t>(c.group) << " rep " << c.rep << " rank " << c.rank;

    // The townsfolk's rows from level 5: the women's row only to women; the adult row stays out.
    using S = FactionFile::SocialGroups;
    EXPECT_EQ(lists.GetSocialQuest(S::Commoners, 0, Genders::Male, 0, 4), nullptr);
    std::set<std::string> men, women;
    // The pick among the open rows varies, so it is repeated and the names are gathered in sets.
    // If two rows are equally likely, 40 picks miss one of them about once in 2^39 runs.
    for (int i = 0; i < 40; ++i)
    {
        men.insert(lists.GetSocialQuest(S::Commoners, 0, Genders::Male, 0, 5)->QuestName());
        women.insert(lists.GetSocialQuest(S::Commoners, 0, Genders::Female, 0, 5)->QuestName());
    }
    EXPECT_EQ(men, std::set<std::string>{"HGERRAND"});
    EXPECT_EQ(women, (std::set<std::string>{"HGERRAND", "HGHERBS"}));

    // The start-of-game row names a script of the game's own folder.
    lists.InitAtGameStartQuests();
    EXPECT_EQ(machine->FindQuests("HGBARROW").size(), 1u);
}

// The lists the game ships name only scripts it ships.
TEST(ShippedQuestLists, EveryRowNamesAScriptThatExists)
{
    const fs::path assets = fs::path(KM_SOURCE_DIR) / "assets";
    std::vector<fs::path> lists = {assets / "Tables" / "QuestList-Classic.txt", assets / "Tables" / "QuestList-KMC.txt"};
    // Packs are optional here. Searching backwards from position 0 matches the prefix only at the
    // start of the file name.
    if (fs::is_directory(assets / "QuestPacks"))
        for (const auto& entry : fs::recursive_directory_iterator(assets / "QuestPacks"))
            if (entry.path().filename().string().rfind("QuestList-", 0) == 0)
                lists.push_back(entry.path());
    for (const fs::path& path : lists)
    {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        const Table table(lines);
        // A list in the Tables folder may name only scripts in the Quests folder, while a pack's
        // list may also name a script lying beside it.
        const bool builtIn = path.parent_path().filename() == "Tables";
        for (int32_t row = 0; row < table.RowCount(); ++row)
        {
            const std::string name = table.GetValue("name", row);
            // A pack's row may also name one of the game's own scripts.
            const fs::path script = name + ".txt";
            EXPECT_TRUE(fs::is_regular_file(assets / "Quests" / script) ||
                        (!builtIn && fs::is_regular_file(path.parent_path() / script)))
                << path << ": " << name;
            // The flags a row may carry: 0 for none, 1 for a one-time quest, X for an adult one.
            EXPECT_TRUE(std::set<std::string>({"0", "1", "X"}).contains(table.GetValue("flag", row))) << name;
        }
    }
}

} // namespace
} // namespace km
