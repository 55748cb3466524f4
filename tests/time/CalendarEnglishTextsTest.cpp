/*
 * Compares whole formatted dates against the real English string table instead of made-up texts.
 * The fixture copies that table into the test's localization folder first, so a changed or missing
 * calendar entry shows up here.
 */
#include "text/TextFixture.h"
#include "time/KorvanmereDateTime.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace km {
namespace {

// The game's own English calendar texts, read through the text manager.
class CalendarEnglishTextsTest : public fixtures::TextFixture
{
protected:
    // The constructor runs before any inherited SetUp, so the table is in place by then. copy_file
    // throws if the source is missing or the target already exists.
    CalendarEnglishTextsTest()
    {
        WriteLocales({"en"});
        const std::string table = std::string(TextManager::defaultInternalStringsCollectionName) + ".json";
        std::filesystem::create_directories(LocalizationFolder() / "en");
        std::filesystem::copy_file(SourceAsset("Localization/en") / table, LocalizationFolder() / "en" / table);
    }
};

TEST_F(CalendarEnglishTextsTest, TheClassicStartReadsAsEnglishDates)
{
    KorvanmereDateTime date;
    date.SetClassicGameStartTime();
    EXPECT_EQ(date.LongDateTimeString(), "13:30:00, Midvar, the 4th of Morning Star, year 405");
    EXPECT_EQ(date.MidDateTimeString(), "13:30:00, 4 Morning Star, year 405");
    EXPECT_EQ(date.DateTimeString(), "13:30:00 on the 4th of Morning Star, year 405");
    EXPECT_EQ(date.DateString(), "Midvar, the 4th of Morning Star");
    EXPECT_EQ(date.BirthSignName(), "The Ritual");
    EXPECT_EQ(date.SeasonName(), "Winter");

    // Every entry of the four lists exists.
    for (int32_t month = 0; month < 12; ++month)
    {
        // The counter serves as the day too: days 0 to 11 run past a full week, so all seven day
        // names are reached.
        KorvanmereDateTime value(405, month, month, 0, 0, 0.0f);
        EXPECT_FALSE(value.MonthName().empty()) << month;
        EXPECT_FALSE(value.BirthSignName().empty()) << month;
        EXPECT_FALSE(value.SeasonName().empty()) << month;
        EXPECT_FALSE(value.DayName().empty()) << month;
    }
}

} // namespace
} // namespace km
