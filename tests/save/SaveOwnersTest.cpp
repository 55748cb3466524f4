/*
 * Takes saved state through its text form and back for factions, and through service hooks for
 * banks, houses and the owned ship. Faction records are read in the current version and in the
 * older one, whose tree is rebuilt on reading. For the bank tests the hooks are pointed at local
 * tables, so a save reads those locals and a restore overwrites them. The hooks are shared state,
 * so they are reset after each test that uses them.
 */
#include "SaveFixture.h"

#include "fixtures/LogCapture.h"
#include "save/FactionData_v2.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveServices.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using FactionData = FactionFile::FactionData;

// The name is derived from the id, so id 201 gives "Faction 201", the key the name dictionaries
// below use. The children list stays unset until a test fills it.
FactionData Faction(int32_t id, int32_t parent, int32_t region)
{
    FactionData faction;
    faction.id = id;
    faction.parent = parent;
    faction.region = region;
    faction.name = "Faction " + std::to_string(id);
    return faction;
}

TEST(FactionDataTest, TheCurrentFileRoundTripsAndAnOldOneRelinksItsTree)
{
    FactionData_v2 data;
    data.factionDict = {{1, Faction(1, 0, -1)}, {201, Faction(201, 1, 17)}};
    data.factionDict[1].children = std::vector<int32_t>{201};
    data.factionNameToIDDict = {{"Faction 1", 1}, {"Faction 201", 201}};
    const FactionData_v2 back = FactionData_v2::Read(SaveLoadManager::Serialize(data));
    EXPECT_EQ(back.factionDict.at(201).region, 17);
    EXPECT_EQ(back.factionDict.at(1).children, (std::vector<int32_t>{201}));
    EXPECT_EQ(back.factionNameToIDDict, data.factionNameToIDDict);

    // A "v1" file with stale children lists: the tree comes from the parents.
    FactionData_v1 old;
    old.factionDict = data.factionDict;
    // Both lists disagree with the parent links: no record has id 7, and 201 lists its own parent.
    // Relinking gives faction 1 the list {201}, because only 201 names 1 as its parent.
    old.factionDict[1].children = std::vector<int32_t>{7, 201};
    old.factionDict[201].children = std::vector<int32_t>{1};
    old.factionNameToIDDict = data.factionNameToIDDict;
    fixtures::LogCapture log;
    const FactionData_v2 converted = FactionData_v2::Read(SaveLoadManager::Serialize(old));
    EXPECT_EQ(converted.factionDict.at(1).children, (std::vector<int32_t>{201}));
    // Nobody names 201 as parent, so its list ends up unset, which is different from an empty
    // list.
    EXPECT_FALSE(converted.factionDict.at(201).children.has_value());
    EXPECT_EQ(log.Count("Migrated FactionData_v1 to FactionData_v2 and relinked children."), 1);
}

TEST(FactionDataTest, TextThatHoldsNoFactionRecordIsAnError)
{
    // In order: empty text, an array, a null, an unknown version, a dictionary of the wrong type,
    // and text cut inside a member name.
    for (const char* text : {"", "[1, 2]", "null", R"({"$version": "v3", "factionDict": []})",
                             R"({"$version": "v2", "factionDict": "many"})", "{\"$version\": \"v2\", \"factionD"})
        EXPECT_THROW(FactionData_v2::Read(text), JsonError) << text;
}

class SaveServicesTest : public fixtures::SaveFixture
{
protected:
    // The hooks capture locals of the test body by reference. Those locals are gone when the
    // destructor runs, so the hooks must not outlive the test.
    ~SaveServicesTest() override { SaveServices::Reset(); }
};

TEST_F(SaveServicesTest, OnlyAccountsInUseAreSavedAndOnlyRegionsInRangeComeBack)
{
    // Nothing registered: null members, and nothing to restore into.
    EXPECT_FALSE(SaveLoadManager::GetBankAccountData());
    EXPECT_FALSE(SaveLoadManager::GetBankDeedData());
    EXPECT_FALSE(SaveLoadManager::GetModInfoData()) << "no mod manager: null";
    EXPECT_NO_THROW(SaveLoadManager::RestoreBankData(std::nullopt));

    // One entry per region, with the region as the index.
    std::vector<BankRecordData_v1> accounts(PlayerEntity::RegionCount);
    std::vector<HouseData_v1> houses(PlayerEntity::RegionCount);
    int32_t ship = 3;
    SaveServices::BankAccounts = [&] { return accounts; };
    SaveServices::SetBankAccounts = [&](std::vector<BankRecordData_v1> table) { accounts = std::move(table); };
    SaveServices::Houses = [&] { return houses; };
    SaveServices::SetHouses = [&](std::vector<HouseData_v1> table) { houses = std::move(table); };
    SaveServices::OwnedShip = [&] { return ship; };
    SaveServices::SetOwnedShip = [&](int32_t value) { ship = value; };

    accounts[2] = {500, 0, 0, 2, false};
    accounts[4] = {0, 0, 0, 4, true}; // only the default flag: not kept
    accounts[9] = {0, 1000, 77, 9, false};
    houses[5] = {"Harrowgate", 1234, 56, 5};
    const std::optional<std::vector<BankRecordData_v1>> saved = SaveLoadManager::GetBankAccountData();
    ASSERT_TRUE(saved);
    // Three accounts were changed but two are kept, close together, so a position in the saved
    // list is no longer a region. The record's regionIndex carries it instead.
    ASSERT_EQ(saved->size(), 2u);
    EXPECT_EQ((*saved)[0].regionIndex, 2);
    EXPECT_EQ((*saved)[1].regionIndex, 9);
    const std::optional<BankDeedData_v1> deeds = SaveLoadManager::GetBankDeedData();
    ASSERT_TRUE(deeds);
    EXPECT_EQ(deeds->shipType, 3);
    ASSERT_EQ(deeds->houses.size(), 1u);

    // A record outside the regions is ignored; the defaulted account is empty.
    std::vector<BankRecordData_v1> loaded = *saved;
    // RegionCount is the first index past the table and -1 lies before it, so both ends of the
    // range check are covered.
    loaded.push_back({999, 0, 0, PlayerEntity::RegionCount, false});
    loaded.push_back({999, 0, 0, -1, false});
    SaveLoadManager::RestoreBankData(loaded);
    EXPECT_EQ(accounts.size(), static_cast<size_t>(PlayerEntity::RegionCount));
    EXPECT_EQ(accounts[2].accountGold, 500);
    EXPECT_EQ(accounts[9].loanDueDate, 77u);
    // This flag was true before the restore. A region without a record goes back to its default
    // instead of keeping its old value.
    EXPECT_FALSE(accounts[4].hasDefaulted);
    EXPECT_EQ(houses[5].mapID, 0) << "the accounts' reset empties the houses too";
    // Deeds have to follow accounts, because restoring the accounts afterwards would empty the
    // houses again.
    SaveLoadManager::RestoreBankDeedData(deeds);
    EXPECT_EQ(houses[5].mapID, 1234);
    SaveLoadManager::RestoreBankDeedData(std::nullopt);
    EXPECT_EQ(ship, -1) << "no deeds: no ship";
}

} // namespace
} // namespace km
