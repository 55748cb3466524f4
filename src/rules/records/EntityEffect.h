#pragma once

#include "classic_data/tables/KMCareer.h"
#include "rules/records/EffectTypes.h"

#include <optional>

namespace km {

// The gold an effect's component costs: an offset plus two coefficients,
// one on the starting value and one on the increase per caster levels.
struct EffectCosts
{
    float OffsetGold = 0.0f;
    float Factor = 0.0f;
    float CostA = 0.0f;
    float CostB = 0.0f;

    bool operator==(const EffectCosts&) const = default;
};

// What an effect template supports and what its components cost.
struct EffectProperties
{
    bool SupportDuration = false;
    bool SupportChance = false;
    bool SupportMagnitude = false;
    KMCareer::MagicSkills MagicSkill = KMCareer::MagicSkills::None;
    // The elements a spell of this effect may have (ElementTypes bits).
    ElementTypes AllowedElements = ElementTypes::None;
    EffectCosts DurationCosts;
    EffectCosts ChanceCosts;
    EffectCosts MagnitudeCosts;
};

// One effect (a template or a live instance) as the rule formulas read it.
// The magic library implements it; the rules only read it.
class IEntityEffect
{
public:
    virtual ~IEntityEffect() = default;
    virtual const EffectProperties& Properties() const = 0;
    // The element of the bundle the effect belongs to; none outside a bundle.
    virtual std::optional<ElementTypes> ParentBundleElement() const = 0;
    // A paralysis effect (or one derived from it).
    virtual bool IsParalyze() const { return false; }
    // A disease effect (or one derived from it).
    virtual bool IsDisease() const { return false; }
};

} // namespace km
