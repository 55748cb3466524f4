/*
 * Damages one vital of the afflicted entity on each magic round. The three classes set their own
 * key and costs and pass a vital number to the shared DamageVital, which picks the matching damage
 * call. A repeated effect of the same kind lengthens the running one, and its magnitude is not
 * added.
 */
#include "magic/effects/ContinuousDamageEffects.h"

#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectManager.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"

#include <fmt/format.h>

namespace km {

using namespace vital;

// With 4 rounds left and a newcomer of 6, the incumbent runs for 10.
void ContinuousDamageEffect::AddState(IncumbentEffect& incumbent)
{
    incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
}

// Takes 0 for health and 1 for fatigue; any other number falls through to magicka. Returns the
// amount passed to the target, or 0 when there is none.
int32_t ContinuousDamageEffect::DamageVital(int32_t vital)
{
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (!target)
        return 0;
    // Asked for once and kept, so the amount returned for the log is the same one that was
    // applied.
    const int32_t amount = GetMagnitude(caster);
    if (vital == 0)
        target->DamageHealthFromSource(caster, amount, false, Vector3::zero());
    else if (vital == 1)
        target->DamageFatigueFromEffect(caster, amount, true);
    else
        target->DamageMagickaFromSource(caster, amount);
    return amount;
}

void ContinuousDamageHealth::SetProperties()
{
    // The three classes share classic group 1 and use subgroups 0, 1 and 2 for health, fatigue and
    // spell points. Keys must stay distinct.
    SetVitalProperties(properties, EffectKey, MakeClassicKey(1, 0), true, false, true, allButCaster, allElements,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    properties.DurationCosts = MakeEffectCosts(28, 8);
    properties.MagnitudeCosts = MakeEffectCosts(40, 28);
}

// Matches by class, so health damage merges only with health damage and can run beside the fatigue
// and spell point kinds.
bool ContinuousDamageHealth::IsLikeKind(const IncumbentEffect& other) const
{
    return dynamic_cast<const ContinuousDamageHealth*>(&other) != nullptr;
}

// Needs no target test of its own, because DamageVital does nothing without one and no log line
// follows.
void ContinuousDamageHealth::MagicRound()
{
    BaseEntityEffect::MagicRound();
    DamageVital(0);
}

void ContinuousDamageFatigue::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(1, 1), true, false, true, allButCaster, allElements,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    properties.DurationCosts = MakeEffectCosts(20, 8);
    properties.MagnitudeCosts = MakeEffectCosts(40, 28);
}

bool ContinuousDamageFatigue::IsLikeKind(const IncumbentEffect& other) const
{
    return dynamic_cast<const ContinuousDamageFatigue*>(&other) != nullptr;
}

void ContinuousDamageFatigue::MagicRound()
{
    BaseEntityEffect::MagicRound();
    // DamageVital makes the same test, but the target is needed here as well for its name in the
    // log.
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (!target)
        return;
    const int32_t amount = DamageVital(1);
    Log::Message(fmt::format("Effect {0} damaged {1} by {2} fatigue points and has {3} magic rounds remaining.",
                             Key(), target->sceneObject().name(), amount, RoundsRemaining()));
}

void ContinuousDamageSpellPoints::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(1, 2), true, false, true, allButCaster, allElements,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    // Duration costs are what set the three kinds apart in price: 28 for health, 20 for fatigue
    // and 40 here, each with 8 as the second value. Magnitude costs are the same for all three.
    properties.DurationCosts = MakeEffectCosts(40, 8);
    properties.MagnitudeCosts = MakeEffectCosts(40, 28);
}

bool ContinuousDamageSpellPoints::IsLikeKind(const IncumbentEffect& other) const
{
    return dynamic_cast<const ContinuousDamageSpellPoints*>(&other) != nullptr;
}

void ContinuousDamageSpellPoints::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (!target)
        return;
    // Passing 2 reaches the final branch of DamageVital, the magicka one.
    const int32_t amount = DamageVital(2);
    Log::Message(fmt::format("Effect {0} damaged {1} by {2} spell points points and has {3} magic rounds remaining.",
                             Key(), target->sceneObject().name(), amount, RoundsRemaining()));
}

} // namespace km
