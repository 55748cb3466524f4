// The world spells' part of magic's registration: the magic candle's
// template and the fight code's concealment break.
#include "magic/MagicRegistration.h"

#include "engine/scene/Templates.h"
#include "magic/EntityEffectManager.h"
#include "magic/MagicCandleBehaviour.h"
#include "rules/RulesServices.h"

namespace km {

void MagicRegistration::RegisterWorldSpells()
{
    Templates::Register(MagicCandleBehaviour::templateName, &MagicCandleBehaviour::BuildTemplate);
    RulesServices::BreakNormalPowerConcealmentEffects = &EntityEffectManager::BreakNormalPowerConcealmentEffects;
}

} // namespace km
