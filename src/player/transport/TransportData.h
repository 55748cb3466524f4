#pragma once

#include "player/transitions/PlayerPositionData.h"
#include "player/transport/TransportModes.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace km {

// What the player's save record keeps of the transport: the mode and, while
// the player is on the ship, where the player stood before boarding.
struct TransportSaveData
{
    TransportModes transportMode = TransportModes::Foot;
    std::optional<PlayerPositionData_v1> boardShipPosition;
};

// JSON under the field names ("transportMode" a number, "boardShipPosition"
// an object or null); reading keeps defaults for absent or mistyped members
// and takes a mode out of range as Foot.
void to_json(nlohmann::ordered_json& json, const PlayerPositionData_v1& position);
void from_json(const nlohmann::ordered_json& json, PlayerPositionData_v1& position);
void to_json(nlohmann::ordered_json& json, const TransportSaveData& data);
void from_json(const nlohmann::ordered_json& json, TransportSaveData& data);

} // namespace km
