// The accounts, loans and their transactions.
#include "social/bank/KorvanmereBankManager.h"

#include "core/content/KorvanmereCore.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemBuilder.h"
#include "rules/player/PlayerEntity.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

#include <stdexcept>
#include <string>

namespace km {

namespace {

// Holds the accounts in a function-local static, built on first use. The optional starts empty,
// which BankAccounts() takes as "not set up yet", and Reset() empties it again to get back to that
// state.
std::optional<std::vector<BankRecordData_v1>>& AccountsStore()
{
    static std::optional<std::vector<BankRecordData_v1>> accounts;
    return accounts;
}

// Answers 0 when there is no core, so a loan taken then falls due at loanRepayMinutes counted from
// zero.
uint32_t NowInClassicMinutes()
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    return core ? core->WorldTime().Now().ToClassicKorvanmereTime() : 0;
}

// The stack of gold pieces in the wagon, or null when it holds none; DepositGold counts null as 0
// pieces.
ItemPtr WagonGold(PlayerEntity& player)
{
    return player.WagonItems().GetItem(ItemGroups::Currency, KorvanmereBankManager::GoldPiecesTemplate);
}

// One letter of credit from the player's items. Null when none is found, which is what ends the
// loop in DepositAll_LOC.
ItemPtr CarriedLetter(PlayerEntity& player)
{
    return player.Items().GetItem(ItemGroups::MiscItems, KorvanmereBankManager::LetterOfCreditTemplate, true, true,
                                  false);
}

} // namespace

int32_t KorvanmereBankManager::loanMaxPerLevel = 50000;

// Sets up default accounts on first access, so callers need no init step. The reference is to the
// live vector: SetBankAccounts and SetupAccounts replace its contents, so don't keep a reference
// to an element across them.
std::vector<BankRecordData_v1>& KorvanmereBankManager::BankAccounts()
{
    if (!AccountsStore())
        SetupAccounts();
    return *AccountsStore();
}

void KorvanmereBankManager::SetBankAccounts(std::vector<BankRecordData_v1> accounts)
{
    if (!AccountsStore())
        SetupAccounts();
    AccountsStore() = std::move(accounts);
}

// Replaces all accounts with fresh ones, one per region. Each record carries its own region
// number, equal to its position in the vector.
void KorvanmereBankManager::SetupAccounts()
{
    std::vector<BankRecordData_v1> accounts(PlayerEntity::RegionCount);
    for (int32_t region = 0; region < PlayerEntity::RegionCount; ++region)
        accounts[static_cast<size_t>(region)].regionIndex = region;
    AccountsStore() = std::move(accounts);
}

// Checks against the size of the present vector and not RegionCount, because SetBankAccounts can
// install a vector of another length.
bool KorvanmereBankManager::ValidateRegion(int32_t regionIndex)
{
    return regionIndex >= 0 && static_cast<size_t>(regionIndex) < BankAccounts().size();
}

// The checked way to a record. The transactions change the account through this reference, and a
// bad region throws before they touch any gold.
BankRecordData_v1& KorvanmereBankManager::Account(int32_t regionIndex)
{
    if (!ValidateRegion(regionIndex))
        throw std::out_of_range("regionIndex " + std::to_string(regionIndex) + " is not a bank region");
    return BankAccounts()[static_cast<size_t>(regionIndex)];
}

// Answers false for a region outside the accounts, unlike GetLoanedTotal, which throws. The
// validation has to come first, or Account() would throw here too.
bool KorvanmereBankManager::HasLoan(int32_t regionIndex)
{
    return ValidateRegion(regionIndex) && Account(regionIndex).loanTotal > 0;
}

bool KorvanmereBankManager::HasDefaulted(int32_t regionIndex)
{
    return ValidateRegion(regionIndex) && Account(regionIndex).hasDefaulted;
}

void KorvanmereBankManager::SetDefaulted(int32_t regionIndex, bool defaulted)
{
    if (ValidateRegion(regionIndex))
        Account(regionIndex).hasDefaulted = defaulted;
}

int64_t KorvanmereBankManager::GetAccountTotal(int32_t regionIndex) { return Account(regionIndex).accountGold; }

