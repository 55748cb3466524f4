/*
 * Holds the hooks through which the motion components reach higher subsystems, and the fallbacks
 * for when a hook is empty. Save conditions go straight to their hook or into a private list that
 * RecordedConditionsPreventSave evaluates on demand. Reset clears both, so a registration has to
 * be made again after it.
 */
#include "player/motor/MotionServices.h"

#include "player/transitions/PlayerPositionData.h"

#include "utility/HookLedger.h"

#include <algorithm>

namespace km {

namespace {

// The list is built on first use, so it is ready however early a condition arrives.
std::vector<std::function<bool()>>& Recorded()
{
    static std::vector<std::function<bool()>> conditions;
    return conditions;
}

} // namespace

std::function<int32_t(int32_t)> MotionServices::ClimbingChance;
std::function<void(std::function<bool()>)> MotionServices::AddPreventSaveCondition;
std::function<void(const PlayerPositionData_v1&)> MotionServices::RestorePosition;
std::function<std::optional<PlayerPositionData_v1>()> MotionServices::GetPlayerPositionData;
std::function<std::optional<Rect>()> MotionServices::CustomScreenRect;

int32_t MotionServices::CalculateClimbingChance(int32_t basePercentSuccess)
{
    return ClimbingChance ? ClimbingChance(basePercentSuccess) : basePercentSuccess;
}

void MotionServices::PreventSaveWhile(std::function<bool()> condition)
{
    // The choice is made at the time of the call: conditions already recorded stay in the list
    // when a hook is registered later.
    if (AddPreventSaveCondition)
        AddPreventSaveCondition(std::move(condition));
    else
        Recorded().push_back(std::move(condition));
}

bool MotionServices::RecordedConditionsPreventSave()
{
    // Conditions run in the order recorded and stop at the first that holds, so later ones may not
    // be called.
    return std::any_of(Recorded().begin(), Recorded().end(), [](const auto& condition) { return condition(); });
}

size_t MotionServices::RecordedConditionCount() { return Recorded().size(); }

void MotionServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("AddPreventSaveCondition", AddPreventSaveCondition);
    ledger.Add("ClimbingChance", ClimbingChance);
    ledger.Add("CustomScreenRect", CustomScreenRect);
    ledger.Add("GetPlayerPositionData", GetPlayerPositionData);
    ledger.Add("RestorePosition", RestorePosition);
}

void MotionServices::Reset()
{
    ClimbingChance = nullptr;
    AddPreventSaveCondition = nullptr;
    RestorePosition = nullptr;
    GetPlayerPositionData = nullptr;
    CustomScreenRect = nullptr;
    Recorded().clear();
}

} // namespace km
