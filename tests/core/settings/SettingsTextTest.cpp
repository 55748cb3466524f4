/*
 * Checks the conversions between setting texts and ints, bools, floats and colours: which
 * spellings parse, what is written back, and that the rest raise SettingValueError. The tests
 * share no state of their own, but the float test switches the process-wide numeric locale and has
 * to put it back.
 */
#include "core/settings/SettingsText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace km {
namespace {

TEST(SettingsText, Ints)
{
    EXPECT_EQ(SettingsText::ParseInt(" 42 "), 42);
    EXPECT_EQ(SettingsText::ParseInt("-7"), -7);
    EXPECT_EQ(SettingsText::ParseInt("+7"), 7);
    // The lowest int32_t has no positive twin: 2147483648, refused below, is one past the maximum.
    EXPECT_EQ(SettingsText::ParseInt("-2147483648"), std::numeric_limits<int32_t>::min());
    for (const char* bad : {"", " ", "1.5", "12abc", "+-1", "2147483648", "0x10", "1 2"})
        EXPECT_THROW(SettingsText::ParseInt(bad), SettingValueError) << bad;
    EXPECT_EQ(SettingsText::FormatInt(-15), "-15");
}

TEST(SettingsText, Bools)
{
    EXPECT_TRUE(SettingsText::ParseBool("TRUE"));
    EXPECT_TRUE(SettingsText::ParseBool(" true "));
    EXPECT_FALSE(SettingsText::ParseBool("fAlSe"));
    for (const char* bad : {"yes", "1", "", "truex"})
        EXPECT_THROW(SettingsText::ParseBool(bad), SettingValueError) << bad;
    EXPECT_EQ(SettingsText::FormatBool(true), "True");
    EXPECT_EQ(SettingsText::FormatBool(false), "False");
}

TEST(SettingsText, FloatsAreCultureIndependent)
{
    // A locale with a decimal comma must not change the texts.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    EXPECT_EQ(SettingsText::ParseFloat("0.5"), 0.5f);
    EXPECT_EQ(SettingsText::ParseFloat(" -1.25e2 "), -125.0f);
    EXPECT_EQ(SettingsText::ParseFloat("+.5"), 0.5f);
    EXPECT_EQ(SettingsText::ParseFloat("3"), 3.0f);
    // A comma is refused both as decimal mark and as thousands separator.
    for (const char* bad : {"0,5", "", "abc", "inf", "nan", "1.0.0", "1e", "1,000"})
        EXPECT_THROW(SettingsText::ParseFloat(bad), SettingValueError) << bad;
    EXPECT_EQ(SettingsText::FormatFloat(0.5f), "0.5");
    EXPECT_EQ(SettingsText::FormatFloat(1e20f), "1e+20");
    EXPECT_EQ(SettingsText::ParseFloat("1e+20"), 1e20f);
    // Exact equality: the text needs enough digits to give back the same float.
    for (float value : {0.1f, 5.6f, 1.0f / 3.0f, 1e-7f, 123456.78f})
        EXPECT_EQ(SettingsText::ParseFloat(SettingsText::FormatFloat(value)), value);

    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(SettingsText, Colours)
{
    // Two hex digits a channel, alpha last: d2 is 13 * 16 + 2 = 210.
    EXPECT_EQ(SettingsText::StringToColor("404040d2"), Color32(64, 64, 64, 210));
    EXPECT_EQ(SettingsText::StringToColor("FAB403FF"), Color32(250, 180, 3, 255));
    EXPECT_EQ(SettingsText::ColorToString(Color32(0xab, 0x0c, 0, 255)), "AB0C00FF");
    try
    {
        SettingsText::StringToColor("40404");
        FAIL();
    }
    catch (const SettingValueError& e)
    {
        EXPECT_STREQ(e.what(), "Color must be in 32-bit RGBA format, e.g. black is 000000FF.");
    }
    // The last three have the right length, eight, so only a check of every character refuses
    // them.
    for (const char* bad : {"404040D2FF", "GG4040D2", " 404040D", "4040-0D2"})
        EXPECT_THROW(SettingsText::StringToColor(bad), SettingValueError) << bad;
}

} // namespace
} // namespace km
