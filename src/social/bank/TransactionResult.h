#pragma once

#include <cstdint>

namespace km {

// The bank's answer to a transaction. Every value but NONE and TOO_HEAVY is
// the number of the classic text record that tells the player about it.
enum class TransactionResult : int32_t
{
    NONE = 0,
    TOO_HEAVY = 1,
    PURCHASED_HOUSE = 282,
    PURCHASED_SHIP = 283,
    ALREADY_OWN_SHIP = 284,
    NOT_PORT_TOWN = 285,
    ALREADY_OWN_HOUSE = 286,
    NO_HOUSES_FOR_SALE = 287,
    ALREADY_DEFAULTED = 288,
    ALREADY_HAVE_LOAN = 289,
    NOT_ENOUGH_ACCOUNT = 290,
    DEPOSIT_LOC = 291,
    NOT_ENOUGH_ACCOUNT_LOC = 292,
    LOC_REQUEST_TOO_SMALL = 293,
    OVERPAID_LOAN = 294,
    LOAN_REQUEST_TOO_HIGH = 295,
    LOAN_REQUEST_TOO_LOW = 296,
    BOUNTY_DEFAULT_LOAN = 297,
    SELL_HOUSE_OFFER = 298,
    SELL_SHIP_OFFER = 299,
    NOT_ENOUGH_GOLD = 454,
};

} // namespace km
