/*
 * Checks the display rules of the banking windows without opening one: how long names are cut, how
 * a loans line is laid out, and when the list arrows turn green.
 */
#include "social/bank/KorvanmereBankPurchasePopUp.h"
#include "social/bank/KorvanmereBankingWindow.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using F = TextFile::Formatting;

TEST(BankingWindowTextTest, LongRegionNamesEndInAnEllipsis)
{
    struct Case
    {
        const char* name;
        size_t max;
        const char* shown;
    };
    // A name over the limit keeps one letter fewer than the limit and gains three dots, so the
    // result can be longer than the limit: 13 letters become 11 and the dots. A name of exactly 12
    // is left whole.
    const Case cases[] = {
        {"Abcdefghijklmno", 12, "Abcdefghijk..."},
        {"Abcdefghijkl", 12, "Abcdefghijkl"},
        {"Abcdefghijklm", 12, "Abcdefghijk..."},
        {"", 12, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KorvanmereBankingWindow::ShortenName(c.name, c.max), c.shown) << c.name;
}

TEST(BankingWindowTextTest, ALoansLineSetsItsFourColumnsAtSixtyUnitSteps)
{
    const std::vector<TextFile::Token> line =
        KorvanmereBankingWindow::GetLoansLine("Korvanmere", "1200", "0", "", F::TextHighlight);
    // Four texts, a position before each of the last three, and a line end. The empty due date
    // still gets its token, so the count is the same for a region without a loan.
    ASSERT_EQ(line.size(), 8u);
    EXPECT_EQ(line[0], TextFile::Token(F::TextHighlight, "Korvanmere", 0, 0));
    EXPECT_EQ(line[1].formatting, F::PositionPrefix);
    EXPECT_EQ(line[1].x, 60);
    EXPECT_EQ(line[2].text, "1200");
    EXPECT_EQ(line[3].x, 120);
    EXPECT_EQ(line[5].x, 180);
    EXPECT_EQ(line[6].formatting, F::TextHighlight);
    EXPECT_EQ(line[7].formatting, F::NewLine);
}

TEST(BankingWindowTextTest, TheListArrowsTurnGreenOnlyWhereTheListCanScroll)
{
    KorvanmereBankPurchasePopUp popup(nullptr, nullptr, std::make_shared<const std::vector<BuildingSummary>>());
    struct Case
    {
        int32_t index, count;
        bool up, down;
    };
    // Ten rows are shown at once. The down arrow is green while index plus 10 is less than the
    // count, so with 11 entries index 0 can scroll down and index 1 only up.
    const Case cases[] = {
        {0, 10, false, false}, {0, 2, false, false}, {0, 11, false, true},
        {1, 11, true, false},  {1, 20, true, true},  {10, 20, true, false},
    };
    for (const Case& c : cases)
    {
        popup.UpdateListScrollerButtons(c.index, c.count);
        EXPECT_EQ(popup.UpArrowGreen(), c.up) << c.index << "/" << c.count;
        EXPECT_EQ(popup.DownArrowGreen(), c.down) << c.index << "/" << c.count;
    }
    EXPECT_FALSE(popup.ShipMode());
}

} // namespace
} // namespace km
