#pragma once

#include "engine/json/JsonRecord.h"
#include "scene/actions/ActionState.h"

#include <cstdint>

namespace km {

std::span<const JsonEnumName<ActionState>> JsonEnumNames(ActionState);

// The saved state of an openable door: its lock, where it stands in its
// swing and the skill level of the player's last failed pick.
struct ActionDoorData_v1
{
    static constexpr const char* Version = "v1";
    uint64_t loadID = 0;
    int32_t currentLockValue = 0;
    Quaternion currentRotation;
    ActionState currentState = ActionState::Start;
    float actionPercentage = 0.0f;
    int16_t lockpickFailedSkillLevel = 0;

    bool operator==(const ActionDoorData_v1&) const = default;
};

void WriteJson(JsonText::Json& json, const ActionDoorData_v1& record);
void ReadJson(const JsonText::Json& json, ActionDoorData_v1& record);

} // namespace km
