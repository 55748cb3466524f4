/*
 * Checks what houses and ships cost and pay back, when a property counts as owned, and how the
 * accounts are read from a classic save. The property tests call the static bank and then read the
 * purse, the account and the ownership state, because a result of NONE can mean success as well as
 * nothing done. The import tests put old gold into an account first, so that a read which left it
 * there would show.
 */
#include "BankFixture.h"

#include "classic_data/savetree/SaveTreeBaseRecord.h"
#include "fixtures/LogCapture.h"
#include "scene/towns/BuildingSummary.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using R = TransactionResult;

class BankPropertyTest : public fixtures::BankFixture
{
};

TEST_F(BankPropertyTest, HousePricesComeFromTheModelsRadius)
{
    // 103040 is 80.5 times 1280, and the selling price is 85 percent of that, 87584.
    EXPECT_EQ(Bank::HousePriceOfRadius(80.5f), 103040);
    EXPECT_EQ(Bank::HouseSellPriceOfPrice(103040), 87584);
    EXPECT_EQ(Bank::HousePriceOfRadius(0.0f), 0);
    // An unknown model (no content archive here) costs nothing rather than failing.
    BuildingSummary house;
    house.ModelID = 999999;
    EXPECT_EQ(Bank::GetHousePrice(house), 0);
}

// An empty house slot holds key 0, so a plain comparison would call key 0 owned in any region
// without a house. Buying a default summary must leave the slot at 0 too.
TEST_F(BankPropertyTest, NoBuildingKeyBelowOneIsEverTheHouse)
{
    for (int32_t key : {0, -1})
        EXPECT_FALSE(Bank::IsHouseOwned(key)) << key;
    BuildingSummary none;
    EXPECT_EQ(Bank::PurchaseHouse(none, 3), R::NONE);
    EXPECT_EQ(Bank::Houses()[3].buildingKey, 0);
}

TEST_F(BankPropertyTest, AShipIsPaidFromThePurseThenTheAccount)
{
    struct Case
    {
        ShipType ship;
        int32_t carried, account;
        R result;
        int32_t carriedAfter, accountAfter;
        ShipType owned;
    };
    // The small ship costs 100000: a purse of 60000 is emptied and the account gives the other
    // 40000, leaving 10000. In the third case the two add up to 99999, one piece short, and
    // neither is touched. The large ship costs 200000, which the purse covers alone.
    const Case cases[] = {
        {ShipType::Small, 60000, 50000, R::PURCHASED_SHIP, 0, 10000, ShipType::Small},
        {ShipType::Large, 250000, 0, R::PURCHASED_SHIP, 50000, 0, ShipType::Large},
        {ShipType::Small, 60000, 39999, R::NOT_ENOUGH_GOLD, 60000, 39999, ShipType::None},
        {ShipType::None, 500000, 0, R::NONE, 500000, 0, ShipType::None},
    };
    for (const Case& c : cases)
    {
        // Takes away the ship and the account gold of the case before; the purse belongs to the
        // player and is set separately.
        Bank::Reset();
        player->SetGoldPieces(c.carried);
        Bank::BankAccounts()[5].accountGold = c.account;
        EXPECT_EQ(Bank::PurchaseShip(c.ship, 5), c.result);
        EXPECT_EQ(player->GoldPieces(), c.carriedAfter);
        EXPECT_EQ(Bank::GetAccountTotal(5), c.accountAfter);
        EXPECT_EQ(Bank::OwnedShip(), c.owned);
    }
}

TEST_F(BankPropertyTest, TheShipTableAndTheDock)
{
    EXPECT_FALSE(Bank::GetShipCoords());
    EXPECT_FALSE(Bank::OwnsShip());
    // Hands over a ship without payment. A second call replaces the ship, and the coordinates
    // follow the new one.
    Bank::AssignShipToPlayer(ShipType::Large);
    ASSERT_TRUE(Bank::GetShipCoords());
    EXPECT_EQ(*Bank::GetShipCoords(), KMPosition(5, 5));
    Bank::AssignShipToPlayer(ShipType::Small);
    EXPECT_EQ(*Bank::GetShipCoords(), KMPosition(2, 2));
    EXPECT_EQ(Bank::GetShipModelId(ShipType::Small), 910u);
    EXPECT_EQ(Bank::GetShipModelId(ShipType::Large), 909u);
    EXPECT_EQ(Bank::GetShipCameraDist(ShipType::Large), -50.0f);
    // 85 percent of the 200000 the large ship costs.
    EXPECT_EQ(Bank::GetShipSellPrice(ShipType::Large), 170000);
    EXPECT_EQ(Bank::GetShipPrice(ShipType::None), 0);
    EXPECT_TRUE(Bank::GetShipSceneNames(ShipType::None).empty());
    EXPECT_EQ(Bank::GetShipSceneNames(ShipType::Small).size(), 2u);
}

