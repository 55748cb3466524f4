/*
 * Tests the text provider held by KorvanmereCore: where records, random subrecords, names and
 * skill summaries come from, and what is returned when nothing is found. SetUp writes the
 * localized strings, tests that need classic records add a TEXT.RSC through WriteDataFolder, and
 * Provider() then answers from both sources. Bytes and ClassicRecords build the file's content, so
 * the expected tokens can be read off the record definitions. The last test swaps the provider at
 * the root and shows that the old one follows the swap too.
 */
#include "utility/KMRandom.h"
#include "fixtures/LogCapture.h"
#include "fixtures/text/TextRscWriter.h"
#include "text/TokenHelpers.h"
#include "text/DefaultTextProvider.h"
#include "text/FallbackTextProvider.h"
#include "text/TextFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;
using F = TextFile::Formatting;
using Token = TextFile::Token;
using fixtures::Tokens;
using Skills = KMCareer::Skills;
using Stats = KMCareer::Stats;

using fixtures::Text;
using fixtures::Code;

// Joins texts and single bytes into one record and closes it with 0xFE, so callers must not add
// that byte. Text is copied up to its terminating zero, which is why a zero inside a record has to
// be given as a number: {"Line one", 0x00, "Line two"} gives 8 + 1 + 8 + 1 = 18 bytes.
std::vector<uint8_t> Bytes(std::initializer_list<std::variant<const char*, int>> parts)
{
    std::vector<uint8_t> bytes;
    for (const auto& part : parts)
    {
        if (const char* const* text = std::get_if<const char*>(&part))
            bytes.insert(bytes.end(), *text, *text + std::char_traits<char>::length(*text));
        else
            bytes.push_back(static_cast<uint8_t>(std::get<int>(part)));
    }
    bytes.push_back(0xFE);
    return bytes;
}

class TextProviderTest : public fixtures::TextFixture
{
protected:
    void SetUp() override
    {
        // The gaps matter as much as the entries: there is no key for steel, and Voraic has no
        // skill entry of its own, while Orcish has both orcish and orcishSkill.
        WriteEnglish({{"iron", "Iron"},
                      {"leather", "Leather"},
                      {"chain", "Chain"},
                      {"voraic", "Voraic"},
                      {"orcish", "Orcish"},
                      {"orcishSkill", "Orc tongue"},
                      {"medical", "Medical"},
                      {"criticalStrike", "Critical Strike"},
                      {"strength", "Strength"},
                      {"STR", "STR"},
                      {"LUC", "LUC"}});
        // Id 5 is in ClassicRecords as well, with another text, so a test can tell which source
        // answered.
        WriteStringTable("en", "Internal_RSC", {{"5", "Local[/newline]text"}, {"word", "Keyed"}});
    }

    // A validated data folder whose TEXT.RSC holds the given bytes (none: no file).
    void WriteDataFolder(std::optional<std::vector<uint8_t>> textRsc)
    {
        const fs::path folder = temp_.Path() / "classic" / "VESSA2";
        WriteValidFolder(folder);
        if (textRsc)
            WriteFile(folder / "TEXT.RSC", std::string(textRsc->begin(), textRsc->end()));
        KorvanmereCore::Settings().SetMyKorvanmerePath((temp_.Path() / "classic").string());
    }

    // 0xFF separates subrecords, and one at the edge leaves an empty subrecord there: record 7 has
    // three (A, B, empty), record 8 two (empty, B) and record 9 two empty ones. Record 6 has no
    // separator; its 0x00 is a line break within a single subrecord.
    static std::vector<uint8_t> ClassicRecords()
    {
        return fixtures::TextRscWriter()
            .Record(5, Bytes({"Classic five"}))
            .Record(6, Bytes({"Line one", 0x00, "Line two"}))
            .Record(7, Bytes({"A", 0xFF, "B", 0xFF}))
            .Record(8, Bytes({0xFF, "B"}))
            .Record(9, Bytes({0xFF}))
            .Build();
    }

    // Asks the root anew on each call, so a provider replaced or rebuilt between two calls is
    // picked up.
    ITextProvider& Provider() { return *KorvanmereCore::Instance()->TextProvider(); }
};

