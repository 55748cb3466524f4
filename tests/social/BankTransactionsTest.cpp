/*
 * Runs loans, letters of credit, deposits, withdrawals and repayments through the bank and checks
 * the result, the purse, the wagon, the account and the events after them. Most tests walk a table
 * of cases and empty the accounts before each one, so no case depends on the one before. A refused
 * transaction has to leave gold, account and loan as they were, yet it still raises its event. A
 * region without an account throws before any event is raised.
 */
#include "BankFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace km {
namespace {

using R = TransactionResult;
using T = TransactionType;

class BankTransactionsTest : public fixtures::BankFixture
{
};

TEST_F(BankTransactionsTest, ALoanOwesTenPercentMoreAndFallsDueAYearLater)
{
    struct Case
    {
        int32_t amount;
        R result;
        int32_t loan, account;
    };
    // The account receives the amount asked for, while the debt is a tenth higher: 1000 is paid
    // out and 1100 is owed. 100 and 50000 are the smallest and largest loans accepted here, and
    // one piece beyond either is refused.
    const Case cases[] = {
        {1000, R::NONE, 1100, 1000},
        {100, R::NONE, 110, 100},
        {50000, R::NONE, 55000, 50000},   // level 1: the whole largest loan
        {99, R::LOAN_REQUEST_TOO_LOW, 0, 0},
        {50001, R::LOAN_REQUEST_TOO_HIGH, 0, 0},
        {1005, R::NONE, 1105, 1005},      // 1105.5 truncated
    };
    for (const Case& c : cases)
    {
        Bank::SetupAccounts();
        EXPECT_EQ(Bank::MakeTransaction(T::Borrowing_loan, c.amount, 4), c.result) << c.amount;
        EXPECT_EQ(Bank::GetLoanedTotal(4), c.loan) << c.amount;
        EXPECT_EQ(Bank::GetAccountTotal(4), c.account) << c.amount;
        // 518400 minutes are 360 days of 1440 minutes, the length of a year on this calendar.
        // Without a loan the due date reads 0 and its text is empty.
        EXPECT_EQ(Bank::GetLoanDueDate(4), c.loan ? StartMinute + 518400 : 0) << c.amount;
        EXPECT_EQ(Bank::GetLoanDueDateString(4).empty(), c.loan == 0) << c.amount;
    }
    // A higher level raises the largest loan.
    Bank::SetupAccounts();
    // At level 1 the limit is now 1000 in all, so 1001 is one piece too many.
    Bank::loanMaxPerLevel = 1000;
    EXPECT_EQ(Bank::BorrowLoan(1001, 4), R::LOAN_REQUEST_TOO_HIGH);
}

TEST_F(BankTransactionsTest, ALetterOfCreditCostsOnePercentMoreAndTheAccountIsTestedFirst)
{
    struct Case
    {
        int32_t account, amount;
        R result;
        int32_t accountAfter;
    };
    // The fee is added before the account is tested: a letter of 150 costs 151, so 150 in the
    // account is refused and 151 is just enough. With an empty account and an amount of 99 both
    // tests would fail, and the account's answer is the one given.
    const Case cases[] = {
        {1000, 150, R::NONE, 849},                  // 151.5 truncated
        {1000, 99, R::LOC_REQUEST_TOO_SMALL, 1000},
        {0, 99, R::NOT_ENOUGH_ACCOUNT_LOC, 0},
        {150, 150, R::NOT_ENOUGH_ACCOUNT_LOC, 150},
        {151, 150, R::NONE, 0},
    };
    for (const Case& c : cases)
    {
        Bank::SetupAccounts();
        // Removes the last case's letter, so that the item at position 0 can only be the new one.
        player->Items().Clear();
        Account(2).accountGold = c.account;
        EXPECT_EQ(Bank::MakeTransaction(T::Withdrawing_Letter, c.amount, 2), c.result) << c.account << " " << c.amount;
        EXPECT_EQ(Bank::GetAccountTotal(2), c.accountAfter);
        const ItemPtr first = player->Items().GetItemAt(0);
        if (c.result == R::NONE)
        {
            ASSERT_TRUE(first);
            EXPECT_EQ(first->TemplateIndex(), Bank::LetterOfCreditTemplate);
            // The letter is worth the amount asked for; the fee is not part of it. The player's
            // gold amount counts letters, and with an empty purse it equals this one.
            EXPECT_EQ(first->value, c.amount);
            EXPECT_EQ(player->GetGoldAmount(), c.amount);
        }
        else
            EXPECT_EQ(player->Items().Count(), 0);
    }
}

TEST_F(BankTransactionsTest, ADepositTakesCarriedGoldFirstThenTheWagonStack)
{
    struct Case
    {
        int32_t carried, wagon, amount;
        R result;
        int32_t carriedAfter, wagonAfter, account; // wagonAfter -1: no stack
    };
    // In the first case the purse gives 30 and the wagon 70 of its 100, leaving 30. A stack used
    // up completely is removed rather than left at zero, and a purse that covers the amount leaves
    // the wagon alone. With 30 and 60 the total is 10 short, and neither is touched.
    const Case cases[] = {
        {30, 100, 100, R::NONE, 0, 30, 100},
        {30, 70, 100, R::NONE, 0, -1, 100},
        {200, 100, 100, R::NONE, 100, 100, 100},
        {100, 0, 100, R::NONE, 0, -1, 100},
        {30, 60, 100, R::NOT_ENOUGH_GOLD, 30, 60, 0},
        {99, 0, 100, R::NOT_ENOUGH_GOLD, 99, -1, 0},
    };
    for (const Case& c : cases)
    {
        Bank::SetupAccounts();
        player->WagonItems().Clear();
        player->SetGoldPieces(c.carried);
        if (c.wagon)
            GiveWagonGold(c.wagon);
        // Its 500 would cover the shortfall in both refused cases, so counting letters would turn
        // those refusals into deposits.
        GiveLetter(500); // letters never pay a deposit
        EXPECT_EQ(Bank::MakeTransaction(T::Depositing_gold, c.amount, 0), c.result) << c.carried << "+" << c.wagon;
        EXPECT_EQ(player->GoldPieces(), c.carriedAfter) << c.carried << "+" << c.wagon;
        EXPECT_EQ(WagonGold(), c.wagonAfter) << c.carried << "+" << c.wagon;
        EXPECT_EQ(Bank::GetAccountTotal(0), c.account) << c.carried << "+" << c.wagon;
        player->Items().Clear();
    }
}

TEST_F(BankTransactionsTest, AWithdrawalNeedsTheAccountAndTheStrengthToCarryIt)
{
    Account(9).accountGold = 5000;
    EXPECT_EQ(Bank::MakeTransaction(T::Withdrawing_gold, 5001, 9), R::NOT_ENOUGH_ACCOUNT);
    EXPECT_EQ(Bank::MakeTransaction(T::Withdrawing_gold, 5000, 9), R::NONE);
    EXPECT_EQ(player->GoldPieces(), 5000);
    EXPECT_EQ(Bank::GetAccountTotal(9), 0);

    // More gold than the player can lift (0.0025 kg a piece).
    const auto tooMany = static_cast<int32_t>(static_cast<float>(player->MaxEncumbrance()) / 0.0025f) + 1;
    Account(9).accountGold = tooMany;
    EXPECT_EQ(Bank::MakeTransaction(T::Withdrawing_gold, tooMany, 9), R::TOO_HEAVY);
    // The weight is tested before gold moves, so the account keeps everything.
    EXPECT_EQ(Bank::GetAccountTotal(9), tooMany);
    EXPECT_EQ(player->GoldPieces(), 5000);
}

TEST_F(BankTransactionsTest, ARepaymentTestsTheAmountAskedThenPaysTheLoanFromThePlayerFirst)
{
    struct Case
    {
        const char* name;
        int32_t carried, account, amount;
        T type;
        R result;
        int32_t loanAfter, carriedAfter, accountAfter, eventAmount;
    };
    // The whole amount asked for must be there, even if the loan is smaller: 1500 would clear a
    // loan of 1100, but 2000 was asked for. Only then is the payment cut down to the loan. The
    // event carries what was left for the account to pay after the purse, so 500 with 300 carried
    // gives 200, and a refusal carries the amount asked for.
    const Case cases[] = {
        {"overpaid from the purse", 2500, 0, 2000, T::Repaying_loan, R::OVERPAID_LOAN, 0, 1400, 0, 0},
        {"short before the cap", 1500, 0, 2000, T::Repaying_loan, R::NOT_ENOUGH_GOLD, 1100, 1500, 0, 2000},
        {"purse then account", 300, 1000, 500, T::Repaying_loan, R::NONE, 600, 0, 800, 200},
        {"account only", 500, 2000, 1100, T::Repaying_loan_from_account, R::NONE, 0, 500, 900, 1100},
        {"account only, purse not counted", 5000, 100, 1100, T::Repaying_loan_from_account, R::NOT_ENOUGH_GOLD, 1100,
         5000, 100, 1100},
    };
    for (const Case& c : cases)
    {
        Bank::SetupAccounts();
        raised.clear();
        // The values are gold, loan, due date, region and default flag; each case starts with a
        // debt of 1100.
        Account(17) = {c.account, 1100, StartMinute + 100, 17, false};
        player->SetGoldPieces(c.carried);
        EXPECT_EQ(Bank::MakeTransaction(c.type, c.amount, 17), c.result) << c.name;
        EXPECT_EQ(Bank::GetLoanedTotal(17), c.loanAfter) << c.name;
        // Paying off the loan also clears the due date, while a part payment leaves it unchanged.
        EXPECT_EQ(Bank::GetLoanDueDate(17), c.loanAfter ? StartMinute + 100 : 0) << c.name;
        EXPECT_EQ(player->GoldPieces(), c.carriedAfter) << c.name;
        EXPECT_EQ(Bank::GetAccountTotal(17), c.accountAfter) << c.name;
        ASSERT_EQ(raised.size(), 1u) << c.name;
        EXPECT_EQ(raised[0].amount, c.eventAmount) << c.name;
    }
    // Without a loan nothing changes.
    Bank::SetupAccounts();
    player->SetGoldPieces(100);
    EXPECT_EQ(Bank::MakeTransaction(T::Repaying_loan, 50, 17), R::NONE);
    EXPECT_EQ(player->GoldPieces(), 100);
}

TEST_F(BankTransactionsTest, AllLettersOfCreditGoIntoTheAccount)
{
    GiveLetter(150);
    GiveLetter(1000);
    player->SetGoldPieces(7);
    // The amount is passed as 0 because the letters decide the sum: 150 and 1000 make 1150. The 7
    // pieces in the purse stay there.
    EXPECT_EQ(Bank::MakeTransaction(T::Depositing_LOC, 0, 3), R::NONE);
    EXPECT_EQ(Bank::GetAccountTotal(3), 1150);
    EXPECT_EQ(player->Items().Count(), 0);
    EXPECT_EQ(player->GetGoldAmount(), 7);
}

TEST_F(BankTransactionsTest, EveryTransactionRaisesTheCommonEventAndItsOwn)
{
    std::vector<T> deposits, repays;
    Connection a = Bank::OnDepositGold().Add([&](T type, R, int32_t) { deposits.push_back(type); });
    Connection b = Bank::OnRepayLoan().Add([&](T type, R, int32_t) { repays.push_back(type); });
    player->SetGoldPieces(100);
    Bank::MakeTransaction(T::Depositing_gold, 100, 0);
    Bank::MakeTransaction(T::Depositing_gold, 100, 0); // refused: still raised
    // The first deposit left 100 in this account, enough to repay the 50.
    Account(0).loanTotal = 50;
    Bank::MakeTransaction(T::Repaying_loan_from_account, 50, 0); // has no event of its own
    Bank::MakeTransaction(T::None, 0, 0);
    // Two deposits, one repayment and the None transaction; even a transaction that does nothing
    // raises the common event.
    ASSERT_EQ(raised.size(), 4u);
    EXPECT_EQ(raised[1].result, R::NOT_ENOUGH_GOLD);
    EXPECT_EQ(deposits.size(), 2u);
    EXPECT_TRUE(repays.empty());
}

TEST_F(BankTransactionsTest, ARegionOutsideTheAccountsThrowsOrAnswersFalse)
{
    // 62 is the first number past the last account, 61. Reading an amount or a date throws, while
    // the yes or no questions answer false and setting the default flag does nothing.
    for (int32_t region : {-1, 62, 1000})
    {
        EXPECT_THROW(Bank::MakeTransaction(T::Depositing_gold, 1, region), std::out_of_range) << region;
        EXPECT_THROW(Bank::GetAccountTotal(region), std::out_of_range) << region;
        EXPECT_THROW(Bank::GetLoanedTotal(region), std::out_of_range) << region;
        EXPECT_THROW(Bank::GetLoanDueDate(region), std::out_of_range) << region;
        EXPECT_FALSE(Bank::HasLoan(region));
        EXPECT_FALSE(Bank::HasDefaulted(region));
        Bank::SetDefaulted(region, true);
    }
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(Bank::ValidateRegion(61));
}

} // namespace
} // namespace km
