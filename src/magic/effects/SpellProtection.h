#pragma once

#include "magic/IncumbentEffect.h"
#include "magic/effects/DescribedEffect.h"

namespace km {

// Absorption, reflection and resistance do nothing by themselves: the
// effect manager looks for the first live one of each while it assigns an
// incoming spell and rolls its chance there.
template <class Derived>
class SpellProtection : public DescribedEffect<Derived, IncumbentEffect>
{
public:
    bool IsLikeKind(const IncumbentEffect& other) const override { return other.Key() == this->Key(); }
    void AddState(IncumbentEffect& incumbent) override
    {
        incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + this->RoundsRemaining());
    }
};

class SpellAbsorption : public SpellProtection<SpellAbsorption>
{
public:
    static constexpr const char* EffectKey = "SpellAbsorption";
    static VitalEffectTexts Texts() { return {"spellAbsorption", nullptr, 1568, 1268}; }

protected:
    void SetProperties() override;
};

class SpellReflection : public SpellProtection<SpellReflection>
{
public:
    static constexpr const char* EffectKey = "SpellReflection";
    static VitalEffectTexts Texts() { return {"spellReflection", nullptr, 1569, 1269}; }

protected:
    void SetProperties() override;
};

class SpellResistance : public SpellProtection<SpellResistance>
{
public:
    static constexpr const char* EffectKey = "SpellResistance";
    static VitalEffectTexts Texts() { return {"spellResistance", nullptr, 1570, 1270}; }

protected:
    void SetProperties() override;
};

} // namespace km
