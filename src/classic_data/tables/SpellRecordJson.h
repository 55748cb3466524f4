#pragma once

#include "classic_data/tables/SpellRecordData.h"

#include <nlohmann/json.hpp>

namespace km {

// JSON form of spell records: one member per field, named as the field, in
// declaration order. Reading takes the members that are present and leaves
// the defaults for the others; a member of the wrong kind (not an integer in
// range, or a name that is not text) is an error.
void to_json(nlohmann::ordered_json& json, const EffectRecordData& effect);
void from_json(const nlohmann::ordered_json& json, EffectRecordData& effect);
void to_json(nlohmann::ordered_json& json, const SpellRecordData& spell);
void from_json(const nlohmann::ordered_json& json, SpellRecordData& spell);

} // namespace km
