/*
 * Gives absorption, reflection and resistance their properties through one shared helper, so that
 * they differ only in key, skill and costs.
 */
#include "magic/effects/SpellProtection.h"

namespace km {

using namespace effectmasks;

namespace {

// One cost pair serves both duration and chance: resistance passes 20 and 100 for each, the other
// two 28 and 140.
void SetProtection(EffectProperties& properties, const char* key, int32_t classicKey, KMCareer::MagicSkills skill,
                   float costA, float costB)
{
    SetVitalProperties(properties, key, classicKey, true, true, false, allTargets, magicOnly,
                       MagicCraftingStations::SpellMaker, skill);
    // Custom because the chance belongs to each incoming spell, not to the cast of the protection.
    properties.ChanceFunction = ChanceFunction::Custom;
    properties.DurationCosts = BaseEntityEffect::MakeEffectCosts(costA, costB);
    properties.ChanceCosts = BaseEntityEffect::MakeEffectCosts(costA, costB);
}

} // namespace

void SpellAbsorption::SetProperties()
{
    SetProtection(properties, EffectKey, MakeClassicKey(20, 255), KMCareer::MagicSkills::Restoration, 28, 140);
}

void SpellReflection::SetProperties()
{
    SetProtection(properties, EffectKey, MakeClassicKey(21, 255), KMCareer::MagicSkills::Thaumaturgy, 28, 140);
}

void SpellResistance::SetProperties()
{
    SetProtection(properties, EffectKey, MakeClassicKey(22, 255), KMCareer::MagicSkills::Thaumaturgy, 20, 100);
}

} // namespace km
