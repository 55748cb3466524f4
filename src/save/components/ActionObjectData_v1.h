#pragma once

#include "save/components/ActionDoorData_v1.h"

namespace km {

// The saved state of a dungeon action object (platform, lever, switch).
struct ActionObjectData_v1
{
    static constexpr const char* Version = "v1";
    uint64_t loadID = 0;
    Vector3 currentPosition;
    Quaternion currentRotation;
    ActionState currentState = ActionState::Start;
    float actionPercentage = 0.0f;

    bool operator==(const ActionObjectData_v1&) const = default;
};

void WriteJson(JsonText::Json& json, const ActionObjectData_v1& record);
void ReadJson(const JsonText::Json& json, ActionObjectData_v1& record);

} // namespace km
