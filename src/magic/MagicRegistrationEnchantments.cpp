// The item code's enchanting step: each enchantment's template answers the
// item's receiving it (soul binding uses up a soul, weight changes).
#include "magic/MagicRegistration.h"

#include "magic/EntityEffectBroker.h"
#include "rules/RulesServices.h"

namespace km {

void MagicRegistration::RegisterEnchantments()
{
    RulesServices::RunEnchantedPayload = [](const std::string& effectKey, const EnchantmentParam& param,
                                            KorvanmereCoreItem& item) {
        EntityEffectBroker* broker = Broker();
        BaseEntityEffect* effect = broker ? broker->GetEffectTemplate(effectKey) : nullptr;
        if (effect && effect->HasEnchantmentPayloadFlags(EnchantmentPayloadFlags::Enchanted))
            effect->EnchantmentPayloadCallback(EnchantmentPayloadFlags::Enchanted, param, nullptr, nullptr, &item, 0);
    };
}

} // namespace km
