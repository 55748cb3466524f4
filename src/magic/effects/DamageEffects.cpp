/*
 * Deals a single hit to health, fatigue or spell points of the entity that carries the effect. The
 * three effects differ in key and in the vital they name; each MagicRound runs the base round and
 * then DamageVital, which finds the target, works out the magnitude and picks the matching damage
 * call.
 */
#include "magic/effects/DamageEffects.h"

#include "magic/EntityEffectManager.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"

namespace km {

using namespace vital;

// Returns the amount asked for, which says nothing of how much the target actually lost, and 0
// when there is no target. The magnitude is taken once, so the value returned is the one applied.
int32_t DamageEffect::DamageVital(Vital vital)
{
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (!target)
        return 0;
    const int32_t amount = GetMagnitude(caster);
    switch (vital)
    {
    case Vital::Health:
        target->DamageHealthFromSource(caster, amount, false, Vector3::zero());
        break;
    case Vital::Fatigue:
        target->DamageFatigueFromEffect(caster, amount, true);
        break;
    case Vital::SpellPoints:
        target->DamageMagickaFromSource(caster, amount);
        break;
    }
    return amount;
}

void DamageHealth::SetProperties()
{
    // The three effects share classic group 4 and are told apart by the subgroup: 0 health, 1
    // fatigue, 2 spell points. The last of the three flags goes with the magnitude costs set
    // below.
    SetVitalProperties(properties, EffectKey, MakeClassicKey(4, 0), false, false, true, allButCaster, allElements,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    properties.MagnitudeCosts = MakeEffectCosts(20, 28);
}

void DamageHealth::MagicRound()
{
    BaseEntityEffect::MagicRound();
    DamageVital(Vital::Health);
}

void DamageFatigue::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(4, 1), false, false, true, allButCaster, allElements,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    properties.MagnitudeCosts = MakeEffectCosts(20, 28);
}

void DamageFatigue::MagicRound()
{
    BaseEntityEffect::MagicRound();
    // DamageVital checks for a target itself; the test is repeated here so that PlayerAggro is not
    // called when nothing was hit.
    if (GetPeeredEntityBehaviour(manager))
    {
        DamageVital(Vital::Fatigue);
        PlayerAggro();
    }
}

void DamageSpellPoints::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(4, 2), false, false, true, allButCaster, allElements,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    properties.MagnitudeCosts = MakeEffectCosts(20, 28);
}

void DamageSpellPoints::MagicRound()
{
    BaseEntityEffect::MagicRound();
    if (GetPeeredEntityBehaviour(manager))
    {
        // The damage is dealt before PlayerAggro, in the same order as for fatigue.
        DamageVital(Vital::SpellPoints);
        PlayerAggro();
    }
}

} // namespace km
