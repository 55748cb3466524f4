#pragma once

#include "magic/IncumbentEffect.h"
#include "magic/effects/DescribedEffect.h"

namespace km {

// Opens the merchant window in its identify mode for the player, who pays
// the spell's cost again there for each use: the caster gets the cost of
// this effect back (at least 5, the minimum casting cost).
class Identify : public DescribedEffect<Identify, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Identify";
    static constexpr int32_t minimumCost = 5;
    static VitalEffectTexts Texts() { return {"identify", nullptr, 1599, 1299}; }

    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;

protected:
    void SetProperties() override;
};

// Does nothing itself: while it lasts on the player, its chance value adds
// to the chance of calming an enemy by speaking its language.
class ComprehendLanguages : public DescribedEffect<ComprehendLanguages, IncumbentEffect>
{
public:
    static constexpr const char* EffectKey = "ComprehendLanguages";
    static VitalEffectTexts Texts() { return {"comprehendLanguages", nullptr, 1605, 1305}; }

    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;

protected:
    void SetProperties() override;
};

} // namespace km
