#pragma once

#include "classic_data/tables/EffectRecordData.h"

#include <array>
#include <cstdint>
#include <string>

namespace km {

// A classic spell record, as read from "SPELLS.STD" and from classic saves.
struct SpellRecordData
{
    std::string spellName;
    int32_t element = -1;
    int32_t rangeType = -1;
    int32_t cost = -1;
    int32_t index = -1;
    int32_t icon = -1;
    std::array<EffectRecordData, 3> effects{};

    bool operator==(const SpellRecordData&) const = default;
};

} // namespace km