int64_t KorvanmereBankManager::GetLoanedTotal(int32_t regionIndex) { return Account(regionIndex).loanTotal; }

int64_t KorvanmereBankManager::GetLoanDueDate(int32_t regionIndex) { return Account(regionIndex).loanDueDate; }

// A due date of 0 means no open loan; RepayLoan writes it when the debt is cleared. The calendar
// is one shared static, overwritten by each call, which relies on the bank staying on the main
// thread.
std::string KorvanmereBankManager::GetLoanDueDateString(int32_t regionIndex)
{
    const uint32_t due = Account(regionIndex).loanDueDate;
    if (due == 0)
        return "";
    static KorvanmereDateTime calendar;
    calendar.FromClassicKorvanmereTime(due);
    return calendar.DateString();
}

// Checks the region, runs the transaction of that type, then raises the events, also when the
// transaction was refused, so listeners must look at the result. RepayLoan takes `amount` by
// reference and changes it: with 300 gold carried and 500 repaid on a loan of 500, listeners
// receive 200, the part taken from the account.
TransactionResult KorvanmereBankManager::MakeTransaction(TransactionType type, int32_t amount, int32_t regionIndex)
{
    if (!ValidateRegion(regionIndex))
        throw std::out_of_range("regionIndex " + std::to_string(regionIndex) + " is not a bank region");
    TransactionResult result = TransactionResult::NONE;
    switch (type)
    {
    case TransactionType::Depositing_gold: result = DepositGold(amount, regionIndex); break;
    case TransactionType::Withdrawing_gold: result = WithdrawGold(amount, regionIndex); break;
    case TransactionType::Withdrawing_Letter: result = Withdraw_LOC(amount, regionIndex); break;
    case TransactionType::Depositing_LOC: DepositAll_LOC(regionIndex); break;
    case TransactionType::Repaying_loan: result = RepayLoan(amount, false, regionIndex); break;
    case TransactionType::Borrowing_loan: result = BorrowLoan(amount, regionIndex); break;
    case TransactionType::Repaying_loan_from_account: result = RepayLoan(amount, true, regionIndex); break;
    case TransactionType::Sell_house: SellHouse(regionIndex); break;
    case TransactionType::Sell_ship: SellShip(regionIndex); break;
    case TransactionType::None:
    // Purchases run in PurchaseHouse and PurchaseShip, which need a building or a ship type.
    // Passed here, these types change nothing and just raise their events.
    case TransactionType::Buy_house:
    case TransactionType::Buy_ship: break;
    }
    RaiseTransactionEvent(type, result, amount);
    return result;
}

// Takes carried gold first and the wagon's stack for the rest. With 300 carried, 500 in the wagon
// and 700 to deposit, the stack drops by 400 to 100 and the purse to 0. Without a player it
// answers NOT_ENOUGH_GOLD.
TransactionResult KorvanmereBankManager::DepositGold(int32_t amount, int32_t regionIndex)
{
    PlayerEntity* player = PlayerEntity::Current();
    if (!player)
        return TransactionResult::NOT_ENOUGH_GOLD;
    const int32_t carried = player->GoldPieces();
    const ItemPtr stack = WagonGold(*player);
    const int32_t wagon = stack ? stack->stackCount : 0;
    // Summed in 64 bits, since two large int32 counts could overflow. Nothing has been changed
    // yet, so a refusal leaves purse, wagon and account alone.
    if (static_cast<int64_t>(carried) + wagon < amount)
        return TransactionResult::NOT_ENOUGH_GOLD;

    Account(regionIndex).accountGold += amount;
    if (stack && carried < amount)
    {
        stack->stackCount -= amount - carried;
        player->SetGoldPieces(0);
        // An emptied stack has to be removed, or the wagon would keep an item of 0 pieces.
        if (stack->stackCount < 1)
            player->WagonItems().RemoveItem(stack.get());
    }
    else
        player->SetGoldPieces(carried - amount);
    return TransactionResult::NONE;
}