TEST_F(TextProviderTest, ARecordIsTheLocalizedStringFirstThenTextRsc)
{
    WriteDataFolder(ClassicRecords());
    EXPECT_EQ(Provider().GetRSCTokens(5), (Tokens{Text("Local"), Code(F::NewLine), Text("text")}));
    EXPECT_EQ(Provider().GetRSCTokens(6), (Tokens{Text("Line one"), Code(F::NewLine), Text("Line two")}));
    EXPECT_EQ(Provider().GetRSCTokens(99), std::nullopt);
    // A string key is looked up in the RSC collection only.
    EXPECT_EQ(Provider().GetRSCTokens(std::string("word")), (Tokens{Text("Keyed")}));
    EXPECT_EQ(Provider().GetRSCTokens(std::string("6")), std::nullopt);

    // With no runtime RSC collection every record comes from TEXT.RSC.
    TextManager::Instance()->SetRuntimeRSCStrings("");
    EXPECT_EQ(Provider().GetRSCTokens(5), (Tokens{Text("Classic five")}));
    EXPECT_EQ(Provider().GetRSCTokens(std::string("word")), std::nullopt);
    // Only the first line comes back; the line break and the second line are left out.
    EXPECT_EQ(Provider().GetText(6), "Line one");
    EXPECT_EQ(Provider().GetText(99), "");
    const std::string random = Provider().GetRandomText(6);
    EXPECT_TRUE(random == "Line one" || random == "Line two") << random;
    EXPECT_EQ(Provider().GetRandomText(9), "");
}

