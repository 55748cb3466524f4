/*
 * Checks the full set of text macros by expanding symbols and comparing the resulting text. A
 * symbol gets its value from the data source of the context passed in, from the player's records,
 * or from hooks for factions, talk and court. When the source is absent, the symbol stays in the
 * text with a mark such as "[nullMCP]". Localized words come from a table written by the fixture,
 * whose bracketed values show which key was read.
 */
#include "text/TextFixture.h"
#include "text/TokenHelpers.h"
#include "text/TextServices.h"
#include "text/macros/IMacroContextProvider.h"
#include "text/macros/MacroCatalogue.h"
#include "text/macros/MacroDataSource.h"
#include "text/macros/MacroHelper.h"
#include "world/streaming/StreamingWorldServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace km {
namespace {

using fixtures::Text;
using fixtures::Tokens;

// A context that answers a few macros of its data source.
class GuildSource : public MacroDataSource
{
public:
    // The values differ from one another, so a result tells which operation a symbol was sent to.
    // Operations not overridden here keep their default, which is why "%g" ends up marked as
    // unknown to the source.
    std::optional<std::string> GuildTitle() override { return "Journeyman"; }
    std::optional<std::string> ItemName() override { return "Longsword"; }
    std::optional<std::string> Name() override { return "Mira"; }
    std::optional<std::string> Q7b() override { return "q7b"; }
    std::optional<std::string> MagnitudePlusMax() override { return "12"; }
    std::optional<std::string> FemaleName() override { return "Oria"; }
};

class Guild : public IMacroContextProvider
{
public:
    // The source is a member, so the pointer is valid as long as the Guild lives.
    MacroDataSource* GetMacroDataSource() override { return &source; }
    GuildSource source;
};

// The words the macros read, each localized as "<key>" so a test sees the key.
std::map<std::string, std::string> InternalWords()
{
    std::map<std::string, std::string> words;
    for (const char* key : {"King", "Queen", "Duke", "Duchess", "Marquis", "Marquise", "Count", "Countess", "Baron",
                            "Baroness", "Lady", "Lord", "pronounHe", "pronounShe", "pronounHim", "pronounHer",
                            "pronounHimself", "pronounHerself", "pronounHis", "Pickpocketing", "aCommonCitizen"})
        words[key] = std::string("<") + key + ">";
    // These two differ from the bracket pattern because the court test reads them as finished
    // text. The second holds macros itself, which shows that "%pen" expands the string it looks
    // up.
    words["Banishment"] = "exile";
    words["Regular_Punishment_String"] = "%gtp gold and %dip days";
    return words;
}

// Supplies the word table, a player and a context with a data source, so a test has to set just
// the hooks and records it is about.
class MacroCatalogueTest : public fixtures::TextFixture
{
protected:
    MacroCatalogueTest()
    {
        WriteEnglish(InternalWords());
        KorvanmereCore::Instance();
        // The hook reads the member at each call, so a test can change or remove the player
        // between two expansions.
        TextServices::GetPlayerRecords = [this] { return player; };
    }

    // Tests install faction hooks that can refer to their own local variables, so these must not
    // outlive the test.
    ~MacroCatalogueTest() override { StreamingWorldServices::Reset(); }

    // Puts the text into a single token and returns the first token after expansion. A macro that
    // produces several tokens would show just its first one here.
    static std::string Expand(const std::string& text, IMacroContextProvider* mcp = nullptr)
    {
        Tokens tokens = {Text(text)};
        MacroHelper::ExpandMacros(tokens, mcp);
        return tokens.front().text;
    }

