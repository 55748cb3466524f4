/*
 * Sets up the silence effect's properties and its one-off notice, while the held state itself is
 * switched through SetHeld, which the holding base class is given by type.
 */
#include "magic/effects/Silence.h"

#include "magic/effects/AfflictionSupport.h"

namespace km {

using namespace effectmasks;

void Silence::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(19, 255), true, true, false, allTargets, allElements,
                       MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Mysticism);
    properties.DurationCosts = MakeEffectCosts(20, 100);
    properties.ChanceCosts = MakeEffectCosts(20, 100);
}

void Silence::ShowHeldLine() { AfflictionSupport::ShowHUDText("youAreSilenced", 1.5f); }

} // namespace km
