/*
 * Sets the health of the entity that carries the effect to 0 in its magic round, and declares the
 * effect's costs and casting limits.
 */
#include "magic/effects/Disintegrate.h"

#include "magic/EntityEffectManager.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"

namespace km {

using namespace vital;

void Disintegrate::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(5, 255), false, true, false, allButCaster, allElements,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    properties.ChanceCosts = MakeEffectCosts(80, 140);
}

void Disintegrate::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    // No chance is rolled in this method; once it runs with a target, the health goes.
    if (target && target->Entity())
        target->Entity()->SetHealth(0, false);
}

} // namespace km
