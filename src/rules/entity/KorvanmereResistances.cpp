/*
 * Gives the five named fields indexed access through a single switch, Slot, which doubles as the
 * range check. The overloads that take an element cast it and go on to the index versions.
 * Permanent values and modifiers change separately: Copy touches only the former, AssignMods only
 * the latter, and SetDefaults resets both.
 */
#include "rules/entity/KorvanmereResistances.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

void KorvanmereResistances::SetDefaults()
{
    *this = KorvanmereResistances();
}

void KorvanmereResistances::Copy(const KorvanmereResistances& other)
{
    for (int32_t i = 0; i < Count; ++i)
        SetPermanentResistanceValue(i, other.GetPermanentResistanceValue(i));
}

// Self is deduced as const or not, so one switch serves getters and setters and a const object
// yields a pointer to const.
template <typename Self>
auto KorvanmereResistances::Slot(Self& self, int32_t index) -> decltype(&self.Fire)
{
    switch (static_cast<KMCareer::Elements>(index))
    {
    case KMCareer::Elements::Fire: return &self.Fire;
    case KMCareer::Elements::Frost: return &self.Frost;
    case KMCareer::Elements::DiseaseOrPoison: return &self.DiseaseOrPoison;
    case KMCareer::Elements::Shock: return &self.Shock;
    case KMCareer::Elements::Magic: return &self.Magic;
    default: return nullptr;
    }
}

int32_t KorvanmereResistances::GetPermanentResistanceValue(KMCareer::Elements resistance) const
{
    return GetPermanentResistanceValue(static_cast<int32_t>(resistance));
}

int32_t KorvanmereResistances::GetPermanentResistanceValue(int32_t index) const
{
    const int32_t* slot = Slot(*this, index);
    return slot ? *slot : 0;
}

void KorvanmereResistances::SetPermanentResistanceValue(KMCareer::Elements resistance, int32_t value)
{
    SetPermanentResistanceValue(static_cast<int32_t>(resistance), value);
}

void KorvanmereResistances::SetPermanentResistanceValue(int32_t index, int32_t value)
{
    if (int32_t* slot = Slot(*this, index))
        *slot = value;
}

int32_t KorvanmereResistances::GetLiveResistanceValue(KMCareer::Elements resistance) const
{
    return GetLiveResistanceValue(static_cast<int32_t>(resistance));
}

int32_t KorvanmereResistances::GetLiveResistanceValue(int32_t index) const
{
    const int32_t* slot = Slot(*this, index);
    // A non-null slot proves the index valid for mods too. The sum has no limits: 30 with a
    // modifier of -50 gives -20.
    return slot ? *slot + mods[static_cast<size_t>(index)] : 0;
}

void KorvanmereResistances::AssignMods(std::span<const int32_t> resistanceMods)
{
    // Checked before copying, so a short span never replaces just some of the modifiers.
    if (resistanceMods.size() < Count)
    {
        Log::Error(fmt::format("KorvanmereResistances.AssignMods: {0} modifiers given, {1} needed; the modifiers "
                               "stay as they were.",
                               resistanceMods.size(), Count));
        return;
    }
    // The new modifiers replace the old ones and do not add up over repeated calls.
    std::copy_n(resistanceMods.begin(), Count, mods.begin());
}

} // namespace km