// The result is NONE with or without a ship, so only the account shows whether a sale took place.
// The small ship pays 85000 of its 100000, and the second attempt must not pay again.
TEST_F(BankPropertyTest, SellingAShipPaysEightyFivePercentAndWithoutOneChangesNothing)
{
    EXPECT_EQ(Bank::MakeTransaction(TransactionType::Sell_ship, 0, 8), R::NONE);
    EXPECT_EQ(Bank::GetAccountTotal(8), 0);
    Bank::AssignShipToPlayer(ShipType::Small);
    EXPECT_EQ(Bank::MakeTransaction(TransactionType::Sell_ship, 0, 8), R::NONE);
    EXPECT_EQ(Bank::GetAccountTotal(8), 85000);
    EXPECT_EQ(Bank::OwnedShip(), ShipType::None);
    EXPECT_EQ(Bank::MakeTransaction(TransactionType::Sell_ship, 0, 8), R::NONE);
    EXPECT_EQ(Bank::GetAccountTotal(8), 85000);
}

// ---------------------------------------------------------------- the classic record

std::vector<uint8_t> ClassicEntries(size_t count)
{
    std::vector<uint8_t> data;
    for (size_t region = 0; region < count; ++region)
    {
        const auto put = [&](uint32_t value) {
            for (int shift = 0; shift < 32; shift += 8)
                data.push_back(static_cast<uint8_t>(value >> shift));
        };
        put(static_cast<uint32_t>(region * 10));       // gold
        put(static_cast<uint32_t>(region % 2 ? 0 : 7)); // loan
        put(static_cast<uint32_t>(region + 1000));     // due date
        data.push_back(region == 3 ? 1 : 0);
    }
    return data;
}

TEST_F(BankPropertyTest, TheClassicRecordFillsOneRegionPerEntry)
{
    struct Case
    {
        size_t bytes;
        int32_t filled;
        bool logged;
    };
    // Whole entries count and a shorter tail is dropped without a log line: 38 bytes are two
    // entries and 12 bytes over. The error is logged once there are more than 62 whole entries,
    // and the first 62 are still kept.
    const Case cases[] = {
        {62 * 13, 62, false},
        {63 * 13, 62, true},
        {70 * 13 + 5, 62, true},
        {12, 0, false},
        {13 * 2 + 12, 2, false},
        {0, 0, false},
    };
    for (const Case& c : cases)
    {
        fixtures::LogCapture log;
        Bank::BankAccounts()[30].accountGold = 999; // an old value never survives
        std::vector<uint8_t> data = ClassicEntries(70);
        // Cuts the 70 entries down to the case's length, or adds zero bytes for the 915 byte case.
        data.resize(c.bytes);
        Bank::ReadNativeBankEntries(data);
        ASSERT_EQ(Bank::BankAccounts().size(), 62u);
        int32_t filled = 0;
        for (int32_t region = 0; region < 62; ++region)
        {
            const BankRecordData_v1& account = Bank::BankAccounts()[static_cast<size_t>(region)];
            // The region index comes from the account's position, as the entries carry none, and
            // is set even where no entry was read.
            EXPECT_EQ(account.regionIndex, region);
            if (account.loanDueDate != 0)
            {
                ++filled;
                EXPECT_EQ(account.accountGold, region * 10);
                EXPECT_EQ(account.loanTotal, region % 2 ? 0 : 7);
                EXPECT_EQ(account.loanDueDate, static_cast<uint32_t>(region + 1000));
                EXPECT_EQ(account.hasDefaulted, region == 3);
            }
            else
                EXPECT_EQ(account, (BankRecordData_v1{0, 0, 0, region, false}));
        }
        EXPECT_EQ(filled, c.filled) << c.bytes;
        EXPECT_EQ(log.Count("error reading bank data from classic save"), c.logged ? 1 : 0) << c.bytes;
    }
}

TEST_F(BankPropertyTest, AMissingOrForeignRecordLeavesEveryAccountEmpty)
{
    Bank::BankAccounts()[17].accountGold = 1200;
    Bank::ReadNativeBankData(nullptr);
    EXPECT_EQ(Bank::GetAccountTotal(17), 0);
    SaveTreeBaseRecord empty; // type Null
    // Put back because the first read has already cleared it; without this the second check would
    // prove nothing.
    Bank::BankAccounts()[17].accountGold = 1200;
    Bank::ReadNativeBankData(&empty);
    EXPECT_EQ(Bank::GetAccountTotal(17), 0);
}

} // namespace
} // namespace km
