/*
 * Takes health or fatigue from the effect's target on a magic round and gives it to the caster.
 * Both classes follow the same steps on different vitals: SetProperties fixes the targets, element
 * and costs, and MagicRound makes the transfer.
 */
#include "magic/effects/TransferEffects.h"

#include "magic/EntityEffectManager.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"

namespace km {

using namespace vital;

void TransferHealth::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(11, 8), false, false, true, allButCaster, magicOnly,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    properties.ShowSpellIcon = false;
    properties.MagnitudeCosts = MakeEffectCosts(60, 100, 40);
}

void TransferHealth::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    // Without a caster entity to receive the points the round ends here, before the target is
    // hurt.
    if (!target || !caster || !caster->Entity())
        return;
    // Rolled once for both sides: a roll of 12 is dealt as 12 and given as 12, where a second roll
    // could differ.
    const int32_t amount = GetMagnitude(caster);
    target->DamageHealthFromSource(caster, amount, false, Vector3::zero());
    caster->Entity()->IncreaseHealth(amount);
    PlayerAggro();
}

void TransferFatigue::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(11, 9), false, false, true, allButCaster, magicOnly,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    properties.ShowSpellIcon = false;
    properties.MagnitudeCosts = MakeEffectCosts(60, 100, 40);
}

void TransferFatigue::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (!target || !caster || !caster->Entity())
        return;
    // One roll serves both calls, as in TransferHealth.
    const int32_t amount = GetMagnitude(caster);
    target->DamageFatigueFromEffect(caster, amount, true);
    caster->Entity()->IncreaseFatigue(amount, true);
    PlayerAggro();
}

} // namespace km
