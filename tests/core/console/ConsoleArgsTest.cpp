/*
 * Runs tables of words through the static helpers of ConsoleArgs: text that is no number comes
 * back empty, and file names are either judged bare or cut down to a bare one. The tests share no
 * state.
 */
#include "core/console/ConsoleArgs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace km {
namespace {

TEST(ConsoleArgsTest, IntegersAndNumbers)
{
    // 2147483648 is one past the int32_t maximum of 2147483647, so it has to give nullopt and not
    // wrap. Blanks around a number are accepted, but nothing may follow the digits.
    const std::vector<std::pair<std::string, std::optional<int32_t>>> ints = {
        {"0", 0},  {"-12", -12}, {"+7", 7},   {" 42 ", 42}, {"", std::nullopt}, {"4x", std::nullopt},
        {"1.5", std::nullopt},   {"2147483648", std::nullopt}, {"-", std::nullopt}};
    for (const auto& [word, value] : ints)
        EXPECT_EQ(ConsoleArgs::ParseInt(word), value) << "'" << word << "'";
    EXPECT_EQ(ConsoleArgs::ParseFloat("-0.5"), -0.5f);
    EXPECT_EQ(ConsoleArgs::ParseFloat("4.5"), 4.5f);
    EXPECT_FALSE(ConsoleArgs::ParseFloat("fast"));
}

TEST(ConsoleArgsTest, BareFileNamesStayInTheirFolder)
{
    for (const char* good : {"derur.flc", "ANIM0000.VID", "my_book-2.txt", "a"})
        EXPECT_TRUE(ConsoleArgs::IsBareFileName(good)) << good;
    for (const char* bad : {"", ".", "..", "../x.vid", "dir/x.vid", "c:\\x.vid", "a b", "/etc/passwd"})
        EXPECT_FALSE(ConsoleArgs::IsBareFileName(bad)) << bad;
}

} // namespace
} // namespace km

namespace km {
namespace {

TEST(ConsoleArgsTest, DumpNamesAreReducedToBareNames)
{
    // Slashes, backslashes, colons and blanks are dropped while dots stay, so "../../etc/passwd"
    // loses three slashes and becomes "....etcpasswd". Both ".." and empty text fall back to
    // "dump".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"RESIAM10.RMB.json", "RESIAM10.RMB.json"},
        {"../../etc/passwd", "....etcpasswd"},
        {"a/b\\c:d e.json", "abcde.json"},
        {"..", "dump"},
        {"", "dump"},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(ConsoleArgs::ToBareFileName(text), name) << text;
}

} // namespace
} // namespace km
