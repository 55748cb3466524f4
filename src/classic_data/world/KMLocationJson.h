#pragma once

#include "classic_data/world/KMLocation.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace km {

// The JSON form of a location, as mods write replaced and added locations:
// one object whose members are named after the record's fields, nested
// records as objects, arrays as arrays, enumerations as their numbers. A
// member missing from the text keeps the field's default.
class KMLocationJson
{
public:
    // Pretty-printed JSON text of a location.
    static std::string Serialize(const KMLocation& location);
    // Parses JSON text; malformed text or values throw nlohmann::json::exception.
    static KMLocation Deserialize(const std::string& text);
};

void to_json(nlohmann::json& j, const KMLocation& location);
void from_json(const nlohmann::json& j, KMLocation& location);

} // namespace km
