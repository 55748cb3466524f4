/*
 * Implements two spells that handle their chance themselves. Identify does its work in Start,
 * returning magicka to the caster and opening the identify window for the player.
 * ComprehendLanguages changes nothing on the entity here and only defines its properties and how
 * repeated casts merge.
 */
#include "magic/effects/KnowledgeEffects.h"

#include "magic/EntityEffectManager.h"
#include "magic/MagicServices.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"

#include <algorithm>

namespace km {

// --- Identify ---

void Identify::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(40, 255), false, true, false, vital::casterOnly,
                       effectmasks::magicOnly, MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Thaumaturgy);
    // Start makes no roll; it hands the chance to the window.
    properties.ChanceFunction = ChanceFunction::Custom;
    properties.ChanceCosts = MakeEffectCosts(40, 100, 28);
}

void Identify::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    BaseEntityEffect::Start(newManager, newCaster);
    KorvanmereEntity* casterEntity = caster ? caster->Entity().get() : nullptr;
    // The refund and the window's charge use this one figure, so they stay equal. A calculated
    // cost under minimumCost is raised to it in both.
    const int32_t cost =
        std::max(minimumCost, FormulaHelper::CalculateEffectCosts(*this, settings, casterEntity).spellPointCost);
    // The cast has paid already and the window charges again when used.
    if (casterEntity)
        casterEntity->IncreaseMagicka(cost);
    // The window hook may be unset, so it is tested before the call.
    if (manager && manager->IsPlayerEntity() && MagicServices::OpenIdentifySpellWindow)
        MagicServices::OpenIdentifySpellWindow(ChanceValue(), cost);
}

// --- ComprehendLanguages ---

void ComprehendLanguages::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(44, 255), true, true, false, vital::casterOnly,
                       effectmasks::magicOnly, MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Mysticism);
    properties.ChanceFunction = ChanceFunction::Custom;
    properties.DurationCosts = MakeEffectCosts(60, 68);
    properties.ChanceCosts = MakeEffectCosts(40, 68);
}

// There are no variants, so the class alone makes two effects alike.
bool ComprehendLanguages::IsLikeKind(const IncumbentEffect& other) const
{
    return dynamic_cast<const ComprehendLanguages*>(&other) != nullptr;
}

void ComprehendLanguages::AddState(IncumbentEffect& incumbent)
{
    // An incumbent with 10 rounds left and a new cast of 6 give 16; the incumbent's chance stays.
    incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
}

} // namespace km