    // Resetting this optional stands for having no player at all.
    std::optional<TextServices::PlayerRecords> player = TextServices::PlayerRecords{.name = "Aldric Vane"};
    Guild guild;
};

TEST_F(MacroCatalogueTest, HoldsEverySymbolOnceWithTheTwentyUnanswered)
{
    const std::vector<std::string>& symbols = MacroCatalogue::Symbols();
    EXPECT_EQ(symbols.size(), 209u);
    // A set drops duplicates, so equal sizes prove that no symbol is listed twice.
    EXPECT_EQ(std::set<std::string>(symbols.begin(), symbols.end()).size(), symbols.size());
    EXPECT_EQ(symbols.front(), "%1am");
    EXPECT_EQ(symbols.back(), "%cbd");
    EXPECT_EQ(MacroHelper::SymbolCount(), 209u);
    EXPECT_EQ(MacroHelper::UnhandledCount(), 20u);
    // Exactly the listed symbols are unanswered: a handler keyed with a typo
    // would leave its symbol unanswered and this count would grow.
    for (std::string_view symbol : MacroCatalogue::UnhandledSymbols())
        EXPECT_EQ(Expand(std::string(symbol)), std::string(symbol) + "[unhandled]");
    // "%mpw" expands to several tokens rather than one text, and HasMacro has to know it too.
    EXPECT_TRUE(MacroHelper::HasMacro("%mpw"));
}

TEST_F(MacroCatalogueTest, ContextSymbolsAskTheirDataSourceOperation)
{
    // Several symbols share one operation: "%it", "%wep" and "%bt" all read ItemName, while "%n",
    // "%nam" and "%bn" read Name.
    const struct
    {
        const char* symbol;
        const char* value;
    } cases[] = {
        {"%it", "Longsword"}, {"%wep", "Longsword"}, {"%bt", "Longsword"}, {"%n", "Mira"}, {"%nam", "Mira"},
        {"%bn", "Mira"},      {"%q7b", "q7b"},       {"%2am", "12"},       {"%fn2", "Oria"}, {"%lev", "Journeyman"},
        {"%pct", "Journeyman"}, {"%g", "%g[srcDataUnknown]"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Expand(c.symbol, &guild), c.value) << c.symbol;
        // "%lev" and "%pct" fall back to the player's name when there is no context. The others
        // keep their symbol, so "%it" becomes "%it[nullMCP]".
        EXPECT_EQ(Expand(c.symbol), std::string(c.symbol) == "%lev" || std::string(c.symbol) == "%pct"
                                        ? "Aldric Vane"
                                        : std::string(c.symbol) + "[nullMCP]")
            << c.symbol << " without context";
    }
}

TEST_F(MacroCatalogueTest, PlayerSymbolsReadThePlayersRecords)
{
    // The three modifiers cover the sign rule: 5 is written "+5", -3 is "-3" and 0 has no sign.
    player->damageModifier = 5;
    player->toHitModifier = -3;
    player->hitPointsModifier = 0;
    player->goldPieces = 320;
    player->primarySkills = {{KMCareer::Skills::Medical, 99}, {KMCareer::Skills::Etiquette, 75}};
    const struct
    {
        const char* symbol;
        const char* value;
    } cases[] = {
        {"%pcn", "Aldric Vane"}, {"%pcf", "Aldric"}, {"%pcl", "Vane"},       {"%pg", "<pronounHe>"},
        {"%pg2", "<pronounHim>"}, {"%pg2self", "<pronounHimself>"}, {"%pg3", "<pronounHis>"},
        {"%dam", "+5"},          {"%thd", "-3"},     {"%hea", "0"},          {"%gii", "320"},
        {"%cri", "None"},        {"%ski", "BLANK"},  {"%vam", "%vam[ERROR: PC not a vampire]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expand(c.symbol), c.value) << c.symbol;

    // For a woman the possessive "%pg3" reads the key pronounHer, and crime 12 reads the word
    // Pickpocketing where no crime gave "None".
    player->gender = Genders::Female;
    player->crimeCommitted = 12;
    EXPECT_EQ(Expand("%pg %pg3 %cri"), "<pronounShe> <pronounHer> <Pickpocketing>");

    // Without a player even the fallback of "%lev" has nothing to read, so it is marked like the
    // rest.
    player.reset();
    EXPECT_EQ(Expand("%pcn"), "%pcn[nullMCP]");
    EXPECT_EQ(Expand("%lev"), "%lev[nullMCP]");
}

TEST_F(MacroCatalogueTest, NamesSplitAtTheirFirstSpaces)
{
    // A single word serves as both names. With more than two words the last name is the second
    // one, so "Aldric Vane of Harrowgate" gives "Vane" and not "Harrowgate".
    const struct
    {
        std::string name, first, last;
    } cases[] = {
        {"Aldric Vane", "Aldric", "Vane"},
        {"Aldric", "Aldric", "Aldric"},
        {"Aldric Vane of Harrowgate", "Aldric", "Vane"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(MacroHelper::GetFirstname(c.name), c.first) << c.name;
        EXPECT_EQ(MacroHelper::GetLastname(c.name), c.last) << c.name;
    }
}

TEST_F(MacroCatalogueTest, NameBanksFollowTheRace)
{
    using B = NameHelper::BankTypes;
    // Not every race has a bank of its own: None and Vampire use Zizaru, and Sauren uses Imperial.
    const std::pair<Races, B> cases[] = {
        {Races::None, B::Zizaru},       {Races::Zizaru, B::Zizaru},   {Races::Qasirin, B::Qasirin},
        {Races::Vardan, B::Vardan},     {Races::DarkElf, B::DarkElf}, {Races::WoodElf, B::WoodElf},
        {Races::Felkar, B::Felkar},     {Races::Sauren, B::Imperial}, {Races::Vampire, B::Zizaru},
    };
    for (const auto& [race, bank] : cases)
        EXPECT_EQ(MacroHelper::GetNameBank(race), bank) << static_cast<int>(race);
    // Draws are random, so this samples the range rather than proving it. The comparison relies on
    // Zizaru and Imperial being the lowest and highest banks allowed.
    for (int i = 0; i < 20; ++i)
    {
        const B drawn = MacroHelper::GetRandomNameBank();
        EXPECT_TRUE(drawn >= B::Zizaru && drawn <= B::Imperial);
    }
}

TEST_F(MacroCatalogueTest, RulerTitlesByTheRulerValue)
{
    // The position in this array is the ruler value, so it needs fourteen entries for the loop
    // from 0 to 13. Both ends, 0 and 13, give Lord.
    const char* titles[] = {"Lord",     "King",  "Queen",    "Duke", "Duchess", "Marquis", "Marquise",
                            "Count",    "Countess", "Baron", "Baroness", "Lord", "Lady",   "Lord"};
    for (int ruler = 0; ruler <= 13; ++ruler)
        EXPECT_EQ(MacroHelper::GetRulerTitle(ruler), std::string("<") + titles[ruler] + ">") << ruler;
}

TEST_F(MacroCatalogueTest, WithoutAProvinceFactionTheRegentIsALordWithARandomName)
{
    EXPECT_EQ(Expand("%rt"), "<Lord>");
    EXPECT_EQ(Expand("%t"), "<Lord>");
    // The first two expansions ran without this hook being set by the test. Now it answers but
    // finds nothing, which must lead to the same title.
    StreamingWorldServices::FindFactions = [](int32_t, int32_t, int32_t, int32_t) {
        return std::vector<FactionFile::FactionData>{};
    };
    EXPECT_EQ(Expand("%rt"), "<Lord>");
    const std::string name = Expand("%rn");
    EXPECT_FALSE(name.empty());
    // The name is random, so its exact text cannot be compared. A "%" would mean that the symbol
    // had been left in place with a mark.
    EXPECT_EQ(name.find('%'), std::string::npos) << name;
}

TEST_F(MacroCatalogueTest, AProvinceFactionNamesItsRulerAndTitle)
{
    std::map<int32_t, FactionFile::FactionData> factions;
    // Ruler value 2 gives the title Queen. The ruler's name comes from the child of type 4, so 201
    // is placed first to show that its type is passed over.
    factions[200] = {.id = 200, .type = 7, .ruler = 2, .children = std::vector<int32_t>{201, 202}};
    factions[201] = {.id = 201, .type = 3, .name = "The Court"};
    factions[202] = {.id = 202, .type = 4, .name = "Queen Elsbeth"};
    // Follows the hook's contract: false for an unknown id, with the output left untouched.
    TextServices::GetFactionData = [&](int32_t id, FactionFile::FactionData& data) {
        const auto found = factions.find(id);
        if (found == factions.end())
            return false;
        data = found->second;
        return true;
    };
    // Answers by type alone and ignores the other three arguments.
    StreamingWorldServices::FindFactions = [&](int32_t type, int32_t, int32_t, int32_t) {
        return type == 7 ? std::vector<FactionFile::FactionData>{factions[200]} : std::vector<FactionFile::FactionData>{};
    };
    EXPECT_EQ(Expand("%rt"), "<Queen>");
    EXPECT_EQ(Expand("%rn"), "Queen Elsbeth");
}

TEST_F(MacroCatalogueTest, ALordsNameIsFixedAndTheFormerRulersAnother)
{
    std::map<int32_t, FactionFile::FactionData> factions;
    // This faction has no children, so its lord's name has to be made from the seed. Faction 41
    // has a child of type 4, whose name is used as it stands.
    factions[40] = {.id = 40, .type = 7, .ruler = 1, .race = 2, .rulerNameSeed = 0x5a3c1e07u};
    factions[41] = {.id = 41, .type = 2, .children = std::vector<int32_t>{42}};
    factions[42] = {.id = 42, .type = 4, .name = "Sir Corvin"};
    TextServices::GetFactionData = [&](int32_t id, FactionFile::FactionData& data) {
        const auto found = factions.find(id);
        if (found == factions.end())
            return false;
        data = found->second;
        return true;
    };
    // A fixed race keeps the choice of name bank the same for every expansion.
    TextServices::GetRaceFromFactionRace = [](int32_t) { return Races::Vardan; };
    // Symbols ending in 1 then read faction 40, and "%fl2" reads faction 41.
    MacroHelper::SetFactionIdsAndRegionID(40, 41, -1);

    const std::string lord = Expand("%fl1");
    const std::string former = Expand("%ol1");
    EXPECT_FALSE(lord.empty());
    EXPECT_NE(lord, former);
    // Expanding again must give the same names, because they follow from the seed and not from a
    // fresh draw.
    EXPECT_EQ(Expand("%fl1"), lord);
    EXPECT_EQ(Expand("%ol1"), former);
    EXPECT_EQ(MacroHelper::GetLordNameForFaction(40, false), lord);
    EXPECT_EQ(Expand("%fl2"), "Sir Corvin");
    EXPECT_EQ(Expand("%lt1"), "<King>");
}

TEST_F(MacroCatalogueTest, TalkAndCourtSymbolsReadTheirHooks)
{
    EXPECT_EQ(Expand("%hnr %key %pen %gtp"), "%hnr[nullMCP] %key[nullMCP] %pen[nullMCP] %gtp[nullMCP]");

    TextServices::TalkState talk;
    talk.honorific = "sir";
    talk.allyFaction = "The Guild";
    talk.keySubjectType = TextServices::TalkState::KeySubjectTypes::QuestTopic;
    talk.currentKeySubject = "the old mill";
    // The hook refers to the local talk state, so the changes below take effect without installing
    // it again.
    TextServices::GetTalkState = [&] { return talk; };
    EXPECT_EQ(Expand("%hnr, %fa %fea: %key"), "sir, The Guild The Guild: the old mill");
    // Once a caption is set, it is used in place of the current key subject.
    talk.questionListItemCaption = "Where is the mill?";
    EXPECT_EQ(Expand("%key"), "Where is the mill?");
    talk.keySubjectType = TextServices::TalkState::KeySubjectTypes::Unset;
    // An unset subject gives empty text without a mark, and the brackets make that visible.
    EXPECT_EQ(Expand("[%key]"), "[]");

    TextServices::CourtSentence sentence{.punishmentType = 2, .fine = 300, .daysInPrison = 12};
    TextServices::GetCourtSentence = [&] { return sentence; };
    // Type 2 reads the regular punishment string and fills its "%gtp" with 300 and its "%dip" with
    // 12. Type 3 reads the Banishment word instead.
    EXPECT_EQ(Expand("%pen"), "300 gold and 12 days");
    sentence.punishmentType = 3;
    EXPECT_EQ(Expand("%pen"), "exile");
}

} // namespace
} // namespace km
