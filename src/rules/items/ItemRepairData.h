#pragma once

#include "rules/items/ItemRepairData_v1.h"

#include <cstdint>
#include <optional>
#include <string>

namespace km {

// The repair-shop state of one item: left at a shop (named by the shop
// interior's object) at a world second for a number of seconds, finished
// once the world clock passes the end, and collected. Every item owns one.
// Times are world seconds of the content root's clock. Main thread only.
class ItemRepairData
{
public:
    static constexpr uint64_t SecondsPerDay = 86400;

    // True while a repair is under way (it has a start time).
    bool IsBeingRepaired() const { return timeStarted != 0; }
    // Under way at the interior the player is in now.
    bool IsBeingRepairedHere() const;
    // Under way and the world clock has reached its end.
    bool IsRepairFinished() const;

    // Leaves the item at the current interior for `repairTime` seconds;
    // ignored while a repair is under way.
    void LeaveForRepair(int32_t repairTime);
    // Ends a repair under way (the repair time is kept).
    void Collect();

    int32_t RepairTime() const { return repairTime; }
    void SetRepairTime(int32_t value) { repairTime = value; }
    // The length shown before the item is left; not saved.
    int32_t EstimatedRepairTime() const { return estimatedRepairTime; }
    void SetEstimatedRepairTime(int32_t value) { estimatedRepairTime = value; }

    const std::string& SceneName() const { return sceneName; }
    uint64_t TimeStarted() const { return timeStarted; }

    // The start plus the repair time.
    uint64_t GetTimeDone() const;
    // The start (now when no repair runs) plus the estimated time.
    uint64_t GetEstimatedTimeDone() const;
    // Whole days, rounded up, until the repair's or the estimate's end; 0
    // once that time has come.
    int32_t DaysUntilRepaired() const;
    int32_t EstimatedDaysUntilRepaired() const;

    // None when no repair is under way.
    std::optional<ItemRepairData_v1> GetSaveData() const;
    // Takes the three saved fields; none changes nothing.
    void RestoreRepairData(const std::optional<ItemRepairData_v1>& data);

    // Whole days, rounded up, from `now` until `time`; 0 when it has passed.
    static int32_t DaysUntil(uint64_t time, uint64_t now);

private:
    // The world clock's seconds now.
    static uint64_t Now();
    // The object name of the interior the player is in; empty outside.
    static std::string CurrentInteriorName();

    std::string sceneName;
    uint64_t timeStarted = 0;
    int32_t repairTime = 0;
    int32_t estimatedRepairTime = 0;
};

} // namespace km
