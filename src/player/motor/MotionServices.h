#pragma once

#include "engine/math/Rect.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace km {

class HookLedger;
struct PlayerPositionData_v1;

// What the climbing, rappel and transport components ask of the subsystems
// above them. With nothing registered: a climbing check's chance is its base
// chance, the conditions that refuse saving are only recorded (no save
// manager reads them), the riding picture uses the whole screen, and leaving the ship puts the player back through
// the enter/exit component's respawn.
struct MotionServices
{
    // The rules' chance (percent) of a climbing check of the base chance.
    static std::function<int32_t(int32_t basePercentSuccess)> ClimbingChance;
    // The save manager refuses to save while the condition holds.
    static std::function<void(std::function<bool()> condition)> AddPreventSaveCondition;
    // The save manager puts the player at a saved position.
    static std::function<void(const PlayerPositionData_v1& position)> RestorePosition;
    // The save manager's record of where the player stands now; none without
    // the player's save component.
    static std::function<std::optional<PlayerPositionData_v1>()> GetPlayerPositionData;

    // The UI root's custom screen rectangle (GUI pixels from the top-left);
    // none: the whole screen.
    static std::function<std::optional<Rect>()> CustomScreenRect;

    // The registered chance, else the base chance.
    static int32_t CalculateClimbingChance(int32_t basePercentSuccess);
    // Hands the condition to the save manager, or records it without one.
    static void PreventSaveWhile(std::function<bool()> condition);
    // True when a recorded condition holds now.
    static bool RecordedConditionsPreventSave();
    static size_t RecordedConditionCount();

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything and forgets the recorded conditions (used between tests).
    static void Reset();
};

} // namespace km
