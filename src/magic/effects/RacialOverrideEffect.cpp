#include "magic/effects/RacialOverrideEffect.h"

#include "magic/EntityEffectManager.h"
#include "rules/player/PlayerEntity.h"

namespace km {

void RacialOverrideEffect::StartOverride(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    // The manager attaches the curse to a like incumbent (or makes it the
    // incumbent) once it has started.
    IncumbentEffect::Start(newManager, newCaster);
}

PlayerEntity* RacialOverrideEffect::Player() const
{
    if (!manager || !manager->IsPlayerEntity())
        return nullptr;
    return dynamic_cast<PlayerEntity*>(manager->Entity());
}

} // namespace km
