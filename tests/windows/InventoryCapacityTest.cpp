/*
 * Checks the arithmetic and the theft bookkeeping behind moving items in the inventory. The first
 * two tests feed tables of weights to free functions that turn kilograms into whole units and
 * divide the remaining room by the weight of one item. The theft tests drive one
 * InventoryTheftRules object through a looting session: BeginLooting, then items taken or put
 * back, then either the window's closing or the shelf tally. A replaced chance formula and a fixed
 * dice source make the result depend on the test's own numbers.
 */
#include "rules/player/PlayerFixture.h"

#include "rules/formulas/FormulaProvider.h"
#include "fixtures/LogCapture.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/Crimes.h"
#include "windows/character/inventory/InventoryCapacity.h"

#include <gtest/gtest.h>

#include <vector>

namespace km::fixtures {
namespace {

using namespace InventoryCapacity;

// One unit is 0.0025 kg, so 0.5 kg gives 200. The cases at 0.5 and 2.5 units tell this rounding
// from rounding halves up, which would give 1 and 3.
TEST(InventoryCapacityTest, WeightsBecomeWholeUnitsWithHalvesToEven)
{
    struct Case
    {
        float kg;
        int32_t units;
    };
    const Case cases[] = {
        {0.0f, 0},      {0.001f, 0}, // 0.4 units
        {0.00125f, 0},  // 0.5 goes to the even 0
        {0.00375f, 2},  // 1.5 goes to 2
        {0.00625f, 2},  // 2.5 goes to the even 2
        {0.0025f, 1},   {0.5f, 200}, {100.0f, 40000}, {750.0f, 300000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeightInGPUnits(c.kg), c.units) << c.kg;
}

// The result is the free units divided by the units of one item, capped at the stack. An item that
// rounds to 0 units can't be a divisor, so its whole stack fits. An overloaded holder gives a
// negative count, not 0.
TEST(InventoryCapacityTest, HoldAmountIsLimitedByRoomAndStack)
{
    struct Case
    {
        int32_t available;
        float unitKg, capacityKg, loadKg;
        int32_t expected;
    };
    const Case cases[] = {
        {7, 0.001f, 100.0f, 250.0f, 7},  // under a unit: everything fits, even overloaded
        {3, 0.5f, 100.0f, 100.0f, 0},    // full to the gram
        {10, 0.5f, 100.0f, 99.0f, 2},    // 400 units of room, 200 each
        {3, 2.0f, 100.0f, 0.0f, 3},      // the stack is the limit
        {10, 1.0f, 100.0f, 101.0f, -1},  // -400 units over 400 a unit
        {10, 0.3f, 100.0f, 101.0f, -3},  // -400 / 120 truncates toward zero
        {5, 0.0025f, 750.0f, 749.99f, 4}, // the load rounds once: 299996 units
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeCanHoldAmount(c.available, c.unitKg, c.capacityKg, c.loadKg), c.expected)
            << c.available << " of " << c.unitKg << " kg into " << c.capacityKg << " kg holding " << c.loadKg;
}

class InventoryTheftTest : public PlayerFixture
{
protected:
    InventoryTheftTest()
    {
        // The override captures this and is registered outside the fixture, so the destructor has
        // to reset it; a later call would otherwise reach a destroyed object.
        FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Chance", 1), "CalculateShopliftingChance",
                                        [this](PlayerEntity&, int32_t quality, int32_t weightAndCount) {
                                            asked.push_back({quality, weightAndCount});
                                            return 40;
                                        });
    }
    ~InventoryTheftTest() override { FormulaHelper::Reset(); }

    ItemPtr Heavy(float kg)
    {
        ItemPtr item = Make(ItemGroups::Gems, Gems::Ruby);
        item->weightInKg = kg;
        return item;
    }
    // FailedRoll draws 0 to 99: a draw below the chance of 40 is a catch.
    static void Draw(int32_t value)
    {
        Dice100::SetSource([value](int32_t, int32_t) { return value; });
    }

    struct Ask
    {
        int32_t quality;
        int32_t weightAndCount;
    };
    std::vector<Ask> asked;
    InventoryTheftRules rules;
};

TEST_F(InventoryTheftTest, HouseBasketKeepsWhatWasNotPutBack)
{
    struct Case
    {
        int32_t draw;
        bool caught;
    };
    // 39 and 40 lie on either side of the chance of 40. Both passes share one player and one rules
    // object, hence the resets at the top.
    for (const Case c : {Case{39, true}, Case{40, false}})
    {
        SCOPED_TRACE(c.draw);
        player->SetCrimeCommittedQuietly(Crimes::None);
        player->SetThievesGuildRequirementTally(0);
        player->SkillUses().fill(0);
        asked.clear();
        rules.BeginLooting(2, true);
        const ItemPtr kept = Heavy(2.7f);
        const ItemPtr returned = Heavy(5.0f);
        rules.TakenFromRemote(kept);
        rules.TakenFromRemote(returned);
        // The returned item leaves the basket, so the formula sees 2.7 kg and one item, not 7.7 kg
        // and two.
        rules.PutIntoRemote(returned.get());
        ASSERT_EQ(rules.TheftBasket().Count(), 1);

        Draw(c.draw);
        EXPECT_TRUE(rules.OnWindowClosed(*player, 12));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].quality, 12);
        EXPECT_EQ(asked[0].weightAndCount, 1 + 2); // one item, 2.7 kg truncated
        // The attempt is tallied whether or not it is noticed. Being caught records the crime and
        // no skill use; getting away with it does the reverse.
        EXPECT_EQ(player->ThievesGuildRequirementTally(), 1);
        EXPECT_EQ(player->CrimeCommitted(), c.caught ? Crimes::Theft : Crimes::None);
        EXPECT_EQ(player->SkillUses()[static_cast<size_t>(KMCareer::Skills::Pickpocket)], c.caught ? 0 : 1);
    }
}

