/*
 * Turns the saved player position and the transport record into JSON and back. Reading first
 * resets the target and then takes over each member that has the expected JSON type, so a partly
 * damaged record still loads. The transport record nests the position record and uses its
 * converters. Only part of the position is written: scene position, facing and weather are left
 * out and come back as defaults.
 */
#include "player/transport/TransportData.h"

namespace km {

namespace {

using Json = nlohmann::ordered_json;

// An absent or non-numeric member leaves value as it was. Fractions pass the test too: 2.7 read
// into an int32_t becomes 2.
template <typename T>
void ReadNumber(const Json& json, const char* name, T& value)
{
    if (auto it = json.find(name); it != json.end() && it->is_number())
        value = it->template get<T>();
}

// Only JSON true or false counts; a number such as 1 leaves value unchanged.
void ReadBool(const Json& json, const char* name, bool& value)
{
    if (auto it = json.find(name); it != json.end() && it->is_boolean())
        value = it->get<bool>();
}

} // namespace

void to_json(Json& json, const PlayerPositionData_v1& position)
{
    json = Json{{"worldPosX", position.worldPosX},
                {"worldPosZ", position.worldPosZ},
                {"insideDungeon", position.insideDungeon},
                {"insideBuilding", position.insideBuilding},
                {"exteriorDoors", position.exteriorDoors},
                {"terrainSamplerName", position.terrainSamplerName},
                {"terrainSamplerVersion", position.terrainSamplerVersion}};
}

void from_json(const Json& json, PlayerPositionData_v1& position)
{
    position = PlayerPositionData_v1{};
    if (!json.is_object())
        return;
    ReadNumber(json, "worldPosX", position.worldPosX);
    ReadNumber(json, "worldPosZ", position.worldPosZ);
    ReadBool(json, "insideDungeon", position.insideDungeon);
    ReadBool(json, "insideBuilding", position.insideBuilding);
    if (auto it = json.find("exteriorDoors"); it != json.end() && it->is_array())
        position.exteriorDoors = it->get<std::vector<StaticDoor>>();
    if (auto it = json.find("terrainSamplerName"); it != json.end() && it->is_string())
        position.terrainSamplerName = it->get<std::string>();
    ReadNumber(json, "terrainSamplerVersion", position.terrainSamplerVersion);
}

void to_json(Json& json, const TransportSaveData& data)
{
    // The key is written even without a position. On reading, null fails the is_object test and so
    // means the same as an absent key.
    json = Json{{"transportMode", static_cast<int32_t>(data.transportMode)}, {"boardShipPosition", nullptr}};
    if (data.boardShipPosition)
        json["boardShipPosition"] = *data.boardShipPosition;
}

void from_json(const Json& json, TransportSaveData& data)
{
    data = TransportSaveData{};
    if (!json.is_object())
        return;
    int32_t mode = 0;
    ReadNumber(json, "transportMode", mode);
    // Ship is the upper bound here, so -1 or Ship + 1 becomes Foot. A mode added above Ship would
    // also load as Foot unless this bound moves with it.
    data.transportMode = mode >= 0 && mode <= static_cast<int32_t>(TransportModes::Ship)
                             ? static_cast<TransportModes>(mode)
                             : TransportModes::Foot;
    if (auto it = json.find("boardShipPosition"); it != json.end() && it->is_object())
        data.boardShipPosition = it->get<PlayerPositionData_v1>();
}

} // namespace km
