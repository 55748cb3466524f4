/*
 * Restores health, fatigue or spell points to the entity that carries the effect. Each MagicRound
 * runs the base round, finds the entity behind the manager and raises its vital by the magnitude
 * worked out for the caster. With no such entity the round changes nothing.
 */
#include "magic/effects/HealEffects.h"

#include "engine/Log.h"
#include "magic/EntityEffectManager.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"

#include <fmt/format.h>

namespace km {

using namespace vital;

void HealHealth::SetProperties()
{
    // Of the three flags for duration, chance and magnitude only the last is set, which is why
    // magnitude costs are the only ones given.
    SetVitalProperties(properties, EffectKey, MakeClassicKey(10, 8), false, false, true, allTargets, magicOnly,
                       bothMakers, KMCareer::MagicSkills::Restoration);
    properties.MagnitudeCosts = MakeEffectCosts(20, 28);
}

void HealHealth::SetPotionProperties()
{
    // Both potions belong to this one effect. Their id lists share 16 and 62, so the other two ids
    // tell them apart.
    AssignPotionRecipes({Recipe("healing", 50, 9, {16, 42, 62, 65}, 15), Recipe("healTrue", 100, 19, {14, 16, 37, 62}, 16)});
}

void HealHealth::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (!target || !target->Entity())
        return;
    // Taken once and kept, so that the health given and the number in the log are the same.
    const int32_t amount = GetMagnitude(caster);
    target->Entity()->IncreaseHealth(amount);
    Log::Message(fmt::format("{0} incremented {1}'s health by {2} points", Key(), EntityTypeName(target->EntityType),
                             amount));
}

void HealFatigue::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(10, 9), false, false, true, allTargets, magicOnly,
                       bothMakers, KMCareer::MagicSkills::Restoration);
    properties.MagnitudeCosts = MakeEffectCosts(8, 28);
}

void HealFatigue::SetPotionProperties() { AssignPotionRecipes({Recipe("stamina", 25, 4, {27, 30, 59}, 11)}); }

void HealFatigue::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (target && target->Entity())
        target->Entity()->IncreaseFatigue(GetMagnitude(caster), true);
}

void HealSpellPoints::SetProperties()
{
    // Key 0 stands for no classic key. With the potion maker as the only station and no magic
    // skill, no magnitude costs are set.
    SetVitalProperties(properties, EffectKey, 0, false, false, true, casterOnly, magicOnly,
                       MagicCraftingStations::PotionMaker, KMCareer::MagicSkills::None);
}

void HealSpellPoints::SetPotionProperties()
{
    AssignPotionRecipes({Recipe("restorePower", 75, 4, {33, 54, 63, 73}, 12)});
}

void HealSpellPoints::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (!target || !target->Entity())
        return;
    const int32_t amount = GetMagnitude(caster);
    target->Entity()->IncreaseMagicka(amount);
    Log::Message(fmt::format("{0} incremented {1}'s magicka by {2} points", Key(), EntityTypeName(target->EntityType),
                             amount));
}

} // namespace km
