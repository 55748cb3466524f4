/*
 * Reads and writes the named attribute fields by number. The enum overloads cast to an index and
 * forward to the index overloads, which find the field through Slot.
 */
#include "classic_data/character/KorvanmereStats.h"

namespace km {

// Assigning a fresh object takes the defaults from the member initialisers, so the header stays
// the one place that sets them.
void KorvanmereStats::SetDefaults()
{
    *this = KorvanmereStats();
}

// Self is deduced const or not, so one switch gives the getter a const pointer and the setter a
// writable one.
template <typename Self>
auto KorvanmereStats::Slot(Self& self, int32_t index) -> decltype(&self.Strength)
{
    switch (static_cast<KMCareer::Stats>(index))
    {
    case KMCareer::Stats::Strength: return &self.Strength;
    case KMCareer::Stats::Intelligence: return &self.Intelligence;
    case KMCareer::Stats::Willpower: return &self.Willpower;
    case KMCareer::Stats::Agility: return &self.Agility;
    case KMCareer::Stats::Endurance: return &self.Endurance;
    case KMCareer::Stats::Personality: return &self.Personality;
    case KMCareer::Stats::Speed: return &self.Speed;
    case KMCareer::Stats::Luck: return &self.Luck;
    default: return nullptr;
    }
}

int32_t KorvanmereStats::GetPermanentStatValue(KMCareer::Stats stat) const
{
    return GetPermanentStatValue(static_cast<int32_t>(stat));
}

int32_t KorvanmereStats::GetPermanentStatValue(int32_t index) const
{
    const int32_t* slot = Slot(*this, index);
    return slot ? *slot : 0;
}

void KorvanmereStats::SetPermanentStatValue(KMCareer::Stats stat, int32_t value)
{
    SetPermanentStatValue(static_cast<int32_t>(stat), value);
}

void KorvanmereStats::SetPermanentStatValue(int32_t index, int32_t value)
{
    if (int32_t* slot = Slot(*this, index))
        *slot = value;
}

} // namespace km
