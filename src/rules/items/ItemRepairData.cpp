/*
 * Tracks one item's stay at a repair shop against the world clock. LeaveForRepair stores place,
 * start and length, the queries compare them with the present moment, and Collect ends the stay. A
 * start time of 0 is the sole mark of "no repair", so the other fields count only while it is set.
 */
#include "rules/items/ItemRepairData.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "scene/mobiles/ActorServices.h"
#include "time/WorldTime.h"

namespace km {

// Needs a content root, unlike CurrentInteriorName, which copes with a missing game manager,
// player or interior by returning an empty name.
uint64_t ItemRepairData::Now()
{
    return KorvanmereCore::Instance()->WorldTime().Now().ToSeconds();
}

std::string ItemRepairData::CurrentInteriorName()
{
    if (!GameManager::HasInstance())
        return {};
    SceneObject* player = GameManager::Instance()->PlayerObject();
    IPlayerEnterExit* enterExit = player ? ActorServices::EnterExit(*player) : nullptr;
    const Transform* interior = enterExit ? enterExit->InteriorTransform() : nullptr;
    return interior ? interior->sceneObject().name() : std::string();
}

bool ItemRepairData::IsBeingRepairedHere() const
{
    return IsBeingRepaired() && sceneName == CurrentInteriorName();
}

bool ItemRepairData::IsRepairFinished() const
{
    return IsBeingRepaired() && Now() >= GetTimeDone();
}

void ItemRepairData::LeaveForRepair(int32_t time)
{
    // Keeps a second call from moving the start or the place of a repair already running.
    if (IsBeingRepaired())
        return;
    sceneName = CurrentInteriorName();
    timeStarted = Now();
    repairTime = time;
}

void ItemRepairData::Collect()
{
    if (!IsBeingRepaired())
        return;
    sceneName.clear();
    timeStarted = 0;
}

uint64_t ItemRepairData::GetTimeDone() const
{
    // Widening through int64_t keeps the sign, so a negative length moves the end back: 1000 with
    // -10 gives 990.
    return timeStarted + static_cast<uint64_t>(static_cast<int64_t>(repairTime));
}

uint64_t ItemRepairData::GetEstimatedTimeDone() const
{
    const uint64_t start = IsBeingRepaired() ? timeStarted : Now();
    return start + static_cast<uint64_t>(static_cast<int64_t>(estimatedRepairTime));
}

int32_t ItemRepairData::DaysUntil(uint64_t time, uint64_t now)
{
    // Comes first because the unsigned subtraction below would wrap for a time already past.
    if (time <= now)
        return 0;
    // Adding a day less one second rounds up: 86400 seconds give 1 day, 90000 give 2.
    return static_cast<int32_t>((time - now + SecondsPerDay - 1) / SecondsPerDay);
}

int32_t ItemRepairData::DaysUntilRepaired() const
{
    return DaysUntil(GetTimeDone(), Now());
}

int32_t ItemRepairData::EstimatedDaysUntilRepaired() const
{
    return DaysUntil(GetEstimatedTimeDone(), Now());
}

std::optional<ItemRepairData_v1> ItemRepairData::GetSaveData() const
{
    if (!IsBeingRepaired())
        return std::nullopt;
    return ItemRepairData_v1{sceneName, timeStarted, repairTime};
}

void ItemRepairData::RestoreRepairData(const std::optional<ItemRepairData_v1>& data)
{
    // An item restored without a record keeps whatever repair state it had.
    if (!data)
        return;
    sceneName = data->sceneName;
    timeStarted = data->timeStarted;
    repairTime = data->repairTime;
}

} // namespace km