// Makes its checks before moving gold, so a refusal changes nothing. The gold's own weight counts:
// 1000 pieces weigh 2.5 kg, so a player carrying 48 kg with a limit of 50 is refused as TOO_HEAVY,
// while reaching exactly 50 is accepted.
TransactionResult KorvanmereBankManager::WithdrawGold(int32_t amount, int32_t regionIndex)
{
    BankRecordData_v1& account = Account(regionIndex);
    if (account.accountGold < amount)
        return TransactionResult::NOT_ENOUGH_ACCOUNT;
    PlayerEntity* player = PlayerEntity::Current();
    if (!player)
        return TransactionResult::TOO_HEAVY;
    if (static_cast<float>(amount) * goldUnitWeightInKg + player->CarriedWeight() >
        static_cast<float>(player->MaxEncumbrance()))
        return TransactionResult::TOO_HEAVY;
    account.accountGold -= amount;
    player->SetGoldPieces(player->GoldPieces() + amount);
    return TransactionResult::NONE;
}

// Turns account gold into a letter worth `amount` and charges the commission on top. A letter of
// 1000 costs 1010; the cost is cut to whole gold, so one of 150 costs 151. The balance is tested
// before the minimum of 100, so a small request on an empty account answers
// NOT_ENOUGH_ACCOUNT_LOC.
TransactionResult KorvanmereBankManager::Withdraw_LOC(int32_t amount, int32_t regionIndex)
{
    BankRecordData_v1& account = Account(regionIndex);
    const auto cost = static_cast<int32_t>(static_cast<double>(amount) * locCommission);
    if (account.accountGold < cost)
        return TransactionResult::NOT_ENOUGH_ACCOUNT_LOC;
    if (amount < 100)
        return TransactionResult::LOC_REQUEST_TOO_SMALL;
    PlayerEntity* player = PlayerEntity::Current();
    if (!player)
        return TransactionResult::NONE;
    ItemPtr letter = ItemBuilder::CreateItem(ItemGroups::MiscItems, LetterOfCreditTemplate);
    if (!letter)
        return TransactionResult::NONE;
    // Charged after the letter exists, so a failed creation costs nothing.
    account.accountGold -= cost;
    letter->value = amount;
    player->Items().AddItem(letter, ItemCollection::AddPosition::Front);
    return TransactionResult::NONE;
}

// Pays in the full value of each letter found, without commission, until none is left.
TransactionResult KorvanmereBankManager::DepositAll_LOC(int32_t regionIndex)
{
    BankRecordData_v1& account = Account(regionIndex);
    PlayerEntity* player = PlayerEntity::Current();
    if (!player)
        return TransactionResult::NONE;
    while (const ItemPtr letter = CarriedLetter(*player))
    {
        account.accountGold += letter->value;
        // Removal is what moves the loop on: without it CarriedLetter would find the same letter
        // again and credit it endlessly.
        player->Items().RemoveItem(letter.get());
    }
    return TransactionResult::NONE;
}

// Pays from the player first and from the account for the rest, or from the account alone with
// accountOnly. Without a loan it answers NONE and leaves `amount` as it was.
TransactionResult KorvanmereBankManager::RepayLoan(int32_t& amount, bool accountOnly, int32_t regionIndex)
{
    BankRecordData_v1& account = Account(regionIndex);
    PlayerEntity* player = PlayerEntity::Current();
    int64_t available = account.accountGold;
    if (!accountOnly && player)
        available += player->GetGoldAmount();
    if (account.loanTotal <= 0)
        return TransactionResult::NONE;
    if (available < amount)
        return TransactionResult::NOT_ENOUGH_GOLD;

    TransactionResult result = TransactionResult::NONE;
    // Pays no more than is owed. Offering 800 on a loan of 500 with 1000 available takes 500 and
    // answers OVERPAID_LOAN, which still counts as a completed repayment.
    if (amount > account.loanTotal)
    {
        amount = account.loanTotal;
        result = TransactionResult::OVERPAID_LOAN;
    }
    account.loanTotal -= amount;
    // From here on `amount` is what the player's gold did not cover. The debt was lowered by the
    // full sum just above, so that line must stay before this one.
    if (!accountOnly && player)
        amount = player->DeductGoldAmount(amount);
    if (amount > 0)
        account.accountGold -= amount;
    // Clearing the date marks the loan as closed; GetLoanDueDateString then answers an empty text.
    if (account.loanTotal < 1)
        account.loanDueDate = 0;
    return result;
}

