/*
 * Cures all diseases or all poisons of the entity that carries the effect, and defines the potions
 * that do the same. Both effects share one property setup and differ in subgroup, recipes and the
 * manager call made in MagicRound. The chance is set to be rolled on cast, so MagicRound makes no
 * roll of its own.
 */
#include "magic/effects/CureEffects.h"

#include "engine/Log.h"
#include "magic/EntityEffectManager.h"

namespace km {

using namespace vital;

namespace {

void SetCureProperties(EffectProperties& properties, const char* key, uint8_t subgroup)
{
    // Of the three flags only the middle one is set, which goes with the chance costs below: these
    // effects have neither duration nor magnitude.
    SetVitalProperties(properties, key, BaseEntityEffect::MakeClassicKey(3, subgroup), false, true, false, allTargets,
                       magicOnly, bothMakers, KMCareer::MagicSkills::Restoration);
    properties.ChanceFunction = ChanceFunction::OnCast;
    properties.ChanceCosts = BaseEntityEffect::MakeEffectCosts(8, 100);
}

PotionRecipe CureRecipe(const char* nameKey, int32_t price, const EffectSettings& settings, std::vector<int32_t> ids)
{
    PotionRecipe recipe(nameKey, price, settings, ids);
    recipe.TextureRecord = 35;
    return recipe;
}

} // namespace

void CureDisease::SetProperties() { SetCureProperties(properties, EffectKey, 0); }

void CureDisease::SetPotionProperties()
{
    // Both recipes start from this chance. Purification layers a magnitude on top, which the cure
    // itself does not read, and names two further effects by their keys.
    const EffectSettings chance = SetEffectChance(DefaultEffectSettings(), 1, 10, 1);
    PotionRecipe purification =
        CureRecipe("purification", 500, SetEffectMagnitude(chance, 5, 5, 19, 19, 1), {62, 63, 60, 31, 56, 39, 3, 49});
    purification.AddSecondaryEffect("Heal-Health");
    purification.AddSecondaryEffect("Invisibility-Normal");
    AssignPotionRecipes({CureRecipe("cureDisease", 100, chance, {62, 31, 56}), purification});
}

void CureDisease::MagicRound()
{
    BaseEntityEffect::MagicRound();
    if (!manager)
        return;
    // The call has no result to check, so the message below is logged even if there was no
    // disease.
    manager->CureAllDiseases();
    Log::Message("Cured entity of all diseases");
}

void CurePoison::SetProperties() { SetCureProperties(properties, EffectKey, 1); }

void CurePoison::SetPotionProperties()
{
    AssignPotionRecipes(
        {CureRecipe("curePoison", 200, SetEffectChance(DefaultEffectSettings(), 5, 19, 1), {64, 47, 58, 77})});
}

void CurePoison::MagicRound()
{
    BaseEntityEffect::MagicRound();
    if (manager)
        manager->CureAllPoisons();
}

} // namespace km
