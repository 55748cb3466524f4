#pragma once

#include "classic_data/tables/KMCareer.h"

#include <cstdint>

namespace km {

// The eight permanent attributes of a character, indexed by KMCareer::Stats.
// A new record holds 50 in each. Values are stored as given, never clamped.
class KorvanmereStats
{
public:
    static constexpr int32_t Count = 8;
    static constexpr int32_t DefaultValue = 50;

    int32_t Strength = DefaultValue;
    int32_t Intelligence = DefaultValue;
    int32_t Willpower = DefaultValue;
    int32_t Agility = DefaultValue;
    int32_t Endurance = DefaultValue;
    int32_t Personality = DefaultValue;
    int32_t Speed = DefaultValue;
    int32_t Luck = DefaultValue;

    void SetDefaults();

    // 0 for a stat or index outside 0..7.
    int32_t GetPermanentStatValue(KMCareer::Stats stat) const;
    int32_t GetPermanentStatValue(int32_t index) const;
    // A stat or index outside 0..7 changes nothing.
    void SetPermanentStatValue(KMCareer::Stats stat, int32_t value);
    void SetPermanentStatValue(int32_t index, int32_t value);

    int32_t PermanentStrength() const { return Strength; }
    int32_t PermanentIntelligence() const { return Intelligence; }
    int32_t PermanentWillpower() const { return Willpower; }
    int32_t PermanentAgility() const { return Agility; }
    int32_t PermanentEndurance() const { return Endurance; }
    int32_t PermanentPersonality() const { return Personality; }
    int32_t PermanentSpeed() const { return Speed; }
    int32_t PermanentLuck() const { return Luck; }

    bool operator==(const KorvanmereStats&) const = default;

private:
    // The field of a stat index (const or not); null outside 0..7.
    template <typename Self>
    static auto Slot(Self& self, int32_t index) -> decltype(&self.Strength);
};

} // namespace km
