/*
 * Replays submitted lines and arrow keys on a fresh history for each case and compares the text
 * that each key brings up. Up moves a cursor towards older lines and Down towards newer ones, and
 * it stops at both ends.
 */
#include "core/console/ConsoleInputHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km {
namespace {

// Steps: "+line" submits a line, "^" is the Up key, "v" the Down key; each
// key's expected text follows it.
struct Step
{
    std::string action;
    // Compared for key steps only; a "+line" step carries an empty text that is not looked at.
    std::string shown;
};

struct HistoryCase
{
    const char* title;
    std::vector<Step> steps;
};

TEST(ConsoleInputHistoryTest, UpAndDownWalkTheSubmittedLines)
{
    // In "stops at the ends" the lines are a and b: Up gives b, then a, then a again, and Down
    // gives b twice. In "same line twice kept once" the first spelling, tgm, is the one that
    // stays.
    const std::vector<HistoryCase> cases = {
        {"empty history", {{"^", ""}, {"v", ""}, {"^", ""}}},
        {"newest first", {{"+a", ""}, {"+b", ""}, {"+c", ""}, {"^", "c"}, {"^", "b"}, {"v", "c"}}},
        {"stops at the ends", {{"+a", ""}, {"+b", ""}, {"^", "b"}, {"^", "a"}, {"^", "a"}, {"v", "b"}, {"v", "b"}}},
        {"down first shows nothing", {{"+a", ""}, {"v", ""}, {"^", "a"}}},
        {"same line twice kept once", {{"+tgm", ""}, {"+TGM", ""}, {"^", "tgm"}, {"^", "tgm"}}},
        // Recalling an older line and submitting it keeps the cursor on it.
        {"resubmitted older line",
         {{"+a", ""}, {"+b", ""}, {"+c", ""}, {"^", "c"}, {"^", "b"}, {"+b", ""}, {"^", "b"}, {"^", "a"}}},
    };
    for (const HistoryCase& c : cases)
    {
        ConsoleInputHistory history(20);
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const Step& step = c.steps[i];
            if (step.action.front() == '+')
                history.AddNewInputEntry(step.action.substr(1));
            else
                EXPECT_EQ(history.Navigate(step.action == "^"), step.shown) << c.title << ", step " << i;
        }
    }
}

TEST(ConsoleInputHistoryTest, TheTwentyFirstLineDropsTheOldestAndClearForgetsAll)
{
    ConsoleInputHistory history(20);
    for (int32_t i = 1; i <= 21; ++i)
        history.AddNewInputEntry("line " + std::to_string(i));
    ASSERT_EQ(history.Entries().size(), 20u);
    EXPECT_EQ(history.Entries().front(), "line 21");
    EXPECT_EQ(history.Entries().back(), "line 2");
    EXPECT_EQ(history.Navigate(true), "line 21");
    // Clearing comes while the cursor stands on a line, so that the checks below also cover the
    // cursor being dropped.
    history.Clear();
    EXPECT_TRUE(history.Entries().empty());
    EXPECT_FALSE(history.IsNavigating());
    EXPECT_EQ(history.Navigate(true), "");
}

} // namespace
} // namespace km
