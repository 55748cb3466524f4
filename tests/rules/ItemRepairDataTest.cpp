/*
 * Checks how a repair is timed against the game clock. LeaveForRepair fixes the start, the finish
 * and the days left are worked out from the current time, and Collect ends the repair. Since the
 * clock is shared, the tests measure from the time they find and move it by offsets.
 */
#include "rules/ItemsFixture.h"
#include "rules/items/ItemRepairData.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class ItemRepairDataTest : public fixtures::ItemsFixture
{
protected:
    static KorvanmereDateTime& Now() { return KorvanmereCore::Instance()->WorldTime().Now(); }
    static void SetNow(uint64_t seconds) { Now().FromSeconds(seconds); }
};

TEST_F(ItemRepairDataTest, ARepairRunsFromItsStartForItsTimeAndIsCollected)
{
    const uint64_t start = Now().ToSeconds();
    ItemRepairData repair;
    EXPECT_FALSE(repair.IsBeingRepaired());
    EXPECT_EQ(repair.GetSaveData(), std::nullopt);
    // Part days round up: 90000 seconds is one day and an hour, so two days are shown.
    repair.LeaveForRepair(90000);
    EXPECT_TRUE(repair.IsBeingRepaired());
    EXPECT_EQ(repair.DaysUntilRepaired(), 2);

    // A second repair keeps the first.
    SetNow(start + 50);
    repair.LeaveForRepair(10);
    EXPECT_EQ(repair.TimeStarted(), start);
    EXPECT_EQ(repair.RepairTime(), 90000);

    // With one second to go the repair is unfinished and still shows one day.
    SetNow(start + 89999);
    EXPECT_FALSE(repair.IsRepairFinished());
    EXPECT_EQ(repair.DaysUntilRepaired(), 1);
    SetNow(start + 90000);
    EXPECT_TRUE(repair.IsRepairFinished());
    // Days left for a time that has come are none.
    EXPECT_EQ(repair.DaysUntilRepaired(), 0);
    SetNow(start + 900000);
    EXPECT_EQ(repair.DaysUntilRepaired(), 0);

    // Saved during the repair, restored with the same place and times.
    const std::optional<ItemRepairData_v1> saved = repair.GetSaveData();
    ASSERT_TRUE(saved);
    ItemRepairData restored;
    restored.RestoreRepairData(saved);
    EXPECT_TRUE(restored.IsBeingRepaired());
    EXPECT_EQ(restored.GetSaveData(), saved);
    // Restoring from nothing leaves the object as it was and does not clear a running repair.
    restored.RestoreRepairData(std::nullopt);
    EXPECT_TRUE(restored.IsBeingRepaired());

    repair.Collect();
    EXPECT_FALSE(repair.IsBeingRepaired());
    EXPECT_FALSE(repair.IsRepairFinished());
    // Collecting clears the repair state but leaves the last repair time readable.
    EXPECT_EQ(repair.RepairTime(), 90000);
}

TEST_F(ItemRepairDataTest, TheEstimateCountsFromNowUntilARepairStarts)
{
    const uint64_t start = Now().ToSeconds();
    ItemRepairData repair;
    repair.SetEstimatedRepairTime(86400);
    EXPECT_EQ(repair.GetEstimatedTimeDone(), start + 86400);
    EXPECT_EQ(repair.EstimatedDaysUntilRepaired(), 1);
    // From here the estimate counts from the repair's start, so it no longer moves with the clock.
    // The 1000 seconds do not replace the estimated 86400.
    repair.LeaveForRepair(1000);
    SetNow(start + 86401);
    EXPECT_EQ(repair.GetEstimatedTimeDone(), start + 86400);
    EXPECT_EQ(repair.EstimatedDaysUntilRepaired(), 0);
    // The difference is what counts: 172800 seconds is exactly two days, and one second more makes
    // three.
    EXPECT_EQ(ItemRepairData::DaysUntil(172801, 1), 2);
    EXPECT_EQ(ItemRepairData::DaysUntil(172802, 1), 3);
}

} // namespace
} // namespace km