// Credits the borrowed gold to the account, not to the purse, and adds the repayment computed by
// the formula to the debt. An earlier debt in the region is kept and added to, while the due date
// starts again from now.
TransactionResult KorvanmereBankManager::BorrowLoan(int32_t amount, int32_t regionIndex)
{
    if (amount < 100)
        return TransactionResult::LOAN_REQUEST_TOO_LOW;
    if (amount > FormulaHelper::CalculateMaxBankLoan())
        return TransactionResult::LOAN_REQUEST_TOO_HIGH;
    BankRecordData_v1& account = Account(regionIndex);
    account.loanTotal += FormulaHelper::CalculateBankLoanRepayment(amount, regionIndex);
    account.accountGold += amount;
    account.loanDueDate = NowInClassicMinutes() + loanRepayMinutes;
    return TransactionResult::NONE;
}

// Raises the general event first, then the one for the type. Repaying_loan_from_account has no
// event of its own, so listeners hear of it through OnTransaction alone.
void KorvanmereBankManager::RaiseTransactionEvent(TransactionType type, TransactionResult result, int32_t amount)
{
    OnTransaction().Raise(type, result, amount);
    Transaction* specific = nullptr;
    switch (type)
    {
    case TransactionType::Depositing_gold: specific = &OnDepositGold(); break;
    case TransactionType::Withdrawing_gold: specific = &OnWithdrawGold(); break;
    case TransactionType::Withdrawing_Letter: specific = &OnWithdrawLOC(); break;
    case TransactionType::Depositing_LOC: specific = &OnDepositLOC(); break;
    case TransactionType::Repaying_loan: specific = &OnRepayLoan(); break;
    case TransactionType::Borrowing_loan: specific = &OnBorrowLoan(); break;
    case TransactionType::Buy_house: specific = &OnBuyHouse(); break;
    case TransactionType::Sell_house: specific = &OnSellHouse(); break;
    case TransactionType::Buy_ship: specific = &OnBuyShip(); break;
    case TransactionType::Sell_ship: specific = &OnSellShip(); break;
    case TransactionType::None:
    case TransactionType::Repaying_loan_from_account: break;
    }
    if (specific)
        specific->Raise(type, result, amount);
}

// Each accessor owns its event as a function-local static, created on first call, so a listener
// can be added at any point of startup.
#define KM_BANK_EVENT(name)                                                                                            \
    KorvanmereBankManager::Transaction& KorvanmereBankManager::name()                                                 \
    {                                                                                                                  \
        static Transaction event;                                                                                      \
        return event;                                                                                                  \
    }
KM_BANK_EVENT(OnTransaction)
KM_BANK_EVENT(OnDepositGold)
KM_BANK_EVENT(OnWithdrawGold)
KM_BANK_EVENT(OnRepayLoan)
KM_BANK_EVENT(OnBorrowLoan)
KM_BANK_EVENT(OnDepositLOC)
KM_BANK_EVENT(OnWithdrawLOC)
KM_BANK_EVENT(OnBuyHouse)
KM_BANK_EVENT(OnSellHouse)
KM_BANK_EVENT(OnBuyShip)
KM_BANK_EVENT(OnSellShip)
#undef KM_BANK_EVENT

void KorvanmereBankManager::Reset()
{
    // Emptied, not rebuilt: the next BankAccounts() call sets up fresh accounts.
    AccountsStore().reset();
    SetupHouses();
    ResetShip();
    loanMaxPerLevel = 50000;
    // A newly added event must be listed here too, or its listeners would outlive a reset.
    for (Transaction* event : {&OnTransaction(), &OnDepositGold(), &OnWithdrawGold(), &OnRepayLoan(), &OnBorrowLoan(),
                               &OnDepositLOC(), &OnWithdrawLOC(), &OnBuyHouse(), &OnSellHouse(), &OnBuyShip(),
                               &OnSellShip()})
        event->Clear();
}

} // namespace km
