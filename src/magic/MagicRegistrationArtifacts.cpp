// The artifact powers' seams: the attack formula hands the Ring of
// Nisreth the attacker and the damage its wearer took.
#include "magic/MagicRegistration.h"

#include "magic/EntityEffectBroker.h"
#include "magic/effects/ArtifactEffects.h"
#include "rules/formulas/CombatServices.h"

namespace km {

void MagicRegistration::RegisterArtifacts()
{
    CombatServices::RingOfNisrethPayload = [](KorvanmereEntityBehaviour* attacker, int32_t damage) {
        const EntityEffectBroker* broker = Broker();
        BaseEntityEffect* ring = broker ? broker->GetEffectTemplate(RingOfNisrethEffect::EffectKey) : nullptr;
        if (ring)
            ring->EnchantmentPayloadCallback(EnchantmentPayloadFlags::None, std::nullopt, nullptr, attacker, nullptr,
                                             damage);
    };
}

} // namespace km
