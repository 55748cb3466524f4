#pragma once

#include "classic_data/tables/KMCareer.h"
#include "rules/records/EffectTypes.h"

#include <cstdint>
#include <optional>
#include <string>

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

// The fixed description of an effect kind, set once by each effect class:
// its keys, what it supports, where it is offered and what its components cost.
struct EffectProperties
{
    // Unique key of the effect template (one per variant of a class).
    std::string Key;
    // family << 16 | classic group << 8 | classic subgroup; 0 without a classic counterpart.
    int32_t ClassicKey = 0;
    // The HUD shows an active-spell icon for a bundle holding this effect.
    bool ShowSpellIcon = false;
    bool SupportDuration = false;
    bool SupportChance = false;
    bool SupportMagnitude = false;
    km::ChanceFunction ChanceFunction = km::ChanceFunction::OnCast;
    // The target types and elements the spell maker offers with the effect.
    TargetTypes AllowedTargets = TargetTypes::None;
    ElementTypes AllowedElements = ElementTypes::None;
    MagicCraftingStations AllowedCraftingStations = MagicCraftingStations::None;
    KMCareer::MagicSkills MagicSkill = KMCareer::MagicSkills::None;
    EffectCosts DurationCosts;
    EffectCosts ChanceCosts;
    EffectCosts MagnitudeCosts;
    km::ItemMakerFlags ItemMakerFlags = km::ItemMakerFlags::None;
    km::EnchantmentPayloadFlags EnchantmentPayloadFlags = km::EnchantmentPayloadFlags::None;
    // The class is left out of the registry's built-in class list.
    bool DisableReflectiveEnumeration = false;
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
