/*
 * Sets up three effects around paralysis and gives two of them their behaviour. Free action raises
 * its entity's immunity flag on Start or Resume, raises it again on each ConstantEffect and lowers
 * it on End; a second cast only lengthens the first. The cure ends a paralysis held by the same
 * manager. Paralyze adds just its properties and its on-screen line here, and takes the rest from
 * its HoldingEffect base.
 */
#include "magic/effects/Paralysis.h"

#include "magic/EntityEffectManager.h"
#include "magic/PotionRecipe.h"
#include "rules/entity/KorvanmereEntity.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

using namespace effectmasks;

namespace {

KorvanmereEntity* EntityOn(EntityEffectManager* manager) { return manager ? manager->Entity() : nullptr; }

} // namespace

// --- Paralyze ---

void Paralyze::SetProperties()
{
    // The first two flags go with the cost tables below: duration and chance are both on, so both
    // tables are set. FreeAction turns on the first alone, CureParalyzation the second.
    SetVitalProperties(properties, EffectKey, MakeClassicKey(0, 255), true, true, false, allButCaster, allElements,
                       MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Alteration);
    properties.DurationCosts = MakeEffectCosts(28, 100);
    properties.ChanceCosts = MakeEffectCosts(28, 100);
}

void Paralyze::ShowHeldLine() { KorvanmereUI::AddHUDText(LocalizedText("youAreParalyzed"), 1.5f); }

// --- FreeAction ---

void FreeAction::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(26, 255), true, false, false, allTargets, magicOnly,
                       MagicCraftingStations::SpellMaker | MagicCraftingStations::PotionMaker,
                       KMCareer::MagicSkills::Restoration);
    properties.DurationCosts = MakeEffectCosts(20, 8);
}

void FreeAction::SetPotionProperties()
{
    std::vector<int32_t> ids{64, 41, 8, 28};
    PotionRecipe recipe("freeAction", 125, SetEffectChance(DefaultEffectSettings(), 5, 19, 1), ids);
    recipe.TextureRecord = 14;
    AssignPotionRecipes({recipe});
}

void FreeAction::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Start(newManager, newCaster);
    SetImmune(true);
}

void FreeAction::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                        KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Resume(effectData, newManager, newCaster);
    SetImmune(true);
}

// Raising the flag on each call brings the immunity back if something else cleared it while the
// effect runs.
void FreeAction::ConstantEffect()
{
    IncumbentEffect::ConstantEffect();
    SetImmune(true);
}

void FreeAction::End()
{
    IncumbentEffect::End();
    SetImmune(false);
}

void FreeAction::SetImmune(bool value)
{
    if (KorvanmereEntity* entity = EntityOn(manager))
        entity->SetIsImmuneToParalysis(value);
}

// Two free actions match whatever their settings, so a new cast can be merged into the running
// one.
bool FreeAction::IsLikeKind(const IncumbentEffect& other) const
{
    return dynamic_cast<const FreeAction*>(&other) != nullptr;
}

// Runs on the newcomer and hands its rounds to the running effect: 4 left plus 6 new gives 10.
void FreeAction::AddState(IncumbentEffect& incumbent)
{
    incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
}

// --- CureParalyzation ---

void CureParalyzation::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(3, 2), false, true, false, allTargets, magicOnly,
                       MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Restoration);
    properties.ChanceCosts = MakeEffectCosts(20, 140);
}

void CureParalyzation::MagicRound()
{
    BaseEntityEffect::MagicRound();
    if (manager)
        manager->EndIncumbentEffect<Paralyze>();
}

} // namespace km
