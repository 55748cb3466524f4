/*
 * Numbers the kinds of bank deal from 1, leaving 0 for none; repaying a loan from the account has
 * its own value.
 */
#pragma once

#include <cstdint>

namespace km {

// What a bank transaction does.
enum class TransactionType : int32_t
{
    None = 0,
    Depositing_gold = 1,
    Withdrawing_gold = 2,
    Withdrawing_Letter = 3,
    Depositing_LOC = 4,
    Repaying_loan = 5,
    Borrowing_loan = 6,
    Repaying_loan_from_account = 7,
    Buy_house = 8,
    Sell_house = 9,
    Buy_ship = 10,
    Sell_ship = 11,
};

} // namespace km
