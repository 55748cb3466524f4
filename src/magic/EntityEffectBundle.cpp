#include "magic/EntityEffectBundle.h"

#include "magic/EntityEffectBroker.h"

namespace km {

bool EntityEffectBundle::HasMatchForClassicEffect(const EffectRecordData& effectRecord,
                                                  const EntityEffectBroker& broker) const
{
    const int32_t classicKey = (effectRecord.type & 0xFF) << 8 | (effectRecord.subType & 0xFF);
    for (const EffectEntry& entry : Settings.Effects)
    {
        // An entry whose key has no template cannot match; it is passed over.
        const BaseEntityEffect* effectTemplate = broker.GetEffectTemplate(entry.Key);
        if (effectTemplate && effectTemplate->Properties().ClassicKey == classicKey)
            return true;
    }
    return false;
}

} // namespace km
