/*
 * Checks how weather odds are read from JSON, brought to a total of 100 and turned into a weather
 * by a roll. Table tests register text with Resources and let WeatherTable::ParseJsonTable pick it
 * up; odds tests build a WeatherClimateSeason directly and hand PickWeather a fixed draw, so
 * chance plays no part in those checks. How often something is logged is part of what is tested,
 * so a LogCapture has to be alive before the call whose messages it should hold.
 */
#include "CertainWeatherTable.h"

#include "core/content/ContentRootFixture.h"
#include "engine/Resources.h"
#include "fixtures/LogCapture.h"
#include "world/environment/weather/WeatherTable.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace km {
namespace {

using Seasons = KorvanmereDateTime::Seasons;

// Counts matching entries, not matches: a message that holds the text twice adds one, and an empty
// text matches each entry.
size_t Count(const fixtures::LogCapture& log, std::string_view text)
{
    size_t count = 0;
    for (const auto& entry : log.Entries())
        count += entry.message.find(text) != std::string::npos;
    return count;
}

// Stores the odds exactly as given, without checking sign or total, so that tests can build broken
// seasons too. Snow comes before thunder in the parameters, as it does in the walk of a roll.
WeatherClimateSeason Season(float sunny, float cloudy, float overcast, float fog, float rain, float snow,
                            float thunder)
{
    WeatherClimateSeason season;
    season.Sunny = sunny;
    season.Cloudy = cloudy;
    season.Overcast = overcast;
    season.Fog = fog;
    season.Rain = rain;
    season.Snow = snow;
    season.Thunder = thunder;
    // The warning for odds that can't be scaled quotes this name, and a test below compares that
    // message in full.
    season.Name = "Test Winter";
    return season;
}

class WeatherTableTest : public fixtures::ContentRootFixture
{
protected:
    // The text has to be registered before the parse, which looks it up under the same resource
    // name.
    static std::unique_ptr<WeatherTable> Parse(const std::string& json)
    {
        Resources::RegisterText(WeatherTable::WeatherTableFile, json);
        return WeatherTable::ParseJsonTable();
    }
};

TEST_F(WeatherTableTest, EverySeasonOfTheShippedTableAddsUpTo100WithoutSnowInTheWarmClimates)
{
    RegisterSourceResource("WeatherTable.json", WeatherTable::WeatherTableFile);
    fixtures::LogCapture log;
    const std::unique_ptr<WeatherTable> table = WeatherTable::ParseJsonTable();
    ASSERT_NE(table, nullptr);
    // The pointers lead into the table, which must outlive this map. The names serve to pick out
    // the warm climates below.
    const std::map<std::string, WeatherClimate*> byName{
        {"Desert", &table->Desert}, {"Mountains", &table->Mountains},     {"Jungle", &table->Jungle},
        {"Swamp", &table->Swamp},   {"Subtropical", &table->Subtropical}, {"Woodlands", &table->Woodlands}};
    for (const auto& [name, climate] : byName)
        for (WeatherClimateSeason* season : {&climate->Winter, &climate->Spring, &climate->Summer, &climate->Fall})
        {
            const float total = season->Sunny + season->Cloudy + season->Overcast + season->Fog + season->Rain +
                                season->Snow + season->Thunder;
            // This is far stricter than the tenth that CompileOdds tolerates: a total of 99.95
            // fails here although it would raise no warning.
            EXPECT_FLOAT_EQ(total, 100.0f) << season->Name;
            for (float chance : {season->Sunny, season->Cloudy, season->Overcast, season->Fog, season->Rain,
                                 season->Snow, season->Thunder})
            {
                // The total alone can't show a negative chance, since 110 and -10 also add up to
                // 100.
                EXPECT_GE(chance, 0.0f) << season->Name;
            }
            if (name == "Desert" || name == "Jungle" || name == "Subtropical")
            {
                EXPECT_EQ(season->Snow, 0.0f) << season->Name;
            }
            // Compiling comes after the checks because it can rescale the odds. A season it had to
            // correct would leave a warning and fail the empty log check at the end.
            season->CompileOdds();
        }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(WeatherTableTest, EachClimateRollsFromItsTableClimateAndSeason)
{
    fixtures::LogCapture log;
    std::unique_ptr<WeatherTable> table = Parse(fixtures::CertainWeatherTable());
    ASSERT_NE(table, nullptr);
    const std::pair<int32_t, WeatherType> climateCases[] = {
        {223, WeatherType::Rain},    {224, WeatherType::Cloudy},   {225, WeatherType::Cloudy},
        {226, WeatherType::Overcast}, {227, WeatherType::Fog},     {228, WeatherType::Rain},
        {229, WeatherType::Thunder}, {230, WeatherType::Overcast}, {231, WeatherType::Snow},
        {232, WeatherType::Snow},
    };
    // GetWeather takes no draw from the caller, so each climate is rolled 20 times to give a stray
    // result a chance to show.
    for (const auto& [climate, expected] : climateCases)
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(table->GetWeather(climate, Seasons::Winter), expected) << climate;

    // The four seasons of climate 231 each have a different weather, so mixing up two of them
    // can't go unnoticed.
    const std::pair<Seasons, WeatherType> seasonCases[] = {
        {Seasons::Winter, WeatherType::Snow}, {Seasons::Spring, WeatherType::Rain},
        {Seasons::Summer, WeatherType::Sunny}, {Seasons::Fall, WeatherType::Fog}};
    for (const auto& [season, expected] : seasonCases)
        EXPECT_EQ(table->GetWeather(231, season), expected) << static_cast<int32_t>(season);
    // This has to stand before the unknown values below, which write their warnings to the same
    // capture.
    EXPECT_TRUE(log.Entries().empty());

    // 222 and 233 lie just outside the climates 223 to 232 tested above. Sunny is also a regular
    // result, so the warnings are needed to prove that the fallback was taken.
    EXPECT_EQ(table->GetWeather(222, Seasons::Winter), WeatherType::Sunny);
    EXPECT_EQ(table->GetWeather(233, Seasons::Winter), WeatherType::Sunny);
    EXPECT_EQ(table->GetWeather(231, static_cast<Seasons>(7)), WeatherType::Sunny);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Unknown climate! 222"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Unknown climate! 233"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Unknown season! 7"));
}

// A draw goes to the first entry whose running sum reaches it, so the upper bound of an entry
// belongs to that entry.
TEST_F(WeatherTableTest, ARollWalksTheOddsInOrderWithSnowBeforeThunder)
{
    struct Case
    {
        WeatherClimateSeason season;
        float roll;
        WeatherType expected;
    };
    // The odds 10, 20, 30, 5, 15, 10, 10 have the running sums 10, 30, 60, 65, 80, 90, 100. A draw
    // of 65 therefore still hits Fog, and 10.5 has just passed Sunny into Cloudy.
    Case cases[] = {
        // Snow 100: Snow for every draw above 0; a draw of 0 is the first entry.
        {Season(0, 0, 0, 0, 0, 100, 0), 0.001f, WeatherType::Snow},
        {Season(0, 0, 0, 0, 0, 100, 0), 100.0f, WeatherType::Snow},
        {Season(0, 0, 0, 0, 0, 100, 0), 0.0f, WeatherType::Sunny},
        {Season(10, 20, 30, 5, 15, 10, 10), 10.0f, WeatherType::Sunny},
        {Season(10, 20, 30, 5, 15, 10, 10), 10.5f, WeatherType::Cloudy},
        {Season(10, 20, 30, 5, 15, 10, 10), 65.0f, WeatherType::Fog},
        {Season(10, 20, 30, 5, 15, 10, 10), 80.0f, WeatherType::Rain},
        {Season(0, 0, 0, 0, 0, 50, 50), 50.0f, WeatherType::Snow},
        {Season(0, 0, 0, 0, 0, 50, 50), 50.5f, WeatherType::Thunder},
    };
    for (Case& c : cases)
        EXPECT_EQ(c.season.PickWeather(c.roll), c.expected) << c.roll << ": " << c.season.ToString();
}

TEST_F(WeatherTableTest, OddsThatMissOneHundredAreScaledWithOneWarning)
{
    fixtures::LogCapture log;
    // The total is 2, so each chance of 1 is scaled to 1 * 100 / 2 = 50.
    WeatherClimateSeason season = Season(1, 0, 0, 0, 1, 0, 0);
    // The first roll normalizes the odds and warns; the later ones find them already scaled and
    // must stay silent.
    for (int i = 0; i < 50; ++i)
        season.GetWeather();
    EXPECT_EQ(season.PickWeather(50.0f), WeatherType::Sunny);
    EXPECT_EQ(season.PickWeather(50.5f), WeatherType::Rain);
    EXPECT_EQ(Count(log, "Total probability of the weather chances didn't add to 100%! Normalizing values."), 1u);
    // The text is compared as a whole, and it lists thunder ahead of snow, unlike the walk of a
    // roll.
    EXPECT_EQ(season.ToString(), "Sunny 50; Cloudy 0; Overcast 0; Fog: 0; Rain 50; Thunder 0; Snow 0");

    // Within a tenth of 100 the odds stand as they are.
    log.Clear();
    // 49.95 + 50 is 99.95, only 0.05 short. The log was cleared first because it still held the
    // warning from above.
    WeatherClimateSeason close = Season(49.95f, 0, 0, 0, 50, 0, 0);
    close.CompileOdds();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FLOAT_EQ(close.Sunny, 49.95f);
}

TEST_F(WeatherTableTest, OddsThatCannotBeScaledCountAsSunnyWithOneWarning)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // A total of 0 leaves nothing to scale by. The second case adds up to exactly 100, so only a
    // look at the single chances can reject it. In the last one 3e38 + 3e38 exceeds the largest
    // float, about 3.4e38, and becomes infinite.
    const WeatherClimateSeason cases[] = {
        Season(0, 0, 0, 0, 0, 0, 0),
        Season(110, 0, 0, 0, -10, 0, 0),
        Season(50, nan, 0, 0, 50, 0, 0),
        Season(50, 0, 0, inf, 50, 0, 0),
        Season(3e38f, 0, 3e38f, 0, 0, 0, 0), // finite odds whose total is not
    };
    // Taken by value, because the array is const while rolling can change a season.
    for (WeatherClimateSeason season : cases)
    {
        fixtures::LogCapture log;
        // Taken before the first roll, since the warning must quote the odds as they came in.
        const std::string odds = season.ToString();
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(season.GetWeather(), WeatherType::Sunny) << odds;
        EXPECT_EQ(season.PickWeather(100.0f), WeatherType::Sunny) << odds;
        // An ASSERT rather than an EXPECT, because the lines below index the first entry.
        ASSERT_EQ(log.Entries().size(), 1u) << odds;
        EXPECT_EQ(log.Entries()[0].type, LogType::Warning);
        EXPECT_EQ(log.Entries()[0].message, "Weather chances of Test Winter are negative, not finite or all 0 (" +
                                                odds + "); the season counts as Sunny 100%.");
    }
}

TEST_F(WeatherTableTest, AMissingOrDamagedTableSaysWhyOnceAndEveryRollIsSunny)
{
    std::string noRain = fixtures::CertainWeatherTable();
    // The 9 characters replaced are the key with its quotes, the colon, the space and the 0. The
    // first match has to be the one in Desert.Winter, which the expected message names. If the
    // fixture's spacing changes, find returns npos and replace throws.
    noRain.replace(noRain.find("\"Rain\": 0"), 9, "\"Rain\": \"lots\"");
    std::string noWoodlands = fixtures::CertainWeatherTable();
    noWoodlands.replace(noWoodlands.find("\"Woodlands\""), 11, "\"Forest\"");
    // nullopt stands for a resource that was never registered. The expected texts are fragments,
    // so the details of a JSON syntax error can stay open.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, "The weather table resource \"WeatherTable\" is missing: every weather roll will be Sunny."},
        {"{ \"Desert\": ", "The weather table resource \"WeatherTable\" cannot be read ("},
        {"[1, 2]", "cannot be read (the table is not an object): every weather roll will be Sunny."},
        {noRain, "cannot be read (Desert.Winter.Rain is not a number)"},
        {noWoodlands, "cannot be read (Woodlands is missing)"},
        {"{\"Desert\": {\"Winter\": 5}}", "cannot be read (Desert.Winter is not an object)"},
    };
    for (const auto& [json, expected] : cases)
    {
        // Clears what an earlier case registered, so that the case without JSON really finds no
        // resource.
        Resources::Reset();
        if (json)
            Resources::RegisterText(WeatherTable::WeatherTableFile, *json);
        fixtures::LogCapture log;
        std::unique_ptr<WeatherTable> table = WeatherTable::ParseJsonTable();
        EXPECT_EQ(table, nullptr) << expected;
        ASSERT_EQ(log.Entries().size(), 1u) << expected;
        EXPECT_EQ(log.Entries()[0].type, LogType::Error);
        EXPECT_NE(log.Entries()[0].message.find(expected), std::string::npos) << log.Entries()[0].message;
        // RollWeather accepts a null table and must not log again. The fixture's table gives Snow
        // for this climate and season, so Sunny can only be the fallback.
        EXPECT_EQ(WeatherTable::RollWeather(table.get(), 231, Seasons::Winter), WeatherType::Sunny);
        EXPECT_EQ(log.Entries().size(), 1u);
    }
}

} // namespace
} // namespace km
