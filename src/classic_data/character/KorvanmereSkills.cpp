/*
 * Fills and guards the array of skill values. The enum overloads cast to an index and forward to
 * the index overloads, where one range check covers both reads and writes.
 */
#include "classic_data/character/KorvanmereSkills.h"

#include "engine/Random.h"

namespace km {

KorvanmereSkills::KorvanmereSkills()
{
    SetDefaults();
}

void KorvanmereSkills::SetDefaults()
{
    // Range excludes its upper bound, so 7 is never drawn.
    for (auto& value : values)
        value = static_cast<int16_t>(Random::Range(3, 7));
}

int16_t KorvanmereSkills::GetPermanentSkillValue(KMCareer::Skills skill) const
{
    return GetPermanentSkillValue(static_cast<int32_t>(skill));
}

int16_t KorvanmereSkills::GetPermanentSkillValue(int32_t index) const
{
    return InRange(index) ? values[static_cast<size_t>(index)] : int16_t{0};
}

void KorvanmereSkills::SetPermanentSkillValue(KMCareer::Skills skill, int16_t value)
{
    SetPermanentSkillValue(static_cast<int32_t>(skill), value);
}

void KorvanmereSkills::SetPermanentSkillValue(int32_t index, int16_t value)
{
    if (InRange(index))
        values[static_cast<size_t>(index)] = value;
}

} // namespace km