TEST_F(InventoryTheftTest, NothingKeptOrNotPrivateMeansNoAttempt)
{
    const ItemPtr item = Heavy(1.0f);
    rules.BeginLooting(1, true);
    rules.TakenFromRemote(item);
    rules.PutIntoRemote(item.get());
    EXPECT_FALSE(rules.OnWindowClosed(*player, 5));

    rules.BeginLooting(1, false); // a corpse or a dungeon chest
    rules.TakenFromRemote(item);
    EXPECT_FALSE(rules.OnWindowClosed(*player, 5));

    // A new push starts with an empty basket.
    rules.BeginLooting(1, true);
    rules.TakenFromRemote(item);
    rules.BeginLooting(0, true);
    EXPECT_FALSE(rules.OnWindowClosed(*player, 5));

    // With nothing to answer for, the chance formula isn't even asked.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(player->ThievesGuildRequirementTally(), 0);
    EXPECT_EQ(player->CrimeCommitted(), Crimes::None);
}

TEST_F(InventoryTheftTest, ShopShelfTallyCountsMissingItemsOnce)
{
    LogCapture log;
    struct Case
    {
        bool stealing;
        int32_t countAtClose;
        bool tallied;
    };
    int32_t expectedTally = 0;
    // The shelf holds 3 items at the start of each pass. Closing with 3 or 4 means nothing is
    // missing, and 0 doesn't count while the stealing flag is off, so the expected tally runs 0,
    // 1, 1, 1.
    for (const Case c : {Case{true, 3, false}, Case{true, 2, true}, Case{false, 0, false}, Case{true, 4, false}})
    {
        SCOPED_TRACE(c.countAtClose);
        rules.SetShopShelfStealing(c.stealing);
        rules.BeginLooting(3, false);
        EXPECT_EQ(rules.TallyShopShelf(*player, c.countAtClose), c.tallied);
        // The tally clears the flag whatever it returns, so each pass has to set it again.
        EXPECT_FALSE(rules.ShopShelfStealing());
        expectedTally += c.tallied ? 1 : 0;
        EXPECT_EQ(player->ThievesGuildRequirementTally(), expectedTally);
    }
    EXPECT_EQ(log.Count(InventoryTheftRules::shelfTallyLogLine), 1);
    EXPECT_EQ(player->CrimeCommitted(), Crimes::None);
}

} // namespace
} // namespace km::fixtures
