#include "extensions/travel/CastWhenHeldTO.h"

#include "extensions/travel/TravelOptionsMod.h"

namespace km {

void CastWhenHeldTO::SetProperties()
{
    CastWhenHeld::SetProperties();
    properties.DisableReflectiveEnumeration = true;
}

void CastWhenHeldTO::ApplyDurabilityLoss(KorvanmereCoreItem* item, KorvanmereEntityBehaviour* entity)
{
    const TravelOptionsMod* travel = TravelOptionsMod::Instance();
    if (travel && travel->IsTravelActive())
        return;
    // The base skips synthetic time and wears by the round count.
    CastWhenHeld::ApplyDurabilityLoss(item, entity);
}

} // namespace km
