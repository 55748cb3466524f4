#pragma once

#include "magic/effects/VitalEffect.h"

namespace km {

// Spells and potions that rid their target of every disease or every
// poison. Chance effects rolled when cast: a success cures at once on
// assignment, a failure leaves everything as it was.
class CureDisease : public VitalEffect<CureDisease, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Cure-Disease";
    static VitalEffectTexts Texts() { return {"cure", "disease", 1509, 1209}; }
    void MagicRound() override;

protected:
    void SetProperties() override;
    void SetPotionProperties() override;
};

class CurePoison : public VitalEffect<CurePoison, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Cure-Poison";
    static VitalEffectTexts Texts() { return {"cure", "poison", 1510, 1210}; }
    void MagicRound() override;

protected:
    void SetProperties() override;
    void SetPotionProperties() override;
};

} // namespace km
