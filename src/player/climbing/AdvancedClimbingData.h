#pragma once

#include "engine/math/Vector3.h"

#include <nlohmann/json.hpp>

namespace km {

// The save record of a climb in progress (advanced climbing only).
struct AdvancedClimbingData_v1
{
    bool isClimbing = false;
    float climbingStartTimer = 0.0f;
    float climbingContinueTimer = 0.0f;
    Vector3 wallDirection;
    Vector3 myLedgeDirection;
};

// The record as JSON, "$version" "v1" first, then its field names, vectors
// as {"x", "y", "z"};
// reading keeps the defaults of absent or null members.
void to_json(nlohmann::ordered_json& json, const AdvancedClimbingData_v1& data);
void from_json(const nlohmann::ordered_json& json, AdvancedClimbingData_v1& data);

} // namespace km
