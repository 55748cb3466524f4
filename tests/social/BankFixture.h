/*
 * Gives bank tests a known starting state and short ways to set up gold, letters of credit and
 * accounts. The bank's state is static, so it is reset both before and after a test, and a handler
 * on the common transaction event copies what it hears into a list the tests read. The loan limit
 * is looked up at the time of the call, so a test may change it midway.
 */
#pragma once

#include "rules/RulesServices.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerFixture.h"
#include "social/bank/KorvanmereBankManager.h"
#include "social/bank/LoanChecker.h"

#include <string>
#include <vector>

namespace km::fixtures {

// A player (level 1, no gold) and a fresh bank of 62 empty accounts whose
// largest loan is 50000 per level, with every transaction event recorded.
class BankFixture : public PlayerFixture
{
protected:
    using Bank = KorvanmereBankManager;

    struct Raised
    {
        TransactionType type;
        TransactionResult result;
        int32_t amount;
    };

    BankFixture()
    {
        Bank::Reset();
        RulesServices::LoanMaxPerLevel = [] { return Bank::loanMaxPerLevel; };
        transactions = Bank::OnTransaction().Add(
            [this](TransactionType type, TransactionResult result, int32_t amount) {
                raised.push_back({type, result, amount});
            });
    }

    ~BankFixture() override
    {
        // Has to come before the members go: the handler holds this and writes to raised, which is
        // destroyed ahead of transactions.
        transactions.Disconnect();
        LoanChecker::ReminderLine = nullptr;
        Bank::Reset();
    }

    static BankRecordData_v1& Account(int32_t region) { return Bank::BankAccounts()[static_cast<size_t>(region)]; }

    void GiveWagonGold(int32_t count)
    {
        ItemPtr gold = ItemBuilder::CreateItem(ItemGroups::Currency, Bank::GoldPiecesTemplate);
        gold->stackCount = count;
        player->WagonItems().AddItem(gold);
    }

    int32_t WagonGold() const
    {
        // A missing stack reads as -1, so a test can tell a removed stack from one left with no
        // pieces.
        ItemPtr gold = player->WagonItems().GetItem(ItemGroups::Currency, Bank::GoldPiecesTemplate);
        return gold ? gold->stackCount : -1;
    }

    void GiveLetter(int32_t value)
    {
        ItemPtr letter = ItemBuilder::CreateItem(ItemGroups::MiscItems, Bank::LetterOfCreditTemplate);
        letter->value = value;
        player->Items().AddItem(letter);
    }

    Connection transactions;
    std::vector<Raised> raised;
};

} // namespace km::fixtures
