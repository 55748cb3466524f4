/*
 * Tests the daily loan check, which compares a loan's due date with the current minute and with
 * the minute of the previous check. Before the due date it may show a reminder; after it, it takes
 * the debt from the account and records a default if the gold falls short. Account rows are
 * written as gold, debt, due minute, region and defaulted flag. The fixture's clock and the bank
 * accounts are shared state, so a test moves the clock first and then passes the earlier minute to
 * CheckOverdueLoans.
 */
#include "BankFixture.h"

#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km {
namespace {

class LoanCheckerTest : public fixtures::BankFixture
{
protected:
    LoanCheckerTest()
    {
        // Collects the reminder lines and checks that each is shown for 3 seconds.
        LoanChecker::ReminderLine = [this](const std::string& line, float seconds) {
            lines.push_back(line);
            EXPECT_EQ(seconds, 3.0f);
        };
    }

    std::vector<std::string> lines;
};

TEST_F(LoanCheckerTest, ARemindersPairComesWhenTheTimeLeftDropsBelowSixThreeOrOneMonth)
{
    constexpr int64_t month = LoanChecker::MinutesPerMonth;
    struct Case
    {
        const char* name;
        int64_t leftBefore, leftNow; // minutes to the due date at the last and at this check
        bool reminded;
        int32_t monthsShown;
    };
    // A reminder needs a threshold to lie between the two checks. Exactly three months left is not
    // yet below it, but one minute less is. Falling from seven months to two passes both six and
    // three, yet gives one pair of lines naming 3, the lower threshold passed and not the two
    // months left.
    const Case cases[] = {
        {"crossing 180 days", 6 * month + 100, 6 * month - 100, true, 6},
        {"crossing 90 days", 3 * month, 3 * month - 1, true, 3},
        {"crossing 30 days", month + 5, month - 5, true, 1},
        {"a long rest across two thresholds", 7 * month, 2 * month, true, 3},
        {"inside one month band", 5 * month - 10, 5 * month - 1440, false, 0},
        {"crossing 4 months", 4 * month + 10, 4 * month - 10, false, 0},
        {"nothing changed", 2 * month, 2 * month, false, 0},
    };
    for (const Case& c : cases)
    {
        lines.clear();
        Bank::SetupAccounts();
        const int64_t now = StartMinute;
        // The due date is set from now, and the previous check is moved back by the time that
        // passed. For "crossing 30 days" that check lies 10 minutes ago, when month + 5 minutes
        // were left.
        Account(11) = {0, 1100, static_cast<uint32_t>(now + c.leftNow), 11, false};
        LoanChecker::CheckOverdueLoans(static_cast<uint32_t>(now + c.leftNow - c.leftBefore));
        if (!c.reminded)
        {
            EXPECT_TRUE(lines.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(lines.size(), 2u) << c.name;
        EXPECT_NE(lines[0].find("1100"), std::string::npos) << c.name << ": " << lines[0];
        EXPECT_NE(lines[1].find(std::to_string(c.monthsShown)), std::string::npos) << c.name << ": " << lines[1];
        EXPECT_EQ(Bank::GetLoanedTotal(11), 1100) << c.name;
    }
}

TEST_F(LoanCheckerTest, ALoanDueNowIsNotOverdueUntilTheNextCheck)
{
    // A loan due at this very minute is left alone, as overdue means strictly past the due date. A
    // day later the debt is paid in full: 5000 - 1100 leaves 3900, and the due date goes back to
    // 0.
    Account(2) = {5000, 1100, StartMinute, 2, false};
    LoanChecker::CheckOverdueLoans(StartMinute - 1440);
    EXPECT_EQ(Bank::GetLoanedTotal(2), 1100);
    SetMinute(StartMinute + 1440);
    LoanChecker::CheckOverdueLoans(StartMinute);
    EXPECT_EQ(Bank::GetLoanedTotal(2), 0);
    EXPECT_EQ(Bank::GetLoanDueDate(2), 0);
    EXPECT_EQ(Bank::GetAccountTotal(2), 3900);
    EXPECT_FALSE(Bank::HasDefaulted(2));
}

TEST_F(LoanCheckerTest, AnAccountShortOfTheLoanDefaultsOnceAndPaysWhatItGets)
{
    fixtures::LogCapture log;
    const int16_t legalBefore = player->RegionData()[17].LegalRep;
    // The account gives its 400 and 700 stays owed. The old due date is kept, so the loan is still
    // overdue at the next check and further gold is collected without a new call by the player.
    Account(17) = {400, 1100, StartMinute - 10, 17, false};
    LoanChecker::CheckOverdueLoans(StartMinute - 1440);
    EXPECT_TRUE(log.Contains("loan overdue " + std::to_string(StartMinute - 10) + " < " + std::to_string(StartMinute)));
    EXPECT_EQ(Bank::GetAccountTotal(17), 0);
    EXPECT_EQ(Bank::GetLoanedTotal(17), 700);
    EXPECT_EQ(Bank::GetLoanDueDate(17), StartMinute - 10);
    EXPECT_TRUE(Bank::HasDefaulted(17));
    const int16_t legalAfterDefault = player->RegionData()[17].LegalRep;
    EXPECT_LT(legalAfterDefault, legalBefore);

    // The next day: nothing more to take, no second crime.
    SetMinute(StartMinute + 1440);
    LoanChecker::CheckOverdueLoans(StartMinute);
    // The default flag already set stops a second loss of legal reputation, even though the debt
    // is still unpaid.
    EXPECT_EQ(Bank::GetLoanedTotal(17), 700);
    EXPECT_EQ(player->RegionData()[17].LegalRep, legalAfterDefault);

    // Gold deposited later pays the rest on the following day.
    Account(17).accountGold = 1000;
    SetMinute(StartMinute + 2880);
    LoanChecker::CheckOverdueLoans(StartMinute + 1440);
    EXPECT_EQ(Bank::GetLoanedTotal(17), 0);
    EXPECT_EQ(Bank::GetAccountTotal(17), 300);
    EXPECT_EQ(Bank::GetLoanDueDate(17), 0);
    EXPECT_EQ(player->RegionData()[17].LegalRep, legalAfterDefault);
}

TEST_F(LoanCheckerTest, EveryRegionIsCheckedInOneDailyPass)
{
    // All 62 regions get an overdue loan, so a pass that stopped after the first one would fail
    // here. Each account ends with 2000 - 1100 = 900.
    for (int32_t region = 0; region < 62; ++region)
        Account(region) = {2000, 1100, StartMinute - 1, region, false};
    LoanChecker::CheckOverdueLoans(StartMinute - 1440);
    for (int32_t region = 0; region < 62; ++region)
    {
        EXPECT_EQ(Bank::GetLoanedTotal(region), 0) << region;
        EXPECT_EQ(Bank::GetAccountTotal(region), 900) << region;
    }
}

} // namespace
} // namespace km
