/*
 * Checks the word that rates an attribute in the macro texts, such as the entry of "intRatings"
 * that fits a live intelligence of 19. SetUp writes one word list for each rating key, and
 * RatingOf raises one attribute, expands its macro and then asks for the rating. That order
 * matters, because the rating follows whichever attribute macro was expanded last.
 */
#include "fixtures/LogCapture.h"
#include "rules/RulesFixture.h"
#include "rules/entity/KorvanmereStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace km {
namespace {

using Stats = KMCareer::Stats;

// Numbers the entries from 0 and puts a newline between them but none at the end, so a word's
// number is its index in the list: Words("luc", 4) gives luc0 to luc3.
std::string Words(const std::string& stem, int32_t count)
{
    std::string list;
    for (int32_t i = 0; i < count; ++i)
        list += (i ? "\n" : "") + stem + std::to_string(i);
    return list;
}

class AttributeRatingTest : public fixtures::RulesFixture
{
protected:
    void SetUp() override
    {
        std::map<std::string, std::string> strings;
        for (const char* key : KorvanmereStats::StatsMacroDataSource::statRatingKeys)
            strings[key] = Words(std::string(key).substr(0, 3), 10);
        // A text patch left the luck ratings short.
        strings["lucRatings"] = Words("luc", 4);
        strings.erase("perRatings");
        WriteEnglish(strings);
    }

    // The rating after the attribute macro of `stat` with that live value.
    static std::string RatingOf(Stats stat, int32_t live)
    {
        KorvanmereStats stats;
        stats.SetPermanentStatValue(stat, live);
        // The maximum modifiers of 900 lift the cap from 100 to 1000, so that live values up to
        // 1000 reach the rating uncut.
        stats.AssignMods(std::array<int32_t, 8>{}, std::array<int32_t, 8>{900, 900, 900, 900, 900, 900, 900, 900});
        MacroDataSource* source = stats.GetMacroDataSource();
        // Expanding the macro does more than give the value: it makes this attribute the one that
        // AttributeRating reports on below.
        const std::optional<std::string> value = stat == Stats::Intelligence ? source->Int()
                                                 : stat == Stats::Luck       ? source->Luck()
                                                 : stat == Stats::Personality ? source->Per()
                                                                              : source->Str();
        EXPECT_EQ(value, std::to_string(live));
        return source->AttributeRating().value_or("<none>");
    }
};

TEST_F(AttributeRatingTest, TheRatingCountsTheThresholdsTheLastAttributeReaches)
{
    struct Case
    {
        int32_t live;
        const char* word;
    };
    // Each full 10 points move one word on until the tenth word: 19 gives int1, 90 gives int9, and
    // nothing above that leaves the list.
    const std::vector<Case> cases = {{0, "int0"},  {9, "int0"},   {10, "int1"},  {19, "int1"},
                                     {90, "int9"}, {100, "int9"}, {999, "int9"}, {1000, "int9"}};
    for (const Case& c : cases)
        EXPECT_EQ(RatingOf(Stats::Intelligence, c.live), c.word) << c.live;
}

TEST_F(AttributeRatingTest, BeforeAnyAttributeMacroTheRatingIsStrengthsLowest)
{
    KorvanmereStats stats;
    EXPECT_EQ(stats.GetMacroDataSource()->AttributeRating(), "str0");
    // The source is made once and kept.
    EXPECT_EQ(stats.GetMacroDataSource(), stats.GetMacroDataSource());
}

TEST_F(AttributeRatingTest, AShortListGivesAnEmptyWordLoggedOnceAndAMissingOneThrows)
{
    fixtures::LogCapture log;
    EXPECT_EQ(RatingOf(Stats::Luck, 30), "luc3");
    // 45 needs entry 4 while the list ends at entry 3. 95 then falls short too, but adds no second
    // warning.
    EXPECT_EQ(RatingOf(Stats::Luck, 45), "");
    EXPECT_EQ(RatingOf(Stats::Luck, 95), "");
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [](const auto& entry) { return entry.type == LogType::Warning; }),
              1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"lucRatings\" has 4 entries, too few for entry 4"));

    EXPECT_THROW(RatingOf(Stats::Personality, 50), std::runtime_error);
}

} // namespace
} // namespace km
