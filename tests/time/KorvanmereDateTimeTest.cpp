/*
 * Tests the calendar value KorvanmereDateTime: carrying time upward, totals and comparisons,
 * classic minutes, moon phases, seasons, and names and formats. Months and days are counted from
 * 0, with 30 days to a month and 12 months to a year, while the texts count days from 1. Many
 * queries normalise the value they are called on, so the order of checks on one object matters.
 * The tests that need localized names keep a CalendarTexts alive around their queries; the others
 * run without one.
 */
#include "CalendarTexts.h"

#include "fixtures/LogCapture.h"
#include "time/KorvanmereDateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace km {
namespace {

using Date = KorvanmereDateTime;

// Year, month, day, hour, minute, second.
using Fields = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, float>;

// Reads the raw fields through a const reference, so looking at a date never normalises it and the
// checks see exactly what the last call left behind.
Fields FieldsOf(const Date& date)
{
    return {date.Year, date.Month, date.Day, date.Hour, date.Minute, date.Second};
}

TEST(KorvanmereDateTimeTest, DefaultIsMidyearNoonOf405InSummerByDay)
{
    Date date;
    EXPECT_EQ(FieldsOf(date), (Fields{405, 5, 0, 12, 0, 0.0f}));
    EXPECT_EQ(date.SeasonValue(), Date::Seasons::Summer);
    EXPECT_TRUE(date.IsDay());
    EXPECT_FALSE(date.IsNight());
}

TEST(KorvanmereDateTimeTest, RaiseTimeCarriesEveryFieldUpward)
{
    struct Case
    {
        Fields start;
        float seconds;
        Fields expected;
    };
    // In the first case 23:59:30 plus 90 seconds passes midnight by one minute, and day 29 of
    // month 11 carries into the next year. In the case with month 25, day 65 and hour 50, the
    // hours give 2 days and leave 2, 67 days give 2 months and leave 7, and 27 months give 2 years
    // and leave 3.
    const Case cases[] = {
        // The last half minute of a year plus 90 seconds.
        {{405, 11, 29, 23, 59, 30.0f}, 90.0f, {406, 0, 0, 0, 1, 0.0f}},
        {{405, 0, 0, 0, 0, 10.5f}, 0.25f, {405, 0, 0, 0, 0, 10.75f}},
        {{405, 0, 0, 0, 59, 59.5f}, 0.5f, {405, 0, 0, 1, 0, 0.0f}},
        {{0, 0, 0, 0, 0, 0.0f}, 31104000.0f, {1, 0, 0, 0, 0, 0.0f}},
        // 11574 days 1:46:40: a remainder that a float division would get wrong.
        {{0, 0, 0, 0, 0, 0.0f}, 1e9f, {32, 1, 24, 1, 46, 40.0f}},
        // Unnormalised fields carry on RaiseTime(0); negative ones stay.
        {{405, 0, 0, 0, 125, 0.0f}, 0.0f, {405, 0, 0, 2, 5, 0.0f}},
        {{405, 25, 65, 50, 0, 0.0f}, 0.0f, {407, 3, 7, 2, 0, 0.0f}},
        {{405, -1, -3, -2, -5, 0.0f}, 0.0f, {405, -1, -3, -2, -5, 0.0f}},
    };
    for (const Case& c : cases)
    {
        const auto [y, mo, d, h, mi, s] = c.start;
        Date date(y, mo, d, h, mi, s);
        date.RaiseTime(c.seconds);
        EXPECT_EQ(FieldsOf(date), c.expected) << "from " << y << "/" << mo << "/" << d << " " << h << ":" << mi
                                              << ":" << s << " + " << c.seconds;
    }
}

TEST(KorvanmereDateTimeTest, RaiseTimeRefusesNegativeNanAndInfiniteAmountsAndChangesNothing)
{
    const float refused[] = {-1.0f, -0.001f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    for (const float amount : refused)
    {
        Date date(405, 3, 4, 5, 6, 7.0f);
        EXPECT_THROW(date.RaiseTime(amount), std::runtime_error) << amount;
        // The fields must be untouched after the throw, so the amount has to be checked before
        // anything is written.
        EXPECT_EQ(FieldsOf(date), (Fields{405, 3, 4, 5, 6, 7.0f})) << amount;
    }
    Date date;
    // EXPECT_THROW does not look at the message, so the exception is caught by hand to compare its
    // text.
    try
    {
        date.RaiseTime(-1.0f);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Time increases should always be positive. Got -1");
    }
}

TEST(KorvanmereDateTimeTest, RaiseTimePastTheLastYearThrowsAndChangesNothing)
{
    const int32_t last = std::numeric_limits<int32_t>::max();
    // One more second carries through every field up to the year, which is already the largest
    // int32_t. The overflow must be noticed before the smaller fields are stored, or the date
    // would be left half changed.
    Date date(last, 11, 29, 23, 59, 59.0f);
    EXPECT_THROW(date.RaiseTime(1.0f), std::out_of_range);
    EXPECT_EQ(FieldsOf(date), (Fields{last, 11, 29, 23, 59, 59.0f}));
}

TEST(KorvanmereDateTimeTest, QueriesThatNormaliseCarryTheValueWhileTheHourTestsReadItAsItIs)
{
    // MinuteOfDay turns hour 30 into day 1, hour 6, which is minute 6 x 60 = 360. The hour tests
    // do not normalise, so the same date is night before that call and day after it.
    Date date(405, 0, 0, 30, 0, 0.0f);
    EXPECT_TRUE(date.IsNight()); // hour 30, before anything normalises
    EXPECT_TRUE(date.IsCityLightsOn());
    EXPECT_EQ(date.MinuteOfDay(), 360);
    EXPECT_EQ(FieldsOf(date), (Fields{405, 0, 1, 6, 0, 0.0f}));
    EXPECT_FALSE(date.IsNight());

    Date late(405, 11, 29, 0, 0, 0.0f);
    // These three count from 1: 11 x 30 + 29 + 1 = 360.
    EXPECT_EQ(late.DayOfYear(), 360);
    EXPECT_EQ(late.DayOfMonth(), 30);
    EXPECT_EQ(late.MonthOfYear(), 12);
}

TEST(KorvanmereDateTimeTest, HourTestsFollowDawnDuskAndStreetLightHours)
{
    // Hour: day, night, city lights.
    const std::tuple<int32_t, bool, bool, bool> hours[] = {
        {5, false, true, true},  {6, true, false, true},   {7, true, false, true},  {8, true, false, false},
        {16, true, false, false}, {17, true, false, true}, {18, false, true, true}, {0, false, true, true},
    };
    // The hours lie on both sides of each border: day runs from 6 through 17, and the lights are
    // off from 8 through 16. At 6, 7 and 17 it is day with the lights still on.
    for (const auto& [hour, day, night, lights] : hours)
    {
        const Date date(405, 0, 0, hour, 0, 0.0f);
        EXPECT_EQ(date.IsDay(), day) << hour;
        EXPECT_EQ(date.IsNight(), night) << hour;
        EXPECT_EQ(date.IsCityLightsOn(), lights) << hour;
    }
}

TEST(KorvanmereDateTimeTest, TotalsOfUnnormalisedValuesMatchTheirNormalForm)
{
    // Products that overflow 32 bits: 50 million minutes, 30000 days.
    Date minutes(405, 0, 0, 0, 50'000'000, 0.0f);
    Date days(405, 0, 30'000, 0, 0, 0.0f);
    for (Date* date : {&minutes, &days})
    {
        // The totals' parts come to 3,000,000,000 and 2,592,000,000 seconds, both above the
        // int32_t limit of 2,147,483,647. RaiseTime(0) only rearranges the fields, so the total
        // must be the same before and after.
        const uint64_t total = date->ToSeconds();
        date->RaiseTime(0.0f);
        EXPECT_EQ(date->ToSeconds(), total);
    }

    Date start(405, 7, 12, 21, 43, 17.75f);
    Date copy;
    // ToSeconds drops the fraction, so the copy comes back with 17.0 where the start has 17.75.
    copy.FromSeconds(start.ToSeconds());
    EXPECT_EQ(FieldsOf(copy), (Fields{405, 7, 12, 21, 43, 17.0f}));
    // Fractions of a second do not count in comparisons.
    EXPECT_TRUE(start.Equals(copy));
    EXPECT_FALSE(start.LessThan(copy));
    copy.RaiseTime(1.0f);
    EXPECT_TRUE(start.LessThan(copy));
    EXPECT_TRUE(copy.GreaterThan(start));
}

TEST(KorvanmereDateTimeTest, ClassicMinutesCountFromYear404AndRoundTripEveryUint32)
{
    Date date;
    date.SetClassicGameStartTime();
    EXPECT_EQ(FieldsOf(date), (Fields{405, 0, 3, 13, 30, 0.0f}));
    EXPECT_EQ(date.ToClassicKorvanmereTime(), Date::classicGameStartTime);
    // From the start of year 404 it is 360 + 3 = 363 days, and 363 x 1440 + 13 x 60 + 30 = 523530.
    EXPECT_EQ(date.ToClassicKorvanmereTime(), 523530u);

    date.FromClassicKorvanmereTime(0);
    EXPECT_EQ(FieldsOf(date), (Fields{404, 0, 0, 0, 0, 0.0f}));

    // 71,582,789 is the first count whose product with 60 leaves 32 bits.
    for (const uint32_t minutes : {1u, 523530u, 71'582'788u, 71'582'789u, std::numeric_limits<uint32_t>::max()})
    {
        // 71,582,788 x 60 is 4,294,967,280 and still fits in a uint32_t; one minute more gives
        // 4,294,967,340 and does not. The conversion therefore needs a wider type for its seconds.
        date.FromClassicKorvanmereTime(minutes);
        EXPECT_EQ(date.ToClassicKorvanmereTime(), minutes);
    }
}

TEST(KorvanmereDateTimeTest, MoonPhasesFollowTheContinuousDayCountWithRidedaFourDaysAhead)
{
    // Zivevuz phase by v = day count mod 32, from year 0 day v.
    const std::pair<int32_t, LunarPhases> phases[] = {
        {0, LunarPhases::Full},     {1, LunarPhases::ThreeWane}, {5, LunarPhases::ThreeWane},
        {6, LunarPhases::HalfWane}, {10, LunarPhases::HalfWane}, {11, LunarPhases::OneWane},
        {15, LunarPhases::OneWane}, {16, LunarPhases::New},      {17, LunarPhases::OneWax},
        {22, LunarPhases::OneWax},  {23, LunarPhases::HalfWax},  {28, LunarPhases::HalfWax},
        {29, LunarPhases::ThreeWax}, {31, LunarPhases::ThreeWax}, {32, LunarPhases::Full},
    };
    // The table holds the first and last v of the longer phases, so a border moved by one day
    // fails. Full and New last a single day, and 32 wraps round to 0.
    for (const auto& [v, phase] : phases)
    {
        Date date(0, 0, v, 0, 0, 0.0f); // days past 29 carry into the month
        EXPECT_EQ(date.ZivevuzLunarPhase(), phase) << v;
    }
    // Year 405: 405 x 360 = 145800 = 4556 x 32 + 8, so day 24 of month 0 is v 0.
    Date full(405, 0, 24, 0, 0, 0.0f);
    EXPECT_EQ(full.ZivevuzLunarPhase(), LunarPhases::Full);
    EXPECT_EQ(full.MassarLunarPhase(), LunarPhases::ThreeWane); // v 4
    // A negative day counts back from the end of the cycle.
    Date before(0, 0, -1, 0, 0, 0.0f);
    // The day count is -1 here, and -1 has to become v 31; the plain % operator would leave it at
    // -1.
    EXPECT_EQ(before.ZivevuzLunarPhase(), LunarPhases::ThreeWax);
}

TEST(KorvanmereDateTimeTest, MoonPhaseOfANegativeYearIsNoneWithAnErrorAndNoNormalising)
{
    fixtures::LogCapture log;
    Date date(-1, 0, 0, 30, 0, 0.0f);
    EXPECT_EQ(date.MassarLunarPhase(), LunarPhases::None);
    EXPECT_TRUE(log.Contains(LogType::Error, "GetLunarPhase: Year < 0 not supported."));
    // Had the query normalised first, hour 30 would have become 6.
    EXPECT_EQ(date.Hour, 30);
}

TEST(KorvanmereDateTimeTest, OrdinalSuffixes)
{
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3, while 21, 22 and 23 follow their
    // last digit. Zero and negative numbers get "th" as well.
    const std::pair<int32_t, const char*> suffixes[] = {
        {1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {11, "th"}, {12, "th"}, {13, "th"},
        {21, "st"}, {22, "nd"}, {23, "rd"}, {24, "th"}, {30, "th"}, {31, "th"}, {0, "th"}, {-1, "th"},
    };
    for (const auto& [day, suffix] : suffixes)
        EXPECT_STREQ(Date::GetSuffix(day), suffix) << day;
    Date date(405, 0, 20, 0, 0, 0.0f);
    EXPECT_EQ(date.DayOfMonthWithSuffix(), "21st");
}

TEST(KorvanmereDateTimeTest, SeasonOfEveryMonth)
{
    using S = Date::Seasons;
    const S seasons[] = {S::Winter, S::Winter, S::Spring, S::Spring, S::Spring, S::Summer,
                         S::Summer, S::Summer, S::Fall,   S::Fall,   S::Fall,   S::Winter};
    for (int32_t month = 0; month < 12; ++month)
    {
        Date date(405, month, 0, 0, 0, 0.0f);
        EXPECT_EQ(date.SeasonValue(), seasons[month]) << month;
    }
    // A negative month is not carried into the year before, so -1 does not count as month 11,
    // which would be Winter.
    Date negative(405, -1, 0, 0, 0, 0.0f);
    EXPECT_EQ(negative.SeasonValue(), S::Summer);
    Date carried(405, 13, 0, 0, 0, 0.0f);
    EXPECT_EQ(carried.SeasonValue(), S::Winter); // month 1 of 406
    EXPECT_EQ(carried.Year, 406);
}

TEST(KorvanmereDateTimeTest, NamesComeFromTheLocalizedListsAndTheWeekdayFollowsTheDayOfTheMonth)
{
    fixtures::CalendarTexts texts;
    // Day 7 is 7 mod 7 = 0, the first name in the list. The month and year play no part, so every
    // month starts on Sunvar.
    Date date(405, 2, 7, 0, 0, 0.0f); // the 8th
    EXPECT_EQ(date.DayValue(), Date::Days::Sunvar);
    EXPECT_EQ(date.DayName(), "Sunvar");
    EXPECT_EQ(date.MonthName(), "First Seed");
    EXPECT_EQ(date.BirthSignName(), "Lord");
    EXPECT_EQ(date.SeasonName(), "Spring");

    // Day -1 stays negative in the date, but the weekday wraps round to the last of the seven.
    Date back(405, 0, -1, 0, 0, 0.0f);
    EXPECT_EQ(back.DayValue(), Date::Days::Lorvar);
    EXPECT_EQ(back.DayName(), "Lorvar");

    Date carried(405, 14, 0, 0, 0, 0.0f);
    EXPECT_EQ(carried.MonthName(), "First Seed");
    EXPECT_EQ(carried.Year, 406);

    // An index outside a list is refused, not read past its end.
    Date negativeMonth(405, -1, 0, 0, 0, 0.0f);
    EXPECT_THROW(negativeMonth.MonthName(), std::out_of_range);
    // Shortening the list while the date code is in use shows that the index is checked against
    // the list's real length: day 6 needs a seventh entry and finds two.
    texts.lists["dayNames"] = {"Sunvar", "Morvar"};
    Date saturday(405, 0, 6, 0, 0, 0.0f);
    EXPECT_THROW(saturday.DayName(), std::out_of_range);
}

TEST(KorvanmereDateTimeTest, WithoutTextsNameListsThrowAndFormatsAreEmpty)
{
    // This relies on no CalendarTexts being alive; the ones in other tests reset the services when
    // they go out of scope.
    Date date;
    try
    {
        date.DayName();
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "dayNames array text not found");
    }
    EXPECT_THROW(date.SeasonName(), std::runtime_error);
    // These two formats need no localized text, so they work without the services.
    EXPECT_EQ(date.MinTimeString(), "12:00");
    EXPECT_EQ(date.ShortTimeString(), "12:00:00");
}

TEST(KorvanmereDateTimeTest, TextsFillTheLocalizedFormatsInTheirArgumentOrder)
{
    fixtures::CalendarTexts texts;
    // The second 7.5 tells the formats apart: those with two digits round it to 08, while a bare
    // placeholder shows 7.5. Day 20 appears as 21, and 20 mod 7 = 6 selects Lorvar.
    Date date(405, 2, 20, 9, 5, 7.5f);
    EXPECT_EQ(date.MinTimeString(), "09:05");
    EXPECT_EQ(date.ShortTimeString(), "09:05:08");
    EXPECT_EQ(date.LongDateTimeString(), "Lorvar 21st First Seed 405 09:05:08");
    EXPECT_EQ(date.MidDateTimeString(), "9|5|7.5|21|First Seed|405");
    EXPECT_EQ(date.DateTimeString(), "9|5|7.5|21|st|First Seed|405");
    EXPECT_EQ(date.DateString(), "Lorvar|21|st|First Seed");
    // A missing format key gives its not-found text as the format.
    texts.texts.erase("dateFormatString");
    EXPECT_EQ(date.DateString(), "");
}

TEST(KorvanmereDateTimeTest, CloneMakesAnIndependentValue)
{
    Date date(405, 1, 2, 3, 4, 5.0f);
    // The copy is taken before the hour is added, so shared state between the two would show up in
    // its fields.
    const auto copy = date.Clone();
    date.RaiseTime(3600.0f);
    EXPECT_EQ(FieldsOf(*copy), (Fields{405, 1, 2, 3, 4, 5.0f}));
}

} // namespace
} // namespace km
