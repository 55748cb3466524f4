#pragma once

#include <cstdint>

namespace km {

// One of the three effect slots of a classic spell record. A negative `type`
// marks an empty slot.
struct EffectRecordData
{
    int32_t type = 0;
    int32_t subType = 0;
    // Not in the classic record; set by the game's own spell tables.
    int32_t descriptionTextIndex = 0;
    int32_t spellMakerTextIndex = 0;
    int32_t durationBase = 0;
    int32_t durationMod = 0;
    int32_t durationPerLevel = 0;
    int32_t chanceBase = 0;
    int32_t chanceMod = 0;
    int32_t chancePerLevel = 0;
    int32_t magnitudeBaseLow = 0;
    int32_t magnitudeBaseHigh = 0;
    int32_t magnitudeLevelBase = 0;
    int32_t magnitudeLevelHigh = 0;
    int32_t magnitudePerLevel = 0;

    bool operator==(const EffectRecordData&) const = default;
};

} // namespace km