TEST_F(TextProviderTest, AMissingOrDamagedTextRscIsReportedOnceAndHasNoRecords)
{
    struct Case
    {
        const char* what;
        std::optional<std::vector<uint8_t>> file;
    };
    // Keep the no-file case first: WriteDataFolder itself deletes no TEXT.RSC left by an earlier
    // case. The doubled id makes the whole file unusable, not just the second entry.
    const std::vector<Case> cases = {
        {"no file", std::nullopt},
        {"a record id twice",
         fixtures::TextRscWriter().Record(6, Bytes({"x"})).Record(6, Bytes({"y"})).Build()},
        {"no data folder", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ResetContent();
        ResetText();
        RegisterSourceResource("defaults.ini");
        TextManager::Register();
        if (std::string(c.what) != "no data folder")
            WriteDataFolder(c.file);
        else
            fs::remove_all(temp_.Path() / "classic");
        // Capturing starts after the folder is prepared and before the first lookup. Two lookups
        // follow, so a provider that tried and failed again on the second one would be caught by
        // the count.
        fixtures::LogCapture log;
        EXPECT_EQ(Provider().GetRSCTokens(6), std::nullopt);
        EXPECT_EQ(Provider().GetRSCTokens(7), std::nullopt);
        int reports = 0;
        for (const auto& entry : log.Entries())
            reports += entry.message.find("TEXT.RSC could not be loaded") != std::string::npos ? 1 : 0;
        EXPECT_EQ(reports, 1);
        // The localized records still answer.
        EXPECT_EQ(Provider().GetText(5), "Local");
    }
}

TEST_F(TextProviderTest, ARandomSubrecordIsDrawnAndAnEmptyOneGivesItsNeighbour)
{
    WriteDataFolder(ClassicRecords());
    // The seed whose first classic draw picks subrecord n of three.
    const auto seedFor = [](uint32_t n, uint32_t count) {
        // The search has no upper bound and ends only if n is below count. With a count of 1 every
        // draw fits, so seed 0 is returned.
        for (uint32_t seed = 0;; ++seed)
        {
            KMRandom::SetSeed(seed);
            if (KMRandom::rand() % count == n)
                return seed;
        }
    };
    struct Case
    {
        int32_t id;
        uint32_t drawn;
        uint32_t count;
        std::optional<Tokens> tokens;
    };
    const std::vector<Case> cases = {
        {7, 0, 3, Tokens{Text("A")}},
        {7, 1, 3, Tokens{Text("B")}},
        {7, 2, 3, Tokens{Text("B")}}, // the empty last one gives the one before
        {8, 0, 2, Tokens{Text("B")}}, // an empty first one gives the next with text
        {9, 0, 2, std::nullopt},      // nothing but separators
        {6, 0, 1, Tokens{Text("Line one"), Code(F::NewLine), Text("Line two")}},
        {99, 0, 1, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.id << " drawn " << c.drawn);
        // Seeding again is needed because the search has already used up the first draw of this
        // seed.
        KMRandom::SetSeed(seedFor(c.drawn, c.count));
        EXPECT_EQ(Provider().GetRandomTokens(c.id, true), c.tokens);
    }
    // With false no particular draw is expected. The empty third subrecord still cannot surface as
    // a missing result, since B takes its place.
    const std::optional<Tokens> any = Provider().GetRandomTokens(7, false);
    ASSERT_TRUE(any.has_value());
    EXPECT_TRUE(*any == Tokens{Text("A")} || *any == Tokens{Text("B")});
}

TEST_F(TextProviderTest, CreatedTokensFollowEachLineWithTheFormat)
{
    EXPECT_EQ(Provider().CreateTokens(F::JustifyCenter, {"one", "two"}),
              (Tokens{Text("one"), Code(F::JustifyCenter), Text("two"), Code(F::JustifyCenter), Code(F::EndOfRecord)}));
}

TEST_F(TextProviderTest, NamesAreLocalizedStringsOfFixedKeys)
{
    ITextProvider& p = Provider();
    struct Case
    {
        const char* what;
        std::string name;
        std::string expected;
    };
    // The names are fetched while this table is built, before the loop runs. An unlisted value
    // gives an empty name for a weapon but Iron for armour, and a known material without a string
    // gives the not-found marker.
    const std::vector<Case> cases = {
        {"weapon iron", p.GetWeaponMaterialName(WeaponMaterialTypes::Iron), "Iron"},
        {"weapon outside the list", p.GetWeaponMaterialName(static_cast<WeaponMaterialTypes>(10)), ""},
        {"armour None", p.GetArmorMaterialName(ArmorMaterialTypes::None), "Iron"},
        {"armour leather", p.GetArmorMaterialName(ArmorMaterialTypes::Leather), "Leather"},
        {"armour second chain", p.GetArmorMaterialName(ArmorMaterialTypes::Chain2), "Chain"},
        {"armour voraic", p.GetArmorMaterialName(ArmorMaterialTypes::Voraic), "Voraic"},
        {"armour unlisted below", p.GetArmorMaterialName(static_cast<ArmorMaterialTypes>(257)), "Iron"},
        {"armour read as plate", p.GetArmorMaterialName(static_cast<ArmorMaterialTypes>(521 << 8)), "Voraic"},
        {"armour key missing", p.GetArmorMaterialName(ArmorMaterialTypes::Steel), "<LocaleText-NotFound>"},
        {"skill", p.GetSkillName(Skills::Medical), "Medical"},
        {"last skill", p.GetSkillName(Skills::CriticalStrike), "Critical Strike"},
        {"language skill with its own key", p.GetSkillName(Skills::Orcish), "Orc tongue"},
        {"language skill reverts to the metal", p.GetSkillName(Skills::Voraic), "Voraic"},
        {"no skill", p.GetSkillName(Skills::None), ""},
        {"stat", p.GetStatName(Stats::Strength), "Strength"},
        {"abbreviated", p.GetAbbreviatedStatName(Stats::Luck), "LUC"},
        {"no stat", p.GetAbbreviatedStatName(Stats::None), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.name, c.expected);
    }
    EXPECT_EQ(p.GetStatDescriptionTextID(Stats::Luck), 7);
    EXPECT_EQ(p.GetStatDescriptionTextID(Stats::None), -1);
    EXPECT_EQ(p.GetCustomEnemyName(0), std::nullopt);
}

TEST_F(TextProviderTest, ASkillSummaryLinesUpNameValueAndAttribute)
{
    // With no hooks set by this test the value is 0 and the attribute empty, so this check has to
    // come before the assignments below. A start of 0 puts no position code in front of the name.
    EXPECT_EQ(Provider().GetSkillSummary(Skills::Medical, 0),
              (Tokens{Text("Medical"), Code(F::PositionPrefix, 85), Text("0%"), Code(F::PositionPrefix, 112),
                      Text("")}));

    TextServices::GetLiveSkillValue = [](Skills) -> int16_t { return 42; };
    TextServices::GetPrimaryStat = [](Skills) { return Stats::Strength; };
    TextServices::GetSkillRecentlyIncreased = [](Skills) { return true; };
    // The columns are offsets from the start position: 10 + 85 = 95 and 10 + 112 = 122. A recent
    // increase highlights all three texts.
    EXPECT_EQ(Provider().GetSkillSummary(Skills::Medical, 10),
              (Tokens{Code(F::PositionPrefix, 10), Text("Medical", F::TextHighlight), Code(F::PositionPrefix, 95),
                      Text("42%", F::TextHighlight), Code(F::PositionPrefix, 122), Text("STR", F::TextHighlight)}));
}

// Replaces the skill names only.
class LoudSkills : public FallbackTextProvider
{
public:
    using FallbackTextProvider::FallbackTextProvider;
    std::string GetSkillName(KMCareer::Skills skill) override { return "LOUD " + fallback->GetSkillName(skill); }
};

TEST_F(TextProviderTest, AReplacedProviderIsAnnouncedAndUsedEverywhere)
{
    KorvanmereCore* root = KorvanmereCore::Instance();
    // Holding the old provider lets the test call it directly after the swap.
    const std::shared_ptr<ITextProvider> original = root->TextProvider();
    ASSERT_NE(dynamic_cast<DefaultTextProvider*>(original.get()), nullptr);
    int announced = 0;
    Connection connection = KorvanmereCore::OnSetTextProvider().Add([&] { ++announced; });
    root->SetTextProvider(std::make_shared<LoudSkills>(original));
    EXPECT_EQ(announced, 1);

    // The summary names the skill through the root's current provider.
    EXPECT_EQ(original->GetSkillSummary(Skills::Medical, 0).front().text, "LOUD Medical");
    EXPECT_EQ(root->TextProvider()->GetStatName(Stats::Strength), "Strength");
    EXPECT_THROW(LoudSkills(nullptr), std::invalid_argument);
}

} // namespace
} // namespace km
