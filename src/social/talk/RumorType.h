#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <span>

namespace km {

// The kind of a rumour mill entry.
enum class RumorType : int32_t
{
    CommonRumor = 0,
    QuestProgressRumor = 1,
    QuestRumorMill = 2,
};

std::span<const JsonEnumName<RumorType>> JsonEnumNames(RumorType);

} // namespace km
