#pragma once

#include "classic_data/tables/ItemTemplate.h"

#include <nlohmann/json.hpp>

namespace km {

// Reads the members an item template's JSON object holds onto `record`;
// fields it does not name keep their values. Throws std::runtime_error for
// no object or a member of the wrong kind.
void ReadItemTemplateFields(const nlohmann::ordered_json& json, ItemTemplate& record);

} // namespace km
