/*
 * Tests the 64 global variables, the notebook and the faction data as objects of their own,
 * changed through their public calls and read back. Variables and notes also go out to their save
 * form and return from it. The faction tests fill a dictionary, link it and hand it over before
 * they change anything, because a reputation change travels along the ids and links stored in the
 * factions.
 */
#include "rules/RulesServices.h"
#include "rules/player/PersistentFactionData.h"
#include "rules/player/PersistentGlobalVars.h"
#include "rules/player/PlayerFixture.h"
#include "rules/player/PlayerNotebook.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace km {
namespace {

using Formatting = TextFile::Formatting;

// The player's records on their own (the fixture's player is not used).
class PlayerRecordsTest : public fixtures::PlayerFixture
{
protected:

    // Skips tokens with empty text, so the end tokens drop out and the written texts remain in
    // order.
    static std::vector<std::string> Texts(const PlayerNotebook::Tokens& tokens)
    {
        std::vector<std::string> texts;
        for (const TextFile::Token& token : tokens)
            if (!token.text.empty())
                texts.push_back(token.text);
        return texts;
    }
};

// ------------------------------------------------------------ global variables

TEST_F(PlayerRecordsTest, GlobalVariablesResetSetAndComeBackFromSaves)
{
    RulesServices::GlobalVarName = [](int32_t index) {
        return index == 5 ? std::optional<std::string>("PlayerSawTheShip") : std::nullopt;
    };
    PersistentGlobalVars vars;
    vars.Reset();
    std::vector<GlobalVar> saved = vars.SerializeGlobalVars();
    ASSERT_EQ(saved.size(), 64u);
    for (int32_t i = 0; i < 64; ++i)
        EXPECT_EQ(saved[static_cast<size_t>(i)].index, i);
    vars.SetGlobalVar(5, true);
    EXPECT_TRUE(vars.GetGlobalVar(5));
    EXPECT_EQ(vars.GetGlobalVarDetails(5).name, "PlayerSawTheShip");
    // 64 is the first index past the end. The two calls fail differently: out_of_range is a
    // logic_error, so a handler for runtime_error would miss the second.
    EXPECT_THROW(vars.SetGlobalVar(64, true), std::runtime_error);
    EXPECT_THROW((void)vars.GetGlobalVar(64), std::out_of_range);

    struct Case
    {
        const char* what;
        std::vector<GlobalVar> saved;
        bool var5;
    };
    // One vars object runs through the cases, so nothing may survive from the case before:
    // variable 5 is still true when the empty list arrives and must turn false. In the last case 5
    // comes twice, and the first entry wins.
    const std::vector<Case> cases = {
        {"none resets", {}, false},
        {"one set, the rest missing and reset", {{5, "PlayerSawTheShip", true}}, true},
        {"outside 0-63 and repeats are dropped", {{70, "x", true}, {5, "a", true}, {5, "b", false}}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        vars.DeserializeGlobalVars(&c.saved);
        EXPECT_EQ(vars.SerializeGlobalVars().size(), 64u);
        EXPECT_EQ(vars.GetGlobalVar(5), c.var5);
    }
}

TEST_F(PlayerRecordsTest, ClassicGlobalVariablesTakeTheFirst64Bytes)
{
    PersistentGlobalVars vars;
    vars.Reset();
    // Six bytes more than there are variables. Byte 63 is the last that counts; the 7 in byte 65
    // must neither count nor fail the import.
    std::vector<uint8_t> bytes(70, 0);
    bytes[3] = 1;
    bytes[63] = 1;
    bytes[65] = 7; // past the 64 variables: not read
    vars.ImportClassicGlobalVars(bytes);
    int32_t set = 0;
    for (const GlobalVar& var : vars.SerializeGlobalVars())
        set += var.value ? 1 : 0;
    EXPECT_EQ(set, 2);
    EXPECT_TRUE(vars.GetGlobalVar(3) && vars.GetGlobalVar(63));
    EXPECT_EQ(vars.SerializeGlobalVars().size(), 64u);

    bytes[10] = 2;
    try
    {
        vars.ImportClassicGlobalVars(bytes);
        // Reached when the import returns normally; without it the test would pass although
        // nothing was thrown.
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "ImportClassicGlobalVars() Ecnountered an unexpected global variable value.");
    }
}

// -------------------------------------------------------------------- notebook

TEST_F(PlayerRecordsTest, NotesWrapAtTheLastBlankAndCutOverlongWords)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<size_t> lengths; // with the leading blank
    };
    // Nine letters and a blank. Seven such words without the last blank take 69 characters, or 70
    // with the leading blank, so the fifteen words fall into lines of 7, 7 and 1.
    const std::string word10 = "abcdefghi ";
    std::string text150;
    for (int32_t i = 0; i < 15; ++i)
        text150 += word10;
    text150.pop_back();
    // The 80 letters offer no blank to break at and are cut into 70 and 10; the leading blank
    // makes that 71 and 11.
    const std::vector<Case> cases = {
        {"150 characters in words of nine", text150, {70, 70, 10}},
        {"a word of 80 is cut at 70", std::string(80, 'x'), {71, 11}},
        {"a short line", "hello", {6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlayerNotebook::Tokens note;
        PlayerNotebook::WrapLinesIntoNote(note, c.text, Formatting::Text);
        std::vector<size_t> lengths;
        for (const std::string& line : Texts(note))
        {
            EXPECT_EQ(line[0], ' ');
            lengths.push_back(line.size());
        }
        EXPECT_EQ(lengths, c.lengths);
        // A text token and an end token per line, so three lines make six tokens. Texts drops the
        // end tokens, hence the count on the note itself.
        EXPECT_EQ(note.size(), 2 * c.lengths.size()) << "each line ends with its end token";
    }
}

TEST_F(PlayerRecordsTest, TheMessageRingKeepsTheLastFiftyOldestFirst)
{
    PlayerNotebook notebook;
    notebook.AddMessage("");
    for (int32_t i = 1; i <= 51; ++i)
        notebook.AddMessage("message " + std::to_string(i));
    const std::vector<PlayerNotebook::Tokens> messages = notebook.GetMessages();
    ASSERT_EQ(messages.size(), 50u);
    EXPECT_EQ(Texts(messages.front()), std::vector<std::string>{"message 2"});
    EXPECT_EQ(Texts(messages.back()), std::vector<std::string>{"message 51"});
    EXPECT_EQ(messages.front().front().formatting, Formatting::JustifyCenter);
}

TEST_F(PlayerRecordsTest, NotesMoveAndSaveAsPrefixedLines)
{
    PlayerNotebook notebook;
    for (const char* text : {"zero", "one", "two", "three"})
        notebook.AddNote(text);
    // The target is a position in the list before the note is taken out: moving 0 to 3 gives one,
    // two, zero, three, so zero lands at index 2. Moving 3 to 0 needs no such shift.
    notebook.MoveNote(0, 3);
    EXPECT_EQ(Texts(*notebook.GetNote(2)).back(), " zero");
    notebook.MoveNote(3, 0);
    EXPECT_EQ(Texts(*notebook.GetNote(0)).back(), " three");
    EXPECT_EQ(notebook.GetNote(4), nullptr);

    // A header, a line and an empty line.
    const PlayerNotebook::Tokens entry = {TextFile::Token(Formatting::TextHighlight, "Day one", 0, 0),
                                          PlayerNotebook::NothingToken(),
                                          TextFile::Token(Formatting::Text, " a line", 0, 0),
                                          PlayerNotebook::NothingToken(), TextFile::NewLineToken()};
    // Five tokens become three lines: end tokens get no line, highlighted text is marked with D:,
    // and a new-line token turns into an empty string. ConvertData adds the end tokens again.
    const std::vector<std::string> lines = PlayerNotebook::ConvertList(entry);
    EXPECT_EQ(lines, (std::vector<std::string>{"D:Day one", " a line", ""}));
    const PlayerNotebook::Tokens restored = PlayerNotebook::ConvertData(lines);
    ASSERT_EQ(restored.size(), 5u);
    EXPECT_EQ(restored[0].formatting, Formatting::TextHighlight);
    EXPECT_EQ(restored[0].text, "Day one");
    EXPECT_EQ(restored[2].text, " a line");
    EXPECT_EQ(restored[4].formatting, Formatting::NewLine);

    PlayerNotebook copy;
    copy.RestoreNotebookData(notebook.GetNotebookSaveData());
    EXPECT_EQ(copy.GetNotebookSaveData(), notebook.GetNotebookSaveData());
    nlohmann::json json = notebook.GetNotebookSaveData();
    EXPECT_EQ(json.get<NotebookData_v1>(), notebook.GetNotebookSaveData());
    notebook.Clear();
    EXPECT_TRUE(notebook.GetNotes().empty());
}

// ---------------------------------------------------------------- faction data

class FactionDataTest : public PlayerRecordsTest
{
protected:
    static FactionFile::FactionData Faction(int32_t id, int32_t parent, int32_t type = 2)
    {
        FactionFile::FactionData faction;
        faction.id = id;
        faction.parent = parent;
        faction.type = type;
        faction.region = -1;
        return faction;
    }

    void Put(const FactionFile::FactionData& faction) { dict[faction.id] = faction; }

    // Call it after the last Put and before changing reputations: the child lists are built here
    // from the parent ids, and a walk down the tree needs them.
    void Use()
    {
        FactionFile::RelinkChildren(dict);
        data.SetFactionDict(dict);
    }

    int32_t Rep(int32_t id) const { return data.GetReputation(id); }

    PersistentFactionData::FactionDictionary dict;
    PersistentFactionData data;
};

TEST_F(FactionDataTest, APropagatedChangeSpreadsThroughAlliesEnemiesAndTheTree)
{
    // Tree 1 > 2 > {3, 4}; faction 3 has allies 10, 11 and enemy 12; 63 is
    // a questor in the tree.
    Put(Faction(1, 0));
    Put(Faction(2, 1));
    FactionFile::FactionData member = Faction(3, 2);
    member.ally1 = 10;
    member.ally2 = 11;
    member.enemy1 = 12;
    Put(member);
    Put(Faction(4, 2));
    Put(Faction(63, 2));
    for (int32_t id : {10, 11, 12})
        Put(Faction(id, 0));
    Use();

    // Allies get 7 / 2 = 3 and the enemy -3. The full 7 goes to faction 3, the root 1 and the
    // questor 63, while the parent 2 and the sibling 4 get the half.
    ASSERT_TRUE(data.ChangeReputation(3, 7, true));
    EXPECT_EQ(Rep(10), 3);
    EXPECT_EQ(Rep(11), 3);
    EXPECT_EQ(Rep(12), -3);
    EXPECT_EQ(Rep(3), 7);
    EXPECT_EQ(Rep(1), 7);
    EXPECT_EQ(Rep(63), 7);
    EXPECT_EQ(Rep(2), 3);
    EXPECT_EQ(Rep(4), 3);
    EXPECT_FALSE(data.ChangeReputation(999, 5, true));

    // The half is cut toward zero: -5 / 2 is -2, so ally 10 goes from 3 to 1. Rounding down to -3
    // would leave it at 0.
    ASSERT_TRUE(data.ChangeReputation(3, -5, true));
    EXPECT_EQ(Rep(10), 1);
    EXPECT_EQ(Rep(12), -1);
}

TEST_F(FactionDataTest, KnightlyOrdersTemplesAndCyclesEndTheirWalks)
{
    // A knightly order and the generic order 844, itself a knightly order.
    FactionFile::FactionData order = Faction(20, 0);
    // Group 9 marks a knightly order. As 844 is in that group too, it would pass the change on to
    // itself if the walk did not end there.
    order.ggroup = 9;
    Put(order);
    FactionFile::FactionData generic = Faction(844, 0);
    generic.ggroup = 9;
    Put(generic);
    // A faction under a god raises the generic temple 450.
    Put(Faction(30, 0, 1));
    Put(Faction(31, 30));
    Put(Faction(450, 0, 9));
    // A cycle from a save: 40 and 41 are each other's parent.
    Put(Faction(40, 41));
    Put(Faction(41, 40));
    Use();

    ASSERT_TRUE(data.ChangeReputation(20, 6, true));
    EXPECT_EQ(Rep(20), 6);
    EXPECT_EQ(Rep(844), 6) << "844 takes the change once and the walk ends";
    ASSERT_TRUE(data.ChangeReputation(31, 4, true));
    EXPECT_EQ(Rep(450), 4);
    // The parent of 40 is 41, whose parent is 40 again, so a walk without a stop would never reach
    // a root.
    EXPECT_TRUE(data.ChangeReputation(40, 2, true)) << "the cyclic link is cut";
    EXPECT_EQ(Rep(40), 2);
}

TEST_F(FactionDataTest, ClampsRelationsAndTheBorderTable)
{
    FactionFile::FactionData a = Faction(1, 0, 7);
    // 95 + 10 is held at 100, and -105 + 1 = -104 at -100. The dictionary takes the -105 as it is;
    // the bounds apply when a change is made.
    a.rep = 95;
    a.region = 45;
    a.enemy1 = 2;
    FactionFile::FactionData b = Faction(2, 0, 7);
    b.rep = -105;
    b.region = 0;
    Put(a);
    Put(b);
    Put(Faction(3, 1));
    Use();

    data.ChangeReputation(1, 10, false);
    data.ChangeReputation(2, 1, false);
    EXPECT_EQ(Rep(1), 100);
    EXPECT_EQ(Rep(2), -100);
    // Power is bounded by 1 and 100, so a faction never drops to 0 here: -200 stops at 1, and 1 +
    // 200 stops at 100.
    data.ChangePower(1, -200);
    FactionFile::FactionData read;
    data.GetFactionData(1, read);
    EXPECT_EQ(read.power, 1);
    data.ChangePower(1, 200);
    data.GetFactionData(1, read);
    EXPECT_EQ(read.power, 100);

    // Row 45 is all zeros, which matches region 0.
    EXPECT_TRUE(PersistentFactionData::IsEnemyStatePermanentUntilWarOver(a, b));
    EXPECT_TRUE(data.IsFaction2APotentialWarEnemyOfFaction1(1, 2));
    // Neither faction has an ally or an enemy, but empty slots count as equal: three against three
    // give 9 matches for allies and 9 for enemies.
    EXPECT_EQ(data.GetNumberOfCommonAlliesAndEnemies(2, 3), 9 + 9);
    // The order of the arguments matters: 1 is the parent of 3, which gives 1 with 3 named first
    // and 3 the other way round.
    EXPECT_EQ(data.GetFaction2RelationToFaction1(3, 1), 1);
    EXPECT_EQ(data.GetFaction2RelationToFaction1(1, 3), 3);
    // -1 leaves a criterion out. Type 7 alone would match factions 1 and 2; region 0 leaves just
    // 2.
    EXPECT_EQ(data.FindFactions(-1, -1, -1, -1).size(), 3u);
    EXPECT_EQ(data.FindFactions(7, -1, -1, 0).size(), 1u);
}

} // namespace
} // namespace km
