#pragma once

#include "classic_data/tables/KMCareer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace km::effectrecords {

// Reads one member of an effect's own save record when it is present and
// of the right kind; anything else keeps the field.
inline void Read(const nlohmann::json& record, const char* name, int32_t& field)
{
    const auto it = record.find(name);
    if (it != record.end() && it->is_number_integer())
        field = it->get<int32_t>();
}

inline void Read(const nlohmann::json& record, const char* name, uint32_t& field)
{
    const auto it = record.find(name);
    if (it != record.end() && it->is_number_unsigned())
        field = it->get<uint32_t>();
}

inline void Read(const nlohmann::json& record, const char* name, KMCareer::Stats& field)
{
    int32_t value = static_cast<int32_t>(field);
    Read(record, name, value);
    if (value >= -1 && value < 8)
        field = static_cast<KMCareer::Stats>(value);
}

} // namespace km::effectrecords
