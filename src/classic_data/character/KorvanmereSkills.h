#pragma once

#include "classic_data/tables/KMCareer.h"

#include <array>
#include <cstdint>

namespace km {

// The 35 permanent skill values of a character, indexed by KMCareer::Skills.
// A new record gives each skill a random value from 3 to 6 (the engine's
// generator). Values are stored as given, never clamped.
class KorvanmereSkills
{
public:
    static constexpr int32_t Count = 35;

    // Marks the constructor that leaves every skill at 0 (for records that
    // are filled from a file at once).
    struct ZeroValues
    {
    };

    KorvanmereSkills();
    explicit KorvanmereSkills(ZeroValues) {}

    // Each skill a new random value from 3 to 6.
    void SetDefaults();

    // 0 for a skill or index outside 0..34.
    int16_t GetPermanentSkillValue(KMCareer::Skills skill) const;
    int16_t GetPermanentSkillValue(int32_t index) const;
    // A skill or index outside 0..34 changes nothing.
    void SetPermanentSkillValue(KMCareer::Skills skill, int16_t value);
    void SetPermanentSkillValue(int32_t index, int16_t value);

    bool operator==(const KorvanmereSkills&) const = default;

private:
    static bool InRange(int32_t index) { return index >= 0 && index < Count; }

    std::array<int16_t, Count> values{};
};

} // namespace km
