/*
 * Heals the affected entity on every magic round, and lets a second casting with equal settings
 * lengthen the running one instead of healing twice.
 */
#include "magic/effects/Regenerate.h"

#include "magic/EntityEffectManager.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

using namespace vital;

void Regenerate::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(18, 255), true, false, true, allTargets, magicOnly,
                       spellMaker, KMCareer::MagicSkills::Restoration);
    properties.DurationCosts = MakeEffectCosts(100, 20);
    properties.MagnitudeCosts = MakeEffectCosts(8, 8);
}

void Regenerate::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Start(newManager, newCaster);
    if (manager && manager->IsPlayerEntity())
        KorvanmereUI::AddHUDText(LocalizedText("youAreRegenerating"), 1.5f);
}

bool Regenerate::IsLikeKind(const IncumbentEffect& other) const
{
    return dynamic_cast<const Regenerate*>(&other) != nullptr && CompareSettings(other);
}

// Only the rounds are added: 5 left plus a newcomer's 8 gives 13, with the healing per round
// unchanged.
void Regenerate::AddState(IncumbentEffect& incumbent)
{
    incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
}

// The magnitude is asked for anew on each round, from the caster rather than the healed entity. A
// missing target skips the healing.
void Regenerate::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (target && target->Entity())
        target->Entity()->IncreaseHealth(GetMagnitude(caster));
}

} // namespace km
