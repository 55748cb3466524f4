#pragma once

#include "classic_data/images/KMPosition.h"
#include "engine/Event.h"
#include "save/SaveData_v1.h"
#include "social/bank/ShipType.h"
#include "social/bank/TransactionResult.h"
#include "social/bank/TransactionType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace km {

class SaveTreeBaseRecord;
struct BuildingSummary;

// The game's bank: one account per region (gold, an open loan with its due
// date, a defaulted flag), the rules of every transaction, the player's
// houses (at most one per region) and ship, and the classic save's bank
// record. Every transaction answers a result whose value is also the number
// of the classic text record that tells the player about it, and raises
// OnTransaction. One bank for the whole run; main thread only.
class KorvanmereBankManager
{
public:
    using Transaction = Event<TransactionType, TransactionResult, int32_t>;

    static constexpr float goldUnitWeightInKg = 0.0025f;
    static constexpr double locCommission = 1.01;
    static constexpr uint32_t loanRepayMinutes = 518400;
    static constexpr int32_t housePriceMult = 1280;
    static constexpr float deedSellMult = 0.85f;
    static constexpr int32_t LetterOfCreditTemplate = 275;
    static constexpr int32_t GoldPiecesTemplate = 276;
    // Bytes of one region's entry in the classic bank record.
    static constexpr size_t ClassicEntryLength = 13;
    // Gold per player level of the largest loan (read by the loan formula).
    static int32_t loanMaxPerLevel;

    // --- accounts ---
    static std::vector<BankRecordData_v1>& BankAccounts();
    static void SetBankAccounts(std::vector<BankRecordData_v1> accounts);
    static void SetupAccounts();
    static bool ValidateRegion(int32_t regionIndex);
    static bool HasLoan(int32_t regionIndex);
    static bool HasDefaulted(int32_t regionIndex);
    static void SetDefaulted(int32_t regionIndex, bool defaulted);
    // Throw std::out_of_range for a region outside the accounts.
    static int64_t GetAccountTotal(int32_t regionIndex);
    static int64_t GetLoanedTotal(int32_t regionIndex);
    static int64_t GetLoanDueDate(int32_t regionIndex);
    // "" without a due date; else the date's day, day of month and month.
    static std::string GetLoanDueDateString(int32_t regionIndex);

    // --- transactions ---
    // The one entry point; throws std::out_of_range for a bad region.
    static TransactionResult MakeTransaction(TransactionType type, int32_t amount, int32_t regionIndex);
    static TransactionResult DepositGold(int32_t amount, int32_t regionIndex);
    static TransactionResult WithdrawGold(int32_t amount, int32_t regionIndex);
    static TransactionResult Withdraw_LOC(int32_t amount, int32_t regionIndex);
    static TransactionResult DepositAll_LOC(int32_t regionIndex);
    // `amount` is left as the part taken from the account.
    static TransactionResult RepayLoan(int32_t& amount, bool accountOnly, int32_t regionIndex);
    static TransactionResult BorrowLoan(int32_t amount, int32_t regionIndex);
    static void RaiseTransactionEvent(TransactionType type, TransactionResult result, int32_t amount);

    static Transaction& OnTransaction();
    static Transaction& OnDepositGold();
    static Transaction& OnWithdrawGold();
    static Transaction& OnRepayLoan();
    static Transaction& OnBorrowLoan();
    static Transaction& OnDepositLOC();
    static Transaction& OnWithdrawLOC();
    static Transaction& OnBuyHouse();
    static Transaction& OnSellHouse();
    static Transaction& OnBuyShip();
    static Transaction& OnSellShip();

    // --- houses ---
    static std::vector<HouseData_v1>& Houses();
    static void SetHouses(std::vector<HouseData_v1> houses);
    static void SetupHouses();
    // The house of the player's current region.
    static bool OwnsHouse();
    static int32_t OwnedHouseKey();
    static bool IsHouseOwned(int32_t buildingKey);
    static int32_t GetHousePrice(const BuildingSummary& house);
    static int32_t GetHouseSellPrice(const BuildingSummary& house);
    // The prices of a house model of that radius.
    static int32_t HousePriceOfRadius(float radius);
    static int32_t HouseSellPriceOfPrice(int32_t price);
    static TransactionResult PurchaseHouse(const BuildingSummary& house, int32_t regionIndex);
    static void AllocateHouseToPlayer(const BuildingSummary& house, int32_t regionIndex);
    static TransactionResult SellHouse(int32_t regionIndex);

    // --- ships ---
    static bool OwnsShip();
    static ShipType OwnedShip();
    static void SetOwnedShip(ShipType ship);
    static int32_t GetShipPrice(ShipType ship);
    static int32_t GetShipSellPrice(ShipType ship);
    static uint32_t GetShipModelId(ShipType ship);
    static float GetShipCameraDist(ShipType ship);
    static std::optional<KMPosition> GetShipCoords();
    // The ship's exterior and interior scene names; none for None.
    static std::vector<std::string> GetShipSceneNames(ShipType ship);
    static TransactionResult PurchaseShip(ShipType ship, int32_t regionIndex);
    static void AssignShipToPlayer(ShipType ship);
    static TransactionResult SellShip(int32_t regionIndex);
    static void ResetShip();

    // --- the classic save ---
    static void ReadNativeBankData(const SaveTreeBaseRecord* record);
    // The entries of a classic record's data: 13 bytes per region.
    static void ReadNativeBankEntries(const std::vector<uint8_t>& data);

    // Forgets every account, house, the ship and every listener (tests).
    static void Reset();

private:
    // Pays `price` from the player first, the rest from the account.
    static TransactionResult PayFromPlayerAndAccount(int32_t price, int32_t regionIndex);
    static BankRecordData_v1& Account(int32_t regionIndex);
};

} // namespace km
